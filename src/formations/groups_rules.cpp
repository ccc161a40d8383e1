// The formation editor's own editing rules: its picks, where each value is stored in the
// formation table, and where its marks go. The rules of the boxes all three editors share are
// app::RecordEditor's.

#include <cstdint>
#include <string>

#include "data/codes.h"
#include "data/rows.h"
#include "data/text.h"
#include "formations/groups.h"

namespace formations {

void Groups::markChanged() {
  changed_.markChanged();
}

void Groups::storeInto(int s, int i) {
  data::FormationRecord& f = session_.tables.formations[s];
  const std::string& text = Text[i]->text();
  if (i == kNameBox) {
    f.Name = text;
    rebuildRow();
    return;
  }
  const std::int16_t value = boxValue(i);
  const int place = i - kFirstMemberBox + 1;
  f.member(place) = value;
  setMemberLabel(place, value);
}

void Groups::ListCombo_Click(int j) {
  const int q = ListCombo[j]->selected();
  if (const int s = selectedSlot(); s != 0) {
    data::FormationRecord& f = session_.tables.formations[s];
    switch (j) {
      case kNationalityDrop:
        // No entry selected (a code the table lacks, being shown) keeps the stored code.
        if (q >= 0) {
          f.Nationality = static_cast<std::int16_t>(q);
          rebuildRow();
        }
        break;
      case kAvailableDrop:
        // Showing a formation leaves its dates alone: a code without an entry survives.
        if (!displaying_) f.AvailableDate = static_cast<std::int16_t>(data::dateCodeOfPosition(q));
        break;
      case kUnavailableDrop:
        if (!displaying_)
          f.UnavailableDate = static_cast<std::int16_t>(data::dateCodeOfPosition(q));
        break;
      case kTypeDrop:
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
