/*
 * Fills TerminalCaps, the tables of ready-made byte sequences that a frame encoder looks up.
 * vtCaps expands the cursor moves, erases, repeats and colours for each position, distance or
 * palette number, then has fillGlyphs add the glyphs. fillGlyphs also serves terminals without
 * UTF-8, where lineDrawing names the VT100 character to look for in the terminal's own pairs.
 * monochromeLook stands apart from the tables and reduces a colour pair to bold and reverse.
 */
#include "forms/term/terminal_caps.h"

#include <cstdlib>
#include <cwchar>

#include "forms/cp437.h"

namespace forms {

namespace {

// The palette's order (blue before red) against the terminal's (red before blue).
constexpr int kTerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string csi(int n, char final) {
  return "\x1b[" + std::to_string(n) + final;
}

// The VT100 line-drawing character of a box-drawing glyph, single and double lines alike, or 0.
char lineDrawing(char32_t c) {
  switch (c) {
    case 0x2500:
    case 0x2550:
      return 'q';
    case 0x2502:
    case 0x2551:
      return 'x';
    case 0x250C:
    case 0x2552:
    case 0x2553:
    case 0x2554:
      return 'l';
    case 0x2510:
    case 0x2555:
    case 0x2556:
    case 0x2557:
      return 'k';
    case 0x2514:
    case 0x2558:
    case 0x2559:
    case 0x255A:
      return 'm';
    case 0x2518:
    case 0x255B:
    case 0x255C:
    case 0x255D:
      return 'j';
    case 0x251C:
    case 0x255E:
    case 0x255F:
    case 0x2560:
      return 't';
    case 0x2524:
    case 0x2561:
    case 0x2562:
    case 0x2563:
      return 'u';
    case 0x252C:
    case 0x2564:
    case 0x2565:
    case 0x2566:
      return 'w';
    case 0x2534:
    case 0x2567:
    case 0x2568:
    case 0x2569:
      return 'v';
    case 0x253C:
    case 0x256A:
    case 0x256B:
    case 0x256C:
      return 'n';
    // The scroll bar: its track a checker board, its thumb a solid block; and the arrows.
    case 0x2592:
    case 0x2593:
      return 'a';
    case 0x2591:
      return 'h';
    case 0x2588:
      return '0';
    case 0x25B2:
    case 0x2191:
      return '-';
    case 0x25BC:
    case 0x2193:
      return '.';
    case 0x25BA:
    case 0x2192:
      return '+';
    case 0x25C4:
    case 0x2190:
      return ',';
    case 0x00B0:
      return 'f';
    case 0x00B1:
      return 'g';
    case 0x2264:
      return 'y';
    case 0x2265:
      return 'z';
    case 0x03C0:
      return '{';
    case 0x00B7:
    case 0x2219:
      return '~';
    default:
      return 0;
  }
}

}  // namespace

// Writes all 256 glyph entries and clears the old alternate marks. Without utf8, enterAlternate
// must be set before the call, because line drawing is used only when it is not empty.
void fillGlyphs(TerminalCaps& caps, bool utf8, const std::string& acsChars) {
  caps.alternateGlyphs.reset();
  // Where the locale is multibyte it knows which glyphs take one cell; elsewhere (a console
  // told to take UTF-8, which has no such table) every glyph of the code page is taken to.
#ifdef _WIN32
  const bool askLocale = false;
  // Lets the shared loop below compile; with askLocale false it is never called.
  const auto wcwidth = [](wchar_t) { return 1; };
#else
  // MB_CUR_MAX follows the locale in force at the time of the call, so the program's locale has to
  // be set first.
  const bool askLocale = MB_CUR_MAX > 1;
#endif
  for (int g = 0; g < 256; ++g) {
    const auto glyph = static_cast<std::uint8_t>(g);
    std::string& bytes = caps.glyphs[glyph];
    const char32_t c = cp437ToUnicode(glyph);
    if (utf8) {
      const bool oneCell = c >= 0x20 && (!askLocale || wcwidth(static_cast<wchar_t>(c)) == 1);
      bytes = oneCell ? cp437ToUtf8(glyph) : std::string(1, cp437ToAscii(glyph));
      continue;
    }
    bytes = std::string(1, cp437ToAscii(glyph));
    if (const char vt = lineDrawing(c); vt != 0 && !caps.enterAlternate.empty()) {
      // Pairs lie side by side: with "qx", a horizontal line (q) is sent as x. An odd last
      // character is ignored.
      for (std::size_t i = 0; i + 1 < acsChars.size(); i += 2) {
        if (acsChars[i] == vt) {
          bytes = std::string(1, acsChars[i + 1]);
          caps.alternateGlyphs.set(glyph);
          break;
        }
      }
    }
  }
}

// Only the low four bits of each colour count. Red on light grey gives bold and reverse; a dark
// grey background stays in normal video, since only colours above it count as bright.
MonochromeLook monochromeLook(std::uint8_t fg, std::uint8_t bg) {
  fg &= 15;
  bg &= 15;
  const bool lightBackground = bg == LightGrey || bg == Cyan || bg > DarkGrey;
  const bool emphasis = fg == Cyan || fg == Red || fg > DarkGrey || bg == Cyan;
  return {emphasis, lightBackground};
}

TerminalCaps vtCaps() {
  TerminalCaps caps;
  caps.colours = TerminalCaps::Colours::Sixteen;
  caps.cursorTo.resize(kScreenRows * kScreenCols);
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      // The table counts from 0 and the sequence from 1: row 2, column 5 is entry 2 * 80 + 5 = 165
      // and holds ESC [ 3 ; 6 H.
      caps.cursorTo[static_cast<std::size_t>(r * kScreenCols + c)] =
          "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H";
    }
  }
  caps.toColumn.resize(kScreenCols);
  // One entry more than there are columns, so that the index is the distance itself, up to a full
  // row.
  caps.right.resize(kScreenCols + 1);
  caps.left.resize(kScreenCols + 1);
  caps.repeat.resize(kScreenCols + 1);
  caps.eraseChars.resize(kScreenCols + 1);
  for (int n = 0; n <= kScreenCols; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (n < kScreenCols) caps.toColumn[i] = csi(n + 1, 'G');
    if (n == 0) continue;
    caps.right[i] = csi(n, 'C');
    caps.left[i] = csi(n, 'D');
    caps.eraseChars[i] = csi(n, 'X');
    // The glyph is sent once and then repeated n - 1 times: n = 5 gives a space and ESC [ 4 b. For
    // n = 1 the space alone does.
    caps.repeat[i] = n == 1 ? std::string(" ") : std::string(" ").append(csi(n - 1, 'b'));
  }
  // The space at the front of each repeat entry holds the place of the glyph's byte.
  caps.repeatGlyphAt = 0;
  caps.toRow.resize(kScreenRows);
  caps.up.resize(kScreenRows + 1);
  caps.down.resize(kScreenRows + 1);
  for (int n = 0; n <= kScreenRows; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (n < kScreenRows) caps.toRow[i] = csi(n + 1, 'd');
    if (n == 0) continue;
    caps.up[i] = csi(n, 'A');
    caps.down[i] = csi(n, 'B');
  }
  caps.carriageReturn = "\r";
  for (int p = 0; p < 16; ++p) {
    // The low three bits pick the hue and p >= 8 the bright range: palette 1 maps to 4, giving 34
    // and 44, and palette 9 gives 94 and 104.
    const int c = kTerminalColour[p & 7];
    caps.foreground[static_cast<std::size_t>(p)] = csi(p < 8 ? 30 + c : 90 + c, 'm');
    caps.background[static_cast<std::size_t>(p)] = csi(p < 8 ? 40 + c : 100 + c, 'm');
  }
  caps.mergeColours = true;
  caps.bold = "\x1b[1m";
  caps.reverse = "\x1b[7m";
  caps.resetAttributes = "\x1b[m";
  caps.backgroundErase = true;
  // ESC [ 2 J leaves the cursor where it is, so the move to the top left goes with it.
  caps.clearScreen = "\x1b[H\x1b[2J";
  caps.eraseToEnd = "\x1b[K";
  caps.showCursor = "\x1b[?25h";
  caps.hideCursor = "\x1b[?25l";
  caps.bell = "\a";
  fillGlyphs(caps, true, "");
  return caps;
}

}  // namespace forms
