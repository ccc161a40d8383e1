#pragma once
// A headless run of the editor: scripted terminal, recorded tones, a temporary directory, and
// steps that run whenever a loop waits for input (inside dialogs and message boxes).

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms/term/scripted_terminal.h"
#include "forms/term/tones.h"
#include "shell/first.h"
#include "shell/open_box.h"
#include "shell/program.h"
#include "support/open_windows.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"

namespace testing_support {

// The scripted terminal, counting the requests for 80 x 50 and telling of each presented grid.
struct ShellTerminal : forms::ScriptedTerminal {
  void requestScreenSize(int rows, int cols) override {
    ++sizeRequests;
    ScriptedTerminal::requestScreenSize(rows, cols);
  }
  void present(const forms::Grid& grid) override {
    ScriptedTerminal::present(grid);
    if (onPresent) onPresent();
  }
  int sizeRequests = 0;
  std::function<void()> onPresent;
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    terminal.whenIdle = [this] {
      if (steps.empty()) return false;
      auto step = std::move(steps.front());
      steps.pop_front();
      step();
      return true;
    };
  }

  // The next time a loop waits: remember the screen, then send the keys.
  void then(std::vector<int> keys) {
    steps.push_back([this, keys] {
      screens.push_back(terminal.screenText());
      for (int k : keys) terminal.key(k);
    });
  }
  void then(std::function<void()> step) { steps.push_back(std::move(step)); }

  bool screenShowed(const std::string& text) const {
    for (const std::string& s : screens) {
      if (s.find(text) != std::string::npos) return true;
    }
    return false;
  }
  bool onScreen(const std::string& text) const {
    return terminal.screenText().find(text) != std::string::npos;
  }

  // Shows a new start screen, whose load opens the dialog; returns when the loops are done.
  shell::First& start() {
    shell::First& first = app.create<shell::First>(app, state);
    app.show(first);
    app.pump();
    return first;
  }
  // The open dialog when it is the window on top, else nullptr.
  shell::OpenBox* box() const { return dynamic_cast<shell::OpenBox*>(app.activeForm()); }

  ShellTerminal terminal;
  forms::ToneRecorder tones;
  shell::Program program{terminal, tones};
  forms::Application& app = *program.app;
  app::Session& session = program.session;
  shell::ShellState& state = program.shell;

  units::Units* unitEditor() const { return unitEditorOf(session); }
  template <class W>
  W* onTop() const {
    return onTopOf<W>(app);
  }
  testing_support::TempDir dir;
  std::deque<std::function<void()>> steps;
  std::vector<std::string> screens;  // the screens the steps saw
};

// The start screen and its open dialog over a sample set in the test's directory, which is
// the working directory meanwhile (the dialog starts there).
class OpenDialogTest : public ShellTest {
 protected:
  void SetUp() override {
    writeSampleSet(dir.path());
    workingDirectory_.enter(dir.path());
  }

  // Once the dialog is up: check it, then press the keys.
  void inDialog(std::function<void(shell::OpenBox&)> check, std::vector<int> keys) {
    then([this, check, keys] {
      screens.push_back(terminal.screenText());
      shell::OpenBox* b = box();
      ASSERT_NE(b, nullptr);
      check(*b);
      for (int k : keys) terminal.key(k);
    });
  }

 private:
  WorkingDirectory workingDirectory_;
};

}  // namespace testing_support
