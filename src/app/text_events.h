#pragma once
// The four events of an editor's Text boxes, wired the same way in every editor.

#include <array>
#include <cstddef>

#include "forms/text_box.h"

namespace app {

// Box i's got-focus, key-press, change and lost-focus events call the window's handlers with
// the index i.
template <class Window, std::size_t N>
void wireTextBoxes(const std::array<forms::TextBox*, N>& boxes, Window* window,
                   void (Window::*gotFocus)(int), void (Window::*keyPress)(int, int&),
                   void (Window::*change)(int, forms::Origin), void (Window::*lostFocus)(int)) {
  for (int i = 0; i < static_cast<int>(N); ++i) {
    forms::TextBox& box = *boxes[static_cast<std::size_t>(i)];
    box.onGotFocus = [window, gotFocus, i] { (window->*gotFocus)(i); };
    box.onKeyPress = [window, keyPress, i](int& key) { (window->*keyPress)(i, key); };
    box.onChange = [window, change, i](forms::Origin origin) { (window->*change)(i, origin); };
    box.onLostFocus = [window, lostFocus, i] { (window->*lostFocus)(i); };
  }
}

}  // namespace app
