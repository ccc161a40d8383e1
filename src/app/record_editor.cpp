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
                           const EditorRules& rules, const EditorWindow& window)
    : forms::Form(app), session_(session), memory_(memory), rules_(rules) {
  setBounds(window.row, window.col, window.height, window.width);
  setBorder(window.border);
  setCaption(window.caption);
  setColours(forms::Black, forms::LightGrey);
  session_.history.addView(*this);
}

RecordEditor::~RecordEditor() {
  if (undoItem_ != nullptr) session_.history.stopShowing(*undoItem_);
  session_.history.removeView(*this);
}

EditMenu RecordEditor::buildEditMenu(const EditMenuText& text) {
  forms::Menu& edit = addMenu("zEdit", "&Edit");
  EditMenu items;
  items.copy = &edit.addItem(text.copyName, text.copyCaption);
  items.paste = &edit.addItem(text.pasteName, text.pasteCaption);
  // The load enables Paste once the clipboard holds a copy.
  items.paste->setEnabled(false);
  edit.addSeparator(text.firstSeparator);
  items.remove = &edit.addItem(text.deleteName, text.deleteCaption);
  edit.addSeparator(text.secondSeparator);
  items.undo = &edit.addItem("zUndo", "&Undo");
  items.redo = &edit.addItem("zRedo", "&Redo");
  offerUndo(session_, edit, *items.undo, *items.redo);
  undoItem_ = items.undo;

  items.copy->onClick = [this] { copyRecord(); };
  items.paste->onClick = [this] {
    const auto action = userAction();
    pasteRecord();
  };
  items.remove->onClick = [this] {
    const auto action = userAction();
    deleteRecord();
  };
  items.undo->onClick = [this] { undo(false); };
  items.redo->onClick = [this] { undo(true); };

  const FindItems find = addFindItems(edit);
  items.find = find.find;
  items.findNext = find.findNext;
  const std::string_view record = text.record;
  items.find->onClick = [this, record] { findRecord(record, false); };
  items.findNext->onClick = [this, record] { findRecord(record, true); };
  items.menu = &edit;
  return items;
}

forms::MenuItem& RecordEditor::addUsedByItem(const EditMenu& edit) {
  edit.menu->addSeparator("zSepReferences");
  forms::MenuItem& usedBy = edit.menu->addItem("zUsedBy", "Used &By...");
  usedBy.setShortcut(kUsedByKey);
  return usedBy;
}

void RecordEditor::findRecord(std::string_view record, bool next) {
  findName(
      app(), memory_.findText, next, record,
      [this](const data::NameSearch& search) { return nextMatch(search); },
      [this](int slot) { showFound(slot); });
}

void RecordEditor::showFound(int slot) {
  if (records_ == nullptr || slot < 1 || slot > records_->count()) return;
  const KeepChangesFlag keptRun(session_.changes);
  std::optional<KeepChangesFlag> keptHere;
  if (ChangesFlag* own = windowChanges()) keptHere.emplace(*own);
  records_->setSelected(slot - 1);  // its click shows the record
}

void RecordEditor::wireControls(const EditorControls& controls) {
  boxes_ = controls.boxes;
  dropDowns_ = controls.dropDowns;
  records_ = &controls.records;
  for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
    forms::TextBox& box = *boxes_[static_cast<std::size_t>(i)];
    box.onGotFocus = [this, i] { Text_GotFocus(i); };
    box.onKeyPress = [this, i](int& key) { Text_KeyPress(i, key); };
    box.onChange = [this, i](forms::Origin origin) { Text_Change(i, origin); };
    // Leaving a box ends the step, after the rules for leaving it.
    box.onLostFocus = [this, i] {
      Text_LostFocus(i);
      endStep();
    };
  }
  for (int k = 0; k < static_cast<int>(dropDowns_.size()); ++k) {
    dropDowns_[static_cast<std::size_t>(k)]->onClick = [this, k] {
      ListCombo_Click(k);
      endStep();
    };
  }
  controls.records.onClick = [this] {
    const auto shown = display();
    showSelected();
  };
  auto hover = [this](const forms::MouseEvent&) { Form_MouseMove(); };
  onMouseMove = hover;
  for (forms::Control* control : controls.hoverRefills) control->onMouseMove = hover;
  onHelp = [this, &help = controls.help] { session_.commands.showHelp(help); };
}

