#pragma once
// A window of the run while it exists. The window registers itself when it is built and
// leaves when it goes. Code that knows the window's class uses it as that class; code that
// only shows and closes windows uses form(), and code that asks more of it uses face() (an
// interface the window implements, such as UnitEditorFace), without the window's header.

namespace forms {
class Form;
}

namespace app {

template <class W, class Face = forms::Form>
class OpenWindow {
 public:
  // Called by the window itself, where its class is complete.
  void enter(W& window) {
    window_ = &window;
    form_ = &window;
    face_ = &window;
  }
  // A newer window of the class may already have taken the place.
  void leave(const W& window) {
    if (window_ != &window) return;
    window_ = nullptr;
    form_ = nullptr;
    face_ = nullptr;
  }

  operator W*() const { return window_; }
  W* operator->() const { return window_; }
  W& operator*() const { return *window_; }
  forms::Form* form() const { return form_; }
  Face* face() const { return face_; }

 private:
  W* window_ = nullptr;
  forms::Form* form_ = nullptr;
  Face* face_ = nullptr;
};

}  // namespace app
