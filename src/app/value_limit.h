#pragma once
// The value limit every editor's number boxes share.

#include <string>

#include "forms/application.h"
#include "forms/text_box.h"

namespace app {

// The largest value a number box takes from the user.
inline constexpr int kMaxBoxValue = 254;

// A value above kMaxBoxValue puts back the text the box had when it gained the focus, with
// BeepFull. Each editor decides which changes the limit applies to and how it reads the value.
void refuseAboveLimit(forms::Application& app, forms::TextBox& box, int value,
                      const std::string& savedText);

}  // namespace app
