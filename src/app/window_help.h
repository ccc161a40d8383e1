#pragma once
// What the Help box (F1) says of one window: its name and its keys, each with what it does.
// Every window keeps its own table beside it; the keys common to all windows are the Help
// box's own.

#include <span>
#include <string_view>

namespace app {

struct KeyHelp {
  std::string_view keys;    // "Alt+S, Save", "Number box", "Mouse"
  std::string_view action;  // what they do, in one line of the Help box
};

struct WindowHelp {
  std::string_view window;  // "Unit editor"
  std::span<const KeyHelp> keys;
};

}  // namespace app
