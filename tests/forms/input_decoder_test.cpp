#include "forms/term/input_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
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
  for (int c : codes) out.emplace_back(std::in_place_type<KeyEvent>, c);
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
      {"\x1b\x7f\x1b\x08\x19", keys({key::AltBackspace, key::AltBackspace, key::ctrl('y')})},
      {"\x1b", keys({key::Esc})},
      {"\x1b\x1b[A", keys({key::Up})},  // Alt+Up is Up
      {"\x1b\x1bx", keys({key::Esc, key::alt('x')})},
      {"\x1b[I\x1b[Ox", keys({'x'})},                           // focus reports: dropped
      {"\x1bO\x1b[A\x1b[[\x1b[B", keys({key::Up, key::Down})},  // cut short by the next Esc
      {"\xc3\xa9\xe2\x94\x80", keys({0x82, 0xC4})},             // é, ─ as code page 437
      {"\xe2\x82\xac", keys({})},                               // € has no cp437 code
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

namespace {

// The same bytes fed in pieces, cut before each offset in cuts, the events taken after each
// piece as the terminal takes them, and the Esc delay passing at the end.
std::vector<InputEvent> decodeSplit(InputDecoder& d, std::string_view bytes,
                                    const std::vector<std::size_t>& cuts) {
  std::vector<InputEvent> out;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    d.feed(bytes.substr(from, cut - from));
    from = cut;
    while (auto e = d.next(false)) out.push_back(*e);
  }
  d.feed(bytes.substr(from));
  while (auto e = d.next(false)) out.push_back(*e);
  while (auto e = d.next(true)) out.push_back(*e);
  return out;
}

}  // namespace

TEST(InputDecoder, HowTheReadsSplitTheBytesChangesNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::size_t> cuts;
    std::vector<InputEvent> want;
  };
  const Case cases[] = {
      {"Alt+Down cut after the second Esc", "\x1b\x1b[B", {2}, keys({key::AltDown})},
      {"Alt+Down cut after the first Esc", "\x1b\x1b[B", {1, 3}, keys({key::AltDown})},
      {"Esc Esc and a letter", "\x1b\x1bx", {2}, keys({key::Esc, key::alt('x')})},
      {"a character cut between its bytes", "\xe2\x94\x80", {1, 2}, keys({0xC4})},
      {"Alt + a character cut in it", "\x1b\xc3\xa9", {2}, keys({key::AltBase + 0x82})},
      {"a terminal's own sequence cut in it", "\x1b[7$x", {3}, keys({key::ShiftHome, 'x'})},
  };
  for (const Case& c : cases) {
    InputDecoder whole, split;
    whole.addSequence("\x1b[7$", key::ShiftHome);
    split.addSequence("\x1b[7$", key::ShiftHome);
    EXPECT_EQ(decodeAll(whole, c.bytes), c.want) << c.name << ", in one read";
    EXPECT_EQ(decodeSplit(split, c.bytes, c.cuts), c.want) << c.name << ", in pieces";
  }
}

TEST(InputDecoder, AfterTheDelayOnlyDefinedKeysComeOut) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<InputEvent> want;
  };
  const Case cases[] = {
      {"Esc Esc is Esc twice", "\x1b\x1b", keys({key::Esc, key::Esc})},
      {"Esc before a cut character is dropped with it", "\x1b\xc3", keys({})},
      {"and before a longer cut one", "\x1b\xe2\x94", keys({})},
      {"Alt before a cut sequence is dropped with it", "\x1b\x1b[1;", keys({})},
      {"Esc [ is Alt+[", "\x1b[", keys({key::alt('[')})},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.want) << c.name;
  // A byte that cannot continue a character ends it at once, without waiting for the delay.
  InputDecoder d;
  d.feed("\xe2x");
  EXPECT_EQ(d.next(false), InputEvent(KeyEvent{'x'}));
}

// Random byte streams, made mostly of the pieces of key sequences, mouse reports and UTF-8,
// give the same events in one read as cut into random pieces, and every key is a defined code.
TEST(InputDecoder, RandomStreamsDecodeAlikeHoweverTheyAreCut) {
  const std::vector<std::string> pieces = {
      "\x1b", "\x1b", "\x1b", "[",    "[",    "O",  "<",    "M",    "m",         "~",
      ";",    "0",    "1",    "2",    "3",    "5",  "7",    "6",    "4",         "A",
      "B",    "D",    "P",    "$",    "x",    "\r", "\x7f", "\x01", "\xc3",      "\xa9",
      "\xe2", "\x94", "\x80", "\xf0", "\xff", " ",  "!",    "#",    "\x1b[200~", "\x1b[201~"};
  std::mt19937 random(20261224);
  auto below = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    for (std::size_t n = 1 + below(30); n > 0; --n) bytes += pieces[below(pieces.size())];
    std::vector<std::size_t> cuts;
    for (std::size_t at = 1; at < bytes.size(); ++at)
      if (below(3) == 0) cuts.push_back(at);
    const bool utf8 = round % 4 != 0;
    InputDecoder whole(utf8), split(utf8);
    whole.addSequence("\x1b[7$", key::ShiftHome);
    split.addSequence("\x1b[7$", key::ShiftHome);
    const std::vector<InputEvent> once = decodeAll(whole, bytes);
    ASSERT_EQ(decodeSplit(split, bytes, cuts), once) << testing::PrintToString(bytes);
    for (const InputEvent& e : once) {
      const auto* k = std::get_if<KeyEvent>(&e);
      ASSERT_TRUE(k == nullptr || key::isDefined(k->code))
          << k->code << " from " << testing::PrintToString(bytes);
    }
  }
}

