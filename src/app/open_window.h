#pragma once
// A window of the run while it exists. The window registers itself when it is built and
// leaves when it goes. Code that knows the window's class uses it as that class; code that
// only shows and closes windows uses form() and needs no header of the window.

namespace forms {
class Form;
}

namespace app {

template <class W>
class OpenWindow {
 public:
  // Called by the window itself, where its class is complete.
  void enter(W& window) {
    window_ = &window;
    form_ = &window;
  }
  // A newer window of the class may already have taken the place.
  void leave(const W& window) {
    if (window_ != &window) return;
    window_ = nullptr;
    form_ = nullptr;
  }

  operator W*() const { return window_; }
  W* operator->() const { return window_; }
  W& operator*() const { return *window_; }
  forms::Form* form() const { return form_; }

 private:
  W* window_ = nullptr;
  forms::Form* form_ = nullptr;
};

}  // namespace app
