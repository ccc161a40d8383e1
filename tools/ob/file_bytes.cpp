#include "file_bytes.h"

#include "charset/utf8_path.h"
#include "data/layout.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/posix_file.h"
#include "data/save_commit.h"

namespace ob {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> readFileIfThere(const fs::path& file) {
  // Only a missing entry counts as not there; a dangling link is refused by the read.
  std::error_code ec;
  if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return std::nullopt;
  return data::readRegularFile(file).bytes;
}

std::vector<std::uint8_t> readFileBytes(const fs::path& file) {
  return data::readRegularFile(file).bytes;
}

namespace {

// A reader must not finish a cut-off save (it would write), nor read the set half replaced:
// a complete record whose temporaries are still there stops it, and so does one that no
// settling can finish (the set was copied since).
void refuseCutOffSave(const fs::path& directory) {
  const data::Result<bool> left = data::cutOffSaveLeft(directory);
  if (!left) throw data::ObFileError(left.error().about(directory));
  if (!left.value()) return;
  throw data::ObFileError(data::ErrorKind::System, directory,
                          "a save there was cut off; opening the set in varnek, or a varnek-ob "
                          "command that writes it, finishes it");
}

// Whether a listing shows an entry under the record's name, in any case (as opening it finds
// it where the file system tells no case apart): only then is there a record to read.
bool recordListed(const data::ObListing& listing) {
  return !data::matchingEntries(listing.entries(), std::string(data::kCommitRecordName)).empty();
}

fs::path directoryOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

template <class Bytes>
Bytes ofObSize(const fs::path& file, Bytes bytes) {
  if (bytes.size() < data::kObFileSize) {
    throw data::ObFileError(data::tooShort(file, bytes.size()));
  }
  return bytes;
}

}  // namespace

void finishCutOffSave(const fs::path& directory, const std::string& fileName) {
  // One look at the name first: nearly always there is nothing under it.
  if (!data::sys::statusOf(directory / data::kCommitRecordName, false)) return;
  if (!data::readCommitRecord(directory)) return;
  static_cast<void>(data::finishInterruptedSave(directory, fileName));
}

std::vector<std::uint8_t> readObBytes(const fs::path& file) {
  refuseCutOffSave(directoryOf(file));
  return ofObSize(file, readFileBytes(file));
}

data::ReadBuffer readObBuffer(const fs::path& file) {
  refuseCutOffSave(directoryOf(file));
  data::ReadBuffer bytes;
  data::readRegularFile(file, bytes);
  return ofObSize(file, std::move(bytes));
}

std::vector<data::ReadBuffer> readObSet(const fs::path& directory, std::vector<fs::path>* entries) {
  const data::Result<data::UniqueFd> dir = data::openDirectory(directory);
  if (!dir) throw data::ObFileError(dir.error());
  return readObSet(directory, dir.value().get(), entries);
}

std::vector<data::ReadBuffer> readObSet(const fs::path& directory, int dir,
                                        std::vector<fs::path>* entries) {
  // A cut-off save is told before a failure of the listing, as it is before any other.
  std::optional<data::ObListing> listing;
  try {
    listing.emplace(directory, dir);
  } catch (const data::ObFileError&) {
    refuseCutOffSave(directory);
    throw;
  }
  if (recordListed(*listing)) refuseCutOffSave(directory);
  std::vector<data::ReadBuffer> set(data::kObFileNames.size());
  for (std::size_t i = 0; i < set.size(); ++i) {
    const std::string_view name = data::kObFileNames[i];
    const std::string* spelt = listing->spelling(name);
    if (spelt == nullptr) throw data::ObFileError(data::ErrorKind::NotFound, directory / name);
    const fs::path entry = directory / *spelt;
    // Where the listing says the entry is a regular file, that is the look before the open.
    data::readRegularEntry(dir, *spelt, entry, set[i], listing->listedRegular(*spelt));
    if (set[i].size() < data::kObFileSize) {
      throw data::ObFileError(data::tooShort(entry, set[i].size()));
    }
    if (entries != nullptr) entries->push_back(entry);
  }
  return set;
}

std::optional<std::string> mixedOperands(std::span<const fs::path> paths) {
  std::vector<std::string> directories, others;
  for (const fs::path& path : paths) {
    std::error_code ec;
    (fs::is_directory(path, ec) ? directories : others).push_back(charset::utf8Name(path));
  }
  if (directories.empty() || others.empty()) return std::nullopt;
  for (const std::string& other : others) {
    // A mistyped file name is the likelier slip: say that it is missing.
    std::error_code ec;
    if (fs::symlink_status(charset::utf8Path(other), ec).type() == fs::file_type::not_found) {
      return other + ": " + std::make_error_code(std::errc::no_such_file_or_directory).message();
    }
  }
  const auto joined = [](const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
      text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
  };
  const bool several = directories.size() > 1;
  const char* count = paths.size() == 2 ? "two" : "three";
  return joined(directories) + (several ? " are directories and " : " is a directory and ") +
         joined(others) + (others.size() > 1 ? " are not" : " is not") + "; give " + count +
         " OB files or " + count + " set directories";
}

}  // namespace ob
