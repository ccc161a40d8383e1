/*
 * Keeps a control's place, colours and states. A setter that changes something stores the value,
 * then marks the control's cells through its form to be drawn again. Screen position, visibility
 * and enabling are worked out on each call by climbing through the frames, so no result is stored
 * that could go stale.
 */
#include "forms/control.h"

#include "forms/form.h"
#include "forms/frame.h"

namespace forms {

Control::Control(Kind kind, std::string name, int index)
    : kind_(kind), name_(std::move(name)), index_(index) {}

Control::~Control() = default;

void Control::setBounds(int row, int col, int height, int width) {
  // Marks the old cells while the fields still hold them, or the control's former image would stay
  // on screen; the second call marks the new place.
  invalidate();
  row_ = row;
  col_ = col;
  height_ = height;
  width_ = width;
  invalidate();
}

void Control::invalidate() const {
  // Nothing to mark on a window that is not shown, so its place is not worked out either: a
  // window's load fills hundreds of list rows before it is shown.
  if (form_ != nullptr && form_->showing()) form_->invalidate(screenRect());
}

void Control::setForeground(std::uint8_t fg) {
  if (fg_ == fg) return;
  fg_ = fg;
  invalidate();
}

void Control::setBackground(std::uint8_t bg) {
  if (bg_ == bg) return;
  bg_ = bg;
  invalidate();
}

// Nested frames add up: row 2 in a frame whose screen row is 10 gives row 12.
Rect Control::screenRect() const {
  Rect origin{};
  if (frame_ != nullptr) {
    origin = frame_->screenRect();
  } else if (form_ != nullptr) {
    origin = form_->clientRect();
  }
  return {origin.row + row_, origin.col + col_, height_, width_};
}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  invalidate();
  if (form_ != nullptr && !enabled) form_->checkFocus();
}

void Control::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  invalidate();
  // The flag is already false here, so canTakeFocus answers no from now on.
  if (form_ != nullptr && !visible) form_->checkFocus();
}

bool Control::effectivelyVisible() const {
  return visible_ && (frame_ == nullptr || frame_->effectivelyVisible());
}

bool Control::effectivelyEnabled() const {
  return enabled_ && (frame_ == nullptr || frame_->effectivelyEnabled());
}

bool Control::canTakeFocus() const {
  return focusable() && effectivelyVisible() && effectivelyEnabled();
}

bool Control::hasFocus() const {
  return form_ != nullptr && form_->focused() == this;
}

bool Control::handleKey(int /*key*/) {
  return false;
}

void Control::handleMouse(const MouseEvent& /*event*/) {}

}  // namespace forms
