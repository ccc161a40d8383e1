#pragma once
// The weapon editor: a modal window over the unit editor that browses the 249 weapon slots and
// edits one weapon at a time. Every edit goes straight into the weapon table and marks the
// run's unsaved changes; what closed it tells the unit editor whether to show the weapons anew.

#include "app/record_editor.h"
#include "weapons/weapons_layout.h"

namespace weapons {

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

struct Keep;

class Weapons : public app::RecordEditor {
 public:
  Weapons(forms::Application& app, app::Session& session, app::EditorKeeps& keeps);

  // Fills the boxes from slot n; nothing happens for a number that names no slot.
  void showWeapon(int n);
  void showStep(const app::Step& step) override;

  // The menu items and controls of its own, named as in the layout.
  forms::MenuItem* const zClose = &menuItem("zClose");
  forms::MenuItem* const zCopyWeapon = editMenu().copy;
  forms::MenuItem* const zPasteWeapon = editMenu().paste;
  forms::MenuItem* const zDeleteWeapon = editMenu().remove;
  forms::MenuItem* const zUsedBy = &addUsedByItem();
  forms::ListBox* const ListWeapons = &listBox("ListWeapons");
  forms::Button* const Buttons = &button("Buttons");
  forms::Label* const ChangeOccured = &label("ChangeOccured");

 private:
  // The window, its load and its commands (weapons.cpp).
  void closeWindow(Closed how);
  void wireEvents();
  void Form_Load() override;

  // Showing a weapon (weapons_display.cpp).
  void showSelected() override;
  void ListWeapons_Click();
  void rebuildRow();

  // Editing rules (weapons_rules.cpp).
  void storeInto(int slot, int i) override;
  void markChanged() override;

  // Used By (weapons_find.cpp).
  void usedBy();

  // The Edit menu (weapons_clipboard.cpp).
  void pasteRecord() override;
  void deleteRecord() override;

  Keep& keep_;
  // Whether this window changed a weapon, shown in ChangeOccured as "NO" or "YES".
  app::ChangesFlag changed_;
};

}  // namespace weapons
