/*
 * Turns a scroll position into a thumb cell and back, and a press on the bar into a new top row.
 * Painting and hit testing share thumbOffset, so the thumb is hit exactly where it is drawn.
 */
#include "forms/scroll_bar.h"

#include <algorithm>

#include "forms/painter.h"

namespace forms {

int ScrollBar::thumbOffset() const {
  int track = trackLength();
  // Also keeps the division below from a zero maxTop. With 100 rows, 10 shown and a track of 8,
  // top 45 gives (45 * 7 + 45) / 90 = 4.
  if (track <= 1 || maxTop() == 0) return 0;
  int top = std::clamp(top_, 0, maxTop());
  // Rounded, so the thumb reaches the last track cell exactly when the view reaches the end.
  return (top * (track - 1) + maxTop() / 2) / maxTop();
}

void ScrollBar::paint(Painter& painter, std::uint8_t fg, std::uint8_t bg) const {
  if (rect_.height <= 0) return;
  int last = rect_.row + rect_.height - 1;
  painter.put(rect_.row, rect_.col, glyph::ArrowUp, fg, bg);
  if (rect_.height > 1) painter.put(last, rect_.col, glyph::ArrowDown, fg, bg);
  for (int r = rect_.row + 1; r < last; ++r) painter.put(r, rect_.col, glyph::Shade, fg, bg);
  if (trackLength() > 0)
    painter.put(rect_.row + 1 + thumbOffset(), rect_.col, glyph::Block, fg, bg);
}

ScrollBar::Part ScrollBar::hit(int row, int col) const {
  if (!rect_.contains(row, col)) return Part::None;
  // The arrows are tested first: a bar one cell high is all LineUp, and one of two cells never
  // reaches the thumb.
  if (row == rect_.row) return Part::LineUp;
  if (row == rect_.row + rect_.height - 1) return Part::LineDown;
  int thumbRow = rect_.row + 1 + thumbOffset();
  if (row < thumbRow) return Part::PageUp;
  if (row > thumbRow) return Part::PageDown;
  return Part::Thumb;
}

int ScrollBar::topAfterPress(Part part) const {
  int top = top_;
  switch (part) {
    case Part::LineUp:
      top -= 1;
      break;
    case Part::LineDown:
      top += 1;
      break;
    case Part::PageUp:
      top -= rows_;
      break;
    case Part::PageDown:
      top += rows_;
      break;
    case Part::Thumb:
    case Part::None:
      return top_;
  }
  return std::clamp(top, 0, maxTop());
}

int ScrollBar::topForRow(int row) const {
  int track = trackLength();
  if (track <= 1) return top_;
  // A drag past either end stays at that end. In the example of thumbOffset, offset 4 gives (4 *
  // 90 + 3) / 7 = 51, which maps back to offset 4.
  int offset = std::clamp(row - (rect_.row + 1), 0, track - 1);
  return (offset * maxTop() + (track - 1) / 2) / (track - 1);
}

}  // namespace forms
