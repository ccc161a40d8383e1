#pragma once
// A window's layout as one table of rows that reads like the window itself.

#include <span>
#include <string_view>

#include "forms/control.h"
#include "forms/label.h"

namespace forms {

struct LayoutRow {
  Kind kind;
  std::string_view name;
  int index;  // -1 for a control that is no array member
  int row;
  int col;
  int height;
  int width;
  int tab;
  std::string_view caption;  // caption of labels, buttons and frames; initial text of boxes
  // The frame holding the control: the index of a Frame control of this table, or -1 when the
  // control sits on the form itself.
  int inFrame = -1;
  Align align = Align::Left;
  Border border = Border::None;
  bool visible = true;
};

}  // namespace forms
