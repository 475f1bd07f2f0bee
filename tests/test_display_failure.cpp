// What is said while the display opens: held back, and written out once it has opened, up to a
// bound, with a line saying what was left out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/qt/startup/display_failure.h"

namespace tokei {
namespace {

// Standard error sent to a file for the test's length.
class DisplayOpening : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    std::FILE* file = std::fopen(path_.c_str(), "w");
    ASSERT_NE(file, nullptr);
    dup2(fileno(file), STDERR_FILENO);
    std::fclose(file);
  }
  void TearDown() override {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::remove(path_.c_str());
  }
  std::string Written() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // Writes `bytes` bytes of a repeating line to standard error.
  static void Say(std::size_t bytes) {
    const std::string line = "qt.qpa: a warning\n";
    std::string text;
    while (text.size() < bytes) text += line;
    text.resize(bytes);
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }

  std::string path_ = ::testing::TempDir() + "tokei-stderr.txt";
  int saved_ = -1;
};

TEST_F(DisplayOpening, WhatWasSaidComesOutOnceTheDisplayOpens) {
  {
    DisplayFailure holding("tokei-timer");
    Say(1000);
    EXPECT_EQ(Written(), "");
  }
  EXPECT_EQ(Written().size(), 1000u);
}

TEST_F(DisplayOpening, WhatIsHeldIsBounded) {
  {
    DisplayFailure holding("tokei-timer");
    Say(10 * DisplayFailure::kHeldBytes);
  }
  const std::string written = Written();
  const std::string note = "tokei-timer: more was said while the display opened; left out\n";
  ASSERT_EQ(written.size(), DisplayFailure::kHeldBytes + note.size());
  EXPECT_EQ(written.substr(DisplayFailure::kHeldBytes), note);
  EXPECT_EQ(written.substr(0, 18), "qt.qpa: a warning\n");
}

}  // namespace
}  // namespace tokei
