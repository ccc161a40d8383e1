// Menus: opening by Alt+letter, F10 and click; moving; choosing; disabled items; drawing.

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "forms/painter.h"

namespace forms::testing {
namespace {

using ::testing::ElementsAre;

class MenuTest : public AppTest {
 protected:
  MenuTest() {
    f.setBorder(Border::None);
    f.setBounds(0, 0, kScreenRows, kScreenCols);
    f.setCaption("EDITOR ");
    Menu& file = f.addMenu("zFile", "&File");
    item(file, "zOpen", "&Open");
    file.addSeparator("zSep1");
    item(file, "zSave", "&Save").setEnabled(false);
    file.addSeparator("zSep2");
    item(file, "zExit", "E&xit");
    Menu& edit = f.addMenu("zEdit", "&Edit");
    item(edit, "zCopy", "&Copy");
    item(edit, "zPaste", "&Paste");
    // A button under the open File menu; tests check that clicks there stay with the menu.
    Button& under = place<Button>(f, "Under", -1, {3, 1, 1, 10}, 0);
    under.setCaption("&Under");
    under.onClick = [this] { log.push_back("Under"); };
    app.setMenuColours(Cyan, Black);
  }

  MenuItem& item(Menu& m, const char* name, const char* caption) {
    MenuItem& it = m.addItem(name, caption);
    it.onClick = [this, name] { log.push_back(name); };
    return it;
  }

  Form& f = app.create<Form>(app);
};

TEST_F(MenuTest, KeysOpenMoveAndChoose) {
  app.show(f);
  keys({key::alt('f'), key::Down, key::Down, key::Enter});  // Open -> Save -> Exit
  keys({key::F10, key::Right, key::Enter});                 // Edit: Copy
  keys({key::alt('e'), key::Right, key::Up, key::Enter});   // wraps to File, then to Exit
  keys({key::alt('f'), key::alt('e'), 'P'});  // Alt+letter switches titles; letters any case
  EXPECT_THAT(log, ElementsAre("zExit", "zCopy", "zExit", "zPaste"));
}

TEST_F(MenuTest, ADisabledItemIsNeverChosen) {
  app.show(f);
  keys({key::alt('f'), 's'});     // its letter
  keys({key::Down, key::Enter});  // highlighted and Enter
  click(4, 3);                    // clicked
  keys({key::Esc, key::Enter});   // Esc closes the menu; Enter goes to the focused button
  EXPECT_THAT(log, ElementsAre("Under"));
}

TEST_F(MenuTest, TheItemRunsAfterTheMenuHasClosed) {
  app.show(f);
  std::string shownDuringClick;
  f.menuItem("zOpen").onClick = [&] {
    app.refresh();
    shownDuringClick = term.rowText(2);
  };
  keys({key::alt('f'), key::Enter});
  EXPECT_EQ(shownDuringClick, "");
  keys({key::alt('f')});
  EXPECT_EQ(term.rowText(2), "│ Open │");
}

TEST_F(MenuTest, TheMouseOpensChoosesAndClosesMenus) {
  app.show(f);
  click(0, 9);   // the Edit title
  click(3, 10);  // Paste
  click(0, 3);   // File
  click(0, 3);   // File again: closes
  click(0, 3);
  click(20, 40);  // outside: closes, and the click goes no further
  click(0, 3);
  click(4, 3);  // the Under button lies under the open menu: the click chooses nothing
  click(6, 4);  // Exit
  EXPECT_THAT(log, ElementsAre("zPaste", "zExit"));
  click(4, 3);  // with the menu gone the button is there
  EXPECT_THAT(log, ElementsAre("zPaste", "zExit", "Under"));
}

TEST_F(MenuTest, ACommandEndsTheFocusedBoxsEditBeforeItRunsAndKeepsTheFocus) {
  TextBox& box = place<TextBox>(f, "Box", -1, {10, 1, 1, 10}, 1);
  traceFocus(box);
  app.show(f);
  f.setFocus(box);
  log.clear();
  keys({key::alt('e'), 'c'});  // a menu item by its letter
  click(0, 9);                 // and by the mouse
  click(3, 10);
  f.button("Under").press();  // a button pressed by the program
  EXPECT_THAT(log, ElementsAre("lost Box", "got Box", "zCopy", "lost Box", "got Box", "zPaste",
                               "lost Box", "got Box", "Under"));
  EXPECT_EQ(app.focused(), &box);

  // A button that takes the focus has ended the edit by that; nothing is raised twice.
  log.clear();
  keys({key::alt('u')});
  EXPECT_THAT(log, ElementsAre("lost Box", "Under"));
}

TEST_F(MenuTest, AShortcutChoosesItsItemAsACommandAndADisabledOneSwallowsTheKey) {
  TextBox& box = place<TextBox>(f, "Box", -1, {10, 1, 1, 10}, 1);
  traceFocus(box);
  f.menuItem("zPaste").setShortcut(key::AltBackspace);
  MenuItem& save = f.menuItem("zSave");
  save.setShortcut(key::ctrl('y'));
  app.show(f);
  f.setFocus(box);
  log.clear();
  keys({key::AltBackspace});
  EXPECT_THAT(log, ElementsAre("lost Box", "got Box", "zPaste"));

  // Enabled by the end of the edit, the item runs.
  box.onLostFocus = [&] { save.setEnabled(true); };
  keys({key::ctrl('y')});
  EXPECT_THAT(log, ElementsAre("lost Box", "got Box", "zPaste", "got Box", "zSave"));

  log.clear();
  save.setEnabled(false);
  box.onLostFocus = nullptr;
  box.setText("ab");
  keys({key::ctrl('y'), key::alt('f'), key::AltBackspace});  // no shortcut inside a menu
  EXPECT_THAT(log, ElementsAre("got Box"));
  EXPECT_EQ(box.text(), "ab");
}

TEST_F(MenuTest, AMenuAboutToOpenMaySetItsItems) {
  Menu& file = *f.menus()[0];
  file.onOpen = [&] { f.menuItem("zSave").setEnabled(true); };
  app.show(f);
  keys({key::alt('f'), key::Down, key::Enter});  // Open -> Save
  EXPECT_THAT(log, ElementsAre("zSave"));
}

TEST_F(MenuTest, AnOpenMenuIsDrawnBoxedWithItsItemStates) {
  app.show(f);
  keys({key::alt('f')});
  // The caption of a window without a border stands at the right end of its menu bar.
  EXPECT_EQ(term.rowText(0), " File  Edit" + std::string(80 - 11 - 7, ' ') + "EDITOR");
  EXPECT_EQ(term.rowText(1), "┌──────┐");
  EXPECT_EQ(term.rowText(3), "├──────┤");
  EXPECT_EQ(term.rowText(7), "└──────┘");
  const Grid& g = term.lastGrid();
  EXPECT_EQ(g.at(0, 10).bg, Cyan);  // the bar in the menu colours
  EXPECT_EQ(g.at(0, 10).fg, Black);
  EXPECT_EQ(g.at(0, 3).bg, Black);     // the open title inverted
  EXPECT_EQ(g.at(0, 7).fg, Red);       // E of Edit: its access letter
  EXPECT_EQ(g.at(2, 3).bg, Black);     // Open highlighted
  EXPECT_EQ(g.at(4, 3).fg, DarkGrey);  // Save disabled
  EXPECT_EQ(g.at(6, 3).fg, Red);       // x of Exit
  EXPECT_FALSE(g.caret.visible);
}

}  // namespace
}  // namespace forms::testing
