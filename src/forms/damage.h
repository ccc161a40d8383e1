#pragma once
// The part of the screen to draw again at the next frame: a few rectangles, or all of it.
// Controls, windows, menus and lists mark what they change; the frame repaints only that.

#include <vector>

#include "forms/control.h"

namespace forms {

class Damage {
 public:
  // Marks a rectangle (clipped to the screen; an empty one marks nothing).
  void add(Rect r);
  void addAll() { all_ = true; }
  bool all() const { return all_; }
  bool empty() const { return !all_ && rects_.empty(); }
  // The rectangles marked since the last take, and nothing marked any more. Where all is
  // marked this is the whole screen.
  std::vector<Rect> take();

 private:
  // Beyond this many rectangles they are drawn as the one that holds them all.
  static constexpr std::size_t kMaxRects = 8;
  std::vector<Rect> rects_;
  bool all_ = true;  // a new screen has never been drawn
};

// The cells of both; the smallest rectangle that holds two.
Rect intersection(Rect a, Rect b);
Rect hull(Rect a, Rect b);
inline bool isEmpty(Rect r) {
  return r.height <= 0 || r.width <= 0;
}

}  // namespace forms
