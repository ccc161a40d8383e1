#include "forms/label.h"

#include <algorithm>
#include <vector>

#include "forms/painter.h"
#include "forms/wrap_message.h"

namespace forms {

Label::Label(std::string name, int index) : Control(Kind::Label, std::move(name), index) {}

void Label::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  invalidate();
}

void Label::setAlign(Align align) {
  align_ = align;
  invalidate();
}

void Label::setBorder(Border border) {
  border_ = border;
  invalidate();
}

void Label::setWordWrap(bool wrap) {
  wordWrap_ = wrap;
  invalidate();
}

void Label::paint(Painter& painter) const {
  Rect r = screenRect();
  std::uint8_t fg = effectivelyEnabled() ? foreground() : std::uint8_t{DarkGrey};
  painter.fill(r, ' ', fg, background());
  Rect inside = r;
  if (border_ != Border::None) {
    painter.box(r, border_, fg, background());
    inside = {r.row + 1, r.col + 1, r.height - 2, r.width - 2};
  }
  if (inside.height <= 0 || inside.width <= 0) return;
  std::vector<std::string> lines;
  if (wordWrap_) {
    lines = wrapMessage(caption_, inside.width);
    if (static_cast<int>(lines.size()) > inside.height)
      lines.resize(static_cast<std::size_t>(inside.height));
  } else {
    lines.push_back(caption_);
  }
  Painter clipped = painter.within(inside);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    int len = static_cast<int>(line.size());
    int col = inside.col;
    if (align_ == Align::Centre && len < inside.width) col += (inside.width - len) / 2;
    clipped.text(inside.row + static_cast<int>(i), col, line, fg, background(), inside.width);
  }
}

void Label::handleMouse(const MouseEvent& event) {
  if (event.action == MouseAction::Press && event.button == 1 && onClick) onClick();
}

}  // namespace forms
