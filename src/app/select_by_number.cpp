/*
 * Range-checks a one-based number before selecting: with five rows, 5 selects row 4, 6 nothing.
 */
#include "app/select_by_number.h"

namespace app {

void selectRowByNumber(forms::ListBox& list, int number) {
  list.setEnabled(false);
  if (number >= 1 && number <= list.count()) list.setSelected(number - 1);
  list.setEnabled(true);
}

}  // namespace app
