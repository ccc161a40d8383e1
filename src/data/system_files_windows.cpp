#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <vector>

#include "charset/utf8_path.h"
#include "data/posix_file.h"
#include "data/system_files.h"

namespace data::sys {

namespace fs = std::filesystem;

// The errno value closest to a Windows error, so that both sides report alike.
int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_NOT_READY:
      return ENXIO;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return EINVAL;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}

int lastError() {
  return errnoOf(GetLastError());
}

// The name as the system takes it: absolute names get the \\?\ prefix, so that no part of
// them is read as a device (a file named CON or NUL is a file) and long names work.
std::wstring systemName(const fs::path& p) {
  // A name the system gave back (a final path) is used as it is: it is \\?\ already, and
  // such a name is never normalised.
  if (p.native().starts_with(L"\\\\?\\")) return p.native();
  std::wstring name = p.lexically_normal().make_preferred().wstring();
  if (p.is_absolute() && !name.starts_with(L"\\\\")) return L"\\\\?\\" + name;
  return name;
}

struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  Handle() = default;
  explicit Handle(HANDLE handle) : h(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE && h != nullptr) CloseHandle(h);
  }
  explicit operator bool() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
  HANDLE release() {
    HANDLE out = h;
    h = INVALID_HANDLE_VALUE;
    return out;
  }
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openHandle(const fs::path& p, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return CreateFileW(systemName(p).c_str(), access, share, nullptr, disposition, flags, nullptr);
}

// Whether a SID is this program's user, or the default owner its files get (an elevated
// administrator's files belong to the Administrators group).
bool isUsersSid(PSID owner) {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
  Handle token(raw);
  for (const TOKEN_INFORMATION_CLASS kind : {TokenUser, TokenOwner}) {
    DWORD size = 0;
    GetTokenInformation(token.h, kind, nullptr, 0, &size);
    if (size == 0) continue;
    std::vector<std::uint8_t> buffer(size);
    if (!GetTokenInformation(token.h, kind, buffer.data(), size, &size)) continue;
    const PSID sid = kind == TokenUser
                         ? reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid
                         : reinterpret_cast<const TOKEN_OWNER*>(buffer.data())->Owner;
    if (EqualSid(owner, sid)) return true;
  }
  return false;
}

bool ownedByUser(HANDLE h) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const bool own = owner != nullptr && isUsersSid(owner);
  LocalFree(descriptor);
  return own;
}

int describe(HANDLE h, FileStatus& out) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) return lastError();
  const DWORD attributes = info.dwFileAttributes;
  out.directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  out.link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  // Devices and pipes are no files on a disk.
  out.regular = !out.directory && !out.link && GetFileType(h) == FILE_TYPE_DISK;
  out.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  out.device = info.dwVolumeSerialNumber;
  out.fileId = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  out.links = info.nNumberOfLinks;
  out.mode = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
  out.ownedByUser = ownedByUser(h);
  out.uid = out.ownedByUser ? 1 : 0;
  return 0;
}

int descriptorOf(HANDLE h, int flags, int& fd) {
  const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY);
  if (opened < 0) {
    CloseHandle(h);
    return EMFILE;
  }
  fd = opened;
  return 0;
}

int done(BOOL ok) {
  return ok ? 0 : lastError();
}

