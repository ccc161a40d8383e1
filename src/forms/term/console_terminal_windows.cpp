#include "forms/term/console_terminal.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "forms/term/console_cells.h"
#include "forms/term/console_input.h"
#include "forms/term/frame_encoder.h"
#include "forms/wrap_message.h"

namespace forms {

namespace {

// The alternate screen, and back to the console's own with its pen and cursor as they were.
constexpr std::string_view kEnter = "\x1b[?1049h";
constexpr std::string_view kLeave = "\x1b[m\x1b[?25h\x1b[?1049l";

// How long closing the console window waits for the unsaved changes to be kept: the system
// ends the process itself after five seconds.
constexpr DWORD kCloseWaitMs = 4500;

long nowMs() {
  using namespace std::chrono;
  return static_cast<long>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void writeAll(HANDLE out, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    if (!WriteFile(out, bytes.data(), chunk, &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

// The console as the program found it, and what the control handler and the last-ditch
// handlers (an unhandled exception, std::terminate) share with the program's thread.
struct Saved {
  HANDLE in = INVALID_HANDLE_VALUE, out = INVALID_HANDLE_VALUE;
  // The screen of its own the cells are drawn on (the alternate screen of a console without
  // VT), or null where the frames go out as VT sequences.
  HANDLE cellScreen = nullptr;
  DWORD inMode = 0, outMode = 0;
  UINT outputCodePage = 0;
  std::atomic<bool> open{false};
  std::atomic<int> endRequest{0};
  std::atomic<bool> endTaken{false};  // the end request has been handed to the program
  HANDLE wake = nullptr;              // set by the control handler: an end request is there
  HANDLE ended = nullptr;  // set once the console is restored, after the changes are kept
  LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
  std::terminate_handler previousTerminate = nullptr;
};
Saved saved;

// Puts the console back. Safe to call more than once and from any of the ways out.
void restoreConsole() {
  if (!saved.open.exchange(false)) return;
  if (saved.cellScreen != nullptr) {
    // Blank first: a console that does not bring its own text back (Wine's) is then left clear
    // rather than showing the last frame.
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(saved.cellScreen, &info)) {
      DWORD done = 0;
      const auto cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
      FillConsoleOutputCharacterW(saved.cellScreen, L' ', cells, {0, 0}, &done);
      FillConsoleOutputAttribute(saved.cellScreen, info.wAttributes, cells, {0, 0}, &done);
    }
    SetConsoleActiveScreenBuffer(saved.out);
    CloseHandle(saved.cellScreen);
    saved.cellScreen = nullptr;
  } else {
    writeAll(saved.out, kLeave);
  }
  SetConsoleMode(saved.in, saved.inMode);
  SetConsoleMode(saved.out, saved.outMode);
  if (saved.outputCodePage != 0) SetConsoleOutputCP(saved.outputCodePage);
}

int signalOf(DWORD controlType) {
  switch (controlType) {
    case CTRL_C_EVENT:
      return SIGINT;
    case CTRL_BREAK_EVENT:
      return SIGBREAK;
    default:
      return SIGTERM;  // the window closed, the user logged off, the system shuts down
  }
}

BOOL WINAPI onControl(DWORD controlType) {
  int none = 0;
  saved.endRequest.compare_exchange_strong(none, signalOf(controlType));
  SetEvent(saved.wake);
  if (controlType == CTRL_C_EVENT || controlType == CTRL_BREAK_EVENT) return TRUE;
  // The process ends when this returns: first the program keeps what is unsaved and restores
  // the console.
  WaitForSingleObject(saved.ended, kCloseWaitMs);
  return TRUE;
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* info) {
  restoreConsole();
  return saved.previousFilter != nullptr ? saved.previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

void onTerminate() {
  restoreConsole();
  if (saved.previousTerminate != nullptr) saved.previousTerminate();
  std::abort();
}

// Plain lines of light grey text, centred on a cleared screen (a console without VT).
void presentCellMessage(HANDLE screen, const std::vector<std::string>& lines, int rows, int cols) {
  DWORD done = 0;
  const WORD grey = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
  const auto cells = static_cast<DWORD>(rows * cols);
  FillConsoleOutputCharacterW(screen, L' ', cells, {0, 0}, &done);
  FillConsoleOutputAttribute(screen, grey, cells, {0, 0}, &done);
  const int top = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows; ++i) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, lines[i].data(),
                                           static_cast<int>(lines[i].size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(0, length)), L' ');
    MultiByteToWideChar(CP_UTF8, 0, lines[i].data(), static_cast<int>(lines[i].size()), text.data(),
                        length);
    const int left = std::max(0, (cols - static_cast<int>(text.size())) / 2);
    WriteConsoleOutputCharacterW(
        screen, text.data(), static_cast<DWORD>(text.size()),
        {static_cast<SHORT>(left), static_cast<SHORT>(top + static_cast<int>(i))}, &done);
  }
}

}  // namespace

TerminalCaps consoleCaps() {
  TerminalCaps caps = vtCaps();
  // With wrapping at the end of a line on, as the console starts, the bottom right cell
  // scrolls the screen unless the margins are off while it is written.
  caps.lastColumnWraps = true;
  caps.autoMarginsOff = "\x1b[?7l";
  caps.autoMarginsOn = "\x1b[?7h";
  return caps;
}

// Wine's console (as of Wine 8) takes VT sequences but counts their bytes as cells, so that it
// wraps every line early; its own cell calls it draws right.
bool consoleMiscountsSequences() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

struct ConsoleTerminal::State {
  int rows = 0, cols = 0;
  bool sizeRequested = false;
  std::unique_ptr<FrameEncoder> encoder;
  std::unique_ptr<ConsoleCells> cells;  // instead of the encoder, where VT is not to be had
  ConsoleInputState input;
  std::deque<InputEvent> queue;
  std::vector<INPUT_RECORD> records = std::vector<INPUT_RECORD>(128);
  std::vector<InputEvent> translated;
  std::string pending;  // what goes out with the next frame (entering the alternate screen)
  std::string frame;
  bool inputClosed = false;

