/*
 * Feeds hand-built Windows console records to translateInput and compares the toolkit events that
 * come out. A list of records runs through one ConsoleInputState, so later records are read in the
 * light of earlier ones: a mouse record tells which buttons are held now, and a press or release
 * follows from the change. Keys are checked one record at a time from a table of named cases,
 * while repeats, mouse sequences, the wheel and resizing have tests of their own. A record may
 * give no event, one or several.
 */
#include "forms/term/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forms {
namespace {

// The defaults describe a single press without modifiers. A zero c is a key that delivers no
// character, such as an arrow, or a chord reported without one.
INPUT_RECORD keyRecord(WORD vk, wchar_t c, DWORD modifiers = 0, bool down = true, WORD repeat = 1) {
  INPUT_RECORD r{};
  r.EventType = KEY_EVENT;
  r.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  r.Event.KeyEvent.wRepeatCount = repeat;
  r.Event.KeyEvent.wVirtualKeyCode = vk;
  r.Event.KeyEvent.uChar.UnicodeChar = c;
  r.Event.KeyEvent.dwControlKeyState = modifiers;
  return r;
}

// Takes the column first, like the console's COORD, whereas mouse() below takes the row first:
// column 5, row 2 here is expected there as 2, 5. The buttons are the full set held at that
// moment, not the one that changed.
INPUT_RECORD mouseRecord(SHORT col, SHORT row, DWORD buttons, DWORD flags, DWORD modifiers = 0) {
  INPUT_RECORD r{};
  r.EventType = MOUSE_EVENT;
  r.Event.MouseEvent.dwMousePosition = {col, row};
  r.Event.MouseEvent.dwButtonState = buttons;
  r.Event.MouseEvent.dwEventFlags = flags;
  r.Event.MouseEvent.dwControlKeyState = modifiers;
  return r;
}

// The state lives for one call only, so records that depend on each other, such as a press and its
// release, must be passed in the same list.
std::vector<InputEvent> translate(const std::vector<INPUT_RECORD>& records) {
  ConsoleInputState state;
  std::vector<InputEvent> out;
  for (const INPUT_RECORD& r : records) translateInput(r, state, out);
  return out;
}

// The name becomes part of the test's name through the generator at the end of the list, so it
// must be unique and free of blanks.
struct KeyCase {
  std::string name;
  INPUT_RECORD record;
  int code;  // -1: no event
};

class ConsoleKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ConsoleKeys, GiveTheToolkitsCode) {
  const std::vector<InputEvent> events = translate({GetParam().record});
  if (GetParam().code < 0) {
    EXPECT_TRUE(events.empty());
    return;
  }
  // An ASSERT, because it leaves the test before events[0] is read from an empty vector.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], InputEvent(KeyEvent{GetParam().code}));
}

// Plain Alt cases mostly use the left key. RIGHT_ALT_PRESSED is spelled out below, alone for
// AltDigit and together with kCtrl for AltGr, which Windows reports as right Alt plus left Ctrl.
constexpr DWORD kShift = SHIFT_PRESSED;
constexpr DWORD kAlt = LEFT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED;

