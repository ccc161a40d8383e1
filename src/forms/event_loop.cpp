// The event loop: reading input, handing it to the active window, and presenting the screen.

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "forms/application.h"
#include "forms/term/end_wait.h"

namespace forms {

bool Application::screenFits() const {
  return terminal_.rows() >= kScreenRows && terminal_.cols() >= kScreenCols;
}

void Application::present() {
  if (!screenFits()) {
    terminal_.presentMessage("The editor needs a screen of at least 80 x 50; this one is " +
                             std::to_string(terminal_.cols()) + " x " +
                             std::to_string(terminal_.rows()) +
                             ". Enlarge the window, or press Ctrl+C to quit.");
    presentedMessage_ = true;
    return;
  }
  presentedMessage_ = false;
  drawDamage();
  // The frame of a batch was proved already where its last event was.
  if (checkDrawing_ && !std::exchange(eventProved_, false)) checkDrawing();
  terminal_.present(grid_);
}

void Application::run() {
  present();
  while (!quitting_ && !zOrder_.empty()) {
    dispatchBatch(-1, [this] { return !quitting_ && !zOrder_.empty(); });
  }
}

void Application::pump() {
  bool any = false;
  while (!quitting_ && dispatchBatch(0, [this] { return !quitting_; })) any = true;
  if (handlerDepth_ == 0) collectClosed();
  if (!any) present();
}

bool Application::dispatchBatch(int timeoutMs, const std::function<bool()>& loopGoesOn) {
  Dispatch dispatched = dispatchOne(timeoutMs);
  if (dispatched == Dispatch::None) return false;
  if (handlerDepth_ == 0) collectClosed();
  checkEvent();
  // What is waiting is handled before the frame is drawn; once more than one event has come,
  // what follows within a moment is taken too, up to a limit, so that a paste or a held key
  // draws a few frames and a lone key is drawn at once.
  const auto limit = terminal_.now() + std::chrono::milliseconds(kGatherLimitMs);
  bool flood = false;
  while (dispatched == Dispatch::Handled && loopGoesOn()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(limit - terminal_.now()).count();
    if (left <= 0) break;
    if (!terminal_.inputWaiting(0) &&
        (!flood || !terminal_.inputWaiting(static_cast<int>(std::min<long>(kGatherGapMs, left)))))
      break;
    flood = true;
    dispatched = dispatchOne(0);
    if (handlerDepth_ == 0) collectClosed();
    checkEvent();
  }
  if (quitting_) {
    eventProved_ = false;
    return true;
  }
  // While the screen is too small its message stands until a resize changes it.
  if (dispatched == Dispatch::Urgent || screenFits() || !presentedMessage_) present();
  return true;
}

void Application::checkEvent() {
  // Under the check each event's frame is drawn and proved, even where a batch of events
  // draws one frame for the terminal: another batching must not show a forgotten mark.
  if (!checkDrawing_ || !checkEachEvent_ || quitting_ || !screenFits()) return;
  drawDamage();
  checkDrawing();
  eventProved_ = true;
}

Application::Dispatch Application::dispatchOne(int timeoutMs) {
  eventProved_ = false;
  InputEvent event = terminal_.nextEvent(timeoutMs);
  if (std::holds_alternative<NoEvent>(event)) return Dispatch::None;
  if (std::holds_alternative<ResizeEvent>(event)) {
    invalidateAll();
    return Dispatch::Urgent;
  }
  if (const auto* end = std::get_if<EndEvent>(&event)) {
    endRequested(end->signal);
    return Dispatch::Urgent;
  }
  // Ctrl+C works on a screen too small to show anything: a question it raises waits, drawn
  // once the screen fits.
  if (const auto* k = std::get_if<KeyEvent>(&event); k != nullptr && k->code == key::CtrlC) {
    HandlerScope handler(handlerDepth_);
    interrupt();
    return Dispatch::Handled;
  }
  // While the screen is too small only a resize is of use.
  if (!screenFits()) return Dispatch::Handled;
  HandlerScope handler(handlerDepth_);
  if (const auto* k = std::get_if<KeyEvent>(&event)) {
    if (menuForm_ != nullptr) {
      menuKey(k->code);
    } else if (Form* form = activeForm()) {
      form->handleKey(k->code);
    }
  } else if (const auto* m = std::get_if<MouseEvent>(&event)) {
    handleMouse(*m);
  } else if (const auto* paste = std::get_if<PasteEvent>(&event)) {
    // Into an open menu nothing is pasted; a refused character beeps once for the paste.
    Form* form = activeForm();
    if (menuForm_ == nullptr && form != nullptr) {
      const bool wasPasting = std::exchange(pasting_, true);
      pasteToned_ = false;
      form->handlePaste(paste->text);
      pasting_ = wasPasting;
    }
  }
  return Dispatch::Handled;
}

void Application::interrupt() {
  closeMenu();
  Form* form = activeForm();
  if (form == nullptr || !form->onInterrupt) return;
  if (DropDown* dd = form->openDropDown()) dd->closePopup();
  // Copied: the handler may close the window that holds it.
  runCommand(*form, form->onInterrupt);
}

void Application::endRequested(int signal) {
  if (endSignal_ == 0) {
    endSignal_ = signal;
    closeMenu();
    HandlerScope handler(handlerDepth_);
    // What is kept is what the screen would show once the box being edited is left.
    if (Form* form = activeForm()) form->endEdit();
    // Keeping the unsaved data is the work a second signal must not cut short.
    const EndWait keeping;
    if (auto keep = onEndRequest) keep(signal);
  }
  quit();
}

void Application::handleMouse(const MouseEvent& event) {
  if (menuForm_ != nullptr) {
    menuMouse(event);
    return;
  }
  Form* form = activeForm();
  if (form == nullptr) return;
  DropDown* dd = form->openDropDown();
  bool inPopup = dd != nullptr && dd->popupRect().contains(event.row, event.col);
  if (event.action == MouseAction::Press && !inPopup &&
      !form->bounds().contains(event.row, event.col)) {
    // Without a modal window above it, a press on another window brings it to the top.
    std::size_t firstFree = 0;
    for (std::size_t i = 0; i < zOrder_.size(); ++i)
      if (zOrder_[i]->modal_) firstFree = i;
    for (std::size_t i = zOrder_.size(); i-- > firstFree;) {
      if (zOrder_[i]->bounds().contains(event.row, event.col)) {
        form = zOrder_[i];
        raise(*form);
        break;
      }
    }
  }
  if (event.action == MouseAction::Press && form->hasMenuBar() && event.row == form->menuBarRow()) {
    if (int title = form->menuTitleAt(event.row, event.col); title >= 0) openMenu(*form, title);
    return;
  }
  form->handleMouse(event);
}

}  // namespace forms