// Typed characters are read as strict UTF-8 and become their code page 437 codes; an overlong
// form is no character, and the picture of a control code is no key.
TEST(InputDecoder, TypedCharactersBecomeTheirCodePage437Codes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<InputEvent> want;
  };
  const Case cases[] = {
      {"e acute and a box corner", "\xc3\xa9\xe2\x94\x8c", keys({0x82, 0xDA})},
      {"no byte shows the euro sign", "\xe2\x82\xac!", keys({'!'})},
      {"overlong A",
       "\xc1\x81"
       "B",
       keys({'B'})},
      {"overlong blank in three bytes",
       "\xe0\x80\xa0"
       "B",
       keys({'B'})},
      {"Alt and an overlong letter", "\x1b\xc1\xa1", keys({})},
      {"the smiley of Ctrl+A and the house of Backspace", "\xe2\x98\xba\xe2\x8c\x82x", keys({'x'})},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.want) << c.name;
}

// A bracketed paste is one event of code page 437 text, whatever it holds; line ends and Esc
// in it are text, not keys.
TEST(InputDecoder, APasteIsOneEvent) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<InputEvent> want;
  };
  const Case cases[] = {
      {"lines", "\x1b[200~ab\r\nc\x1b[201~x", {PasteEvent{"ab\r\nc"}, KeyEvent{'x'}}},
      {"keys in it are text", "\x1b[200~\x1b[A\x1b\x1b[201~", {PasteEvent{"\x1b[A\x1b"}}},
      {"UTF-8, as typed",
       "\x1b[200~\xc3\xa9\xe2\x98\xba\xe2\x82\xac\xc1\x81!\x1b[201~",
       {PasteEvent{"\x82!"}}},
      {"empty", "\x1b[200~\x1b[201~", {PasteEvent{""}}},
      {"an end marker alone is dropped", "\x1b[201~y", {KeyEvent{'y'}}},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.want) << c.name;
  EXPECT_EQ(decodeAll("\x1b[200~\x82\x1b[201~", false),
            std::vector<InputEvent>{PasteEvent{"\x82"}});

  // The end marker cut in two is no text; a paste whose rest is late comes in two events, and
  // what follows its end is keys again.
  InputDecoder d;
  d.feed("\x1b[200~ab\x1b[20");
  EXPECT_FALSE(d.next(false));
  d.feed("1~z");
  EXPECT_EQ(d.next(false), InputEvent(PasteEvent{"ab"}));
  EXPECT_EQ(d.next(false), InputEvent(KeyEvent{'z'}));
  d.feed("\x1b[200~c\r");
  EXPECT_FALSE(d.next(false));
  EXPECT_TRUE(d.waiting());
  EXPECT_EQ(d.next(true), InputEvent(PasteEvent{"c\r"}));
  EXPECT_FALSE(d.waiting());
  d.feed("d\r\x1b[201~e");
  EXPECT_EQ(d.next(false), InputEvent(PasteEvent{"d\r"}));
  EXPECT_EQ(d.next(false), InputEvent(KeyEvent{'e'}));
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
  EXPECT_TRUE(decodeAll("\x1b[M  !").empty());      // nor in the X10 form
}

TEST(InputDecoder, ExtraSequencesFromTheTerminalDescription) {
  InputDecoder d;
  d.addSequence("\x1b[7$", key::ShiftHome);
  d.addSequence("\x1b[7$~", key::ShiftEnd);  // the longest that the bytes start with wins
  d.addSequence("x", key::F1);               // not an escape sequence: never taken over
  EXPECT_EQ(decodeAll(d, "\x1b[7$x\x1b[7$~x"), keys({key::ShiftHome, 'x', key::ShiftEnd, 'x'}));
  // The start of a longer sequence waits for its end.
  d.feed("\x1b[7");
  EXPECT_EQ(d.next(false), std::nullopt);
  d.feed("$~");
  EXPECT_EQ(d.next(false), std::optional<InputEvent>(KeyEvent{key::ShiftEnd}));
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
