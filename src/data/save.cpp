#include "data/save.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "charset/utf8_path.h"
#include "data/codec.h"
#include "data/ob_names.h"
#include "data/posix_file.h"
#include "data/save_commit.h"
#include "data/save_image.h"
#include "data/system_files.h"

namespace data {

namespace fs = std::filesystem;

namespace {

void removeTemporaries(std::vector<Replacement>& written) {
  // Best effort on the way out of a failed save: its own error is the one to tell.
  for (const Replacement& r : written) static_cast<void>(sys::removeFile(r.temporary));
  written.clear();
}

// Writes the new bytes beside the real file with its mode (and owner where allowed), flushed.
void writeTemporary(const SavedFile& t, std::vector<Replacement>& written) {
  std::string pattern = temporaryPattern(t.real);
  Result<UniqueFd> created = sys::createUnique(pattern);
  if (!created) {
    throw ObFileError(ErrorKind::NoTemporary, t.real.parent_path(), created.error().detail);
  }
  UniqueFd& fd = created.value();
  const fs::path temporary = charset::utf8Path(pattern);
  written.push_back({temporary, t.real});
  Status done = sys::takeOwnerAndMode(fd.get(), t.status);
  if (done) done = writeAll(fd.get(), t.bytes);
  // The bytes must be on disk before the record that commits them: a crash after the record
  // would otherwise finish the save with an empty or torn file.
  if (done) done = sys::flushFile(fd.get());
  if (done) done = fd.close();
  if (!done) throw ObFileError(done.error().about(temporary));
}

// The first file that no longer holds what this run last read or wrote there.
std::optional<std::string> changedSince(const std::vector<SavedFile>& files,
                                        const ObFingerprints& expected) {
  for (const SavedFile& f : files) {
    for (const std::string& name : f.names) {
      const auto it = expected.find(name);
      if (it == expected.end() || it->second != f.onDisk) return name;
    }
  }
  return std::nullopt;
}

ObFingerprints fingerprintsOf(const std::vector<SavedFile>& files, bool written) {
  ObFingerprints by;
  for (const SavedFile& f : files) {
    for (const std::string& name : f.names) by[name] = written ? fingerprintOf(f.bytes) : f.onDisk;
  }
  return by;
}

// Renames the committed temporaries into place; a rename that fails leaves its temporary and
// the record for the next open or save to finish.
SaveResult replaceAll(Tables* tables, const SaveLock& lock, const fs::path& directory,
                      const std::vector<SavedFile>& files,
                      const std::vector<Replacement>& written) {
  SaveResult result;
  for (const Replacement& r : written) {
    if (const Status renamed = renameCommitted(lock, r); !renamed && result) {
      result = SaveResult::failedWith({ErrorKind::NotReplaced, r.real, renamed.error().detail});
    }
  }
  if (result) {
    if (const Status synced = syncDirectories(lock); !synced) {
      const Error& e = synced.error();
      result = SaveResult::failedWith({ErrorKind::NotFlushed, e.path, e.detail});
    }
  }
  if (result) {
    // The files are replaced: a record left behind names temporaries that are gone, and the
    // next save removes it.
    static_cast<void>(removeCommitRecord(lock, directory));
  }
  if (tables != nullptr) rescaleAfterSave(*tables);
  result.written = fingerprintsOf(files, true);
  return result;
}

// A file name of the directory itself, not a path.
Status checkFileName(const std::string& fileName) {
  if (fileName.empty() || fileName.find('/') != std::string::npos) {
    return Error{ErrorKind::BadName, {}, fileName};
  }
  return {};
}

}  // namespace

Result<std::vector<ObFileImage>> buildObFileImages(const Tables& tables, const fs::path& directory,
                                                   const std::string& fileName) {
  if (const Status named = checkFileName(fileName); !named) return named.error();
  try {
    std::vector<ObFileImage> images;
    for (SavedFile& f : buildSavedFiles(tables, directory, fileName, false)) {
      images.push_back({std::move(f.entry), std::move(f.bytes)});
    }
    return images;
  } catch (const ObFileError& e) {
    return e.error();
  }
}

// The save of files whose new bytes `build` makes, once the directories are locked and a
// save cut off there is settled: every check first, then the set replaced as one.
template <class Build>
SaveResult saveUnderLock(Tables* tables, const fs::path& directory, const std::string& fileName,
                         const ObFingerprints* expected, Build&& build) {
  if (const Status named = checkFileName(fileName); !named) {
    return SaveResult::failedWith(named.error());
  }
  std::vector<Replacement> written;
  try {
    std::error_code ec;
    const fs::path dir = fs::canonical(directory, ec);
    if (ec) throw ObFileError(systemError(ec, directory));
    // The directory itself is locked first and looked at under that lock. Only where a file of
    // the save lies in another directory through a symbolic link is the lock let go and taken
    // again on every directory of the save, in their sorted order: a saver waits for a lock
    // only while it holds none or holds only directories sorted before it, so two savers never
    // wait for each other.
    std::optional<SaveLock> lock(std::in_place, std::span(&dir, 1));
    int dirFd = -1;
    std::optional<ObListing> listing;
    std::optional<EntryStatuses> looks;
    Status listed;
    // Everything under the lock is read through the locked directory, listed once, and each
    // entry is looked at once: the settling and the reading share both unless the settling
    // changed the entries.
    const auto look = [&] {
      dirFd = lock->directoryFd(dir);
      listing.reset();
      listed = attempt([&] { listing.emplace(dir, dirFd); });
      looks.emplace(dirFd);
    };
    look();
    if (listing && leadsElsewhere(*listing, fileName, *looks)) {
      looks.reset();
      listing.reset();
      lock.reset();
      lock.emplace(saveDirectories(dir, fileName));
      look();
    }
    if (settleInterruptedSave(*lock, dir, listing ? &*listing : nullptr, fileName, &*looks)) {
      look();
    }
    // What the settling could not clear from the record's name would stop the commit after
    // every temporary was written; it is named now, before anything is. Under the lock no save
    // of this program puts one there, so a listing without it needs no look at the name.
    if (!listing || !matchingEntries(listing->entries(), std::string(kCommitRecordName)).empty()) {
      if (const Status free = recordInTheWay(*lock, dir); !free) throw ObFileError(free.error());
    }
    if (!listing) throw ObFileError(listed.error());

    const std::vector<SavedFile> files = build(*looks, *listing);
    if (expected != nullptr) {
      if (auto changed = changedSince(files, *expected)) {
        SaveResult r = SaveResult::failedWith({ErrorKind::Changed, {}, *changed});
        r.onDisk = fingerprintsOf(files, false);
        return r;
      }
    }
    if (files.empty()) {
      return SaveResult::succeeded();
    }
    try {
      for (const SavedFile& t : files) writeTemporary(t, written);
      writeCommitRecord(dir, written);
    } catch (const ObFileError& e) {
      removeTemporaries(written);
      return SaveResult::failedWith({ErrorKind::NotSaved, e.path(), e.reason()});
    }
    return replaceAll(tables, *lock, dir, files, written);
  } catch (const ObFileError& e) {
    return SaveResult::failedWith(e.error());
  }
}

SaveResult saveObFiles(Tables& tables, const fs::path& directory, const std::string& fileName,
                       const ObFingerprints* expected) {
  return saveUnderLock(&tables, directory, fileName, expected,
                       [&](EntryStatuses& looks, const ObListing& listing) {
                         return buildSavedFiles(tables, looks, listing, fileName);
                       });
}

SaveResult saveObFileImages(const fs::path& directory, const std::string& fileName,
                            const std::vector<ObFileImage>& images,
                            const ObFingerprints* expected) {
  return saveUnderLock(
      nullptr, directory, fileName, expected, [&](EntryStatuses& looks, const ObListing& listing) {
        std::vector<std::string> names;
        for (const ObFileImage& image : images) names.push_back(image.name);
        // Fingerprints are only compared with what the caller expects.
        std::vector<SavedFile> files =
            readSavedFiles(looks, listing, fileName, names, true, expected != nullptr);
        std::vector<SavedFile> changed;
        for (SavedFile& f : files) {
          const auto image = std::find_if(images.begin(), images.end(), [&](const ObFileImage& i) {
            return std::find(f.names.begin(), f.names.end(), i.name) != f.names.end();
          });
          // A file left as it is needs no new copy and no rename.
          if (image->bytes == f.bytes) continue;
          f.bytes = image->bytes;
          changed.push_back(std::move(f));
        }
        return changed;
      });
}

}  // namespace data
