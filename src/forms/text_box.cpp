/*
 * Keeps a line of text as one string with a caret and an anchor, whose span is the selection, and
 * a scroll offset for the first character shown. Keys, pastes and clicks end in setCaretPosition()
 * or replaceSelection(), and new text reaches text_ through storeText(), which calls onChange
 * last. One byte is one character and one cell, so offsets and columns can be added directly.
 */
#include "forms/text_box.h"

#include <algorithm>
#include <cstdlib>

#include "forms/painter.h"

namespace forms {

namespace {
constexpr std::uint8_t kSelectionFg = White;
constexpr std::uint8_t kSelectionBg = Blue;
}  // namespace

TextBox::TextBox(std::string name, int index) : Control(Kind::TextBox, std::move(name), index) {}

void TextBox::setText(std::string text) {
  // An equal text returns before the caret, selection and scroll are touched, so assigning the
  // same value does not disturb someone typing.
  if (text == text_) return;
  // A program assignment shows the text from its start with the caret after it.
  caret_ = anchor_ = static_cast<int>(text.size());
  scroll_ = 0;
  storeText(std::move(text), Origin::Program);
}

int TextBox::caretPosition() const {
  return caret_;
}

int TextBox::selectionStart() const {
  return std::min(caret_, anchor_);
}

int TextBox::selectionLength() const {
  return std::abs(caret_ - anchor_);
}

void TextBox::setCaretPosition(int position, bool select) {
  // The clamp lets the arrow keys pass caret_ - 1 or caret_ + 1 at either end without a check of
  // their own.
  caret_ = std::clamp(position, 0, static_cast<int>(text_.size()));
  if (!select) anchor_ = caret_;
  followCaret();
}

void TextBox::selectAll() {
  anchor_ = 0;
  caret_ = static_cast<int>(text_.size());
  followCaret();
}

void TextBox::focusEntered() {
  caret_ = anchor_ = static_cast<int>(text_.size());
  followCaret();
}

void TextBox::followCaret() {
  invalidate();
  int width = std::max(1, this->width());
  if (caret_ < scroll_) scroll_ = caret_;
  // Scrolls just far enough to put the caret in the last cell. With width 10 and scroll 0, caret
  // 10 gives scroll 1; a caret after the last character needs a cell too.
  if (caret_ >= scroll_ + width) scroll_ = caret_ - width + 1;
}

int TextBox::positionAt(int col) const {
  return std::clamp(scroll_ + col - screenRect().col, 0, static_cast<int>(text_.size()));
}

void TextBox::changeText(std::string text, Origin origin) {
  if (text == text_) return;
  storeText(std::move(text), origin);
}

void TextBox::storeText(std::string text, Origin origin) {
  text_ = std::move(text);
  invalidate();
  // The handler may assign this box again; nothing of it is touched after the call.
  if (onChange) onChange(origin);
}

void TextBox::replaceSelection(const std::string& with, Origin origin) {
  int start = std::min(caret_, anchor_);
  int length = std::abs(caret_ - anchor_);
  std::string text = text_;
  text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), with);
  // The caret already counts in the new text while text_ is still the old one. It is set first
  // because changeText() may run a handler that reads or moves it. Replacing a selection with the
  // same text moves the caret but raises no onChange.
  caret_ = anchor_ = start + static_cast<int>(with.size());
  followCaret();
  changeText(std::move(text), origin);
}

void TextBox::erase(bool backwards) {
  if (caret_ == anchor_) {
    int len = static_cast<int>(text_.size());
    if (backwards ? caret_ == 0 : caret_ == len) return;
    // Without a selection, the neighbouring character is selected and then replaced by nothing.
    // Backspace in "abc" with the caret at 1 sets the anchor to 0, leaving "bc" and the caret at
    // 0.
    anchor_ = backwards ? caret_ - 1 : caret_ + 1;
  }
  replaceSelection("", Origin::User);
}

void TextBox::typeKey(int key) {
  if (key == key::Backspace) {
    erase(true);
  } else if (key::isCharacter(key)) {
    replaceSelection(std::string(1, static_cast<char>(key)), Origin::User);
  }
  // Enter, and anything else a handler turned the key into, edits nothing.
}

