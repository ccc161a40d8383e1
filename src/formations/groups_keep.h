#pragma once
// What the formation editor keeps for the whole run: its memory and its clipboard. Only this
// editor's own sources include this header.

#include "app/clipboards.h"

namespace formations {

struct Keep {
  app::EditorMemory memory;
  app::FormationClipboard clipboard;
};

}  // namespace formations
