#pragma once
// Tones of a fixed pitch and length (the two beeps of the editor).

namespace forms {

// Length in PC timer ticks (18.2 a second).
inline constexpr float kTicksPerSecond = 18.2f;

class ToneSink {
 public:
  virtual ~ToneSink() = default;
  virtual void tone(int hz, float ticks) = 0;
};

}  // namespace forms
