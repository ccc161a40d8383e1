/*
 * Takes a test from placed controls to readable cells. place() adds controls to the form and
 * show() loads and draws it; after that each input helper queues its events and pumps the loop, so
 * the last presented grid already holds the result when the helper returns.
 */
#pragma once
// A full-screen, borderless test window driven like a user through the scripted terminal, so
// control positions are screen cells.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/term/scripted_terminal.h"
#include "forms/term/tones.h"

namespace forms::testing {

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() {
    form.setBorder(Border::None);
    form.setBounds(0, 0, kScreenRows, kScreenCols);
  }

  template <class C>
  C& place(std::string name, int row, int col, int height, int width, int tab) {
    C& control = form.add<C>(std::move(name));
    control.setBounds(row, col, height, width);
    control.setTabIndex(tab);
    return control;
  }

  void show() {
    app.show(form);
    app.pump();
  }
  void key(int code) {
    term.key(code);
    app.pump();
  }
  void keys(const std::vector<int>& codes) {
    // Queues the whole run before pumping once, unlike repeated key() calls.
    for (int code : codes) term.key(code);
    app.pump();
  }
  void type(const std::string& text) {
    term.type(text);
    app.pump();
  }
  void click(int row, int col) {
    term.click(row, col);
    app.pump();
  }
  void mouse(MouseAction action, int row, int col, int button = 1, bool shift = false) {
    term.push(MouseEvent{action, row, col, button, shift, 1});
    app.pump();
  }
  const Cell& cell(int row, int col) const { return term.lastGrid().at(row, col); }
  std::string row(int r) const { return term.rowText(r); }
  // Columns [col, col + width) of a screen row.
  std::string cells(int r, int col, int width) const {
    std::string text;
    // Glyph codes come out as raw bytes, so box glyphs do not read as UTF-8 here.
    for (int c = col; c < col + width; ++c) text += static_cast<char>(cell(r, c).glyph);
    return text;
  }

  ScriptedTerminal term;
  ToneRecorder tones;
  Application app{term, tones};
  // Declared after app, which creates it: members are initialised in this order.
  Form& form = app.create<Form>(app);
};

}  // namespace forms::testing
