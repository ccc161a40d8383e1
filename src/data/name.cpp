#include "data/name.h"

#include <algorithm>

namespace data {

void Name::assign(std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), kLength);
  std::copy_n(text.begin(), n, bytes_.begin());
  std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(n), bytes_.end(), ' ');
}

bool Name::isBlank() const {
  return std::all_of(bytes_.begin(), bytes_.end(), [](char c) { return c == ' '; });
}

}  // namespace data
