#include "forms/text_box.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "controls_fixture.h"

namespace forms::testing {
namespace {

std::string originName(Origin origin) {
  return origin == Origin::User ? "user" : "program";
}

class TextBoxTest : public ControlsTest {
 protected:
  // One box on row 2 from column 10, five cells wide, and a second one to tab away to.
  TextBox& box = place<TextBox>("Text", 2, 10, 1, 5, 0);
  TextBox& other = place<TextBox>("Other", 4, 10, 1, 5, 1);
  std::vector<std::string> log;

  void record() {
    box.onKeyPress = [this](int& k) { log.push_back("key " + std::to_string(k)); };
    box.onChange = [this](Origin o) { log.push_back(originName(o) + " " + box.text()); };
  }
};

TEST_F(TextBoxTest, AssignmentRaisesChangeOnlyWhenTheTextDiffers) {
  record();
  box.setText("abc");
  box.setText("abc");
  box.setText("");
  EXPECT_EQ(log, (std::vector<std::string>{"program abc", "program "}));
}

TEST_F(TextBoxTest, AssignmentsNestToAnyDepthAndStopAtAnUnchangedText) {
  std::array<TextBox*, 4> boxes{&box, &other, &place<TextBox>("C", 6, 0, 1, 4, 2),
                                &place<TextBox>("D", 7, 0, 1, 4, 3)};
  int depth = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i]->onChange = [&, i](Origin o) {
      ++depth;
      log.push_back(std::to_string(i) + " " + originName(o) + " depth " + std::to_string(depth));
      boxes[(i + 1) % boxes.size()]->setText("v");  // the last one assigns the first again
      --depth;
    };
  }
  box.setText("v");
  EXPECT_EQ(log, (std::vector<std::string>{"0 program depth 1", "1 program depth 2",
                                           "2 program depth 3", "3 program depth 4"}));
}

TEST_F(TextBoxTest, KeyPressComesFirstAndMayChangeOrDiscardTheKey) {
  box.onKeyPress = [this](int& k) {
    log.push_back("key " + std::to_string(k) + " text '" + box.text() + "'");
    if (k == 'x') k = 0;
    if (k == 'a') k = 'A';
  };
  box.onChange = [this](Origin o) { log.push_back(originName(o) + " " + box.text()); };
  show();
  type("axb");
  keys({key::Enter, key::Backspace, key::Delete, key::Left});
  EXPECT_EQ(box.text(), "A");
  EXPECT_EQ(log, (std::vector<std::string>{"key 97 text ''", "user A", "key 120 text 'A'",
                                           "key 98 text 'A'", "user Ab", "key 13 text 'Ab'",
                                           "key 8 text 'Ab'", "user A"}));
}

struct EditCase {
  const char* name;
  const char* text;
  std::vector<int> keys;
  const char* expected;
  int caret;
  int changes;  // onChange(User) events
};

TEST_F(TextBoxTest, EditingKeys) {
  using namespace key;
  const std::vector<EditCase> cases = {
      {"backspace before caret", "abc", {Left, Backspace}, "ac", 1, 1},
      {"delete after caret", "abc", {Home, Delete}, "bc", 0, 1},
      {"backspace at start edits nothing", "abc", {Home, Backspace}, "abc", 0, 0},
      {"delete at end edits nothing", "abc", {Delete}, "abc", 3, 0},
      {"typing replaces the selection", "abc", {ShiftLeft, ShiftLeft, 'x'}, "ax", 2, 1},
      {"backspace deletes the selection", "abc", {ShiftHome, Backspace}, "", 0, 1},
      {"delete deletes the selection", "abc", {Home, ShiftEnd, Delete}, "", 0, 1},
      {"right ends a selection at its end", "abc", {Home, ShiftRight, Right, 'Z'}, "aZbc", 2, 1},
      {"left ends a selection at its start",
       "abc",
       {ShiftLeft, ShiftLeft, Left, 'Z'},
       "aZbc",
       2,
       1},
      {"insert in the middle", "abc", {Home, Right, 'Z', 'Y'}, "aZYbc", 3, 2},
      {"enter edits nothing", "abc", {Enter}, "abc", 3, 0},
      {"nothing to edit in an empty box", "", {Backspace, Delete, Left, Home, End}, "", 0, 0},
      {"code page bytes are typed as they are", "", {0x81, 0xE1}, "\x81\xE1", 2, 2},
  };
  show();
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    int changes = 0;
    box.onChange = nullptr;
    box.setText(c.text);
    box.onChange = [&](Origin o) { changes += o == Origin::User ? 1 : 100; };
    keys({key::Tab, key::Tab});  // leave and enter again: caret after the text
    ASSERT_EQ(form.focused(), &box);
    keys(c.keys);
    EXPECT_EQ(box.text(), c.expected);
    EXPECT_EQ(box.caretPosition(), c.caret);
    EXPECT_EQ(box.selectionLength(), 0);
    EXPECT_EQ(changes, c.changes);
  }
}

