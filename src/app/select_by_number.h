#pragma once
// Selecting an editor's list row from the number the user types into its number box.

#include "forms/list_box.h"

namespace app {

// Selects row number - 1, which raises the list's click and so shows that record. The list is
// disabled meanwhile; a number without a row keeps the selection.
void selectRowByNumber(forms::ListBox& list, int number);

}  // namespace app
