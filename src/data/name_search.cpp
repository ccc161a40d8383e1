#include "data/name_search.h"

#include <array>
#include <cstdint>

#include "charset/case_map.h"

namespace data {

namespace {

// Folds `text` into `out` and returns the length written; `out` holds at least text.size().
std::size_t foldInto(std::string_view text, char* out) {
  std::size_t n = 0;
  bool blank = true;  // drops leading blanks
  for (char c : text) {
    if (c == ' ') {
      blank = true;
      continue;
    }
    if (blank && n > 0) out[n++] = ' ';
    blank = false;
    out[n++] = static_cast<char>(charset::lowerCase(static_cast<std::uint8_t>(c)));
  }
  return n;
}

}  // namespace

std::string foldForSearch(std::string_view text) {
  std::string out(text.size(), '\0');
  out.resize(foldInto(text, out.data()));
  return out;
}

NameSearch::NameSearch(std::string_view text) : text_(text), folded_(foldForSearch(text)) {}

bool NameSearch::matches(const Name& name) const {
  if (empty()) return false;
  // On the stack: a find walks every name of a table on each key.
  std::array<char, Name::kLength> buffer;
  const std::size_t length = foldInto(name.view(), buffer.data());
  return std::string_view(buffer.data(), length).find(folded_) != std::string_view::npos;
}

}  // namespace data
