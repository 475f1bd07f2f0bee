// The process's time zone set for one test and given back after it.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tokei::testing {

class ZoneForTest {
 public:
  // `zone` as TZ takes it: a POSIX rule ("CET-1CEST,M3.5.0,M10.5.0/3") needs no zone files.
  explicit ZoneForTest(const char* zone) {
    if (const char* was = std::getenv("TZ")) was_ = was;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneForTest() {
    if (was_) {
      setenv("TZ", was_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ZoneForTest(const ZoneForTest&) = delete;
  ZoneForTest& operator=(const ZoneForTest&) = delete;

 private:
  std::optional<std::string> was_;
};

}  // namespace tokei::testing
