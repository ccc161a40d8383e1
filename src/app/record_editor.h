#pragma once
// The skeleton of the three editor windows (units, weapons, formations). Each shows one record
// of a table in a row of boxes and drop-downs beside the table's list, stores every change of a
// box into that record at once, and has Copy, Paste, Delete, Undo and Redo in its Edit menu.
// What the windows share lives here once: the handlers of the boxes, the number-box policy, the
// refill of an emptied box, select by number, the Edit menu and the undo glue. A window states
// its own layout, fields and stores, and the few rules where the editors really differ, as its
// EditorRules.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>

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

// The box whose number selects the record shown, in every editor.
inline constexpr int kNumberBox = 0;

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
struct EditMenu {
  forms::MenuItem* copy = nullptr;
  forms::MenuItem* paste = nullptr;
  forms::MenuItem* remove = nullptr;
  forms::MenuItem* undo = nullptr;
  forms::MenuItem* redo = nullptr;
  forms::MenuItem* find = nullptr;
  forms::MenuItem* findNext = nullptr;
  // The menu itself, for the items a window adds of its own.
  forms::Menu* menu = nullptr;
  // Copy, Paste, Delete, Undo, Redo: for std::tie into the window's own names.
  auto items() const { return std::tuple{copy, paste, remove, undo, redo}; }
};

// The controls the skeleton wires, found by the window once its layout is built.
struct EditorControls {
  std::span<forms::TextBox* const> boxes;
  std::span<forms::DropDown* const> dropDowns;
  // The table's list: a click shows the record of its row (showSelected).
  forms::ListBox& records;
  // Hovering over these (and the window's background) refills an emptied box.
  std::span<forms::Control* const> hoverRefills;
  const WindowHelp& help;
};

class RecordEditor : public forms::Form, public StepView {
 public:
  ~RecordEditor() override;

  // The slot of the record shown (the list's selected row + 1), 0 while no row is selected.
  virtual int selectedSlot() const = 0;

 protected:
  RecordEditor(forms::Application& app, Session& session, EditorMemory& memory,
               const EditorRules& rules, const EditorWindow& window);

  // Builds the Edit menu and gives its items their commands; the window keeps the items
  // under its own names.
  EditMenu buildEditMenu(const EditMenuText& text);
  // Adds "Used By..." (Ctrl+U) after a separator at the end of the Edit menu; the window
  // gives it its command.
  forms::MenuItem& addUsedByItem(const EditMenu& edit);
  // Wires the boxes, drop-downs, list, hovering and Help to the handlers below. Called once,
  // when the window has found its controls.
  void wireControls(const EditorControls& controls);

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
  // Copy, Paste and Delete of the Edit menu; Paste and Delete are one step each.
  virtual void copyRecord() = 0;
  virtual void pasteRecord() = 0;
  virtual void deleteRecord() = 0;
  // After an emptied box was refilled on leaving or hovering (the unit editor's HEAT rule).
  virtual void afterRefill() {}
  // After an Undo or Redo started in this window changed the data.
  virtual void afterUndo() {}

  // Find and Find Next: the next record after the one shown whose name holds the text.
  void findRecord(std::string_view record, bool next);
  // The slot of the next record after the one shown whose name holds the search, or 0.
  virtual int nextMatch(const data::NameSearch& search) const = 0;
  // Shows record `slot` as a click on its row of the list would, as browsing: no step, and
  // the flags as they were (a shown record is stored back, which some windows count).
  void showFound(int slot);
  // The window's own changes flag, where it keeps one apart from the run's.
  virtual ChangesFlag* windowChanges() { return nullptr; }

  // The number box i shows, read as this editor reads numbers, as a record field holds it.
  std::int16_t boxValue(int i) const;
  bool focusIs(forms::Kind kind) const;
  // The focused box takes its text anew as the one it was entered with (after an undo).
  void reenterFocusedBox();
  // Copies boxes first.. and the drop-downs' positions into a clipboard.
  template <class Clipboard>
  void copyInto(Clipboard& clip, int first) const {
    for (int i = first; i < static_cast<int>(boxes_.size()); ++i) copyBox(clip.texts, i);
    if constexpr (requires { clip.positions; }) {
      for (std::size_t k = 0; k < clip.positions.size(); ++k)
        clip.positions[k] = static_cast<std::int16_t>(dropDownPosition(k));
    }
  }

  // Undo and Redo from this window, and the scopes of the user's steps.
  void undo(bool redo);
  void endStep();
  History::ActionScope userAction();
  History::DisplayScope display();

  Session& session_;
  EditorMemory& memory_;

 private:
  // Select by number: only while the user types in a box of this window, the number in the
  // number box selects that row of the list; a number without a row keeps the selection.
  void selectByNumber();
  void refillLastBox();
  template <std::size_t N>
  void copyBox(std::array<std::string, N>& texts, int i) const {
    texts[static_cast<std::size_t>(i)] = copiedText(i);
  }
  std::string copiedText(int i) const;
  int dropDownPosition(std::size_t k) const;

  const EditorRules rules_;
  std::span<forms::TextBox* const> boxes_;
  std::span<forms::DropDown* const> dropDowns_;
  forms::ListBox* records_ = nullptr;
  forms::MenuItem* undoItem_ = nullptr;
};

// Shows a modal window and returns what closed it, in that window's own terms: each modal
// editor closes itself with a value of its `Closed`, and 0 is a close from outside.
template <class Closed>
Closed runModal(forms::Application& app, forms::Form& window) {
  return static_cast<Closed>(app.showModal(window));
}

}  // namespace app
