#include "forms/damage.h"

#include <algorithm>
#include <utility>

#include "forms/cell.h"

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

void Damage::add(Rect r) {
  if (all_) return;
  r = intersection(r, {0, 0, kScreenRows, kScreenCols});
  if (isEmpty(r)) return;
  // A rectangle that overlaps one already marked joins it, so no cell is drawn twice over.
  for (std::size_t i = 0; i < rects_.size();) {
    if (isEmpty(intersection(rects_[i], r))) {
      ++i;
      continue;
    }
    r = hull(r, rects_[i]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
    i = 0;
  }
  rects_.push_back(r);
  if (rects_.size() > kMaxRects) {
    Rect all{};
    for (const Rect& each : rects_) all = hull(all, each);
    rects_.assign(1, all);
  }
}

std::vector<Rect> Damage::take() {
  std::vector<Rect> out;
  if (all_) {
    out.push_back({0, 0, kScreenRows, kScreenCols});
  } else {
    out = std::move(rects_);
  }
  rects_.clear();
  all_ = false;
  return out;
}

}  // namespace forms
