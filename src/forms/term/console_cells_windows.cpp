/*
 * Brings the console up to date with a grid by comparing it with the copy kept from the previous
 * call. Rows are sent as one block of CHAR_INFO cells, the caret is set after them, and the grid
 * then becomes the copy for the next comparison.
 */
#include "forms/term/console_cells.h"

#include "forms/cp437.h"

namespace forms {

WORD ConsoleCells::attributeOf(const Cell& cell) {
  // Foreground in the low four bits, background in the next four: 7 on 1 gives 0x17.
  return static_cast<WORD>((cell.fg & 0x0F) | ((cell.bg & 0x0F) << 4));
}

void ConsoleCells::present(const Grid& grid) {
  // An unknown console keeps the full range. Otherwise changes in rows 3 and 7 send rows 3 to 7,
  // and with no change last ends below first, so nothing is written.
  int first = 0, last = kScreenRows - 1;
  if (known_) {
    auto rowSame = [&](int r) {
      for (int c = 0; c < kScreenCols; ++c) {
        const Cell& a = grid.at(r, c);
        const Cell& b = shown_.at(r, c);
        if (a.glyph != b.glyph || a.fg != b.fg || a.bg != b.bg) return false;
      }
      return true;
    };
    while (first <= last && rowSame(first)) ++first;
    while (last >= first && rowSame(last)) --last;
  }
  if (first <= last) {
    const int rows = last - first + 1;
    buffer_.resize(static_cast<std::size_t>(rows * kScreenCols));
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < kScreenCols; ++c) {
        const Cell& cell = grid.at(first + r, c);
        CHAR_INFO& out = buffer_[static_cast<std::size_t>(r * kScreenCols + c)];
        const char32_t ch = cell.glyph == 0 ? U' ' : cp437ToUnicode(cell.glyph);
        out.Char.UnicodeChar = static_cast<WCHAR>(ch);
        out.Attributes = attributeOf(cell);
      }
    }
    SMALL_RECT area{0, static_cast<SHORT>(first), kScreenCols - 1, static_cast<SHORT>(last)};
    WriteConsoleOutputW(screen_, buffer_.data(), {kScreenCols, static_cast<SHORT>(rows)}, {0, 0},
                        &area);
  }
  if (!known_ || grid.caret != shown_.caret) {
    CONSOLE_CURSOR_INFO cursor{};
    GetConsoleCursorInfo(screen_, &cursor);
    cursor.bVisible = grid.caret.visible ? TRUE : FALSE;
    // The console accepts only sizes from 1 to 100, so a size left at zero would make the next
    // call fail.
    if (cursor.dwSize == 0) cursor.dwSize = 25;
    SetConsoleCursorInfo(screen_, &cursor);
    if (grid.caret.visible)
      SetConsoleCursorPosition(screen_, {static_cast<SHORT>(grid.caret.col),
                                         static_cast<SHORT>(grid.caret.row)});
  }
  shown_ = grid;
  known_ = true;
}

}  // namespace forms
