#pragma once
// The clipboard of each editor: the texts of its boxes and the positions of its drop-downs as
// Copy took them. Each editor keeps its own, for the whole run (its Keep).

#include <array>
#include <cstdint>
#include <string>

namespace app {

// A clipboard text before anything was copied: 15 NUL characters (numeric value 0).
inline std::string emptyClipText() {
  return std::string(15, '\0');
}

// The texts of the unit editor's boxes Text(1)..Text(37) (index 0 unused: the number box is
// never copied) and the positions of ListCombo(0)..ListCombo(3).
struct UnitClipboard {
  std::array<std::string, 38> texts;
  std::array<std::int16_t, 4> positions{};
  UnitClipboard() { texts.fill(emptyClipText()); }
};

// The weapon editor's boxes Text(1)..Text(13) (index 0 unused).
struct WeaponClipboard {
  std::array<std::string, 14> texts;
  WeaponClipboard() { texts.fill(emptyClipText()); }
};

// The formation editor's boxes Text(1)..Text(11) (index 0 unused) and its four drop-downs.
struct FormationClipboard {
  std::array<std::string, 12> texts;
  std::array<std::int16_t, 4> positions{};
  FormationClipboard() { texts.fill(emptyClipText()); }
};

// Per editor: the text a box had when it last gained the focus, and that box's index.
struct EditorMemory {
  std::string savedText;
  int lastBox = 0;
  // The text of the last Find, which Find Next looks for again.
  std::string findText;
};

}  // namespace app
