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

ObFingerprints readObFingerprints(const std::filesystem::path& directory,
                                  const std::string& fileName) {
  ObFingerprints found;
  for (const auto& [name, entry] : findSavedEntries(directory, fileName)) {
    try {
      found[name] = fingerprintOf(readRegularFile(entry).bytes);
    } catch (const ObFileError&) {
      // Unreadable now: any content found at the save counts as a change.
    }
  }
  return found;
}

}  // namespace data
