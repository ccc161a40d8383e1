#pragma once
// Turns the bytes a terminal sends into input events: characters (UTF-8 or single bytes),
// xterm-style key sequences, Alt as an Esc prefix, SGR mouse reports and bracketed pastes.
// Pure, so that every sequence can be tested without a terminal.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "forms/input.h"

namespace forms {

class InputDecoder {
 public:
  // utf8: multi-byte characters arrive as UTF-8 and are mapped to code page 437 (characters
  // without a cp437 glyph are dropped); otherwise every byte is its own character.
  explicit InputDecoder(bool utf8 = true);

  void feed(std::string_view bytes);
  // A further sequence for a key (e.g. from the terminal's description), tried before the
  // built-in xterm and console sequences.
  void addSequence(std::string sequence, int code);

  // The next complete event. The result never depends on how the bytes were split into
  // feeds: whatever more bytes could still change (a lone Esc, Esc Esc, an unfinished sequence
  // or character) is held back until escTimedOut says that no more bytes followed within the
  // Esc delay; then a lone Esc is the Esc key (Esc Esc two of them), Esc + [ or O is Alt + that
  // character, and an unfinished sequence or character is dropped.
  std::optional<InputEvent> next(bool escTimedOut = false);
  // A paste is one event, from its start marker to its end marker; when the rest of a paste is
  // late by the Esc delay, what came so far is one event and the paste goes on.
  //
  // Bytes are held back that wait for the Esc delay.
  bool waiting() const { return !buffer_.empty() || !pasted_.empty(); }

 private:
  // PasteStart: the marker that begins a bracketed paste.
  enum class Scan { Complete, Incomplete, Invalid, PasteStart };
  // Each decodes the event at the start of s; used is the bytes it takes (or, when Invalid,
  // the bytes to drop).
  Scan decodeEscape(std::string_view s, InputEvent& out, std::size_t& used) const;
  Scan decodeCsi(std::string_view s, InputEvent& out, std::size_t& used) const;
  Scan decodeCharacter(std::string_view s, InputEvent& out, std::size_t& used) const;
  // Whether s is the start of a longer sequence from the terminal's description.
  bool beginsExtraSequence(std::string_view s) const;
  // The paste under way: its text up to the end marker.
  std::optional<InputEvent> nextPaste(bool escTimedOut);
  void keepPasted(std::string_view bytes);
  // Pasted bytes as code page 437 text.
  std::string pasteText(std::string_view bytes) const;

  bool utf8_;
  std::string buffer_;
  bool pasting_ = false;
  std::string pasted_;  // the raw bytes of the paste under way, not yet handed out
  // Sorted, and found by string_view: an escape looks up its prefixes, not every entry.
  std::map<std::string, int, std::less<>> extra_;
  std::size_t extraLongest_ = 0;
};

// Tells a double click from two clicks: the second press of the same button on the same cell
// within the interval counts 2.
class ClickCounter {
 public:
  explicit ClickCounter(long intervalMs = 400) : intervalMs_(intervalMs) {}
  // Fills event.clicks for a press at nowMs; other events reset nothing.
  void count(MouseEvent& event, long nowMs);

 private:
  long intervalMs_;
  bool havePress_ = false;
  MouseEvent last_{};
  long lastMs_ = 0;
};

}  // namespace forms
