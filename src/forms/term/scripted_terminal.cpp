/*
 * Plays a script of input events to the program and keeps a copy of each grid it shows, so that
 * tests need no real terminal. The helpers for keys, clicks, pastes and resizes add to the back of
 * one queue, and nextEvent takes from its front. rowText and screenText read the newest grid back
 * as UTF-8 text.
 */
#include "forms/term/scripted_terminal.h"

#include "forms/cp437.h"

namespace forms {

ScriptedTerminal::ScriptedTerminal(int rows, int cols) : rows_(rows), cols_(cols) {}

void ScriptedTerminal::push(InputEvent event) {
  queue_.push_back(event);
}

void ScriptedTerminal::key(int code) {
  push(KeyEvent{code});
}

void ScriptedTerminal::type(const std::string& text) {
  // Without the cast a byte above 127 would become a negative code where char is signed: 0x82
  // would be -126 instead of 130.
  for (char c : text) key(static_cast<unsigned char>(c));
}

void ScriptedTerminal::paste(const std::string& text) {
  push(PasteEvent{text});
}

void ScriptedTerminal::click(int row, int col) {
  push(MouseEvent{MouseAction::Press, row, col, 1, false, 1});
  push(MouseEvent{MouseAction::Release, row, col, 1, false, 1});
}

void ScriptedTerminal::doubleClick(int row, int col) {
  click(row, col);
  push(MouseEvent{MouseAction::Press, row, col, 1, false, 2});
  push(MouseEvent{MouseAction::Release, row, col, 1, false, 2});
}

void ScriptedTerminal::move(int row, int col) {
  push(MouseEvent{MouseAction::Move, row, col, 0, false, 1});
}

void ScriptedTerminal::resize(int rows, int cols) {
  push(ResizeEvent{rows, cols});
}

std::string ScriptedTerminal::rowText(int row) const {
  // Before the first present there is no last grid to read, so every row is empty text.
  if (grids_.empty() || row < 0 || row >= kScreenRows) return {};
  const Grid& grid = grids_.back();
  std::string bytes;
  for (int col = 0; col < kScreenCols; ++col) bytes += static_cast<char>(grid.at(row, col).glyph);
  // Trailing blanks carry nothing a test can read; dropping them keeps expectations short.
  std::size_t end = bytes.find_last_not_of(' ');
  bytes.resize(end == std::string::npos ? 0 : end + 1);
  return cp437ToUtf8(bytes);
}

std::string ScriptedTerminal::screenText() const {
  std::string text;
  for (int row = 0; row < kScreenRows; ++row) {
    if (row > 0) text += '\n';
    text += rowText(row);
  }
  return text;
}

// Only recorded: a test changes the size with resize(), as a user would.
void ScriptedTerminal::requestScreenSize(int /*rows*/, int /*cols*/) {
  sizeRequested_ = true;
}

InputEvent ScriptedTerminal::nextEvent(int timeoutMs) {
  while (queue_.empty()) {
    // A callback that returns true without pushing is asked again at once, so it must push or
    // return false in the end.
    if (!whenIdle || !whenIdle()) {
      if (timeoutMs < 0) throw ScriptExhausted();
      return NoEvent{};
    }
  }
  InputEvent event = queue_.front();
  queue_.pop_front();
  // The size changes when the event is taken, not when it is queued, so rows() and cols() agree
  // with what the loop has seen.
  if (const auto* r = std::get_if<ResizeEvent>(&event)) {
    rows_ = r->rows;
    cols_ = r->cols;
  }
  return event;
}

void ScriptedTerminal::present(const Grid& grid) {
  grids_.push_back(grid);
}

void ScriptedTerminal::presentMessage(const std::string& text) {
  message_ = text;
}

void ScriptedTerminal::shutdown(const std::string& lastLine) {
  shutDown_ = true;
  lastLine_ = lastLine;
}

}  // namespace forms
