#pragma once
// A push button; "&" in the caption marks its access key (Alt+letter presses it).

#include "forms/control.h"

namespace forms {

class Button : public Control {
 public:
  Button(std::string name, int index = -1);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  // The access letter in lower case, or 0.
  char accessKey() const;

  std::function<void()> onClick;
  // Presses the button as Enter, Space, a click or its access key do.
  void press();

  bool focusable() const override { return true; }
  void paint(Painter& painter) const override;
  bool handleKey(int key) override;
  void handleMouse(const MouseEvent& event) override;

 private:
  std::string caption_;
  bool pressed_ = false;  // drawn pressed while the mouse button is down on it
};

}  // namespace forms
