#pragma once
// Find and Find Next in the editors: the next record after the shown one whose name holds a
// text. Finding is browsing: it changes no record and no flag and is no step to undo.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/name_search.h"
#include "forms/application.h"
#include "forms/input.h"
#include "forms/menu.h"

namespace app {

inline constexpr int kFindKey = forms::key::ctrl('f');
inline constexpr int kFindNextKey = forms::key::F1 + 2;  // F3
inline constexpr int kUsedByKey = forms::key::ctrl('u');

struct FindItems {
  forms::MenuItem* find = nullptr;
  forms::MenuItem* findNext = nullptr;
};
// Ends an editor's Edit menu with a separator, "F&ind..." (Ctrl+F) and "Find &Next" (F3).
FindItems addFindItems(forms::Menu& edit);

// Find asks for the text in the FIND box (offering the last one); Find Next takes the last
// text and asks only when there has been none. The text is remembered in `last`. nullopt when
// the box was cancelled or the text holds nothing to look for.
std::optional<data::NameSearch> searchText(forms::Application& app, std::string& last, bool next);

// Beeps and says 'No unit name holds "xyz".' (`record` is "unit", "weapon", "formation").
void reportNotFound(forms::Application& app, std::string_view record,
                    const data::NameSearch& search);

// The slot of the next record whose name holds the search, 0 when none does.
using NextMatch = std::function<int(const data::NameSearch& search)>;

// The whole command: asks (or not), then shows the slot found with `show`, or reports that
// none holds the text and leaves the selection alone.
void findName(forms::Application& app, std::string& last, bool next, std::string_view record,
              const NextMatch& nextMatch, const std::function<void(int slot)>& show);

}  // namespace app
