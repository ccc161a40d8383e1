#pragma once
// Jumping to an entry by its first letter, as lists and drop-downs do.

#include <string>
#include <vector>

namespace forms {

// Index of the next entry after `from` (wrapping; -1 starts at the first) whose text begins
// with the character `key`, compared without case; -1 when none does.
int nextEntryStartingWith(const std::vector<std::string>& items, int from, int key);

}  // namespace forms
