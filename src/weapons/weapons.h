#pragma once
// The weapon editor: a modal window over the unit editor that browses the 249 weapon slots and
// edits one weapon at a time. Every edit goes straight into the weapon table and marks the
// run's unsaved changes; what closed it tells the unit editor whether to show the weapons anew.

#include <array>

#include "app/record_editor.h"
#include "data/records.h"

namespace weapons {

// Boxes Text(0) (the slot number) .. Text(13); Text(1) is the name, the rest are values.
inline constexpr int kBoxes = 14;
inline constexpr int kHelpLabels = 14;
inline constexpr int kNumberBox = app::kNumberBox;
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

// Where the weapon editor differs from the other two: a key marks nothing, every stored change
// does, and while the saved text is empty only the user's own edits are stored.
inline constexpr app::EditorRules kWeaponRules{
    app::Editor::Weapons, kNameBox, app::NumberReading::DigitsIgnoringBlanks,
    app::Marking::StoredChange, app::Leaving::TrimAndRefill};

// What closed the window (runModal returns it).
enum class Closed {
  Away,                 // the program closed it (quit, reload)
  ByButtonUnchanged,    // its Close button, no weapon changed
  ByButtonAfterChange,  // its Close button, after a change
  ByMenu,               // File > Close, or Ctrl+C
};
// Whether the unit editor shows the weapons anew: after the button only when a weapon
// changed, after the menu always.
constexpr bool changesUnitEditor(Closed closed) {
  return closed == Closed::ByButtonAfterChange || closed == Closed::ByMenu;
}

// The layout table of the window (weapons_layout.cpp) and its help (weapons_help.cpp).
std::span<const forms::LayoutRow> weaponsLayout();
const app::WindowHelp& weaponsHelp();

struct Keep;

class Weapons : public app::RecordEditor {
 public:
  Weapons(forms::Application& app, app::Session& session, app::EditorKeeps& keeps);
  ~Weapons() override;

  int selectedSlot() const override;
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
  forms::MenuItem* zFind = nullptr;
  forms::MenuItem* zFindNext = nullptr;
  forms::MenuItem* zUsedBy = nullptr;

 private:
  // The window, its load and its commands (weapons.cpp).
  void buildMenus();
  void wireEvents();
  void Form_Load();
  void closeWindow(Closed how);

  // Showing a weapon (weapons_display.cpp).
  void showSelected() override;
  void ListWeapons_Click();
  void rebuildRow();

  // Editing rules (weapons_rules.cpp).
  void storeInto(int slot, int i) override;
  void markChanged() override;

  // Find and Used By (weapons_find.cpp).
  int nextMatch(const data::NameSearch& search) const override;
  app::ChangesFlag* windowChanges() override { return &changed_; }
  void usedBy();

  // The Edit menu (weapons_clipboard.cpp).
  void copyRecord() override;
  void pasteRecord() override;
  void deleteRecord() override;

  Keep& keep_;
  // Whether this window changed a weapon, shown in ChangeOccured as "NO" or "YES".
  app::ChangesFlag changed_;
};

}  // namespace weapons