  HANDLE screen() const { return saved.cellScreen != nullptr ? saved.cellScreen : saved.out; }
  void invalidate() {
    if (cells) cells->invalidate();
    if (encoder) encoder->invalidate();
  }
  void readSize() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(screen(), &info)) {
      rows = std::max(1, info.srWindow.Bottom - info.srWindow.Top + 1);
      cols = std::max(1, info.srWindow.Right - info.srWindow.Left + 1);
    } else if (rows == 0) {
      rows = kScreenRows;
      cols = kScreenCols;
    }
  }
  void send(std::string_view bytes) {
    if (!saved.open) return;
    if (pending.empty()) {
      writeAll(saved.out, bytes);
      return;
    }
    pending.append(bytes);
    writeAll(saved.out, pending);
    pending.clear();
  }
  // Reads what the console has and turns it into events; false when the console is gone.
  bool readRecords() {
    DWORD count = 0;
    if (!ReadConsoleInputW(saved.in, records.data(), static_cast<DWORD>(records.size()), &count)) {
      return false;
    }
    translated.clear();
    for (DWORD i = 0; i < count; ++i) translateInput(records[i], input, translated);
    for (InputEvent& event : translated) {
      if (std::holds_alternative<ResizeEvent>(event)) {
        // The record tells the buffer's size; what shows is the window.
        readSize();
        invalidate();
        event = ResizeEvent{rows, cols};
      } else if (const auto* k = std::get_if<KeyEvent>(&event);
                 k != nullptr && (k->code == 26 || k->code == 28)) {
        continue;  // Ctrl+Z and Ctrl+\, which POSIX terminals keep for themselves
      }
      queue.push_back(event);
    }
    return true;
  }
};

ConsoleTerminal::ConsoleTerminal() : state_(std::make_unique<State>()) {
  if (saved.open) throw std::runtime_error("the console is already in use");
  saved.in = GetStdHandle(STD_INPUT_HANDLE);
  saved.out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!GetConsoleMode(saved.in, &saved.inMode) || !GetConsoleMode(saved.out, &saved.outMode))
    throw std::runtime_error("needs a console");
  const bool vt = !consoleMiscountsSequences() &&
                  SetConsoleMode(saved.out, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT |
                                                ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                                                DISABLE_NEWLINE_AUTO_RETURN);
  if (!vt) {
    SetConsoleMode(saved.out, saved.outMode);
    // A screen of its own, as the alternate screen is: the console's text comes back after.
    saved.cellScreen =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (saved.cellScreen == INVALID_HANDLE_VALUE ||
        !SetConsoleActiveScreenBuffer(saved.cellScreen)) {
      if (saved.cellScreen != INVALID_HANDLE_VALUE) CloseHandle(saved.cellScreen);
      saved.cellScreen = nullptr;
      throw std::runtime_error("cannot start the console (no screen of its own)");
    }
  }
  // From here on every way out puts the console back.
  saved.open = true;
  saved.outputCodePage = GetConsoleOutputCP();
  SetConsoleOutputCP(CP_UTF8);
  // Keys as they come (Ctrl+C a key too, as on a POSIX terminal in raw mode), the mouse and
  // new sizes reported, and no quick-edit selection taking the mouse away.
  SetConsoleMode(saved.in, ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS);
  saved.endRequest = 0;
  saved.endTaken = false;
  if (saved.wake == nullptr) saved.wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (saved.ended == nullptr) saved.ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ResetEvent(saved.ended);
  SetConsoleCtrlHandler(onControl, TRUE);
  saved.previousFilter = SetUnhandledExceptionFilter(onUnhandledException);
  saved.previousTerminate = std::set_terminate(onTerminate);

  State& s = *state_;
  if (saved.cellScreen != nullptr) {
    s.cells = std::make_unique<ConsoleCells>(saved.cellScreen);
  } else {
    s.encoder = std::make_unique<FrameEncoder>(consoleCaps());
    s.pending = std::string(kEnter);
  }
  s.readSize();
}

