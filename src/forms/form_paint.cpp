// Drawing of a window: its border and caption, shadow, menu bar and controls.

#include <algorithm>

#include "forms/application.h"
#include "forms/damage.h"
#include "forms/form.h"
#include "forms/painter.h"

namespace forms {

namespace {

// Such a window leaves no screen cells for a shadow, so paint skips it.
bool fullScreen(Rect r) {
  return r.row <= 0 && r.col <= 0 && r.height >= kScreenRows && r.width >= kScreenCols;
}

}  // namespace

// Paints from back to front: background, border, shadow, menu bar, controls. Each step covers what
// earlier ones drew in the same cells.
void Form::paint(Painter& painter) const {
  Rect r = bounds_;
  painter.fill(r, ' ', fg_, bg_);
  if (border_ != Border::None) {
    painter.box(r, border_, fg_, bg_);
    if (!caption_.empty() && r.width > 4) {
      std::string shown = " " + caption_ + " ";
      int room = r.width - 2;
      // Cut to the width between the corners, so a long caption never overwrites them. In a width
      // of 20, a caption of 4 letters becomes 6 cells and starts 7 columns in.
      if (static_cast<int>(shown.size()) > room) shown.resize(static_cast<std::size_t>(room));
      int col = r.col + (r.width - static_cast<int>(shown.size())) / 2;
      painter.text(r.row, col, shown, fg_, bg_);
    }
  }
  if (!fullScreen(r)) paintShadow(painter, r);

  if (hasMenuBar()) {
    int row = menuBarRow();
    int left = r.col + (border_ != Border::None ? 1 : 0);
    int width = r.width - (border_ != Border::None ? 2 : 0);
    std::uint8_t bg = app_.menuBackground(), fg = app_.menuText();
    painter.fill({row, left, 1, width}, ' ', fg, bg);
    // A window without a border has no other place for its caption.
    if (border_ == Border::None && !caption_.empty()) {
      int len = std::min(static_cast<int>(caption_.size()), width);
      // Set against the right end of the bar; titles are drawn afterwards and cover it where they
      // meet.
      painter.text(row, left + width - len, caption_, fg, bg, len);
    }
    int open = app_.openMenuIndex(*this);
    for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
      Rect t = menuTitleRect(i);
      bool lit = i == open;
      // The open menu's title swaps text and background colours, and its access letter loses the
      // red.
      std::uint8_t tf = lit ? bg : fg, tb = lit ? fg : bg;
      painter.fill(t, ' ', tf, tb);
      painter.caption(t.row, t.col + 1, menus_[static_cast<std::size_t>(i)]->caption(), tf, tb,
                      lit ? tf : std::uint8_t{Red});
    }
  }

  const Rect client = clientRect();
  Painter inside = painter.within(client);
  paintControls(inside, nullptr, client);
}

// Draws one level of nesting and calls itself for each frame. Siblings go in the order of
// controls_, so later ones end up on top, as controlAt assumes.
void Form::paintControls(Painter& painter, const Frame* parent, Rect origin) const {
  const Rect clip = painter.clip();
  for (const auto& c : controls_) {
    if (c->frame_ != parent || !c->visible()) continue;
    // Its screen cells from the parent's place (what screenRect() gives), asked of every
    // control at each frame: most have nothing marked.
    const Rect own =
        intersection(clip, {origin.row + c->row_, origin.col + c->col_, c->height_, c->width_});
    // Skipping a frame here skips everything inside it as well.
    if (!painter.drawsAny(own)) continue;
    Painter inside = painter.within(own);
    // A frame fills its whole rectangle, so it must be painted before the controls inside it.
    c->paint(inside);
    if (c->kind() == Kind::Frame)
      paintControls(inside, static_cast<const Frame*>(c.get()), c->screenRect());
  }
}

void Form::paintPopups(Painter& painter) const {
  if (DropDown* dd = openDropDown()) dd->paintPopup(painter);
}

}  // namespace forms
