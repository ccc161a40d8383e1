/*
 * Refuses keys by two tests in turn; a key the first set to 0 is no digit, so in a number box it
 * fails the second too.
 */
#include "app/key_rule.h"

#include "app/beeps.h"

namespace app {

void applyKeyRule(forms::Application& app, const forms::TextBox& box, bool numeric, int& key) {
  const bool backspace = key == forms::key::Backspace;
  if (static_cast<int>(box.text().size()) >= box.width() - 1 && !backspace) {
    key = 0;
    BeepFull(app);
  }
  if (numeric && !(key >= '0' && key <= '9') && !backspace) {
    key = 0;
    BeepRefused(app);
  }
}

}  // namespace app
