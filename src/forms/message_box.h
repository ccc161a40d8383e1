#pragma once
// The answers and button sets of the modal message box (Application::messageBox).

namespace forms {

// YesNoDefaultNo: Yes and No with No the default, for a question whose Yes may do harm.
enum class MessageButtons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MessageResult { Ok, Yes, No, Cancel };

}  // namespace forms
