#include "vhDialogs.h"

#include <winauto.h>

#include <cctype>

namespace vhost {

std::string dialogMessage(HWND dialog) {
  std::string message;
  for (HWND control : winauto::findControls(dialog, "")) {
    winauto::WindowInfo info;
    if (!winauto::windowInfo(control, info) || !info.visible) continue;
    std::string kind = info.className;
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (kind == "button") continue;
    if (info.text.size() > message.size()) message = info.text;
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
