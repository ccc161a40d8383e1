// The weapon editor window: building it, its load and its commands.

#include "weapons/weapons.h"

#include "app/paste_item.h"
#include "app/text_events.h"
#include "app/undo.h"
#include "data/rows.h"
#include "forms/application.h"

namespace weapons {

namespace {

constexpr int kWindowRow = 8;
constexpr int kWindowCol = 3;
constexpr int kWindowHeight = 33;
constexpr int kWindowWidth = 73;

}  // namespace

Weapons::Weapons(forms::Application& app, app::RunState& state, app::UnitEditorFace& face)
    : forms::Form(app), state_(state), memory_(state.weaponsMemory), face_(face) {
  setBounds(kWindowRow, kWindowCol, kWindowHeight, kWindowWidth);
  setCaption("Weapons");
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
  state_.history.addView(*this);
  state_.weapons.enter(*this);
}

Weapons::~Weapons() {
  state_.history.stopShowing(*zUndo);
  state_.history.removeView(*this);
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
  edit.addSeparator("zSep2");
  zUndo = &edit.addItem("zUndo", "&Undo");
  zRedo = &edit.addItem("zRedo", "&Redo");
  app::offerUndo(state_, edit, *zUndo, *zRedo);
}

void Weapons::wireEvents() {
  onLoad = [this] { Form_Load(); };

  app::wireTextBoxes(Text, this, &Weapons::Text_GotFocus, &Weapons::Text_KeyPress,
                     &Weapons::Text_Change, &Weapons::Text_LostFocus);
  app::endStepOnLeaving(Text, [this] { endStep(); });
  ListWeapons->onClick = [this] {
    const auto shown = display();
    ListWeapons_Click();
  };

  // Hovering over the background, the list or a label refills an emptied number box.
  auto hover = [this](const forms::MouseEvent&) { Form_MouseMove(); };
  onMouseMove = hover;
  ListWeapons->onMouseMove = hover;
  for (forms::Label* helpLabel : HelpLabel) helpLabel->onMouseMove = hover;

  Buttons->onClick = [this] { closeByButton(); };
  zClose->onClick = [this] { closeByMenu(); };
  // The window has no quit of its own: Ctrl+C closes it, back to the unit editor.
  onInterrupt = zClose->onClick;
  zCopyWeapon->onClick = [this] { copyWeapon(); };
  zPasteWeapon->onClick = [this] {
    const auto action = userAction();
    pasteWeapon();
  };
  zDeleteWeapon->onClick = [this] {
    const auto action = userAction();
    deleteWeapon();
  };
  zUndo->onClick = [this] { app::undoStep(state_, app::Editor::Weapons); };
  zRedo->onClick = [this] { app::redoStep(state_, app::Editor::Weapons); };
  onHelp = [this] { state_.commands.showHelp(weaponsHelp()); };
}

void Weapons::Form_Load() {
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

void Weapons::closeByButton() {
  if (changed_.hasUnsavedChanges()) face_.refreshWeaponSide();
  app().close(*this);
}

void Weapons::closeByMenu() {
  face_.refreshWeaponSide();
  app().close(*this);
}

}  // namespace weapons
