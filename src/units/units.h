#pragma once
// The unit editor: the main screen. It shows the unit and weapon lists and the data of the
// selected unit, and every change of a box or a drop-down is stored into that unit at once.

#include <array>

#include "app/record_editor.h"
#include "data/records.h"

namespace units {

// The boxes Text(0) .. Text(37) and the drop-downs ListCombo(0) .. ListCombo(3).
inline constexpr int kBoxes = 38;
inline constexpr int kDropDowns = 4;
inline constexpr int kNumberBox = app::kNumberBox;
inline constexpr int kCostBox = 1;
inline constexpr int kNameBox = 7;
inline constexpr int kFirstApBox = 10;      // AP armour, facing f is box 9 + f
inline constexpr int kFirstHeatBox = 17;    // HEAT armour, facing f is box 16 + f
inline constexpr int kFirstAmmoBox = 24;    // HE and AP rounds of slot k are boxes 22 + 2k, 23 + 2k
inline constexpr int kFirstWeaponBox = 34;  // weapon number of slot k is box 33 + k

inline constexpr int kClassDrop = 0;
inline constexpr int kAvailableDrop = 1;
inline constexpr int kUnavailableDrop = 2;
inline constexpr int kNationalityDrop = 3;

// Buttons(0) .. Buttons(4) and the three frames.
inline constexpr int kWeaponsButton = 0;
inline constexpr int kFormationsButton = 1;
inline constexpr int kLoadButton = 2;
inline constexpr int kSaveButton = 3;
inline constexpr int kQuitButton = 4;
inline constexpr int kButtons = 5;
inline constexpr int kFrames = 3;

// The HelpLabel indices with a job of their own; the others are the boxes' captions.
inline constexpr int kHelpLabels = 502;
inline constexpr int kFirstWeaponNameLabel = 5;  // the name of the unit's weapon k is 4 + k
inline constexpr int kApHeadingLabel = 201;
inline constexpr int kHeatHeadingLabel = 209;
inline constexpr int kTitleLabel = 500;
inline constexpr int kEditingLabel = 501;  // "Editing: " and the file

// Which unit record field each plain numeric box shows and edits; the other boxes (number,
// name, armour, weapons and their rounds) have rules of their own and no entry.
using UnitField = std::int16_t data::UnitRecord::*;
inline constexpr std::array<UnitField, kBoxes> kBoxField = [] {
  std::array<UnitField, kBoxes> field{};
  field[kCostBox] = &data::UnitRecord::Cost;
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

// Where the unit editor differs from the other two: it reads a number box's leading digits
// only, and a key it accepts already counts as a change.
inline constexpr app::EditorRules kUnitRules{
    app::Editor::Units, kNameBox, app::NumberReading::LeadingDigits, app::Marking::AcceptedKey,
    app::Leaving::TrimAndRefill};

// The layout table of the window (units_layout.cpp) and its help (units_help.cpp).
std::span<const forms::LayoutRow> unitsLayout();
const app::WindowHelp& unitsHelp();

struct Keep;

class Units : public app::RecordEditor {
 public:
  // `keeps` holds what each editor keeps for the run; this one takes its own and hands the
  // weapon and formation editors theirs.
  Units(forms::Application& app, app::Session& session, app::EditorKeeps& keeps);
  ~Units() override;

  int selectedSlot() const override;
  // Puts unit slot n into the boxes, drop-downs and weapon name labels; n outside the table
  // does nothing.
  void showUnit(int n);
  // Rebuilds the weapon list and the weapon numbers and names of the shown unit.
  void refreshWeaponSide();
  void showStep(const app::Step& step) override;
  // The load event could not read the file; the window shows nothing and is to be closed.
  bool loadFailed() const { return loadFailed_; }

  // The controls, named and indexed as on the screen. HelpLabel indices are sparse.
  std::array<forms::Label*, kHelpLabels> HelpLabel{};
  std::array<forms::TextBox*, kBoxes> Text{};
  std::array<forms::DropDown*, kDropDowns> ListCombo{};
  std::array<forms::Frame*, kFrames> Frame{};
  std::array<forms::Button*, kButtons> Buttons{};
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
  forms::MenuItem* zFind = nullptr;
  forms::MenuItem* zFindNext = nullptr;
  forms::MenuItem* zUsedBy = nullptr;
  forms::MenuItem* zInFormations = nullptr;

 private:
  // The window, its load and its commands (units.cpp).
  void buildMenus();
  void wireEvents();
  void Form_Load();
  void fillLists();
  void save();
  void openWeapons();
  // The formation editor, showing formation `slot` first.
  void openFormations(int slot = 1);

  // Showing a unit (units_display.cpp).
  void showSelected() override;
  void ListUnits_Click();
  void rebuildRow();
  void showWeaponSlots(int n);
  // The label beside the box of the unit's weapon k shows the name of weapon slot `weapon`.
  void showWeaponName(int k, int weapon);

  // Editing rules (units_rules.cpp).
  void ListCombo_Click(int k) override;
  void afterRefill() override;
  void raiseHeatBoxes();
  void storeInto(int slot, int i) override;
  void markChanged() override;

  // The help line: the file being edited and whether it has unsaved changes, or what the last
  // save wrote until the next key or pointer move (units_help_line.cpp).
  void showHelpLine();
  void showSaved();
  bool previewKey(int key) override;
  bool previewMouse(const forms::MouseEvent& event) override;

  // Find and the cross-references (units_find.cpp).
  int nextMatch(const data::NameSearch& search) const override;
  // The weapon place whose number box has the focus; 1 when none has it.
  int focusedWeaponPlace() const;
  void usedBy();
  void inFormations();
  // Shows the unit a closing weapon or formation editor asked for.
  void showHandedOverUnit();

  // The Edit menu (units_clipboard.cpp).
  void copyRecord() override;
  void pasteRecord() override;
  void deleteRecord() override;

  app::EditorKeeps& keeps_;
  Keep& keep_;
  // The weapon or formation editor open over this one, closed with it.
  forms::Form* modal_ = nullptr;
  bool loadFailed_ = false;
  bool loaded_ = false;      // the help line names the file only once it is loaded
  bool savedShown_ = false;  // the help line tells what the last save wrote
};

}  // namespace units
