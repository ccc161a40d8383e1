#include "data/save_image.h"

#include <algorithm>
#include <optional>

#include "charset/utf8_path.h"
#include "data/codec.h"
#include "data/layout.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/posix_file.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// One name of the save and the sections it receives.
struct SavedName {
  std::string name;
  bool units = false;
  bool weapons = false;
};

std::vector<SavedName> savedNames(const std::string& fileName) {
  std::vector<SavedName> names{{fileName, true, false}};
  for (std::string_view n : kObFileNames) names.push_back({std::string(n), false, true});
  return names;
}

// The loaded file is the entry of its own spelling, as it was read; only where that is gone
// (renamed in case since) is it matched in any case like the five names. The entry's own
// spelling is the name the new file takes, also where the system tells no case apart.
// The entry's spelling, nullptr when there is none; throws ObFileError when two match.
const std::string* spellingOf(const ObListing& listing, const SavedName& n) {
  if (n.units) {
    const auto own = std::ranges::find(listing.entries(), n.name);
    if (own != listing.entries().end()) return &*own;
  }
  return listing.spelling(n.name);
}

fs::path entryOf(const ObListing& listing, const fs::path& directory, const SavedName& n) {
  if (const std::string* spelt = spellingOf(listing, n)) return directory / *spelt;
  throw ObFileError(ErrorKind::NotFound, directory / n.name);
}

// `inDir` is the entry's name in the open directory `dir` where it is the file itself, else
// empty (a symbolic link's file is asked by its real path).
void checkWritable(const fs::path& named, const fs::path& real, const sys::FileStatus& st, int dir,
                   const std::string& inDir) {
  // A file without write bits is read-only for everyone, root included, whom the system
  // would let replace it.
  if ((st.mode & 0222) == 0) throw ObFileError(ErrorKind::ReadOnly, named);
  const Status writable = inDir.empty() ? sys::writeAccess(real) : entryWriteAccess(dir, inDir);
  if (!writable) throw ObFileError(writable.error().about(named));
}

// Merges a name into the target that is the same file; false when there is none.
bool mergeTarget(std::vector<SavedFile>& targets, const fs::path& entry, const fs::path& real,
                 const sys::FileStatus& st, const SavedName& n, bool forWriting) {
  for (SavedFile& t : targets) {
    if (!sys::sameFile(t.status, st)) continue;
    // Only the loaded file may be one of the five, and only as the same entry (in another
    // case, where names are not told apart by case) or a symbolic link to it: a hard link
    // would keep its old bytes when the other name is replaced.
    if (forWriting && ((t.real != real && st.links > 1) || (t.weapons && n.weapons))) {
      // The other name, not this one again where the loaded file is among the five.
      const auto other = std::find_if(t.names.begin(), t.names.end(),
                                      [&](const std::string& name) { return name != n.name; });
      throw ObFileError(ErrorKind::SameFile, entry,
                        other != t.names.end() ? *other : t.names.front());
    }
    t.names.push_back(n.name);
    t.weapons = t.weapons || n.weapons;
    return true;
  }
  return false;
}

// Merges a name into a target read already under the same real path; false when there is none.
bool mergeRead(std::vector<SavedFile>& targets, const fs::path& entry, const fs::path& real,
               const SavedName& n, bool forWriting) {
  for (const SavedFile& t : targets) {
    if (t.real == real && mergeTarget(targets, entry, real, t.status, n, forWriting)) return true;
  }
  return false;
}

// Reads one file of the directory open as `dir` into a new target, or merges it into the
// target it already is. A file read already under the same real path is not read again.
void addTarget(std::vector<SavedFile>& targets, EntryStatuses& looks, const fs::path& entry,
               const SavedName& n, bool forWriting, bool fingerprinted) {
  // An entry that is the file itself is its own real path (the directory's is real already).
  if (mergeRead(targets, entry, entry, n, forWriting)) return;
  const int dir = looks.dir();
  const std::string name = charset::utf8Name(entry.filename());
  const Result<sys::FileStatus> named = looks.of(name);
  if (!named) throw ObFileError(named.error().about(entry));
  fs::path real = entry;
  RegularFile file;
  std::string inDir;
  if (named.value().link) {
    real = realEntryPath(entry).value();
    if (mergeRead(targets, entry, real, n, forWriting)) return;
    file = readRegularFile(real);
  } else {
    // Its status taken under the lock is the check before the open: no second look at it.
    readRegularEntry(dir, name, entry, file, &named.value());
    inDir = name;
  }
  const sys::FileStatus& st = file.status;
  if (mergeTarget(targets, entry, real, st, n, forWriting)) return;
  if (forWriting) checkWritable(entry, real, st, dir, inDir);
  if (file.bytes.size() < kObFileSize) throw ObFileError(tooShort(entry, file.bytes.size()));
  SavedFile t;
  t.entry = entry.filename().string();
  t.names = {n.name};
  t.real = real;
  t.status = st;
  if (fingerprinted) t.onDisk = fingerprintOf(file.bytes);
  t.bytes = std::move(file.bytes);
  t.units = n.units;
  t.weapons = n.weapons;
  targets.push_back(std::move(t));
}

}  // namespace

