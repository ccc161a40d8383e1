#pragma once
// A terminal for tests: a queue of input events in, every presented grid out.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/term/terminal.h"

namespace forms {

// Thrown when a loop waits for input that the script does not hold (instead of hanging).
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the input script ran out while a loop waited") {}
};

class ScriptedTerminal : public Terminal {
 public:
  ScriptedTerminal(int rows = kScreenRows, int cols = kScreenCols);

  // Input.
  void push(InputEvent event);
  void key(int code);
  void type(const std::string& text);   // one KeyEvent per byte
  void paste(const std::string& text);  // one PasteEvent of code page 437 bytes
  void click(int row, int col);         // press and release of the left button
  void doubleClick(int row, int col);
  void move(int row, int col);  // hover, no button
  void resize(int rows, int cols);
  bool idle() const { return queue_.empty(); }
  // Called when a loop waits on an empty queue; it may push more input and return true, or
  // return false to end the wait (ScriptExhausted for a wait without limit).
  std::function<bool()> whenIdle;

  // Whether the application proves each frame it draws in part (on unless a benchmark turns it
  // off before the application is made).
  bool checkDrawing = true;
  // Whether it proves them after every event too, or only each frame as it is presented.
  bool checkEachEvent = true;

  // Output.
  const Grid& lastGrid() const { return grids_.back(); }
  std::size_t presentCount() const { return grids_.size(); }
  // The last grid as 50 lines of text (UTF-8, code page 437 glyphs), joined with "\n".
  std::string screenText() const;
  std::string rowText(int row) const;  // one line of it
  int bells() const { return bells_; }
  const std::string& lastMessage() const { return message_; }
  bool shutDown() const { return shutDown_; }
  const std::string& lastLine() const { return lastLine_; }
  bool screenSizeRequested() const { return sizeRequested_; }

  // Terminal.
  int rows() const override { return rows_; }
  int cols() const override { return cols_; }
  void requestScreenSize(int rows, int cols) override;
  InputEvent nextEvent(int timeoutMs) override;
  // What the script holds now; a script is never waited for.
  bool inputWaiting(int) override { return !queue_.empty(); }
  bool checksDrawing() const override { return checkDrawing; }
  bool checksEachEvent() const override { return checkEachEvent; }
  // A script's input is all there at once and its clock stands still: a batch takes all that
  // is waiting, wherever the machine's speed would have ended it.
  std::chrono::steady_clock::time_point now() const override { return {}; }
  void present(const Grid& grid) override;
  void presentMessage(const std::string& text) override;
  void bell() override { ++bells_; }
  void shutdown(const std::string& lastLine) override;

 private:
  std::deque<InputEvent> queue_;
  std::vector<Grid> grids_;
  int rows_, cols_;
  int bells_ = 0;
  std::string message_;
  bool shutDown_ = false;
  std::string lastLine_;
  bool sizeRequested_ = false;
};

}  // namespace forms
