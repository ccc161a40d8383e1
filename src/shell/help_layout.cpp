// The Help box, as it reads on the screen, and the keys every window shares.

#include "shell/help.h"

namespace shell {

namespace {

using forms::Align;
using forms::Kind;

// clang-format off
constexpr forms::LayoutRow kHelpLayout[] = {
  // kind          name           idx row col h   w   tab caption
  {Kind::Frame,  "WindowFrame", -1, 0,  1,  17, 72, 1,  ""},
  {Kind::Frame,  "EveryFrame",  -1, 17, 1,  14, 72, 2,  "Every window"},
  {Kind::Label,  "Version",     -1, 31, 1,  1,  72, 3,  "", -1, Align::Centre},
  {Kind::Label,  "Manual",      -1, 32, 1,  1,  72, 4,
   "The manual: man varnek (in a build tree: man -l build/man/varnek.1)", -1, Align::Centre},
  {Kind::Button, "Command1",    -1, 34, 30, 3,  14, 0,  "&Close"},
};

// These twelve rows exactly fill EveryFrame, whose height of 14 less the two border rows leaves 12
// lines. A thirteenth would not be shown unless the frame grows and the controls below it move
// down. Of the 70 columns in a line the keys take 19, which leaves 51 for the action. The row with
// empty keys continues the action above it, so the two must stay together.
constexpr app::KeyHelp kEveryWindowKeys[] = {
  {"Tab, Shift+Tab",     "the next or the previous box, list or button"},
  {"Alt+letter",         "the button or menu with that underlined letter;"},
  {"",                   "or Esc, then the letter within ESCDELAY ms (25)"},
  {"F10",                "the menu bar; arrows move, a letter or Enter picks"},
  {"Esc",                "closes a menu, a drop-down list or a message box"},
  {"Enter, Space",       "presses the button that has the focus"},
  {"Arrows, PgUp, PgDn", "move in a list; Home and End go to its ends"},
  {"Alt+Down, F4",       "opens a drop-down list"},
  {"Mouse",              "a click picks or presses, the wheel scrolls a list"},
  {"Refused keys",       "beep; nothing else happens"},
  {"F1",                 "this help; Enter, Esc or a click closes it"},
  {"Ctrl+C",             "the window's Quit; a window without one closes"},
};
// clang-format on

}  // namespace

std::span<const forms::LayoutRow> helpLayout() {
  return kHelpLayout;
}

// Help's constructor puts these into EveryFrame in table order.
std::span<const app::KeyHelp> everyWindowKeys() {
  return kEveryWindowKeys;
}

}  // namespace shell
