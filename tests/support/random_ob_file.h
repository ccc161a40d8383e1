#pragma once
// OB files of random bytes for the property tests of load, save and the decoders.

#include <random>

#include "support/file_bytes.h"

namespace testing_support {

// At least a whole OB file, up to 1,199 bytes longer; about one byte in `zeroOneIn` is 0, so
// that NUL-ended names and zero HEAT bytes are common.
Bytes randomObFile(std::mt19937& random, unsigned zeroOneIn = 5);

}  // namespace testing_support
