#pragma once
// Turns the difference between the screen a terminal shows and the next grid into the bytes
// that change it, for one write: cursor moves chosen by their length (absolute, relative, or
// printing the cells between), colours sent only when they change, the repeat sequence after
// a one-byte glyph, erasing where that is shorter, the alternate character set for the glyphs
// that need it. What the terminal can do comes in as TerminalCaps; the encoder keeps what the
// terminal shows (its cells, cursor, colours and character set) from frame to frame.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/cell.h"
#include "forms/term/terminal_caps.h"

namespace forms {

class FrameEncoder {
 public:
  explicit FrameEncoder(TerminalCaps caps);

  // Appends to out what makes the terminal show grid, its caret included.
  void encode(const Grid& grid, std::string& out);
  // Appends plain lines of light grey text, centred on a cleared screen of rows x cols (the
  // request to enlarge a small one). The screen is then no longer a known grid.
  void encodeMessage(const std::vector<std::string>& lines, int rows, int cols, std::string& out);
  // What the terminal shows is no longer known (start, resize, resume): the next frame clears
  // the screen and draws every cell.
  void invalidate();

  const TerminalCaps& caps() const { return caps_; }

 private:
  // The terminal's colours and attributes. kUnknown: not known (at the start, after a reset).
  static constexpr std::uint8_t kUnknown = 0xFF;
  struct Pen {
    std::uint8_t fg = kUnknown, bg = kUnknown;
    bool bold = false, reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  // Where the cursor is and what the terminal draws with; copied for the trial encodings.
  static constexpr int kNowhere = -1;  // not known
  static constexpr int kPastEnd = -2;  // just wrote the last column: only a return is sure
  struct State {
    int row = kNowhere, col = kNowhere;
    Pen pen;
    bool attributesKnown = false;
    int alternate = -1;  // the alternate character set: -1 not known, 0 off, 1 on
    int cursorShown = -1;
  };

  // What the terminal draws a cell with: looked up, as every drawn cell asks it.
  Pen penOf(const Cell& cell) const { return pens_[(cell.fg & 15U) * 16U + (cell.bg & 15U)]; }
  Pen penFor(std::uint8_t fg, std::uint8_t bg) const;
  bool isBlank(const Cell& cell) const { return blank_[cell.glyph]; }
  // Whether the two cells look alike on this terminal (a blank's text colour shows nowhere).
  // Inline for the cells that are simply equal or show different glyphs: most of those
  // compared.
  bool looksSame(const Cell& a, const Cell& b) const { return a == b || looksAlike(a, b); }
  bool looksAlike(const Cell& a, const Cell& b) const {
    if (a.glyph != b.glyph && !(isBlank(a) && isBlank(b))) return false;
    return coloursLookAlike(a, b);
  }
  // Whether two cells of one glyph, or two blanks, show in the same colours.
  bool coloursLookAlike(const Cell& a, const Cell& b) const;
  // The first column at or after col of a row whose cells do not look the same, or kScreenCols.
  int firstChange(int row, int col, const Grid& shown, const Grid& next) const;
  bool penFits(const State& s, const Cell& cell) const;

  void appendPen(State& s, Pen to, std::string& out) const;
  void fitPen(State& s, const Cell& cell, std::string& out) const;
  void appendCharset(State& s, std::uint8_t glyph, std::string& out) const;
  std::size_t moveBytes(const State& s, int row, int col, std::string* out) const;
  void moveTo(State& s, int row, int col, std::string& out) const;
  void advance(State& s, int row, int col) const;  // the cursor after drawing up to col

  // Printing cells from .. to - 1 again as they are: its bytes, or kNever where the pen or the
  // character set does not fit them.
  std::size_t reprintBytes(const State& s, int row, int from, int to, const Grid& next) const;
  void reprint(State& s, int row, int from, int to, const Grid& next, std::string& out) const;
  // The cursor to the first cell of a line to draw.
  void enterRow(State& s, int row, int col, const Grid& next, std::string& out) const;
  // The rows of next that differ from shown; takes, where given (shown itself, too), gets
  // each row once it is drawn, so that only changed rows are copied.
  void encodeRows(const Grid& shown, const Grid& next, State& s, std::string& out,
                  Grid* takes = nullptr) const;
  void encodeRow(int row, const Grid& shown, const Grid& next, State& s, std::string& out) const;
  // Draws the cell at col, or a run of cells like it in one go; returns the column after.
  int drawRun(int row, int col, const Grid& shown, const Grid& next, State& s,
              std::string& out) const;
  void paintWhole(const Grid& grid, std::string& out);
  void placeCaret(const Caret& caret, std::string& out);

  TerminalCaps caps_;
  std::array<bool, 256> blank_{};
  std::array<Pen, 256> pens_{};      // [fg * 16 + bg], colours taken as 0..15
  std::vector<std::string> merged_;  // [fg * 16 + bg]: both colours in one sequence
  Grid shown_;
  bool known_ = false;
  State state_;
};

}  // namespace forms
