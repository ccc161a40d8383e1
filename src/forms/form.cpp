#include "forms/form.h"

#include <stdexcept>

#include "forms/application.h"
#include "forms/painter.h"

namespace forms {

Form::Form(Application& app) : app_(app) {}

Form::~Form() = default;

void Form::setBounds(int row, int col, int height, int width) {
  bounds_ = {row, col, height, width};
}

Rect Form::clientRect() const {
  Rect r = bounds_;
  if (border_ != Border::None) r = {r.row + 1, r.col + 1, r.height - 2, r.width - 2};
  if (hasMenuBar()) r = {r.row + 1, r.col, r.height - 1, r.width};
  return r;
}

void Form::adopt(std::unique_ptr<Control> control) {
  control->form_ = this;
  controls_.push_back(std::move(control));
}

void Form::placeInFrame(Control& control, Frame& frame) {
  control.frame_ = &frame;
}

void Form::build(std::span<const LayoutRow> /*rows*/) {}

Control& Form::control(std::string_view name, int index) const {
  for (const auto& c : controls_)
    if (c->name() == name && c->index() == index) return *c;
  throw std::out_of_range("no control " + std::string(name));
}

Label& Form::label(std::string_view name, int index) const {
  return dynamic_cast<Label&>(control(name, index));
}
TextBox& Form::textBox(std::string_view name, int index) const {
  return dynamic_cast<TextBox&>(control(name, index));
}
ListBox& Form::listBox(std::string_view name, int index) const {
  return dynamic_cast<ListBox&>(control(name, index));
}
DropDown& Form::dropDown(std::string_view name, int index) const {
  return dynamic_cast<DropDown&>(control(name, index));
}
Button& Form::button(std::string_view name, int index) const {
  return dynamic_cast<Button&>(control(name, index));
}
Frame& Form::frameControl(std::string_view name, int index) const {
  return dynamic_cast<Frame&>(control(name, index));
}

Menu& Form::addMenu(std::string name, std::string caption) {
  menus_.push_back(std::make_unique<Menu>(std::move(name), std::move(caption)));
  return *menus_.back();
}

MenuItem& Form::menuItem(std::string_view name) const {
  for (const auto& m : menus_)
    for (MenuItem& it : m->items())
      if (it.name() == name) return it;
  throw std::out_of_range("no menu item " + std::string(name));
}

void Form::setFocus(Control& control) {
  focused_ = &control;
}
void Form::focusNext(bool /*backwards*/) {}
void Form::checkFocus() {}
bool Form::isShowing() const {
  return showing_;
}
void Form::paint(Painter& /*painter*/) const {}
void Form::paintPopups(Painter& /*painter*/) const {}
void Form::handleKey(int /*key*/) {}
void Form::handleMouse(const MouseEvent& /*event*/) {}
Control* Form::controlAt(int /*row*/, int /*col*/) const {
  return nullptr;
}
Caret Form::caret() const {
  return {};
}

}  // namespace forms
