/*
 * Reads and writes whole files in binary and probes what a directory's file system can do.
 * readDirectory gathers its contents through readBytes, and the case probe makes its file through
 * writeBytes, so a failure in either throws.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/system_files.h"

namespace testing_support {

Bytes readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only at that point still shows in the check
  // below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::map<std::string, Bytes> readDirectory(const std::filesystem::path& directory) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != data::sys::kLockFileName) {
      files[name] = readBytes(entry.path());
    }
  }
  return files;
}

void setReadOnly(const std::filesystem::path& file, bool readOnly) {
  namespace fs = std::filesystem;
  if (readOnly) {
    // Removing takes just these bits away and leaves the read and execute bits as they were.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  } else {
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  }
}

bool namesDifferInCase(const std::filesystem::path& directory) {
  namespace fs = std::filesystem;
  const fs::path probe = directory / ".case-probe";
  writeBytes(probe, {});
  std::error_code ec;
  // Where case is ignored, the upper-case name finds the probe just written, so the names do not
  // differ.
  const bool differ = !fs::exists(directory / ".CASE-PROBE", ec);
  fs::remove(probe, ec);
  return differ;
}

bool makesSymbolicLinks(const std::filesystem::path& directory) {
  namespace fs = std::filesystem;
  const fs::path probe = directory / ".link-probe";
  std::error_code ec;
  fs::create_symlink(directory, probe, ec);
  // Any error counts as no support, even a .link-probe that was already there.
  if (ec) return false;
  fs::remove(probe, ec);
  return true;
}

}  // namespace testing_support
