#pragma once
// The application: owns the windows, runs the event loop (and a nested one for each modal
// window), draws every window into one 80 x 50 grid, and offers message boxes and tones.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/damage.h"
#include "forms/form.h"
#include "forms/message_box.h"
#include "forms/term/terminal.h"
#include "forms/term/tone.h"

namespace forms {

class Application {
 public:
  Application(Terminal& terminal, ToneSink& tones);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Creates a window owned by the application; it is neither loaded nor shown yet.
  template <class W, class... Args>
  W& create(Args&&... args) {
    auto owned = std::make_unique<W>(std::forward<Args>(args)...);
    W& window = *owned;
    windows_.push_back(std::move(owned));
    return window;
  }

  // Loads the window if it is new (its onLoad runs first), then shows it on top, not modal.
  void show(Form& form);
  // Loads and shows the window on top and runs a nested event loop until it is closed; input
  // goes only to it and to windows it opens. Returns the command the window was closed with.
  int showModal(Form& form);
  // Hides the window at once; it is destroyed later, once no handler can still be running on
  // it, so a window may close itself from its own handler. `command` says what closed it (the
  // window's own codes; 0 where the program closed it from outside); the form's onClose hears
  // it, and a modal window's showModal returns it.
  void close(Form& form, int command = 0);
  bool isShowing(const Form& form) const;
  // The window on top (the one that takes the input), or nullptr.
  Form* activeForm() const;

  // The focused control of the active window, or nullptr.
  Control* focused() const;

  // Runs a command of a window (a menu item, a button, a key that acts as one). The focused
  // box's edit is ended first, exactly as leaving the box would end it, so the command works
  // on what the screen is about to show and not on a half-typed text.
  void runCommand(Form& form, std::function<void()> action);

  // Modal message box with a title, a message and a button set; the first button is the
  // default. Enter takes the focused button, Esc is Cancel where there is one.
  MessageResult messageBox(const std::string& title, const std::string& text,
                           MessageButtons buttons);

  // While a paste is typed, only its first tone sounds.
  void tone(int hz, float ticks);

  // Desktop: the menu bar's colours, and the request for an 80 x 50 screen.
  void setMenuColours(std::uint8_t background, std::uint8_t text);
  std::uint8_t menuBackground() const { return menuBg_; }
  std::uint8_t menuText() const { return menuFg_; }
  void requestScreenSize();

  // Draws everything now and presents it (e.g. a "please wait" line before a long task).
  void refresh();

  // Marks screen cells to be drawn again at the next frame (what a control changed), or the
  // whole screen. A frame repaints only what was marked.
  void invalidate(Rect r) { damage_.add(r); }
  void invalidateAll() { damage_.addAll(); }
  // Whether every frame drawn in part is compared with a full repaint (after every event too,
  // unless the terminal asks for each frame only); a difference (a change nobody marked)
  // throws DrawingMismatch. The terminal decides at start (tests ask for it).
  bool checksDrawing() const { return checkDrawing_; }
  void setChecksDrawing(bool on) { checkDrawing_ = on; }

  // Runs the event loop until no window is showing or quit() was called.
  void run();
  // Processes the input that is already waiting and returns (tests, with ScriptedTerminal).
  void pump();
  // Ends every loop; the caller of run() then shuts the terminal down with the last line.
  void quit();
  bool quitting() const { return quitting_; }

  // Runs once when the process is asked to end (EndEvent): the last chance to keep unsaved
  // data, without asking anything. Every loop ends after it.
  std::function<void(int signal)> onEndRequest;
  // The signal the run was asked to end by, or 0.
  int endSignal() const { return endSignal_; }

  Terminal& terminal() const { return terminal_; }

 private:
  friend class Form;
  // Counts a handler running; closed windows are destroyed only while none is.
  struct HandlerScope {
    explicit HandlerScope(int& depth) : depth_(depth) { ++depth_; }
    ~HandlerScope() { --depth_; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
    int& depth_;
  };
  // The gather time of a batch of input: what comes within kGatherGapMs of the last event is
  // handled before the frame is drawn, for kGatherLimitMs at most (well under a frame of a
  // 60 Hz display).
  static constexpr int kGatherGapMs = 1;
  static constexpr int kGatherLimitMs = 8;
  enum class Dispatch { None, Handled, Urgent };  // Urgent: resize or end, drawn at once
  // Handles one event, then those waiting, while loopGoesOn, and draws once; false when no
  // event came within timeoutMs.
  bool dispatchBatch(int timeoutMs, const std::function<bool()>& loopGoesOn);
  Dispatch dispatchOne(int timeoutMs);
  void interrupt();
  void endRequested(int signal);
  void collectClosed();
  // Draws the marked cells into the screen grid; the check compares it with a full repaint.
  void drawDamage();
  void checkDrawing() const;
  void checkEvent();
  // Draws every layer (windows, open lists, the menu, message boxes) into the marked cells,
  // or into every cell where only is nullptr.
  void paintCells(Grid& grid, const Damage* only) const;
  // What lies above the windows (open drop-down lists, the open menu and its shadow).
  std::vector<Rect> overlays() const;
  void present();
  bool screenFits() const;
  void handleMouse(const MouseEvent& event);
  void raise(Form& form);
  std::unique_ptr<Form>* ownerOf(const Form& form, std::vector<std::unique_ptr<Form>>& list);

  // The open menu of the active window's menu bar.
  void openMenu(Form& form, int menu);
  void closeMenu();
  int openMenuIndex(const Form& form) const;
  void menuKey(int key);
  void menuMouse(const MouseEvent& event);
  Rect menuBox() const;
  void moveHighlight(int step);
  void choose(int item);
  void paintMenu(Painter& screen) const;

  Terminal& terminal_;
  ToneSink& tones_;
  std::vector<std::unique_ptr<Form>> windows_;
  std::vector<Form*> zOrder_;  // showing windows, bottom first
  std::vector<std::unique_ptr<Form>> closed_;
  std::vector<Form*> modalLoops_;  // windows whose showModal is running, innermost last
  int handlerDepth_ = 0;
  bool quitting_ = false;
  int endSignal_ = 0;
  std::uint8_t menuBg_ = LightGrey;
  std::uint8_t menuFg_ = Black;
  int openMenu_ = -1;
  int menuHighlight_ = -1;
  Form* menuForm_ = nullptr;
  bool presentedMessage_ = false;
  bool pasting_ = false;
  bool pasteToned_ = false;
  Grid grid_;                   // the screen as last drawn
  Damage damage_;               // what to draw again
  std::vector<Rect> overlays_;  // where overlays stood when grid_ was drawn
  bool checkDrawing_ = false;
  bool checkEachEvent_ = true;
  bool eventProved_ = false;  // the grid was proved after the last event, and nothing ran since
};

// A frame drawn in part that differs from the full repaint: a change that was not marked.
struct DrawingMismatch : std::logic_error {
  using std::logic_error::logic_error;
};

}  // namespace forms
