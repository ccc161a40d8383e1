#pragma once
// What each editor keeps for the whole run, across closing and opening its window and across
// reloads: its clipboard and its memory (saved text, last box). The program owns the keeps and
// hands them down with the windows; each editor takes its own by its own type, whose definition
// only that editor's sources see (the layer check keeps it so), so no editor can reach
// another's.

#include <map>
#include <memory>
#include <typeindex>

namespace app {

class EditorKeeps {
 public:
  // The keep of type `Keep`, made on first use.
  template <class Keep>
  Keep& of() {
    std::shared_ptr<void>& kept = keeps_[std::type_index(typeid(Keep))];
    if (!kept) kept = std::make_shared<Keep>();
    return *static_cast<Keep*>(kept.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> keeps_;
};

}  // namespace app
