#pragma once
// The formation editor: a modal window over the unit editor that lists the 199 formation
// slots and the 249 unit slots and edits one formation at a time, straight into the table.
// Its changes mark the run's unsaved changes when it closes.

#include <array>
#include <span>

#include "app/history.h"
#include "app/run_state.h"
#include "app/window_help.h"
#include "forms/application.h"
#include "forms/form.h"

namespace formations {

// The layout table of the window (groups_layout.cpp) and its help (groups_help.cpp).
std::span<const forms::LayoutRow> groupsLayout();
const app::WindowHelp& groupsHelp();

// Text(0) number, Text(1) name, Text(2..11) members; the drop-downs are nationality,
// available, unavailable and type.
inline constexpr int kBoxes = 12;
inline constexpr int kDropDowns = 4;
inline constexpr int kHelpLabels = 37;  // HelpLabel(0..36); there is no HelpLabel(16)
inline constexpr int kNumberBox = 0;
inline constexpr int kNameBox = 1;
inline constexpr int kFirstMemberBox = 2;     // Text(2..11) hold member places 1..10
inline constexpr int kFirstMemberLabel = 17;  // HelpLabel(17..26) name their units

class Groups : public forms::Form, public app::StepView {
 public:
  Groups(forms::Application& app, app::RunState& state);
  ~Groups() override;

  // The formation slot the window edits: the selected row of ListGroups + 1, or 0 when no
  // row is selected (before the load has selected one).
  int selectedSlot() const;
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

 private:
  // The window, its load and its commands (groups.cpp).
  void buildMenus();
  void wireEvents();
  void Form_Load();
  // The button and the File menu close alike.
  void closeWindow();

  // Showing a formation (groups_display.cpp).
  void ListGroups_Click();
  void selectByNumber();
  void rebuildRow();
  void setMemberLabel(int place, int value);
  forms::Label& memberLabel(int place);

  // Editing rules (groups_rules.cpp).
  void Text_GotFocus(int i);
  void Text_KeyPress(int i, int& key);
  void Text_Change(int i, forms::Origin origin);
  void Text_LostFocus(int i);
  void ListCombo_Click(int j);
  void Form_MouseMove();
  void refillLastBox();  // the lose-focus and mouse-move rule
  void storeBox(int i);
  void markChanged();
  bool focusIs(forms::Kind kind) const;

  // The Edit menu (groups_clipboard.cpp).
  void copyFormation();
  void pasteFormation();
  void deleteFormation();

  // Undo and Redo, and where the user's steps end (groups_undo.cpp).
  void undo(bool redo);
  void endStep();
  app::History::ActionScope userAction();
  app::History::DisplayScope display();

  app::RunState& state_;
  app::EditorMemory& memory_;
  // Whether this window changed a formation, shown in ChangesLabel; handed over to the run
  // when the window closes.
  app::ChangesFlag changed_;
  // True while showFormation fills the controls: the two dates are left alone.
  bool displaying_ = false;
};

}  // namespace formations
