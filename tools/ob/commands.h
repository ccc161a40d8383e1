#pragma once
// The subcommands of varnek-ob, each writing its report to `out` and its errors to `err` and
// returning the exit status.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "merge.h"

namespace ob {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;  // also: diff found differences
inline constexpr int kTrouble = 2;  // bad arguments; diff could not compare

// One line per byte: "offset field value", field "-" for a byte no field models.
int runDump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// Refuses to replace CSV files that are there already, unless `force`.
int runExport(const std::filesystem::path& obFile, const std::filesystem::path& directory,
              bool force, std::ostream& out, std::ostream& err);

// Checks every CSV cell first and reports every error; saves only when there is none and
// something changed. A dry run reports the changes and writes nothing.
int runImport(const std::filesystem::path& directory, const std::filesystem::path& obFile,
              bool dryRun, std::ostream& out, std::ostream& err);

struct DiffOptions {
  bool csv = false;    // CSV rows instead of lines
  bool bytes = false;  // list the bytes that changed without changing a value
};
// Two OB files, or two directories holding a set each. 0 when they are alike, 1 when they
// differ, 2 when one cannot be read.
int runDiff(const std::filesystem::path& a, const std::filesystem::path& b,
            const DiffOptions& options, std::ostream& out, std::ostream& err);

// The findings of OB files and of set directories (see check.h); 0 without an error, 1 with
// one, 2 when a file cannot be read or a code to ignore is unknown.
int runCheck(const std::vector<std::string>& paths, const std::vector<std::string>& ignore,
             bool csv, std::ostream& out, std::ostream& err);

// Merges OURS and THEIRS, both changed from BASE (three OB files, or three set directories),
// into OUT (see merge.h). With a conflict left nothing is written and the status is 1; 2 when a
// file cannot be read. The report calls OURS and OUT `name`, or by their paths where it is "".
int runMerge(const std::filesystem::path& base, const std::filesystem::path& ours,
             const std::filesystem::path& theirs, const std::filesystem::path& out, Settle settle,
             std::ostream& report, std::ostream& err, const std::string& name = "");

// Every field of every record of an OB file as one line, then the bytes no field models.
int runShow(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

enum class RefsOf { Weapon, Unit };
// The units that carry weapon slot `number` (one row per unit and place), or the formations
// that hold unit slot `number`; 1 when there are none, 2 when the file cannot be read.
int runRefs(const std::filesystem::path& obFile, RefsOf of, int number, std::ostream& out,
            std::ostream& err);

}  // namespace ob
