// varnek-ob: the OB files as text, for bulk edits, version control and review.

#include <iostream>

#include "cli/escaped_output.h"
#include "cli/guarded.h"
#include "command_line.h"

int main(int argc, char** argv) {
  const cli::EscapedStandardOutput escaped;
  return cli::guarded("varnek-ob", std::cerr,
                      [&] { return ob::runCommandLine(argc, argv, std::cout, std::cerr); });
}
