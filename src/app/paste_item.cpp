/*
 * Judges each clipboard by the leading number of one copied text, through a shared helper; a
 * copied record with 0 there counts as nothing to paste.
 */
#include "app/paste_item.h"

#include "data/text.h"

namespace app {
namespace {

void enableFrom(forms::MenuItem& paste, const std::string& copied) {
  paste.setEnabled(data::leadingNumber(copied) != 0);
}

}  // namespace

void enablePasteItem(forms::MenuItem& paste, const UnitClipboard& clipboard) {
  enableFrom(paste, clipboard.texts[1]);
}

void enablePasteItem(forms::MenuItem& paste, const WeaponClipboard& clipboard) {
  enableFrom(paste, clipboard.texts[2]);
}

void enablePasteItem(forms::MenuItem& paste, const FormationClipboard& clipboard) {
  enableFrom(paste, clipboard.texts[2]);
}

}  // namespace app
