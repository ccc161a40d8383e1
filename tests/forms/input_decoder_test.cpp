#include "forms/term/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace forms;

namespace {

// Every event the bytes give, the Esc delay passing at the end.
std::vector<InputEvent> decodeAll(InputDecoder& d, const std::string& bytes) {
  d.feed(bytes);
  std::vector<InputEvent> out;
  while (auto e = d.next(false)) out.push_back(*e);
  while (auto e = d.next(true)) out.push_back(*e);
  return out;
}

std::vector<InputEvent> decodeAll(const std::string& bytes, bool utf8 = true) {
  InputDecoder d(utf8);
  return decodeAll(d, bytes);
}

std::vector<InputEvent> keys(std::initializer_list<int> codes) {
  std::vector<InputEvent> out;
  for (int c : codes) out.push_back(KeyEvent{c});
  return out;
}

MouseEvent mouse(MouseAction action, int row, int col, int button, bool shift = false) {
  MouseEvent e;
  e.action = action;
  e.row = row;
  e.col = col;
  e.button = button;
  e.shift = shift;
  return e;
}

}  // namespace

TEST(InputDecoder, KeySequences) {
  struct Case {
    const char* bytes;
    std::vector<InputEvent> want;
  };
  const Case cases[] = {
      {"ab", keys({'a', 'b'})},
      {"\x7f\x08\r\n\t", keys({key::Backspace, key::Backspace, key::Enter, key::Enter, key::Tab})},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", keys({key::Up, key::Down, key::Right, key::Left})},
      {"\x1bOA\x1bOH\x1bOF", keys({key::Up, key::Home, key::End})},
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       keys({key::Home, key::End, key::Home, key::End, key::Home, key::End})},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       keys({key::Insert, key::Delete, key::PageUp, key::PageDown})},
      {"\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[24~",
       keys({key::F1, key::F4, key::F1 + 4, key::F10, key::F1 + 11})},
      {"\x1b[[A\x1b[[E", keys({key::F1, key::F1 + 4})},  // Linux console
      {"\x1b[Z", keys({key::BackTab})},
      {"\x1b[1;2D\x1b[1;2C\x1b[1;2H\x1b[1;2F\x1b[1;2A\x1b[1;2B",
       keys({key::ShiftLeft, key::ShiftRight, key::ShiftHome, key::ShiftEnd, key::ShiftUp,
             key::ShiftDown})},
      {"\x1b[1;3B\x1b\x1b[B\x1b\x1bOA", keys({key::AltDown, key::AltDown, key::Up})},
      {"\x1b[1;5C", keys({key::Right})},  // Ctrl is not told apart
      {"\x1bs\x1b"
       "F",
       keys({key::alt('s'), key::alt('f')})},
      {"\x1b", keys({key::Esc})},
      {"\x1b\x1b[A", keys({key::Up})},  // Alt+Up is Up
      {"\x1b\x1bx", keys({key::Esc, key::alt('x')})},
      {"\x1b[I\x1b[200~x", keys({'x'})},             // focus report, paste mark: dropped
      {"\xc3\xa9\xe2\x94\x80", keys({0x82, 0xC4})},  // é, ─ as code page 437
      {"\xe2\x82\xac", keys({})},                    // € has no cp437 code
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeAll(c.bytes), c.want) << "bytes: " << testing::PrintToString(c.bytes);
  }
}

TEST(InputDecoder, EscWaitsForTheDelayBeforeItIsAKey) {
  InputDecoder d;
  d.feed("\x1b");
  EXPECT_FALSE(d.next(false));
  EXPECT_TRUE(d.waiting());
  d.feed("x");  // arrives within the delay: Alt+x
  EXPECT_EQ(d.next(false), InputEvent(KeyEvent{key::alt('x')}));
  d.feed("\x1b[1;");  // a sequence cut in the middle waits too, then is dropped
  EXPECT_FALSE(d.next(false));
  EXPECT_FALSE(d.next(true));
  EXPECT_FALSE(d.waiting());
  d.feed("\x1bO");  // Esc O with nothing after it is Alt+O
  EXPECT_EQ(d.next(true), InputEvent(KeyEvent{key::alt('o')}));
}

TEST(InputDecoder, BytesAreCharactersWithoutUtf8) {
  EXPECT_EQ(decodeAll("\x82\xc4", false), keys({0x82, 0xC4}));
}

TEST(InputDecoder, SequencesCanArriveInPieces) {
  InputDecoder d;
  d.feed("\x1b[<0;1");
  EXPECT_FALSE(d.next(false));
  d.feed("0;5M");
  EXPECT_EQ(d.next(false), InputEvent(mouse(MouseAction::Press, 4, 9, 1)));
}

TEST(InputDecoder, MouseReports) {
  struct Case {
    const char* bytes;
    MouseEvent want;
  };
  const Case cases[] = {
      {"\x1b[<0;1;1M", mouse(MouseAction::Press, 0, 0, 1)},
      {"\x1b[<0;80;50m", mouse(MouseAction::Release, 49, 79, 1)},
      {"\x1b[<2;3;4M", mouse(MouseAction::Press, 3, 2, 3)},
      {"\x1b[<4;3;4M", mouse(MouseAction::Press, 3, 2, 1, true)},
      {"\x1b[<35;10;20M", mouse(MouseAction::Move, 19, 9, 0)},
      {"\x1b[<32;10;20M", mouse(MouseAction::Move, 19, 9, 1)},  // drag with the left button
      {"\x1b[<64;5;6M", mouse(MouseAction::WheelUp, 5, 4, 0)},
      {"\x1b[<65;5;6M", mouse(MouseAction::WheelDown, 5, 4, 0)},
      {"\x1b[M !!", mouse(MouseAction::Press, 0, 0, 1)},  // the old X10 form
      {"\x1b[M#!!", mouse(MouseAction::Release, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeAll(c.bytes), std::vector<InputEvent>{c.want})
        << "bytes: " << testing::PrintToString(c.bytes);
  }
  EXPECT_TRUE(decodeAll("\x1b[<0;0;0M").empty());   // no cell 0 in a report
  EXPECT_TRUE(decodeAll("\x1b[<66;5;6M").empty());  // sideways wheel
}

TEST(InputDecoder, ExtraSequencesFromTheTerminalDescription) {
  InputDecoder d;
  d.addSequence("\x1b[7$", key::ShiftHome);
  d.addSequence("x", key::F1);  // not an escape sequence: never taken over
  EXPECT_EQ(decodeAll(d, "\x1b[7$x"), keys({key::ShiftHome, 'x'}));
}

TEST(ClickCounter, SecondPressOnTheSameCellInTimeIsADoubleClick) {
  ClickCounter counter(400);
  auto press = [&](int row, int col, long ms, int button = 1) {
    MouseEvent e = mouse(MouseAction::Press, row, col, button);
    counter.count(e, ms);
    return e.clicks;
  };
  EXPECT_EQ(press(3, 4, 1000), 1);
  EXPECT_EQ(press(3, 4, 1300), 2);
  EXPECT_EQ(press(3, 4, 1400), 1);     // a third press starts anew
  EXPECT_EQ(press(3, 4, 2000), 1);     // too late
  EXPECT_EQ(press(3, 5, 2100), 1);     // another cell
  EXPECT_EQ(press(3, 5, 2200, 3), 1);  // another button
}
