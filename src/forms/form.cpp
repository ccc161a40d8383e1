/*
 * Owns a window's controls and menus and routes keys, pastes and mouse events to them. State
 * changes mark screen cells through invalidate, which passes them on only while the form is
 * showing. Input settles on one control: keys go to focused_, a mouse release or drag to capture_,
 * other mouse events to what controlAt finds. Focus moves through setFocus, with checkFocus as the
 * follow-up once the focused control can no longer take it; event handlers run inside these calls
 * and may move the focus again, so the code looks at focused_ anew after them.
 */
#include "forms/form.h"

#include <algorithm>
#include <stdexcept>

#include "forms/application.h"

namespace forms {

Form::Form(Application& app) : app_(app) {}

Form::~Form() = default;

// Marks the old place and then the new one, so the cells the window leaves are redrawn too.
void Form::setBounds(int row, int col, int height, int width) {
  invalidateWhole();
  bounds_ = {row, col, height, width};
  invalidateWhole();
}

void Form::invalidate(Rect r) const {
  if (showing_) app_.invalidate(r);
}

void Form::invalidateWhole() const {
  // The shadow reaches one row below and one column to the right of the bounds, hence the + 1.
  invalidate({bounds_.row, bounds_.col, bounds_.height + 1, bounds_.width + 1});  // and shadow
}

void Form::setBorder(Border border) {
  border_ = border;
  invalidateWhole();
}

void Form::setCaption(std::string caption) {
  caption_ = std::move(caption);
  invalidateWhole();
}

void Form::setColours(std::uint8_t fg, std::uint8_t bg) {
  fg_ = fg;
  bg_ = bg;
  invalidateWhole();
}

// Bounds {2, 5, 10, 40} with a border give {3, 6, 8, 38}; a menu bar then takes the top row and
// leaves {4, 6, 7, 38}.
Rect Form::clientRect() const {
  Rect r = bounds_;
  if (border_ != Border::None) r = {r.row + 1, r.col + 1, r.height - 2, r.width - 2};
  if (hasMenuBar()) r = {r.row + 1, r.col, r.height - 1, r.width};
  return r;
}

bool Form::isShowing() const {
  return showing_;
}

// placeInFrame and setFocus accept a control only by its form_, so it must be set here before
// either can work.
void Form::adopt(std::unique_ptr<Control> control) {
  control->form_ = this;
  control->invalidate();
  controls_.push_back(std::move(control));
}

void Form::placeInFrame(Control& control, Frame& frame) {
  if (control.form_ != this || frame.form_ != this)
    throw std::invalid_argument("placeInFrame: control and frame belong to different forms");
  // Walks outward from the frame to the window. Meeting the control on the way would close a ring
  // of frame_ pointers, and loops such as the depth count in controlAt would never end.
  for (const Frame* f = &frame; f != nullptr; f = f->frame_)
    if (f == &control) throw std::invalid_argument("placeInFrame: a frame inside itself");
  // Marked before and after the move, because the control's screen cells depend on the frame it
  // stands in.
  control.invalidate();
  control.frame_ = &frame;
  control.invalidate();
  // The new frame may be hidden or disabled, which takes the focus from a control inside it.
  checkFocus();
}

// Works in two passes: all controls are made first, then put into frames, so a row may name a
// frame that comes later in the table. A throw leaves the controls added so far in the form.
void Form::build(std::span<const LayoutRow> rows) {
  std::vector<Control*> made;
  made.reserve(rows.size());
  for (const LayoutRow& row : rows) {
    std::string name(row.name);
    std::string caption(row.caption);
    Control* c = nullptr;
    switch (row.kind) {
      case Kind::Label: {
        Label& l = add<Label>(name, row.index);
        l.setCaption(caption);
        l.setAlign(row.align);
        l.setBorder(row.border);
        c = &l;
        break;
      }
      case Kind::TextBox: {
        TextBox& t = add<TextBox>(name, row.index);
        t.setText(caption);
        c = &t;
        break;
      }
      case Kind::ListBox:
        c = &add<ListBox>(name, row.index);
        break;
      case Kind::DropDown:
        c = &add<DropDown>(name, row.index);
        break;
      case Kind::Button: {
        Button& b = add<Button>(name, row.index);
        b.setCaption(caption);
        c = &b;
        break;
      }
      case Kind::Frame: {
        Frame& f = add<Frame>(name, row.index);
        f.setCaption(caption);
        c = &f;
        break;
      }
      default:
        // Drive, directory and file lists carry their own set-up; windows add them directly.
        throw std::invalid_argument("build: add the " + name + " list with add<>()");
    }
    c->setBounds(row.row, row.col, row.height, row.width);
    c->setTabIndex(row.tab);
    c->visible_ = row.visible;
    made.push_back(c);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Counts rows of this table, not controls_, which may already hold others; a negative value
    // leaves the control on the window itself.
    int in = rows[i].inFrame;
    if (in < 0) continue;
    if (in >= static_cast<int>(made.size()) ||
        made[static_cast<std::size_t>(in)]->kind() != Kind::Frame)
      throw std::invalid_argument("build: row " + std::to_string(i) + " names no frame");
    placeInFrame(*made[i], static_cast<Frame&>(*made[static_cast<std::size_t>(in)]));
  }
}

Control& Form::control(std::string_view name, int index) const {
  // Names are not checked for duplicates when controls are added; the first one added with this
  // name and index wins.
  for (const auto& c : controls_)
    if (c->name() == name && c->index() == index) return *c;
  throw std::out_of_range("no control " + std::string(name) + "(" + std::to_string(index) + ")");
}

namespace {

template <class C>
C& typed(Control& c, Kind kind) {
  // Subclasses (the drive, directory and file lists) carry their own kind, so the type decides.
  auto* p = dynamic_cast<C*>(&c);
  // For ListBox and DropDown the cast alone decides; every other type must match in kind too.
  if (p == nullptr || (c.kind() != kind && kind != Kind::ListBox && kind != Kind::DropDown))
    throw std::out_of_range("control " + c.name() + " is of another kind");
  return *p;
}

}  // namespace

Label& Form::label(std::string_view name, int index) const {
  return typed<Label>(control(name, index), Kind::Label);
}
TextBox& Form::textBox(std::string_view name, int index) const {
  return typed<TextBox>(control(name, index), Kind::TextBox);
}
ListBox& Form::listBox(std::string_view name, int index) const {
  return typed<ListBox>(control(name, index), Kind::ListBox);
}
DropDown& Form::dropDown(std::string_view name, int index) const {
  return typed<DropDown>(control(name, index), Kind::DropDown);
}
Button& Form::button(std::string_view name, int index) const {
  return typed<Button>(control(name, index), Kind::Button);
}
Frame& Form::frameControl(std::string_view name, int index) const {
  return typed<Frame>(control(name, index), Kind::Frame);
}

Menu& Form::addMenu(std::string name, std::string caption) {
  invalidateWhole();  // the menu bar, and every control moved down below it
  // Each menu has its own allocation, so the returned reference stays valid when later menus make
  // the vector grow.
  menus_.push_back(std::make_unique<Menu>(std::move(name), std::move(caption)));
  return *menus_.back();
}

MenuItem& Form::menuItem(std::string_view name) const {
  for (const auto& m : menus_)
    for (MenuItem& it : m->items())
      if (it.name() == name) return it;
  throw std::out_of_range("no menu item " + std::string(name));
}

int Form::menuBarRow() const {
  return bounds_.row + (border_ != Border::None ? 1 : 0);
}

// Titles stand side by side, each as wide as its caption without the access marker plus a blank on
// both sides. In a bordered form at column 0, captions of 4 and 6 letters start at columns 1 and
// 7, with widths 6 and 8. An index without a menu gives a default Rect.
Rect Form::menuTitleRect(int i) const {
  int col = bounds_.col + (border_ != Border::None ? 1 : 0);
  for (int k = 0; k < static_cast<int>(menus_.size()); ++k) {
    int width = static_cast<int>(
                    withoutAccessMarker(menus_[static_cast<std::size_t>(k)]->caption()).size()) +
                2;
    if (k == i) return {menuBarRow(), col, 1, width};
    col += width;
  }
  return {};
}

int Form::menuTitleAt(int row, int col) const {
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i)
    if (menuTitleRect(i).contains(row, col)) return i;
  return -1;
}

