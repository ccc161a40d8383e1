#pragma once
// The five OB file names and how they are found in a directory on a case-telling file system.

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/error.h"
#include "data/posix_file.h"

namespace data {

inline constexpr std::array<std::string_view, 5> kObFileNames{"OBBR", "OBJA", "OBMA", "OBPZ",
                                                              "OBUS"};

// The names the open dialog lists and the command line takes as an OB file: OB and up to two
// more characters ('?' stands for one character or none).
inline constexpr std::string_view kObFilePattern = "OB??";
// Whether a name fits that pattern (in any case): a file this program may have loaded.
bool fitsObFilePattern(std::string_view name);

// ASCII case-insensitive equality, the rule for matching the five names.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// Which of the entry names match `name` in any case.
std::vector<std::string> matchingEntries(std::span<const std::string> entries,
                                         std::string_view name);

// The directory entry that spells `name` in any case (its own spelling is returned), nullopt
// when there is none. Throws ObFileError when the directory cannot be listed or two entries
// match (for example OBPZ and obpz).
std::optional<std::filesystem::path> findObEntry(const std::filesystem::path& directory,
                                                 std::string_view name);

// As findObEntry, but a missing entry is an ObFileError too.
std::filesystem::path requireObEntry(const std::filesystem::path& directory, std::string_view name);

// One listing of a directory, for finding several entries in it without listing it again.
class ObListing {
 public:
  // Throws ObFileError when the directory cannot be listed.
  explicit ObListing(std::filesystem::path directory);
  // The listing of `directory` opened already as `dir` (which stays the caller's), so that
  // what is then done in it through `dir` is done in the directory that was listed.
  ObListing(std::filesystem::path directory, int dir);
  // The entry that spells `name` in any case, as it is spelt there; nullptr when there is none.
  // Throws ObFileError when two entries match.
  const std::string* spelling(std::string_view name) const;
  // As findObEntry and requireObEntry, in this listing.
  std::optional<std::filesystem::path> find(std::string_view name) const;
  std::filesystem::path require(std::string_view name) const;
  // Whether an entry is spelt exactly so.
  bool contains(std::string_view name) const;
  const std::vector<std::string>& entries() const { return entries_; }
  // Whether the listing told that `entry` (one of entries(), as spelling() gives it) is a
  // regular file itself, no link.
  bool listedRegular(const std::string& entry) const;
  const std::filesystem::path& directory() const { return directory_; }

 private:
  void list(int dir);

  std::filesystem::path directory_;
  std::vector<std::string> entries_;
  std::vector<ListedAs> kinds_;
};

}  // namespace data
