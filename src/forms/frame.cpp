#include "forms/frame.h"

#include <algorithm>

#include "forms/painter.h"

namespace forms {

Frame::Frame(std::string name, int index) : Control(Kind::Frame, std::move(name), index) {}

void Frame::setCaption(std::string caption) {
  caption_ = std::move(caption);
  invalidate();
}

void Frame::paint(Painter& painter) const {
  Rect r = screenRect();
  std::uint8_t fg = effectivelyEnabled() ? foreground() : std::uint8_t{DarkGrey};
  painter.fill(r, ' ', fg, background());
  painter.box(r, Border::Single, fg, background());
  if (caption_.empty() || r.width < 5) return;
  // The caption sits in the top border with a blank on each side.
  int room = r.width - 4;
  std::string shown = " " + caption_.substr(0, static_cast<std::size_t>(std::max(room, 0))) + " ";
  painter.text(r.row, r.col + 1, shown, fg, background());
}

}  // namespace forms