// The lock of a recovery place: a named mutex of the user's session, which the system hands on
// when its holder is killed, so that no lock file stays behind in the place.
namespace {

std::wstring mutexName(const fs::path& directory) {
  std::wstring path = fs::absolute(directory).lexically_normal().wstring();
  CharLowerBuffW(path.data(), static_cast<DWORD>(path.size()));
  // A name's length is limited and it may hold no backslash: the path goes in as a hash.
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : path) {
    hash ^= static_cast<std::uint16_t>(c);
    hash *= 1099511628211ull;
  }
  wchar_t text[40];
  swprintf(text, 40, L"Local\\varnek-recovery-%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

std::string reason(int err) {
  return std::strerror(err);
}

int statusOf(const fs::path& file, FileStatus& out, bool followLinks) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  Handle h(openHandle(file, FILE_READ_ATTRIBUTES | READ_CONTROL, kShareAll, OPEN_EXISTING, flags));
  if (!h) return lastError();
  return describe(h.h, out);
}

int statusOf(int fd, FileStatus& out) {
  const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (h == INVALID_HANDLE_VALUE) return EBADF;
  return describe(h, out);
}

int openForReading(const fs::path& file, int& fd, bool noFollow) {
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (noFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  Handle h(openHandle(file, GENERIC_READ | READ_CONTROL, kShareAll, OPEN_EXISTING, flags));
  if (!h) return lastError();
  if (GetFileType(h.h) != FILE_TYPE_DISK) return ENODEV;
  if (noFollow) {
    FileStatus st;
    if (describe(h.h, st) == 0 && st.link) return ELOOP;
  }
  return descriptorOf(h.release(), _O_RDONLY, fd);
}

int createNew(const fs::path& file, int& fd, unsigned) {
  // CREATE_NEW refuses any entry of that name, a link included.
  Handle h(openHandle(file, GENERIC_WRITE | GENERIC_READ | READ_CONTROL, FILE_SHARE_READ,
                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
  if (!h) return lastError();
  return descriptorOf(h.release(), _O_RDWR, fd);
}

int createUnique(std::string& pattern, int& fd) {
  static constexpr char kLetters[] =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (pattern.size() < 6 || pattern.substr(pattern.size() - 6) != "XXXXXX") return EINVAL;
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i) {
      pattern[i] = kLetters[pick(random)];
    }
    const int err = createNew(charset::utf8Path(pattern), fd);
    if (err != EEXIST) return err;
  }
  return EEXIST;
}

long readSome(int fd, void* buffer, std::size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

long writeSome(int fd, const void* buffer, std::size_t size) {
  return _write(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

int closeFile(int fd) {
  return _close(fd) == 0 ? 0 : errno;
}

int flushFile(int fd) {
  const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (h == INVALID_HANDLE_VALUE) return EBADF;
  return done(FlushFileBuffers(h));
}

int takeOwnerAndMode(int, const FileStatus&) {
  // A new file takes its directory's inherited permissions and the user as its owner; the
  // save refuses a read-only file, so there is no mode to carry over.
  return 0;
}

int replaceFile(const fs::path& from, const fs::path& to) {
  return done(MoveFileExW(systemName(from).c_str(), systemName(to).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

int removeFile(const fs::path& file) {
  return done(DeleteFileW(systemName(file).c_str()));
}

int writeAccess(const fs::path& file) {
  // Opening for writing changes nothing, and asks the system the whole question (rights,
  // attributes, the medium's write protection).
  Handle h(openHandle(file, GENERIC_WRITE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
  return h ? 0 : lastError();
}

int flushDirectory(const fs::path&) {
  // The replace is written through (MOVEFILE_WRITE_THROUGH); a directory has no flush here.
  return 0;
}

int makeDirectory(const fs::path& directory) {
  return done(CreateDirectoryW(systemName(directory).c_str(), nullptr));
}

int removeDirectory(const fs::path& directory) {
  return done(RemoveDirectoryW(systemName(directory).c_str()));
}

fs::path userStateRoot() {
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (local == nullptr) return {};
  fs::path root(local);
  return root.is_absolute() ? root : fs::path();
}

std::tm localTime(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}

OwnDirectory::OwnDirectory(OwnDirectory&& other) noexcept
    : path_(std::move(other.path_)), handle_(other.handle_), lock_(other.lock_) {
  other.handle_ = -1;
  other.lock_ = -1;
}

OwnDirectory& OwnDirectory::operator=(OwnDirectory&& other) noexcept {
  if (this != &other) {
    close();
    path_ = std::move(other.path_);
    handle_ = other.handle_;
    lock_ = other.lock_;
    other.handle_ = -1;
    other.lock_ = -1;
  }
  return *this;
}

OwnDirectory::~OwnDirectory() {
  close();
}

void OwnDirectory::close() {
  if (lock_ >= 0) {
    ReleaseMutex(reinterpret_cast<HANDLE>(lock_));
    CloseHandle(reinterpret_cast<HANDLE>(lock_));
  }
  if (handle_ >= 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
  lock_ = -1;
}

int OwnDirectory::open(const fs::path& directory) {
  close();
  // Held open without delete sharing, the directory cannot be renamed or replaced meanwhile.
  Handle h(openHandle(directory, FILE_READ_ATTRIBUTES | READ_CONTROL,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT));
  if (!h) return lastError();
  FileStatus st;
  if (const int err = describe(h.h, st)) return err;
  if (st.link || !st.directory) return ENOTDIR;
  if (!st.ownedByUser) return EPERM;
  path_ = directory;
  handle_ = reinterpret_cast<long long>(h.release());
  return 0;
}

int OwnDirectory::openEntry(const std::string& name, int& fd) const {
  return openForReading(path_ / charset::utf8Path(name), fd, true);
}

int OwnDirectory::createEntry(const std::string& name, int& fd) const {
  return createNew(path_ / charset::utf8Path(name), fd);
}

int OwnDirectory::entryStatus(const std::string& name, FileStatus& out) const {
  return statusOf(path_ / charset::utf8Path(name), out, false);
}

std::vector<std::string> OwnDirectory::entryNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(charset::utf8Name(it->path().filename()));
  }
  return names;
}

int OwnDirectory::renameEntry(const std::string& from, const std::string& to) const {
  return replaceFile(path_ / charset::utf8Path(from), path_ / charset::utf8Path(to));
}

int OwnDirectory::removeEntry(const std::string& name) const {
  return removeFile(path_ / charset::utf8Path(name));
}

int OwnDirectory::flush() const {
  return 0;
}

int OwnDirectory::lock(bool wait) const {
  if (lock_ >= 0) return 0;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName(path_).c_str());
  if (mutex == nullptr) return lastError();
  const DWORD waited = WaitForSingleObject(mutex, wait ? INFINITE : 0);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return waited == WAIT_TIMEOUT ? EWOULDBLOCK : EIO;
  }
  lock_ = reinterpret_cast<long long>(mutex);
  return 0;
}

}  // namespace data::sys

namespace data {

namespace fs = std::filesystem;

// The calls relative to an open directory: its descriptor holds the directory's handle, which
// keeps it from being renamed or replaced meanwhile, and names its entries by its final path.

namespace {

fs::path directoryPath(int dir) {
  const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(dir));
  if (h == INVALID_HANDLE_VALUE) return {};
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    if (n < name.size()) {
      name.resize(n);
      return fs::path(name);
    }
    name.resize(n + 1);
  }
}

fs::path entryPath(int dir, const std::string& name) {
  return directoryPath(dir) / charset::utf8Path(name);
}

}  // namespace

int openDirectory(const fs::path& directory, UniqueFd& out) {
  HANDLE h = CreateFileW(sys::systemName(directory).c_str(),
                         FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return sys::lastError();
  int fd = -1;
  if (const int err = sys::descriptorOf(h, _O_RDONLY, fd)) return err;
  out = UniqueFd(fd);
  return 0;
}

std::optional<sys::FileStatus> entryStatus(int dir, const std::string& name) {
  sys::FileStatus st;
  if (sys::statusOf(entryPath(dir, name), st, false) != 0) return std::nullopt;
  return st;
}

sys::UserId currentUser() {
  return 1;
}

std::vector<std::string> entryNames(int dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(directoryPath(dir), ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(charset::utf8Name(it->path().filename()));
  }
  return names;
}

int renameEntry(int dir, const std::string& from, const std::string& to) {
  return sys::replaceFile(entryPath(dir, from), entryPath(dir, to));
}

int removeEntry(int dir, const std::string& name) {
  return sys::removeFile(entryPath(dir, name));
}

int readOwnEntry(int dir, const std::string& name, sys::UserId owner, std::size_t maxSize,
                 std::vector<std::uint8_t>& out) {
  int opened = -1;
  if (const int err = sys::openForReading(entryPath(dir, name), opened, true)) return err;
  UniqueFd fd(opened);
  sys::FileStatus st;
  if (const int err = sys::statusOf(fd.get(), st)) return err;
  if (!isSingleFileOf(st, owner)) return EPERM;
  const auto size = static_cast<std::size_t>(st.size);
  if (size > maxSize) return EFBIG;
  // One byte more than the size: a file that grew meanwhile shows as too long, not cut.
  if (const int err = readAll(fd.get(), size + 1, out)) return err;
  return out.size() > maxSize ? EFBIG : 0;
}

int syncDirectory(int) {
  // Every replace is written through (MOVEFILE_WRITE_THROUGH); a directory has no flush here.
  return 0;
}

int syncDirectory(const fs::path&) {
  return 0;
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    release();
    dir_ = other.dir_;
    name_ = std::move(other.name_);
    file_ = std::move(other.file_);
  }
  return *this;
}

int DirectoryLock::tryLock(int dir, const std::string& lockName, long& holderPid) {
  release();
  holderPid = 0;
  // A lock file only those who may write the directory can create or open for writing. It
  // stays when the lock is let go: an open file cannot be removed here without racing the
  // next locker.
  HANDLE h = CreateFileW(sys::systemName(entryPath(dir, lockName)).c_str(),
                         GENERIC_READ | GENERIC_WRITE, sys::kShareAll, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return sys::lastError();
  int fd = -1;
  if (const int err = sys::descriptorOf(h, _O_RDWR, fd)) return err;
  UniqueFd file(fd);
  sys::FileStatus st;
  if (const int err = sys::statusOf(file.get(), st)) return err;
  if (!st.regular) return EEXIST;
  OVERLAPPED whole{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                  &whole)) {
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK
                                                                      : sys::errnoOf(error);
  }
  dir_ = dir;
  name_ = lockName;
  file_ = std::move(file);
  return 0;
}

void DirectoryLock::release() {
  // Closing the lock file's handle gives up its lock.
  file_.reset();
  dir_ = -1;
}

std::string processName(long) {
  return "";
}

}  // namespace data
