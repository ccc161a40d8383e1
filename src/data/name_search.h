#pragma once
// Finding a record by part of its name: case does not matter (code page 437 letters match
// their partner of the other case), and a run of blanks counts as one blank.

#include <string>
#include <string_view>

#include "data/name.h"
#include "data/tables.h"

namespace data {

class NameSearch {
 public:
  // The text as the user typed it; blanks at its ends do not count.
  explicit NameSearch(std::string_view text);

  // Nothing to look for (an empty or all-blank text).
  bool empty() const { return folded_.empty(); }
  const std::string& text() const { return text_; }

  // False for an empty search: nothing is found by nothing.
  bool matches(const Name& name) const;

  // The next slot after `from` whose name holds the text, wrapping past the end, so that
  // `from` itself comes last; `from` 0 (nothing selected) starts at slot 1. 0 when none does.
  template <typename Record, int N>
  int nextAfter(const SlotTable<Record, N>& table, int from) const {
    if (empty()) return 0;
    const int start = SlotTable<Record, N>::isSlot(from) ? from : N;
    for (int step = 1; step <= N; ++step) {
      const int slot = (start + step - 1) % N + 1;
      if (matches(table[slot].Name)) return slot;
    }
    return 0;
  }

 private:
  std::string text_;
  std::string folded_;
};

// Lower case, each run of blanks one blank, no blank at either end: the form both sides of
// a search are compared in.
std::string foldForSearch(std::string_view text);

}  // namespace data
