#pragma once
// OB files of random bytes for property tests: many zeros, so that names ended by a NUL and
// HEAT bytes of 0 are common, and a random tail past the modelled bytes.

#include <random>

#include "support/file_bytes.h"

namespace testing_support {

Bytes randomObFile(std::mt19937& random);

}  // namespace testing_support
