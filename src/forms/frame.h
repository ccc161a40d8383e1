#pragma once
// A frame: a single-line box with a caption in its top border. Controls placed in a frame
// are positioned relative to its top-left corner and are hidden and disabled with it.

#include "forms/control.h"

namespace forms {

class Frame : public Control {
 public:
  Frame(std::string name, int index = -1);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);

  void paint(Painter& painter) const override;

 private:
  std::string caption_;
};

}  // namespace forms
