#pragma once
// Enables or disables an editor's Paste item from its clipboard, when the editor is loaded.

#include "forms/form.h"
#include "shell/run_state.h"

namespace shell {

inline constexpr int kUnitEditor = 0;
inline constexpr int kWeaponEditor = 1;
inline constexpr int kFormationEditor = 2;

// editor: kUnitEditor (zPasteSlot, copied Text(1)), kWeaponEditor (zPasteWeapon, copied
// Text(2)), kFormationEditor (zPasteFormation, copied Text(2)); any other value does nothing.
void EnablePasteItem(RunState& state, forms::Form& window, int editor);

}  // namespace shell
