// varnek [DIR | FILE]: the order-of-battle editor. The open dialog starts in DIR (or the
// working directory), or FILE is opened at once.

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <variant>

#include "cli/escaped_output.h"
#include "cli/guarded.h"
#include "forms/application.h"
#include "forms/term/system_terminal.h"
#include "shell/command_line.h"
#include "shell/first.h"
#include "shell/program.h"
#include "shell/quit.h"

namespace {

int run(int argc, char** argv) {
  // Before the terminal is touched: --help, --version and a wrong argument need none.
  const shell::CommandLine commandLine = shell::parseCommandLine(argc, argv, std::cout, std::cerr);
  if (const int* status = std::get_if<int>(&commandLine)) return *status;
  if (const std::string why = forms::whyNoSystemTerminal(); !why.empty()) {
    std::fputs(("varnek: " + why + "\n").c_str(), stderr);
    return 1;
  }
  int endSignal = 0;
  try {
    const auto terminal = forms::openSystemTerminal();
    const auto tones = forms::systemTones(*terminal);
    shell::Program program(*terminal, *tones);
    shell::startAt(std::get<shell::StartPlace>(commandLine), program.shell);
    shell::First& first = program.app->create<shell::First>(*program.app, program.shell);
    program.app->show(first);
    program.app->run();
    terminal->shutdown(shell::lastLine(program.shell));
    endSignal = program.app->endSignal();
  } catch (...) {
    // The terminal has been restored by its destructor by now.
    cli::reportException("varnek", std::cerr);
    return cli::kFailure;
  }
  // Made to end by a signal: with the changes kept and the terminal restored, end by it, so
  // that whoever sent it sees it took effect.
  if (endSignal != 0) {
    std::signal(endSignal, SIG_DFL);
    std::raise(endSignal);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The screen is drawn through the terminal's descriptor, never through these streams.
  const cli::EscapedStandardOutput escaped;
  return cli::guarded("varnek", std::cerr, [&] { return run(argc, argv); });
}
