#include "forms/term/input_decoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "charset/cp437.h"

namespace forms {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteEnd = "\x1b[201~";
// A paste is typed into a box of at most 15 characters: what is beyond this is not kept.
constexpr std::size_t kPasteLimit = 64 * 1024;

// A typed character as its code page 437 code. The pictures of the control codes and the house
// sign stand for bytes that are keys of their own (Ctrl+A, Backspace...), so typing one gives
// nothing.
int typedCharacter(char32_t c) {
  const std::optional<std::uint8_t> byte = charset::cp437FromUnicode(c);
  if (!byte || *byte < 32 || *byte == 127) return -1;
  return *byte;
}

int controlKey(unsigned char b) {
  switch (b) {
    case 127:
    case 8:
      return key::Backspace;
    case 10:
    case 13:
      return key::Enter;
    default:
      return b;
  }
}

// The xterm modifier parameter (1 + shift 1, alt 2, ctrl 4).
struct Modifiers {
  bool shift = false, alt = false;
};
Modifiers modifiers(int param) {
  int bits = param > 1 ? param - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0};
}

int cursorKey(char final, Modifiers m) {
  switch (final) {
    case 'A':
      return m.shift ? key::ShiftUp : key::Up;
    case 'B':
      return m.shift ? key::ShiftDown : m.alt ? key::AltDown : key::Down;
    case 'C':
      return m.shift ? key::ShiftRight : key::Right;
    case 'D':
      return m.shift ? key::ShiftLeft : key::Left;
    case 'H':
      return m.shift ? key::ShiftHome : key::Home;
    case 'F':
      return m.shift ? key::ShiftEnd : key::End;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return key::F1 + (final - 'P');
    case 'Z':
      return key::BackTab;
    default:
      return 0;
  }
}

int tildeKey(int n, Modifiers m) {
  switch (n) {
    case 1:
    case 7:
      return m.shift ? key::ShiftHome : key::Home;
    case 2:
      return key::Insert;
    case 3:
      return key::Delete;
    case 4:
    case 8:
      return m.shift ? key::ShiftEnd : key::End;
    case 5:
      return key::PageUp;
    case 6:
      return key::PageDown;
    default:
      break;
  }
  if (n >= 11 && n <= 15) return key::F1 + (n - 11);
  if (n >= 17 && n <= 21) return key::F1 + 5 + (n - 17);
  if (n == 23 || n == 24) return key::F1 + 10 + (n - 23);
  return 0;
}

// A byte that can stand in a key sequence; any other (a control byte, Esc, a byte above 126)
// is no part of it and starts what comes next.
bool continuesSequence(char c) {
  return c >= 0x20 && c <= 0x7E;
}

// The button byte of a mouse report (SGR or the old X10 form) as an event.
MouseEvent mouseFromReport(int b, int col, int row, bool release) {
  MouseEvent e;
  e.row = row;
  e.col = col;
  e.shift = (b & 4) != 0;
  int low = b & 3;
  if (b & 64) {
    e.action = low == 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
  } else if (b & 32) {
    e.action = MouseAction::Move;
    e.button = low == 3 ? 0 : low + 1;
  } else if (release || low == 3) {
    e.action = MouseAction::Release;
    e.button = low == 3 ? 1 : low + 1;  // X10 releases do not say which button
  } else {
    e.action = MouseAction::Press;
    e.button = low + 1;
  }
  return e;
}

}  // namespace

InputDecoder::InputDecoder(bool utf8) : utf8_(utf8) {}

void InputDecoder::feed(std::string_view bytes) {
  buffer_.append(bytes);
}

void InputDecoder::addSequence(std::string sequence, int code) {
  if (sequence.size() <= 1 || sequence[0] != kEsc) return;
  extraLongest_ = std::max(extraLongest_, sequence.size());
  extra_[std::move(sequence)] = code;
}

std::optional<InputEvent> InputDecoder::next(bool escTimedOut) {
  for (;;) {
    if (pasting_) {
      std::optional<InputEvent> paste = nextPaste(escTimedOut);
      if (paste || pasting_) return paste;
    }
    if (buffer_.empty()) return std::nullopt;
    InputEvent event;
    std::size_t used = 0;
    const std::string_view s = buffer_;
    Scan scan = s[0] == kEsc ? decodeEscape(s, event, used) : decodeCharacter(s, event, used);
    if (scan == Scan::Incomplete) {
      if (!escTimedOut) return std::nullopt;
      // Nothing more came within the delay. What is held is one unfinished event at most.
      const auto second = s.size() > 1 ? static_cast<unsigned char>(s[1]) : 0;
      if (s[0] == kEsc && (s.size() == 1 || (s.size() == 2 && second == kEsc))) {
        event = KeyEvent{key::Esc};  // Esc Esc: the first, then the second alone
        used = 1;
      } else if (s[0] == kEsc && s.size() == 2 && second >= 32 && second < 127) {
        event = KeyEvent{key::alt(static_cast<char>(second))};  // Esc [ or Esc O
        used = 2;
      } else {
        buffer_.clear();  // a cut sequence or character, with or without an Esc before it
        return std::nullopt;
      }
      scan = Scan::Complete;
    }
    buffer_.erase(0, used);
    if (scan == Scan::PasteStart) pasting_ = true;
    if (scan == Scan::Complete) return event;
  }
}

