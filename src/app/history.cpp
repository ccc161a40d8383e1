/*
 * Finds undo steps by comparing tables instead of being told of edits. `last_` mirrors the tables,
 * and `synced_` holds a write mark for each so that records not written since are skipped; a mark
 * moved on without its mirror would hide an edit. endStep turns differences into a step, fold
 * absorbs them without one, and undo and redo write stored records into tables and mirror alike.
 * `scopes_` holds endStep back during an action or a showing.
 */
#include "app/history.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "forms/menu.h"

namespace app {

namespace {

// Calls f(table, changes, n) for each of the three tables with the step's changes of it and its
// place n among the three.
template <class F>
void eachTable(F&& f) {
  // The number is the table's index in `synced_`, so reset must list the marks in this same order.
  f(&data::Tables::units, &Step::units, 0);
  f(&data::Tables::weapons, &Step::weapons, 1);
  f(&data::Tables::formations, &Step::formations, 2);
}

// Calls f(slot) for each record of `now` that differs from `was`, which equalled it where no
// writable access reached `now` since `since`.
template <class Table, class F>
void eachDifference(const Table& now, const Table& was, const data::WriteMark& since, F&& f) {
  if (!History::checkSkips) {
    now.eachSlotChangedSince(since, [&](int s) {
      if (!(was[s] == now[s])) f(s);
    });
    return;
  }
  for (int s = 1; s <= Table::size(); ++s) {
    if (was[s] == now[s]) continue;
    if (!now.mayHaveChanged(s, since)) {
      throw std::logic_error("slot " + std::to_string(s) +
                             " changed by a write the history did not see");
    }
    f(s);
  }
}

bool isEmpty(const Step& step) {
  return step.units.empty() && step.weapons.empty() && step.formations.empty();
}

// Puts each changed record as `before` (or `after`) into both tables.
template <class Record, class Table>
void apply(const std::vector<RecordChange<Record>>& changes, bool before, Table& tables,
           Table& last) {
  for (const RecordChange<Record>& change : changes) {
    tables[change.slot] = before ? change.before : change.after;
    // With the mirror given the same value, the next endStep finds no difference and makes no step
    // out of an undo.
    last[change.slot] = tables[change.slot];
  }
}

void applyStep(const Step& step, bool before, data::Tables& tables, data::Tables& last) {
  eachTable([&](auto table, auto changes, int) {
    apply(step.*changes, before, tables.*table, last.*table);
  });
}

}  // namespace

void History::reset(const data::Tables& tables) {
  steps_.clear();
  done_ = 0;
  last_ = tables;
  saved_ = tables;
  synced_ = {tables.units.mark(), tables.weapons.mark(), tables.formations.mark()};
  showAvailability();
}

void History::endStep(const data::Tables& tables, Editor editor) {
  // Nothing is lost by returning: the differences remain against `last_` until a later call takes
  // them up.
  if (scopes_ > 0) return;
  Step step;
  step.editor = editor;
  eachTable([&](auto table, auto changes, int n) {
    auto& was = last_.*table;
    const auto& now = tables.*table;
    eachDifference(now, std::as_const(was), synced_[n], [&](int s) {
      (step.*changes).push_back({s, std::as_const(was)[s], now[s]});
      // Overwritten only after the push above, which needs the old value as the step's `before`.
      was[s] = now[s];
    });
    synced_[n] = now.mark();
  });
  if (isEmpty(step)) return;
  // With 5 steps and 2 undone, `done_` is 3: steps 3 and 4 are erased, the new one is appended,
  // and `done_` becomes 4.
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back(std::move(step));
  if (steps_.size() > kStepLimit) steps_.pop_front();
  done_ = steps_.size();
  showAvailability();
}

const Step* History::undo(data::Tables& tables) {
  if (!canUndo()) return nullptr;
  // Lowered before use: with 3 steps done, steps_[2] is undone and `done_` stays at 2. The pointer
  // returned leads into `steps_`, so it must not be kept past the next endStep or reset.
  const Step& step = steps_[--done_];
  applyStep(step, true, tables, last_);
  showAvailability();
  return &step;
}

const Step* History::redo(data::Tables& tables) {
  if (!canRedo()) return nullptr;
  const Step& step = steps_[done_++];
  applyStep(step, false, tables, last_);
  showAvailability();
  return &step;
}

void History::markSaved(const data::Tables& tables) {
  saved_ = tables;
}

bool History::matchesSaved(const data::Tables& tables) const {
  return tables == saved_;
}

void History::fold(const data::Tables& tables) {
  eachTable([&](auto table, auto, int n) {
    auto& last = last_.*table;
    auto& saved = saved_.*table;
    const auto& now = tables.*table;
    eachDifference(now, std::as_const(last), synced_[n], [&](int s) {
      // A record that held no unsaved change still holds none.
      if (std::as_const(saved)[s] == std::as_const(last)[s]) saved[s] = now[s];
      // Must follow the test above, which compares the saved record with what it was before the
      // showing touched it.
      last[s] = now[s];
    });
    synced_[n] = now.mark();
  });
}

void History::showIn(forms::MenuItem& undo, forms::MenuItem& redo) {
  menus_.push_back({&undo, &redo});
  showAvailability();
}

void History::stopShowing(const forms::MenuItem& undo) {
  std::erase_if(menus_, [&](const MenuView& view) { return view.undo == &undo; });
}

void History::addView(StepView& view) {
  views_.push_back(&view);
}

void History::removeView(const StepView& view) {
  std::erase(views_, &view);
}

void History::showAvailability(const data::Tables& tables) {
  showAvailability(!(tables == last_));
}

void History::showAvailability(bool pending) {
  for (const MenuView& view : menus_) {
    view.undo->setEnabled(pending || canUndo());
    view.redo->setEnabled(!pending && canRedo());
  }
}

History::ActionScope::ActionScope(History& history, const data::Tables& tables, Editor editor)
    : history_(history), tables_(tables), editor_(editor) {
  // Ends earlier typing as its own step. With the count raised first, this call would return at
  // once and that typing would join the action.
  history_.endStep(tables_, editor_);
  ++history_.scopes_;
}

History::ActionScope::~ActionScope() {
  // Lowered first so that endStep can run; inside another scope the count is still above 0 and the
  // outer scope takes up the changes.
  --history_.scopes_;
  history_.endStep(tables_, editor_);
}

History::DisplayScope::DisplayScope(History& history, const data::Tables& tables, Editor editor)
    : history_(history), tables_(tables) {
  history_.endStep(tables_, editor);
  ++history_.scopes_;
}

History::DisplayScope::~DisplayScope() {
  // Inside an action, what the action shows belongs to it.
  if (--history_.scopes_ == 0) history_.fold(tables_);
}

}  // namespace app
