// How the shell and the product show a message to the user.
#pragma once

#include <string>

namespace km {

// Shows `message` (UTF-8; a line feed starts a new line) in an informational
// alert with an OK button, modally; returns when the user has closed it.
void showAlert(const std::string& message);

}  // namespace km