std::optional<InputEvent> InputDecoder::nextPaste(bool escTimedOut) {
  if (const std::size_t end = buffer_.find(kPasteEnd); end != std::string::npos) {
    keepPasted(std::string_view(buffer_).substr(0, end));
    buffer_.erase(0, end + kPasteEnd.size());
    pasting_ = false;
    return PasteEvent{pasteText(std::exchange(pasted_, {}))};
  }
  // Everything but what may be the start of the end marker is pasted text.
  std::size_t held = std::min(buffer_.size(), kPasteEnd.size() - 1);
  while (held > 0 &&
         !kPasteEnd.starts_with(std::string_view(buffer_).substr(buffer_.size() - held)))
    --held;
  keepPasted(std::string_view(buffer_).substr(0, buffer_.size() - held));
  buffer_.erase(0, buffer_.size() - held);
  if (!escTimedOut) return std::nullopt;
  keepPasted(buffer_);
  buffer_.clear();
  if (pasted_.empty()) return std::nullopt;
  return PasteEvent{pasteText(std::exchange(pasted_, {}))};
}

void InputDecoder::keepPasted(std::string_view bytes) {
  pasted_.append(bytes.substr(0, kPasteLimit - std::min(kPasteLimit, pasted_.size())));
}

std::string InputDecoder::pasteText(std::string_view bytes) const {
  if (!utf8_) return std::string(bytes);
  std::string text;
  while (!bytes.empty()) {
    const charset::Utf8Scan scan = charset::scanUtf8(bytes);
    bytes.remove_prefix(scan.length);
    if (scan.status != charset::Utf8Scan::Status::Character) continue;
    const char32_t c = scan.character;
    if (c < 32 || c == 127) {
      text += static_cast<char>(c);
    } else if (const int code = typedCharacter(c); code >= 0) {
      text += static_cast<char>(code);
    }
  }
  return text;
}

bool InputDecoder::beginsExtraSequence(std::string_view s) const {
  // The longer sequences that start with s follow s itself in the sorted map.
  auto it = extra_.lower_bound(s);
  if (it != extra_.end() && it->first == s) ++it;
  return it != extra_.end() && it->first.starts_with(s);
}

InputDecoder::Scan InputDecoder::decodeCharacter(std::string_view s, InputEvent& out,
                                                 std::size_t& used) const {
  auto b = static_cast<unsigned char>(s[0]);
  if (b < 32 || b == 127) {
    used = 1;
    out = KeyEvent{controlKey(b)};
    return Scan::Complete;
  }
  if (b < 128 || !utf8_) {
    used = 1;
    out = KeyEvent{b};
    return Scan::Complete;
  }
  // A byte that cannot continue the character ends it at once; only a character whose bytes
  // so far are all good waits for the rest.
  const charset::Utf8Scan scan = charset::scanUtf8(s);
  used = scan.length;
  switch (scan.status) {
    case charset::Utf8Scan::Status::Incomplete:
      return Scan::Incomplete;
    case charset::Utf8Scan::Status::Invalid:
      return Scan::Invalid;
    case charset::Utf8Scan::Status::Character:
      break;
  }
  const int code = typedCharacter(scan.character);
  if (code < 0) return Scan::Invalid;
  out = KeyEvent{code};
  return Scan::Complete;
}

