/*
 * Puts a number box's earlier text back and beeps when its value exceeds the limit; 254 itself
 * passes.
 */
#include "app/value_limit.h"

#include "app/beeps.h"

namespace app {

void refuseAboveLimit(forms::Application& app, forms::TextBox& box, int value,
                      const std::string& savedText) {
  if (value <= kMaxBoxValue) return;
  box.setText(savedText);
  BeepFull(app);
}

}  // namespace app
