// The formation editor's editing rules: keys, changes, focus, picks and where each value is
// stored in the formation table.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "app/key_rule.h"
#include "app/select_by_number.h"
#include "app/value_limit.h"
#include "data/codes.h"
#include "data/rows.h"
#include "data/text.h"
#include "formations/groups.h"

namespace formations {

bool Groups::focusIs(forms::Kind kind) const {
  const forms::Control* c = focused();
  return c != nullptr && c->kind() == kind;
}

void Groups::markChanged() {
  changed_.markChanged();
}

void Groups::Text_GotFocus(int i) {
  forms::TextBox& box = *Text[i];
  box.setText(std::string(data::trimRight(box.text())));
  memory_.savedText = box.text();
  memory_.lastBox = i;
}

void Groups::Text_KeyPress(int i, int& key) {
  app::applyKeyRule(app(), *Text[i], i != kNameBox, key);
  if (key != 0) markChanged();
}

void Groups::Text_Change(int i, forms::Origin origin) {
  // Edits that raise no key press (Delete) count like an accepted key.
  if (origin == forms::Origin::User) markChanged();
  forms::TextBox& box = *Text[i];
  // The limit holds for what the user types; what the program puts in (a shown or pasted member
  // above 254 from a file byte, a refill, the refusal itself) is taken as it is.
  if (i != kNameBox && origin == forms::Origin::User)
    app::refuseAboveLimit(app(), box, data::digitsValue(box.text()), memory_.savedText);
  box.setText(std::string(data::trimLeft(box.text())));
  storeBox(i);
}

void Groups::storeBox(int i) {
  if (i == kNumberBox) {
    selectByNumber();
    return;
  }
  const int s = selectedSlot();
  if (s == 0) return;
  data::FormationRecord& f = state_.tables.formations[s];
  const std::string& text = Text[i]->text();
  if (i == kNameBox) {
    f.Name = text;
    rebuildRow();
    return;
  }
  const int value =
      std::min(data::digitsValue(text), static_cast<int>(std::numeric_limits<std::int16_t>::max()));
  const int place = i - kFirstMemberBox + 1;
  f.member(place) = static_cast<std::int16_t>(value);
  setMemberLabel(place, value);
}

void Groups::Text_LostFocus(int) {
  refillLastBox();
}

void Groups::Form_MouseMove() {
  refillLastBox();
}

void Groups::refillLastBox() {
  const int k = memory_.lastBox;
  if (k < 0 || k >= kBoxes || k == kNameBox) return;
  forms::TextBox& box = *Text[k];
  if (box.text().empty()) box.setText(memory_.savedText);
}

void Groups::ListCombo_Click(int j) {
  const int q = ListCombo[j]->selected();
  if (const int s = selectedSlot(); s != 0) {
    data::FormationRecord& f = state_.tables.formations[s];
    switch (j) {
      case 0:
        // No entry selected (a code the table lacks, being shown) keeps the stored code.
        if (q >= 0) {
          f.Nationality = static_cast<std::int16_t>(q);
          rebuildRow();
        }
        break;
      case 1:
        // Showing a formation leaves its dates alone: a code without an entry survives.
        if (!displaying_) f.AvailableDate = static_cast<std::int16_t>(data::dateCodeOfPosition(q));
        break;
      case 2:
        if (!displaying_)
          f.UnavailableDate = static_cast<std::int16_t>(data::dateCodeOfPosition(q));
        break;
      case 3:
        if (q >= 0) f.FormationType = static_cast<std::int16_t>(q);
        break;
      default:
        break;
    }
  }
  // The user's picks mark the window; the program's own selections do not.
  if (app().isShowing(*this) && focusIs(forms::Kind::DropDown)) markChanged();
}

}  // namespace formations
