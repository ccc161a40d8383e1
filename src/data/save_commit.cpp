#include "data/save_commit.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "charset/utf8_path.h"
#include "data/ob_names.h"
#include "data/save_image.h"
#include "data/system_files.h"

namespace data {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryInfix = ".varnek-";
constexpr std::size_t kTemporaryUnique = 6;  // mkostemp's XXXXXX
constexpr std::string_view kRecordHeader = "varnek save record 2";
constexpr std::string_view kRecordEnd = "end";

bool isAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A replacement as the record holds it: with the identity (device and inode) of the temporary
// as this program created it. A temporary planted under the same name, from an archive say, is
// another file and does not have it.
struct RecordEntry {
  Replacement replacement;
  std::string identity;
};

std::string identityOf(const sys::FileStatus& st) {
  return std::to_string(st.device) + ":" + std::to_string(st.fileId);
}

// A record as it is read: its replacements and the directory it was written in (empty for a
// record that does not say, as earlier ones do not).
struct Record {
  std::vector<RecordEntry> entries;
  fs::path savedIn;
};

// The record's fields, each ended by a NUL (no path holds one): the header, then a temporary,
// its file and the temporary's identity per replacement, then the end mark that only a
// complete write reaches. The directory the record is written in comes first, as a
// replacement without a temporary: a reader that knows no such entry finds no file it names
// and passes it over.
std::string recordText(const fs::path& directory, std::span<const RecordEntry> entries) {
  std::string text(kRecordHeader);
  text += '\0';
  text += std::string(1, '\0') + charset::utf8Name(directory) + '\0' + '\0';
  for (const RecordEntry& e : entries) {
    text += charset::utf8Name(e.replacement.temporary) + '\0' +
            charset::utf8Name(e.replacement.real) + '\0' + e.identity + '\0';
  }
  text += kRecordEnd;
  text += '\0';
  return text;
}

std::optional<Record> parseRecord(std::string_view text) {
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    const std::size_t end = text.find('\0');
    if (end == std::string_view::npos) return std::nullopt;  // cut off inside a field
    fields.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (fields.size() < 2 || fields.front() != kRecordHeader || fields.back() != kRecordEnd ||
      (fields.size() - 2) % 3 != 0) {
    return std::nullopt;
  }
  Record record;
  for (std::size_t i = 1; i + 2 < fields.size(); i += 3) {
    if (fields[i].empty()) {
      if (record.savedIn.empty()) record.savedIn = charset::utf8Path(fields[i + 1]);
      continue;
    }
    record.entries.push_back({{charset::utf8Path(fields[i]), charset::utf8Path(fields[i + 1])},
                              std::string(fields[i + 2])});
  }
  return record;
}

// A set is moved with its record: a file the save made in its own directory is looked for by
// its name in the directory that holds the record now (`directory`, canonical). A file it
// reached through a symbolic link into another directory keeps its place. On the same file
// system the temporaries keep their identity, so a moved set is finished as in place; a
// copied one has other files under the names.
void relocate(Record& record, const fs::path& directory) {
  if (record.savedIn.empty() || record.savedIn == directory) return;
  for (RecordEntry& e : record.entries) {
    Replacement& r = e.replacement;
    if (r.real.parent_path() != record.savedIn) continue;
    r.real = directory / r.real.filename();
    if (r.temporary.parent_path() == record.savedIn) {
      r.temporary = directory / r.temporary.filename();
    }
  }
}

// A save whose record names, under one of its temporaries' names beside the file it was made
// for, another file than the one it wrote: a copy of the set, or one planted. Its committed
// half cannot be told from the rest, so nothing of it may be finished or removed.
Error foreignSave(const fs::path& directory, const Record& record) {
  return {ErrorKind::ForeignSave, directory,
          record.savedIn.empty() || record.savedIn == directory
              ? std::string{}
              : charset::utf8Name(record.savedIn)};
}

// Whether `entry`'s temporary, at its place beside its file, is another file than the save
// made; `dir` is that directory opened (-1: not looked at).
bool isForeignTemporary(int dir, const RecordEntry& entry) {
  const Replacement& r = entry.replacement;
  if (dir < 0 || r.temporary.parent_path() != r.real.parent_path()) return false;
  const std::string temporary = charset::utf8Name(r.temporary.filename());
  if (!isTemporaryName(temporary, charset::utf8Name(r.real.filename()))) return false;
  const Result<sys::FileStatus> st = entryStatus(dir, temporary);
  return st && identityOf(st.value()) != entry.identity;
}

constexpr const char* kLockName = sys::kLockFileName;

// A file a save of this directory may replace: its real directory (locked) and its name there,
// and the owner a temporary made for it gets.
struct Target {
  int dir = -1;
  fs::path directory;
  std::string name;
  sys::UserId owner = 0;
};

// What this program can have written in the directory `listing` lists: the loaded file, the
// five, and any other file there that the open dialog could have loaded; each at its real
// place, where that is locked. None where the directory could not be listed.
std::vector<Target> ownTargets(const SaveLock& lock, const ObListing* listing,
                               const std::string& fileName, EntryStatuses& looks) {
  if (listing == nullptr) return {};
  const fs::path& directory = listing->directory();
  const int dir = looks.dir();
  std::vector<std::string> names;
  for (auto& found : savedEntryNames(*listing, fileName)) names.push_back(std::move(found.second));
  for (const std::string& name : listing->entries()) {
    if (fitsObFilePattern(name)) names.push_back(name);
  }
  std::vector<Target> targets;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    // The loaded file is one of the five, and the five fit the pattern: each is looked at once.
    if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), name) !=
        names.begin() + static_cast<std::ptrdiff_t>(i)) {
      continue;
    }
    Result<sys::FileStatus> st = looks.of(name);
    if (!st) continue;
    Target t{dir, directory, name};
    if (st.value().link) {
      const Result<fs::path> found = realEntryPath(directory / charset::utf8Path(name));
      if (!found) continue;
      const fs::path& real = found.value();
      t = {lock.directoryFd(real.parent_path()), real.parent_path(),
           charset::utf8Name(real.filename())};
      if (t.dir < 0) continue;
      st = entryStatus(t.dir, t.name);
    }
    if (!st || !st.value().regular) continue;
    t.owner = st.value().uid;
    if (std::ranges::none_of(targets, [&](const Target& o) {
          return o.directory == t.directory && o.name == t.name;
        })) {
      targets.push_back(std::move(t));
    }
  }
  return targets;
}

