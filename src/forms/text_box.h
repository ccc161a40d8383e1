#pragma once
// A one-line text box. Typing runs onKeyPress(key) first (0 discards the key), then the edit,
// then onChange(Origin::User) if the text changed. Keys that are no characters (Delete, arrows,
// Home, End) edit without a key press. setText raises onChange(Origin::Program) only when the
// text differs, at once and nested in the caller.

#include <string_view>

#include "forms/control.h"

namespace forms {

class TextBox : public Control {
 public:
  TextBox(std::string name, int index = -1);

  const std::string& text() const { return text_; }
  void setText(std::string text);

  // Caret position (0..length) and the selection [selectionStart, selectionStart + length).
  int caretPosition() const;
  int selectionStart() const;
  int selectionLength() const;
  // Places the caret; select = true selects everything between the anchor and the caret.
  void setCaretPosition(int position, bool select = false);
  void selectAll();

  // The key code by reference: a character (32..255), Backspace (8) or Enter (13).
  std::function<void(int& key)> onKeyPress;
  std::function<void(Origin origin)> onChange;

  // Each pasted character runs through onKeyPress and the edit as if typed; control codes (line
  // ends, Tab) type nothing, so a paste never presses or leaves anything.
  void paste(std::string_view text);

  bool focusable() const override { return true; }
  void paint(Painter& painter) const override;
  bool handleKey(int key) override;
  void handleMouse(const MouseEvent& event) override;
  Caret caret() const override;

 private:
  void replaceSelection(const std::string& with, Origin origin);
  void changeText(std::string text, Origin origin);
  // changeText for a text already known to differ: marks the box and raises onChange.
  void storeText(std::string text, Origin origin);
  // Removes the selection, or else the character before (backwards) or after the caret.
  void erase(bool backwards);
  // Runs a key that onKeyPress let through (possibly changed by it).
  void typeKey(int key);
  void followCaret();
  int positionAt(int col) const;
  // Entering the box puts the caret after its text with nothing selected (a click then moves
  // it to where it was clicked).
  void focusEntered() override;

  std::string text_;
  int caret_ = 0;
  int anchor_ = 0;  // the other end of the selection; equal to caret_ when none
  int scroll_ = 0;  // first character shown
  bool dragging_ = false;
};

}  // namespace forms
