/*
 * Runs what the record editors share: window, menus, box events, clipboard, finding and undo. The
 * constructor builds the menus and controls and gathers the controls by name and index;
 * wireControls then sets `records_`, without which no slot counts as selected. A typed key passes
 * Text_KeyPress, the change it makes goes through Text_Change to storeBox, and leaving the box
 * tidies it and ends the undo step. `rules_` settles where the editors differ, while `memory_`
 * holds the last box and its saved text outside the window.
 */
#include "app/record_editor.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/find.h"
#include "app/key_rule.h"
#include "app/select_by_number.h"
#include "app/undo.h"
#include "app/value_limit.h"
#include "data/text.h"

namespace app {

RecordEditor::RecordEditor(forms::Application& app, Session& session, EditorMemory& memory,
                           ClipboardView clipboard, const EditorRules& rules,
                           const EditorLayout& layout)
    : forms::Form(app), session_(session), memory_(memory), rules_(rules), clipboard_(clipboard) {
  const EditorWindow& window = layout.window;
  setBounds(window.row, window.col, window.height, window.width);
  setBorder(window.border);
  setCaption(window.caption);
  setColours(forms::Black, forms::LightGrey);
  session_.history.addView(*this);
  buildFileMenu(layout);
  buildEditMenu(layout.editMenu);
  build(layout.controls);
  findControls();
}

RecordEditor::~RecordEditor() {
  // The history keeps plain pointers to this window and its menu items, so both must be withdrawn
  // before they go.
  if (zUndo != nullptr) session_.history.stopShowing(*zUndo);
  session_.history.removeView(*this);
}

void RecordEditor::findControls() {
  // Each control as it comes (a lookup by name for each would walk the controls again).
  for (const auto& c : controls()) {
    const auto at = static_cast<std::size_t>(c->index());
    if (c->name() == "Text") {
      // Controls may come in any order of index: the list grows to the highest, and places not yet
      // filled stay null. Index 4 on an empty list makes it 5 long.
      if (Text.size() <= at) Text.resize(at + 1);
      // A layout that gives this name to another kind of control makes the cast throw
      // std::bad_cast.
      Text[at] = &dynamic_cast<forms::TextBox&>(*c);
      Text[at]->setForeground(forms::White);
    } else if (c->name() == "ListCombo") {
      if (ListCombo.size() <= at) ListCombo.resize(at + 1);
      ListCombo[at] = &dynamic_cast<forms::DropDown&>(*c);
      ListCombo[at]->setForeground(forms::White);
    } else if (c->name() == "HelpLabel") {
      if (HelpLabel.size() <= at) HelpLabel.resize(at + 1);
      HelpLabel[at] = &dynamic_cast<forms::Label&>(*c);
    }
  }
}

void RecordEditor::buildFileMenu(const EditorLayout& layout) {
  forms::Menu& file = addMenu("zFile", layout.fileCaption);
  for (const MenuRow& row : layout.fileMenu) {
    // A row without a caption stands for a separator.
    if (row.caption == nullptr)
      file.addSeparator(row.name);
    else
      file.addItem(row.name, row.caption);
  }
  // Ctrl+C runs the item's command as it is then: the window gives it one after this.
  forms::MenuItem& interrupt = menuItem(layout.interruptItem);
  onInterrupt = [&interrupt] {
    if (interrupt.onClick) interrupt.onClick();
  };
}

void RecordEditor::buildEditMenu(const EditMenuText& text) {
  forms::Menu& edit = addMenu("zEdit", "&Edit");
  EditMenu& items = edit_;
  items.copy = &edit.addItem(text.copyName, text.copyCaption);
  items.paste = &edit.addItem(text.pasteName, text.pasteCaption);
  // The load enables Paste once the clipboard holds a copy.
  items.paste->setEnabled(false);
  edit.addSeparator(text.firstSeparator);
  items.remove = &edit.addItem(text.deleteName, text.deleteCaption);
  edit.addSeparator(text.secondSeparator);
  zUndo = &edit.addItem("zUndo", "&Undo");
  zRedo = &edit.addItem("zRedo", "&Redo");
  offerUndo(session_, edit, *zUndo, *zRedo);

  items.copy->onClick = [this] { copyRecord(); };
  items.paste->onClick = [this] {
    // Held until the handler returns, so that the many changes of one paste end as a single step.
    const auto action = userAction();
    pasteRecord();
  };
  items.remove->onClick = [this] {
    const auto action = userAction();
    deleteRecord();
  };
  zUndo->onClick = [this] { undo(false); };
  zRedo->onClick = [this] { undo(true); };

  const FindItems find = addFindItems(edit);
  zFind = find.find;
  zFindNext = find.findNext;
  // The handlers keep only a view, so the characters behind it must live as long as the menu
  // items.
  const std::string_view record = text.record;
  zFind->onClick = [this, record] { findRecord(record, false); };
  zFindNext->onClick = [this, record] { findRecord(record, true); };
  items.menu = &edit;
}

forms::MenuItem& RecordEditor::addReferenceItem(const char* name, const char* caption) {
  // Only the first reference item brings the separator. The Edit menu must have been built by
  // then, as `edit_.menu` is set at its end.
  if (!hasReferenceItems_) edit_.menu->addSeparator("zSepReferences");
  hasReferenceItems_ = true;
  return edit_.menu->addItem(name, caption);
}

forms::MenuItem& RecordEditor::addUsedByItem() {
  forms::MenuItem& usedBy = addReferenceItem("zUsedBy", "Used &By...");
  usedBy.setShortcut(kUsedByKey);
  return usedBy;
}

void RecordEditor::findRecord(std::string_view record, bool next) {
  findName(
      app(), memory_.findText, next, record,
      [this](const data::NameSearch& search) { return nextMatch(search); },
      [this](int slot) { showFound(slot); });
}

int RecordEditor::nextMatch(const data::NameSearch& search) const {
  const data::Tables& tables = session_.tables;
  const int from = selectedSlot();
  switch (rules_.editor) {
    case Editor::Units:
      return search.nextAfter(tables.units, from);
    case Editor::Weapons:
      return search.nextAfter(tables.weapons, from);
    case Editor::Formations:
      return search.nextAfter(tables.formations, from);
  }
  return 0;
}

void RecordEditor::showFound(int slot) {
  // Slots count from 1 and rows from 0, so slot 5 is row 4; a slot outside the list is ignored.
  if (records_ == nullptr || slot < 1 || slot > records_->count()) return;
  // Finding must leave the change flags as they were, yet the selection below runs the handlers
  // that show a record. These guards span it, the second only for an editor with a flag of its
  // own.
  const KeepChangesFlag keptRun(session_.changes);
  std::optional<KeepChangesFlag> keptHere;
  if (ownChanges_ != nullptr) keptHere.emplace(*ownChanges_);
  records_->setSelected(slot - 1);  // its click shows the record
}

void RecordEditor::wireControls(const EditorControls& controls) {
  records_ = &controls.records;
  onLoad = [this] { Form_Load(); };
  for (int i = 0; i < boxCount(); ++i) {
    forms::TextBox& box = this->box(i);
    box.onGotFocus = [this, i] { Text_GotFocus(i); };
    box.onKeyPress = [this, i](int& key) { Text_KeyPress(i, key); };
    box.onChange = [this, i](forms::Origin origin) { Text_Change(i, origin); };
    // Leaving a box ends the step, after the rules for leaving it.
    box.onLostFocus = [this, i] {
      Text_LostFocus(i);
      endStep();
    };
  }
  for (int k = 0; k < static_cast<int>(ListCombo.size()); ++k) {
    // A pick is complete at once and ends its step here, whereas typing waits until the box is
    // left.
    ListCombo[static_cast<std::size_t>(k)]->onClick = [this, k] {
      ListCombo_Click(k);
      endStep();
    };
  }
  controls.records.onClick = [this] {
    // Must outlive showSelected: blanks trimmed while the boxes are filled would otherwise turn up
    // as an edit in the next step.
    const auto shown = display();
    showSelected();
  };
  auto hover = [this](const forms::MouseEvent&) { Form_MouseMove(); };
  onMouseMove = hover;
  for (forms::Control* control : controls.hoverRefills) control->onMouseMove = hover;
  for (forms::Label* label : HelpLabel)
    if (label != nullptr) label->onMouseMove = hover;
  // Keeps a reference to the help, which must therefore outlive the window's handlers.
  onHelp = [this, &help = controls.help] { session_.commands.showHelp(help); };
}

void RecordEditor::Text_GotFocus(int i) {
  forms::TextBox& box = this->box(i);
  box.setText(std::string(data::trimRight(box.text())));
  // Saved after the trim, so that a later refill puts back the text without its padding.
  memory_.savedText = box.text();
  memory_.lastBox = i;
}

void RecordEditor::Text_KeyPress(int i, int& key) {
  applyKeyRule(app(), box(i), i != rules_.nameBox, key);
  // A refused key arrives here as 0 and must not mark the record as changed.
  if (rules_.marking == Marking::AcceptedKey && key != 0) markChanged();
}

void RecordEditor::Text_Change(int i, forms::Origin origin) {
  forms::TextBox& box = this->box(i);
  const bool user = origin == forms::Origin::User;
  // Delete and the other editing keys change the box without a key press; they are edits
  // all the same.
  if (rules_.marking == Marking::AcceptedKey && user) markChanged();
  // With nothing saved, the program's own fillings (showing, deleting) must not mark a
  // record that was merely browsed.
  const bool storesProgramFillings =
      rules_.marking != Marking::StoredChange || !memory_.savedText.empty();
  // The limit holds for what the user types. What the program puts into a box (a shown or
  // pasted value from a file byte, a refill, the refusal itself) is taken as it is: the save
  // refuses, with a message, what does not fit its byte.
  if (i != rules_.nameBox && user) refuseAboveLimit(app(), box, boxValue(i), memory_.savedText);
  box.setText(std::string(data::trimLeft(box.text())));
  // Under StoredChange with an empty saved text, a program's filling stops here, neither marked
  // nor stored.
  if (!user && !storesProgramFillings) return;
  // The number box chooses a record instead of changing one, so it marks nothing.
  if (rules_.marking == Marking::StoredChange && i != kNumberBox) markChanged();
  storeBox(i);
}

void RecordEditor::Text_LostFocus(int i) {
  // This rule leaves the blanks in place and refills the box remembered in `memory_`, not
  // necessarily box `i`.
  if (rules_.leaving == Leaving::RefillUntrimmed) {
    refillLastBox();
    return;
  }
  forms::TextBox& box = this->box(i);
  // Trimmed before the test for empty, so a number box holding only blanks also gets its saved
  // text back.
  box.setText(std::string(data::trim(box.text())));
  if (i == rules_.nameBox) return;
  if (box.text().empty()) box.setText(memory_.savedText);
  afterRefill();
}

void RecordEditor::Form_MouseMove() {
  // Moving the pointer is enough to refill an emptied number box, even while it still has the
  // focus.
  refillLastBox();
}

// The name box is never refilled: a name may be emptied.
void RecordEditor::refillLastBox() {
  const int k = memory_.lastBox;
  // The index comes from memory that outlasts the window, so it is checked against this window's
  // boxes before use.
  if (k == rules_.nameBox || k < 0 || k >= boxCount()) return;
  forms::TextBox& box = this->box(k);
  if (box.text().empty()) box.setText(memory_.savedText);
  afterRefill();
}

std::int16_t RecordEditor::boxValue(int i) const {
  const std::string& text = box(i).text();
  const int value = rules_.reading == NumberReading::LeadingDigits ? data::leadingNumber(text)
                                                                   : data::digitsValue(text);
  // Capped before narrowing: 40000 becomes 32767, where the bare cast would give -25536.
  return static_cast<std::int16_t>(std::min(value, int{std::numeric_limits<std::int16_t>::max()}));
}

int RecordEditor::selectedSlot() const {
  if (records_ == nullptr) return 0;
  // A selection of -1 gives slot 0, which the range test below turns into the answer for none.
  const int slot = records_->selected() + 1;
  return slot >= 1 && slot <= records_->count() ? slot : 0;
}

void RecordEditor::storeBox(int i) {
  if (i == kNumberBox) {
    selectByNumber();
  } else if (const int slot = selectedSlot(); slot != 0) {
    storeInto(slot, i);
  }
}

void RecordEditor::selectByNumber() {
  // Only the user's own typing selects; the program setting the box (showing) does not.
  const forms::Control* focus = app().focused();
  // The focus asked for is the application's, so typing in another window does not count, nor does
  // a pick from a list here that fills the number box.
  if (focus == nullptr || focus->kind() != forms::Kind::TextBox || focus->form() != this) return;
  selectRowByNumber(*records_, boxValue(kNumberBox));
}

bool RecordEditor::focusIs(forms::Kind kind) const {
  const forms::Control* focus = focused();
  return focus != nullptr && focus->kind() == kind;
}

// Takes the focused box's present text as its saved text, as if just entered. Without this,
// emptying a box that was refilled under the focus would bring back the earlier record's value.
void RecordEditor::reenterFocusedBox() {
  for (int i = 0; i < boxCount(); ++i)
    if (focused() == &box(i)) Text_GotFocus(i);
}

void RecordEditor::copyRecord() {
  // The number box is never copied: a pasted record keeps its slot.
  for (int i = kNumberBox + 1; i < boxCount(); ++i)
    clipboard_.texts[static_cast<std::size_t>(i)] = data::padTo15(box(i).text());
  // The clipboard sets the count, so the window needs at least as many drop-downs as it has
  // positions.
  for (std::size_t k = 0; k < clipboard_.positions.size(); ++k)
    clipboard_.positions[k] = static_cast<std::int16_t>(ListCombo[k]->selected());
  edit_.paste->setEnabled(true);
}

void RecordEditor::pasteDropDowns() {
  // A negative position, copied from a drop-down with nothing chosen, is skipped and leaves the
  // present choice standing.
  for (std::size_t k = 0; k < clipboard_.positions.size(); ++k)
    if (clipboard_.positions[k] >= 0) ListCombo[k]->setSelected(clipboard_.positions[k]);
}

void RecordEditor::undo(bool redo) {
  const bool done = redo ? redoStep(session_, rules_.editor) : undoStep(session_, rules_.editor);
  if (done) afterUndo();
}

void RecordEditor::endStep() {
  session_.history.endStep(session_.tables, rules_.editor);
}

// The caller must keep the result in a variable: the scope closes, and the step ends, as soon as
// it is destroyed.
History::ActionScope RecordEditor::userAction() {
  return {session_.history, session_.tables, rules_.editor};
}

History::DisplayScope RecordEditor::display() {
  return {session_.history, session_.tables, rules_.editor};
}

}  // namespace app
