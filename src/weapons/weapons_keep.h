#pragma once
// What the weapon editor keeps for the whole run: its memory and its clipboard. Only this
// editor's own sources include this header.

#include "app/clipboards.h"

namespace weapons {

struct Keep {
  app::EditorMemory memory;
  app::WeaponClipboard clipboard;
};

}  // namespace weapons
