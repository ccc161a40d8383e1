#pragma once
// Screens compared as text with the checked-in screens under tests/<folder>/expected/, so that
// a slipped position, caption or border shows.

#include <string>

namespace testing_support {

// Expects `screen` to be the text of tests/`golden` (e.g. "shell/expected/about.txt"); blank
// lines at the end do not count. A screen that differs is written to
// <temporary directory>/varnek-screens/`golden`, named in the failure. With
// VARNEK_UPDATE_SCREENS=1 in the environment the checked-in file is rewritten instead.
void expectScreen(const std::string& screen, const std::string& golden);

}  // namespace testing_support
