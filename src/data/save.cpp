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
  for (const Replacement& r : written) sys::removeFile(r.temporary);
  written.clear();
}

// Writes the new bytes beside the real file with its mode (and owner where allowed), flushed.
void writeTemporary(const SavedFile& t, std::vector<Replacement>& written) {
  std::string pattern = temporaryPattern(t.real);
  int created = -1;
  if (const int err = sys::createUnique(pattern, created)) {
    throw ObFileError(ErrorKind::NoTemporary, t.real.parent_path(), sys::reason(err));
  }
  UniqueFd fd(created);
  const fs::path temporary = charset::utf8Path(pattern);
  written.push_back({temporary, t.real});
  if (const int err = sys::takeOwnerAndMode(fd.get(), t.status)) {
    throw ObFileError(temporary, sys::reason(err));
  }
  if (const int err = writeAll(fd.get(), t.bytes)) throw ObFileError(temporary, sys::reason(err));
  // The bytes must be on disk before the record that commits them: a crash after the record
  // would otherwise finish the save with an empty or torn file.
  if (const int err = sys::flushFile(fd.get())) throw ObFileError(temporary, sys::reason(err));
  if (const int err = fd.close()) throw ObFileError(temporary, sys::reason(err));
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
    if (const int err = renameCommitted(lock, r); err != 0 && result.error.empty()) {
      result = SaveResult::failedWith({ErrorKind::NotReplaced, r.real, sys::reason(err)});
    }
  }
  if (fs::path dir; result.error.empty()) {
    if (const int err = syncDirectories(lock, dir)) {
      result = SaveResult::failedWith({ErrorKind::NotFlushed, dir, sys::reason(err)});
    }
  }
  if (result.error.empty()) {
    removeCommitRecord(lock, directory);
    result.ok = true;
  }
  if (tables != nullptr) rescaleAfterSave(*tables);
  result.written = fingerprintsOf(files, true);
  return result;
}

std::optional<SaveResult> nameRefusal(const std::string& fileName) {
  if (fileName.empty() || fileName.find('/') != std::string::npos) {
    return SaveResult::failedWith({ErrorKind::BadName, {}, fileName});
  }
  return std::nullopt;
}

}  // namespace

SaveResult buildObFileImages(const Tables& tables, const fs::path& directory,
                             const std::string& fileName, std::vector<ObFileImage>& images) {
  if (auto refused = nameRefusal(fileName)) return *refused;
  try {
    std::vector<SavedFile> files = buildSavedFiles(tables, directory, fileName, false);
    images.clear();
    for (SavedFile& f : files) images.push_back({std::move(f.entry), std::move(f.bytes)});
  } catch (const ObFileError& e) {
    return SaveResult::failedWith(e.error());
  } catch (const SaveValueError& e) {
    return SaveResult::failedWith({ErrorKind::TooLarge, {}, e.detail()});
  }
  SaveResult built;
  built.ok = true;
  return built;
}

// The save of files whose new bytes `build` makes, once the directories are locked and a
// save cut off there is settled: every check first, then the set replaced as one.
template <class Build>
SaveResult saveUnderLock(Tables* tables, const fs::path& directory, const std::string& fileName,
                         const ObFingerprints* expected, Build&& build) {
  if (auto refused = nameRefusal(fileName)) return *refused;
  std::vector<Replacement> written;
  try {
    std::error_code ec;
    const fs::path dir = fs::canonical(directory, ec);
    if (ec) throw ObFileError(directory, ec.message());
    const SaveLock lock(saveDirectories(dir, fileName));
    settleInterruptedSave(lock, dir, fileName);
    // What the settling could not clear from the record's name would stop the commit after
    // every temporary was written; it is named now, before anything is.
    if (auto inTheWay = recordInTheWay(lock, dir)) throw ObFileError(*inTheWay);

    const std::vector<SavedFile> files = build(dir);
    if (expected != nullptr) {
      if (auto changed = changedSince(files, *expected)) {
        SaveResult r = SaveResult::failedWith({ErrorKind::Changed, {}, *changed});
        r.changedFile = *changed;
        r.onDisk = fingerprintsOf(files, false);
        return r;
      }
    }
    if (files.empty()) {
      SaveResult nothing;
      nothing.ok = true;
      return nothing;
    }
    try {
      for (const SavedFile& t : files) writeTemporary(t, written);
      writeCommitRecord(dir, written);
    } catch (const ObFileError& e) {
      removeTemporaries(written);
      return SaveResult::failedWith({ErrorKind::NotSaved, e.path(), e.reason()});
    }
    return replaceAll(tables, lock, dir, files, written);
  } catch (const ObFileError& e) {
    return SaveResult::failedWith(e.error());
  } catch (const SaveValueError& e) {
    return SaveResult::failedWith({ErrorKind::TooLarge, {}, e.detail()});
  }
}

SaveResult saveObFiles(Tables& tables, const fs::path& directory, const std::string& fileName,
                       const ObFingerprints* expected) {
  return saveUnderLock(&tables, directory, fileName, expected,
                       [&](const fs::path& dir) { return buildSavedFiles(tables, dir, fileName); });
}

SaveResult saveObFileImages(const fs::path& directory, const std::string& fileName,
                            const std::vector<ObFileImage>& images,
                            const ObFingerprints* expected) {
  return saveUnderLock(nullptr, directory, fileName, expected, [&](const fs::path& dir) {
    std::vector<std::string> names;
    for (const ObFileImage& image : images) names.push_back(image.name);
    std::vector<SavedFile> files = readSavedFiles(dir, fileName, names);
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