Result<fs::path> realEntryPath(const fs::path& entry) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(entry, ec);
  if (!ec && st.type() == fs::file_type::not_found) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
  }
  if (ec) return systemError(ec, entry);
  if (!fs::is_symlink(st)) return entry;
  fs::path real = fs::canonical(entry, ec);
  if (ec) return systemError(ec, entry);
  return real;
}

std::vector<std::pair<std::string, fs::path>> findSavedEntries(const fs::path& directory,
                                                               const std::string& fileName) {
  std::optional<ObListing> listing;
  // A directory that cannot be listed holds none of them.
  if (!attempt([&] { listing.emplace(directory); })) return {};
  std::vector<std::pair<std::string, fs::path>> found;
  for (auto& [name, spelt] : savedEntryNames(*listing, fileName)) {
    found.emplace_back(std::move(name), directory / spelt);
  }
  return found;
}

std::vector<std::pair<std::string, std::string>> savedEntryNames(const ObListing& listing,
                                                                 const std::string& fileName) {
  std::vector<std::pair<std::string, std::string>> found;
  for (const SavedName& n : savedNames(fileName)) {
    const std::string* spelt = nullptr;
    // Missing or twice there: the save refuses it; here it is simply not found.
    if (attempt([&] { spelt = spellingOf(listing, n); }) && spelt != nullptr) {
      found.emplace_back(n.name, *spelt);
    }
  }
  return found;
}

std::vector<SavedFile> readSavedFiles(const fs::path& directory, const std::string& fileName,
                                      const std::vector<std::string>& names, bool forWriting,
                                      bool fingerprinted) {
  const Result<UniqueFd> dir = openDirectory(directory);
  if (!dir) throw ObFileError(dir.error());
  const ObListing listing(directory, dir.value().get());
  EntryStatuses looks(dir.value().get());
  return readSavedFiles(looks, listing, fileName, names, forWriting, fingerprinted);
}

std::vector<SavedFile> readSavedFiles(EntryStatuses& looks, const ObListing& listing,
                                      const std::string& fileName,
                                      const std::vector<std::string>& names, bool forWriting,
                                      bool fingerprinted) {
  std::vector<SavedFile> targets;
  for (const SavedName& n : savedNames(fileName)) {
    if (std::find(names.begin(), names.end(), n.name) == names.end()) continue;
    addTarget(targets, looks, entryOf(listing, listing.directory(), n), n, forWriting,
              fingerprinted);
  }
  return targets;
}

namespace {

std::vector<std::string> allNames(const std::string& fileName) {
  std::vector<std::string> all;
  for (const SavedName& n : savedNames(fileName)) all.push_back(n.name);
  return all;
}

std::vector<SavedFile> encoded(const Tables& tables, std::vector<SavedFile> targets) {
  for (SavedFile& t : targets) {
    if (const Status done = encodeObFile(tables, t.bytes, t.units, t.weapons); !done) {
      throw ObFileError(done.error());
    }
  }
  return targets;
}

}  // namespace

std::vector<SavedFile> buildSavedFiles(const Tables& tables, const fs::path& directory,
                                       const std::string& fileName, bool forWriting) {
  return encoded(tables, readSavedFiles(directory, fileName, allNames(fileName), forWriting));
}

std::vector<SavedFile> buildSavedFiles(const Tables& tables, EntryStatuses& looks,
                                       const ObListing& listing, const std::string& fileName) {
  return encoded(tables, readSavedFiles(looks, listing, fileName, allNames(fileName), true, true));
}

}  // namespace data
