#pragma once
// A drop-down list without typing. Alt+Down, F4, Enter or a click opens the list (drawn on top
// of everything); Up/Down change the pick in place; a letter jumps to the next entry starting
// with it. Selection rules as ListBox: onClick only when the selection differs.

#include <algorithm>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/scroll_bar.h"

namespace forms {

class DropDown : public Control {
 public:
  DropDown(std::string name, int index = -1, Kind kind = Kind::DropDown);

  void addItem(std::string text);
  void clear();
  int count() const { return static_cast<int>(items_.size()); }
  const std::string& item(int i) const;
  int selected() const { return selected_; }
  bool setSelected(int i);  // as ListBox::setSelected
  bool isOpen() const { return open_; }

  std::function<void()> onClick;

  bool focusable() const override { return true; }
  void paint(Painter& painter) const override;
  // The open list, painted by the form above all controls.
  void paintPopup(Painter& painter) const;
  Rect popupRect() const;
  bool handleKey(int key) override;
  void handleMouse(const MouseEvent& event) override;
  // A mouse event inside the open list; returns true when used.
  bool handlePopupMouse(const MouseEvent& event);
  void closePopup();

 protected:
  void focusLeft() override { closePopup(); }

 private:
  void open();
  void pick(int i);
  // Rows of entries the open list shows, and the entry under a screen row of it (or -1).
  int popupRows() const { return std::max(1, popupRect().height - 2); }
  int popupItemAt(int row) const;
  // The open list's scroll bar, inside its right border.
  ScrollBar popupBar() const;
  void highlight(int i);

  std::vector<std::string> items_;
  int selected_ = -1;
  bool open_ = false;
  int highlighted_ = -1;  // entry under the highlight while the list is open
  int popupTop_ = 0;
  bool barPressed_ = false;    // the press inside the open list was on its scroll bar
  bool thumbDragged_ = false;  // ... on its thumb, which now follows the pointer
};

}  // namespace forms
