#include "forms/application.h"

namespace forms {

Application::Application(Terminal& terminal, ToneSink& tones)
    : terminal_(terminal), tones_(tones) {}

Application::~Application() = default;

void Application::show(Form& form) {
  form.showing_ = true;
}
void Application::showModal(Form& form) {
  form.showing_ = true;
}
void Application::close(Form& form) {
  form.showing_ = false;
}
bool Application::isShowing(const Form& form) const {
  return form.showing_;
}
Form* Application::activeForm() const {
  return zOrder_.empty() ? nullptr : zOrder_.back();
}
Control* Application::focused() const {
  Form* f = activeForm();
  return f ? f->focused() : nullptr;
}
MessageResult Application::messageBox(const std::string&, const std::string&, MessageButtons) {
  return MessageResult::Cancel;
}
void Application::tone(int hz, float ticks) {
  tones_.tone(hz, ticks);
}
void Application::setMenuColours(std::uint8_t background, std::uint8_t text) {
  menuBg_ = background;
  menuFg_ = text;
}
void Application::requestScreenSize() {
  terminal_.requestScreenSize(kScreenRows, kScreenCols);
}
void Application::refresh() {}
void Application::run() {}
void Application::pump() {}
void Application::quit() {
  quitting_ = true;
}
bool Application::dispatchOne(int) {
  return false;
}
void Application::collectClosed() {}
void Application::paintAll(Grid&) const {}

}  // namespace forms
