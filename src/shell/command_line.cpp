/*
 * Turns the program's arguments into a start place or an exit status, and passes the start place
 * on to the shell. parseCommandLine leaves the options to the parser, checks PATH on the disk and
 * has refusal fill in the StartPlace. startAt copies that into the ShellState fields the open
 * dialog reads, so it has to run before the start screen is shown, whose load opens the dialog.
 */
#include "shell/command_line.h"

#include <filesystem>
#include <system_error>

#include "cli/options.h"
#include "data/ob_names.h"
#include "forms/file_system.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDescription =
    "varnek edits the order-of-battle files of Tarvon (OBBR, OBJA, OBMA, OBPZ,\n"
    "OBUS) on an 80 x 50 screen. Without PATH the open dialog starts in the working\n"
    "directory; with a directory it starts there; with an OB file (OB and up to two\n"
    "more characters) that file is opened at once, once all five OB files are in\n"
    "its directory.\n";

constexpr const char* kFooter =
    "Keys: F1 help for the window, Tab and Shift+Tab between fields, Alt+letter the\n"
    "button or menu with that letter, F10 the menu bar, Esc closes menus and lists;\n"
    "Alt+S saves, Alt+Q quits. Every change goes into the records at once; Save\n"
    "writes them.\n"
    "Alt+Backspace undoes the last change, Ctrl+Y redoes it.\n"
    "Ctrl+F finds a record by part of its name, F3 the next one; Ctrl+U lists the\n"
    "units that carry a weapon (Used By).\n"
    "Where the Alt key sends nothing, type Esc and then the letter, within ESCDELAY\n"
    "milliseconds (25 unless set, e.g. ESCDELAY=500 varnek).\n"
    "\nThe manual: man varnek\n";

// What keeps the path from being a start place, as "<path>: <reason>"; empty when nothing.
std::string refusal(const fs::path& path, fs::file_status status, StartPlace& place) {
  const std::string shown = forms::shownPath(path);
  if (fs::is_directory(status)) {
    place.directory = forms::normalDirectory(forms::textFromPath(path));
  } else if (fs::is_regular_file(status)) {
    const std::string name = forms::textFromPath(path.filename());
    if (!forms::matchesPattern(name, data::kObFilePattern)) {
      return shown + ": not an OB file (its name is OB and up to two more characters, as OBPZ)";
    }
    place.directory = forms::normalDirectory(forms::textFromPath(path.parent_path()));
    place.fileName = name;
  } else {
    return shown + ": neither a directory nor a regular file";
  }
  try {
    // The dialog must be able to list it, or it would silently start somewhere else.
    forms::checkReadable(place.directory);
  } catch (const forms::FileSystemError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  CLI::App app(kDescription, "varnek");
  std::string path;
  const CLI::Option* given =
      app.add_option("PATH", path, "a directory to start in, or an OB file to open")->type_name("");
  app.footer(kFooter);
  cli::addVersion(app);
  if (auto status = cli::parse(app, argc, argv, out, err)) return *status;

  StartPlace place;
  // Counting the option tells a missing PATH from an empty one: an empty argument is refused below
  // instead of starting in the working directory.
  if (given->count() == 0) return place;
  if (path.empty()) return cli::refuse(app, "PATH is empty", err);
  std::error_code ec;
  const fs::path named = forms::pathFromText(path);
  // Follows symbolic links: a link to a directory counts as a directory, while a link to a file is
  // judged by the link's own name.
  const fs::file_status status = fs::status(named, ec);
  if (ec || !fs::exists(status)) {
    // When status gave no error code but nothing is there, this supplies one, so that the message
    // still names a reason.
    const std::error_code reason =
        ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory);
    return cli::refuse(app, forms::shownPath(named) + ": " + reason.message(), err);
  }
  // The place may be partly filled when a reason comes back; it is dropped then, as only the exit
  // status is returned.
  if (std::string why = refusal(named, status, place); !why.empty()) {
    return cli::refuse(app, why, err);
  }
  return place;
}

void startAt(const StartPlace& place, ShellState& state) {
  if (place.directory.empty()) return;
  state.LastDrive = forms::driveOf(place.directory, forms::drives());
  state.LastDirectory = place.directory;
  // The dialog's load empties this field as it opens the file, so a dialog opened later does not
  // open it again.
  state.fileToOpen = place.fileName;
}

}  // namespace shell
