// The message box: answers by keys and mouse, and its place and look.

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "support/answer_box.h"

namespace forms::testing {
namespace {

class MessageBoxTest : public AppTest {
 protected:
  // Opens the box from a handler of a window below it, as the editor does, with the given
  // input waiting, and returns the answer.
  MessageResult ask(MessageButtons buttons, const std::vector<InputEvent>& input) {
    Form& main = window(0, 0, 50, 80, "Main");
    Button& b = place<Button>(main, "Ask", -1, {1, 1, 1, 10}, 0);
    MessageResult answer{};
    bool asked = false;
    b.onClick = [&] {
      answer = app.messageBox("EXITING!", "Do you wish to save first?", buttons);
      asked = true;
    };
    app.show(main);
    term.key(key::Enter);
    for (const InputEvent& e : input) term.push(e);
    app.pump();
    EXPECT_TRUE(asked);
    EXPECT_EQ(app.activeForm(), &main);
    return answer;
  }
  static InputEvent k(int code) { return KeyEvent{code}; }
  static InputEvent press(int row, int col) {
    return MouseEvent{MouseAction::Press, row, col, 1, false, 1};
  }
  std::string screen;
};

TEST_F(MessageBoxTest, KeysAndClicksGiveTheAnswer) {
  using R = MessageResult;
  auto yes = MessageButtons::YesNoCancel;
  struct Case {
    MessageButtons buttons;
    std::vector<InputEvent> input;
    MessageResult expected;
  };
  // The Yes/No/Cancel box spans columns 20..59 and rows 21..27; Cancel at row 25, col 50.
  std::vector<Case> cases = {
      {yes, {k(key::Enter)}, R::Yes},
      {yes, {k(key::Right), k(key::Enter)}, R::No},
      {yes, {k(key::Tab), k(key::Tab), k(key::Space)}, R::Cancel},
      {yes, {k(key::Left), k(key::Enter)}, R::Cancel},  // wraps round
      {yes, {k(key::Esc)}, R::Cancel},
      {yes, {k('n')}, R::No},
      {yes, {k('Y')}, R::Yes},
      {yes, {k(key::alt('n'))}, R::No},
      {yes, {k('q'), k(key::Enter)}, R::Yes},  // other letters do nothing
      {yes, {press(25, 50), MouseEvent{MouseAction::Release, 25, 50, 1, false, 1}}, R::Cancel},
      {MessageButtons::YesNo, {k(key::Enter)}, R::Yes},
      {MessageButtons::YesNo, {k(key::Right), k(key::Enter)}, R::No},
      {MessageButtons::YesNo, {k(key::Esc)}, R::No},
      {MessageButtons::YesNo, {k('n')}, R::No},
      {MessageButtons::Ok, {k(key::Enter)}, R::Ok},
      {MessageButtons::Ok, {k(key::Esc)}, R::Ok},
      // Ctrl+C answers no box.
      {yes, {k(key::CtrlC), k(key::Enter)}, R::Yes},
      {MessageButtons::YesNo, {k(key::CtrlC), k('n')}, R::No},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(ask(cases[i].buttons, cases[i].input), cases[i].expected) << "case " << i;
    EXPECT_TRUE(term.idle()) << "case " << i;
  }
}

TEST_F(MessageBoxTest, TheBoxIsCentredWithItsTitleInTheBorder) {
  // The screen as it is while the box waits for its answer.
  testing_support::answerNextBox(term, screen, key::Esc);
  ask(MessageButtons::YesNoCancel, {});
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(screen.substr(start, end - start));
  const std::string pad(19, ' ');
  EXPECT_EQ(lines[21], "│" + pad + "┌────────────── EXITING! ──────────────┐" + pad + "│");
  EXPECT_EQ(lines[23], "│" + pad + "│      Do you wish to save first?      │" + pad + "│");
  EXPECT_EQ(lines[25], "│" + pad + "│   ► Yes ◄        No        Cancel    │" + pad + "│");
  EXPECT_EQ(lines[27], "│" + pad + "└──────────────────────────────────────┘" + pad + "│");
}

TEST_F(MessageBoxTest, ALongMessageWrapsAtBlanks) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " ";
  std::string shown;
  testing_support::answerNextBox(term, shown);
  Form& main = window(0, 0, 50, 80);
  app.show(main);
  app.messageBox("Long", text, MessageButtons::Ok);
  // Every word is shown whole, on more than one line.
  for (int i = 0; i < 30; ++i)
    EXPECT_NE(shown.find(" word" + std::to_string(i) + " "), std::string::npos) << i;
  EXPECT_EQ(shown.find("word0"), shown.rfind("word0 "));
  EXPECT_NE(shown.find("word29"), std::string::npos);
  EXPECT_GT(shown.find("word29"), shown.find('\n', shown.find("word0")));
}

}  // namespace
}  // namespace forms::testing
