#pragma once
// Undo and Redo, as each editor's Edit menu and keys offer them.

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

#include "app/history.h"
#include "app/session.h"
#include "forms/input.h"
#include "forms/menu.h"
#include "forms/text_box.h"

namespace app {

// Alt+Backspace is the undo key of character-cell programs; Ctrl+Z would suspend the program.
inline constexpr int kUndoKey = forms::key::AltBackspace;
inline constexpr int kRedoKey = forms::key::ctrl('y');

// Gives an editor's Undo and Redo items (in its `edit` menu) their keys and keeps them enabled
// while there is something to undo or redo; the editor sets what they do.
void offerUndo(Session& session, forms::Menu& edit, forms::MenuItem& undo, forms::MenuItem& redo);

// Ends the step in progress, puts the data back as it was before the last step (Redo: does
// the step again), lets every open editor show what changed, and then marks the data changed
// exactly when it differs from what was last loaded or saved. False when there was nothing to
// undo (redo); nothing changes then.
bool undoStep(Session& session, Editor from);
bool redoStep(Session& session, Editor from);

}  // namespace app
