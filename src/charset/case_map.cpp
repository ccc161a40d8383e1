#include "charset/case_map.h"

#include <array>

#include "charset/cp437.h"

namespace charset {

namespace {

// The small letter of a capital: Latin capitals (A..Z, À..Þ but ×) and Greek capitals lie 32
// characters below their small letters in Unicode.
bool isCapital(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
         (c >= 0x391 && c <= 0x3A9);
}

// Built from the glyph table, so a letter pairs with exactly the byte that shows its partner.
const std::array<std::uint8_t, 256>& lowerTable() {
  static const auto table = [] {
    std::array<std::uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<std::uint8_t>(b);
      t[byte] = byte;
      const char32_t c = cp437ToUnicode(byte);
      if (b < 32 || !isCapital(c)) continue;
      if (const auto small = cp437FromUnicode(c + 0x20)) t[byte] = *small;
    }
    return t;
  }();
  return table;
}

}  // namespace

std::uint8_t lowerCase(std::uint8_t byte) {
  return lowerTable()[byte];
}

}  // namespace charset