// A temporary of this user's (or, made by root, of the file's owner, as the save gives it),
// with no other name.
bool isOwnTemporary(const Target& t, const std::string& name) {
  if (!isTemporaryName(name, t.name)) return false;
  const Result<sys::FileStatus> st = entryStatus(t.dir, name);
  return st && (isSingleFileOf(st.value(), currentUser()) || isSingleFileOf(st.value(), t.owner));
}

// The record of the directory `dir` (canonical `directory`), its entries taken as lying where
// the record lies now.
Result<Record> readRecordIn(int dir, const fs::path& directory) {
  const fs::path path = directory / kCommitRecordName;
  const Result<std::vector<std::uint8_t>> bytes =
      readOwnEntry(dir, std::string(kCommitRecordName), currentUser(), kMaxCommitRecordSize);
  if (!bytes) return bytes.error().about(path);
  auto record =
      parseRecord({reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size()});
  if (!record) return Error{ErrorKind::Malformed, path, {}};
  relocate(*record, directory);
  return std::move(*record);
}

// Finishes one replacement of a record, when it is one this program made.
void finishReplacement(std::span<const Target> targets, const RecordEntry& entry) {
  const Replacement& r = entry.replacement;
  const auto t = std::ranges::find_if(
      targets, [&](const Target& o) { return r.real == o.directory / o.name; });
  if (t == targets.end() || r.temporary.parent_path() != t->directory) return;
  const std::string temporary = charset::utf8Name(r.temporary.filename());
  if (!isOwnTemporary(*t, temporary)) return;
  const Result<sys::FileStatus> st = entryStatus(t->dir, temporary);
  if (!st || identityOf(st.value()) != entry.identity) return;
  // Settling is silent: what cannot be finished or removed is left for the next save.
  if (!renameEntry(t->dir, temporary, t->name)) static_cast<void>(removeEntry(t->dir, temporary));
}