void RecordEditor::Text_GotFocus(int i) {
  forms::TextBox& box = *boxes_[static_cast<std::size_t>(i)];
  box.setText(std::string(data::trimRight(box.text())));
  memory_.savedText = box.text();
  memory_.lastBox = i;
}

void RecordEditor::Text_KeyPress(int i, int& key) {
  applyKeyRule(app(), *boxes_[static_cast<std::size_t>(i)], i != rules_.nameBox, key);
  if (rules_.marking == Marking::AcceptedKey && key != 0) markChanged();
}

void RecordEditor::Text_Change(int i, forms::Origin origin) {
  forms::TextBox& box = *boxes_[static_cast<std::size_t>(i)];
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
  if (!user && !storesProgramFillings) return;
  if (rules_.marking == Marking::StoredChange && i != kNumberBox) markChanged();
  storeBox(i);
}

void RecordEditor::Text_LostFocus(int i) {
  if (rules_.leaving == Leaving::RefillUntrimmed) {
    refillLastBox();
    return;
  }
  forms::TextBox& box = *boxes_[static_cast<std::size_t>(i)];
  box.setText(std::string(data::trim(box.text())));
  if (i == rules_.nameBox) return;
  if (box.text().empty()) box.setText(memory_.savedText);
  afterRefill();
}

void RecordEditor::Form_MouseMove() {
  refillLastBox();
}

// The name box is never refilled: a name may be emptied.
void RecordEditor::refillLastBox() {
  const int k = memory_.lastBox;
  if (k == rules_.nameBox || k < 0 || k >= static_cast<int>(boxes_.size())) return;
  forms::TextBox& box = *boxes_[static_cast<std::size_t>(k)];
  if (box.text().empty()) box.setText(memory_.savedText);
  afterRefill();
}

std::int16_t RecordEditor::boxValue(int i) const {
  const std::string& text = boxes_[static_cast<std::size_t>(i)]->text();
  const int value = rules_.reading == NumberReading::LeadingDigits ? data::leadingNumber(text)
                                                                   : data::digitsValue(text);
  return static_cast<std::int16_t>(std::min(value, int{std::numeric_limits<std::int16_t>::max()}));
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
  if (focus == nullptr || focus->kind() != forms::Kind::TextBox || focus->form() != this) return;
  selectRowByNumber(*records_, boxValue(kNumberBox));
}

bool RecordEditor::focusIs(forms::Kind kind) const {
  const forms::Control* focus = focused();
  return focus != nullptr && focus->kind() == kind;
}

void RecordEditor::reenterFocusedBox() {
  for (int i = 0; i < static_cast<int>(boxes_.size()); ++i)
    if (focused() == boxes_[static_cast<std::size_t>(i)]) Text_GotFocus(i);
}

std::string RecordEditor::copiedText(int i) const {
  return data::padTo15(boxes_[static_cast<std::size_t>(i)]->text());
}

int RecordEditor::dropDownPosition(std::size_t k) const {
  return dropDowns_[k]->selected();
}

void RecordEditor::undo(bool redo) {
  const bool done = redo ? redoStep(session_, rules_.editor) : undoStep(session_, rules_.editor);
  if (done) afterUndo();
}

void RecordEditor::endStep() {
  session_.history.endStep(session_.tables, rules_.editor);
}

History::ActionScope RecordEditor::userAction() {
  return {session_.history, session_.tables, rules_.editor};
}

History::DisplayScope RecordEditor::display() {
  return {session_.history, session_.tables, rules_.editor};
}

}  // namespace app
