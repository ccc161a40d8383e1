#include "data/layout.h"

#include <cmath>

namespace data {

// Doubles with the exact single-precision factors give the game's results for 0..9999.
int scaleUp(int byte, float factor) {
  if (factor == factor::k2) return 2 * byte;
  return static_cast<int>(std::floor(byte * static_cast<double>(factor) + 0.5));
}

int scaleDown(int value, float factor) {
  if (factor == factor::k2) return static_cast<int>(std::nearbyint(value / 2.0));
  return static_cast<int>(std::floor(value / static_cast<double>(factor) + 0.5));
}

}  // namespace data
