// How a parameterised case reads in a test's name: ctest lists each case by what its PrintTo
// writes, so every case says what it is ("\"1.5\" reads 1.5") rather than showing its bytes.
#pragma once

#include <cstdio>
#include <string>

namespace tokei::testing {

// A text as it reads in a name: quoted, control characters and broken UTF-8 escaped, long texts
// cut short (never inside a character) with their length.
inline std::string Quoted(const std::string& text) {
  constexpr int kShown = 16;  // characters
  std::string out = "\"";
  std::size_t i = 0;
  for (int shown = 0; i < text.size() && shown < kShown; ++shown) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t len = c < 0x80           ? 1
                            : (c >> 5) == 0x6  ? 2
                            : (c >> 4) == 0xE  ? 3
                            : (c >> 3) == 0x1E ? 4
                                               : 0;
    bool whole = len > 0 && i + len <= text.size();
    for (std::size_t k = 1; whole && k < len; ++k) {
      whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
    }
    if (!whole || c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
      ++i;
    } else {
      out.append(text, i, len);
      i += len;
    }
  }
  out += "\"";
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace tokei::testing
