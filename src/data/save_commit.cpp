#include "data/save_commit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "data/ob_names.h"
#include "data/save_image.h"

namespace data {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryInfix = ".varnek-";
constexpr std::size_t kTemporaryUnique = 6;  // mkostemp's XXXXXX
constexpr std::string_view kRecordHeader = "varnek save record 1";
constexpr std::string_view kRecordEnd = "end";

bool isAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The record's fields, each ended by a NUL (no path holds one): the header, then a temporary
// and its file per replacement, then the end mark that only a complete write reaches.
std::string recordText(std::span<const Replacement> replacements) {
  std::string text(kRecordHeader);
  text += '\0';
  for (const Replacement& r : replacements) {
    text += r.temporary.string() + '\0' + r.real.string() + '\0';
  }
  text += kRecordEnd;
  text += '\0';
  return text;
}

std::optional<std::vector<Replacement>> parseRecord(std::string_view text) {
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    const std::size_t end = text.find('\0');
    if (end == std::string_view::npos) return std::nullopt;  // cut off inside a field
    fields.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (fields.size() < 2 || fields.front() != kRecordHeader || fields.back() != kRecordEnd ||
      fields.size() % 2 != 0) {
    return std::nullopt;
  }
  std::vector<Replacement> replacements;
  for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
    replacements.push_back({fs::path(fields[i]), fs::path(fields[i + 1])});
  }
  return replacements;
}

bool isRegularEntry(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A record is outside input: it may only rename a temporary of this program over its own
// file, in a directory this save writes into.
bool isOwnReplacement(const Replacement& r, std::span<const fs::path> directories) {
  const fs::path dir = r.real.parent_path();
  return r.real.is_absolute() && r.temporary.parent_path() == dir &&
         std::ranges::find(directories, dir) != directories.end() &&
         isTemporaryName(r.temporary.filename().string(), r.real.filename().string());
}

void removeTemporariesIn(const fs::path& directory) {
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (isTemporaryName(p.filename().string()) && isRegularEntry(p)) ::unlink(p.c_str());
  }
}

}  // namespace

std::string temporaryPattern(const fs::path& real) {
  return (real.parent_path() / ("." + real.filename().string() + std::string(kTemporaryInfix) +
                                std::string(kTemporaryUnique, 'X')))
      .string();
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

int syncDirectory(const fs::path& directory) {
  UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return errno;
  if (::fsync(fd.get()) != 0) return errno;
  return fd.close();
}

void writeCommitRecord(const fs::path& directory, std::span<const Replacement> replacements) {
  const fs::path record = directory / kCommitRecordName;
  // Never through a link planted under the record's name.
  UniqueFd fd(::open(record.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) throw ObFileError(record, std::strerror(errno));
  const std::string text = recordText(replacements);
  int err = writeAll(fd.get(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
  if (err == 0) err = fd.close();
  if (err == 0) err = syncDirectory(directory);
  if (err != 0) {
    ::unlink(record.c_str());
    throw ObFileError(record, std::strerror(err));
  }
}

std::optional<std::vector<Replacement>> readCommitRecord(const fs::path& directory) {
  const fs::path record = directory / kCommitRecordName;
  if (!isRegularEntry(record)) return std::nullopt;
  UniqueFd fd(::open(record.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (readAll(fd.get(), 0, bytes) != 0) return std::nullopt;
  return parseRecord({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

int removeCommitRecord(const fs::path& directory) {
  const fs::path record = directory / kCommitRecordName;
  if (::unlink(record.c_str()) != 0) return errno == ENOENT ? 0 : errno;
  return syncDirectory(directory);
}

std::vector<fs::path> saveDirectories(const fs::path& directory, const std::string& fileName) {
  std::vector<fs::path> dirs{directory};
  for (const auto& found : findSavedEntries(directory, fileName)) {
    std::error_code ec;
    const fs::path real = fs::canonical(found.second, ec);
    if (!ec) dirs.push_back(real.parent_path());
  }
  std::ranges::sort(dirs);
  dirs.erase(std::unique(dirs.begin(), dirs.end()), dirs.end());
  return dirs;
}

SaveLock::SaveLock(std::span<const fs::path> directories) {
  using namespace std::chrono_literals;
  for (const fs::path& dir : directories) {
    UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) throw ObFileError(dir, std::strerror(errno));
    const auto giveUp = std::chrono::steady_clock::now() + 1s;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) throw ObFileError(dir, std::strerror(errno));
      if (std::chrono::steady_clock::now() >= giveUp) {
        throw ObFileError(dir, "is being saved by another program");
      }
      std::this_thread::sleep_for(10ms);
    }
    locked_.push_back(std::move(fd));
  }
}

void settleInterruptedSave(const fs::path& directory, std::span<const fs::path> directories) {
  if (const auto replacements = readCommitRecord(directory)) {
    for (const Replacement& r : *replacements) {
      if (!isOwnReplacement(r, directories) || !isRegularEntry(r.temporary)) continue;
      if (::rename(r.temporary.c_str(), r.real.c_str()) != 0) ::unlink(r.temporary.c_str());
    }
    for (const fs::path& dir : directories) syncDirectory(dir);
  }
  removeCommitRecord(directory);
  for (const fs::path& dir : directories) removeTemporariesIn(dir);
}

void finishInterruptedSave(const fs::path& directory, const std::string& fileName) {
  std::error_code ec;
  const fs::path dir = fs::canonical(directory, ec);
  if (ec) return;
  try {
    const std::vector<fs::path> dirs = saveDirectories(dir, fileName);
    const SaveLock lock(dirs);
    settleInterruptedSave(dir, dirs);
  } catch (const ObFileError&) {
    // Another program is saving there (and settles it itself), or the directory has gone.
  }
}

}  // namespace data
