#pragma once
// The unit editor: the main screen. It shows the unit and weapon lists and the data of the
// selected unit, and every change of a box or a drop-down is stored into that unit at once.

#include <array>
#include <span>
#include <string>

#include "app/run_state.h"
#include "app/window_help.h"
#include "forms/application.h"
#include "forms/form.h"

namespace units {

// The layout table of the window (units_layout.cpp).
std::span<const forms::LayoutRow> unitsLayout();
const app::WindowHelp& unitsHelp();

// Box classes of the Text array.
inline constexpr int kNumberBox = 0;
inline constexpr int kCostBox = 1;
inline constexpr int kNameBox = 7;
inline constexpr int kFirstApBox = 10;      // AP armour, facing f is box 9 + f
inline constexpr int kFirstHeatBox = 17;    // HEAT armour, facing f is box 16 + f
inline constexpr int kFirstAmmoBox = 24;    // HE and AP rounds of slot k are boxes 22 + 2k, 23 + 2k
inline constexpr int kFirstWeaponBox = 34;  // weapon number of slot k is box 33 + k
inline constexpr int kBoxCount = 38;

class Units : public forms::Form, public app::UnitEditorFace {
 public:
  Units(forms::Application& app, app::RunState& state);
  ~Units() override;

  void refreshWeaponSide() override;
  // The load event could not read the file; the window shows nothing and is to be closed.
  bool loadFailed() const { return loadFailed_; }

  // The slot of the selected unit (selected row of ListUnits + 1), 0 when none is selected.
  int selectedSlot() const;
  // Puts unit slot n into the boxes, drop-downs and weapon name labels; n outside the table
  // does nothing.
  void displayUnit(int n);

  // The controls, named and indexed as on the screen. HelpLabel indices are sparse.
  std::array<forms::Label*, 502> HelpLabel{};
  std::array<forms::TextBox*, kBoxCount> Text{};
  std::array<forms::DropDown*, 4> ListCombo{};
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

 private:
  void buildMenus();
  void wireEvents();

  // Load event and commands (units.cpp).
  void Units_Load();
  void fillLists();
  void save();
  void openWeapons();
  void openFormations();

  // Display and selection (unit_display.cpp).
  void ListUnits_Click();
  void selectByNumber();
  void rebuildUnitRow();
  void showWeaponSlots(int n);
  // The label beside the box of the unit's weapon k shows the name of weapon slot `weapon`.
  void showWeaponName(int k, int weapon);

  // Editing rules (unit_rules.cpp).
  void Text_GotFocus(int i);
  void Text_KeyPress(int i, int& key);
  void Text_Change(int i, forms::Origin origin);
  void Text_LostFocus(int i);
  void ListCombo_Click(int k);
  void leaveBoxCheck(int i);
  void mouseMoveCheck();
  void raiseHeatBoxes();
  void store(int i);
  void markChanged() { state_.changes.markChanged(); }

  // Clipboard (unit_clipboard.cpp).
  void copyUnit();
  void pasteUnit();
  void deleteUnit();

  forms::Application& app_;
  app::RunState& state_;
  bool loadFailed_ = false;
};

}  // namespace units
