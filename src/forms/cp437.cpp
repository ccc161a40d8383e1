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
  // Shades and blocks stay apart as ASCII: a scroll bar's thumb (a block) is '#' on a track of
  // ':' (a shade), so its place in the list still shows.
  switch (c) {
    case 0x2588:
    case 0x2593:
    case 0x2580:
    case 0x2584:
    case 0x258C:
    case 0x2590:
    case 0x25A0:
      return '#';
    case 0x2592:
      return ':';
    case 0x2591:
      return '.';
    case 0x25B2:
    case 0x2191:
      return '^';
    case 0x25BC:
    case 0x2193:
      return 'v';
    case 0x25BA:
    case 0x2192:
      return '>';
    case 0x25C4:
    case 0x2190:
      return '<';
    default:
      return '?';
  }
}

}  // namespace forms
