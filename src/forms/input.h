#pragma once
// One stream of input events: keys, mouse and resize.

#include <cstdint>
#include <string>
#include <variant>

namespace forms {

// Key codes. Characters are their code page 437 codes (32..255) with Backspace 8, Tab 9 and
// Enter 13 as in the classic forms; everything else lives above 255.
namespace key {
// Ctrl+C, the interrupt key: the quit command of the window it is pressed in.
inline constexpr int CtrlC = 3;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
inline constexpr int Up = 0x101;
inline constexpr int Down = 0x102;
inline constexpr int Left = 0x103;
inline constexpr int Right = 0x104;
inline constexpr int Home = 0x105;
inline constexpr int End = 0x106;
inline constexpr int PageUp = 0x107;
inline constexpr int PageDown = 0x108;
inline constexpr int Insert = 0x109;
inline constexpr int Delete = 0x10A;
inline constexpr int BackTab = 0x10B;  // Shift+Tab
inline constexpr int F1 = 0x110;       // F1..F12 are F1 + 0..11
inline constexpr int F4 = F1 + 3;
inline constexpr int F10 = F1 + 9;
inline constexpr int ShiftLeft = 0x120;
inline constexpr int ShiftRight = 0x121;
inline constexpr int ShiftHome = 0x122;
inline constexpr int ShiftEnd = 0x123;
inline constexpr int ShiftUp = 0x124;
inline constexpr int ShiftDown = 0x125;
inline constexpr int AltBase = 0x200;  // Alt+c is AltBase + lower-case c
inline constexpr int AltDown = 0x300;
inline constexpr int AltBackspace = 0x301;
// Ctrl+letter arrives as its control byte (1..26).
inline constexpr int ctrl(char c) {
  return (c >= 'a' && c <= 'z' ? c - 'a' : c - 'A') + 1;
}
inline constexpr int alt(char c) {
  return AltBase + ((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
}
inline constexpr bool isAlt(int k) {
  return k > AltBase && k < AltBase + 0x100;
}
inline constexpr char altLetter(int k) {
  return static_cast<char>(k - AltBase);
}
inline constexpr bool isCharacter(int k) {
  return k >= 32 && k <= 255;
}
// Whether k is one of the codes above: a control byte (0..31) or character as it came, a
// named key, Alt + a character (letters in lower case), Alt+Down or Alt+Backspace.
inline constexpr bool isDefined(int k) {
  const int altOf = k - AltBase;
  return (k >= 0 && k <= 255) || (k >= Up && k <= BackTab) || (k >= F1 && k < F1 + 12) ||
         (k >= ShiftLeft && k <= ShiftDown) ||
         (isCharacter(altOf) && altOf != 127 && !(altOf >= 'A' && altOf <= 'Z')) || k == AltDown ||
         k == AltBackspace;
}
}  // namespace key

struct KeyEvent {
  int code = 0;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

enum class MouseAction : std::uint8_t { Press, Release, Move, WheelUp, WheelDown };

struct MouseEvent {
  MouseAction action = MouseAction::Move;
  int row = 0;
  int col = 0;
  int button = 0;  // 1 left, 2 middle, 3 right; 0 none (a move with no button held)
  bool shift = false;
  // 2 for the second press of a double click (same cell, within the double-click time); the
  // terminal decides, so scripts can say it plainly.
  int clicks = 1;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

struct ResizeEvent {
  int rows = 0;
  int cols = 0;
  friend bool operator==(const ResizeEvent&, const ResizeEvent&) = default;
};

// Text pasted from the terminal's clipboard (bracketed paste), as code page 437 bytes; control
// codes (line ends, Tab) are kept as they came, characters without a code page 437 glyph are
// left out.
struct PasteEvent {
  std::string text;
  friend bool operator==(const PasteEvent&, const PasteEvent&) = default;
};

// No input within the timeout.
struct NoEvent {
  friend bool operator==(const NoEvent&, const NoEvent&) = default;
};

// The process was asked to end: the terminal hung up, or a termination signal came from
// outside. What is unsaved can still be kept before the program ends.
struct EndEvent {
  int signal = 0;
  friend bool operator==(const EndEvent&, const EndEvent&) = default;
};

using InputEvent = std::variant<NoEvent, KeyEvent, MouseEvent, ResizeEvent, EndEvent, PasteEvent>;

}  // namespace forms