// Removes every temporary of the targets left in their directories, each directory listed
// once; `listed` is the listing of the first target's directory where it still holds. Whether
// any entry went.
bool removeTemporariesOf(std::span<const Target> targets, const ObListing* listed) {
  bool removed = false;
  std::vector<int> done;
  for (const Target& first : targets) {
    if (std::ranges::find(done, first.dir) != done.end()) continue;
    done.push_back(first.dir);
    const bool reuse = listed != nullptr && listed->directory() == first.directory;
    const Result<std::vector<std::string>> fresh =
        reuse ? std::vector<std::string>{} : entryNames(first.dir);
    if (!fresh) continue;
    for (const std::string& name : reuse ? listed->entries() : fresh.value()) {
      for (const Target& t : targets) {
        if (t.dir != first.dir || !isOwnTemporary(t, name)) continue;
        removed = removeEntry(t.dir, name) || removed;
        break;
      }
    }
  }
  return removed;
}

std::string inTheWay(const sys::FileStatus& st) {
  if (st.directory) return "a directory";
  if (st.link) return "a symbolic link";
  if (!st.regular) return "a special file";
  if (st.uid != currentUser()) return "a file of another user";
  return "a file that cannot be removed";
}

// What stands under one of the save's own names and cannot be used or removed, and how to clear
// it.
Error inTheWayError(const fs::path& directory, const std::string& name, const sys::FileStatus& st) {
  return {ErrorKind::InTheWay, directory / name,
          inTheWay(st) + " in the way of the save: remove or rename it in " +
              charset::utf8Name(directory) + ", then save again"};
}

}  // namespace

std::string temporaryPattern(const fs::path& real) {
  return charset::utf8Name(real.parent_path() /
                           charset::utf8Path("." + charset::utf8Name(real.filename()) +
                                             std::string(kTemporaryInfix) +
                                             std::string(kTemporaryUnique, 'X')));
}

bool isTemporaryName(std::string_view name, std::string_view of) {
  const std::size_t tail = kTemporaryInfix.size() + kTemporaryUnique;
  if (name.size() < 2 + tail || name.front() != '.') return false;
  const std::string_view file = name.substr(1, name.size() - 1 - tail);
  const std::string_view rest = name.substr(name.size() - tail);
  if (!of.empty() && file != of) return false;
  return rest.starts_with(kTemporaryInfix) &&
         std::ranges::all_of(rest.substr(kTemporaryInfix.size()), isAlnum);
}

