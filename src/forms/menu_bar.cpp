// The open menu of a window's menu bar: keys, mouse and drawing.

#include <algorithm>

#include "forms/application.h"
#include "forms/painter.h"

namespace forms {

namespace {

// Disabled items count as selectable: the highlight may rest on them, but choose refuses them.
bool selectable(const MenuItem& item) {
  return !item.isSeparator();
}

int firstSelectable(const Menu& menu) {
  const auto& items = menu.items();
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (selectable(items[static_cast<std::size_t>(i)])) return i;
  return -1;
}

}  // namespace

// Opens the menu or switches to it from another one that is open. An index without a menu changes
// nothing, so a menu already open stays open.
void Application::openMenu(Form& form, int menu) {
  if (menu < 0 || menu >= static_cast<int>(form.menus().size())) return;
  if (DropDown* dd = form.openDropDown()) dd->closePopup();
  Menu& opened = *form.menus()[static_cast<std::size_t>(menu)];
  // Runs before the highlight is set, so firstSelectable sees the items as the handler left them.
  if (opened.onOpen) opened.onOpen();
  // The menu bar shows which title is open.
  if (menuForm_ != nullptr) invalidate({menuForm_->menuBarRow(), 0, 1, kScreenCols});
  invalidate({form.menuBarRow(), 0, 1, kScreenCols});
  menuForm_ = &form;
  openMenu_ = menu;
  menuHighlight_ = firstSelectable(opened);
}

void Application::closeMenu() {
  if (menuForm_ != nullptr) invalidate({menuForm_->menuBarRow(), 0, 1, kScreenCols});
  menuForm_ = nullptr;
  openMenu_ = -1;
  menuHighlight_ = -1;
}

int Application::openMenuIndex(const Form& form) const {
  return menuForm_ == &form ? openMenu_ : -1;
}

Rect Application::menuBox() const {
  if (menuForm_ == nullptr) return {};
  const Menu& menu = *menuForm_->menus()[static_cast<std::size_t>(openMenu_)];
  int width = 0;
  for (const MenuItem& item : menu.items())
    width = std::max(width, static_cast<int>(withoutAccessMarker(item.caption()).size()));
  width += 4;  // the border and a blank on each side
  int height = static_cast<int>(menu.items().size()) + 2;
  Rect title = menuForm_->menuTitleRect(openMenu_);
  // A box that would pass the right edge moves left until it fits; if the screen had 80 columns, a
  // width of 16 would start no further right than 64.
  int col = std::min(title.col, kScreenCols - width);
  return {title.row + 1, std::max(col, 0), height, width};
}

void Application::moveHighlight(int step) {
  const auto& items = menuForm_->menus()[static_cast<std::size_t>(openMenu_)]->items();
  int n = static_cast<int>(items.size());
  if (n == 0) return;
  // With nothing highlighted, down starts from -1 to land on the first item and up starts from 0
  // to land on the last.
  int i = menuHighlight_ < 0 ? (step > 0 ? -1 : 0) : menuHighlight_;
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the remainder from going negative: going up from 0 with n = 4 gives 3. The
    // limit of n tries ends the loop when all items are separators.
    i = (i + step + n) % n;
    if (selectable(items[static_cast<std::size_t>(i)])) {
      menuHighlight_ = i;
      return;
    }
  }
}

void Application::choose(int item) {
  Menu& menu = *menuForm_->menus()[static_cast<std::size_t>(openMenu_)];
  if (item < 0 || item >= static_cast<int>(menu.items().size())) return;
  MenuItem& chosen = menu.items()[static_cast<std::size_t>(item)];
  if (!selectable(chosen) || !chosen.enabled()) return;
  // The menu closes before the item's handler runs; the handler is copied so it may replace
  // itself or close the window that holds it.
  Form& form = *menuForm_;
  closeMenu();
  if (auto handler = chosen.onClick) runCommand(form, handler);
}

