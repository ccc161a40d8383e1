#pragma once
// A model of an 80 x 50 VT terminal that takes what the frame encoder sends: cursor moves,
// colours, erasing with the background colour, the repeat sequence, the line-drawing set and
// the caret's visibility. It repeats only a one-byte character, as the terminal multiplexer
// the tests run in does, and counts what it was sent that it did not understand, so that a
// test can compare what a terminal would show with the grid that was encoded.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/cell.h"

namespace testing_support {

class VtScreen {
 public:
  struct Cell {
    char32_t glyph = U' ';
    int fg = -1, bg = -1;  // SGR colour numbers 0..15; -1 the terminal's own
  };

  VtScreen();
  void feed(std::string_view bytes);

  // Where the screen differs from grid (glyphs as Unicode, palette colours as the terminal
  // numbers them; a blank's text colour is not compared), as "row,col: ..." lines.
  std::string differences(const forms::Grid& grid) const;

  int row() const { return row_; }
  int col() const { return col_; }
  bool cursorVisible() const { return cursorVisible_; }
  // Sequences it does not know, repeats after a character of more than one byte, writes that
  // would scroll the screen.
  int faults() const { return faults_; }
  const std::string& faultLog() const { return faultLog_; }

 private:
  void fault(const std::string& what);
  void print(char32_t c, bool oneByte);
  void control(char final, const std::vector<int>& params, bool privateMode);
  void sgr(const std::vector<int>& params);
  Cell& at(int row, int col) { return cells_[static_cast<std::size_t>(row * 80 + col)]; }
  const Cell& at(int row, int col) const {
    return cells_[static_cast<std::size_t>(row * 80 + col)];
  }

  std::vector<Cell> cells_;
  int row_ = 0, col_ = 0;
  bool pendingWrap_ = false;
  int fg_ = -1, bg_ = -1;
  bool lineDrawing_ = false;
  bool cursorVisible_ = true;
  char32_t last_ = 0;
  bool lastOneByte_ = false;
  int faults_ = 0;
  std::string faultLog_;
  std::string partial_;  // an escape sequence or UTF-8 character cut by the end of a feed
};

}  // namespace testing_support
