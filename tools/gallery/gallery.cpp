/*
 * Builds the window in its constructor: the controls are created by name, bound to the reference
 * members, placed, and given lambdas that turn a user's action into a text for status(). The
 * lambdas capture the form, so the form must live as long as its controls can call them. The
 * drive, directory and file lists form a chain in which a choice in one refills the next. Both the
 * Exit entry and an interrupt end the program through the application's quit().
 */
#include "gallery.h"

#include "forms/file_system.h"

namespace gallery {

using namespace forms;

namespace {

// Sets bounds and tab index in one call and returns the control with its own type, so addLabel can
// go on using it as a Label. Labels and the frame are placed with the default index 0.
template <class C>
C& placed(C& control, int row, int col, int height, int width, int tab = 0) {
  control.setBounds(row, col, height, width);
  control.setTabIndex(tab);
  return control;
}

Label& addLabel(Form& form, const std::string& name, int row, int col, int width,
                const std::string& caption) {
  Label& l = placed(form.add<Label>(name), row, col, 1, width);
  l.setCaption(caption);
  return l;
}

}  // namespace

// The members are references, so each control has to be created in this list; the body only sets
// them up.
Gallery::Gallery(Application& app)
    : Form(app),
      Status(add<Label>("Status")),
      NameBox(add<TextBox>("NameBox")),
      Echo(add<Label>("Echo")),
      HoverLabel(add<Label>("HoverLabel")),
      Colours(add<ListBox>("Colours")),
      Sizes(add<DropDown>("Sizes")),
      PressMe(add<Button>("PressMe")),
      Ask(add<Button>("Ask")),
      Options(add<Frame>("Options")),
      Reset(add<Button>("Reset")),
      Drive1(add<DriveList>("Drive1")),
      Dir1(add<DirList>("Dir1")),
      File1(add<FileList>("File1")) {
  setBorder(Border::None);
  setBounds(0, 0, kScreenRows, kScreenCols);
  setCaption("Control gallery");
  buildMenus();

  addLabel(*this, "NameLabel", 1, 2, 6, "Name:");
  placed(NameBox, 1, 9, 1, 21, 0);
  placed(Echo, 1, 32, 1, 46);
  Echo.setCaption("You typed: ");
  // Mirrors the box on each change by reading its text afresh, so nothing has to be kept in step.
  NameBox.onChange = [this](Origin) { Echo.setCaption("You typed: " + NameBox.text()); };

  placed(HoverLabel, 3, 2, 3, 30);
  HoverLabel.setBorder(Border::Single);
  HoverLabel.setAlign(Align::Centre);
  HoverLabel.setCaption("Hover over me");
  HoverLabel.onMouseMove = [this](const MouseEvent& e) {
    status("Mouse over the label at " + std::to_string(e.row) + "," + std::to_string(e.col));
  };

  addLabel(*this, "ColoursLabel", 7, 2, 20, "Colours:");
  placed(Colours, 8, 2, 8, 20, 1);
  for (const char* c :
       {"Red", "Green", "Blue", "Cyan", "Magenta", "Brown", "Grey", "Yellow", "White", "Black"}) {
    Colours.addItem(c);
  }
  Colours.onClick = [this] { status("Picked: " + Colours.item(Colours.selected())); };

  addLabel(*this, "SizesLabel", 7, 26, 16, "Size:");
  placed(Sizes, 8, 26, 1, 16, 2);
  for (const char* s : {"Small", "Medium", "Large"}) Sizes.addItem(s);
  // Selected before onClick is attached, so this first choice cannot report itself as a user's
  // pick.
  Sizes.setSelected(0);
  Sizes.onClick = [this] { status("Size: " + Sizes.item(Sizes.selected())); };

  placed(PressMe, 17, 2, 3, 14, 3);
  PressMe.setCaption("&Press me");
  PressMe.onClick = [this] {
    ++presses_;
    // The count is raised first, so the first press reads "1 time" and the second "2 times".
    status("Button pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times"));
  };
  placed(Ask, 17, 18, 3, 12, 4);
  Ask.setCaption("&Ask");
  Ask.onClick = [this] {
    // The constructor's parameter app hides the member function of the same name, hence
    // this->app().
    MessageResult r = this->app().messageBox("QUESTION!", "Do you like the gallery?",
                                             MessageButtons::YesNoCancel);
    // Whatever is neither Yes nor No is reported as cancel.
    status(r == MessageResult::Yes  ? "Answer: yes"
           : r == MessageResult::No ? "Answer: no"
                                    : "Answer: cancel");
  };

  placed(Options, 21, 2, 5, 40);
  Options.setCaption("Options");
  // Goes into the frame before it is placed, because its bounds count from the frame: row 1,
  // column 2 becomes row 22, column 4 of the screen, and three rows fit inside the frame's five.
  placeInFrame(Reset, Options);
  placed(Reset, 1, 2, 3, 12, 5);
  Reset.setCaption("&Reset");
  Reset.onClick = [this] {
    NameBox.setText("");
    // Restarts the count, so the next press reads "1 time" again.
    presses_ = 0;
    status("Reset");
  };

  addLabel(*this, "DriveLabel", 27, 34, 20, "Drives:");
  placed(Drive1, 28, 34, 1, 30, 8);
  addLabel(*this, "DirLabel", 30, 34, 20, "Directories:");
  placed(Dir1, 31, 34, 14, 30, 7);
  addLabel(*this, "FileLabel", 27, 2, 20, "Files:");
  // The tab indexes run from files (6) to directories (7) to drives (8), the reverse of the order
  // in which a choice is passed on.
  placed(File1, 28, 2, 17, 30, 6);
  Drive1.onChange = [this] {
    // A drive that cannot be read ends as a message on the status line; uncaught, the exception
    // would leave the handler and could end the program.
    try {
      Dir1.setDrive(Drive1.drive());
    } catch (const FileSystemError& e) {
      status("Cannot read " + e.path + ": " + e.reason);
    }
  };
  Dir1.onChange = [this] {
    try {
      // Comes before the message, so a directory that fails to load shows the reason and not its
      // path as if it had been opened.
      File1.setDirectory(Dir1.path());
      status("Directory: " + Dir1.path());
    } catch (const FileSystemError& e) {
      status("Cannot read " + e.path + ": " + e.reason);
    }
  };
  File1.onClick = [this] { status("File: " + joinPath(File1.directory(), File1.fileName())); };
  File1.onDoubleClick = [this] { status("Opened: " + File1.fileName()); };

  placed(Status, 47, 0, 1, kScreenCols);
  Status.setBackground(Cyan);
  // Set last, so this is the text shown once construction is over.
  status("ready");
}

void Gallery::buildMenus() {
  Menu& file = addMenu("zFile", "&File");
  file.addItem("zOpen", "&Open").onClick = [this] { status("Open chosen"); };
  file.addSeparator("zSep1");
  // Disabled and without a handler, to show how a greyed entry looks.
  file.addItem("zLocked", "&Locked").setEnabled(false);
  file.addItem("zExit", "E&xit").onClick = [this] { this->app().quit(); };
  // Leaves by the same way as Exit, so the interrupt also returns through the normal end of the
  // run.
  onInterrupt = [this] { this->app().quit(); };
  Menu& help = addMenu("zHelp", "&Help");
  help.addItem("zAbout", "&About").onClick = [this] {
    this->app().messageBox("ABOUT!", "The control gallery of varnek.", MessageButtons::Ok);
  };
}

// The handlers report through here, so their texts share one prefix and each replaces the one
// before.
void Gallery::status(const std::string& text) {
  Status.setCaption("Status: " + text);
}

}  // namespace gallery
