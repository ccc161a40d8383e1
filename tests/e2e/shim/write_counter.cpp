// Loaded with LD_PRELOAD into the real program, logs every write(2) and writev(2) it makes to a
// terminal: one line per call with the bytes written, appended to the file named by
// $VARNEK_WRITE_LOG. Calls to anything that is not a terminal pass through unlogged.

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

using WriteFn = ssize_t (*)(int, const void*, size_t);
using WritevFn = ssize_t (*)(int, const iovec*, int);

WriteFn realWrite() {
  static const auto fn = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
  return fn;
}
WritevFn realWritev() {
  static const auto fn = reinterpret_cast<WritevFn>(dlsym(RTLD_NEXT, "writev"));
  return fn;
}

int logFd() {
  static const int fd = [] {
    const char* path = getenv("VARNEK_WRITE_LOG");
    if (path == nullptr || *path == '\0') return -1;
    return open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  }();
  return fd;
}

// By hand rather than through stdio: the program may write from a signal handler.
void logCall(int fd, ssize_t written) {
  const int savedErrno = errno;  // isatty() may change it; the caller reads the write's own
  if (written < 0 || fd == logFd() || logFd() < 0 || !isatty(fd)) {
    errno = savedErrno;
    return;
  }
  char line[24];
  char* end = line + sizeof line;
  char* p = end;
  *--p = '\n';
  auto n = static_cast<unsigned long long>(written);
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  realWrite()(logFd(), p, static_cast<size_t>(end - p));
  errno = savedErrno;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t count) {
  const ssize_t written = realWrite()(fd, buf, count);
  logCall(fd, written);
  return written;
}

extern "C" ssize_t writev(int fd, const iovec* iov, int iovcnt) {
  const ssize_t written = realWritev()(fd, iov, iovcnt);
  logCall(fd, written);
  return written;
}
