#pragma once
// The two tones of the editor, each a quarter of a PC timer tick.

#include "forms/application.h"

namespace app {

inline constexpr int kBeepFullHz = 500;      // a box is full; a value above the maximum
inline constexpr int kBeepRefusedHz = 1000;  // a character the field does not take
inline constexpr float kBeepTicks = 0.25f;

inline void BeepFull(forms::Application& app) {
  app.tone(kBeepFullHz, kBeepTicks);
}
inline void BeepRefused(forms::Application& app) {
  app.tone(kBeepRefusedHz, kBeepTicks);
}

}  // namespace app
