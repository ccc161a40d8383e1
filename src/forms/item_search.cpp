/*
 * Finds the next entry by its first letter, going round once and trying the starting entry last.
 */
#include "forms/item_search.h"

#include <algorithm>
#include <cctype>

#include "forms/input.h"

namespace forms {

int nextEntryStartingWith(const std::vector<std::string>& items, int from, int key) {
  if (!key::isCharacter(key) || items.empty()) return -1;
  auto lower = [](int c) { return std::tolower(static_cast<unsigned char>(c)); };
  int n = static_cast<int>(items.size());
  int start = std::clamp(from, -1, n - 1);
  // With n = 3 and start = 2 the order is 0, 1, 2.
  for (int step = 1; step <= n; ++step) {
    const std::string& text = items[static_cast<std::size_t>((start + step) % n)];
    if (!text.empty() && lower(text[0]) == lower(key)) return (start + step) % n;
  }
  return -1;
}

}  // namespace forms
