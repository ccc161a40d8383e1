#include "shell/open_box.h"

#include <array>
#include <vector>

#include "data/ob_names.h"
#include "data/text.h"

namespace shell {

namespace {

constexpr const char* kTitle = "FILE READ ERROR!";

struct Described {
  std::string_view name;
  std::string_view text;
};

// Tested in this order.
constexpr std::array<Described, 5> kDescriptions{{
    {"OBPZ", "German, Soviet, Rumanian, French '40"},
    {"OBBR", "British, Yugoslavian, Belgian"},
    {"OBUS", "US Army, Itlian, Finnish, Hungarian, Polish '39"},
    {"OBMA", "Chinese, Norwegian, Greek, Polish '44, French '44, misc US/British"},
    {"OBJA", "US Marines, Japanese, Dutch"},
}};

bool isFileSystemList(forms::Kind kind) {
  return kind == forms::Kind::FileList || kind == forms::Kind::DirList ||
         kind == forms::Kind::DriveList;
}

}  // namespace

std::string obDescription(std::string_view fileName) {
  for (const Described& d : kDescriptions) {
    if (data::sameNameIgnoringCase(fileName, d.name)) return std::string(d.text);
  }
  return "";
}

std::string withOneSlash(std::string_view directory) {
  std::string_view d = data::trim(directory);
  while (!d.empty() && d.back() == '/') d.remove_suffix(1);
  return std::string(d) + "/";
}

OpenBox::OpenBox(forms::Application& app, RunState& state) : forms::Form(app), state_(state) {
  setBounds(11, 3, 27, 71);
  setCaption("OPEN ORDER OF BATTLE");
  setColours(forms::Black, forms::LightGrey);
  // The drive, directory and file lists are not built from rows yet; the toolkit's lists are
  // still to come.
  std::vector<forms::LayoutRow> rows;
  for (const forms::LayoutRow& row : openBoxLayout()) {
    if (!isFileSystemList(row.kind)) rows.push_back(row);
  }
  build(rows);
  Command1 = &button("Command1");
  Command2 = &button("Command2");
  Label1 = &label("Label1");
  Label2 = &label("Label2");
  Label3 = &label("Label3");
  Label4 = &label("Label4");
  Pathlabel = &label("Pathlabel");
  Description = &label("Description");
  Command1->onClick = [this] { Command1_Click(); };
  Command2->onClick = [this] { Command2_Click(); };
}

void OpenBox::Command1_Click() {
  // Without the file list nothing can be selected yet.
  app().messageBox(kTitle, "Please select a file first.", forms::MessageButtons::Ok);
}

void OpenBox::Command2_Click() {
  app().close(*this);
}

}  // namespace shell
