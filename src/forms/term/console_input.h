#pragma once
// The Windows console's input records as the toolkit's events, apart from the console itself
// so that every record kind can be tried without one (the console under Wine reports neither
// the mouse nor a new size).

#include <windows.h>

#include <vector>

#include "forms/input.h"

namespace forms {

// What one record means depends on the records before it: which mouse buttons were down.
struct ConsoleInputState {
  DWORD buttons = 0;
};

// Appends the events of one record to out (none for a key release, a modifier key alone, focus
// and menu records). Characters arrive as code page 437 codes and are left out where the code
// page has no glyph for them; a key held down gives one event per repeat. A new buffer size
// gives a ResizeEvent of that size; the terminal then reads the window's own size.
void translateInput(const INPUT_RECORD& record, ConsoleInputState& state,
                    std::vector<InputEvent>& out);

}  // namespace forms
