#include "forms/term/console_input.h"

#include <algorithm>
#include <optional>

#include "forms/cp437.h"

namespace forms {

namespace {

// A key held down for long can report a large repeat count at once; more than a screenful of
// the same key is never wanted.
constexpr WORD kMostRepeats = 80;

struct Modifiers {
  bool shift = false, ctrl = false, alt = false;
};

Modifiers modifiersOf(DWORD state) {
  return {(state & SHIFT_PRESSED) != 0, (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0,
          (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0};
}

// The keys that are named by their virtual-key code rather than by a character.
std::optional<int> namedKey(WORD vk, Modifiers m) {
  switch (vk) {
    case VK_UP:
      return m.shift ? key::ShiftUp : key::Up;
    case VK_DOWN:
      if (m.alt) return key::AltDown;
      return m.shift ? key::ShiftDown : key::Down;
    case VK_LEFT:
      return m.shift ? key::ShiftLeft : key::Left;
    case VK_RIGHT:
      return m.shift ? key::ShiftRight : key::Right;
    case VK_HOME:
      return m.shift ? key::ShiftHome : key::Home;
    case VK_END:
      return m.shift ? key::ShiftEnd : key::End;
    case VK_PRIOR:
      return key::PageUp;
    case VK_NEXT:
      return key::PageDown;
    case VK_INSERT:
      return key::Insert;
    case VK_DELETE:
      return key::Delete;
    case VK_TAB:
      return m.shift ? key::BackTab : key::Tab;
    case VK_ESCAPE:
      return key::Esc;
    case VK_BACK:
      return m.alt ? key::AltBackspace : key::Backspace;
    case VK_RETURN:
      return key::Enter;
    default:
      break;
  }
  if (vk >= VK_F1 && vk <= VK_F12) return key::F1 + (vk - VK_F1);
  return std::nullopt;
}

// A typed character as its code page 437 code: control codes as they came, characters the
// code page cannot show (and DEL, and surrogate halves) as nothing.
std::optional<int> characterCode(wchar_t c) {
  if (c == 0 || c == 127 || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  if (c < 32) return static_cast<int>(c);
  const auto byte = charset::cp437FromUnicode(static_cast<char32_t>(c));
  if (!byte || *byte < 32 || *byte == 127) return std::nullopt;
  return static_cast<int>(*byte);
}

std::optional<int> keyCode(const KEY_EVENT_RECORD& k) {
  const Modifiers m = modifiersOf(k.dwControlKeyState);
  const WORD vk = k.wVirtualKeyCode;
  if (const auto named = namedKey(vk, m)) return named;
  const auto typed = characterCode(k.uChar.UnicodeChar);
  // Right Alt on many keyboards is AltGr, which the console reports as Ctrl+Alt: whatever
  // character it makes is that character.
  if (m.alt && m.ctrl) return typed && *typed >= 32 ? typed : std::nullopt;
  if (m.alt) {
    // The console may or may not fill in the character of an Alt chord; the key says which.
    int c = typed && *typed >= 32 ? *typed : 0;
    if (c == 0 && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) c = vk;
    if (c == 0) return std::nullopt;
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    return key::AltBase + c;
  }
  if (m.ctrl && !typed && vk >= 'A' && vk <= 'Z') return key::ctrl(static_cast<char>(vk));
  return typed;
}

void translateKey(const KEY_EVENT_RECORD& k, std::vector<InputEvent>& out) {
  if (!k.bKeyDown) {
    // A character typed as Alt and its number on the keypad comes with the release of Alt.
    if (k.wVirtualKeyCode == VK_MENU) {
      if (const auto typed = characterCode(k.uChar.UnicodeChar); typed && *typed >= 32)
        out.emplace_back(std::in_place_type<KeyEvent>, KeyEvent{*typed});
    }
    return;
  }
  const auto code = keyCode(k);
  if (!code) return;
  const WORD times = std::clamp<WORD>(k.wRepeatCount, 1, kMostRepeats);
  for (WORD i = 0; i < times; ++i) out.emplace_back(std::in_place_type<KeyEvent>, KeyEvent{*code});
}

// The console's buttons in the toolkit's numbering (1 left, 2 middle, 3 right).
struct Button {
  DWORD mask;
  int number;
};
constexpr Button kButtons[] = {
    {FROM_LEFT_1ST_BUTTON_PRESSED, 1},
    {FROM_LEFT_2ND_BUTTON_PRESSED, 2},
    {RIGHTMOST_BUTTON_PRESSED, 3},
};
constexpr DWORD kButtonMask =
    FROM_LEFT_1ST_BUTTON_PRESSED | FROM_LEFT_2ND_BUTTON_PRESSED | RIGHTMOST_BUTTON_PRESSED;

int heldButton(DWORD buttons) {
  for (const Button& b : kButtons) {
    if (buttons & b.mask) return b.number;
  }
  return 0;
}

void translateMouse(const MOUSE_EVENT_RECORD& m, ConsoleInputState& state,
                    std::vector<InputEvent>& out) {
  MouseEvent base;
  base.row = m.dwMousePosition.Y;
  base.col = m.dwMousePosition.X;
  base.shift = (m.dwControlKeyState & SHIFT_PRESSED) != 0;
  if (m.dwEventFlags & MOUSE_WHEELED) {
    // The wheel's distance is the high word, signed: away from the user is up.
    const auto delta = static_cast<short>(HIWORD(m.dwButtonState));
    if (delta == 0) return;
    base.action = delta > 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
    out.emplace_back(std::in_place_type<MouseEvent>, base);
    return;
  }
  if (m.dwEventFlags & MOUSE_HWHEELED) return;
  const DWORD now = m.dwButtonState & kButtonMask;
  const DWORD was = state.buttons;
  state.buttons = now;
  bool changed = false;
  for (const Button& b : kButtons) {
    const bool down = (now & b.mask) != 0;
    if (down == ((was & b.mask) != 0)) continue;
    changed = true;
    MouseEvent e = base;
    e.action = down ? MouseAction::Press : MouseAction::Release;
    e.button = b.number;
    if (down && (m.dwEventFlags & DOUBLE_CLICK)) e.clicks = 2;
    out.emplace_back(std::in_place_type<MouseEvent>, e);
  }
  if (!changed && (m.dwEventFlags & MOUSE_MOVED)) {
    base.action = MouseAction::Move;
    base.button = heldButton(now);
    out.emplace_back(std::in_place_type<MouseEvent>, base);
  }
}

}  // namespace

void translateInput(const INPUT_RECORD& record, ConsoleInputState& state,
                    std::vector<InputEvent>& out) {
  switch (record.EventType) {
    case KEY_EVENT:
      translateKey(record.Event.KeyEvent, out);
      break;
    case MOUSE_EVENT:
      translateMouse(record.Event.MouseEvent, state, out);
      break;
    case WINDOW_BUFFER_SIZE_EVENT: {
      const COORD size = record.Event.WindowBufferSizeEvent.dwSize;
      if (size.X > 0 && size.Y > 0)
        out.emplace_back(std::in_place_type<ResizeEvent>, ResizeEvent{size.Y, size.X});
      break;
    }
    default:
      break;
  }
}

}  // namespace forms
