#pragma once
// The weapon editor: a modal window over the unit editor that browses the 249 weapon slots and
// edits one weapon at a time. Every edit goes straight into the weapon table and marks the unit
// editor's unsaved-changes flag; closing asks the unit editor to refresh its weapon side.

#include <array>
#include <span>
#include <string>

#include "app/run_state.h"
#include "app/window_help.h"
#include "forms/form.h"

namespace weapons {

// Boxes Text(0) (the slot number) .. Text(13); Text(1) is the name, the rest are values.
inline constexpr int kBoxes = 14;
inline constexpr int kNumberBox = 0;
inline constexpr int kNameBox = 1;
inline constexpr int kHelpLabels = 14;

// The window's controls, one row each, as they stand in the window.
std::span<const forms::LayoutRow> weaponsLayout();
const app::WindowHelp& weaponsHelp();

class Weapons : public forms::Form {
 public:
  Weapons(forms::Application& app, app::RunState& state, app::UnitEditorFace& face);
  ~Weapons() override;

  // Controls, named as in the layout.
  forms::ListBox* ListWeapons = nullptr;
  std::array<forms::Label*, kHelpLabels> HelpLabel{};
  std::array<forms::TextBox*, kBoxes> Text{};
  forms::Button* Buttons = nullptr;
  forms::Label* ChangeOccured = nullptr;
  forms::MenuItem* zClose = nullptr;
  forms::MenuItem* zCopyWeapon = nullptr;
  forms::MenuItem* zPasteWeapon = nullptr;
  forms::MenuItem* zDeleteWeapon = nullptr;

  // The slot the boxes show (selected row + 1), or 0 while no row is selected.
  int selectedSlot() const;

  // Fills the boxes from slot n; nothing happens for a number that names no slot.
  void showWeapon(int n);
  // The Edit menu's commands.
  void copyWeapon();
  void pasteWeapon();
  void deleteWeapon();
  // Close by the button (refreshes the unit editor only after a change) or by the File menu
  // (always refreshes).
  void closeByButton();
  void closeByMenu();

 private:
  void buildMenus();
  void wireEvents();
  void load();

  // Rules of the fourteen boxes.
  void TextGotFocus(int i);
  void TextKeyPress(int i, int& key);
  void TextChange(int i, forms::Origin origin);
  void TextLostFocus(int i);
  void refillLastBox();
  void ListWeaponsClick();

  // Writes box i into the selected slot (box 0 selects by number instead).
  void storeBox(int i);
  void selectByNumber();
  void rebuildRow(int slot);
  void markChanged();
  bool textBoxHasFocus() const;

  app::RunState& state_;
  app::UnitEditorFace& face_;
  app::EditorMemory& memory_;
  // Whether this window changed a weapon, shown in ChangeOccured as "NO" or "YES".
  app::ChangesFlag changed_;
};

}  // namespace weapons
