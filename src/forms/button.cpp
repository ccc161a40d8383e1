#include "forms/button.h"

#include "forms/application.h"
#include "forms/menu.h"
#include "forms/painter.h"

namespace forms {

Button::Button(std::string name, int index) : Control(Kind::Button, std::move(name), index) {}

void Button::setCaption(std::string caption) {
  caption_ = std::move(caption);
  invalidate();
}

char Button::accessKey() const {
  return accessKeyOf(caption_);
}

void Button::press() {
  // Pressed by a click or its access key the button has taken the focus, which ended the edit
  // already; pressed by the program it still goes the way of every command.
  if (Form* owner = form()) {
    owner->app().runCommand(*owner, onClick);
  } else if (onClick) {
    onClick();
  }
}

void Button::paint(Painter& painter) const {
  Rect r = screenRect();
  bool usable = effectivelyEnabled();
  bool focus = hasFocus();
  std::uint8_t fg = !usable ? std::uint8_t{DarkGrey} : focus ? std::uint8_t{White} : foreground();
  std::uint8_t bg = background();
  if (pressed_) std::swap(fg, bg);
  painter.fill(r, ' ', fg, bg);
  if (r.height >= 3) painter.box(r, Border::Single, fg, bg);
  // The focused button shows its caption between two pointers.
  std::string plain = withoutAccessMarker(caption_);
  int len = static_cast<int>(plain.size()) + (focus ? 4 : 0);
  int row = r.row + r.height / 2;
  int col = r.col + (r.width - len) / 2;
  if (col < r.col) col = r.col;
  Painter clipped = painter.within(r);
  std::uint8_t accent = usable ? Red : DarkGrey;
  if (focus) {
    clipped.put(row, col, 0x10, fg, bg);
    clipped.caption(row, col + 2, caption_, fg, bg, accent);
    clipped.put(row, col + len - 1, 0x11, fg, bg);
  } else {
    clipped.caption(row, col, caption_, fg, bg, accent);
  }
}

bool Button::handleKey(int key) {
  if (key == key::Enter || key == key::Space) {
    press();
    return true;
  }
  return false;
}

void Button::handleMouse(const MouseEvent& event) {
  bool inside = screenRect().contains(event.row, event.col);
  switch (event.action) {
    case MouseAction::Press:
      if (event.button == 1) pressed_ = true;
      invalidate();
      break;
    case MouseAction::Release:
      if (pressed_) {
        pressed_ = false;
        invalidate();
        if (inside) press();
      }
      break;
    default:
      break;
  }
}

}  // namespace forms
