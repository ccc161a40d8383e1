#pragma once
// The formation editor: a modal window over the unit editor that lists the 199 formation
// slots and the 249 unit slots and edits one formation at a time, straight into the table.
// Its changes mark the run's unsaved changes when it closes.

#include <array>

#include "app/record_editor.h"

namespace formations {

// Text(0) number, Text(1) name, Text(2..11) members; the drop-downs are nationality,
// available, unavailable and type.
inline constexpr int kBoxes = 12;
inline constexpr int kDropDowns = 4;
inline constexpr int kHelpLabels = 37;  // HelpLabel(0..36); there is no HelpLabel(16)
inline constexpr int kMissingHelpLabel = 16;
inline constexpr int kNumberBox = app::kNumberBox;
inline constexpr int kNameBox = 1;
inline constexpr int kFirstMemberBox = 2;     // Text(2..11) hold member places 1..10
inline constexpr int kFirstMemberLabel = 17;  // HelpLabel(17..26) name their units

inline constexpr int kNationalityDrop = 0;
inline constexpr int kAvailableDrop = 1;
inline constexpr int kUnavailableDrop = 2;
inline constexpr int kTypeDrop = 3;

// Where the formation editor differs from the other two: leaving a box refills the box last
// entered and trims nothing, and its marks stay in the window until it closes.
inline constexpr app::EditorRules kFormationRules{
    app::Editor::Formations, kNameBox, app::NumberReading::DigitsIgnoringBlanks,
    app::Marking::AcceptedKey, app::Leaving::RefillUntrimmed};

// What closed the window (runModal returns it); the unit editor takes over the window's
// changes after a close of its own.
enum class Closed {
  Away,         // the program closed it (quit, reload)
  Unchanged,    // its button, File > Close or Ctrl+C, no formation changed
  AfterChange,  // the same, after a change
};

// The layout table of the window (groups_layout.cpp) and its help (groups_help.cpp).
std::span<const forms::LayoutRow> groupsLayout();
const app::WindowHelp& groupsHelp();

struct Keep;

class Groups : public app::RecordEditor {
 public:
  Groups(forms::Application& app, app::Session& session, app::EditorKeeps& keeps);
  ~Groups() override;

  // The formation slot the window edits: the selected row of ListGroups + 1, or 0 when no
  // row is selected (before the load has selected one).
  int selectedSlot() const override;
  // Fills the controls from formation slot n; nothing happens for a slot that does not exist.
  void showFormation(int n);
  void showStep(const app::Step& step) override;
  // Whether a formation was changed in this window since it opened (handed over on closing).
  bool hasUnsavedChanges() const { return changed_.hasUnsavedChanges(); }

  // The controls, named as in the layout table.
  forms::ListBox* ListGroups = nullptr;
  forms::ListBox* ListUnits = nullptr;
  forms::Label* ChangesLabel = nullptr;
  std::array<forms::Label*, kHelpLabels> HelpLabel{};
  std::array<forms::TextBox*, kBoxes> Text{};
  std::array<forms::DropDown*, kDropDowns> ListCombo{};
  forms::Button* Command1 = nullptr;
  forms::MenuItem* zClose = nullptr;
  forms::MenuItem* zCopyFormation = nullptr;
  forms::MenuItem* zPasteFormation = nullptr;
  forms::MenuItem* zDeleteFormation = nullptr;
  forms::MenuItem* zUndo = nullptr;
  forms::MenuItem* zRedo = nullptr;
  forms::MenuItem* zFind = nullptr;
  forms::MenuItem* zFindNext = nullptr;
  forms::MenuItem* zShowMember = nullptr;

  // Before the window is shown: the load shows formation `slot` instead of formation 1.
  void startAt(int slot);

 private:
  // The window, its load and its commands (groups.cpp).
  void buildMenus();
  void wireEvents();
  void Form_Load();
  // The button and the File menu close alike.
  void closeWindow();

  // Showing a formation (groups_display.cpp).
  void showSelected() override;
  void ListGroups_Click();
  void rebuildRow();
  void setMemberLabel(int place, int value);
  forms::Label& memberLabel(int place);

  // Editing rules (groups_rules.cpp).
  void ListCombo_Click(int j) override;
  void storeInto(int slot, int i) override;
  void markChanged() override;
  void afterUndo() override;

  // Find and Show Member (groups_find.cpp).
  int nextMatch(const data::NameSearch& search) const override;
  app::ChangesFlag* windowChanges() override { return &changed_; }
  void showMember();

  // The Edit menu (groups_clipboard.cpp).
  void copyRecord() override;
  void pasteRecord() override;
  void deleteRecord() override;

  Keep& keep_;
  // Whether this window changed a formation, shown in ChangesLabel; lent to the session while
  // the window shows and handed over to the run when it closes.
  app::ChangesFlag changed_;
  // True while showFormation fills the controls: the two dates are left alone.
  bool displaying_ = false;
  // The formation the load shows.
  int startSlot_ = 1;
};

}  // namespace formations
