#include "forms/term/scripted_terminal.h"

namespace forms {

ScriptedTerminal::ScriptedTerminal(int rows, int cols) : rows_(rows), cols_(cols) {}
void ScriptedTerminal::push(InputEvent event) {
  queue_.push_back(event);
}
void ScriptedTerminal::key(int code) {
  push(KeyEvent{code});
}
void ScriptedTerminal::type(const std::string& text) {
  for (char c : text) key(static_cast<unsigned char>(c));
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
std::string ScriptedTerminal::screenText() const {
  return {};
}
std::string ScriptedTerminal::rowText(int) const {
  return {};
}
void ScriptedTerminal::requestScreenSize(int, int) {
  sizeRequested_ = true;
}
InputEvent ScriptedTerminal::nextEvent(int) {
  if (queue_.empty()) return NoEvent{};
  InputEvent e = queue_.front();
  queue_.pop_front();
  return e;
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