// Focus ------------------------------------------------------------------------------------

std::vector<Control*> Form::tabOrder() const {
  std::vector<Control*> order;
  for (const auto& c : controls_)
    if (c->canTakeFocus()) order.push_back(c.get());
  // A stable sort keeps controls with equal tab indexes in the order they were added; focusNext
  // counts on the same rule when it compares positions.
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    return a->tabIndex() < b->tabIndex();
  });
  return order;
}

void Form::setFocus(Control& control) {
  if (control.form_ != this || !control.canTakeFocus() || focused_ == &control) return;
  Control* old = focused_;
  // A control whose got-focus event is still to come (a lost-focus handler moved the focus
  // on) never had the focus, so it loses nothing.
  bool oldHadIt = old != nullptr && old != arriving_;
  // Both are set before any handler runs. If A's lost-focus handler, called on the way to B, sets
  // the focus to C, the nested call finds B still in arriving_, raises nothing for it and
  // completes C; the outer call then stops at the check below.
  focused_ = &control;
  arriving_ = &control;
  // Focused controls look different (a text box shows its selection, a list its highlight).
  if (old != nullptr) old->invalidate();
  control.invalidate();
  if (oldHadIt) {
    old->focusLeft();
    if (old->onLostFocus) old->onLostFocus();
    if (focused_ != &control) return;  // the handler moved the focus elsewhere
  }
  arriving_ = nullptr;
  control.focusEntered();
  if (control.onGotFocus) control.onGotFocus();
}

