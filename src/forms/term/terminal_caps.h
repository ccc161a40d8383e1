#pragma once
// How a terminal does each thing the frame encoder needs, as plain data: the bytes of every
// cursor move, colour, erase and glyph it may use, already expanded for the 80 x 50 grid, so
// that the encoder only looks them up and compares their lengths. The POSIX terminal fills it
// from terminfo (terminfo_caps.h); a console that takes VT sequences fills it with vtCaps().
// An empty string or table is a thing the terminal cannot do; the encoder then does without.

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

#include "forms/cell.h"

namespace forms {

struct TerminalCaps {
  enum class Colours {
    None,     // monochrome: a light background as reverse video, bright text as bold
    Eight,    // eight colours; bright text through bold, bright backgrounds as the dim ones
    Sixteen,  // all sixteen
  };
  Colours colours = Colours::Sixteen;

  // Cursor moves. cursorTo has kScreenRows * kScreenCols entries, row after row; toColumn and
  // toRow one per column and row; right, left, up and down one per distance (entry 0 unused).
  std::vector<std::string> cursorTo, toColumn, toRow, right, left, up, down;
  std::string carriageReturn;

  // Colours by palette number (Eight: the first eight only), attributes, and the reset of all
  // of them. mergeColours: both colours are "CSI ... m" and may go out as one sequence.
  std::array<std::string, 16> foreground, background;
  bool mergeColours = false;
  std::string bold, reverse, resetAttributes;
  bool resetLeavesAlternateCharset = false;  // the reset also ends the alternate characters

  // Erasing. With backgroundErase the erased cells take the current background colour; without
  // it they take the terminal's own, which no palette colour is known to match.
  bool backgroundErase = false;
  std::string clearScreen;              // also moves the cursor to the top left
  std::string eraseToEnd;               // of the line, the cursor staying where it is
  std::vector<std::string> eraseChars;  // [n] erases n cells from the cursor on

  // Repeat: repeat[n] shows one glyph n times, the glyph's byte at repeatGlyphAt (empty: the
  // terminal cannot). Only ever after a one-byte glyph.
  std::vector<std::string> repeat;
  std::size_t repeatGlyphAt = 0;

  // The bytes of each code page 437 glyph; those marked in alternateGlyphs are sent in the
  // alternate character set (line drawing where the locale has no UTF-8).
  std::array<std::string, 256> glyphs;
  std::bitset<256> alternateGlyphs;
  std::string enterAlternate, leaveAlternate;

  std::string showCursor, hideCursor;
  std::string bell;

  // A terminal whose cursor wraps at once on the last column scrolls when the bottom right cell
  // is written; the encoder writes that cell with the automatic margins off, or leaves it.
  bool lastColumnWraps = false;
  std::string autoMarginsOff, autoMarginsOn;
};

// How a cell's colours show on a terminal drawn without colours (monochrome, or NO_COLOR):
// the windows' light grey, cyan and bright backgrounds in reverse video, the highlight of
// focus and selection (white on blue) and a lit menu item (cyan on black) in normal video,
// and bold for light text, red access letters and cyan menus, so that what the colours told
// apart stays apart.
struct MonochromeLook {
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const MonochromeLook&, const MonochromeLook&) = default;
};
MonochromeLook monochromeLook(std::uint8_t fg, std::uint8_t bg);

// The sequences of a terminal that takes ECMA-48 / VT sequences (a console in its virtual
// terminal mode, and the tests' reference terminal): all sixteen colours, repeat and erase
// with the background colour, glyphs as UTF-8.
TerminalCaps vtCaps();

// The glyph table for a terminal: UTF-8 where utf8 is set (a glyph the locale cannot show in
// one cell as its ASCII stand-in); otherwise the line-drawing glyphs through the alternate
// character set where acsChars (terminfo's pairs of VT100 character and the terminal's own)
// offers them, and the ASCII stand-in for the rest.
void fillGlyphs(TerminalCaps& caps, bool utf8, const std::string& acsChars);

}  // namespace forms
