#pragma once
// The application and the run state of one run of the editor, torn down in the right order.

#include <memory>

#include "app/run_state.h"
#include "forms/application.h"
#include "shell/recovery.h"
#include "shell/shell_commands.h"

namespace shell {

// The windows refer to the run state; they must go (with the application) before it does.
struct Program {
  Program(forms::Terminal& terminal, forms::ToneSink& tones)
      : app(std::make_unique<forms::Application>(terminal, tones)),
        commands(state),
        state(*app, commands) {
    // A hang-up or a termination signal: what is unsaved goes into a recovery copy.
    app->onEndRequest = [this](int) { keepUnsavedChanges(state); };
  }
  ~Program() { app.reset(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  std::unique_ptr<forms::Application> app;
  ShellCommands commands;
  app::RunState state;
};

}  // namespace shell
