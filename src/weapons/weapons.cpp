// The weapon editor window: building it, its load and its commands.

#include "weapons/weapons.h"

#include "weapons/weapons_keep.h"

#include "app/find.h"
#include "app/paste_item.h"
#include "data/rows.h"
#include "forms/application.h"

namespace weapons {

Weapons::Weapons(forms::Application& app, app::Session& session, app::EditorKeeps& keeps)
    : app::RecordEditor(app, session, keeps.of<Keep>(), kWeaponRules, weaponsLayout()),
      keep_(keeps.of<Keep>()) {
  changed_.showIn(*ChangeOccured, "NO", "YES");
  keepOwnChanges(changed_);
  wireEvents();
}

void Weapons::wireEvents() {
  // Hovering over the background, the list or a label refills an emptied number box.
  forms::Control* const hover[] = {ListWeapons};
  wireControls({*ListWeapons, hover, weaponsHelp()});

  Buttons->onClick = [this] {
    closeWindow(changed_.hasUnsavedChanges() ? Closed::ByButtonAfterChange
                                             : Closed::ByButtonUnchanged);
  };
  zClose->onClick = [this] { closeWindow(Closed::ByMenu); };
  zUsedBy->onClick = [this] { usedBy(); };
}

void Weapons::Form_Load() {
  app::enablePasteItem(*zPasteWeapon, keep_.clipboard);
  for (int slot = 1; slot <= data::kWeaponSlots; ++slot) {
    ListWeapons->addItem(data::weaponListRow(session_.tables.weapons[slot], slot));
  }
  ListWeapons->setSelected(0);
  changed_.markSaved();
  setFocus(*ListWeapons);
}

void Weapons::closeWindow(Closed how) {
  app().close(*this, static_cast<int>(how));
}

}  // namespace weapons
