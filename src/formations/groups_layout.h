#pragma once
// The formation editor's window as the layout table builds it: which index each box and
// drop-down has.

#include "app/record_editor.h"
#include "app/window_help.h"

namespace formations {

// Text(0) number, Text(1) name, Text(2..11) members; the drop-downs are nationality,
// available, unavailable and type.
inline constexpr int kBoxes = 12;
inline constexpr int kDropDowns = 4;
inline constexpr int kNumberBox = app::kNumberBox;
inline constexpr int kNameBox = 1;
inline constexpr int kFirstMemberBox = 2;     // Text(2..11) hold member places 1..10
inline constexpr int kFirstMemberLabel = 17;  // HelpLabel(17..26) name their units

inline constexpr int kNationalityDrop = 0;
inline constexpr int kAvailableDrop = 1;
inline constexpr int kUnavailableDrop = 2;
inline constexpr int kTypeDrop = 3;

// The window (groups_layout.cpp) and its help (groups_help.cpp).
const app::EditorLayout& groupsLayout();
const app::WindowHelp& groupsHelp();

}  // namespace formations
