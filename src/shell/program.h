#pragma once
// The application, the editing session and the shell's state of one run of the editor, torn down in
// the right order.

#include <memory>

#include "app/session.h"
#include "forms/application.h"
#include "shell/recovery.h"
#include "shell/shell_commands.h"
#include "shell/shell_state.h"

namespace shell {

// The windows refer to the session and the shell's state; they must go (with the application)
// before those do.
struct Program {
  Program(forms::Terminal& terminal, forms::ToneSink& tones)
      : app(std::make_unique<forms::Application>(terminal, tones)),
        commands(shell),
        session(*app, commands),
        shell(session) {
    // A hang-up or a termination signal: what is unsaved goes into a recovery copy.
    app->onEndRequest = [this](int) { keepUnsavedChanges(shell); };
  }
  ~Program() { app.reset(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  std::unique_ptr<forms::Application> app;
  ShellCommands commands;
  app::Session session;
  ShellState shell;
};

}  // namespace shell
