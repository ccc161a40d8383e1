/*
 * Fills the Help box from two key tables, the calling window's and the one shared by every window.
 * The layout is built first, because addKeyLines takes the number of lines from the height of each
 * frame.
 */
#include "shell/help.h"

#include <algorithm>

#include "varnek/version.h"

namespace shell {

namespace {

// Room for 18 characters, the length of "Arrows, PgUp, PgDn", and one blank.
constexpr std::size_t kKeysColumn = 19;

}  // namespace

std::string keyLine(const app::KeyHelp& key) {
  std::string line(key.keys);
  // Pads to the column but leaves at least one blank: 14 characters grow to 19, 25 would grow to
  // 26. Empty keys give 19 blanks, which lines up a continued action.
  line.resize(std::max(line.size() + 1, kKeysColumn), ' ');
  return line + std::string(key.action);
}

Help::Help(forms::Application& app, const app::WindowHelp& help) : forms::Form(app) {
  setBounds(5, 2, 39, 76);
  setCaption("HELP");
  setColours(forms::Black, forms::LightGrey);
  build(helpLayout());
  WindowFrame = &frameControl("WindowFrame");
  EveryFrame = &frameControl("EveryFrame");
  Version = &label("Version");
  Manual = &label("Manual");
  Command1 = &button("Command1");

  WindowFrame->setCaption(std::string(help.window));
  addKeyLines(*WindowFrame, "WindowKey", help.keys);
  addKeyLines(*EveryFrame, "EveryKey", everyWindowKeys());
  Version->setCaption(std::string("varnek ") + varnek::kVersion);
  Command1->onClick = [this] { this->app().close(*this); };
  onInterrupt = Command1->onClick;
}

void Help::addKeyLines(forms::Frame& frame, std::string_view name,
                       std::span<const app::KeyHelp> keys) {
  // The border takes two rows, so a frame of height 17 holds 15 lines; further keys are left out
  // without notice.
  const int lines = std::min(static_cast<int>(keys.size()), frame.height() - 2);
  for (int i = 0; i < lines; ++i) {
    forms::Label& line = add<forms::Label>(std::string(name), i);
    line.setBounds(1 + i, 1, 1, kKeyLineWidth);
    line.setCaption(keyLine(keys[static_cast<std::size_t>(i)]));
    placeInFrame(line, frame);
  }
}

bool Help::previewKey(int key) {
  if (key != forms::key::Enter && key != forms::key::Esc) return false;
  app().close(*this);
  return true;
}

bool Help::previewMouse(const forms::MouseEvent& event) {
  // A click anywhere closes it, as a key does; nothing else of the mouse does anything here.
  if (event.action == forms::MouseAction::Press) app().close(*this);
  return true;
}

}  // namespace shell
