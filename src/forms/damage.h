#pragma once
// The part of the screen to draw again at the next frame, one bit a cell. Controls, windows,
// menus and lists mark what they change; the frame repaints only the marked cells.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "forms/cell.h"
#include "forms/control.h"

namespace forms {

class Damage {
 public:
  Damage() { addAll(); }  // a new screen has never been drawn

  // Marks the cells of a rectangle (clipped to the screen).
  void add(Rect r);
  void addAll();
  void clear() { rows_ = {}; }
  bool empty() const;
  bool contains(int row, int col) const {
    const std::size_t c = static_cast<std::size_t>(col);
    return (rows_[static_cast<std::size_t>(row)][c / 64] >> (c % 64)) & 1U;
  }
  // Whether any cell of r is marked.
  bool intersects(Rect r) const;
  // The smallest rectangle that holds every marked cell.
  Rect bounds() const;
  // Calls draw(row, col, n) for each run of marked cells of r (inside the screen), row by row:
  // the columns' bits are made once for all its rows, and a row wholly marked or not marked at
  // all costs one compare.
  template <class F>
  void eachRun(Rect r, F draw) const {
    const Row cols = columns(r.col, r.width);
    const int end = r.col + r.width;
    for (int y = r.row; y < r.row + r.height; ++y) {
      const Row& have = rows_[static_cast<std::size_t>(y)];
      const Row marked{have[0] & cols[0], have[1] & cols[1]};
      if ((marked[0] | marked[1]) == 0) continue;
      if (marked == cols) {
        draw(y, r.col, r.width);
        continue;
      }
      const Row unmarked{~marked[0], ~marked[1]};
      for (int c = r.col; c < end;) {
        const int from = firstSet(marked, c);
        if (from >= end) break;
        c = std::min(firstSet(unmarked, from), end);
        draw(y, from, c - from);
      }
    }
  }
  // Whether any cell of row's [col, col + width) is marked.
  bool anyIn(int row, int col, int width) const {
    const Row cols = columns(col, width);
    const Row& have = rows_[static_cast<std::size_t>(row)];
    return ((have[0] & cols[0]) | (have[1] & cols[1])) != 0;
  }

 private:
  using Row = std::array<std::uint64_t, 2>;  // 80 columns
  static Row columns(int col, int width);
  // The first column at or after from whose bit is set, or 128.
  static int firstSet(const Row& row, int from);
  std::array<Row, kScreenRows> rows_{};
};

// The cells of both; the smallest rectangle that holds two.
inline Rect intersection(Rect a, Rect b) {
  const int top = std::max(a.row, b.row);
  const int left = std::max(a.col, b.col);
  const int bottom = std::min(a.row + a.height, b.row + b.height);
  const int right = std::min(a.col + a.width, b.col + b.width);
  if (bottom <= top || right <= left) return {top, left, 0, 0};
  return {top, left, bottom - top, right - left};
}
Rect hull(Rect a, Rect b);
inline bool isEmpty(Rect r) {
  return r.height <= 0 || r.width <= 0;
}

// Inline: a frame asks these of every control and every row it fills.
inline Damage::Row Damage::columns(int col, int width) {
  Row out{};
  for (std::size_t w = 0; w < out.size(); ++w) {
    const int lo = std::max(col, static_cast<int>(w) * 64);
    const int hi = std::min(col + width, static_cast<int>(w) * 64 + 64);
    if (hi <= lo) continue;
    const int n = hi - lo;
    const std::uint64_t bits = n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1);
    out[w] = bits << (lo - static_cast<int>(w) * 64);
  }
  return out;
}

inline int Damage::firstSet(const Row& row, int from) {
  for (int w = from / 64; w < 2; ++w) {
    std::uint64_t word = row[static_cast<std::size_t>(w)];
    if (w == from / 64) word &= ~std::uint64_t{0} << (from % 64);
    if (word != 0) return w * 64 + std::countr_zero(word);
  }
  return 128;
}

inline bool Damage::intersects(Rect r) const {
  r = intersection(r, {0, 0, kScreenRows, kScreenCols});
  if (isEmpty(r)) return false;
  const Row cols = columns(r.col, r.width);
  for (int y = r.row; y < r.row + r.height; ++y) {
    const Row& row = rows_[static_cast<std::size_t>(y)];
    if ((row[0] & cols[0]) != 0 || (row[1] & cols[1]) != 0) return true;
  }
  return false;
}

}  // namespace forms
