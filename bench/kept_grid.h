#pragma once
// A terminal without input that keeps only the last grid presented, so that nothing grows while
// a benchmark measures the program's own part of a frame.

#include <string>

#include "forms/term/terminal.h"

namespace bench_support {

struct KeptGrid : forms::Terminal {
  int rows() const override { return forms::kScreenRows; }
  int cols() const override { return forms::kScreenCols; }
  void requestScreenSize(int, int) override {}
  forms::InputEvent nextEvent(int) override { return forms::NoEvent{}; }
  void present(const forms::Grid& g) override { last = g; }
  void presentMessage(const std::string&) override {}
  void bell() override {}
  void shutdown(const std::string&) override {}
  forms::Grid last;
};

}  // namespace bench_support
