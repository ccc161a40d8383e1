#pragma once
// The base of every control: name and array index, geometry, tab place, colours, states and
// the events every kind shares.

#include <functional>
#include <string>

#include "forms/cell.h"
#include "forms/input.h"

namespace forms {

class Form;
class Frame;
class Painter;

enum class Kind { Label, TextBox, ListBox, DropDown, Button, Frame, DriveList, DirList, FileList };

// Where a change came from: the user's own editing in the focused control, or an assignment
// made by the program (which may be nested in another handler).
enum class Origin { User, Program };

// A rectangle in screen cells.
struct Rect {
  int row = 0;
  int col = 0;
  int height = 0;
  int width = 0;
  bool contains(int r, int c) const {
    return r >= row && r < row + height && c >= col && c < col + width;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Control {
 public:
  Control(Kind kind, std::string name, int index);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  // Index within its control array; -1 for a control that is no array member.
  int index() const { return index_; }

  // Position relative to the container: the form's client area, or the frame's top-left
  // corner (its border row is row 0) for a control inside a frame.
  int row() const { return row_; }
  int col() const { return col_; }
  int height() const { return height_; }
  int width() const { return width_; }
  void setBounds(int row, int col, int height, int width);
  // The same rectangle in screen cells (valid once the control belongs to a form).
  Rect screenRect() const;
  // Marks the control's cells to be drawn again at the next frame; whatever changes what a
  // control shows calls it (a frame's cells hold the controls inside it).
  void invalidate() const;

  int tabIndex() const { return tabIndex_; }
  void setTabIndex(int tab) { tabIndex_ = tab; }

  std::uint8_t foreground() const { return fg_; }
  std::uint8_t background() const { return bg_; }
  void setForeground(std::uint8_t fg);
  void setBackground(std::uint8_t bg);

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  // Visible and enabled counting the frames that hold the control (a frame hides and
  // disables what it holds).
  bool effectivelyVisible() const;
  bool effectivelyEnabled() const;

  // Whether Tab and clicks can give this kind of control the focus (labels and frames never).
  virtual bool focusable() const { return false; }
  // Focusable, and effectively visible and enabled.
  bool canTakeFocus() const;
  bool hasFocus() const;

  Form* form() const { return form_; }
  Frame* frame() const { return frame_; }

  // Events shared by every kind; each kind adds its own (onChange, onClick, onKeyPress ...).
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;
  // The pointer moved over this control (hover), whatever the buttons.
  std::function<void(const MouseEvent&)> onMouseMove;

  // Toolkit side: drawing and input. Coordinates given to the handlers are screen cells.
  virtual void paint(Painter& painter) const = 0;
  // Returns true when the key was used (otherwise the form applies its own conventions).
  virtual bool handleKey(int key);
  virtual void handleMouse(const MouseEvent& event);
  // Where the terminal caret stands while this control has the focus.
  virtual Caret caret() const { return {}; }

 protected:
  // The toolkit's own reaction to a focus change, before the window's onGotFocus and after
  // its onLostFocus (a text box places its caret, an open drop-down list closes).
  virtual void focusEntered() {}
  virtual void focusLeft() {}

 private:
  friend class Form;
  friend class Frame;

  Kind kind_;
  std::string name_;
  int index_;
  int row_ = 0, col_ = 0, height_ = 1, width_ = 1;
  int tabIndex_ = 0;
  std::uint8_t fg_ = Black;
  std::uint8_t bg_ = LightGrey;
  bool enabled_ = true;
  bool visible_ = true;
  Form* form_ = nullptr;
  Frame* frame_ = nullptr;
};

}  // namespace forms
