// varnek-gallery: one of every control on the real terminal, for trying the toolkit by hand
// and for its end-to-end test.

#include <iostream>

#include "cli/guarded.h"
#include "cli/options.h"
#include "forms/application.h"
#include "forms/term/system_terminal.h"
#include "gallery.h"

namespace {

int run(int argc, char** argv) {
  CLI::App cli(
      "Shows one of every control of varnek's character-cell toolkit on an 80 x 50\n"
      "screen, to try them by hand. F10 opens its menu; File > Exit ends it.\n",
      "varnek-gallery");
  cli.footer("The manual, varnek-gallery(1): man -l man/varnek-gallery.1 in the sources\n");
  cli::addVersion(cli);
  // A status from parsing ends the program here, before the terminal is opened and the screen
  // taken over.
  if (auto status = cli::parse(cli, argc, argv, std::cout, std::cerr)) return *status;
  try {
    // Declared before the application, which is given references to the terminal and the tones, so
    // both are destroyed after it.
    const auto terminal = forms::openSystemTerminal();
    const auto tones = forms::systemTones(*terminal);
    forms::Application app(*terminal, *tones);
    app.requestScreenSize();
    gallery::Gallery& window = app.create<gallery::Gallery>(app);
    app.show(window);
    app.run();
    // Reached only when run() returns normally. On an exception the terminal object is destroyed
    // before the handler below runs, so the report is written after it is gone.
    terminal->shutdown("Gallery closed.");
  } catch (...) {
    cli::reportException("varnek-gallery", std::cerr);
    return cli::kFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Also covers what lies outside the try block in run, such as setting up the options.
  return cli::guarded("varnek-gallery", std::cerr, [&] { return run(argc, argv); });
}
