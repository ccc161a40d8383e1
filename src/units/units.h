#pragma once
// The unit editor: the main screen. It shows the unit and weapon lists and the data of the
// selected unit, and every change of a box or a drop-down is stored into that unit at once.

#include <array>
#include <cstdint>
#include <span>

#include "app/history.h"
#include "app/run_state.h"
#include "app/window_help.h"
#include "data/records.h"
#include "forms/application.h"
#include "forms/form.h"

namespace units {

// The layout table of the window (units_layout.cpp) and its help (units_help.cpp).
std::span<const forms::LayoutRow> unitsLayout();
const app::WindowHelp& unitsHelp();

// The boxes Text(0) .. Text(37) and the drop-downs ListCombo(0) .. ListCombo(3).
inline constexpr int kBoxes = 38;
inline constexpr int kDropDowns = 4;
inline constexpr int kNumberBox = 0;
inline constexpr int kCostBox = 1;
inline constexpr int kNameBox = 7;
inline constexpr int kFirstApBox = 10;      // AP armour, facing f is box 9 + f
inline constexpr int kFirstHeatBox = 17;    // HEAT armour, facing f is box 16 + f
inline constexpr int kFirstAmmoBox = 24;    // HE and AP rounds of slot k are boxes 22 + 2k, 23 + 2k
inline constexpr int kFirstWeaponBox = 34;  // weapon number of slot k is box 33 + k

// Which unit record field each plain numeric box shows and edits; the other boxes (number,
// name, armour, weapons and their rounds) have rules of their own and no entry.
using UnitField = std::int16_t data::UnitRecord::*;
inline constexpr std::array<UnitField, kBoxes> kBoxField = [] {
  std::array<UnitField, kBoxes> field{};
  field[1] = &data::UnitRecord::Cost;
  field[2] = &data::UnitRecord::Men;
  field[3] = &data::UnitRecord::Size;
  field[4] = &data::UnitRecord::Speed;
  field[5] = &data::UnitRecord::Radio;
  field[6] = &data::UnitRecord::Graphic;
  field[8] = &data::UnitRecord::FireControl;
  field[9] = &data::UnitRecord::Side;
  field[32] = &data::UnitRecord::HeatAmmo;
  field[33] = &data::UnitRecord::HvapAmmo;
  return field;
}();

class Units : public forms::Form, public app::UnitEditorFace, public app::StepView {
 public:
  Units(forms::Application& app, app::RunState& state);
  ~Units() override;

  // The slot of the selected unit (selected row of ListUnits + 1), 0 when none is selected.
  int selectedSlot() const;
  // Puts unit slot n into the boxes, drop-downs and weapon name labels; n outside the table
  // does nothing.
  void showUnit(int n);
  void refreshWeaponSide() override;
  void showStep(const app::Step& step) override;
  // The load event could not read the file; the window shows nothing and is to be closed.
  bool loadFailed() const { return loadFailed_; }
  // Changes not yet saved: the run's flag (the unit and weapon editors' edits) or those of a
  // formation editor still open over this one, which it hands over only when it closes.
  bool hasUnsavedChanges() const override;

  // The controls, named and indexed as on the screen. HelpLabel indices are sparse.
  std::array<forms::Label*, 502> HelpLabel{};
  std::array<forms::TextBox*, kBoxes> Text{};
  std::array<forms::DropDown*, kDropDowns> ListCombo{};
  std::array<forms::Frame*, 3> Frame{};
  std::array<forms::Button*, 5> Buttons{};
  forms::ListBox* ListUnits = nullptr;
  forms::ListBox* ListWeapons = nullptr;
  forms::Label* ChangesLabel = nullptr;

  forms::MenuItem* zOpen = nullptr;
  forms::MenuItem* zSave = nullptr;
  forms::MenuItem* zExit = nullptr;
  forms::MenuItem* zAbout = nullptr;
  forms::MenuItem* zCopySlot = nullptr;
  forms::MenuItem* zPasteSlot = nullptr;
  forms::MenuItem* zEmptySlot = nullptr;
  forms::MenuItem* zUndo = nullptr;
  forms::MenuItem* zRedo = nullptr;

 private:
  // The window, its load and its commands (units.cpp).
  void buildMenus();
  void wireEvents();
  void Form_Load();
  void fillLists();
  void save();
  void openWeapons();
  void openFormations();

  // Showing a unit (units_display.cpp).
  void ListUnits_Click();
  void selectByNumber();
  void rebuildRow();
  void showWeaponSlots(int n);
  // The label beside the box of the unit's weapon k shows the name of weapon slot `weapon`.
  void showWeaponName(int k, int weapon);

  // Editing rules (units_rules.cpp).
  void Text_GotFocus(int i);
  void Text_KeyPress(int i, int& key);
  void Text_Change(int i, forms::Origin origin);
  void Text_LostFocus(int i);
  void ListCombo_Click(int k);
  void Form_MouseMove();
  void raiseHeatBoxes();
  void storeBox(int i);
  void markChanged();

  // The Edit menu (units_clipboard.cpp).
  void copyUnit();
  void pasteUnit();
  void deleteUnit();

  // Undo and Redo, and where the user's steps end (units_undo.cpp).
  void endStep();
  app::History::ActionScope userAction();
  app::History::DisplayScope display();

  app::RunState& state_;
  app::EditorMemory& memory_;
  bool loadFailed_ = false;
};

}  // namespace units
