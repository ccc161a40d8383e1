#pragma once
// The weapon editor: a modal window over the unit editor that browses the 249 weapon slots and
// edits one weapon at a time. Every edit goes straight into the weapon table and marks the
// run's unsaved changes; closing asks the unit editor to refresh its weapon side.

#include <array>
#include <cstdint>
#include <span>

#include "app/history.h"
#include "app/run_state.h"
#include "app/window_help.h"
#include "data/records.h"
#include "forms/application.h"
#include "forms/form.h"

namespace weapons {

// The layout table of the window (weapons_layout.cpp) and its help (weapons_help.cpp).
std::span<const forms::LayoutRow> weaponsLayout();
const app::WindowHelp& weaponsHelp();

// Boxes Text(0) (the slot number) .. Text(13); Text(1) is the name, the rest are values.
inline constexpr int kBoxes = 14;
inline constexpr int kHelpLabels = 14;
inline constexpr int kNumberBox = 0;
inline constexpr int kNameBox = 1;
inline constexpr int kFirstValueBox = 2;

// Which weapon record field each value box Text(2) .. Text(13) shows and edits; the number
// and the name box have no entry.
using WeaponField = std::int16_t data::WeaponRecord::*;
inline constexpr std::array<WeaponField, kBoxes> kBoxField = {
    nullptr,
    nullptr,
    &data::WeaponRecord::WeaponClass,
    &data::WeaponRecord::WeaponSize,
    &data::WeaponRecord::ProjectileSize,
    &data::WeaponRecord::HePenetration,
    &data::WeaponRecord::ApPenetration,
    &data::WeaponRecord::HeatPenetration,
    &data::WeaponRecord::HvapPenetration,
    &data::WeaponRecord::Accuracy,
    &data::WeaponRecord::Range,
    &data::WeaponRecord::HvapRange,
    &data::WeaponRecord::HeSoftAttack,
    &data::WeaponRecord::ApSoftAttack,
};

class Weapons : public forms::Form, public app::StepView {
 public:
  Weapons(forms::Application& app, app::RunState& state, app::UnitEditorFace& face);
  ~Weapons() override;

  // The slot the boxes show (selected row + 1), or 0 while no row is selected.
  int selectedSlot() const;
  // Fills the boxes from slot n; nothing happens for a number that names no slot.
  void showWeapon(int n);
  void showStep(const app::Step& step) override;

  // The controls, named as in the layout.
  forms::ListBox* ListWeapons = nullptr;
  std::array<forms::Label*, kHelpLabels> HelpLabel{};
  std::array<forms::TextBox*, kBoxes> Text{};
  forms::Button* Buttons = nullptr;
  forms::Label* ChangeOccured = nullptr;
  forms::MenuItem* zClose = nullptr;
  forms::MenuItem* zCopyWeapon = nullptr;
  forms::MenuItem* zPasteWeapon = nullptr;
  forms::MenuItem* zDeleteWeapon = nullptr;
  forms::MenuItem* zUndo = nullptr;
  forms::MenuItem* zRedo = nullptr;

 private:
  // The window, its load and its commands (weapons.cpp).
  void buildMenus();
  void wireEvents();
  void Form_Load();
  // Close by the button (refreshes the unit editor only after a change) or by the File menu
  // (always refreshes).
  void closeByButton();
  void closeByMenu();

  // Showing a weapon (weapons_display.cpp).
  void ListWeapons_Click();
  void selectByNumber();
  void rebuildRow();

  // Editing rules (weapons_rules.cpp).
  void Text_GotFocus(int i);
  void Text_KeyPress(int i, int& key);
  void Text_Change(int i, forms::Origin origin);
  void Text_LostFocus(int i);
  void Form_MouseMove();
  void storeBox(int i);
  void markChanged();
  bool focusIs(forms::Kind kind) const;

  // The Edit menu (weapons_clipboard.cpp).
  void copyWeapon();
  void pasteWeapon();
  void deleteWeapon();

  // Undo and Redo, and where the user's steps end (weapons_undo.cpp).
  void endStep();
  app::History::ActionScope userAction();
  app::History::DisplayScope display();

  app::RunState& state_;
  app::EditorMemory& memory_;
  app::UnitEditorFace& face_;
  // Whether this window changed a weapon, shown in ChangeOccured as "NO" or "YES".
  app::ChangesFlag changed_;
};

}  // namespace weapons
