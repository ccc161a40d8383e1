#include "support/sample_files.h"

namespace testing_support {

void writeSampleSet(const std::filesystem::path& directory, std::uint64_t seed) {
  sample::writeSampleSet(directory, seed, true);
}

}  // namespace testing_support
