/*
 * Draws both size and bytes from the caller's generator, so equal generator states give equal
 * files.
 */
#include "support/random_files.h"

#include "data/layout.h"

namespace testing_support {

Bytes randomObFile(std::mt19937& random) {
  return randomObFile(random, 5);
}

Bytes randomObFile(std::mt19937& random, unsigned zeroOneIn) {
  Bytes b(data::kObFileSize + random() % 1200);
  for (auto& byte : b) byte = static_cast<std::uint8_t>(random() % zeroOneIn == 0 ? 0 : random());
  return b;
}

}  // namespace testing_support
