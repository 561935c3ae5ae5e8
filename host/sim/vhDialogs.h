// What the simulated host reads of a dialog the plug-in shows, for
// vorlane-host and the tests that answer the plug-in's dialogs.
#pragma once

#include <windows.h>

#include <string>

namespace vhost {

// The message of a dialog: the text of its uppermost visible control that
// has one (the message stands above the buttons); empty when none has.
std::string dialogMessage(HWND dialog);

// The text on one line: each line end (LF, CR LF or CR) as the two
// characters "\n".
std::string oneLine(const std::string& text);

}  // namespace vhost
