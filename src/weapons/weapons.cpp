// The weapon editor window: building it, its load and its commands.

#include "weapons/weapons.h"

#include "weapons/weapons_keep.h"

#include <tuple>
#include <vector>

#include "app/find.h"
#include "app/paste_item.h"
#include "data/rows.h"
#include "forms/application.h"

namespace weapons {

namespace {

constexpr app::EditorWindow kWindow{8, 3, 33, 73, forms::Border::Single, "Weapons"};

constexpr app::EditMenuText kEditMenu{"zCopyWeapon",    "&Copy Weapon", "zPasteWeapon",
                                      "&Paste Weapon",  "zSep1",        "zDeleteWeapon",
                                      "&Delete Weapon", "zSep2",        "weapon"};

}  // namespace

Weapons::Weapons(forms::Application& app, app::Session& session, app::EditorKeeps& keeps)
    : app::RecordEditor(app, session, keeps.of<Keep>().memory, kWeaponRules, kWindow),
      keep_(keeps.of<Keep>()) {
  buildMenus();
  build(weaponsLayout());

  ListWeapons = &listBox("ListWeapons");
  for (int i = 0; i < kHelpLabels; ++i) HelpLabel[i] = &label("HelpLabel", i);
  for (int i = 0; i < kBoxes; ++i) {
    Text[i] = &textBox("Text", i);
    Text[i]->setForeground(forms::White);
  }
  Buttons = &button("Buttons");
  ChangeOccured = &label("ChangeOccured");
  changed_.showIn(*ChangeOccured, "NO", "YES");

  wireEvents();
}

Weapons::~Weapons() = default;

void Weapons::buildMenus() {
  forms::Menu& file = addMenu("zFile", "&File");
  zClose = &file.addItem("zClose", "&Close");
  const app::EditMenu edit = buildEditMenu(kEditMenu);
  std::tie(zCopyWeapon, zPasteWeapon, zDeleteWeapon, zUndo, zRedo) = edit.items();
  zFind = edit.find;
  zFindNext = edit.findNext;
  zUsedBy = &addUsedByItem(edit);
  zUsedBy->onClick = [this] { usedBy(); };
}

void Weapons::wireEvents() {
  onLoad = [this] { Form_Load(); };

  // Hovering over the background, the list or a label refills an emptied number box.
  std::vector<forms::Control*> hover{ListWeapons};
  hover.insert(hover.end(), HelpLabel.begin(), HelpLabel.end());
  wireControls({Text, {}, *ListWeapons, hover, weaponsHelp()});

  Buttons->onClick = [this] {
    closeWindow(changed_.hasUnsavedChanges() ? Closed::ByButtonAfterChange
                                             : Closed::ByButtonUnchanged);
  };
  zClose->onClick = [this] { closeWindow(Closed::ByMenu); };
  // The window has no quit of its own: Ctrl+C closes it, back to the unit editor.
  onInterrupt = zClose->onClick;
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

int Weapons::selectedSlot() const {
  const int slot = ListWeapons->selected() + 1;
  return data::WeaponTable::isSlot(slot) ? slot : 0;
}

void Weapons::closeWindow(Closed how) {
  app().close(*this, static_cast<int>(how));
}

}  // namespace weapons
