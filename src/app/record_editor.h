#pragma once
// The skeleton of the three editor windows (units, weapons, formations). Each shows one record
// of a table in a row of boxes and drop-downs beside the table's list, stores every change of a
// box into that record at once, and has Copy, Paste, Delete, Undo and Redo in its Edit menu.
// What the windows share lives here once: the handlers of the boxes, the number-box policy, the
// refill of an emptied box, select by number, the Edit menu and the undo glue. A window states
// its own layout, fields and stores, and the few rules where the editors really differ, as its
// EditorRules.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/changes_flag.h"
#include "app/clipboards.h"
#include "app/editor_keeps.h"
#include "app/history.h"
#include "app/session.h"
#include "app/window_help.h"
#include "data/name_search.h"
#include "forms/application.h"
#include "forms/form.h"

namespace app {

// How a number box's text is read as a number.
enum class NumberReading {
  LeadingDigits,         // the decimal digits after any leading blanks (the unit editor)
  DigitsIgnoringBlanks,  // every decimal digit, blanks and NULs skipped (weapons, formations)
};

// What counts as a change of the record.
enum class Marking {
  // Every key the key rule lets through and every edit of the user's own (Delete, which
  // raises no key press) marks; the program's fillings do not (units, formations).
  AcceptedKey,
  // Every change stored from a box other than the number box marks, the program's fillings
  // too, except while the saved text is empty: then only the user's own edits are stored
  // (weapons).
  StoredChange,
};

// What leaving a box does.
enum class Leaving {
  // The box loses its leading and trailing blanks; an emptied number box takes back the
  // text it was entered with (units, weapons).
  TrimAndRefill,
  // The box last entered is refilled when empty, as on hovering; nothing is trimmed
  // (formations).
  RefillUntrimmed,
};

// The rules in which one editor differs from the others.
struct EditorRules {
  Editor editor;
  int nameBox;  // the one box that takes any character; every other box is a number box
  NumberReading reading;
  Marking marking;
  Leaving leaving;
};

// Where an editor's window sits and what its border says; every editor is black on light grey.
struct EditorWindow {
  int row, col, height, width;
  forms::Border border;
  const char* caption;
};

// A row of a menu table: an item, or a separator where there is no caption.
struct MenuRow {
  const char* name;
  const char* caption = nullptr;
};

// The box whose number selects the record shown, in every editor.
inline constexpr int kNumberBox = 0;

// An editor's clipboard as the skeleton copies into it: the texts of its boxes (index 0, the
// number box, is never copied) and the positions of its drop-downs, where it has any.
struct ClipboardView {
  std::span<std::string> texts;
  std::span<std::int16_t> positions;

  template <class Clipboard>
  explicit ClipboardView(Clipboard& clip) : texts(clip.texts) {
    if constexpr (requires { clip.positions; }) positions = clip.positions;
  }
};

// The names and captions of an editor's Edit menu, and the items built from them.
struct EditMenuText {
  const char* copyName;
  const char* copyCaption;
  const char* pasteName;
  const char* pasteCaption;
  const char* firstSeparator;
  const char* deleteName;
  const char* deleteCaption;
  const char* secondSeparator;
  // What a record is called in Find's "No unit name holds ..." ("unit").
  const char* record;
};

// What an editor's window is built from, written in the editor's layout file: its place, its
// File menu, the names of its Edit menu and its controls.
struct EditorLayout {
  EditorWindow window;
  const char* fileCaption;
  std::span<const MenuRow> fileMenu;
  // The File menu's item that Ctrl+C runs: the quit, or the close of a window that has none.
  const char* interruptItem;
  EditMenuText editMenu;
  std::span<const forms::LayoutRow> controls;
};

struct EditMenu {
  forms::MenuItem* copy = nullptr;
  forms::MenuItem* paste = nullptr;
  forms::MenuItem* remove = nullptr;
  // The menu itself, for the items a window adds of its own.
  forms::Menu* menu = nullptr;
};

// The window's own controls that the skeleton wires, found by the window once its layout is
// built (the boxes, drop-downs and help labels the skeleton finds itself).
struct EditorControls {
  // The table's list: a click shows the record of its row (showSelected).
  forms::ListBox& records;
  // Hovering over these, the help labels and the window's background refills an emptied box.
  std::span<forms::Control* const> hoverRefills;
  const WindowHelp& help;
};

class RecordEditor : public forms::Form, public StepView {
 public:
  ~RecordEditor() override;

  // The slot of the record shown (the list's selected row + 1), 0 while no row is selected.
  int selectedSlot() const;

  // The controls every editor has, named and indexed as on the screen: the boxes Text(i), the
  // drop-downs ListCombo(k) and the labels HelpLabel(j), whose indices may be sparse (a missing
  // one is null).
  std::vector<forms::TextBox*> Text;
  std::vector<forms::DropDown*> ListCombo;
  std::vector<forms::Label*> HelpLabel;
  // The items of the Edit menu that bear the same name in every editor.
  forms::MenuItem* zUndo = nullptr;
  forms::MenuItem* zRedo = nullptr;
  forms::MenuItem* zFind = nullptr;
  forms::MenuItem* zFindNext = nullptr;

