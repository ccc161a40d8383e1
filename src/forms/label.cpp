/*
 * Keeps a caption with its look, marks the label for redrawing from its setters, and paints it as
 * one line or as wrapped rows inside an optional border.
 */
#include "forms/label.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "forms/painter.h"
#include "forms/wrap_message.h"

namespace forms {

Label::Label(std::string name, int index) : Control(Kind::Label, std::move(name), index) {}

void Label::setCaption(std::string caption) {
  // Setting the same text again causes no redraw.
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
    // The border takes one cell on each side, so a bordered label of height 2 has no rows left and
    // shows no text.
    inside = {r.row + 1, r.col + 1, r.height - 2, r.width - 2};
  }
  if (inside.height <= 0 || inside.width <= 0) return;
  Painter clipped = painter.within(inside);
  auto line = [&](int i, std::string_view text) {
    const int len = static_cast<int>(text.size());
    int col = inside.col;
    // A text of 4 in a width of 10 starts 3 cells in; a text as wide as the label or wider starts
    // at the left edge.
    if (align_ == Align::Centre && len < inside.width) col += (inside.width - len) / 2;
    clipped.text(inside.row + i, col, text, fg, background(), inside.width);
  };
  // Most labels are one line: drawn from the caption itself, with nothing copied.
  if (!wordWrap_) {
    line(0, caption_);
    return;
  }
  const std::vector<std::string> lines = wrapMessage(caption_, inside.width);
  const int shown = std::min(static_cast<int>(lines.size()), inside.height);
  for (int i = 0; i < shown; ++i) line(i, lines[static_cast<std::size_t>(i)]);
}

void Label::handleMouse(const MouseEvent& event) {
  if (event.action == MouseAction::Press && event.button == 1 && onClick) onClick();
}

}  // namespace forms