TEST_F(TextBoxTest, ShiftKeysSelectFromTheAnchor) {
  box.setText("hello");
  show();
  keys({key::Home, key::Right, key::ShiftRight, key::ShiftRight});
  EXPECT_EQ(box.selectionStart(), 1);
  EXPECT_EQ(box.selectionLength(), 2);
  key(key::ShiftHome);  // the selection turns round its anchor
  EXPECT_EQ(box.selectionStart(), 0);
  EXPECT_EQ(box.selectionLength(), 1);
  EXPECT_EQ(box.caretPosition(), 0);
  // The selection is drawn while the box has the focus.
  EXPECT_EQ(cell(2, 10), (Cell{'h', White, Blue}));
  EXPECT_EQ(cell(2, 11), (Cell{'e', box.foreground(), box.background()}));
  key(key::ShiftEnd);
  EXPECT_EQ(box.selectionStart(), 1);
  EXPECT_EQ(box.selectionLength(), 4);
  // The caret after the text needs the last cell, so the view has moved on by one.
  EXPECT_EQ(cell(2, 10), (Cell{'e', White, Blue}));
  EXPECT_EQ(cell(2, 13), (Cell{'o', White, Blue}));
  EXPECT_EQ(cell(2, 14).bg, box.background());
  form.setFocus(other);
  app.refresh();
  EXPECT_EQ(cell(2, 10).bg, box.background());
}

TEST_F(TextBoxTest, UserEditRevertedByTheChangeHandler) {
  // A handler that refuses values above 254 by putting the earlier text back, nested in the
  // user's own change.
  box.setText("12");
  box.onChange = [this](Origin o) {
    log.push_back(originName(o) + " " + box.text());
    if (std::stoi("0" + box.text()) > 254) box.setText("12");
  };
  show();
  key(key::ShiftHome);
  type("300");
  EXPECT_EQ(box.text(), "12");
  EXPECT_EQ(box.caretPosition(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"user 3", "user 30", "user 300", "program 12"}));
  type("4");
  EXPECT_EQ(box.text(), "124");
}

TEST_F(TextBoxTest, EnteringByTabPutsTheCaretAfterTheTextWithNothingSelected) {
  box.setText("hello");
  show();
  keys({key::Home, key::ShiftRight, key::Tab});
  ASSERT_EQ(form.focused(), &other);
  key(key::BackTab);
  ASSERT_EQ(form.focused(), &box);
  EXPECT_EQ(box.caretPosition(), 5);
  EXPECT_EQ(box.selectionLength(), 0);
  // The caret needs a cell after the text, so the five-cell box scrolls by one.
  EXPECT_EQ(cells(2, 10, 5), "ello ");
  EXPECT_EQ(term.lastGrid().caret, (Caret{true, 2, 14}));
}

