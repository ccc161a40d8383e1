#include "forms/cp437.h"

namespace forms {

char cp437ToAscii(std::uint8_t byte) {
  if (byte >= 32 && byte < 127) return static_cast<char>(byte);
  if (byte == 0) return ' ';
  const char32_t c = cp437ToUnicode(byte);
  // Box drawing U+2500..U+257F: corners and crossings as '+', lines as '-' or '|'.
  if (c >= 0x2500 && c <= 0x257F) {
    switch (c) {
      case 0x2500:
      case 0x2550:
        return '-';
      case 0x2502:
      case 0x2551:
        return '|';
      default:
        return '+';
    }
  }
  if (c == 0x2588 || c == 0x2593 || c == 0x2592 || c == 0x2591) return '#';
  return '?';
}

}  // namespace forms
