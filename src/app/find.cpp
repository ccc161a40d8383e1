#include "app/find.h"

#include "app/beeps.h"
#include "app/find_box.h"

namespace app {

std::optional<data::NameSearch> searchText(forms::Application& app, std::string& last, bool next) {
  if (!next || data::NameSearch(last).empty()) {
    std::optional<std::string> typed = askFindText(app, last);
    if (!typed) return std::nullopt;
    last = *typed;
  }
  data::NameSearch search(last);
  if (search.empty()) return std::nullopt;
  return search;
}

void reportNotFound(forms::Application& app, std::string_view record,
                    const data::NameSearch& search) {
  BeepRefused(app);
  app.messageBox("NOT FOUND!",
                 "No " + std::string(record) + " name holds \"" + search.text() + "\".",
                 forms::MessageButtons::Ok);
}

}  // namespace app