void writeCommitRecord(const fs::path& directory, std::span<const Replacement> replacements) {
  const fs::path record = directory / kCommitRecordName;
  std::vector<RecordEntry> entries;
  for (const Replacement& r : replacements) {
    entries.push_back({r, identityOf(sys::statusOf(r.temporary, false).value())});
  }
  const std::string text = recordText(directory, entries);
  if (text.size() > kMaxCommitRecordSize) {
    throw ObFileError(ErrorKind::BadRecord, record);
  }
  // Never through a link planted under the record's name.
  UniqueFd fd = sys::createNew(record).value();
  Status written =
      writeAll(fd.get(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  // The record's bytes, then its entry: only a record that survives a crash whole may be
  // followed by the first rename.
  if (written) written = sys::flushFile(fd.get());
  if (written) written = fd.close();
  if (written) written = syncDirectory(directory);
  if (!written) {
    fd.reset();
    static_cast<void>(sys::removeFile(record));  // the record's own error is the one to tell
    throw ObFileError(written.error().about(record));
  }
}

namespace {

fs::path canonicalOr(const fs::path& directory) {
  std::error_code ec;
  fs::path real = fs::canonical(directory, ec);
  return ec ? directory : real;
}

}  // namespace

Result<std::vector<Replacement>> readCommitRecord(const fs::path& directory) {
  const Result<UniqueFd> dir = openDirectory(directory);
  if (!dir) return dir.error();
  Result<Record> record = readRecordIn(dir.value().get(), canonicalOr(directory));
  if (!record) return record.error();
  std::vector<Replacement> replacements;
  for (RecordEntry& e : record.value().entries) replacements.push_back(std::move(e.replacement));
  return replacements;
}

Result<bool> cutOffSaveLeft(const fs::path& directory) {
  const Result<UniqueFd> dir = openDirectory(directory);
  if (!dir) return false;
  const fs::path here = canonicalOr(directory);
  const Result<Record> record = readRecordIn(dir.value().get(), here);
  if (!record) return false;
  bool left = false;
  for (const RecordEntry& e : record.value().entries) {
    const fs::path& place = e.replacement.temporary.parent_path();
    std::optional<UniqueFd> other;
    if (place != here) {
      if (Result<UniqueFd> opened = openDirectory(place)) other.emplace(std::move(opened.value()));
    }
    const int placeFd = place == here ? dir.value().get() : other ? other->get() : -1;
    if (isForeignTemporary(placeFd, e)) return foreignSave(here, record.value());
    std::error_code ec;
    left =
        left || fs::symlink_status(e.replacement.temporary, ec).type() != fs::file_type::not_found;
  }
  return left;
}

namespace {

// The directories the saved entries of `listing` lie in through symbolic links, the listed
// directory itself left out: only a symbolic link can lead into another directory.
std::vector<fs::path> linkedDirectories(const ObListing& listing, const std::string& fileName,
                                        EntryStatuses& looks) {
  std::vector<fs::path> dirs;
  std::vector<std::string> seen;
  for (const auto& found : savedEntryNames(listing, fileName)) {
    const std::string& name = found.second;
    if (std::ranges::find(seen, name) != seen.end())
      continue;  // the loaded file is one of the five
    seen.push_back(name);
    const Result<sys::FileStatus> st = looks.of(name);
    if (!st || !st.value().link) continue;
    if (const Result<fs::path> real = realEntryPath(listing.directory() / name);
        real && real.value().parent_path() != listing.directory()) {
      dirs.push_back(real.value().parent_path());
    }
  }
  return dirs;
}

}  // namespace

std::vector<fs::path> saveDirectories(const fs::path& directory, const std::string& fileName) {
  std::vector<fs::path> dirs{directory};
  // One open of the directory for its listing and a look at each entry in it. One that cannot
  // be listed adds none.
  const Result<UniqueFd> dir = openDirectory(directory);
  std::optional<ObListing> listing;
  if (dir) static_cast<void>(attempt([&] { listing.emplace(directory, dir.value().get()); }));
  if (listing) {
    EntryStatuses looks(dir.value().get());
    std::ranges::copy(linkedDirectories(*listing, fileName, looks), std::back_inserter(dirs));
  }
  std::ranges::sort(dirs);
  dirs.erase(std::unique(dirs.begin(), dirs.end()), dirs.end());
  return dirs;
}

bool leadsElsewhere(const ObListing& listing, const std::string& fileName, EntryStatuses& looks) {
  return !linkedDirectories(listing, fileName, looks).empty();
}

SaveLock::SaveLock(std::span<const fs::path> directories)
    : directories_(directories.begin(), directories.end()) {
  using namespace std::chrono_literals;
  for (const fs::path& dir : directories_) {
    Held held;
    held.directory = openDirectory(dir).value();
    const auto giveUp = std::chrono::steady_clock::now() + 1s;
    for (Status locked; !(locked = held.lock.tryLock(held.directory.get(), kLockName));) {
      const Error& refused = locked.error();
      if (refused.kind != ErrorKind::Busy) {
        if (const auto st = entryStatus(held.directory.get(), kLockName)) {
          throw ObFileError(inTheWayError(dir, kLockName, st.value()));
        }
        if (refused.kind == ErrorKind::Denied) {
          // The lock file is the first thing a save creates: the directory refuses writing.
          throw ObFileError(ErrorKind::NotWritable, dir, refused.detail);
        }
        throw ObFileError(refused.about(dir / kLockName));
      }
      // The holder as the last try found it.
      if (std::chrono::steady_clock::now() >= giveUp) throw ObFileError(refused.about(dir));
      std::this_thread::sleep_for(10ms);
    }
    held_.push_back(std::move(held));
  }
}

int SaveLock::directoryFd(const fs::path& directory) const {
  const auto it = std::ranges::find(directories_, directory);
  if (it == directories_.end()) return -1;
  return held_[static_cast<std::size_t>(it - directories_.begin())].directory.get();
}

Status renameCommitted(const SaveLock& lock, const Replacement& r) {
  const int dir = lock.directoryFd(r.real.parent_path());
  if (dir < 0 || r.temporary.parent_path() != r.real.parent_path()) {
    return systemError(EXDEV, r.real);
  }
  if (Status renamed = renameEntry(dir, charset::utf8Name(r.temporary.filename()),
                                   charset::utf8Name(r.real.filename()));
      !renamed) {
    return renamed.error().about(r.real);
  }
  return {};
}

Status removeCommitRecord(const SaveLock& lock, const fs::path& directory) {
  const int dir = lock.directoryFd(directory);
  if (dir < 0) return systemError(EBADF, directory);
  // Not flushed: a record a crash brings back names temporaries that its renames, flushed
  // before it is removed, have already taken away, and finishing it again changes nothing.
  // The next record's flush makes the removal durable too.
  const Status removed = removeEntry(dir, std::string(kCommitRecordName));
  if (removed || removed.error().kind == ErrorKind::NotFound) return {};
  return removed.error().about(directory / kCommitRecordName);
}

Status syncDirectories(const SaveLock& lock) {
  for (const fs::path& dir : lock.directories()) {
    // The renames are durable only once their directories are flushed.
    if (Status synced = syncDirectory(lock.directoryFd(dir)); !synced) {
      return synced.error().about(dir);
    }
  }
  return {};
}

bool settleInterruptedSave(const SaveLock& lock, const fs::path& directory,
                           const ObListing* listing, const std::string& fileName,
                           EntryStatuses* looks) {
  const int dir = lock.directoryFd(directory);
  if (dir < 0) return false;
  std::optional<EntryStatuses> own;
  if (looks == nullptr) looks = &own.emplace(dir);
  const std::vector<Target> targets = ownTargets(lock, listing, fileName, *looks);
  // Under the lock no save of this program can put a record there after the listing: where it
  // shows none (in any case), there is none to finish or remove.
  const bool recordThere =
      listing == nullptr ||
      !matchingEntries(listing->entries(), std::string(kCommitRecordName)).empty();
  if (recordThere) {
    // Silent: a record that is not whole is no commit, and what cannot be flushed or removed
    // now the next save settles.
    if (const auto record = readRecordIn(dir, directory)) {
      const std::vector<RecordEntry>& entries = record.value().entries;
      // Not settled at all, record and temporaries left as they are: finishing it would put
      // files of unknown making in place, undoing it would leave the set half replaced.
      if (std::ranges::any_of(entries, [&](const RecordEntry& e) {
            return isForeignTemporary(lock.directoryFd(e.replacement.real.parent_path()), e);
          })) {
        throw ObFileError(foreignSave(directory, record.value()));
      }
      for (const RecordEntry& e : entries) finishReplacement(targets, e);
      static_cast<void>(syncDirectories(lock));
    }
    static_cast<void>(removeCommitRecord(lock, directory));
  }
  // Once a record was there, its renames may have changed the entries the listing saw.
  const bool removed = removeTemporariesOf(targets, recordThere ? nullptr : listing);
  return recordThere || removed;
}

void settleInterruptedSave(const SaveLock& lock, const fs::path& directory,
                           const std::string& fileName) {
  const int dir = lock.directoryFd(directory);
  if (dir < 0) return;
  std::optional<ObListing> listing;
  static_cast<void>(attempt([&] { listing.emplace(directory, dir); }));
  static_cast<void>(
      settleInterruptedSave(lock, directory, listing ? &*listing : nullptr, fileName));
}

Status recordInTheWay(const SaveLock& lock, const fs::path& directory) {
  const int dir = lock.directoryFd(directory);
  if (dir < 0) return {};
  const Result<sys::FileStatus> st = entryStatus(dir, std::string(kCommitRecordName));
  if (!st) return {};
  return inTheWayError(directory, std::string(kCommitRecordName), st.value());
}

Status finishInterruptedSave(const fs::path& directory, const std::string& fileName) {
  std::error_code ec;
  const fs::path dir = fs::canonical(directory, ec);
  if (ec) return systemError(ec, directory);
  return attempt([&] {
    const SaveLock lock(saveDirectories(dir, fileName));
    settleInterruptedSave(lock, dir, fileName);
  });
}

}  // namespace data
