/*
 * Keeps the stack of shown windows and takes each through load, focus, modal loop and close. show
 * runs a form's load event once and puts the form last in zOrder_, which makes it the active one.
 * close takes it out again and moves its ownership from windows_ to closed_, so handlers still
 * running on it keep a live object. collectClosed destroys the parked forms later, sparing those
 * whose modal loop has not ended.
 */
#include "forms/application.h"

#include <algorithm>
#include <utility>

#include "forms/painter.h"

namespace forms {

Application::Application(Terminal& terminal, ToneSink& tones)
    : terminal_(terminal),
      tones_(tones),
      checkDrawing_(terminal.checksDrawing()),
      checkEachEvent_(terminal.checksEachEvent()) {}

Application::~Application() {
  zOrder_.clear();
  closed_.clear();
  windows_.clear();
}

std::unique_ptr<Form>* Application::ownerOf(const Form& form,
                                            std::vector<std::unique_ptr<Form>>& list) {
  for (auto& owned : list)
    if (owned.get() == &form) return &owned;
  return nullptr;
}

void Application::raise(Form& form) {
  if (!zOrder_.empty() && zOrder_.back() == &form) return;
  invalidateAll();
  std::erase(zOrder_, &form);
  zOrder_.push_back(&form);
}

void Application::show(Form& form) {
  if (form.discarded_) {
    // Shown again after close: it comes back as it was (it has been loaded already).
    if (auto* owned = ownerOf(form, closed_)) {
      windows_.push_back(std::move(*owned));
      // Moving the owner out left a null entry in closed_; it is erased only now because owned
      // points into that list.
      std::erase_if(closed_, [](const auto& p) { return p == nullptr; });
    }
    form.discarded_ = false;
  }
  if (form.loadState_ == Form::LoadState::New) {
    form.loadState_ = Form::LoadState::Loading;
    {
      HandlerScope handler(handlerDepth_);
      if (form.onLoad) form.onLoad();
    }
    form.loadState_ = Form::LoadState::Loaded;
    if (form.discarded_) return;  // closed by its own load event
    // A load event may call show itself: the state is Loading by then, so the inner call skips the
    // load and does the steps below.
    if (form.showing_) return;    // its load event showed it already
  }
  closeMenu();
  form.showing_ = true;
  raise(form);
  if (form.focused_ == nullptr) {
    std::vector<Control*> order = form.tabOrder();
    if (!order.empty()) {
      HandlerScope handler(handlerDepth_);
      form.setFocus(*order.front());
    }
  }
}

int Application::showModal(Form& form) {
  form.modal_ = true;
  show(form);
  // The load event can close the form, and then there is no loop to run, only its result to
  // return.
  if (!form.showing_) return form.closedWith_;
  modalLoops_.push_back(&form);
  // A destructor does the cleanup so that an exception from a handler also takes the form off
  // modalLoops_; left there, collectClosed would never release it.
  struct LoopExit {
    Form& form;
    std::vector<Form*>& loops;
    ~LoopExit() {
      form.modal_ = false;
      std::erase(loops, &form);
    }
  } exit{form, modalLoops_};
  present();
  while (form.showing_ && !quitting_) {
    // The condition is passed in as well, since a handler within the batch may close the form or
    // quit.
    dispatchBatch(-1, [&form, this] { return form.showing_ && !quitting_; });
  }
  return form.closedWith_;
}

void Application::close(Form& form, int command) {
  // A second close keeps the first command and does not run onClose again, until show clears the
  // mark.
  if (form.discarded_) return;
  form.closedWith_ = command;
  if (menuForm_ == &form) closeMenu();
  form.showing_ = false;
  form.discarded_ = true;
  form.capture_ = nullptr;
  if (std::erase(zOrder_, &form) > 0) invalidateAll();
  if (auto* owned = ownerOf(form, windows_)) {
    closed_.push_back(std::move(*owned));
    std::erase_if(windows_, [](const auto& p) { return p == nullptr; });
  }
  if (form.onClose) {
    HandlerScope handler(handlerDepth_);
    form.onClose(command);
  }
}

void Application::collectClosed() {
  // A window whose modal loop is still running is looked at when the loop ends; it goes at the
  // next collection after that.
  std::erase_if(closed_, [this](const std::unique_ptr<Form>& form) {
    return std::find(modalLoops_.begin(), modalLoops_.end(), form.get()) == modalLoops_.end();
  });
}

bool Application::isShowing(const Form& form) const {
  // Compares addresses only, so asking about a window that is gone is harmless.
  return std::find(zOrder_.begin(), zOrder_.end(), &form) != zOrder_.end();
}

Form* Application::activeForm() const {
  return zOrder_.empty() ? nullptr : zOrder_.back();
}

Control* Application::focused() const {
  Form* f = activeForm();
  return f != nullptr ? f->focused() : nullptr;
}

void Application::runCommand(Form& form, std::function<void()> action) {
  HandlerScope handler(handlerDepth_);
  form.endEdit();
  if (action) action();
}

void Application::tone(int hz, float ticks) {
  // During a paste only the first tone sounds: exchange returns the old false and sets
  // pasteToned_, so later calls return here. Outside a paste the flag is not touched.
  if (pasting_ && std::exchange(pasteToned_, true)) return;
  tones_.tone(hz, ticks);
}

void Application::setMenuColours(std::uint8_t background, std::uint8_t text) {
  invalidateAll();
  menuBg_ = background;
  menuFg_ = text;
}

void Application::requestScreenSize() {
  terminal_.requestScreenSize(kScreenRows, kScreenCols);
}

void Application::refresh() {
  present();
}

void Application::quit() {
  quitting_ = true;
}

}  // namespace forms