namespace {

// Where c stands in the tab order, for controls that may have left it.
std::size_t controlPosition(const std::vector<std::unique_ptr<Control>>& all, const Control* c) {
  // A linear search by address; a control that is not in the list gets the position after the
  // last.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == c) return i;
  return all.size();
}

}  // namespace

void Form::focusNext(bool backwards) {
  std::vector<Control*> order = tabOrder();
  if (order.empty()) return;
  if (focused_ == nullptr) {
    setFocus(backwards ? *order.back() : *order.front());
    return;
  }
  auto here = std::find(order.begin(), order.end(), focused_);
  Control* next = nullptr;
  if (here != order.end()) {
    std::size_t i = static_cast<std::size_t>(here - order.begin());
    std::size_t n = order.size();
    // Wraps at both ends. Adding n before subtracting keeps the unsigned index from running below
    // zero: with n = 3 and i = 0, going back gives (0 + 3 - 1) % 3 = 2.
    next = order[backwards ? (i + n - 1) % n : (i + 1) % n];
  } else {
    // The focused control left the order: continue from its place.
    auto key = [this](const Control* c) {
      // Tab index first, then place in controls_, the same order tabOrder gives. With the focus at
      // (2, 5) and (1, 0), (2, 3), (2, 7) left in the order, forward finds (2, 7) and backward (2,
      // 3).
      return std::pair(c->tabIndex(), controlPosition(controls_, c));
    };
    auto mine = key(focused_);
    if (backwards) {
      next = order.back();
      for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (key(*it) < mine) {
          next = *it;
          break;
        }
    } else {
      // Stands when nothing comes after the old place, so the search wraps to the start; the
      // backward branch does the same from the other end.
      next = order.front();
      for (Control* c : order)
        if (key(c) > mine) {
          next = c;
          break;
        }
    }
  }
  setFocus(*next);
}

// While some control can take the focus, focusNext picks it and setFocus raises the events.
// Otherwise the form ends up with no focus, and focused_ is already null when the lost-focus
// handler runs.
void Form::checkFocus() {
  if (focused_ == nullptr || focused_->canTakeFocus()) return;
  if (!tabOrder().empty()) {
    focusNext();
    return;
  }
  Control* old = focused_;
  focused_ = nullptr;
  old->invalidate();
  if (old->onLostFocus) old->onLostFocus();
}

void Form::endEdit() {
  Control* box = focused_;
  // A box still arriving has not had its got-focus event, so there is no edit to end.
  if (box == nullptr || box == arriving_ || box->kind() != Kind::TextBox) return;
  if (box->onLostFocus) box->onLostFocus();
  if (focused_ != box) return;  // the leave rule moved the focus on: the box was left for good
  if (box->onGotFocus) box->onGotFocus();
}

// Input --------------------------------------------------------------------------------------

DropDown* Form::openDropDown() const {
  // Looks at the focused control alone; an open list elsewhere would not be found.
  auto* dd = dynamic_cast<DropDown*>(focused_);
  return dd != nullptr && dd->isOpen() ? dd : nullptr;
}

bool Form::pressAccessKey(char letter) {
  // Menus come before buttons, so a menu title wins a letter they share. Hidden or disabled
  // buttons are passed over, which lets a later button with the same letter answer.
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    if (menus_[static_cast<std::size_t>(i)]->accessKey() == letter) {
      app_.openMenu(*this, i);
      return true;
    }
  }
  for (const auto& c : controls_) {
    auto* b = dynamic_cast<Button*>(c.get());
    if (b == nullptr || b->accessKey() != letter) continue;
    if (!b->effectivelyVisible() || !b->effectivelyEnabled()) continue;
    setFocus(*b);  // the box that had the focus is left first, as with a click
    b->press();
    return true;
  }
  return false;
}

bool Form::pressShortcut(int key) {
  // Keeps key 0 from matching an item whose shortcut is 0.
  if (key == 0) return false;
  for (const auto& menu : menus_) {
    for (MenuItem& item : menu->items()) {
      if (item.isSeparator() || item.shortcut() != key) continue;
      if (DropDown* dd = openDropDown()) dd->closePopup();
      // The edit ends first, as for every command; what it ends may enable the item. A
      // disabled item takes its key all the same, and nothing else gets it.
      app_.runCommand(*this, [&item] {
        if (!item.enabled()) return;
        const auto handler = item.onClick;  // the command may destroy the item
        if (handler) handler();
      });
      return true;
    }
  }
  return false;
}

