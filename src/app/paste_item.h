#pragma once
// Whether an editor offers Paste: once its clipboard holds a copy.

#include "app/clipboards.h"
#include "forms/menu.h"

namespace app {

// Enables the Paste item when the clipboard's first copied number box (the unit's cost, the
// weapon's class, the formation's first member) starts with a number other than 0, and
// disables it otherwise.
void enablePasteItem(forms::MenuItem& paste, const UnitClipboard& clipboard);
void enablePasteItem(forms::MenuItem& paste, const WeaponClipboard& clipboard);
void enablePasteItem(forms::MenuItem& paste, const FormationClipboard& clipboard);

}  // namespace app
