/*
 * Marking the flag or attaching a label runs one refresh that pushes the state to the label and
 * watcher, where set.
 */
#include "app/changes_flag.h"

#include <utility>

#include "forms/label.h"

namespace app {

void ChangesFlag::markChanged() {
  changed_ = true;
  show();
}

void ChangesFlag::markSaved() {
  changed_ = false;
  show();
}

void ChangesFlag::showIn(forms::Label& label, std::string clean, std::string changed) {
  label_ = &label;
  cleanText_ = std::move(clean);
  changedText_ = std::move(changed);
  show();
}

// Only a plain pointer is held, so a label must be detached before it is destroyed.
void ChangesFlag::stopShowing(const forms::Label& label) {
  if (label_ == &label) label_ = nullptr;
}

void ChangesFlag::onShow(std::function<void(bool changed)> watcher) {
  watcher_ = std::move(watcher);
  if (watcher_) watcher_(changed_);
}

// Repeated marks call the watcher again with an unchanged value.
void ChangesFlag::show() {
  if (label_ != nullptr) label_->setCaption(changed_ ? changedText_ : cleanText_);
  if (watcher_) watcher_(changed_);
}

}  // namespace app
