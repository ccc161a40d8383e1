#pragma once
// The answers and button sets of the modal message box (Application::messageBox).

namespace forms {

enum class MessageButtons { Ok, YesNoCancel, YesNo };
enum class MessageResult { Ok, Yes, No, Cancel };

}  // namespace forms