 protected:
  // Builds the window from its layout: the menus, the Edit menu's commands and the controls.
  // `keep` is the editor's own: its memory and its clipboard.
  template <class Keep>
  RecordEditor(forms::Application& app, Session& session, Keep& keep, const EditorRules& rules,
               const EditorLayout& layout)
      : RecordEditor(app, session, keep.memory, ClipboardView(keep.clipboard), rules, layout) {}

  // The Edit menu's items; the window keeps them under its own names.
  const EditMenu& editMenu() const { return edit_; }
  // Adds a cross-reference item at the end of the Edit menu, the first of them after a
  // separator; the window gives it its command.
  forms::MenuItem& addReferenceItem(const char* name, const char* caption);
  // "Used By..." (Ctrl+U), as a cross-reference item.
  forms::MenuItem& addUsedByItem();
  // Wires the load, the boxes, drop-downs, list, hovering and Help to the handlers below.
  // Called once, when the window has found its controls.
  void wireControls(const EditorControls& controls);

  // The window's load event.
  virtual void Form_Load() = 0;

  // The handlers of the boxes, named after control and event.
  void Text_GotFocus(int i);
  void Text_KeyPress(int i, int& key);
  void Text_Change(int i, forms::Origin origin);
  void Text_LostFocus(int i);
  void Form_MouseMove();

  // Store box i: the number box selects by number, any other box goes into the record shown
  // (none while no row is selected).
  void storeBox(int i);
  // What the window stores from box i (not the number box) into record `slot`.
  virtual void storeInto(int slot, int i) = 0;
  // A pick in drop-down k (the windows without drop-downs have none).
  virtual void ListCombo_Click(int /*k*/) {}
  // The list's click: shows the record of the selected row.
  virtual void showSelected() = 0;
  // Marks the record changed, where this window keeps its marks.
  virtual void markChanged() = 0;
  // Copy of the Edit menu: every box but the number box, and the drop-downs' positions, go
  // into the clipboard, and Paste is offered.
  void copyRecord();
  // Paste and Delete of the Edit menu, one step each.
  virtual void pasteRecord() = 0;
  // Paste's drop-downs: each takes its copied position, whose click stores it. A position of -1
  // (copied from a code without an entry) is left out: it would only blank the drop-down while
  // the record keeps its own code.
  void pasteDropDowns();
  virtual void deleteRecord() = 0;
  // After an emptied box was refilled on leaving or hovering (the unit editor's HEAT rule).
  virtual void afterRefill() {}
  // After an Undo or Redo started in this window changed the data.
  virtual void afterUndo() {}

  // Find and Find Next: the next record after the one shown whose name holds the text.
  void findRecord(std::string_view record, bool next);
  // The slot of the next record after the one shown whose name holds the search, or 0.
  int nextMatch(const data::NameSearch& search) const;
  // Shows record `slot` as a click on its row of the list would, as browsing: no step, and
  // the flags as they were (a shown record is stored back, which some windows count).
  void showFound(int slot);
  // The window keeps a changes flag of its own apart from the run's; browsing leaves it as
  // it was, as it leaves the run's.
  void keepOwnChanges(ChangesFlag& flag) { ownChanges_ = &flag; }

  // The number box i shows, read as this editor reads numbers, as a record field holds it.
  std::int16_t boxValue(int i) const;
  bool focusIs(forms::Kind kind) const;
  // The focused box takes its text anew as the one it was entered with (after an undo).
  void reenterFocusedBox();

  // Undo and Redo from this window, and the scopes of the user's steps.
  void undo(bool redo);
  void endStep();
  History::ActionScope userAction();
  History::DisplayScope display();

  Session& session_;
  EditorMemory& memory_;

 private:
  RecordEditor(forms::Application& app, Session& session, EditorMemory& memory,
               ClipboardView clipboard, const EditorRules& rules, const EditorLayout& layout);
  void buildFileMenu(const EditorLayout& layout);
  void buildEditMenu(const EditMenuText& text);
  // Finds the boxes, drop-downs and help labels of the built layout; the boxes and
  // drop-downs are written in white.
  void findControls();

  // Select by number: only while the user types in a box of this window, the number in the
  // number box selects that row of the list; a number without a row keeps the selection.
  void selectByNumber();
  void refillLastBox();
  int boxCount() const { return static_cast<int>(Text.size()); }
  forms::TextBox& box(int i) const { return *Text[static_cast<std::size_t>(i)]; }

  const EditorRules rules_;
  const ClipboardView clipboard_;
  forms::ListBox* records_ = nullptr;
  EditMenu edit_;
  bool hasReferenceItems_ = false;
  ChangesFlag* ownChanges_ = nullptr;
};

// Shows a modal window and returns what closed it, in that window's own terms: each modal
// editor closes itself with a value of its `Closed`, and 0 is a close from outside.
template <class Closed>
Closed runModal(forms::Application& app, forms::Form& window) {
  return static_cast<Closed>(app.showModal(window));
}

}  // namespace app
