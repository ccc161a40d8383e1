/*
 * Holds the titles and items of a menu and reads the access key out of captions, where one & marks
 * the following letter and && stands for a plain ampersand.
 */
#include "forms/menu.h"

#include <cctype>
#include <stdexcept>

namespace forms {

char accessKeyOf(const std::string& caption) {
  // Stops before the last character, so an & at the very end marks nothing.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {  // "&&" is a literal ampersand
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

// Turns "Save && E&xit" into "Save & Exit"; only the first marker is dropped, and later single
// ones or one at the end stay as text.
std::string withoutAccessMarker(const std::string& caption) {
  std::string out;
  out.reserve(caption.size());
  bool marked = false;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      if (caption[i + 1] == '&') {
        out += '&';
        ++i;
        continue;
      }
      if (!marked) {
        marked = true;
        continue;
      }
    }
    out += caption[i];
  }
  return out;
}

MenuItem::MenuItem(std::string name, std::string caption, bool separator)
    : name_(std::move(name)), caption_(std::move(caption)), separator_(separator) {}

char MenuItem::accessKey() const {
  return separator_ ? 0 : accessKeyOf(caption_);
}

Menu::Menu(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

char Menu::accessKey() const {
  return accessKeyOf(caption_);
}

MenuItem& Menu::addItem(std::string name, std::string caption) {
  // A deque leaves earlier items in place when one is added at the end, so references handed out
  // before stay valid.
  return items_.emplace_back(std::move(name), std::move(caption), false);
}

MenuItem& Menu::addSeparator(std::string name) {
  return items_.emplace_back(std::move(name), std::string(), true);
}

MenuItem& Menu::item(const std::string& name) {
  for (MenuItem& it : items_)
    if (it.name() == name) return it;
  throw std::out_of_range("no menu item " + name + " in menu " + name_);
}

}  // namespace forms
