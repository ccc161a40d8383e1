#include "data/fingerprint.h"

#include <functional>
#include <string_view>

#include "data/ob_names.h"
#include "data/posix_file.h"
#include "data/save_image.h"

namespace data {

Fingerprint fingerprintOf(std::span<const std::uint8_t> bytes) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string fingerprintText(const Fingerprint& fingerprint) {
  return std::to_string(fingerprint);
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
