/*
 * Forwards to the sample writer with its third argument fixed at true.
 */
#include "support/sample_files.h"

namespace testing_support {

void writeSampleSet(const std::filesystem::path& directory, std::uint64_t seed,
                    sample::Flaws flaws) {
  sample::writeSampleSet(directory, seed, true, flaws);
}

}  // namespace testing_support
