// Writes the entries of the conversion tests' table into a folder, one file each: the fuzzer's
// seed corpus.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/convert_cases.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  int n = 0;
  for (const auto& c : tokei::testing::ParseCases()) {
    std::ofstream out(std::string(argv[1]) + "/case-" + std::to_string(n++), std::ios::binary);
    out << c.text;
    if (!out) return 1;
  }
  return 0;
}
