#include "weapons/weapons.h"

#include "app/paste_item.h"
#include "data/rows.h"
#include "data/text.h"
#include "forms/application.h"
#include "weapons/weapon_fields.h"

namespace weapons {

namespace {
constexpr int kRow = 8, kCol = 3, kHeight = 33, kWidth = 73;
}  // namespace

Weapons::Weapons(forms::Application& app, app::RunState& state, app::UnitEditorFace& face)
    : forms::Form(app), state_(state), face_(face), memory_(state.weaponsMemory) {
  setCaption("Weapons");
  setBounds(kRow, kCol, kHeight, kWidth);
  setColours(forms::Black, forms::LightGrey);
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
  onLoad = [this] { load(); };
  state_.weapons.enter(*this);
}

Weapons::~Weapons() {
  state_.weapons.leave(*this);
}

void Weapons::buildMenus() {
  forms::Menu& file = addMenu("zFile", "&File");
  zClose = &file.addItem("zClose", "&Close");
  forms::Menu& edit = addMenu("zEdit", "&Edit");
  zCopyWeapon = &edit.addItem("zCopyWeapon", "&Copy Weapon");
  zPasteWeapon = &edit.addItem("zPasteWeapon", "&Paste Weapon");
  edit.addSeparator("zSep1");
  zDeleteWeapon = &edit.addItem("zDeleteWeapon", "&Delete Weapon");
}

void Weapons::wireEvents() {
  for (int i = 0; i < kBoxes; ++i) {
    forms::TextBox& box = *Text[i];
    box.onGotFocus = [this, i] { TextGotFocus(i); };
    box.onKeyPress = [this, i](int& key) { TextKeyPress(i, key); };
    box.onChange = [this, i](forms::Origin origin) { TextChange(i, origin); };
    box.onLostFocus = [this, i] { TextLostFocus(i); };
  }
  ListWeapons->onClick = [this] { ListWeaponsClick(); };

  auto refill = [this](const forms::MouseEvent&) { refillLastBox(); };
  onMouseMove = refill;
  ListWeapons->onMouseMove = refill;
  for (forms::Label* helpLabel : HelpLabel) helpLabel->onMouseMove = refill;

  Buttons->onClick = [this] { closeByButton(); };
  zClose->onClick = [this] { closeByMenu(); };
  zCopyWeapon->onClick = [this] { copyWeapon(); };
  zPasteWeapon->onClick = [this] { pasteWeapon(); };
  zDeleteWeapon->onClick = [this] { deleteWeapon(); };
  onHelp = [this] { state_.commands.showHelp(weaponsHelp()); };
}

void Weapons::load() {
  app::enablePasteItem(*zPasteWeapon, state_.weaponClipboard);
  for (int slot = 1; slot <= data::kWeaponSlots; ++slot) {
    ListWeapons->addItem(data::weaponListRow(state_.tables.weapons[slot], slot));
  }
  ListWeapons->setSelected(0);
  changed_.markSaved();
  setFocus(*ListWeapons);
}

int Weapons::selectedSlot() const {
  const int slot = ListWeapons->selected() + 1;
  return data::WeaponTable::isSlot(slot) ? slot : 0;
}

void Weapons::ListWeaponsClick() {
  showWeapon(selectedSlot());
}

void Weapons::showWeapon(int n) {
  if (!data::WeaponTable::isSlot(n)) return;
  const data::WeaponRecord& weapon = state_.tables.weapons[n];
  Text[kNumberBox]->setText(data::decimal(weapon.Number));
  Text[kNameBox]->setText(std::string(data::trimLeft(weapon.Name.view())));
  for (int i = kFirstValueBox; i < kBoxes; ++i)
    Text[i]->setText(data::decimal(weapon.*kBoxField[i]));
}

void Weapons::rebuildRow(int slot) {
  ListWeapons->setItem(slot - 1, data::weaponRowFromNameText(Text[kNameBox]->text(), slot));
}

void Weapons::markChanged() {
  state_.changes.markChanged();
  changed_.markChanged();
}

bool Weapons::textBoxHasFocus() const {
  const forms::Control* focus = focused();
  return focus != nullptr && focus->kind() == forms::Kind::TextBox;
}

void Weapons::closeByButton() {
  if (changed_.hasUnsavedChanges()) face_.refreshWeaponSide();
  app().close(*this);
}

void Weapons::closeByMenu() {
  face_.refreshWeaponSide();
  app().close(*this);
}

}  // namespace weapons
