// The modal message box: a title, a message and a row of buttons, centred on the screen.

#include <algorithm>
#include <vector>

#include "forms/application.h"
#include "forms/wrap_message.h"

namespace forms {

namespace {

struct Choice {
  const char* caption;
  MessageResult result;
};

// Every way of answering, by button, Esc or access letter, ends in give, which writes the answer
// into the caller's variable and closes the form.
class MessageBoxForm : public Form {
 public:
  MessageBoxForm(Application& app, const std::string& title, const std::string& text,
                 MessageButtons buttons, MessageResult& answer)
      : Form(app), answer_(answer) {
    std::vector<Choice> choices;
    if (buttons == MessageButtons::Ok) {
      choices = {{"OK", MessageResult::Ok}};
      escape_ = MessageResult::Ok;
    } else if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo) {
      choices = {{"&Yes", MessageResult::Yes}, {"&No", MessageResult::No}};
      escape_ = MessageResult::No;
    } else {
      choices = {{"&Yes", MessageResult::Yes},
                 {"&No", MessageResult::No},
                 {"Cancel", MessageResult::Cancel}};
      escape_ = MessageResult::Cancel;
    }
    // A box closed without an answer (the program ending) gives what Esc gives.
    answer_ = escape_;
    constexpr int kButtonWidth = 10, kGap = 2;
    int count = static_cast<int>(choices.size());
    // Three buttons take 3 * 10 + 2 * 2 = 34 columns.
    int buttonsWidth = count * kButtonWidth + (count - 1) * kGap;
    // As wide as the longest of the message's own lines, where the screen allows.
    const auto ownLines = wrapMessage(text, kScreenCols);
    int longest = 0;
    for (const std::string& line : ownLines)
      longest = std::max(longest, static_cast<int>(line.size()));
    int textWidth = std::min(longest, kScreenCols - 8);
    // The 6 extra columns are the border and two blanks on each side: a longest line of 40 gives a
    // width of 46, an inner width of 44 and a message width of 40.
    int width = std::max({textWidth + 6, buttonsWidth + 6, static_cast<int>(title.size()) + 6, 30});
    width = std::min(width, kScreenCols - 2);
    int inner = width - 2;
    // Long messages wrap onto more lines.
    int textRows = std::max<int>(1, static_cast<int>(wrapMessage(text, inner - 4).size()));
    // Keeps the box, 6 rows taller than its text, at least two rows short of the screen; message
    // lines beyond that are not shown.
    textRows = std::min(textRows, kScreenRows - 8);
    int height = textRows + 6;
    setBounds((kScreenRows - height) / 2, (kScreenCols - width) / 2, height, width);
    setCaption(title);
    setColours(Black, LightGrey);

    Label& message = add<Label>("Message");
    message.setBounds(1, 2, textRows, inner - 4);
    message.setCaption(text);
    message.setWordWrap(true);
    // Lines that fit are centred; a message that had to wrap reads better from the left.
    message.setAlign(textRows == static_cast<int>(ownLines.size()) ? Align::Centre : Align::Left);

    int col = (inner - buttonsWidth) / 2;
    for (int i = 0; i < count; ++i) {
      Button& b = add<Button>("Answer", i);
      b.setBounds(textRows + 2, col + i * (kButtonWidth + kGap), 1, kButtonWidth);
      b.setCaption(choices[static_cast<std::size_t>(i)].caption);
      b.setTabIndex(i);
      b.setBackground(Cyan);
      MessageResult r = choices[static_cast<std::size_t>(i)].result;
      // r is captured by value because choices ends with the constructor.
      b.onClick = [this, r] { give(r); };
      buttons_.push_back(&b);
    }
    // No is the last button of this set, so it starts with the focus.
    if (buttons == MessageButtons::YesNoDefaultNo) setFocus(*buttons_.back());
  }

 protected:
  bool previewKey(int key) override {
    if (key == key::Esc) {
      give(escape_);
      return true;
    }
    if (key == key::Left || key == key::Right) {
      focusNext(key == key::Left);
      return true;
    }
    // Access letters work with and without Alt.
    char letter = 0;
    if (key::isAlt(key)) letter = key::altLetter(key);
    if (key >= 'A' && key <= 'Z') letter = static_cast<char>(key - 'A' + 'a');
    if (key >= 'a' && key <= 'z') letter = static_cast<char>(key);
    if (letter == 0) return false;
    for (Button* b : buttons_)
      if (b->accessKey() == letter) {
        b->press();
        return true;
      }
    // A plain letter that fits no button counts as handled, while an Alt combination that fits
    // none is reported as not handled.
    return key::isAlt(key) ? false : true;
  }

 private:
  void give(MessageResult r) {
    answer_ = r;
    // The answer is stored first; after close this method does not touch the form again.
    app().close(*this);
  }

  // Refers to the local variable in messageBox, so the answer can be read there once the box has
  // closed.
  MessageResult& answer_;
  MessageResult escape_;
  std::vector<Button*> buttons_;
};

}  // namespace

MessageResult Application::messageBox(const std::string& title, const std::string& text,
                                      MessageButtons buttons) {
  // The constructor fills this with the Esc answer and give replaces it, so it is read only after
  // showModal has come back.
  MessageResult answer{};
  auto& box = create<MessageBoxForm>(*this, title, text, buttons, answer);
  box.topLayer_ = true;
  showModal(box);
  return answer;
}

}  // namespace forms
