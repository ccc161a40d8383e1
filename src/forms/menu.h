#pragma once
// The menu bar of a form: titles with items, separators, access keys ("&") and disabled items
// (drawn in dark grey, never chosen).

#include <deque>
#include <functional>
#include <string>

namespace forms {

class MenuItem {
 public:
  MenuItem(std::string name, std::string caption, bool separator);

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  bool isSeparator() const { return separator_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  char accessKey() const;  // lower case, or 0
  // A key that chooses the item in its window without opening the menu (0: none).
  int shortcut() const { return shortcut_; }
  void setShortcut(int key) { shortcut_ = key; }

  std::function<void()> onClick;

 private:
  std::string name_;
  std::string caption_;
  bool separator_;
  bool enabled_ = true;
  int shortcut_ = 0;
};

class Menu {
 public:
  Menu(std::string name, std::string caption);

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  char accessKey() const;  // lower case, or 0

  // Items keep their address for the life of the menu.
  MenuItem& addItem(std::string name, std::string caption);
  MenuItem& addSeparator(std::string name);
  const std::deque<MenuItem>& items() const { return items_; }
  std::deque<MenuItem>& items() { return items_; }
  MenuItem& item(const std::string& name);  // throws std::out_of_range for an unknown name

  // The menu is about to open: the last moment to enable or disable its items.
  std::function<void()> onOpen;

 private:
  std::string name_;
  std::string caption_;
  std::deque<MenuItem> items_;
};

// The access letter after "&" in a caption, in lower case, or 0; and the caption without it.
char accessKeyOf(const std::string& caption);
std::string withoutAccessMarker(const std::string& caption);

}  // namespace forms
