// The formation editor window: building it, its load and its commands.

#include "formations/groups.h"

#include "formations/groups_keep.h"

#include <string>
#include <vector>

#include "app/find.h"
#include "app/paste_item.h"
#include "data/codes.h"
#include "data/rows.h"

namespace formations {

Groups::Groups(forms::Application& app, app::Session& session, app::EditorKeeps& keeps)
    : app::RecordEditor(app, session, keeps.of<Keep>(), kFormationRules, groupsLayout()),
      keep_(keeps.of<Keep>()) {
  changed_.showIn(*ChangesLabel);
  keepOwnChanges(changed_);
  wireEvents();
  session_.holdChanges(*this, changed_);
}

Groups::~Groups() {
  session_.releaseChanges(*this);
}

void Groups::wireEvents() {
  // Hovering over the background, the lists or a label refills an emptied number or member
  // box.
  const std::array<forms::Control*, 3> hover{ChangesLabel, ListGroups, ListUnits};
  wireControls({*ListGroups, hover, groupsHelp()});

  Command1->onClick = [this] { closeWindow(); };
  zClose->onClick = [this] { closeWindow(); };
  zShowMember->onClick = [this] { showMember(); };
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
