#pragma once
// The gallery window: one of every control of the toolkit, each reporting what the user did
// with it on the status line.

#include <string>

#include "forms/application.h"
#include "forms/dir_list.h"
#include "forms/drive_list.h"
#include "forms/file_list.h"
#include "forms/form.h"

namespace gallery {

class Gallery : public forms::Form {
 public:
  explicit Gallery(forms::Application& app);

  forms::Label& Status;

 private:
  void status(const std::string& text);
  void buildMenus();

  forms::TextBox& NameBox;
  forms::Label& Echo;
  forms::Label& HoverLabel;
  forms::ListBox& Colours;
  forms::DropDown& Sizes;
  forms::Button& PressMe;
  forms::Button& Ask;
  forms::Frame& Options;
  forms::Button& Reset;
  forms::DriveList& Drive1;
  forms::DirList& Dir1;
  forms::FileList& File1;
  int presses_ = 0;
};

}  // namespace gallery
