#pragma once
// Whether something was changed since the last load or save. A window with a hidden label for
// it shows the flag there, in that window's own words; the label is only a view and nothing
// reads it back.

#include <functional>
#include <string>

namespace forms {
class Label;
}

namespace app {

class ChangesFlag {
 public:
  void markChanged();
  void markSaved();
  bool hasUnsavedChanges() const { return changed_; }

  // Shows the flag in `label` from now on, as `clean` or `changed`.
  void showIn(forms::Label& label, std::string clean = "0", std::string changed = "1");
  // Stops showing the flag in `label` (a window going away); another label is left alone.
  void stopShowing(const forms::Label& label);
  // Called with the flag each time it is shown (a visible mark of it beside the hidden label);
  // an empty function stops that.
  void onShow(std::function<void(bool changed)> watcher);

 private:
  void show();

  bool changed_ = false;
  forms::Label* label_ = nullptr;
  std::function<void(bool)> watcher_;
  std::string cleanText_;
  std::string changedText_;
};

// Keeps a flag as it was across program fillings that run the edit handlers (showing another
// record is no edit): the flag comes out of the guard's scope as it went in.
class KeepChangesFlag {
 public:
  explicit KeepChangesFlag(ChangesFlag& flag)
      : flag_(flag), wasChanged_(flag.hasUnsavedChanges()) {}
  ~KeepChangesFlag() {
    if (wasChanged_)
      flag_.markChanged();
    else
      flag_.markSaved();
  }
  KeepChangesFlag(const KeepChangesFlag&) = delete;
  KeepChangesFlag& operator=(const KeepChangesFlag&) = delete;

 private:
  ChangesFlag& flag_;
  bool wasChanged_;
};

}  // namespace app
