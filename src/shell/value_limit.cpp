/*
 * Puts savedText back and beeps when value exceeds kMaxBoxValue; the limit itself is accepted.
 */
#include "shell/value_limit.h"

#include "shell/beeps.h"

namespace shell {

void refuseAboveLimit(forms::Application& app, forms::TextBox& box, int value,
                      const std::string& savedText) {
  if (value <= kMaxBoxValue) return;
  box.setText(savedText);
  BeepFull(app);
}

}  // namespace shell
