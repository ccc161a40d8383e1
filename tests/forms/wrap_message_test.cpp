#include "forms/wrap_message.h"

#include <gtest/gtest.h>

namespace {

TEST(WrapMessage, BreaksAtWordsAndCutsLongWords) {
  using forms::wrapMessage;
  EXPECT_EQ(wrapMessage("one two three", 80), std::vector<std::string>{"one two three"});
  EXPECT_EQ(wrapMessage("one two three", 7), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(wrapMessage("abcdefgh ij", 3), (std::vector<std::string>{"abc", "def", "gh", "ij"}));
  EXPECT_TRUE(wrapMessage("", 10).empty());
}

}  // namespace
