#pragma once
// Writing the sample OB set into a test's directory.

#include <cstdint>
#include <filesystem>

#include "sample/sample_set.h"

namespace testing_support {

// The five sample files written into `directory`, overwriting what is there.
void writeSampleSet(const std::filesystem::path& directory,
                    std::uint64_t seed = sample::kDefaultSeed,
                    sample::Flaws flaws = sample::Flaws::None);

}  // namespace testing_support
