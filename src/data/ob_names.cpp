/*
 * Finds directory entries by name whatever the case of their ASCII letters. An ObListing reads the
 * directory once, when constructed, and later lookups search that snapshot, so entries added or
 * removed afterwards are not noticed. The free functions at the end take a new listing for each
 * call.
 */
#include "data/ob_names.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "data/posix_file.h"

namespace data {

namespace {
// Changes only A to Z, whatever the locale, so the bytes of non-ASCII characters must match
// exactly.
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "OB" and "obpz" fit; "OBPZ1" is too long, and "OB.A" is refused for its dot.
bool fitsObFilePattern(std::string_view name) {
  return name.size() >= 2 && name.size() <= 4 && sameNameIgnoringCase(name.substr(0, 2), "OB") &&
         name.find('/') == std::string_view::npos && name.find('.') == std::string_view::npos;
}

std::vector<std::string> matchingEntries(std::span<const std::string> entries,
                                         std::string_view name) {
  std::vector<std::string> found;
  for (const std::string& entry : entries) {
    if (sameNameIgnoringCase(entry, name)) found.push_back(entry);
  }
  return found;
}

ObListing::ObListing(std::filesystem::path directory) : directory_(std::move(directory)) {
  // The data layer's own listing: one open and one read of the entries, no path made per entry.
  const Result<UniqueFd> dir = openDirectory(directory_);
  if (!dir) throw ObFileError(dir.error());
  list(dir.value().get());
}

ObListing::ObListing(std::filesystem::path directory, int dir) : directory_(std::move(directory)) {
  list(dir);
}

// Fills kinds_ in the same order as entries_, which listedRegular() relies on. The path is added
// to the error here because entryNames() knows only the descriptor.
void ObListing::list(int dir) {
  Result<std::vector<std::string>> names = entryNames(dir, &kinds_);
  if (!names) throw ObFileError(names.error().about(directory_));
  entries_ = std::move(names.value());
}

// The scan goes on past the first match to detect a second one. With OBPZ and obpz both present,
// even an exact request for OBPZ throws, with "OBPZ, obpz" as the detail. The pointer returned
// refers into entries_, so it must not outlive the listing.
const std::string* ObListing::spelling(std::string_view name) const {
  const std::string* found = nullptr;
  for (const std::string& entry : entries_) {
    if (!sameNameIgnoringCase(entry, name)) continue;
    if (found != nullptr) {
      std::string list;
      for (const std::string& f : matchingEntries(entries_, name)) {
        list += (list.empty() ? "" : ", ") + f;
      }
      throw ObFileError(ErrorKind::Ambiguous, directory_ / std::string(name), list);
    }
    found = &entry;
  }
  return found;
}

std::optional<std::filesystem::path> ObListing::find(std::string_view name) const {
  const std::string* found = spelling(name);
  if (found == nullptr) return std::nullopt;
  return directory_ / *found;
}

std::filesystem::path ObListing::require(std::string_view name) const {
  if (auto found = find(name)) return *found;
  throw ObFileError(ErrorKind::NotFound, directory_ / std::string(name));
}

// The index comes from the address, so `entry` must be the element of entries_ itself; a copy with
// equal text will not do.
bool ObListing::listedRegular(const std::string& entry) const {
  const auto at = static_cast<std::size_t>(&entry - entries_.data());
  return at < kinds_.size() && kinds_[at] == ListedAs::RegularFile;
}

bool ObListing::contains(std::string_view name) const {
  return std::find(entries_.begin(), entries_.end(), name) != entries_.end();
}

std::optional<std::filesystem::path> findObEntry(const std::filesystem::path& directory,
                                                 std::string_view name) {
  return ObListing(directory).find(name);
}

std::filesystem::path requireObEntry(const std::filesystem::path& directory,
                                     std::string_view name) {
  return ObListing(directory).require(name);
}

}  // namespace data
