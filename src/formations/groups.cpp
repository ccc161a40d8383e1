// The formation editor window: building it, its load steps, showing a formation, closing.

#include "formations/groups.h"

#include <string>

#include "app/paste_item.h"
#include "data/codes.h"
#include "data/rows.h"
#include "data/text.h"

namespace formations {

namespace {

constexpr int kWindowRow = 6;
constexpr int kWindowCol = 5;
constexpr int kWindowHeight = 37;
constexpr int kWindowWidth = 70;
constexpr std::uint8_t kEditText = forms::White;  // boxes and drop-downs: white on grey

// The drop-down position of a stored code, or -1 (no entry) for a code the table lacks.
int entryOrNone(int code, int count) {
  return code >= 0 && code < count ? code : -1;
}

}  // namespace

Groups::Groups(forms::Application& app, app::RunState& state) : forms::Form(app), state_(state) {
  setBounds(kWindowRow, kWindowCol, kWindowHeight, kWindowWidth);
  setCaption("Formations");
  setColours(forms::Black, forms::LightGrey);
  build(groupsLayout());

  ListGroups = &listBox("ListGroups");
  ListUnits = &listBox("ListUnits");
  ChangesLabel = &label("ChangesLabel");
  changed_.showIn(*ChangesLabel);
  for (int i = 0; i < kHelpLabels; ++i)
    if (i != 16) HelpLabel[i] = &label("HelpLabel", i);
  for (int i = 0; i < kBoxes; ++i) {
    Text[i] = &textBox("Text", i);
    Text[i]->setForeground(kEditText);
  }
  for (int j = 0; j < kDropDowns; ++j) {
    ListCombo[j] = &dropDown("ListCombo", j);
    ListCombo[j]->setForeground(kEditText);
  }
  Command1 = &button("Command1");

  forms::Menu& file = addMenu("zFile", "&File");
  zClose = &file.addItem("zClose", "&Close");
  forms::Menu& edit = addMenu("zEdit", "&Edit");
  zCopyFormation = &edit.addItem("zCopyFormation", "Copy &Formation");
  zPasteFormation = &edit.addItem("zPasteFormation", "&Paste Formation");
  zPasteFormation->setEnabled(false);
  edit.addSeparator("zSep1");
  zDeleteFormation = &edit.addItem("zDeleteFormation", "&Delete Formation");

  wireEvents();
  state_.groups.enter(*this);
}

Groups::~Groups() {
  state_.groups.leave(*this);
}

void Groups::wireEvents() {
  onLoad = [this] { Groups_Load(); };
  ListGroups->onClick = [this] { ListGroups_Click(); };
  for (int i = 0; i < kBoxes; ++i) {
    forms::TextBox& box = *Text[i];
    box.onGotFocus = [this, i] { Text_GotFocus(i); };
    box.onKeyPress = [this, i](int& key) { Text_KeyPress(i, key); };
    box.onChange = [this, i](forms::Origin origin) { Text_Change(i, origin); };
    box.onLostFocus = [this] { Text_LostFocus(); };
  }
  for (int j = 0; j < kDropDowns; ++j) ListCombo[j]->onClick = [this, j] { ListCombo_Click(j); };

  // Hovering over the background, the lists or a label refills an emptied number or member
  // box.
  auto refill = [this](const forms::MouseEvent&) { refillLastBox(); };
  onMouseMove = refill;
  ChangesLabel->onMouseMove = refill;
  ListGroups->onMouseMove = refill;
  ListUnits->onMouseMove = refill;
  for (forms::Label* l : HelpLabel)
    if (l != nullptr) l->onMouseMove = refill;

  Command1->onClick = [this] { closeWindow(); };
  zClose->onClick = [this] { closeWindow(); };
  zCopyFormation->onClick = [this] { copyFormation(); };
  zPasteFormation->onClick = [this] { pasteFormation(); };
  zDeleteFormation->onClick = [this] { deleteFormation(); };
  onHelp = [this] { state_.commands.showHelp(groupsHelp()); };
}

int Groups::selectedSlot() const {
  int slot = ListGroups->selected() + 1;
  return data::FormationTable::isSlot(slot) ? slot : 0;
}

void Groups::Groups_Load() {
  app::enablePasteItem(*zPasteFormation, state_.formationClipboard);

  for (const std::string& n : data::nationalityTable()) ListCombo[0]->addItem(n);
  for (const std::string& d : data::dateTable()) ListCombo[1]->addItem(d);
  for (const std::string& d : data::dateTable()) ListCombo[2]->addItem(d);
  for (const std::string& t : data::formationTypeTable()) ListCombo[3]->addItem(t);

  const data::Tables& tables = state_.tables;
  ListUnits->clear();
  for (int s = 1; s <= data::kUnitSlots; ++s)
    ListUnits->addItem(data::unitListRow(tables.units[s], s));
  ListGroups->clear();
  for (int s = 1; s <= data::kFormationSlots; ++s)
    ListGroups->addItem(data::formationListRow(tables.formations[s], s));

  // The unit list starts on the first member of formation 1; a value that names no unit
  // slot starts it on the first row.
  int first = tables.formations[1].member(1);
  ListUnits->setSelected(data::UnitTable::isSlot(first) ? first - 1 : 0);

  ListGroups->setSelected(0);
  changed_.markSaved();
}

void Groups::ListGroups_Click() {
  showFormation(ListGroups->selected() + 1);
}

void Groups::showFormation(int n) {
  if (!data::FormationTable::isSlot(n)) return;
  // A copy: the handlers run by the assignments below store into the record as they go.
  const data::FormationRecord shown = state_.tables.formations[n];
  const bool wasDisplaying = displaying_;
  displaying_ = true;

  // A code without an entry shows an empty drop-down and is kept until the user picks.
  ListCombo[0]->setSelected(entryOrNone(shown.Nationality, data::kNationalityCount));
  ListCombo[3]->setSelected(entryOrNone(shown.FormationType, data::kFormationTypeCount));
  Text[0]->setText(data::decimal(shown.Number));
  Text[1]->setText(std::string(data::trimLeft(shown.Name.view())));
  for (int p = 1; p <= data::kMembers; ++p)
    Text[kFirstMemberBox + p - 1]->setText(data::decimal(shown.member(p)));
  for (int p = 1; p <= data::kMembers; ++p) {
    int unit = shown.member(p);
    memberLabel(p).setCaption(data::UnitTable::isSlot(unit)
                                  ? std::string(data::trim(state_.tables.units[unit].Name.view()))
                                  : std::string());
  }
  ListCombo[1]->setSelected(data::datePositionOfCode(shown.AvailableDate).value_or(0));
  ListCombo[2]->setSelected(
      data::datePositionOfCode(shown.UnavailableDate).value_or(data::kDateCount - 1));

  displaying_ = wasDisplaying;
}

void Groups::closeWindow() {
  if (changed_.hasUnsavedChanges()) state_.changes.markChanged();
  app().close(*this);
}

}  // namespace formations
