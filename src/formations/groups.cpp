// The formation editor window: building it, its load and its commands.

#include "formations/groups.h"

#include "formations/groups_keep.h"

#include <string>
#include <tuple>
#include <vector>

#include "app/find.h"
#include "app/paste_item.h"
#include "data/codes.h"
#include "data/rows.h"

namespace formations {

namespace {

constexpr app::EditorWindow kWindow{6, 5, 37, 70, forms::Border::Single, "Formations"};
constexpr std::uint8_t kEditText = forms::White;  // boxes and drop-downs: white on grey

constexpr app::EditMenuText kEditMenu{"zCopyFormation",    "Copy &Formation", "zPasteFormation",
                                      "&Paste Formation",  "zSep1",           "zDeleteFormation",
                                      "&Delete Formation", "zSep2",           "formation"};

}  // namespace

Groups::Groups(forms::Application& app, app::Session& session, app::EditorKeeps& keeps)
    : app::RecordEditor(app, session, keeps.of<Keep>().memory, kFormationRules, kWindow),
      keep_(keeps.of<Keep>()) {
  buildMenus();
  build(groupsLayout());

  ListGroups = &listBox("ListGroups");
  ListUnits = &listBox("ListUnits");
  ChangesLabel = &label("ChangesLabel");
  changed_.showIn(*ChangesLabel);
  for (int i = 0; i < kHelpLabels; ++i)
    if (i != kMissingHelpLabel) HelpLabel[i] = &label("HelpLabel", i);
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
  session_.holdChanges(*this, changed_);
}

Groups::~Groups() {
  session_.releaseChanges(*this);
}

void Groups::buildMenus() {
  forms::Menu& file = addMenu("zFile", "&File");
  zClose = &file.addItem("zClose", "&Close");
  const app::EditMenu edit = buildEditMenu(kEditMenu);
  std::tie(zCopyFormation, zPasteFormation, zDeleteFormation, zUndo, zRedo) = edit.items();
  zFind = edit.find;
  zFindNext = edit.findNext;
  edit.menu->addSeparator("zSepReferences");
  zShowMember = &edit.menu->addItem("zShowMember", "Show &Member");
  zShowMember->onClick = [this] { showMember(); };
}

void Groups::wireEvents() {
  onLoad = [this] { Form_Load(); };

  // Hovering over the background, the lists or a label refills an emptied number or member
  // box.
  std::vector<forms::Control*> hover{ChangesLabel, ListGroups, ListUnits};
  for (forms::Label* l : HelpLabel)
    if (l != nullptr) hover.push_back(l);
  wireControls({Text, ListCombo, *ListGroups, hover, groupsHelp()});

  Command1->onClick = [this] { closeWindow(); };
  zClose->onClick = [this] { closeWindow(); };
  // The window has no quit of its own: Ctrl+C closes it, back to the unit editor.
  onInterrupt = zClose->onClick;
}

int Groups::selectedSlot() const {
  int slot = ListGroups->selected() + 1;
  return data::FormationTable::isSlot(slot) ? slot : 0;
}

void Groups::Form_Load() {
  app::enablePasteItem(*zPasteFormation, keep_.clipboard);

  for (const std::string& n : data::nationalityTable()) ListCombo[kNationalityDrop]->addItem(n);
  for (const std::string& d : data::dateTable()) ListCombo[kAvailableDrop]->addItem(d);
  for (const std::string& d : data::dateTable()) ListCombo[kUnavailableDrop]->addItem(d);
  for (const std::string& t : data::formationTypeTable()) ListCombo[kTypeDrop]->addItem(t);

  const data::Tables& tables = session_.tables;
  ListUnits->clear();
  for (int s = 1; s <= data::kUnitSlots; ++s)
    ListUnits->addItem(data::unitListRow(tables.units[s], s));
  ListGroups->clear();
  for (int s = 1; s <= data::kFormationSlots; ++s)
    ListGroups->addItem(data::formationListRow(tables.formations[s], s));

  // The unit list starts on the first member of the formation shown first; a value that names
  // no unit slot starts it on the first row.
  int first = tables.formations[startSlot_].member(1);
  ListUnits->setSelected(data::UnitTable::isSlot(first) ? first - 1 : 0);

  ListGroups->setSelected(0);
  // Opened on another formation (from the unit editor's In Formations): shown as a click on
  // its row would show it.
  ListGroups->setSelected(startSlot_ - 1);
  changed_.markSaved();
}

void Groups::closeWindow() {
  app().close(*this, static_cast<int>(changed_.hasUnsavedChanges() ? Closed::AfterChange
                                                                   : Closed::Unchanged));
}

}  // namespace formations
