/*
 * Windows steps for putting new files and directories in place whole. The content is first built
 * under a temporary name in the same parent directory, then moved to its final name by a move that
 * refuses a name already taken. Files and directories share that move.
 */
#include <windows.h>

#include <cerrno>
#include <random>
#include <string>

#include "charset/utf8_path.h"
#include "data/new_files_steps.h"
#include "data/posix_file.h"
#include "data/system_files.h"

namespace data::new_files {

namespace fs = std::filesystem;

namespace {

// Moves `from` to `to`, which must not be there: a move without MOVEFILE_REPLACE_EXISTING
// never replaces anything.
Status moveToNewName(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  const DWORD error = GetLastError();
  // Both codes for a taken name become EEXIST, so callers can tell that case apart; any other
  // failure is reported as EACCES.
  return systemError(error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? EEXIST : EACCES);
}

}  // namespace

Result<fs::path> writeTemporary(const fs::path& directory, const std::string& name,
                                const std::vector<std::uint8_t>& bytes) {
  std::string pattern =
      charset::utf8Name(directory / charset::utf8Path("." + name + ".varnek-XXXXXX"));
  Result<UniqueFd> created = sys::createUnique(pattern);
  if (!created) return created.error();
  UniqueFd& fd = created.value();
  Status done = writeAll(fd.get(), bytes);
  if (done) done = sys::flushFile(fd.get());
  if (done) done = fd.close();
  if (!done) {
    // Windows as a rule refuses to delete a file that is still open, so the descriptor goes first.
    // After a failed close() it is already empty and reset() does nothing.
    fd.reset();
    static_cast<void>(sys::removeFile(charset::utf8Path(pattern)));  // its write failed first
    return done.error();
  }
  return charset::utf8Path(pattern);
}

Result<fs::path> makeTemporaryDirectory(const fs::path& directory) {
  const fs::path parent = directory.has_parent_path() ? directory.parent_path() : fs::path(".");
  std::random_device random;
  fs::path building;
  // Starting as EEXIST lets the loop run its first attempt. Only a taken name draws another
  // number; any other error ends the loop at once, and 100 taken names in a row return Exists.
  Status made = systemError(EEXIST);
  for (int attempt = 0; attempt < 100 && !made && made.error().kind == ErrorKind::Exists;
       ++attempt) {
    building = parent / charset::utf8Path("." + charset::utf8Name(directory.filename()) +
                                          ".varnek-" + std::to_string(random()));
    made = sys::makeDirectory(building);
  }
  if (!made) return made.error();
  return building;
}

Status placeFile(const fs::path& temporary, const fs::path& target) {
  return moveToNewName(temporary, target);
}

Status placeDirectory(const fs::path& temporary, const fs::path& target) {
  return moveToNewName(temporary, target);
}

}  // namespace data::new_files
