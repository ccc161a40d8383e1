#pragma once
// A window: caption, geometry, colours, controls, an optional menu bar and a load event.
// A window class of the editor derives from Form and keeps its controls as members named after
// them; the form owns the controls.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "forms/button.h"
#include "forms/control.h"
#include "forms/drop_down.h"
#include "forms/frame.h"
#include "forms/label.h"
#include "forms/layout.h"
#include "forms/list_box.h"
#include "forms/menu.h"
#include "forms/text_box.h"

namespace forms {

class Application;

class Form {
 public:
  explicit Form(Application& app);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& app() const { return app_; }

  // Outer geometry on the screen. A bordered form draws a frame with its caption in the top
  // border and places its controls inside it; a form without a border uses every cell. A menu
  // bar takes the first row of that inside, and controls are placed below it.
  void setBounds(int row, int col, int height, int width);
  Rect bounds() const { return bounds_; }
  // Marks screen cells of the window to be drawn again at the next frame (nothing while it is
  // not shown: showing it draws it whole).
  void invalidate(Rect r) const;
  bool showing() const { return showing_; }
  // The rectangle the controls' positions are counted from.
  Rect clientRect() const;
  Border border() const { return border_; }
  void setBorder(Border border);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  std::uint8_t foreground() const { return fg_; }
  std::uint8_t background() const { return bg_; }
  void setColours(std::uint8_t fg, std::uint8_t bg);

  // Adds a control; inFrame places it inside that frame.
  template <class C, class... Args>
  C& add(Args&&... args) {
    auto owned = std::make_unique<C>(std::forward<Args>(args)...);
    C& control = *owned;
    adopt(std::move(owned));
    return control;
  }
  void placeInFrame(Control& control, Frame& frame);
  // Creates every control of a layout table, in table order.
  void build(std::span<const LayoutRow> rows);
  // Finds a control of the form by name and array index (-1 for none); throws
  // std::out_of_range when there is none. The typed forms check the kind as well.
  Control& control(std::string_view name, int index = -1) const;
  Label& label(std::string_view name, int index = -1) const;
  TextBox& textBox(std::string_view name, int index = -1) const;
  ListBox& listBox(std::string_view name, int index = -1) const;
  DropDown& dropDown(std::string_view name, int index = -1) const;
  Button& button(std::string_view name, int index = -1) const;
  Frame& frameControl(std::string_view name, int index = -1) const;
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  Menu& addMenu(std::string name, std::string caption);
  const std::vector<std::unique_ptr<Menu>>& menus() const { return menus_; }
  bool hasMenuBar() const { return !menus_.empty(); }
  // Finds a menu item of any menu by name; throws std::out_of_range when there is none.
  MenuItem& menuItem(std::string_view name) const;

  // Runs once, when the form is first shown (Application::show or showModal), before it is
  // drawn. Showing the form again from inside its own load event only makes it visible.
  std::function<void()> onLoad;
  // The pointer moved over the form's background (no control under it).
  std::function<void(const MouseEvent&)> onMouseMove;
  // F1: the window's help. An open drop-down list closes first; the focus stays where it is.
  std::function<void()> onHelp;
  // The window was closed (Application::close), with the command that closed it.
  std::function<void(int command)> onClose;
  // Ctrl+C on this window: its quit command (or its close, where it has none). Menus and
  // drop-down lists close first; a window without it ignores the key.
  std::function<void()> onInterrupt;

  // The focus. setFocus raises onLostFocus of the old control, then onGotFocus of the new one.
  Control* focused() const { return focused_; }
  void setFocus(Control& control);
  // Tab order over enabled, visible, focusable controls (frames' controls included).
  void focusNext(bool backwards = false);
  // Moves the focus on when the focused control can no longer take it (disabled or hidden).
  void checkFocus();
  // Ends the edit of the focused text box as leaving it would: the window sees the box lose
  // the focus and take it again, so its leave rules run (an emptied box refilled, a value
  // reverted) and what it keeps on entering is the ended edit. The focus, caret and selection
  // stay where they are. Other controls act at once and hold no edit.
  void endEdit();

  bool isShowing() const;

  // Toolkit side.
  virtual void paint(Painter& painter) const;
  void paintPopups(Painter& painter) const;  // open drop-downs, above everything
  void handleKey(int key);
  void handleMouse(const MouseEvent& event);
  // Pasted text goes into the focused text box as typing; anywhere else it is ignored.
  void handlePaste(std::string_view text);
  // The innermost visible control under a screen cell, or nullptr.
  Control* controlAt(int row, int col) const;
  Caret caret() const;
  // The menu bar: the screen row it takes and the cells of title i (blank on each side).
  int menuBarRow() const;
  Rect menuTitleRect(int i) const;
  // The menu whose title holds a screen cell, or -1.
  int menuTitleAt(int row, int col) const;

 protected:
  // Sees every key before the form's own conventions; returns true when it used the key.
  virtual bool previewKey(int /*key*/) { return false; }
  // Sees every mouse event before the controls; returns true when it used the event.
  virtual bool previewMouse(const MouseEvent& /*event*/) { return false; }

 private:
  friend class Application;
  void adopt(std::unique_ptr<Control> control);
  void invalidateWhole() const;
  std::vector<Control*> tabOrder() const;
  // The enabled control a mouse move or wheel over a cell goes to (disabled ones let it
  // through to what lies under them), or nullptr for the form's background.
  Control* mouseTargetAt(int row, int col) const;
  // The controls in parent (nullptr: on the window itself), whose cells start at origin.
  void paintControls(Painter& painter, const Frame* parent, Rect origin) const;
  DropDown* openDropDown() const;
  bool pressAccessKey(char letter);
  // Runs the menu item whose shortcut the key is as a command; false when none has it.
  bool pressShortcut(int key);

  Application& app_;
  Rect bounds_{0, 0, kScreenRows, kScreenCols};
  Border border_ = Border::Single;
  std::string caption_;
  std::uint8_t fg_ = Black;
  std::uint8_t bg_ = LightGrey;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::unique_ptr<Menu>> menus_;
  Control* focused_ = nullptr;
  int closedWith_ = 0;
  enum class LoadState { New, Loading, Loaded } loadState_ = LoadState::New;
  bool showing_ = false;
  bool modal_ = false;
  bool discarded_ = false;       // closed; waits in the application's list to be destroyed
  bool topLayer_ = false;        // message boxes draw above menus and drop-down lists
  Control* capture_ = nullptr;   // the control that took the last mouse press
  Control* arriving_ = nullptr;  // focused, its got-focus event not yet raised
};

}  // namespace forms
