#pragma once
// An invented five-file OB set for trying the editor and for tests, deterministic per seed number.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace sample {

inline constexpr std::uint64_t kDefaultSeed = 1939;

// Every byte the editor does not model holds this recognisable letter pattern.
std::uint8_t fillerByte(std::size_t offset);

// The sample everyone starts with is sound: `varnek-ob check` finds nothing in it. Tests of what
// the programs make of flawed files ask for these flaws on top: bytes hidden after three names'
// NUL end, HEAT armour below the AP armour in the six scaled slots, and a date byte that is no
// date code.
enum class Flaws { None, Included };

// The bytes of one file of the set ("OBPZ", ...): 38,500 bytes and a tail. The weapon
// section depends on its seed number only, so all five files carry the same weapons.
std::vector<std::uint8_t> sampleObFile(std::string_view name, std::uint64_t seed = kDefaultSeed,
                                       Flaws flaws = Flaws::None);

// Writes the five files into `directory` (created if missing), as one: the files there are
// replaced by the save's rules, so that a set never holds two seeds. Throws std::runtime_error
// ("<path>: <reason>") without writing anything when an OB file (in any case) is there already
// and !overwrite, or when any of the five cannot be written.
void writeSampleSet(const std::filesystem::path& directory, std::uint64_t seed = kDefaultSeed,
                    bool overwrite = false, Flaws flaws = Flaws::None);

}  // namespace sample
