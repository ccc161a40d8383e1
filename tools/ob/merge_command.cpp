// varnek-ob merge BASE OURS THEIRS -o OUT: two OB files, or two sets, that were changed from
// the same base, merged three ways and written through the data layer's save.

#include <map>
#include <string>
#include <vector>

#include "charset/utf8_path.h"
#include "commands.h"
#include "data/new_files.h"
#include "data/ob_names.h"
#include "data/save.h"
#include "file_bytes.h"
#include "merge.h"

namespace ob {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Merged {
  std::string name;  // "" for a single file, else the set's name of the file
  FileMerge merge;
};

bool isThere(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Where the merged files go as a save: the directory and the loaded file's name (for a set,
// the first of the five, which all receive the weapons).
struct Target {
  fs::path directory;
  std::string fileName;
};

Target targetOf(const fs::path& out, bool sets) {
  if (sets) return {out, std::string(data::kObFileNames.front())};
  return {out.has_parent_path() ? out.parent_path() : fs::path("."),
          charset::utf8Name(out.filename())};
}

// Writes the merged files: over files that are there through the save (checked first, the
// set replaced as one), or as new files created whole.
data::SaveResult write(const fs::path& out, bool sets, std::vector<Merged>& merged) {
  std::vector<data::ObFileImage> images;
  if (!sets) {
    images.push_back({charset::utf8Name(out.filename()), std::move(merged.front().merge.bytes)});
  } else {
    for (Merged& m : merged) images.push_back({m.name, std::move(m.merge.bytes)});
  }
  const Target target = targetOf(out, sets);
  if (!isThere(out)) {
    return sets ? data::createDirectoryOfFiles(out, images)
                : data::createFiles(target.directory, images);
  }
  return data::saveObFileImages(target.directory, target.fileName, images);
}

}  // namespace

int runMerge(const fs::path& base, const fs::path& ours, const fs::path& theirs,
             const fs::path& out, Settle settle, std::ostream& report, std::ostream& err,
             const std::string& name) {
  const fs::path operands[] = {base, ours, theirs};
  if (const auto mixed = mixedOperands(operands)) {
    err << "varnek-ob: " << *mixed << "\n";
    return kTrouble;
  }
  std::error_code ec;
  const bool sets = fs::is_directory(base, ec);
  // A save cut off in OUT is finished before anything is read: OUT is often OURS, and the
  // merged files must not be built on the set half replaced.
  std::vector<Merged> merged;
  try {
    if (isThere(out)) {
      const Target target = targetOf(out, sets);
      finishCutOffSave(target.directory, target.fileName);
    }
    if (sets) {
      const auto b = readObSet(base);
      const auto o = readObSet(ours);
      const auto t = readObSet(theirs);
      for (std::size_t i = 0; i < b.size(); ++i) {
        merged.push_back(
            {std::string(data::kObFileNames[i]), mergeObFiles(b[i], o[i], t[i], settle)});
      }
    } else {
      // One after the other, so that the first file that cannot be read is the one named.
      const Bytes b = readObBytes(base);
      const Bytes o = readObBytes(ours);
      const Bytes t = readObBytes(theirs);
      merged.push_back({"", mergeObFiles(b, o, t, settle)});
    }
  } catch (const data::ObFileError& e) {
    err << "varnek-ob: " << e.what() << "\n";
    return kTrouble;
  }
  // A conflict of the weapons that all five files of a set share is listed once.
  std::map<std::string, std::size_t> inFiles;
  for (const Merged& m : merged) {
    for (const Conflict& c : m.merge.conflicts) ++inFiles[conflictLine(c)];
    for (const Conflict& c : m.merge.settled) ++inFiles[conflictLine(c)];
  }
  const auto shared = [&](const Conflict& c) {
    return merged.size() == data::kObFileNames.size() && c.what.starts_with("weapon ") &&
           inFiles[conflictLine(c)] == merged.size();
  };
  // Under git OURS and OUT are temporary files; `name` is then the file's path in the work tree.
  const std::string oursName = name.empty() ? charset::utf8Name(ours) : name;
  // The lines of one kind of conflict (left, or settled), each under its file; their count.
  const auto list = [&](std::vector<Conflict> FileMerge::*kind, std::string_view after,
                        std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
      const Merged& m = merged[i];
      for (const Conflict& c : m.merge.*kind) {
        if (shared(c) && i != 0) continue;
        const std::string label = shared(c)        ? "weapons of all five"
                                  : m.name.empty() ? oursName
                                                   : m.name;
        text += label + ": " + conflictLine(c) + std::string(after) + "\n";
        ++count;
      }
    }
    return count;
  };
  std::size_t fromOurs = 0, fromTheirs = 0;
  for (const Merged& m : merged) {
    fromOurs += m.merge.fromOurs;
    fromTheirs += m.merge.fromTheirs;
  }
  std::string text;
  const std::size_t conflicts = list(&FileMerge::conflicts, "", text);
  report << text;
  if (conflicts != 0) {
    err << "varnek-ob: " << conflicts << (conflicts == 1 ? " conflict" : " conflicts")
        << "; nothing was written (--ours or --theirs settles them)\n";
    return kFailure;
  }
  if (const data::SaveResult saved = write(out, sets, merged); !saved) {
    err << "varnek-ob: " << saved.failure().text() << "\n";
    return kFailure;
  }
  const char* side = settle == Settle::Theirs ? "theirs" : "ours";
  std::string settledText;
  const std::size_t settled =
      list(&FileMerge::settled, std::string(" (settled: ") + side + ")", settledText);
  report << settledText << "merged: " << fromOurs
         << (fromOurs == 1 ? " changed field from ours, " : " changed fields from ours, ")
         << fromTheirs << " from theirs";
  if (settled != 0) {
    report << ", " << settled << (settled == 1 ? " conflict" : " conflicts") << " settled for "
           << side;
  }
  report << "; wrote " << (name.empty() ? charset::utf8Name(out) : name) << "\n";
  return kSuccess;
}

}  // namespace ob