// The order decides who gets a key: the window's preview, help, Tab, F10, access keys, shortcuts,
// then the focused control. An Alt key that matches no access letter goes on to the later steps.
void Form::handleKey(int key) {
  if (previewKey(key)) return;
  if (key == key::F1 && onHelp) {
    if (DropDown* dd = openDropDown()) dd->closePopup();
    onHelp();
    return;
  }
  if (key == key::Tab || key == key::BackTab) {
    if (DropDown* dd = openDropDown()) dd->closePopup();
    focusNext(key == key::BackTab);
    return;
  }
  // With a drop-down list open, F10 is not taken here and passes on; without a menu bar it is
  // swallowed.
  if (key == key::F10 && !openDropDown()) {
    if (hasMenuBar()) app_.openMenu(*this, 0);
    return;
  }
  if (key::isAlt(key) && pressAccessKey(key::altLetter(key))) return;
  if (pressShortcut(key)) return;
  if (focused_ != nullptr && focused_->handleKey(key)) return;
  // Reached only when the focused control did not use Esc itself.
  if (key == key::Esc)
    if (DropDown* dd = openDropDown()) dd->closePopup();
}

void Form::handlePaste(std::string_view text) {
  auto* box = dynamic_cast<TextBox*>(focused_);
  // The focused box may have been hidden or disabled since it got the focus.
  if (box == nullptr || !box->canTakeFocus()) return;
  box->paste(text);
}

Control* Form::controlAt(int row, int col) const {
  Control* best = nullptr;
  int bestDepth = -1;
  for (const auto& c : controls_) {
    if (!c->effectivelyVisible() || !c->screenRect().contains(row, col)) continue;
    int depth = 0;
    for (const Frame* f = c->frame_; f != nullptr; f = f->frame_) ++depth;
    // Depth outranks order: a button inside a frame (depth 1) wins over the frame (depth 0) even
    // if the frame was added later. Disabled controls are found as well.
    if (depth >= bestDepth) {  // later controls lie on top of earlier ones
      best = c.get();
      bestDepth = depth;
    }
  }
  return best;
}

Control* Form::mouseTargetAt(int row, int col) const {
  // Climbs only through the enclosing frames; a sibling covered by the disabled control is not
  // considered.
  Control* c = controlAt(row, col);
  while (c != nullptr && !c->effectivelyEnabled()) c = c->frame_;
  return c;
}

void Form::handleMouse(const MouseEvent& event) {
  if (previewMouse(event)) return;
  if (DropDown* dd = openDropDown()) {
    if (dd->handlePopupMouse(event)) return;
    // A press elsewhere closes the list and goes on; one on the field itself toggles it there.
    if (event.action == MouseAction::Press && !dd->screenRect().contains(event.row, event.col))
      dd->closePopup();
  }
  switch (event.action) {
    case MouseAction::Press: {
      // Cleared first, so a press that ends in one of the early returns leaves no control to
      // receive the later moves and release.
      capture_ = nullptr;
      Control* c = controlAt(event.row, event.col);
      if (c == nullptr || !c->effectivelyEnabled()) return;
      if (c->canTakeFocus()) setFocus(*c);
      // A focus handler may have hidden or disabled the control under the pointer.
      if (!c->effectivelyVisible() || !c->effectivelyEnabled()) return;
      capture_ = c;
      c->handleMouse(event);
      return;
    }
    case MouseAction::Release: {
      // The release goes to the pressed control wherever the pointer is now, and capture_ is
      // emptied before its handler runs.
      Control* c = capture_;
      capture_ = nullptr;
      if (c != nullptr) c->handleMouse(event);
      return;
    }
    case MouseAction::Move: {
      // A drag reaches the pressed control even outside the window. The same event may then also
      // raise a move handler for whatever lies under the pointer.
      if (capture_ != nullptr && event.button != 0) capture_->handleMouse(event);
      if (!bounds_.contains(event.row, event.col)) return;
      if (Control* c = mouseTargetAt(event.row, event.col)) {
        if (c->onMouseMove) c->onMouseMove(event);
      } else if (onMouseMove) {
        onMouseMove(event);
      }
      return;
    }
    case MouseAction::WheelUp:
    case MouseAction::WheelDown:
      // The wheel acts on the control under the pointer, not the focused one, and leaves the focus
      // alone.
      if (Control* c = mouseTargetAt(event.row, event.col)) c->handleMouse(event);
      return;
  }
}

Caret Form::caret() const {
  if (focused_ == nullptr || !focused_->canTakeFocus()) return {};
  return focused_->caret();
}

}  // namespace forms
