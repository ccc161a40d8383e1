#include "forms/dir_list.h"

#include <algorithm>

#include "forms/application.h"
#include "forms/cp437.h"
#include "forms/file_system.h"

namespace forms {

DirList::DirList(std::string name, int index) : DirList(std::move(name), index, "", {}) {}

DirList::DirList(std::string name, int index, const std::string& directory,
                 std::vector<std::string> drives)
    : ListBox(std::move(name), index, Kind::DirList),
      drives_(drives.empty() ? forms::drives() : std::move(drives)) {
  const std::string here = normalDirectory(directory);
  std::vector<std::string> subs;
  try {
    subs = listSubdirectories(here);
  } catch (const FileSystemError&) {
    subs.clear();
  }
  show(here, std::move(subs));
}

void DirList::setPath(const std::string& directory) {
  const std::string dir = normalDirectory(directory);
  std::vector<std::string> subs = listSubdirectories(dir);  // throws before anything changes
  const bool changed = dir != path_;
  show(dir, std::move(subs));
  if (changed && onChange) onChange();
}

void DirList::setDrive(const std::string& drive) {
  const std::string d = normalDirectory(drive);
  if (std::find(drives_.begin(), drives_.end(), d) == drives_.end()) drives_.push_back(d);
  if (auto it = lastOnDrive_.find(d); it != lastOnDrive_.end()) {
    setPath(it->second);
    return;
  }
  const std::string here = normalDirectory("");
  setPath(driveOf(here, drives_) == d ? here : d);
}

void DirList::refresh() {
  show(path_, listSubdirectories(path_));
}

const std::string& DirList::listPath(int i) const {
  return rows_.at(static_cast<std::size_t>(i));
}

void DirList::show(const std::string& directory, std::vector<std::string> subdirectories) {
  path_ = directory;
  lastOnDrive_[driveOf(directory, drives_)] = directory;
  ancestors_ = ancestors(directory);
  rows_ = ancestors_;
  clear();
  for (std::size_t k = 0; k < ancestors_.size(); ++k) addItem({});
  for (std::string& sub : subdirectories) {
    rows_.push_back(joinPath(directory, sub));
    addItem({});
  }
  label();
  setSelected(ancestorRows() - 1);
  setTopIndex(0);
  placeView_ = true;
}

void DirList::label() {
  labelledWidth_ = width();
  // Each level one column further in; deep trees stop indenting so names stay readable.
  const std::size_t maxIndent = static_cast<std::size_t>(std::max(0, (width() - 3) / 2));
  const std::size_t depth = ancestors_.size();
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    const std::string& p = rows_[k];
    // A root ("/", "C:/") is shown whole; below it each directory by its own name, in code page
    // 437 as every path on the screen (the row's path keeps the name itself).
    std::string name = p.ends_with('/') ? shownPath(p) : p.substr(p.rfind('/') + 1);
    setItem(static_cast<int>(k),
            std::string(std::min(std::min(k, depth), maxIndent), ' ') + utf8ToCp437(name));
  }
}

void DirList::paint(Painter& painter) const {
  // The control itself is never const; only drawing is. Its size may have been set after the
  // directory, so the rows' indents and the view are settled here.
  auto* self = const_cast<DirList*>(this);
  if (labelledWidth_ != width()) self->label();
  if (placeView_) {
    placeView_ = false;
    self->scrollIntoView(selected());
  }
  ListBox::paint(painter);
}

void DirList::open(int i) {
  if (i < 0 || i >= count()) return;
  try {
    setPath(rows_[static_cast<std::size_t>(i)]);
  } catch (const FileSystemError&) {
    // The user tried a directory that cannot be read: the list stays, the bell says no.
    if (form()) form()->app().terminal().bell();
  }
}

bool DirList::handleKey(int key) {
  if (key != key::Enter || !effectivelyEnabled()) return ListBox::handleKey(key);
  int k = key;
  if (onKeyPress) onKeyPress(k);
  if (k == key::Enter) open(selected());
  return true;
}

void DirList::handleMouse(const MouseEvent& event) {
  ListBox::handleMouse(event);
  if (event.action != MouseAction::Press || event.button != 1 || event.clicks != 2 ||
      !effectivelyEnabled()) {
    return;
  }
  // A double click on a row (not on the border or the scroll bar) opens it; the list box has
  // selected it and raised onDoubleClick.
  int i = itemAt(event.row, event.col);
  if (i >= 0 && i == selected()) open(i);
}

}  // namespace forms
