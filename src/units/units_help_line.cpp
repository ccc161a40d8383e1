// The help line at the top of the unit editor: which file is edited and whether anything is
// unsaved, or for a moment what a save wrote.

#include <string>
#include <utility>

#include "forms/cp437.h"
#include "forms/file_system.h"
#include "units/units.h"

namespace units {

namespace {

constexpr std::string_view kModified = " (modified)";
constexpr std::string_view kElided = "...";

// "Editing: " and the path, cut at its start where the line is too narrow, so that the file's
// name and the mark of unsaved changes always show.
std::string editingLine(const std::string& path, bool modified, std::size_t width) {
  const std::string_view prefix = "Editing: ";
  const std::string_view mark = modified ? kModified : "";
  const std::size_t room = width > prefix.size() + mark.size() + kElided.size()
                               ? width - prefix.size() - mark.size()
                               : kElided.size() + 1;
  std::string shown = path;
  if (shown.size() > room)
    shown = std::string(kElided) + path.substr(path.size() - (room - kElided.size()));
  return std::string(prefix) + shown + std::string(mark);
}

}  // namespace

void Units::showHelpLine() {
  forms::Label& line = *HelpLabel[kEditingLabel];
  if (!loaded_) return;  // "HelpLine" until the file is loaded
  if (session_.changes.hasUnsavedChanges()) savedShown_ = false;
  if (savedShown_) {
    line.setCaption("Saved " + session_.ObFileName + " and the weapons of all five files.");
    return;
  }
  // The path is the system's (UTF-8) text; the line shows code page 437.
  std::string path = session_.ObDirectory + session_.ObFileName;
  if (path != shownFilePathOf_) {
    shownFilePath_ = forms::utf8ToCp437(forms::shownPath(path));
    shownFilePathOf_ = std::move(path);
  }
  line.setCaption(editingLine(shownFilePath_, session_.changes.hasUnsavedChanges(),
                              static_cast<std::size_t>(line.width())));
}

void Units::showSaved() {
  savedShown_ = true;
  showHelpLine();
}

bool Units::previewKey(int /*key*/) {
  if (savedShown_) {
    savedShown_ = false;
    showHelpLine();
  }
  return false;
}

bool Units::previewMouse(const forms::MouseEvent& event) {
  // The release that ends the click on Save is still that click.
  if (savedShown_ && event.action != forms::MouseAction::Release) {
    savedShown_ = false;
    showHelpLine();
  }
  return false;
}

}  // namespace units
