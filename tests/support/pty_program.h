#pragma once
// A program run on a pseudo-terminal of 80 x 50, as a user's terminal would run it, with the
// write counter preloaded: what it sends, and how many write(2) calls it took to send it.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace testing_support {

class PtyProgram {
 public:
  // What reached the terminal over a stretch of time.
  struct Writes {
    int calls = 0;
    long bytes = 0;
  };

  // Runs program in workDir with TERM=xterm-256color and a UTF-8 locale; writeCounter is the
  // preload library that logs the program's writes to its terminal.
  PtyProgram(const std::filesystem::path& program, const std::filesystem::path& workDir,
             const std::filesystem::path& writeCounter);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  void send(std::string_view bytes);
  // Waits until the program has written to its terminal since the last takeWrites(), the
  // output holds text (when given), and the terminal has then stayed quiet for quietMs.
  // False when that did not happen within timeoutMs.
  bool settle(std::string_view text = {}, int quietMs = 200, int timeoutMs = 20000);
  // The writes since the last call.
  Writes takeWrites();
  // Everything the program sent so far.
  const std::string& output() const { return output_; }
  // Waits for the program to end; false if it is still running after timeoutMs.
  bool waitExit(int timeoutMs = 10000);

 private:
  std::vector<long> loggedWrites() const;
  // Reads what is there within waitMs; false if nothing came.
  bool readSome(int waitMs);

  TempDir logDir_;
  std::filesystem::path log_;
  int master_ = -1;
  pid_t child_ = -1;
  std::size_t taken_ = 0;
  std::string output_;
};

}  // namespace testing_support
