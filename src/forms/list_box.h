#pragma once
// A list box of text rows with a scroll bar. setSelected raises onClick only when the
// selection differs (also while disabled); an index with no entry returns false and leaves the
// selection as it was. The user's selection (click, Up/Down/PgUp/PgDn/Home/End, wheel moves
// only the view) raises onClick in the same way.

#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

class ListBox : public Control {
 public:
  ListBox(std::string name, int index = -1, Kind kind = Kind::ListBox);

  void addItem(std::string text);
  void setItem(int i, std::string text);  // replaces the text of row i, keeping its place
  void removeItem(int i);
  void clear();
  int count() const { return static_cast<int>(items_.size()); }
  const std::string& item(int i) const;
  const std::vector<std::string>& items() const { return items_; }

  // -1 = none.
  int selected() const { return selected_; }
  // Returns false, changing nothing, for an index that has no entry (other than -1).
  bool setSelected(int i);
  int topIndex() const { return top_; }
  void setTopIndex(int i);

  std::function<void()> onClick;
  std::function<void()> onDoubleClick;
  // Characters, Backspace and Enter reach onKeyPress before the list uses them.
  std::function<void(int& key)> onKeyPress;

  bool focusable() const override { return true; }
  void paint(Painter& painter) const override;
  bool handleKey(int key) override;
  void handleMouse(const MouseEvent& event) override;
  // A focused list with nothing selected shows the caret on its first row, so that the user
  // sees where the focus went.
  Caret caret() const override;

 protected:
  // Rows of text the list shows at once.
  int visibleRows() const;
  void scrollIntoView(int i);
  // Marks the screen row of entry i to be drawn again (the selection moved to or from it).
  void invalidateRow(int i) const;
  // Selection made by the user: moves the view and raises onClick when it changed.
  void selectByUser(int i);
  // The item under a screen cell of the rows (not the border or the scroll bar), or -1.
  int itemAt(int row, int col) const;

 private:
  enum class Drag { None, Rows, Thumb };
  // Screen cells of the rows' text and of the scroll bar, inside the border.
  Rect rowsRect() const;
  Rect barRect() const;
  // The item under a screen row, or -1.
  int itemAtRow(int row) const;
  int pageRows() const { return visibleRows() > 1 ? visibleRows() - 1 : 1; }

  std::vector<std::string> items_;
  int selected_ = -1;
  int top_ = 0;
  Drag drag_ = Drag::None;
};

}  // namespace forms
