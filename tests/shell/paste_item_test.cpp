#include "shell/paste_item.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using shell_test::ShellTest;

// A window with the three editors' Paste items.
struct PasteWindow : forms::Form {
  explicit PasteWindow(forms::Application& app) : forms::Form(app) {
    forms::Menu& edit = addMenu("zEdit", "&Edit");
    for (const char* name : {"zPasteSlot", "zPasteWeapon", "zPasteFormation"}) {
      edit.addItem(name, name).setEnabled(false);
    }
  }
};

class EnablePasteItemTest : public ShellTest {};

TEST_F(EnablePasteItemTest, FollowsTheNumberAtTheStartOfTheCopiedField) {
  struct Case {
    std::string copied;
    bool enabled;
  } cases[] = {
      {std::string(15, '\0'), false},  // nothing copied yet
      {"12             ", true},       // a cost
      {"  7            ", true},       // leading blanks are skipped
      {"0              ", false},      // a copied zero
      {"Tiger          ", false},      // not a number
      {"3a             ", true},       // the number ends at the first non-digit
      {std::string("\0"
                   "5",
                   2),
       false},  // a NUL is no blank
  };
  PasteWindow& w = app.create<PasteWindow>(app);
  for (const Case& c : cases) {
    state.unitClipboard.texts[1] = c.copied;
    state.weaponClipboard.texts[2] = c.copied;
    state.formationClipboard.texts[2] = c.copied;
    for (auto [editor, item] : {std::pair{shell::kUnitEditor, "zPasteSlot"},
                                {shell::kWeaponEditor, "zPasteWeapon"},
                                {shell::kFormationEditor, "zPasteFormation"}}) {
      w.menuItem(item).setEnabled(!c.enabled);
      shell::EnablePasteItem(state, w, editor);
      EXPECT_EQ(w.menuItem(item).enabled(), c.enabled) << item << " '" << c.copied << "'";
    }
  }
}

TEST_F(EnablePasteItemTest, ReadsOnlyItsOwnEditorsClipboard) {
  PasteWindow& w = app.create<PasteWindow>(app);
  state.unitClipboard.texts[1] = "5";
  state.unitClipboard.texts[2] = "0";    // the unit editor's Men, not its cost
  state.weaponClipboard.texts[1] = "9";  // not the field the weapon editor looks at
  shell::EnablePasteItem(state, w, shell::kUnitEditor);
  shell::EnablePasteItem(state, w, shell::kWeaponEditor);
  EXPECT_TRUE(w.menuItem("zPasteSlot").enabled());
  EXPECT_FALSE(w.menuItem("zPasteWeapon").enabled());

  // Another number names no editor and changes nothing.
  state.formationClipboard.texts[2] = "4";
  shell::EnablePasteItem(state, w, 3);
  shell::EnablePasteItem(state, w, -1);
  EXPECT_FALSE(w.menuItem("zPasteFormation").enabled());
}

}  // namespace
