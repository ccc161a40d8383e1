/*
 * Runs Find and Find Next as one command: the text is settled first, then the caller's `nextMatch`
 * gives a slot, and the caller's `show` or a message ends it. The caller owns `last`, which
 * carries the text from one find to the next.
 */
#include "app/find.h"

#include "app/beeps.h"
#include "app/find_box.h"

namespace app {

FindItems addFindItems(forms::Menu& edit) {
  edit.addSeparator("zSepFind");
  FindItems items;
  items.find = &edit.addItem("zFind", "F&ind...");
  items.find->setShortcut(kFindKey);
  items.findNext = &edit.addItem("zFindNext", "Find &Next");
  items.findNext->setShortcut(kFindNextKey);
  return items;
}

std::optional<data::NameSearch> searchText(forms::Application& app, std::string& last, bool next) {
  if (!next || data::NameSearch(last).empty()) {
    std::optional<std::string> typed = askFindText(app, last);
    if (!typed) return std::nullopt;
    // Remembered before it is checked: OK on a text with nothing to look for also replaces the
    // earlier one, so the next Find Next asks again.
    last = *typed;
  }
  data::NameSearch search(last);
  if (search.empty()) return std::nullopt;
  return search;
}

void findName(forms::Application& app, std::string& last, bool next, std::string_view record,
              const NextMatch& nextMatch, const std::function<void(int slot)>& show) {
  const std::optional<data::NameSearch> search = searchText(app, last, next);
  if (!search) return;
  const int slot = nextMatch(*search);
  if (slot == 0)
    reportNotFound(app, record, *search);
  else
    show(slot);
}

void reportNotFound(forms::Application& app, std::string_view record,
                    const data::NameSearch& search) {
  BeepRefused(app);
  app.messageBox("NOT FOUND!",
                 "No " + std::string(record) + " name holds \"" + search.text() + "\".",
                 forms::MessageButtons::Ok);
}

}  // namespace app
