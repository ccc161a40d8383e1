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

Error lastError(const fs::path& path = {}) {
  return systemError(errnoOf(GetLastError()), path);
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

Result<FileStatus> describe(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) return lastError();
  FileStatus out;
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
  out.uid = ownedByUser(h) ? 1 : 0;
  return out;
}

Result<UniqueFd> descriptorOf(HANDLE h, int flags) {
  const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY);
  if (opened < 0) {
    CloseHandle(h);
    return systemError(EMFILE);
  }
  return UniqueFd(opened);
}

Status done(BOOL ok, const fs::path& path = {}) {
  if (ok) return {};
  return lastError(path);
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

Result<FileStatus> statusOf(const fs::path& file, bool followLinks) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  Handle h(openHandle(file, FILE_READ_ATTRIBUTES | READ_CONTROL, kShareAll, OPEN_EXISTING, flags));
  if (!h) return lastError(file);
  Result<FileStatus> st = describe(h.h);
  if (!st) return st.error().about(file);
  return st;
}

Result<FileStatus> statusOf(int fd) {
  const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (h == INVALID_HANDLE_VALUE) return systemError(EBADF);
  return describe(h);
}

Result<UniqueFd> openForReading(const fs::path& file, bool noFollow) {
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (noFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  Handle h(openHandle(file, GENERIC_READ | READ_CONTROL, kShareAll, OPEN_EXISTING, flags));
  if (!h) return lastError(file);
  if (GetFileType(h.h) != FILE_TYPE_DISK) return systemError(ENODEV, file);
  if (noFollow) {
    if (const Result<FileStatus> st = describe(h.h); st && st.value().link) {
      return systemError(ELOOP, file);
    }
  }
  Result<UniqueFd> fd = descriptorOf(h.release(), _O_RDONLY);
  if (!fd) return fd.error().about(file);
  return fd;
}

Result<UniqueFd> createNew(const fs::path& file, unsigned) {
  // CREATE_NEW refuses any entry of that name, a link included.
  Handle h(openHandle(file, GENERIC_WRITE | GENERIC_READ | READ_CONTROL, FILE_SHARE_READ,
                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
  if (!h) return lastError(file);
  Result<UniqueFd> fd = descriptorOf(h.release(), _O_RDWR);
  if (!fd) return fd.error().about(file);
  return fd;
}

Result<UniqueFd> createUnique(std::string& pattern) {
  static constexpr char kLetters[] =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (pattern.size() < 6 || pattern.substr(pattern.size() - 6) != "XXXXXX") {
    return systemError(EINVAL, charset::utf8Path(pattern));
  }
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i) {
      pattern[i] = kLetters[pick(random)];
    }
    Result<UniqueFd> fd = createNew(charset::utf8Path(pattern));
    if (fd || fd.error().kind != ErrorKind::Exists) return fd;
  }
  return systemError(EEXIST, charset::utf8Path(pattern));
}

Result<std::size_t> readSome(int fd, void* buffer, std::size_t size) {
  const int n = _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
  if (n < 0) return systemError(errno);
  return static_cast<std::size_t>(n);
}

Result<std::size_t> writeSome(int fd, const void* buffer, std::size_t size) {
  const int n = _write(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
  if (n < 0) return systemError(errno);
  return static_cast<std::size_t>(n);
}

Status closeFile(int fd) {
  if (_close(fd) != 0) return systemError(errno);
  return {};
}

Status flushFile(int fd) {
  const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (h == INVALID_HANDLE_VALUE) return systemError(EBADF);
  return done(FlushFileBuffers(h));
}

Status takeOwnerAndMode(int, const FileStatus&) {
  // A new file takes its directory's inherited permissions and the user as its owner; the
  // save refuses a read-only file, so there is no mode to carry over.
  return {};
}

Status replaceFile(const fs::path& from, const fs::path& to) {
  return done(MoveFileExW(systemName(from).c_str(), systemName(to).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
              to);
}

Status removeFile(const fs::path& file) {
  return done(DeleteFileW(systemName(file).c_str()), file);
}

Status writeAccess(const fs::path& file) {
  // Opening for writing changes nothing, and asks the system the whole question (rights,
  // attributes, the medium's write protection).
  Handle h(openHandle(file, GENERIC_WRITE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
  if (!h) return lastError(file);
  return {};
}

Status flushDirectory(const fs::path&) {
  // The replace is written through (MOVEFILE_WRITE_THROUGH); a directory has no flush here.
  return {};
}

Status makeDirectory(const fs::path& directory) {
  return done(CreateDirectoryW(systemName(directory).c_str(), nullptr), directory);
}

Status removeDirectory(const fs::path& directory) {
  return done(RemoveDirectoryW(systemName(directory).c_str()), directory);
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

void OwnDirectory::close() {
  if (lock_ >= 0) {
    ReleaseMutex(reinterpret_cast<HANDLE>(lock_));
    CloseHandle(reinterpret_cast<HANDLE>(lock_));
  }
  if (handle_ >= 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
  lock_ = -1;
}

Status OwnDirectory::open(const fs::path& directory) {
  close();
  // Held open without delete sharing, the directory cannot be renamed or replaced meanwhile.
  Handle h(openHandle(directory, FILE_READ_ATTRIBUTES | READ_CONTROL,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT));
  if (!h) return lastError(directory);
  const Result<FileStatus> st = describe(h.h);
  if (!st) return st.error().about(directory);
  if (st.value().link || !st.value().directory) return systemError(ENOTDIR, directory);
  if (!st.value().ownedByUser()) return systemError(EPERM, directory);
  path_ = directory;
  handle_ = reinterpret_cast<long long>(h.release());
  return {};
}

Result<UniqueFd> OwnDirectory::openEntry(const std::string& name) const {
  return openForReading(path_ / charset::utf8Path(name), true);
}

Result<UniqueFd> OwnDirectory::createEntry(const std::string& name) const {
  return createNew(path_ / charset::utf8Path(name));
}

Result<FileStatus> OwnDirectory::entryStatus(const std::string& name) const {
  return statusOf(path_ / charset::utf8Path(name), false);
}

Result<std::vector<std::string>> OwnDirectory::entryNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(charset::utf8Name(it->path().filename()));
  }
  if (ec) return systemError(ec, path_);
  return names;
}

Status OwnDirectory::renameEntry(const std::string& from, const std::string& to) const {
  return replaceFile(path_ / charset::utf8Path(from), path_ / charset::utf8Path(to));
}

Status OwnDirectory::removeEntry(const std::string& name) const {
  return removeFile(path_ / charset::utf8Path(name));
}

Status OwnDirectory::flush() const {
  return {};
}

Status OwnDirectory::lock(bool wait) const {
  if (lock_ >= 0) return {};
  HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName(path_).c_str());
  if (mutex == nullptr) return lastError(path_);
  const DWORD waited = WaitForSingleObject(mutex, wait ? INFINITE : 0);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    if (waited == WAIT_TIMEOUT) return Error{ErrorKind::Busy, path_, {}};
    return systemError(EIO, path_);
  }
  lock_ = reinterpret_cast<long long>(mutex);
  return {};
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

Result<UniqueFd> openDirectory(const fs::path& directory) {
  HANDLE h = CreateFileW(sys::systemName(directory).c_str(),
                         FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return sys::lastError(directory);
  Result<UniqueFd> fd = sys::descriptorOf(h, _O_RDONLY);
  if (!fd) return fd.error().about(directory);
  return fd;
}

Result<UniqueFd> openIfDirectory(const fs::path& path) {
  // A directory handle opens files too: the status tells them apart first.
  const Result<sys::FileStatus> st = sys::statusOf(path);
  if (!st) return st.error();
  if (!st.value().directory) return UniqueFd();
  return openDirectory(path);
}

Result<sys::FileStatus> entryStatus(int dir, const std::string& name, bool followLinks) {
  Result<sys::FileStatus> st = sys::statusOf(entryPath(dir, name), followLinks);
  if (!st) return st.error().about({});
  return st;
}

Result<UniqueFd> openEntryForReading(int dir, const std::string& name, bool noFollow) {
  Result<UniqueFd> fd = sys::openForReading(entryPath(dir, name), noFollow);
  if (!fd) return fd.error().about({});
  return fd;
}

Status entryWriteAccess(int dir, const std::string& name) {
  if (Status writable = sys::writeAccess(entryPath(dir, name)); !writable) {
    return writable.error().about({});
  }
  return {};
}

sys::UserId currentUser() {
  return 1;
}

Result<std::vector<std::string>> entryNames(int dir, std::vector<ListedAs>* kinds) {
  std::vector<std::string> names;
  if (kinds != nullptr) kinds->clear();
  std::error_code ec;
  for (fs::directory_iterator it(directoryPath(dir), ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(charset::utf8Name(it->path().filename()));
    if (kinds != nullptr) kinds->push_back(ListedAs::Unknown);  // each is looked at
  }
  if (ec) return systemError(ec);
  return names;
}

Status renameEntry(int dir, const std::string& from, const std::string& to) {
  if (Status renamed = sys::replaceFile(entryPath(dir, from), entryPath(dir, to)); !renamed) {
    return renamed.error().about({});
  }
  return {};
}

Status removeEntry(int dir, const std::string& name) {
  if (Status removed = sys::removeFile(entryPath(dir, name)); !removed) {
    return removed.error().about({});
  }
  return {};
}

Result<std::vector<std::uint8_t>> readOwnEntry(int dir, const std::string& name, sys::UserId owner,
                                               std::size_t maxSize) {
  Result<UniqueFd> fd = sys::openForReading(entryPath(dir, name), true);
  if (!fd) return fd.error().about({});
  return readOwnFile(fd.value().get(), owner, maxSize);
}

Status syncDirectory(int) {
  // Every replace is written through (MOVEFILE_WRITE_THROUGH); a directory has no flush here.
  return {};
}

Status syncDirectory(const fs::path&) {
  return {};
}

Status DirectoryLock::tryLock(int dir, const std::string& lockName) {
  release();
  // A lock file only those who may write the directory can create or open for writing. It
  // stays when the lock is let go: an open file cannot be removed here without racing the
  // next locker.
  HANDLE h = CreateFileW(sys::systemName(entryPath(dir, lockName)).c_str(),
                         GENERIC_READ | GENERIC_WRITE, sys::kShareAll, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return sys::lastError();
  Result<UniqueFd> file = sys::descriptorOf(h, _O_RDWR);
  if (!file) return file.error();
  const Result<sys::FileStatus> st = sys::statusOf(file.value().get());
  if (!st) return st.error();
  if (!st.value().regular) return systemError(EEXIST);
  OVERLAPPED whole{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                  &whole)) {
    const DWORD error = GetLastError();
    // Who holds it cannot be known here.
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
      return Error{ErrorKind::Busy, {}, {}};
    }
    return systemError(sys::errnoOf(error));
  }
  dir_ = dir;
  name_ = lockName;
  file_ = std::move(file.value());
  return {};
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
