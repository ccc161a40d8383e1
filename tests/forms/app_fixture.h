#pragma once
// Windows driven through the scripted terminal: a log of events, the tone recorder and a few
// helpers that push input and run the loop over it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/term/scripted_terminal.h"
#include "forms/term/tones.h"

namespace forms::testing {

using Tone = ToneRecorder::Tone;

class AppTest : public ::testing::Test {
 protected:
  // A bordered window at (row, col) with the given size.
  Form& window(int row, int col, int height, int width, std::string caption = "") {
    Form& f = app.create<Form>(app);
    f.setBounds(row, col, height, width);
    f.setCaption(std::move(caption));
    return f;
  }

  template <class C>
  C& place(Form& f, std::string name, int index, Rect r, int tab) {
    C& c = f.add<C>(std::move(name), index);
    c.setBounds(r.row, r.col, r.height, r.width);
    c.setTabIndex(tab);
    return c;
  }

  // Records focus events of a control in the log as "got NAME" / "lost NAME".
  void traceFocus(Control& c) {
    std::string name = c.name() + (c.index() >= 0 ? std::to_string(c.index()) : "");
    c.onGotFocus = [this, name] { log.push_back("got " + name); };
    c.onLostFocus = [this, name] { log.push_back("lost " + name); };
  }

  void keys(std::initializer_list<int> codes) {
    for (int code : codes) term.key(code);
    app.pump();
  }
  void click(int row, int col) {
    term.click(row, col);
    app.pump();
  }
  void move(int row, int col) {
    term.move(row, col);
    app.pump();
  }
  std::string focusName() const {
    Control* c = app.focused();
    return c == nullptr ? "" : c->name() + (c->index() >= 0 ? std::to_string(c->index()) : "");
  }

  ScriptedTerminal term;
  ToneRecorder tones;
  Application app{term, tones};
  std::vector<std::string> log;
};

}  // namespace forms::testing