// Needs an open menu, since menuForm_ and openMenu_ are used unchecked. A key with no meaning here
// is dropped and the menu stays open.
void Application::menuKey(int key) {
  Form& form = *menuForm_;
  int titles = static_cast<int>(form.menus().size());
  const Menu& menu = *form.menus()[static_cast<std::size_t>(openMenu_)];
  switch (key) {
    case key::Esc:
    case key::F10:
      closeMenu();
      return;
    case key::Left:
      openMenu(form, (openMenu_ + titles - 1) % titles);
      return;
    case key::Right:
      openMenu(form, (openMenu_ + 1) % titles);
      return;
    case key::Up:
      moveHighlight(-1);
      return;
    case key::Down:
      moveHighlight(1);
      return;
    case key::Enter:
      choose(menuHighlight_);
      return;
    default:
      break;
  }
  char letter = 0;
  if (key::isAlt(key)) {
    // Titles are tried first; an Alt letter that fits none goes on to the items of the open menu.
    letter = key::altLetter(key);
    for (int i = 0; i < titles; ++i)
      if (form.menus()[static_cast<std::size_t>(i)]->accessKey() == letter) {
        openMenu(form, i);
        return;
      }
  } else if (key::isCharacter(key) && key < 128) {
    letter = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
  }
  if (letter == 0) return;
  const auto& items = menu.items();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuItem& it = items[static_cast<std::size_t>(i)];
    if (it.accessKey() == letter) {
      // The first item with the letter decides: if it is disabled, nothing happens and later items
      // with the same letter are not tried.
      if (it.enabled()) choose(i);
      return;
    }
  }
}

void Application::menuMouse(const MouseEvent& event) {
  Form& form = *menuForm_;
  Rect box = menuBox();
  bool inside = box.contains(event.row, event.col);
  // The top border gives -1 and the bottom border gives count, which the check below turns into
  // -1, so neither is an item.
  int item = inside ? event.row - box.row - 1 : -1;
  int count = box.height - 2;
  if (item >= count) item = -1;
  if (event.action == MouseAction::Move) {
    const auto& items = form.menus()[static_cast<std::size_t>(openMenu_)]->items();
    if (item >= 0 && selectable(items[static_cast<std::size_t>(item)])) menuHighlight_ = item;
    return;
  }
  if (event.action != MouseAction::Press) return;
  // Checked before the test for a press outside the box, since a title lies outside it and the
  // press would only close the menu.
  if (int title = form.menuTitleAt(event.row, event.col); title >= 0) {
    if (title == openMenu_) {
      closeMenu();
    } else {
      openMenu(form, title);
    }
    return;
  }
  if (!inside) {
    closeMenu();
    return;
  }
  // A press on the top or bottom border, a separator or a disabled item leaves the menu open.
  if (item >= 0) choose(item);
}

void Application::paintMenu(Painter& p) const {
  if (menuForm_ == nullptr) return;
  const Menu& menu = *menuForm_->menus()[static_cast<std::size_t>(openMenu_)];
  Rect box = menuBox();
  p.fill(box, ' ', menuFg_, menuBg_);
  p.box(box, Border::Single, menuFg_, menuBg_);
  const auto& items = menu.items();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuItem& item = items[static_cast<std::size_t>(i)];
    int row = box.row + 1 + i;
    if (item.isSeparator()) {
      p.put(row, box.col, glyph::LeftTee, menuFg_, menuBg_);
      p.fill({row, box.col + 1, 1, box.width - 2}, glyph::Horizontal, menuFg_, menuBg_);
      p.put(row, box.col + box.width - 1, glyph::RightTee, menuFg_, menuBg_);
      continue;
    }
    bool lit = i == menuHighlight_;
    std::uint8_t fg = item.enabled() ? menuFg_ : std::uint8_t{DarkGrey};
    std::uint8_t bg = menuBg_;
    if (lit) std::swap(fg, bg);
    std::uint8_t accent = item.enabled() && !lit ? std::uint8_t{Red} : fg;
    p.fill({row, box.col + 1, 1, box.width - 2}, ' ', fg, bg);
    // The 4 columns left out are those menuBox added for borders and blanks, so the longest
    // caption just fits.
    p.caption(row, box.col + 2, item.caption(), fg, bg, accent, box.width - 4);
  }
  // A shadow as for windows keeps the open menu apart from what lies under it.
  paintShadow(p, box);
}

}  // namespace forms