TEST_F(TextBoxTest, ClickPlacesTheCaretAndDragSelects) {
  box.setText("abcd");
  show();
  keys({key::Tab});
  ASSERT_EQ(form.focused(), &other);
  click(2, 12);
  EXPECT_EQ(form.focused(), &box);
  EXPECT_EQ(box.caretPosition(), 2);
  EXPECT_EQ(term.lastGrid().caret, (Caret{true, 2, 12}));
  click(2, 14);  // past the text: after it
  EXPECT_EQ(box.caretPosition(), 4);

  mouse(MouseAction::Press, 2, 11);
  mouse(MouseAction::Move, 2, 13);
  mouse(MouseAction::Release, 2, 13);
  EXPECT_EQ(box.selectionStart(), 1);
  EXPECT_EQ(box.selectionLength(), 2);
  mouse(MouseAction::Move, 2, 14, 0);  // hovering afterwards selects nothing more
  EXPECT_EQ(box.selectionLength(), 2);

  mouse(MouseAction::Press, 2, 10, 1, true);  // shift+click extends from the anchor
  EXPECT_EQ(box.selectionStart(), 0);
  EXPECT_EQ(box.selectionLength(), 1);
  type("Z");
  EXPECT_EQ(box.text(), "Zbcd");
}

TEST_F(TextBoxTest, LongTextScrollsWithTheCaret) {
  show();
  type("abcdefgh");
  EXPECT_EQ(cells(2, 10, 5), "efgh ");
  EXPECT_EQ(term.lastGrid().caret, (Caret{true, 2, 14}));
  key(key::Home);
  EXPECT_EQ(cells(2, 10, 5), "abcde");
  EXPECT_EQ(term.lastGrid().caret, (Caret{true, 2, 10}));

  // A program assignment shows the text from its start; the view follows the user again.
  box.setText("0123456789");
  app.refresh();
  EXPECT_EQ(cells(2, 10, 5), "01234");
  EXPECT_EQ(box.caretPosition(), 10);
  key(key::Left);
  EXPECT_EQ(cells(2, 10, 5), "56789");
  EXPECT_EQ(term.lastGrid().caret, (Caret{true, 2, 14}));
}

// A paste is typed: every character through the key press, line ends and Tab dropped, so it
// neither leaves the box nor presses anything; with no text box focused it goes nowhere.
TEST_F(TextBoxTest, PasteIsTypedIntoTheFocusedBoxOnly) {
  Button& ok = place<Button>("OK", 6, 10, 1, 6, 2);
  int pressed = 0;
  ok.onClick = [&] { ++pressed; };
  box.onKeyPress = [this](int& k) {
    log.push_back("key " + std::string(1, static_cast<char>(k)));
    if (k == 'x') k = 0;
  };
  show();
  term.paste("ax\r\nb\tc\r");
  app.pump();
  EXPECT_EQ(box.text(), "abc");
  EXPECT_EQ(log, (std::vector<std::string>{"key a", "key x", "key b", "key c"}));
  EXPECT_EQ(form.focused(), &box);

  form.setFocus(ok);
  term.paste("d\r");
  app.pump();
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(box.text(), "abc");
  EXPECT_EQ(other.text(), "");
}

// Whatever the box refuses of a paste, the paste beeps once.
TEST_F(TextBoxTest, APasteSoundsItsFirstToneOnly) {
  box.onKeyPress = [this](int& k) {
    if (k >= '0' && k <= '9') return;
    app.tone(1000, 0.25f);
    k = 0;
  };
  show();
  term.paste("1a2b");
  app.pump();
  EXPECT_EQ(box.text(), "12");
  EXPECT_EQ(tones.tones.size(), 1u);
  type("c");  // typing after the paste beeps as before
  EXPECT_EQ(tones.tones.size(), 2u);
}

TEST_F(TextBoxTest, ColoursAndDisabledLook) {
  box.setForeground(White);
  box.setText("ab");
  other.setText("cd");
  other.setEnabled(false);
  show();
  EXPECT_EQ(cell(2, 10), (Cell{'a', White, LightGrey}));
  EXPECT_EQ(cell(2, 12), (Cell{' ', White, LightGrey}));
  EXPECT_EQ(cell(4, 10), (Cell{'c', DarkGrey, LightGrey}));
  // A disabled box takes no clicks.
  click(4, 10);
  EXPECT_EQ(form.focused(), &box);
}

}  // namespace
}  // namespace forms::testing
