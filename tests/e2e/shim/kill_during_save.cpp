// Loaded with LD_PRELOAD into the real program by the end-to-end tests, to kill it at a chosen
// moment of a save, as a crash or a power cut would:
//   VARNEK_KILL_AT=rename  right after the first temporary has been renamed into place;
//   VARNEK_KILL_AT=fsync   while the second temporary is flushed, before any commit record;
//   VARNEK_KILL_AT=unlink  just before the commit record is removed, every rename done and
//                          flushed: what a crash that lost the record's removal leaves.
// Or to slow a save and the recovery copy down, so that a test can signal it halfway:
//   VARNEK_SLOW_FSYNC_MS=N  each flush of a file of the save or the copy takes N ms longer;
//   VARNEK_SLOW_RENAME_MS=N each rename of a temporary into place takes N ms longer, after it
//                           (where another process does the program's renames, as Wine's
//                           server does, it is loaded into that one).
// Or to make a flush fail as a failing disk would:
//   VARNEK_FAIL_DIRECTORY_FSYNC=TEXT  each flush of a directory whose path holds TEXT fails
//                                     with EIO.
// Nothing else changes: every call goes on to the system's own function.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

bool killAt(const char* moment) {
  const char* at = std::getenv("VARNEK_KILL_AT");
  return at != nullptr && std::strcmp(at, moment) == 0;
}

bool isTemporary(const char* path) {
  return std::strstr(path, ".varnek-") != nullptr && std::strstr(path, ".varnek-save") == nullptr;
}

template <class Fn>
Fn next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

void slowDown(const char* variable) {
  if (const char* slow = std::getenv(variable); slow != nullptr) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(slow)));
  }
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  const int rc = real(from, to);
  if (rc == 0 && isTemporary(from)) {
    if (killAt("rename")) ::kill(::getpid(), SIGKILL);
    slowDown("VARNEK_SLOW_RENAME_MS");
  }
  return rc;
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  const int rc = real(fromDir, from, toDir, to);
  if (rc == 0 && isTemporary(from)) {
    if (killAt("rename")) ::kill(::getpid(), SIGKILL);
    slowDown("VARNEK_SLOW_RENAME_MS");
  }
  return rc;
}

extern "C" int unlinkat(int dir, const char* name, int flags) {
  static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
  // Only a record that is there: every open also clears the name.
  if (killAt("unlink") && std::strcmp(name, ".varnek-save") == 0 &&
      ::faccessat(dir, name, F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
    ::kill(::getpid(), SIGKILL);
  }
  return real(dir, name, flags);
}

extern "C" int fsync(int fd) {
  static const auto real = next<int (*)(int)>("fsync");
  static int temporaries = 0;
  char target[4096] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const bool known = ::readlink(link.c_str(), target, sizeof target - 1) > 0;
  if (killAt("fsync") && known && isTemporary(target) && ++temporaries == 2) {
    ::kill(::getpid(), SIGKILL);
  }
  if (known && std::strstr(target, ".varnek-") != nullptr) slowDown("VARNEK_SLOW_FSYNC_MS");
  if (const char* failing = std::getenv("VARNEK_FAIL_DIRECTORY_FSYNC");
      failing != nullptr && known && std::strstr(target, failing) != nullptr) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      errno = EIO;
      return -1;
    }
  }
  return real(fd);
}
