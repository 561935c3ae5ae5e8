// Alerts of the UI API: an informational message with an OK button, and a
// question with a default and a cancel button, each shown modally on the
// host's user-interface thread. The button texts of the message come from
// the host bridge's built-in translations ("OKBtnTextKey" and the others,
// qdnaipLocalizer.h).
#pragma once

#include <cstdint>
#include <string>

namespace qdn {
namespace core {
namespace alerts {

// Shows `message` (UTF-8; CR LF and CR become line feeds) with the localised
// OK button and returns when the user has closed it. Nothing while the user
// interface is not available.
void message(const std::string& message);

// Asks `message` with a default button and a cancel button of the given
// texts: 3 when the default button ended the dialog, 2 for the cancel
// button, 1 for any other end (and at once, without showing anything, while
// the user interface is not available).
int32_t question(const std::string& message, const std::string& defaultText, const std::string& cancelText);

}  // namespace alerts
}  // namespace core
}  // namespace qdn
