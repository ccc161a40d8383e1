#pragma once
// The vertical scroll bar of lists and open drop-downs: an arrow cell at each end, a shaded
// track between them and a one-cell thumb that shows where the view stands.

#include "forms/cell.h"
#include "forms/control.h"

namespace forms {

class Painter;

class ScrollBar {
 public:
  enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

  // column: screen rect of the bar (width 1); count: rows of content; rows: rows shown at once;
  // top: first row shown.
  ScrollBar(Rect column, int count, int rows, int top)
      : rect_(column), count_(count), rows_(rows), top_(top) {}

  // Whether the content needs a bar at all.
  bool needed() const { return count_ > rows_; }
  int maxTop() const { return count_ > rows_ ? count_ - rows_ : 0; }

  void paint(Painter& painter, std::uint8_t fg, std::uint8_t bg) const;
  Part hit(int row, int col) const;
  // The top row after a press on an arrow (a row) or on the track (a page); the thumb and
  // cells off the bar leave it where it is.
  int topAfterPress(Part part) const;
  // The top row that puts the thumb on a screen row of the track (dragging the thumb).
  int topForRow(int row) const;

 private:
  int trackLength() const { return rect_.height - 2; }
  // Offset of the thumb within the track.
  int thumbOffset() const;

  Rect rect_;
  int count_;
  int rows_;
  int top_;
};

}  // namespace forms
