/*
 * Compares a screen's text with a stored file, or overwrites that file when the environment asks
 * for it. Both texts lose their trailing newlines before the comparison, and a mismatch leaves a
 * copy of the screen on disk.
 */
#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

std::string withoutTrailingNewlines(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool updating() {
  const char* update = std::getenv("VARNEK_UPDATE_SCREENS");
  // Just the exact value 1 turns updating on; unset, empty or 0 compares as usual.
  return update != nullptr && std::string_view(update) == "1";
}

}  // namespace

void expectScreen(const std::string& screen, const std::string& golden) {
  const fs::path expectedFile = fs::path(VARNEK_SOURCE_DIR) / "tests" / golden;
  if (updating()) {
    std::ofstream(expectedFile) << screen;
    ASSERT_TRUE(fs::exists(expectedFile)) << "could not write " << expectedFile;
    return;
  }
  std::ifstream in(expectedFile);
  ASSERT_TRUE(in) << expectedFile;
  std::stringstream expected;
  expected << in.rdbuf();
  const std::string actual = withoutTrailingNewlines(screen);
  const std::string wanted = withoutTrailingNewlines(expected.str());
  if (actual == wanted) return;
  // golden may hold folders, as in shell/expected/about.txt, so the parent directories are made
  // before the copy is written.
  const fs::path kept = fs::temp_directory_path() / "varnek-screens" / golden;
  fs::create_directories(kept.parent_path());
  std::ofstream(kept) << screen;
  EXPECT_EQ(actual, wanted) << "the screen differs from " << expectedFile << "; it was written to "
                            << kept << " (VARNEK_UPDATE_SCREENS=1 rewrites the expected file)";
}

}  // namespace testing_support
