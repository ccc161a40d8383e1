/*
 * Keeps rows of text with at most one selected, and a view of them that starts at top_. Selection
 * by key or mouse goes through selectByUser, which clamps the index, while code calls setSelected,
 * which refuses a bad one; both scroll a newly selected entry into view and then raise onClick.
 * The wheel and the scroll bar move only the view through setTopIndex, which keeps top_ in range.
 * A changed selection or text marks single rows for redrawing, while a moved view or a changed
 * number of entries marks the whole list.
 */
#include "forms/list_box.h"

#include <algorithm>
#include <stdexcept>

#include "forms/form.h"
#include "forms/item_search.h"
#include "forms/painter.h"
#include "forms/scroll_bar.h"

namespace forms {

namespace {
// Rows the wheel moves the view per notch.
constexpr int kWheelRows = 3;
}  // namespace

ListBox::ListBox(std::string name, int index, Kind kind) : Control(kind, std::move(name), index) {}

void ListBox::addItem(std::string text) {
  items_.push_back(std::move(text));
  invalidate();
}

void ListBox::setItem(int i, std::string text) {
  if (i < 0 || i >= count()) throw std::out_of_range("list row " + std::to_string(i));
  std::string& item = items_[static_cast<std::size_t>(i)];
  // Only the entry's own row shows its text.
  if (item == text) return;
  item = std::move(text);
  invalidateRow(i);
}

void ListBox::removeItem(int i) {
  if (i < 0 || i >= count()) throw std::out_of_range("list row " + std::to_string(i));
  items_.erase(items_.begin() + i);
  invalidate();
  // The selection stays on its entry; removing the selected entry leaves none selected.
  if (selected_ == i) {
    selected_ = -1;
  } else if (selected_ > i) {
    // Entries after the removed one move up: with 4 selected, removing 2 leaves 3 selected, and
    // onClick is not raised.
    --selected_;
  }
  // The shorter list may no longer fill the view: with 10 entries, 5 visible rows and top_ at 5,
  // removing one brings top_ to 4.
  setTopIndex(top_);
}

void ListBox::clear() {
  invalidate();
  items_.clear();
  selected_ = -1;
  top_ = 0;
  drag_ = Drag::None;
}

const std::string& ListBox::item(int i) const {
  if (i < 0 || i >= count()) throw std::out_of_range("list row " + std::to_string(i));
  return items_[static_cast<std::size_t>(i)];
}

bool ListBox::setSelected(int i) {
  if (i < -1 || i >= count()) return false;
  if (i == selected_) return true;
  // Marks the old row while selected_ still names it; a row out of view is skipped, and the scroll
  // below marks the whole list if it moves.
  invalidateRow(selected_);
  selected_ = i;
  invalidateRow(i);
  if (i < 0) return true;  // clearing the selection is no click
  scrollIntoView(i);
  // Raised last, so the handler finds the new selection and view in place.
  if (onClick) onClick();
  return true;
}

void ListBox::setTopIndex(int i) {
  // A list shorter than the view gives an upper limit of 0, so it stays at the top.
  const int top = std::clamp(i, 0, std::max(0, count() - visibleRows()));
  if (top == top_) return;
  top_ = top;
  invalidate();
}

int ListBox::visibleRows() const {
  return std::max(1, height() - 2);
}

void ListBox::scrollIntoView(int i) {
  if (i < top_) {
    setTopIndex(i);
  } else if (i >= top_ + visibleRows()) {
    // Puts entry i on the last visible row: i = 7 with 5 rows gives a top of 3, showing 3 to 7.
    setTopIndex(i - visibleRows() + 1);
  }
}

void ListBox::selectByUser(int i) {
  if (count() == 0) return;
  i = std::clamp(i, 0, count() - 1);
  // Scrolls even when the selection stays, so a key brings back an entry the wheel moved out of
  // view.
  scrollIntoView(i);
  if (i == selected_) return;
  invalidateRow(selected_);
  selected_ = i;
  invalidateRow(i);
  if (onClick) onClick();
}

void ListBox::invalidateRow(int i) const {
  // Only the rows in view show anything; a move of the view marks the whole list.
  if (i < top_ || i >= top_ + visibleRows()) return;
  const Rect r = screenRect();
  if (Form* f = form()) f->invalidate({rowsRect().row + i - top_, r.col, 1, r.width});
}

Rect ListBox::rowsRect() const {
  Rect r = screenRect();
  // Three columns go to the two borders and the scroll bar, which keeps its column even when it is
  // not needed.
  return {r.row + 1, r.col + 1, visibleRows(), std::max(0, r.width - 3)};
}

Rect ListBox::barRect() const {
  Rect r = screenRect();
  return {r.row + 1, r.col + r.width - 2, visibleRows(), 1};
}

int ListBox::itemAtRow(int row) const {
  Rect rows = rowsRect();
  if (row < rows.row || row >= rows.row + rows.height) return -1;
  int i = top_ + row - rows.row;
  return i < count() ? i : -1;
}

int ListBox::itemAt(int row, int col) const {
  return rowsRect().contains(row, col) ? itemAtRow(row) : -1;
}

bool ListBox::handleKey(int key) {
  if (!effectivelyEnabled()) return false;
  switch (key) {
    case key::Up:
      selectByUser(selected_ < 0 ? 0 : selected_ - 1);
      return true;
    case key::Down:
      selectByUser(selected_ + 1);
      return true;
    case key::PageUp:
      selectByUser(selected_ < 0 ? 0 : selected_ - pageRows());
      return true;
    case key::PageDown:
      selectByUser(std::max(selected_, 0) + pageRows());
      return true;
    case key::Home:
      selectByUser(0);
      return true;
    case key::End:
      selectByUser(count() - 1);
      return true;
    default:
      break;
  }
  if (key::isCharacter(key) || key == key::Backspace || key == key::Enter) {
    // The handler gets the key by reference, so the search below uses whatever it leaves there; 0
    // finds nothing.
    if (onKeyPress) onKeyPress(key);
    int next = nextEntryStartingWith(items_, selected_, key);
    if (next >= 0) selectByUser(next);
    return true;
  }
  return false;
}

void ListBox::handleMouse(const MouseEvent& event) {
  if (!effectivelyEnabled()) return;
  ScrollBar bar(barRect(), count(), visibleRows(), top_);
  switch (event.action) {
    case MouseAction::WheelUp:
      setTopIndex(top_ - kWheelRows);
      return;
    case MouseAction::WheelDown:
      setTopIndex(top_ + kWheelRows);
      return;
    case MouseAction::Release:
      drag_ = Drag::None;
      return;
    case MouseAction::Move:
      // A move with no button held ends a drag whose release never arrived here.
      if (event.button == 0) drag_ = Drag::None;
      if (drag_ == Drag::Thumb) {
        setTopIndex(bar.topForRow(event.row));
      } else if (drag_ == Drag::Rows) {
        // Only the row counts during a drag, so the mouse may stray sideways; above or below the
        // rows the selection stays.
        int i = itemAtRow(event.row);
        if (i >= 0) selectByUser(i);
      }
      return;
    case MouseAction::Press:
      break;
  }
  if (event.button != 1) return;
  if (bar.needed()) {
    ScrollBar::Part part = bar.hit(event.row, event.col);
    if (part == ScrollBar::Part::Thumb) {
      drag_ = Drag::Thumb;
      return;
    }
    if (part != ScrollBar::Part::None) {
      setTopIndex(bar.topAfterPress(part));
      return;
    }
  }
  int i = itemAt(event.row, event.col);
  if (i < 0) return;
  selectByUser(i);
  drag_ = Drag::Rows;
  if (event.clicks == 2 && onDoubleClick) {
    // Ends the drag first, so mouse moves during or after the handler do not change the selection.
    drag_ = Drag::None;
    onDoubleClick();
  }
}

Caret ListBox::caret() const {
  if (selected_ >= 0 || !hasFocus() || !effectivelyEnabled() || !effectivelyVisible()) return {};
  Rect rows = rowsRect();
  if (rows.width <= 0) return {};
  return {true, rows.row, rows.col};
}

void ListBox::paint(Painter& painter) const {
  Rect r = screenRect();
  bool enabled = effectivelyEnabled();
  std::uint8_t fg = enabled ? foreground() : static_cast<std::uint8_t>(DarkGrey);
  std::uint8_t bg = background();
  painter.fill(r, ' ', fg, bg);
  painter.box(r, Border::Single, fg, bg);
  Rect rows = rowsRect();
  for (int k = 0; k < rows.height; ++k) {
    int i = top_ + k;
    if (i >= count()) break;
    std::uint8_t rowFg = fg, rowBg = bg;
    if (i == selected_) {
      // The selection is shown always, more strongly while the list has the focus.
      if (!enabled) {
        rowFg = LightGrey, rowBg = DarkGrey;
      } else if (hasFocus()) {
        rowFg = White, rowBg = Blue;
      } else {
        rowFg = Black, rowBg = Cyan;
      }
      painter.fill({rows.row + k, rows.col, 1, rows.width}, ' ', rowFg, rowBg);
    }
    painter.text(rows.row + k, rows.col, items_[static_cast<std::size_t>(i)], rowFg, rowBg,
                 rows.width);
  }
  ScrollBar bar(barRect(), count(), visibleRows(), top_);
  if (bar.needed()) bar.paint(painter, fg, bg);
}

}  // namespace forms
