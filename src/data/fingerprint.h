#pragma once
// What the OB files held when this run last read or wrote them, to tell when another program
// has changed one since.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>

namespace data {

// Of the content alone (a new time does not change it); comparable within one run.
using Fingerprint = std::size_t;
Fingerprint fingerprintOf(std::span<const std::uint8_t> bytes);
// The fingerprint as one word of text, for a note kept from one run to the next: equal
// contents give equal texts.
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
