#include "data/name.h"

#include <algorithm>

namespace data {

void Name::assign(std::string_view text) {
  bytes_.fill(' ');
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), kLength), bytes_.begin());
}

bool Name::isBlank() const {
  return std::all_of(bytes_.begin(), bytes_.end(), [](char c) { return c == ' '; });
}

}  // namespace data
