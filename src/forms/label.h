#pragma once
// A label: a caption, left or centred, with no, a single or a double border. A hidden label
// is also the place where a window keeps a small text value (the unsaved-changes flags).

#include <vector>

#include "forms/control.h"

namespace forms {

enum class Align { Left, Centre };

enum class Border { None, Single, Double };

class Label : public Control {
 public:
  Label(std::string name, int index = -1);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  Align align() const { return align_; }
  void setAlign(Align align);
  Border border() const { return border_; }
  void setBorder(Border border);
  // Long captions wrap at word boundaries instead of being cut.
  void setWordWrap(bool wrap);

  std::function<void()> onClick;

  void paint(Painter& painter) const override;
  void handleMouse(const MouseEvent& event) override;

 private:
  std::string caption_;
  Align align_ = Align::Left;
  Border border_ = Border::None;
  bool wordWrap_ = false;
};

}  // namespace forms
