/*
 * Reads the text of a dialog's controls through winauto and flattens text of several lines into
 * one.
 */
#include "vhDialogs.h"

#include <winauto.h>

namespace vhost {

std::string dialogMessage(HWND dialog) {
  std::string message;
  LONG top = 0;
  for (HWND control : winauto::findControls(dialog, "")) {
    winauto::WindowInfo info;
    if (!winauto::windowInfo(control, info) || !::IsWindowVisible(control) || info.text.empty()) continue;
    RECT rect{};
    ::GetWindowRect(control, &rect);
    // The first text found sets the height to beat; of two controls at the same height the longer
    // text wins.
    if (message.empty() || rect.top < top || (rect.top == top && info.text.size() > message.size())) {
      message = info.text;
      top = rect.top;
    }
  }
  return message;
}

std::string oneLine(const std::string& text) {
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r')
      line += "\\n";
    else
      line += text[i];
  }
  return line;
}

}  // namespace vhost
