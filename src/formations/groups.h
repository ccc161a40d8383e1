#pragma once
// The formation editor: a modal window over the unit editor that lists the 199 formation
// slots and the 249 unit slots and edits one formation at a time, straight into the table.
// Its changes mark the run's unsaved changes when it closes.

#include "app/record_editor.h"
#include "formations/groups_layout.h"

namespace formations {

// Where the formation editor differs from the other two: leaving a box refills the box last
// entered and trims nothing, and its marks stay in the window until it closes.
inline constexpr app::EditorRules kFormationRules{
    app::Editor::Formations, kNameBox, app::NumberReading::DigitsIgnoringBlanks,
    app::Marking::AcceptedKey, app::Leaving::RefillUntrimmed};

struct Keep;

class Groups : public app::RecordEditor {
 public:
  Groups(forms::Application& app, app::Session& session, app::EditorKeeps& keeps);
  ~Groups() override;

  // Fills the controls from formation slot n; nothing happens for a slot that does not exist.
  void showFormation(int n);
  void showStep(const app::Step& step) override;
  // Whether a formation was changed in this window since it opened (handed over on closing).
  bool hasUnsavedChanges() const { return changed_.hasUnsavedChanges(); }
  // Before the window is shown: the load shows formation `slot` instead of formation 1.
  void startAt(int slot);

  // The menu items and controls of its own, named as in the layout table.
  forms::MenuItem* const zClose = &menuItem("zClose");
  forms::MenuItem* const zCopyFormation = editMenu().copy;
  forms::MenuItem* const zPasteFormation = editMenu().paste;
  forms::MenuItem* const zDeleteFormation = editMenu().remove;
  forms::MenuItem* const zShowMember = &addReferenceItem("zShowMember", "Show &Member");
  forms::ListBox* const ListGroups = &listBox("ListGroups");
  forms::ListBox* const ListUnits = &listBox("ListUnits");
  forms::Label* const ChangesLabel = &label("ChangesLabel");
  forms::Button* const Command1 = &button("Command1");

 private:
  // The window, its load and its commands (groups.cpp). The button and the File menu close
  // alike.
  void closeWindow();
  void wireEvents();
  void Form_Load() override;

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

  // Show Member and the opening on another formation (groups_find.cpp).
  void showMember();

  // The Edit menu (groups_clipboard.cpp).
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

// What closed the window (runModal returns it); the unit editor takes over the window's
// changes after a close of its own.
enum class Closed {
  Away,         // the program closed it (quit, reload)
  Unchanged,    // its button, File > Close or Ctrl+C, no formation changed
  AfterChange,  // the same, after a change
};

}  // namespace formations
