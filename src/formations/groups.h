#pragma once
// The formation editor: a modal window over the unit editor that lists the 199 formation
// slots and the 249 unit slots and edits one formation at a time, straight into the table.

#include <array>
#include <span>

#include "app/run_state.h"
#include "app/window_help.h"
#include "forms/application.h"
#include "forms/form.h"

namespace formations {

// The window's controls as one table (groups_layout.cpp).
std::span<const forms::LayoutRow> groupsLayout();
const app::WindowHelp& groupsHelp();

class Groups : public forms::Form {
 public:
  static constexpr int kBoxes = 12;       // Text(0) number, Text(1) name, Text(2..11) members
  static constexpr int kDropDowns = 4;    // nationality, available, unavailable, type
  static constexpr int kHelpLabels = 37;  // HelpLabel(0..36); there is no HelpLabel(16)
  static constexpr int kNameBox = 1;
  static constexpr int kFirstMemberBox = 2;     // Text(2..11) hold member places 1..10
  static constexpr int kFirstMemberLabel = 17;  // HelpLabel(17..26) name their units

  Groups(forms::Application& app, app::RunState& state);
  ~Groups() override;

  // Controls, named as in the layout table.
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

  // The formation slot the window edits: the selected row of ListGroups + 1, or 0 when no
  // row is selected (before the load has selected one).
  int selectedSlot() const;

  // Fills the controls from formation slot n; nothing happens for a slot that does not exist.
  void showFormation(int n);

  // The Edit menu and the close command, as the menu items and the button run them.
  void copyFormation();
  void pasteFormation();
  void deleteFormation();
  void closeWindow();

 private:
  // Load and display (groups.cpp).
  void wireEvents();
  void Groups_Load();
  void ListGroups_Click();

  // Editing rules (formation_rules.cpp).
  void Text_GotFocus(int i);
  void Text_KeyPress(int i, int& key);
  void Text_Change(int i, forms::Origin origin);
  void Text_LostFocus();
  void refillLastBox();  // the lose-focus and mouse-move rule
  void ListCombo_Click(int j);
  void storeBox(int i);
  void selectByNumber();
  void setMemberLabel(int place, int value);
  forms::Label& memberLabel(int place);
  void rebuildGroupRow();
  void markChanged();
  // The kind of the control that has the focus in this window, if any.
  bool focusIs(forms::Kind kind) const;

  app::RunState& state_;
  // True while showFormation fills the controls: the two dates are left alone.
  bool displaying_ = false;
  // Whether this window changed a formation, shown in ChangesLabel; handed over to the run
  // when the window closes.
  app::ChangesFlag changed_;
};

}  // namespace formations
