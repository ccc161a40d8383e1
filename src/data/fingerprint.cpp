#include "data/fingerprint.h"

#include "data/ob_names.h"
#include "data/posix_file.h"
#include "data/save_image.h"

namespace data {

// fingerprintOf is a SHA-256 the platform has: fingerprint_posix.cpp, fingerprint_windows.cpp.

std::string fingerprintText(const Fingerprint& fingerprint) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(fingerprint.digest.size() * 2);
  for (std::uint8_t byte : fingerprint.digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

ObFingerprints readObFingerprints(const std::filesystem::path& directory,
                                  const std::string& fileName,
                                  std::span<const std::uint8_t> loaded) {
  // The loaded file stands under its own name and under one of the five.
  std::map<std::filesystem::path, Fingerprint> byEntry;
  if (!loaded.empty()) byEntry[directory / fileName] = fingerprintOf(loaded);
  ObFingerprints found;
  for (const auto& [name, entry] : findSavedEntries(directory, fileName)) {
    auto known = byEntry.find(entry);
    if (known == byEntry.end()) {
      try {
        known = byEntry.emplace(entry, fingerprintOf(readRegularFile(entry).bytes)).first;
      } catch (const ObFileError&) {
        // Unreadable now: any content found at the save counts as a change.
        continue;
      }
    }
    found[name] = known->second;
  }
  return found;
}

}  // namespace data
