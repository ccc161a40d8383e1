#pragma once
// Three-way merge of OB files field by field: a field changed on one side takes that side,
// changed alike on both takes it once, changed differently is a conflict. Bytes no changed
// field accounts for (not modelled, a name's padding) merge byte by byte the same way.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ob {

// How conflicts are settled: not at all (they are reported), or all for one side.
enum class Settle { No, Ours, Theirs };

struct Conflict {
  std::string what;  // unit 5 "Pz IIIJ" Cost, or bytes 7000-7003 (not modelled)
  std::string base;  // the values, as cells or byte values
  std::string ours;
  std::string theirs;
};

struct FileMerge {
  std::vector<std::uint8_t> bytes;  // the merged file; not to be written with conflicts left
  std::vector<Conflict> conflicts;  // those that `settle` did not settle
  std::vector<Conflict> settled;    // those that `settle` settled, for the report
  std::size_t fromOurs = 0;         // fields changed on one side, or alike on both
  std::size_t fromTheirs = 0;
  std::size_t alike = 0;
};

// Each of the three at least kObFileSize bytes long. A clean merge keeps every byte of `ours`
// that `theirs` did not change, and takes from `theirs` the very bytes of what only it changed.
FileMerge mergeObFiles(std::span<const std::uint8_t> base, std::span<const std::uint8_t> ours,
                       std::span<const std::uint8_t> theirs, Settle settle);

// unit 5 "Pz IIIJ" Cost: 54 -> ours 60 / theirs 70
std::string conflictLine(const Conflict& c);

}  // namespace ob