// For ordinary typing the character gives the code, so U+00C4 becomes 0x8E; for keys without one
// the virtual key decides, and a modifier can select a variant such as ShiftUp. Ctrl+Y must give
// the same code whether the record holds character 25 or 0. A release yields nothing, except that
// of VK_MENU carrying a character: U+00E9 comes out as 0x82.
INSTANTIATE_TEST_SUITE_P(
    Records, ConsoleKeys,
    testing::Values(KeyCase{"Letter", keyRecord('A', L'a'), 'a'},
                    KeyCase{"CapitalLetter", keyRecord('A', L'A', kShift), 'A'},
                    // Typed characters beyond ASCII as their code page 437 codes.
                    KeyCase{"AUmlaut", keyRecord(0xDE, L'\u00C4', kShift), 0x8E},
                    KeyCase{"SharpS", keyRecord(0xDB, L'\u00DF'), 0xE1},
                    KeyCase{"NoGlyphInTheCodePage", keyRecord(0, L'\u20AC'), -1},
                    KeyCase{"SurrogateHalf", keyRecord(0, static_cast<wchar_t>(0xD83D)), -1},
                    KeyCase{"Up", keyRecord(VK_UP, 0), key::Up},
                    KeyCase{"ShiftUp", keyRecord(VK_UP, 0, kShift), key::ShiftUp},
                    KeyCase{"Down", keyRecord(VK_DOWN, 0), key::Down},
                    KeyCase{"AltDown", keyRecord(VK_DOWN, 0, kAlt), key::AltDown},
                    KeyCase{"ShiftLeft", keyRecord(VK_LEFT, 0, kShift), key::ShiftLeft},
                    KeyCase{"Right", keyRecord(VK_RIGHT, 0), key::Right},
                    KeyCase{"Home", keyRecord(VK_HOME, 0), key::Home},
                    KeyCase{"ShiftHome", keyRecord(VK_HOME, 0, kShift), key::ShiftHome},
                    KeyCase{"End", keyRecord(VK_END, 0), key::End},
                    KeyCase{"ShiftEnd", keyRecord(VK_END, 0, kShift), key::ShiftEnd},
                    KeyCase{"PageUp", keyRecord(VK_PRIOR, 0), key::PageUp},
                    KeyCase{"PageDown", keyRecord(VK_NEXT, 0), key::PageDown},
                    KeyCase{"Insert", keyRecord(VK_INSERT, 0), key::Insert},
                    KeyCase{"Delete", keyRecord(VK_DELETE, 0), key::Delete},
                    KeyCase{"F1", keyRecord(VK_F1, 0), key::F1},
                    KeyCase{"F10", keyRecord(VK_F10, 0), key::F10},
                    KeyCase{"F12", keyRecord(VK_F12, 0), key::F1 + 11},
                    KeyCase{"Tab", keyRecord(VK_TAB, L'\t'), key::Tab},
                    KeyCase{"ShiftTab", keyRecord(VK_TAB, L'\t', kShift), key::BackTab},
                    KeyCase{"Esc", keyRecord(VK_ESCAPE, 0), key::Esc},
                    KeyCase{"Backspace", keyRecord(VK_BACK, L'\b'), key::Backspace},
                    KeyCase{"AltBackspace", keyRecord(VK_BACK, L'\b', kAlt), key::AltBackspace},
                    KeyCase{"Enter", keyRecord(VK_RETURN, L'\r'), key::Enter},
                    // Alt chords with and without the character filled in, always in lower case.
                    KeyCase{"AltLetter", keyRecord('F', L'f', kAlt), key::alt('f')},
                    KeyCase{"AltLetterWithoutCharacter", keyRecord('F', 0, kAlt), key::alt('f')},
                    KeyCase{"AltShiftLetter", keyRecord('F', L'F', kAlt | kShift), key::alt('f')},
                    KeyCase{"AltDigit", keyRecord('3', 0, RIGHT_ALT_PRESSED), key::AltBase + '3'},
                    // AltGr is Ctrl+Alt to the console: its character is the key.
                    KeyCase{"AltGrCharacter", keyRecord('Q', L'@', RIGHT_ALT_PRESSED | kCtrl), '@'},
                    KeyCase{"AltGrNothing", keyRecord('Q', 0, RIGHT_ALT_PRESSED | kCtrl), -1},
                    KeyCase{"CtrlC", keyRecord('C', 3, kCtrl), key::CtrlC},
                    KeyCase{"CtrlY", keyRecord('Y', 25, kCtrl), key::ctrl('y')},
                    KeyCase{"CtrlLetterWithoutCharacter", keyRecord('Y', 0, kCtrl), key::ctrl('y')},
                    KeyCase{"ShiftAlone", keyRecord(VK_SHIFT, 0, kShift), -1},
                    KeyCase{"Release", keyRecord('A', L'a', 0, false), -1},
                    // Alt and a number on the keypad: the character comes with the release of Alt.
                    KeyCase{"AltNumpadCharacter", keyRecord(VK_MENU, L'\u00E9', 0, false), 0x82}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// One record with a repeat count of 3 must become three separate events, not one event with a
// count.
TEST(ConsoleInput, KeyHeldDownRepeats) {
  const auto events = translate({keyRecord(VK_DOWN, 0, 0, true, 3)});
  EXPECT_EQ(events, std::vector<InputEvent>(3, KeyEvent{key::Down}));
}

// Buttons are numbered 1 left, 2 middle, 3 right, and 0 for none. Clicks stay at 1 for moves and
// releases too, so a double click shows only as 2 on its press.
MouseEvent mouse(MouseAction action, int row, int col, int button, int clicks = 1,
                 bool shift = false) {
  MouseEvent e;
  e.action = action;
  e.row = row;
  e.col = col;
  e.button = button;
  e.clicks = clicks;
  e.shift = shift;
  return e;
}

// The third record moves with the left button still held and becomes a Move with button 1, a drag;
// the fourth holds nothing, so button 1 is reported released. The last one adds the middle button
// while the right stays down, and only the newly set bit gives a Press.
TEST(ConsoleInput, MousePressDragReleaseAndDoubleClick) {
  constexpr DWORD left = FROM_LEFT_1ST_BUTTON_PRESSED;
  const auto events = translate({
      mouseRecord(4, 2, 0, MOUSE_MOVED),
      mouseRecord(5, 2, left, 0),
      mouseRecord(6, 3, left, MOUSE_MOVED),
      mouseRecord(6, 3, 0, 0),
      mouseRecord(6, 3, left, DOUBLE_CLICK),
      mouseRecord(6, 3, 0, 0),
      mouseRecord(7, 1, RIGHTMOST_BUTTON_PRESSED, 0, SHIFT_PRESSED),
      mouseRecord(7, 1, RIGHTMOST_BUTTON_PRESSED | FROM_LEFT_2ND_BUTTON_PRESSED, 0),
  });
  const std::vector<InputEvent> expected = {
      mouse(MouseAction::Move, 2, 4, 0),           mouse(MouseAction::Press, 2, 5, 1),
      mouse(MouseAction::Move, 3, 6, 1),           mouse(MouseAction::Release, 3, 6, 1),
      mouse(MouseAction::Press, 3, 6, 1, 2),       mouse(MouseAction::Release, 3, 6, 1),
      mouse(MouseAction::Press, 1, 7, 3, 1, true), mouse(MouseAction::Press, 1, 7, 2),
  };
  EXPECT_EQ(events, expected);
}

TEST(ConsoleInput, WheelBothWaysAndSidewaysIgnored) {
  // The wheel's distance is a signed 16-bit value in the high word of the button state. Hence -120
  // is cut to a WORD, 0xFF88, before the shift and becomes 0xFF880000; its sign makes it
  // WheelDown.
  const auto events = translate({
      mouseRecord(1, 1, static_cast<DWORD>(120) << 16, MOUSE_WHEELED),
      mouseRecord(1, 1, static_cast<DWORD>(static_cast<WORD>(-120)) << 16, MOUSE_WHEELED),
      mouseRecord(1, 1, static_cast<DWORD>(120) << 16, MOUSE_HWHEELED),
  });
  const std::vector<InputEvent> expected = {mouse(MouseAction::WheelUp, 1, 1, 0),
                                            mouse(MouseAction::WheelDown, 1, 1, 0)};
  EXPECT_EQ(events, expected);
}

TEST(ConsoleInput, NewBufferSizeIsAResizeAndFocusIsNothing) {
  INPUT_RECORD size{};
  size.EventType = WINDOW_BUFFER_SIZE_EVENT;
  // The console gives width before height, so 100 by 40 is expected as ResizeEvent{40, 100}.
  size.Event.WindowBufferSizeEvent.dwSize = {100, 40};
  INPUT_RECORD focus{};
  focus.EventType = FOCUS_EVENT;
  focus.Event.FocusEvent.bSetFocus = TRUE;
  const std::vector<InputEvent> expected = {ResizeEvent{40, 100}};
  EXPECT_EQ(translate({size, focus}), expected);
}

}  // namespace
}  // namespace forms
