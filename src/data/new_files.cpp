/*
 * Creates a set of OB files, either in an existing directory or together with a new one. Contents
 * go to temporary files first and take their final names only once all are written, so a failed
 * write leaves no target behind. A new directory is filled under a temporary name by the same
 * routine, then put in place as a whole.
 */
#include "data/new_files.h"

#include <system_error>

#include "charset/utf8_path.h"
#include "data/new_files_steps.h"
#include "data/posix_file.h"
#include "data/system_files.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// A failure of the new files, by the path it names.
SaveResult notWritten(const fs::path& path, const Error& why) {
  // Keeps only the detail of the cause: the path reported is the one asked for, not a temporary
  // one.
  return SaveResult::failedWith({ErrorKind::NotWritten, path, why.detail});
}

}  // namespace

SaveResult createFiles(const fs::path& directory, const std::vector<ObFileImage>& images) {
  std::vector<fs::path> temporaries, created;
  // Undoes a failed creation; the failure itself is what is reported.
  const auto undo = [&] {
    // If the second of three placements fails, the first temporary is already cleared and skipped;
    // the other two and the first target are removed.
    for (const fs::path& p : temporaries) {
      if (!p.empty()) static_cast<void>(sys::removeFile(p));
    }
    for (const fs::path& p : created) static_cast<void>(sys::removeFile(p));
  };
  for (const ObFileImage& image : images) {
    const Result<fs::path> temporary =
        new_files::writeTemporary(directory, image.name, image.bytes);
    if (!temporary) {
      undo();
      return notWritten(directory / charset::utf8Path(image.name), temporary.error());
    }
    temporaries.push_back(temporary.value());
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    const fs::path target = directory / charset::utf8Path(images[i].name);
    if (const Status placed = new_files::placeFile(temporaries[i], target); !placed) {
      undo();
      return notWritten(target, placed.error());
    }
    created.push_back(target);
    // The temporary has become the target, so undo must no longer look for it.
    temporaries[i].clear();
  }
  // The files stay in place here: they are complete, and only their survival of a crash is in
  // doubt, hence NotFlushed.
  if (const Status synced = syncDirectory(directory); !synced) {
    return SaveResult::failedWith({ErrorKind::NotFlushed, directory, synced.error().detail});
  }
  return SaveResult::succeeded();
}

SaveResult createDirectoryOfFiles(const fs::path& directory,
                                  const std::vector<ObFileImage>& images) {
  const Result<fs::path> building = new_files::makeTemporaryDirectory(directory);
  if (!building) return notWritten(directory, building.error());
  const auto removeBuilding = [&] {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, so the first failure is still
    // reported.
    fs::remove_all(building.value(), ec);
  };
  if (SaveResult r = createFiles(building.value(), images); !r) {
    // Whichever step failed, a flush of the files' directory among them, nothing of the
    // building directory is left: nothing was written.
    removeBuilding();
    return notWritten(directory, r.failure());
  }
  if (const Status placed = new_files::placeDirectory(building.value(), directory); !placed) {
    removeBuilding();
    return notWritten(directory, placed.error());
  }
  // The new directory's entry lives in its parent, so that is what gets flushed; a bare name such
  // as "new" has an empty parent path, which stands for the current directory.
  const fs::path parent = directory.has_parent_path() ? directory.parent_path() : fs::path(".");
  if (const Status synced = syncDirectory(parent); !synced) {
    return SaveResult::failedWith({ErrorKind::NotFlushed, parent, synced.error().detail});
  }
  return SaveResult::succeeded();
}

}  // namespace data
