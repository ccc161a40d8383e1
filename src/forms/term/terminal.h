#pragma once
// What the toolkit needs of a terminal. CursesTerminal is the real one, ScriptedTerminal the
// one tests drive.

#include <chrono>
#include <string>

#include "forms/cell.h"
#include "forms/input.h"

namespace forms {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Current size in cells.
  virtual int rows() const = 0;
  virtual int cols() const = 0;
  // Asks the terminal to become 80 x 50 (a request; the terminal may refuse).
  virtual void requestScreenSize(int rows, int cols) = 0;
  // Next input event, or NoEvent after timeoutMs (negative: wait without limit).
  virtual InputEvent nextEvent(int timeoutMs) = 0;
  // Whether an input event is there, or comes within waitMs (0: only what is there already),
  // so that the loop can handle it before it draws. A terminal that cannot tell says no: each
  // event is then drawn on its own.
  virtual bool inputWaiting(int waitMs) {
    (void)waitMs;
    return false;
  }
  // Whether the application is to prove every frame it draws in part against a full repaint
  // (a terminal for tests asks it; the real ones do not pay for it).
  virtual bool checksDrawing() const { return false; }
  // Whether that proof is also made after every event where a batch of events draws one frame,
  // so that a mark one event forgot shows however the input happens to be batched. Without it
  // each frame is proved as the terminal gets it, with the changes of its whole batch.
  virtual bool checksEachEvent() const { return true; }
  // The clock that bounds how long input is gathered before a frame is drawn.
  virtual std::chrono::steady_clock::time_point now() const {
    return std::chrono::steady_clock::now();
  }
  // Shows the grid. The terminal sends only what changed since the last grid.
  virtual void present(const Grid& grid) = 0;
  // Shows a plain text in place of the forms, e.g. when the terminal is too small.
  virtual void presentMessage(const std::string& text) = 0;
  // The audible bell.
  virtual void bell() = 0;
  // Leaves full-screen mode, giving back the screen it found, and writes lastLine and a line
  // end there (nothing when it is empty).
  virtual void shutdown(const std::string& lastLine) = 0;
};

}  // namespace forms
