#pragma once
// The undo history of the loaded file, shared by the three editors. A step is one user action
// on the data: the edits made in one box between entering and leaving it, one pick, one Paste,
// one Delete. The history finds what a step changed by comparing the tables with a copy kept
// from the end of the step before, so no handler has to report its stores; a step keeps only
// the records it changed, before and after.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "data/tables.h"

namespace forms {
class MenuItem;
}

namespace app {

// The window a step was made in: Undo shows the record there.
enum class Editor : std::uint8_t { Units, Weapons, Formations };

template <class Record>
struct RecordChange {
  int slot = 0;
  Record before;
  Record after;
};

struct Step {
  Editor editor = Editor::Units;
  std::vector<RecordChange<data::UnitRecord>> units;
  std::vector<RecordChange<data::WeaponRecord>> weapons;
  std::vector<RecordChange<data::FormationRecord>> formations;
};

// Whether the changes of one table in a step include the record in `slot`.
template <class Record>
bool changesSlot(const std::vector<RecordChange<Record>>& changes, int slot) {
  return std::any_of(changes.begin(), changes.end(),
                     [slot](const RecordChange<Record>& change) { return change.slot == slot; });
}

// What an editor shows of the records an undone or redone step changed.
class StepView {
 public:
  virtual ~StepView() = default;
  // The tables hold the step's records as they now are; the window where the step was made
  // also selects its record.
  virtual void showStep(const Step& step) = 0;
};

class History {
 public:
  // The oldest steps go beyond this many.
  static constexpr std::size_t kStepLimit = 10000;

  // When set, every record the history skips as provably unchanged is compared all the same,
  // and one that differs (a write that bypassed the tables' writable accessors) throws
  // std::logic_error. Debug builds and the tests set it.
#ifdef NDEBUG
  static inline bool checkSkips = false;
#else
  static inline bool checkSkips = true;
#endif

  // A new history over tables just loaded: nothing to undo, and these are the saved data.
  void reset(const data::Tables& tables);

  // Ends the step in progress: the records that differ from the end of the step before become
  // one step made in `editor`, and the steps undone before it are dropped. Nothing differs,
  // no step. Waits while a scope below is open.
  void endStep(const data::Tables& tables, Editor editor);

  // Puts the records of the last step back as they were before it (Redo: after it) and
  // returns the step, or nullptr when there is none.
  const Step* undo(data::Tables& tables);
  const Step* redo(data::Tables& tables);
  bool canUndo() const {
    return done_ > 0;
  }
  bool canRedo() const {
    return done_ < steps_.size();
  }
  std::size_t size() const {
    return steps_.size();
  }

  // The tables were just saved.
  void markSaved(const data::Tables& tables);
  // Whether the tables equal what was last loaded or saved.
  bool matchesSaved(const data::Tables& tables) const;

  // Keeps `undo` and `redo` enabled exactly while there is something to undo or redo.
  void showIn(forms::MenuItem& undo, forms::MenuItem& redo);
  void stopShowing(const forms::MenuItem& undo);
  // Shows an edit still in progress (tables that differ from the end of the last step) as
  // something to undo and, since it will end as a new step, nothing to redo.
  void showAvailability(const data::Tables& tables);

  // The windows that show restored records, in the order they registered.
  void addView(StepView& view);
  void removeView(const StepView& view);
  const std::vector<StepView*>& views() const {
    return views_;
  }

  // A user action made of many assignments (a Paste, a Delete): the ends of steps its
  // handlers reach wait, and the action ends as one step of its own when the scope goes.
  class ActionScope {
   public:
    ActionScope(History& history, const data::Tables& tables, Editor editor);
    ~ActionScope();
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

   private:
    History& history_;
    const data::Tables& tables_;
    Editor editor_;
  };

  // Showing records: the step in progress ends first; what the showing itself changes (leading
  // blanks dropped, HEAT raised) is no step, and counts as saved where the record was.
  class DisplayScope {
   public:
    DisplayScope(History& history, const data::Tables& tables, Editor editor);
    ~DisplayScope();
    DisplayScope(const DisplayScope&) = delete;
    DisplayScope& operator=(const DisplayScope&) = delete;

   private:
    History& history_;
    const data::Tables& tables_;
  };

 private:
  struct MenuView {
    forms::MenuItem* undo;
    forms::MenuItem* redo;
  };

  // The marks of the tables last_ was last made equal to: records no write reached since are
  // not compared again.
  void fold(const data::Tables& tables);
  void showAvailability(bool pending = false);

  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
  data::Tables last_;     // the tables at the end of the last step
  data::Tables saved_;
  std::array<data::WriteMark, 3> synced_;
  int scopes_ = 0;
  std::vector<MenuView> menus_;
  std::vector<StepView*> views_;
};

}  // namespace app