void TextBox::paste(std::string_view text) {
  // Handlers run between characters, so the bytes behind the view must stay valid until the paste
  // is over.
  for (char c : text) {
    // A handler may have moved the focus on: the rest of the paste is not for this box.
    if (!hasFocus() || !effectivelyEnabled()) return;
    // Through unsigned char, bytes from 128 up stay positive; as a signed char they would fall
    // outside the character range.
    int key = static_cast<unsigned char>(c);
    if (!key::isCharacter(key)) continue;
    if (onKeyPress) onKeyPress(key);
    typeKey(key);
  }
}

bool TextBox::handleKey(int key) {
  if (!effectivelyEnabled()) return false;
  int len = static_cast<int>(text_.size());
  int selStart = std::min(caret_, anchor_);
  int selEnd = std::max(caret_, anchor_);
  switch (key) {
    case key::Left:
      // With a selection, Left only drops it and goes to its start, and Right to its end, without
      // a further step.
      setCaretPosition(caret_ != anchor_ ? selStart : caret_ - 1);
      return true;
    case key::Right:
      setCaretPosition(caret_ != anchor_ ? selEnd : caret_ + 1);
      return true;
    case key::Home:
      setCaretPosition(0);
      return true;
    case key::End:
      setCaretPosition(len);
      return true;
    case key::ShiftLeft:
      setCaretPosition(caret_ - 1, true);
      return true;
    case key::ShiftRight:
      setCaretPosition(caret_ + 1, true);
      return true;
    case key::ShiftHome:
      setCaretPosition(0, true);
      return true;
    case key::ShiftEnd:
      setCaretPosition(len, true);
      return true;
    case key::Delete:
      erase(false);
      return true;
    default:
      break;
  }
  if (key::isCharacter(key) || key == key::Backspace || key == key::Enter) {
    // The handler gets this function's own copy of key and may change it; typeKey() acts on the
    // result. The key counts as handled even if it was discarded.
    if (onKeyPress) onKeyPress(key);
    typeKey(key);
    return true;
  }
  return false;
}

void TextBox::handleMouse(const MouseEvent& event) {
  if (!effectivelyEnabled()) return;
  switch (event.action) {
    case MouseAction::Press:
      if (event.button != 1) return;
      // With Shift the old anchor stays, so the click extends the selection; otherwise it sets the
      // anchor from which a drag selects.
      setCaretPosition(positionAt(event.col), event.shift);
      dragging_ = true;
      break;
    case MouseAction::Move:
      // A move without a button means the release happened somewhere we did not see.
      if (event.button == 0) dragging_ = false;
      if (dragging_) setCaretPosition(positionAt(event.col), true);
      break;
    case MouseAction::Release:
      dragging_ = false;
      break;
    default:
      break;
  }
}

Caret TextBox::caret() const {
  if (!hasFocus() || !effectivelyEnabled() || !effectivelyVisible()) return {};
  Rect r = screenRect();
  int offset = caret_ - scroll_;
  // After a program assignment a long text is shown from its start; the caret may lie beyond.
  if (offset < 0 || offset >= r.width) return {};
  return {true, r.row, r.col + offset};
}

void TextBox::paint(Painter& painter) const {
  Rect r = screenRect();
  bool enabled = effectivelyEnabled();
  std::uint8_t fg = enabled ? foreground() : static_cast<std::uint8_t>(DarkGrey);
  std::uint8_t bg = background();
  painter.fill(r, ' ', fg, bg);
  bool showSelection = hasFocus() && enabled && caret_ != anchor_;
  int selStart = std::min(caret_, anchor_);
  int selEnd = std::max(caret_, anchor_);
  for (int i = 0; i < r.width; ++i) {
    int pos = scroll_ + i;
    // Past the text, the cells keep the blanks that fill() laid down.
    if (pos >= static_cast<int>(text_.size())) break;
    bool selected = showSelection && pos >= selStart && pos < selEnd;
    painter.put(r.row, r.col + i, static_cast<std::uint8_t>(text_[static_cast<std::size_t>(pos)]),
                selected ? kSelectionFg : fg, selected ? kSelectionBg : bg);
  }
}

}  // namespace forms
