/*
 * Runs a drop-down with two modes, told apart by open_. While closed, keys change the selection in
 * place; while open, keys and the pointer move highlighted_, and selected_ waits until pick takes
 * an entry. pick closes the list before it reports through onClick. popupRect works out the open
 * list's place and size afresh from the entries and the field, and the row count, scroll bar, hit
 * test and painting all build on it, so they agree with each other.
 */
#include "forms/drop_down.h"

#include <stdexcept>

#include "forms/item_search.h"
#include "forms/painter.h"
#include "forms/scroll_bar.h"

namespace forms {

namespace {
// The open list shows at most this many entries and scrolls the rest.
constexpr int kMaxPopupRows = 10;
constexpr int kWheelRows = 3;
}  // namespace

DropDown::DropDown(std::string name, int index, Kind kind)
    : Control(kind, std::move(name), index) {}

void DropDown::addItem(std::string text) {
  items_.push_back(std::move(text));
  invalidate();
}

void DropDown::clear() {
  closePopup();
  items_.clear();
  invalidate();
  selected_ = -1;
  highlighted_ = -1;
  popupTop_ = 0;
}

const std::string& DropDown::item(int i) const {
  if (i < 0 || i >= count()) throw std::out_of_range("drop-down entry " + std::to_string(i));
  return items_[static_cast<std::size_t>(i)];
}

bool DropDown::setSelected(int i) {
  if (i < -1 || i >= count()) return false;
  // Keeps an open list in step with a selection set from code; -1 is clamped there and highlights
  // the first entry.
  if (open_) highlight(i);
  if (i == selected_) return true;
  selected_ = i;
  invalidate();
  if (i >= 0 && onClick) onClick();  // clearing the selection is no click
  return true;
}

void DropDown::closePopup() {
  open_ = false;
  // A press or drag cut short by closing must not carry over into the next opening.
  barPressed_ = thumbDragged_ = false;
}

void DropDown::open() {
  if (count() == 0) return;
  open_ = true;
  popupTop_ = 0;
  // Scrolls as well as highlights: with 15 entries, 10 visible rows and entry 12 selected,
  // popupTop_ goes from 0 to 12 - 10 + 1 = 3, which puts the entry on the last row.
  highlight(selected_ >= 0 ? selected_ : 0);
}

void DropDown::pick(int i) {
  closePopup();
  // Callers pass indices one step outside the list and rely on this test: Up on the first entry
  // asks for -1 and Down on the last for count(), and both change nothing.
  if (i < 0 || i >= count() || i == selected_) return;
  selected_ = i;
  invalidate();
  if (onClick) onClick();
}

void DropDown::highlight(int i) {
  if (count() == 0) return;
  highlighted_ = std::clamp(i, 0, count() - 1);
  int rows = popupRows();
  if (highlighted_ < popupTop_) popupTop_ = highlighted_;
  if (highlighted_ >= popupTop_ + rows) popupTop_ = highlighted_ - rows + 1;
}

Rect DropDown::popupRect() const {
  Rect field = screenRect();
  bool bar = count() > kMaxPopupRows;
  int width = 0;
  for (const std::string& text : items_) width = std::max(width, static_cast<int>(text.size()));
  // Two columns go to the borders and one to the scroll bar when there is one: a longest text of
  // 12 among 11 entries needs 15. The list is never narrower than its field, and the next line
  // shifts it left where it would pass the right edge.
  width = std::clamp(width + 2 + (bar ? 1 : 0), field.width, kScreenCols);
  int col = std::clamp(field.col, 0, kScreenCols - width);

  int height = std::min(count(), kMaxPopupRows) + 2;
  int below = kScreenRows - (field.row + 1);
  int above = field.row;
  // Below the field where it fits, else above it, else on the roomier side, shortened.
  if (height <= below) return {field.row + 1, col, height, width};
  if (height <= above) return {field.row - height, col, height, width};
  // Three rows is the least that leaves one entry between the borders.
  if (below >= above) return {field.row + 1, col, std::max(below, 3), width};
  return {0, col, std::max(above, 3), width};
}

ScrollBar DropDown::popupBar() const {
  Rect r = popupRect();
  int rows = popupRows();
  // The bar takes the column just inside the right border, beside the entry rows and not the
  // border rows.
  return ScrollBar({r.row + 1, r.col + r.width - 2, rows, 1}, count(), rows, popupTop_);
}

int DropDown::popupItemAt(int row) const {
  Rect r = popupRect();
  if (row < r.row + 1 || row >= r.row + 1 + popupRows()) return -1;
  // The first row under the top border shows popupTop_, so with popupTop_ at 3 the row below it is
  // entry 4.
  int i = popupTop_ + row - (r.row + 1);
  return i < count() ? i : -1;
}

bool DropDown::handleKey(int key) {
  if (!effectivelyEnabled()) {
    closePopup();
    return false;
  }
  if (open_) {
    int rows = popupRows();
    switch (key) {
      case key::Up:
        highlight(highlighted_ - 1);
        return true;
      case key::Down:
        highlight(highlighted_ + 1);
        return true;
      case key::PageUp:
        // One row less than a page, so an entry stays in view as a landmark: 10 rows move the
        // highlight by 9. A list one row high still moves by 1.
        highlight(highlighted_ - std::max(1, rows - 1));
        return true;
      case key::PageDown:
        highlight(highlighted_ + std::max(1, rows - 1));
        return true;
      case key::Home:
        highlight(0);
        return true;
      case key::End:
        highlight(count() - 1);
        return true;
      case key::Enter:
      case key::F4:
      case key::AltDown:
        pick(highlighted_);
        return true;
      case key::Esc:
        closePopup();
        return true;
      default:
        break;
    }
    if (key::isCharacter(key)) {
      int next = nextEntryStartingWith(items_, highlighted_, key);
      if (next >= 0) highlight(next);
      // A character is used up even when no entry starts with it, so it neither closes the list
      // nor reaches the form.
      return true;
    }
    // Anything else (Tab, Alt+letter ...) closes the list and is the form's.
    closePopup();
    return false;
  }
  switch (key) {
    case key::Enter:
    case key::F4:
    case key::AltDown:
      open();
      return true;
    case key::Up:
      // With nothing selected, Up takes the first entry, as Down does through -1 + 1.
      pick(selected_ < 0 ? 0 : selected_ - 1);
      return true;
    case key::Down:
      pick(selected_ + 1);
      return true;
    case key::Home:
      pick(0);
      return true;
    case key::End:
      pick(count() - 1);
      return true;
    default:
      break;
  }
  if (key::isCharacter(key)) {
    int next = nextEntryStartingWith(items_, selected_, key);
    if (next >= 0) pick(next);
    return true;
  }
  return false;
}

void DropDown::handleMouse(const MouseEvent& event) {
  if (!effectivelyEnabled()) return;
  if (event.action != MouseAction::Press || event.button != 1) return;
  if (open_) {
    closePopup();
  } else {
    open();
  }
}

bool DropDown::handlePopupMouse(const MouseEvent& event) {
  if (!open_) return false;
  Rect r = popupRect();
  ScrollBar bar = popupBar();
  int maxTop = bar.maxTop();
  // Handled before the bounds test below, which would otherwise end a drag as soon as the pointer
  // left the list.
  if (event.action == MouseAction::Move && thumbDragged_ && event.button != 0) {
    popupTop_ = bar.topForRow(event.row);  // the thumb follows outside the list as well
    return true;
  }
  if (!r.contains(event.row, event.col)) return false;
  int i = popupItemAt(event.row);
  bool onBar = bar.needed() && bar.hit(event.row, event.col) != ScrollBar::Part::None;
  switch (event.action) {
    case MouseAction::WheelUp:
      // The wheel moves the view and leaves the highlight, which may go out of sight; the next
      // arrow key brings it back through highlight.
      popupTop_ = std::max(0, popupTop_ - kWheelRows);
      break;
    case MouseAction::WheelDown:
      popupTop_ = std::min(maxTop, popupTop_ + kWheelRows);
      break;
    case MouseAction::Move:
      // No button is down, so the release happened where this list did not see it; the drag ends
      // here.
      if (event.button == 0) barPressed_ = thumbDragged_ = false;
      if (i >= 0 && !onBar) highlighted_ = i;
      break;
    case MouseAction::Press:
      if (event.button != 1) break;
      // Remembered until the release, so that a drag begun on the bar and let go over an entry
      // picks nothing.
      barPressed_ = onBar;
      if (onBar) {
        ScrollBar::Part part = bar.hit(event.row, event.col);
        if (part == ScrollBar::Part::Thumb) {
          thumbDragged_ = true;
        } else {
          popupTop_ = bar.topAfterPress(part);
        }
      } else if (i >= 0) {
        highlighted_ = i;
      }
      break;
    case MouseAction::Release:
      // The entry is taken on release, so a press on the field may drag into the list.
      if (!barPressed_ && !onBar && i >= 0 && event.button <= 1) {
        // Closes the list even on the entry already selected, but then onClick does not run.
        pick(i);
      }
      barPressed_ = thumbDragged_ = false;
      break;
  }
  return true;
}

void DropDown::paint(Painter& painter) const {
  Rect r = screenRect();
  bool enabled = effectivelyEnabled();
  std::uint8_t fg = enabled ? foreground() : static_cast<std::uint8_t>(DarkGrey);
  std::uint8_t bg = background();
  bool focused = enabled && hasFocus();
  std::uint8_t textFg = focused ? static_cast<std::uint8_t>(White) : fg;
  std::uint8_t textBg = focused ? static_cast<std::uint8_t>(Blue) : bg;
  // The last column of the field is kept for the arrow.
  int textWidth = std::max(0, r.width - 1);
  painter.fill(r, ' ', fg, bg);
  painter.fill({r.row, r.col, 1, textWidth}, ' ', textFg, textBg);
  if (selected_ >= 0) painter.text(r.row, r.col, item(selected_), textFg, textBg, textWidth);
  painter.put(r.row, r.col + r.width - 1, glyph::ArrowDown, enabled ? Black : DarkGrey,
              enabled ? White : LightGrey);
}

void DropDown::paintPopup(Painter& painter) const {
  if (!open_ || !effectivelyVisible() || !effectivelyEnabled()) return;
  Rect r = popupRect();
  int rows = popupRows();
  std::uint8_t fg = foreground(), bg = background();
  painter.fill(r, ' ', fg, bg);
  painter.box(r, Border::Single, fg, bg);
  ScrollBar bar = popupBar();
  int textWidth = r.width - 2 - (bar.needed() ? 1 : 0);
  for (int k = 0; k < rows && popupTop_ + k < count(); ++k) {
    int i = popupTop_ + k;
    bool lit = i == highlighted_;
    std::uint8_t rowFg = lit ? static_cast<std::uint8_t>(White) : fg;
    std::uint8_t rowBg = lit ? static_cast<std::uint8_t>(Blue) : bg;
    painter.fill({r.row + 1 + k, r.col + 1, 1, textWidth}, ' ', rowFg, rowBg);
    painter.text(r.row + 1 + k, r.col + 1, item(i), rowFg, rowBg, textWidth);
  }
  if (bar.needed()) bar.paint(painter, fg, bg);
}

}  // namespace forms
