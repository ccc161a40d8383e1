#pragma once
// What the unit editor keeps for the whole run: its memory and its clipboard. Only this
// editor's own sources include this header.

#include "app/clipboards.h"

namespace units {

struct Keep {
  app::EditorMemory memory;
  app::UnitClipboard clipboard;
};

}  // namespace units
