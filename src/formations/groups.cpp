// The formation editor window: building it, its load and its commands.

#include "formations/groups.h"

#include <string>

#include "app/paste_item.h"
#include "app/text_events.h"
#include "app/undo.h"
#include "data/codes.h"
#include "data/rows.h"

namespace formations {

namespace {

constexpr int kWindowRow = 6;
constexpr int kWindowCol = 5;
constexpr int kWindowHeight = 37;
constexpr int kWindowWidth = 70;
constexpr std::uint8_t kEditText = forms::White;  // boxes and drop-downs: white on grey

}  // namespace

Groups::Groups(forms::Application& app, app::RunState& state)
    : forms::Form(app), state_(state), memory_(state.groupsMemory) {
  setBounds(kWindowRow, kWindowCol, kWindowHeight, kWindowWidth);
  setCaption("Formations");
  setColours(forms::Black, forms::LightGrey);
  buildMenus();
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

  wireEvents();
  state_.history.addView(*this);
  state_.groups.enter(*this);
}

Groups::~Groups() {
  state_.history.stopShowing(*zUndo);
  state_.history.removeView(*this);
  state_.groups.leave(*this);
}

void Groups::buildMenus() {
  forms::Menu& file = addMenu("zFile", "&File");
  zClose = &file.addItem("zClose", "&Close");
  forms::Menu& edit = addMenu("zEdit", "&Edit");
  zCopyFormation = &edit.addItem("zCopyFormation", "Copy &Formation");
  zPasteFormation = &edit.addItem("zPasteFormation", "&Paste Formation");
  zPasteFormation->setEnabled(false);
  edit.addSeparator("zSep1");
  zDeleteFormation = &edit.addItem("zDeleteFormation", "&Delete Formation");
  edit.addSeparator("zSep2");
  zUndo = &edit.addItem("zUndo", "&Undo");
  zRedo = &edit.addItem("zRedo", "&Redo");
  app::offerUndo(state_, edit, *zUndo, *zRedo);
}

void Groups::wireEvents() {
  onLoad = [this] { Form_Load(); };
  ListGroups->onClick = [this] {
    const auto shown = display();
    ListGroups_Click();
  };
  app::wireTextBoxes(Text, this, &Groups::Text_GotFocus, &Groups::Text_KeyPress,
                     &Groups::Text_Change, &Groups::Text_LostFocus);
  app::endStepOnLeaving(Text, [this] { endStep(); });
  for (int j = 0; j < kDropDowns; ++j) {
    ListCombo[j]->onClick = [this, j] {
      ListCombo_Click(j);
      endStep();
    };
  }

  // Hovering over the background, the lists or a label refills an emptied number or member
  // box.
  auto hover = [this](const forms::MouseEvent&) { Form_MouseMove(); };
  onMouseMove = hover;
  ChangesLabel->onMouseMove = hover;
  ListGroups->onMouseMove = hover;
  ListUnits->onMouseMove = hover;
  for (forms::Label* l : HelpLabel)
    if (l != nullptr) l->onMouseMove = hover;

  Command1->onClick = [this] { closeWindow(); };
  zClose->onClick = [this] { closeWindow(); };
  // The window has no quit of its own: Ctrl+C closes it, back to the unit editor.
  onInterrupt = zClose->onClick;
  zCopyFormation->onClick = [this] { copyFormation(); };
  zPasteFormation->onClick = [this] {
    const auto action = userAction();
    pasteFormation();
  };
  zDeleteFormation->onClick = [this] {
    const auto action = userAction();
    deleteFormation();
  };
  zUndo->onClick = [this] { undo(false); };
  zRedo->onClick = [this] { undo(true); };
  onHelp = [this] { state_.commands.showHelp(groupsHelp()); };
}

int Groups::selectedSlot() const {
  int slot = ListGroups->selected() + 1;
  return data::FormationTable::isSlot(slot) ? slot : 0;
}

void Groups::Form_Load() {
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

void Groups::closeWindow() {
  if (changed_.hasUnsavedChanges()) state_.changes.markChanged();
  app().close(*this);
}

}  // namespace formations
