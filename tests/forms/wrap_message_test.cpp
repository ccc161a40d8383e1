/*
 * Pins how a message is split into lines of a given width: at blanks, within words too long for
 * it, and at line ends.
 */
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

TEST(WrapMessage, ALineEndStartsANewLine) {
  using forms::wrapMessage;
  EXPECT_EQ(wrapMessage("one\ntwo three", 80), (std::vector<std::string>{"one", "two three"}));
  EXPECT_EQ(wrapMessage("one two\nthree", 3),
            (std::vector<std::string>{"one", "two", "thr", "ee"}));
  // The empty line between two line ends is kept, but a final line end adds none.
  EXPECT_EQ(wrapMessage("one\n\ntwo\n", 80), (std::vector<std::string>{"one", "", "two"}));
}

}  // namespace
