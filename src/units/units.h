#pragma once
// The unit editor: the main screen. It shows the unit and weapon lists and the data of the
// selected unit, and every change of a box or a drop-down is stored into that unit at once.

#include <array>

#include "app/record_editor.h"
#include "units/units_layout.h"

namespace units {

// Where the unit editor differs from the other two: it reads a number box's leading digits
// only, and a key it accepts already counts as a change.
inline constexpr app::EditorRules kUnitRules{
    app::Editor::Units, kNameBox, app::NumberReading::LeadingDigits, app::Marking::AcceptedKey,
    app::Leaving::TrimAndRefill};

struct Keep;

class Units : public app::RecordEditor {
 public:
  // `keeps` holds what each editor keeps for the run; this one takes its own and hands the
  // weapon and formation editors theirs.
  Units(forms::Application& app, app::Session& session, app::EditorKeeps& keeps);
  ~Units() override;

  // Puts unit slot n into the boxes, drop-downs and weapon name labels; n outside the table
  // does nothing.
  void showUnit(int n);
  // Rebuilds the weapon list and the weapon numbers and names of the shown unit.
  void refreshWeaponSide();
  void showStep(const app::Step& step) override;
  // The load event could not read the file; the window shows nothing and is to be closed.
  bool loadFailed() const { return loadFailed_; }

  // The menu items and controls of its own, named and indexed as on the screen.
  forms::MenuItem* const zOpen = &menuItem("zOpen");
  forms::MenuItem* const zSave = &menuItem("zSave");
  forms::MenuItem* const zExit = &menuItem("zExit");
  forms::MenuItem* const zAbout = &menuItem("zAbout");
  forms::MenuItem* const zCopySlot = editMenu().copy;
  forms::MenuItem* const zPasteSlot = editMenu().paste;
  forms::MenuItem* const zEmptySlot = editMenu().remove;
  forms::MenuItem* const zUsedBy = &addUsedByItem();
  forms::MenuItem* const zInFormations = &addReferenceItem("zInFormations", "In &Formations...");
  forms::ListBox* const ListUnits = &listBox("ListUnits");
  forms::ListBox* const ListWeapons = &listBox("ListWeapons");
  forms::Label* const ChangesLabel = &label("ChangesLabel");
  std::array<forms::Frame*, kFrames> Frame{};
  std::array<forms::Button*, kButtons> Buttons{};

 private:
  // The window, its load and its commands (units.cpp).
  void wireEvents();
  void Form_Load() override;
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

  // The cross-references (units_find.cpp).
  // The weapon place whose number box has the focus; 1 when none has it.
  int focusedWeaponPlace() const;
  void usedBy();
  void inFormations();
  // Shows the unit a closing weapon or formation editor asked for.
  void showHandedOverUnit();

  // The Edit menu (units_clipboard.cpp).
  void pasteRecord() override;
  void deleteRecord() override;

  app::EditorKeeps& keeps_;
  Keep& keep_;
  // The weapon or formation editor open over this one, closed with it.
  forms::Form* modal_ = nullptr;
  bool loadFailed_ = false;
  bool loaded_ = false;      // the help line names the file only once it is loaded
  bool savedShown_ = false;  // the help line tells what the last save wrote
  // The file's path as the help line shows it, and the path it was made from: the line is
  // made again at every change shown, the path's conversion only when the file changes.
  std::string shownFilePath_;
  std::string shownFilePathOf_;
};

}  // namespace units
