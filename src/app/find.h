#pragma once
// Find and Find Next in the editors: the next record after the shown one whose name holds a
// text. Finding is browsing: it changes no record and no flag and is no step to undo.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/name_search.h"
#include "forms/application.h"

namespace app {

// Find asks for the text in the FIND box (offering the last one); Find Next takes the last
// text and asks only when there has been none. The text is remembered in `last`. nullopt when
// the box was cancelled or the text holds nothing to look for.
std::optional<data::NameSearch> searchText(forms::Application& app, std::string& last, bool next);

// Beeps and says 'No unit name holds "xyz".' (`record` is "unit", "weapon", "formation").
void reportNotFound(forms::Application& app, std::string_view record,
                    const data::NameSearch& search);

// The whole command: asks (or not), then shows the slot found with `show`, or reports that
// none holds the text and leaves the selection alone.
template <typename Record, int N>
void findName(forms::Application& app, std::string& last, bool next,
              const data::SlotTable<Record, N>& table, int selected, std::string_view record,
              const std::function<void(int slot)>& show) {
  const std::optional<data::NameSearch> search = searchText(app, last, next);
  if (!search) return;
  const int slot = search->nextAfter(table, selected);
  if (slot == 0)
    reportNotFound(app, record, *search);
  else
    show(slot);
}

}  // namespace app
