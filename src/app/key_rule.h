#pragma once
// The key rule every editor's text boxes share.

#include "forms/application.h"
#include "forms/text_box.h"

namespace app {

// Refuses, by setting key to 0, a key the box cannot take: any key but Backspace once the box
// holds (its width - 1) characters (BeepFull), and in a number box anything but a digit or
// Backspace (BeepRefused). A full number box thus answers a digit with both tones. The whole
// text counts, trailing blanks too: a character typed behind them (a name ending in a blank, a
// box pasted while it had the focus) could not be stored.
void applyKeyRule(forms::Application& app, const forms::TextBox& box, bool numeric, int& key);

}  // namespace app