ConsoleTerminal::~ConsoleTerminal() {
  restoreConsole();
  SetConsoleCtrlHandler(onControl, FALSE);
  SetUnhandledExceptionFilter(saved.previousFilter);
  std::set_terminate(saved.previousTerminate);
  SetEvent(saved.ended);
}

int ConsoleTerminal::rows() const {
  return state_->rows;
}
int ConsoleTerminal::cols() const {
  return state_->cols;
}

void ConsoleTerminal::requestScreenSize(int rows, int cols) {
  State& s = *state_;
  if (s.sizeRequested || !saved.open) return;
  s.sizeRequested = true;
  if (s.rows == rows && s.cols == cols) return;
  if (s.cells) return;  // no VT: nothing to ask with
  // Terminals that take the request resize their window; the others ignore it.
  s.pending += "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}

InputEvent ConsoleTerminal::nextEvent(int timeoutMs) {
  State& s = *state_;
  if (!s.queue.empty() && (saved.endRequest == 0 || saved.endTaken)) {
    InputEvent event = s.queue.front();
    s.queue.pop_front();
    return event;
  }
  return readEvent(timeoutMs);
}

bool ConsoleTerminal::inputWaiting(int waitMs) {
  State& s = *state_;
  if (!s.queue.empty()) return true;
  InputEvent event = readEvent(waitMs);
  if (std::holds_alternative<NoEvent>(event)) return false;
  s.queue.push_front(event);
  return true;
}

InputEvent ConsoleTerminal::readEvent(int timeoutMs) {
  State& s = *state_;
  const long deadline = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
  s.send({});
  for (;;) {
    // The request is handed over once, as the POSIX terminal does; a console that is gone is
    // seen by every loop that is still running.
    if (const int signal = saved.endRequest.load(); signal != 0 && !saved.endTaken.exchange(true))
      return EndEvent{signal};
    if (s.inputClosed) return EndEvent{SIGTERM};
    if (!s.queue.empty()) {
      InputEvent event = s.queue.front();
      s.queue.pop_front();
      return event;
    }
    const long remaining = deadline < 0 ? -1 : std::max(0L, deadline - nowMs());
    const HANDLE waitFor[2] = {saved.wake, saved.in};
    const DWORD ready = WaitForMultipleObjects(
        2, waitFor, FALSE, remaining < 0 ? INFINITE : static_cast<DWORD>(remaining));
    if (ready == WAIT_OBJECT_0 + 1) {
      DWORD count = 0;
      if (!GetNumberOfConsoleInputEvents(saved.in, &count)) {
        s.inputClosed = true;
      } else if (count > 0 && !s.readRecords()) {
        s.inputClosed = true;
      }
      continue;
    }
    if (ready == WAIT_OBJECT_0) continue;
    if (ready == WAIT_TIMEOUT) {
      if (deadline >= 0 && nowMs() >= deadline) return NoEvent{};
      continue;
    }
    s.inputClosed = true;  // the handles are no longer there to wait on
  }
}

void ConsoleTerminal::present(const Grid& grid) {
  State& s = *state_;
  if (!saved.open) return;
  if (s.cells) {
    s.cells->present(grid);
    return;
  }
  s.frame.clear();
  s.encoder->encode(grid, s.frame);
  s.send(s.frame);
}

void ConsoleTerminal::presentMessage(const std::string& text) {
  State& s = *state_;
  if (!saved.open) return;
  if (s.cells) {
    presentCellMessage(s.screen(), wrapMessage(text, s.cols), s.rows, s.cols);
    s.cells->invalidate();
    return;
  }
  s.frame.clear();
  s.encoder->encodeMessage(wrapMessage(text, s.cols), s.rows, s.cols, s.frame);
  s.send(s.frame);
}

void ConsoleTerminal::bell() {
  if (state_->cells) {
    if (saved.open) MessageBeep(MB_OK);
    return;
  }
  state_->send(state_->encoder->caps().bell);
}

void ConsoleTerminal::shutdown(const std::string& lastLine) {
  const bool wasOpen = saved.open;
  restoreConsole();
  if (wasOpen) writeAll(saved.out, lastLine + "\r\n");
}

}  // namespace forms
