#pragma once
// What the OB files held when this run last read or wrote them, to tell when another program
// has changed one since.

#include <array>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>

namespace data {

// The SHA-256 digest of a file's content alone (a new time does not change it): contents
// that differ have different fingerprints, in this run and in any later one.
struct Fingerprint {
  std::array<std::uint8_t, 32> digest{};
  auto operator<=>(const Fingerprint&) const = default;
};
// Throws ObFileError (System) where the system's own digest fails (the Windows side).
Fingerprint fingerprintOf(std::span<const std::uint8_t> bytes);
// The fingerprint as one word of text, for a note kept from one run to the next: its 64
// lower-case hexadecimal digits.
std::string fingerprintText(const Fingerprint& fingerprint);

// By name as the save uses them: the loaded file's name and the five OB names.
using ObFingerprints = std::map<std::string, Fingerprint>;

// The fingerprints of the files a save of directory/fileName writes, as they are now; a name
// whose file cannot be read has none. Each file is read once, however many names lead to it;
// `loaded`, where given, is what a load just read of directory/fileName, which is then not read
// again.
ObFingerprints readObFingerprints(const std::filesystem::path& directory,
                                  const std::string& fileName,
                                  std::span<const std::uint8_t> loaded = {});

}  // namespace data
