#include "forms/damage.h"

#include <algorithm>
#include <bit>

namespace forms {

Rect intersection(Rect a, Rect b) {
  const int top = std::max(a.row, b.row);
  const int left = std::max(a.col, b.col);
  const int bottom = std::min(a.row + a.height, b.row + b.height);
  const int right = std::min(a.col + a.width, b.col + b.width);
  if (bottom <= top || right <= left) return {top, left, 0, 0};
  return {top, left, bottom - top, right - left};
}

Rect hull(Rect a, Rect b) {
  if (isEmpty(a)) return b;
  if (isEmpty(b)) return a;
  const int top = std::min(a.row, b.row);
  const int left = std::min(a.col, b.col);
  const int bottom = std::max(a.row + a.height, b.row + b.height);
  const int right = std::max(a.col + a.width, b.col + b.width);
  return {top, left, bottom - top, right - left};
}

Damage::Row Damage::columns(int col, int width) {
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

int Damage::firstSet(const Row& row, int from) {
  for (int w = from / 64; w < 2; ++w) {
    std::uint64_t word = row[static_cast<std::size_t>(w)];
    if (w == from / 64) word &= ~std::uint64_t{0} << (from % 64);
    if (word != 0) return w * 64 + std::countr_zero(word);
  }
  return 128;
}

void Damage::add(Rect r) {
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

bool Damage::intersects(Rect r) const {
  r = intersection(r, {0, 0, kScreenRows, kScreenCols});
  if (isEmpty(r)) return false;
  const Row cols = columns(r.col, r.width);
  for (int y = r.row; y < r.row + r.height; ++y) {
    const Row& row = rows_[static_cast<std::size_t>(y)];
    if ((row[0] & cols[0]) != 0 || (row[1] & cols[1]) != 0) return true;
  }
  return false;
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
  const int left = any[0] != 0 ? std::countr_zero(any[0]) : 64 + std::countr_zero(any[1]);
  const int right = any[1] != 0 ? 128 - std::countl_zero(any[1]) : 64 - std::countl_zero(any[0]);
  return {top, left, bottom - top + 1, right - left};
}

}  // namespace forms
