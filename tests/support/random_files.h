#pragma once
// OB files of random bytes for property tests: many zeros, so that names ended by a NUL and
// HEAT bytes of 0 are common, and a random tail past the modelled bytes.

#include <random>

#include "support/file_bytes.h"

namespace testing_support {

Bytes randomObFile(std::mt19937& random);
// About one byte in `zeroOneIn` is 0 (one in 5 above).
Bytes randomObFile(std::mt19937& random, unsigned zeroOneIn);

}  // namespace testing_support