InputDecoder::Scan InputDecoder::decodeEscape(std::string_view s, InputEvent& out,
                                              std::size_t& used) const {
  // The longest sequence that s starts with.
  for (std::size_t n = std::min(s.size(), extraLongest_); n > 1; --n) {
    if (const auto it = extra_.find(s.substr(0, n)); it != extra_.end()) {
      used = n;
      out = KeyEvent{it->second};
      return Scan::Complete;
    }
  }
  if (s.size() < 2 || beginsExtraSequence(s)) return Scan::Incomplete;
  auto second = static_cast<unsigned char>(s[1]);
  if (second == '[') return decodeCsi(s, out, used);
  if (second == 'O') {
    if (s.size() < 3) return Scan::Incomplete;
    used = continuesSequence(s[2]) ? 3 : 2;
    int code = s[2] == 'M' ? key::Enter : cursorKey(s[2], {});
    if (code == 0) return Scan::Invalid;
    out = KeyEvent{code};
    return Scan::Complete;
  }
  if (second == kEsc) {
    // Alt as an Esc before a key's own sequence: Alt+Down, the rest as the plain key. Until
    // the byte after the second Esc is there, either may follow.
    if (s.size() < 3) return Scan::Incomplete;
    if (s[2] == '[' || s[2] == 'O') {
      Scan scan = decodeEscape(s.substr(1), out, used);
      ++used;
      if (scan != Scan::Complete) return scan;
      if (auto* k = std::get_if<KeyEvent>(&out); k && k->code == key::Down) k->code = key::AltDown;
      return Scan::Complete;
    }
  }
  if (second == 127 || second == key::Backspace) {  // Alt+Backspace, as either Backspace byte
    used = 2;
    out = KeyEvent{key::AltBackspace};
    return Scan::Complete;
  }
  if (second < 32) {  // Esc, then a control key of its own
    used = 1;
    out = KeyEvent{key::Esc};
    return Scan::Complete;
  }
  // Alt + character: the character is decoded as if it came alone.
  InputEvent ch;
  std::size_t chUsed = 0;
  Scan scan = decodeCharacter(s.substr(1), ch, chUsed);
  used = 1 + chUsed;
  if (scan != Scan::Complete) return scan;
  int code = std::get<KeyEvent>(ch).code;
  out = KeyEvent{code < 128 ? key::alt(static_cast<char>(code)) : key::AltBase + code};
  return Scan::Complete;
}

InputDecoder::Scan InputDecoder::decodeCsi(std::string_view s, InputEvent& out,
                                           std::size_t& used) const {
  std::size_t i = 2;
  if (i >= s.size()) return Scan::Incomplete;
  if (s[i] == 'M') {  // X10 mouse report: three bytes follow
    if (s.size() < 6) return Scan::Incomplete;
    used = 6;
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // Each byte is its value + 32, a cell + 33: anything below names no button or cell.
    if (at(3) < 32 || at(4) < 33 || at(5) < 33) return Scan::Invalid;
    out = mouseFromReport(at(3) - 32, at(4) - 33, at(5) - 33, false);
    return Scan::Complete;
  }
  if (s[i] == '[') {  // the Linux console's F1..F5
    if (s.size() < 4) return Scan::Incomplete;
    used = continuesSequence(s[3]) ? 4 : 3;
    if (s[3] < 'A' || s[3] > 'E') return Scan::Invalid;
    out = KeyEvent{key::F1 + (s[3] - 'A')};
    return Scan::Complete;
  }
  bool sgrMouse = s[i] == '<';
  if (sgrMouse) ++i;
  std::array<int, 4> params{};
  int count = 0;
  bool inParam = false;
  for (; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= '0' && c <= '9') {
      if (count < static_cast<int>(params.size())) {
        params[static_cast<std::size_t>(count)] =
            std::min(params[static_cast<std::size_t>(count)] * 10 + (c - '0'), 9999);
      }
      inParam = true;
    } else if (c == ';') {
      ++count;
      inParam = false;
    } else if (c >= 0x20 && c <= 0x3F) {
      continue;  // other parameter or intermediate bytes: kept only for the length
    } else if (c >= 0x40 && c <= 0x7E) {
      break;
    } else {
      used = i;
      return Scan::Invalid;
    }
  }
  if (i >= s.size()) return Scan::Incomplete;
  if (inParam || count > 0) ++count;
  used = i + 1;
  char final = s[i];
  if (sgrMouse) {
    if ((final != 'M' && final != 'm') || count < 3 || params[1] < 1 || params[2] < 1) {
      return Scan::Invalid;
    }
    MouseEvent e = mouseFromReport(params[0], params[1] - 1, params[2] - 1, final == 'm');
    if ((params[0] & 64) && (params[0] & 3) > 1) return Scan::Invalid;  // sideways wheel
    out = e;
    return Scan::Complete;
  }
  if (final == '~' && count == 1 && params[0] == 200) return Scan::PasteStart;
  Modifiers mods = modifiers(count >= 2 ? params[1] : 1);
  int code = final == '~' ? tildeKey(params[0], mods) : cursorKey(final, mods);
  if (code == 0) return Scan::Invalid;
  out = KeyEvent{code};
  return Scan::Complete;
}

void ClickCounter::count(MouseEvent& event, long nowMs) {
  if (event.action != MouseAction::Press) return;
  bool second = havePress_ && last_.clicks == 1 && last_.button == event.button &&
                last_.row == event.row && last_.col == event.col && nowMs - lastMs_ <= intervalMs_;
  event.clicks = second ? 2 : 1;
  havePress_ = true;
  last_ = event;
  lastMs_ = nowMs;
}

}  // namespace forms
