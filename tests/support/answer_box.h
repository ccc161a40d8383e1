#pragma once
// Answering a message box from a test: the box runs its own loop, which waits for input.

#include <string>
#include <vector>

#include "forms/term/scripted_terminal.h"

namespace testing_support {

// The next time a loop waits for input (a message box), its screen is added to `shown` and
// `key` answers it; later waits are left alone.
inline void answerNextBox(forms::ScriptedTerminal& term, std::vector<std::string>& shown,
                          int key = forms::key::Enter) {
  term.whenIdle = [&term, &shown, key, answered = false]() mutable {
    if (answered) return false;
    answered = true;
    shown.push_back(term.screenText());
    term.key(key);
    return true;
  };
}

// The same, keeping only that one screen.
inline void answerNextBox(forms::ScriptedTerminal& term, std::string& shown,
                          int key = forms::key::Enter) {
  term.whenIdle = [&term, &shown, key, answered = false]() mutable {
    if (answered) return false;
    answered = true;
    shown = term.screenText();
    term.key(key);
    return true;
  };
}

}  // namespace testing_support
