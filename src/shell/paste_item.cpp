/*
 * Turns one editor's Paste item on or off; the editor number picks both the clipboard text to test
 * and the menu item.
 */
#include "shell/paste_item.h"

#include "data/text.h"

namespace shell {

void EnablePasteItem(RunState& state, forms::Form& window, int editor) {
  const std::string* copied = nullptr;
  const char* item = nullptr;
  switch (editor) {
    case kUnitEditor:
      copied = &state.unitClipboard.texts[1];
      item = "zPasteSlot";
      break;
    case kWeaponEditor:
      copied = &state.weaponClipboard.texts[2];
      item = "zPasteWeapon";
      break;
    case kFormationEditor:
      copied = &state.formationClipboard.texts[2];
      item = "zPasteFormation";
      break;
    default:
      // Leaving here keeps the two null pointers from being used below.
      return;
  }
  // An untouched clipboard text counts as 0, so the item is disabled.
  window.menuItem(item).setEnabled(data::leadingNumber(*copied) != 0);
}

}  // namespace shell
