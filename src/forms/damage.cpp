/*
 * Records the cells to redraw as two 64-bit words a row, column 0 in the lowest bit of the first,
 * and reduces them to one rectangle on request.
 */
#include "forms/damage.h"

#include <algorithm>
#include <bit>

namespace forms {

Rect hull(Rect a, Rect b) {
  // An empty rectangle must not count, or its corner would stretch the result.
  if (isEmpty(a)) return b;
  if (isEmpty(b)) return a;
  const int top = std::min(a.row, b.row);
  const int left = std::min(a.col, b.col);
  const int bottom = std::max(a.row + a.height, b.row + b.height);
  const int right = std::max(a.col + a.width, b.col + b.width);
  return {top, left, bottom - top, right - left};
}

void Damage::add(Rect r) {
  // Clipping comes first because y indexes rows_ unchecked below.
  r = intersection(r, {0, 0, kScreenRows, kScreenCols});
  if (isEmpty(r)) return;
  const Row cols = columns(r.col, r.width);
  for (int y = r.row; y < r.row + r.height; ++y) {
    Row& row = rows_[static_cast<std::size_t>(y)];
    row[0] |= cols[0];
    row[1] |= cols[1];
  }
}

void Damage::addAll() {
  rows_.fill(columns(0, kScreenCols));
}

bool Damage::empty() const {
  return std::all_of(rows_.begin(), rows_.end(), [](const Row& r) { return (r[0] | r[1]) == 0; });
}

Rect Damage::bounds() const {
  int top = kScreenRows, bottom = -1;
  Row any{};
  for (int y = 0; y < kScreenRows; ++y) {
    const Row& row = rows_[static_cast<std::size_t>(y)];
    if ((row[0] | row[1]) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    any[0] |= row[0];
    any[1] |= row[1];
  }
  if (bottom < 0) return {};
  // right is one past the last marked column. With only columns 70 to 72 marked, any[1] has bits 6
  // to 8: left is 64 + 6 = 70, right is 128 - 55 = 73, width 3.
  const int left = any[0] != 0 ? std::countr_zero(any[0]) : 64 + std::countr_zero(any[1]);
  const int right = any[1] != 0 ? 128 - std::countl_zero(any[1]) : 64 - std::countl_zero(any[0]);
  return {top, left, bottom - top + 1, right - left};
}

}  // namespace forms
