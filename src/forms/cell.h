#pragma once
// The screen as the toolkit sees it: an 80 x 50 grid of character cells.

#include <array>
#include <cstdint>

namespace forms {

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 50;

// Colours of the 16-colour text palette.
enum Colour : std::uint8_t {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  LightGrey = 7,
  DarkGrey = 8,
  LightBlue = 9,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  LightMagenta = 13,
  Yellow = 14,
  White = 15,
};

// One cell: a code page 437 glyph code and its colours. Glyph 0 draws as a blank.
struct Cell {
  std::uint8_t glyph = ' ';
  std::uint8_t fg = Black;
  std::uint8_t bg = LightGrey;
  // Spelled out: each frame compares every cell, and this stays inline where a defaulted
  // comparison may become a library call per cell.
  friend bool operator==(const Cell& a, const Cell& b) {
    return a.glyph == b.glyph && a.fg == b.fg && a.bg == b.bg;
  }
};

// Where the terminal shows its caret, if anywhere.
struct Caret {
  bool visible = false;
  int row = 0;
  int col = 0;
  friend bool operator==(const Caret&, const Caret&) = default;
};

struct Grid {
  std::array<Cell, kScreenCols * kScreenRows> cells{};
  Caret caret{};

  Cell& at(int row, int col) { return cells[static_cast<std::size_t>(row * kScreenCols + col)]; }
  const Cell& at(int row, int col) const {
    return cells[static_cast<std::size_t>(row * kScreenCols + col)];
  }
  static bool contains(int row, int col) {
    return row >= 0 && row < kScreenRows && col >= 0 && col < kScreenCols;
  }
  friend bool operator==(const Grid&, const Grid&) = default;
};

}  // namespace forms
