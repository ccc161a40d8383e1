#include "data/save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "data/codec.h"
#include "data/layout.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/posix_file.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// One real file the save rewrites; a name and a symbolic link to it share one target.
struct Target {
  std::string entry;  // the directory entry it was found under
  fs::path real;
  dev_t device = 0;
  ino_t inode = 0;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  bool units = false;
  bool weapons = false;
  std::vector<std::uint8_t> bytes;
  fs::path temporary;
};

std::string osReason(int err) {
  return std::strerror(err);
}

// Opens, checks and reads one file; merges it into an existing target for the same inode.
// forWriting adds the checks that the file may be replaced.
void addTarget(std::vector<Target>& targets, const fs::path& named, bool units, bool weapons,
               bool forWriting) {
  std::error_code ec;
  const fs::path real = fs::canonical(named, ec);
  if (ec) throw ObFileError(named, ec.message());
  // The file itself is only read: its new bytes replace it by rename.
  UniqueFd fd(::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!fd) throw ObFileError(named, osReason(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw ObFileError(named, osReason(errno));
  if (!S_ISREG(st.st_mode)) throw ObFileError(named, "is not a regular file");
  // A file without write bits is read-only for everyone, root included, whom the system
  // would let replace it.
  if (forWriting && (st.st_mode & 0222) == 0) throw ObFileError(named, "is read-only");
  if (forWriting && ::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0) {
    throw ObFileError(named, osReason(errno));
  }
  if (static_cast<std::size_t>(st.st_size) < kObFileSize) {
    throw ObFileError(named, tooShortReason(static_cast<std::uintmax_t>(st.st_size)));
  }
  for (Target& t : targets) {
    if (t.device == st.st_dev && t.inode == st.st_ino) {
      t.units = t.units || units;
      t.weapons = t.weapons || weapons;
      return;
    }
  }
  Target t;
  t.entry = named.filename().string();
  t.real = real;
  t.device = st.st_dev;
  t.inode = st.st_ino;
  t.mode = st.st_mode & 07777;
  t.owner = st.st_uid;
  t.group = st.st_gid;
  t.units = units;
  t.weapons = weapons;
  if (const int err = readAll(fd.get(), static_cast<std::size_t>(st.st_size), t.bytes)) {
    throw ObFileError(named, osReason(err));
  }
  if (t.bytes.size() < kObFileSize) throw ObFileError(named, tooShortReason(t.bytes.size()));
  targets.push_back(std::move(t));
}

void removeTemporaries(std::vector<Target>& targets) {
  for (Target& t : targets) {
    if (!t.temporary.empty()) ::unlink(t.temporary.c_str());
    t.temporary.clear();
  }
}

// Writes the new bytes beside the real file with its mode (and owner where allowed), flushed.
void writeTemporary(Target& t) {
  std::string pattern =
      (t.real.parent_path() / ("." + t.real.filename().string() + ".varnek-XXXXXX")).string();
  UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd)
    throw ObFileError(t.real.parent_path(), "cannot create a temporary file: " + osReason(errno));
  t.temporary = pattern;
  // Owner first: a change of owner can clear set-id bits that fchmod then restores.
  if (::fchown(fd.get(), t.owner, t.group) != 0 && errno != EPERM) {
    throw ObFileError(t.temporary, osReason(errno));
  }
  if (::fchmod(fd.get(), t.mode) != 0) throw ObFileError(t.temporary, osReason(errno));
  if (const int err = writeAll(fd.get(), t.bytes)) throw ObFileError(t.temporary, osReason(err));
  if (::fsync(fd.get()) != 0) throw ObFileError(t.temporary, osReason(errno));
  if (const int err = fd.close()) throw ObFileError(t.temporary, osReason(err));
}

int syncDirectory(const fs::path& directory) {
  UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return errno;
  if (::fsync(fd.get()) != 0) return errno;
  return fd.close();
}

// The loaded file is the entry of its own spelling, as it was read; only where that is gone
// (renamed in case since) is it matched in any case like the five names.
fs::path loadedEntry(const fs::path& directory, const std::string& fileName) {
  std::error_code ec;
  const fs::path exact = directory / fileName;
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
  return requireObEntry(directory, fileName);
}

SaveResult failed(std::string message) {
  return SaveResult{false, std::move(message)};
}

// Reads every file the save touches and patches its bytes in memory; writes nothing.
SaveResult buildTargets(const Tables& tables, const fs::path& directory,
                        const std::string& fileName, bool forWriting,
                        std::vector<Target>& targets) {
  if (fileName.empty() || fileName.find('/') != std::string::npos) {
    return failed("not a file name: \"" + fileName + "\"");
  }
  try {
    addTarget(targets, loadedEntry(directory, fileName), true, false, forWriting);
    const ObListing listing(directory);
    for (std::string_view name : kObFileNames) {
      addTarget(targets, listing.require(name), false, true, forWriting);
    }
  } catch (const ObFileError& e) {
    return failed(e.what());
  }

  for (Target& t : targets) {
    if (auto error = encodeObFile(tables, t.bytes, t.units, t.weapons)) {
      return failed("nothing was saved: " + *error);
    }
  }
  return SaveResult{true, {}};
}

}  // namespace

SaveResult buildObFileImages(const Tables& tables, const fs::path& directory,
                             const std::string& fileName, std::vector<ObFileImage>& images) {
  std::vector<Target> targets;
  const SaveResult built = buildTargets(tables, directory, fileName, false, targets);
  if (!built) return built;
  images.clear();
  for (Target& t : targets) images.push_back({std::move(t.entry), std::move(t.bytes)});
  return built;
}

SaveResult saveObFiles(Tables& tables, const fs::path& directory, const std::string& fileName) {
  std::vector<Target> targets;
  if (SaveResult built = buildTargets(tables, directory, fileName, true, targets); !built) {
    return built;
  }

  try {
    for (Target& t : targets) writeTemporary(t);
  } catch (const ObFileError& e) {
    removeTemporaries(targets);
    return failed(std::string("nothing was saved: ") + e.what());
  }

  std::vector<fs::path> replaced;
  for (Target& t : targets) {
    if (::rename(t.temporary.c_str(), t.real.c_str()) != 0) {
      const std::string reason = osReason(errno);
      removeTemporaries(targets);
      std::string message = t.real.string() + ": cannot replace the file: " + reason;
      if (!replaced.empty()) {
        message += "; already saved:";
        for (const fs::path& p : replaced) message += " " + p.string();
      }
      return failed(message);
    }
    t.temporary.clear();
    replaced.push_back(t.real);
  }

  std::string syncError;
  std::vector<fs::path> synced;
  for (const Target& t : targets) {
    const fs::path dir = t.real.parent_path();
    if (std::ranges::find(synced, dir) != synced.end()) continue;
    synced.push_back(dir);
    if (const int err = syncDirectory(dir); err != 0 && syncError.empty()) {
      syncError = dir.string() +
                  ": the files were written but the directory could not be "
                  "flushed to disk: " +
                  osReason(err);
    }
  }
  rescaleAfterSave(tables);
  if (!syncError.empty()) return failed(syncError);
  return SaveResult{true, {}};
}

}  // namespace data
