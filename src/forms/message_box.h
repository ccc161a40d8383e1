#pragma once
// The answers and button sets of the modal message box (Application::messageBox).

namespace forms {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageResult { Ok, Yes, No, Cancel };

}  // namespace forms
