// Writes the entries of the conversion tests' tables (numbers, and times) into a folder, one file
// each: the fuzzer's seed corpus.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/convert_cases.h"
#include "tests/time_text_cases.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  int n = 0;
  const auto write = [&](const std::string& text) {
    std::ofstream out(std::string(argv[1]) + "/case-" + std::to_string(n++), std::ios::binary);
    out << text;
    return static_cast<bool>(out);
  };
  for (const auto& c : tokei::testing::ParseCases()) {
    if (!write(c.text)) return 1;
  }
  for (const auto& c : tokei::testing::TimeTextCases()) {
    if (!write(c.text)) return 1;
  }
  return 0;
}
