#pragma once
// The Help box (F1 in every window): the keys of the window it was opened from, the keys of
// every window, the version and where the manual is. Enter, Esc or a click closes it; it
// changes nothing.

#include <span>
#include <string>

#include "app/window_help.h"
#include "forms/application.h"
#include "forms/form.h"

namespace shell {

class Help : public forms::Form {
 public:
  Help(forms::Application& app, const app::WindowHelp& help);

  forms::Frame* WindowFrame = nullptr;  // captioned with the window's name
  forms::Frame* EveryFrame = nullptr;
  forms::Label* Version = nullptr;
  forms::Label* Manual = nullptr;
  forms::Button* Command1 = nullptr;  // "&Close"

 protected:
  bool previewKey(int key) override;
  bool previewMouse(const forms::MouseEvent& event) override;

 private:
  // One label per key line, inside the frame, as many as the frame holds.
  void addKeyLines(forms::Frame& frame, std::string_view name, std::span<const app::KeyHelp> keys);
};

std::span<const forms::LayoutRow> helpLayout();
// The keys every window shares.
std::span<const app::KeyHelp> everyWindowKeys();
// A key line as the Help box shows it: the keys in a column of their own, then the action.
std::string keyLine(const app::KeyHelp& key);
// The width of a key line: the inside of its frame.
inline constexpr int kKeyLineWidth = 70;

}  // namespace shell
