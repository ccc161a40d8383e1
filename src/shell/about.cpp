/*
 * Builds the About box and enters it in the shared ShellState while it exists, so that ShowAbout
 * can bring an open one back.
 */
#include "shell/about.h"

namespace shell {

About::About(forms::Application& app, ShellState& state) : forms::Form(app), state_(state) {
  setBounds(9, 8, 33, 64);
  setCaption("About VARNEK.EXE");
  setColours(forms::Black, forms::LightGrey);
  build(aboutLayout());
  Label1 = &label("Label1");
  Label2 = &label("Label2");
  Label3 = &label("Label3");
  Label2->setWordWrap(true);
  Command1 = &button("Command1");
  Command1->onClick = [this] { this->app().close(*this); };
  onInterrupt = Command1->onClick;
  state_.about.enter(*this);
}

About::~About() {
  state_.about.leave(*this);
}

void ShowAbout(ShellState& state) {
  // A box that is entered but not showing is passed over, and a new one is created.
  if (state.about != nullptr && state.app.isShowing(*state.about)) {
    state.app.show(*state.about);
    return;
  }
  About& about = state.app.create<About>(state.app, state);
  state.app.show(about);
}

}  // namespace shell
