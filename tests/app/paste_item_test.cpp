#include "app/paste_item.h"
#include "formations/groups_keep.h"
#include "units/units_keep.h"
#include "weapons/weapons_keep.h"

#include <gtest/gtest.h>

#include "support/shell_fixture.h"

namespace {

using testing_support::ShellTest;

// A window with the three editors' Paste items.
struct PasteWindow : forms::Form {
  explicit PasteWindow(forms::Application& app) : forms::Form(app) {
    forms::Menu& edit = addMenu("zEdit", "&Edit");
    for (const char* name : {"zPasteSlot", "zPasteWeapon", "zPasteFormation"}) {
      edit.addItem(name, name).setEnabled(false);
    }
  }
  forms::MenuItem& unitPaste() { return menuItem("zPasteSlot"); }
  forms::MenuItem& weaponPaste() { return menuItem("zPasteWeapon"); }
  forms::MenuItem& formationPaste() { return menuItem("zPasteFormation"); }
};

class EnablePasteItemTest : public ShellTest {
 protected:
  // Each editor's Paste item, set from its own clipboard.
  void enableAll(PasteWindow& w) {
    app::enablePasteItem(w.unitPaste(), state.keeps.of<units::Keep>().clipboard);
    app::enablePasteItem(w.weaponPaste(), state.keeps.of<weapons::Keep>().clipboard);
    app::enablePasteItem(w.formationPaste(), state.keeps.of<formations::Keep>().clipboard);
  }
};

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
    state.keeps.of<units::Keep>().clipboard.texts[1] = c.copied;
    state.keeps.of<weapons::Keep>().clipboard.texts[2] = c.copied;
    state.keeps.of<formations::Keep>().clipboard.texts[2] = c.copied;
    for (forms::MenuItem* item : {&w.unitPaste(), &w.weaponPaste(), &w.formationPaste()})
      item->setEnabled(!c.enabled);
    enableAll(w);
    for (forms::MenuItem* item : {&w.unitPaste(), &w.weaponPaste(), &w.formationPaste()})
      EXPECT_EQ(item->enabled(), c.enabled) << item->name() << " '" << c.copied << "'";
  }
}

TEST_F(EnablePasteItemTest, ReadsOnlyItsOwnEditorsClipboard) {
  PasteWindow& w = app.create<PasteWindow>(app);
  state.keeps.of<units::Keep>().clipboard.texts[1] = "5";
  state.keeps.of<units::Keep>().clipboard.texts[2] = "0";  // the unit editor's Men, not its cost
  state.keeps.of<weapons::Keep>().clipboard.texts[1] =
      "9";  // not the field the weapon editor looks at
  state.keeps.of<formations::Keep>().clipboard.texts[1] = "4";
  enableAll(w);
  EXPECT_TRUE(w.unitPaste().enabled());
  EXPECT_FALSE(w.weaponPaste().enabled());
  EXPECT_FALSE(w.formationPaste().enabled());
}

}  // namespace
