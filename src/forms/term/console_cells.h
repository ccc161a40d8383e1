#pragma once
// The grid as the console's own character cells (WriteConsoleOutputW), for a console that
// cannot be given virtual-terminal sequences: one that refuses the mode (before Windows 10),
// and Wine's, which takes them but counts their bytes as cells and so wraps lines early.

#include <windows.h>

#include <vector>

#include "forms/cell.h"

namespace forms {

class ConsoleCells {
 public:
  explicit ConsoleCells(HANDLE screen) : screen_(screen) {}

  // Writes the rows from the first to the last that changed as one rectangle, then places
  // the caret.
  void present(const Grid& grid);
  // What the console shows is no longer known: the next frame writes every row.
  void invalidate() { known_ = false; }

  // A palette colour pair as the console's attribute (the palette is the console's own order).
  static WORD attributeOf(const Cell& cell);

 private:
  HANDLE screen_;
  Grid shown_;
  bool known_ = false;
  std::vector<CHAR_INFO> buffer_;
};

}  // namespace forms
