// The framework's standard message boxes: an alert with a message and an OK
// button, and questions with a default and a cancel button (and, for
// showAlert, a third "other" button). Each is a ModalDialog laid out around
// a theme-dependent warning icon and the message, run modally and taken
// apart before the call returns.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreCallback.h"

namespace qdn {
namespace pui {

class ModalDialog;

namespace alerts {

// The dialog title of every alert.
extern const char* const kAlertTitle;  // "Adobe Illustrator"

// The results of an alert.
constexpr int kDefaultResult = 3;  // the default button or Enter
constexpr int kCancelResult = 2;   // the cancel button, Escape or the close box
constexpr int kOtherResult = 1;    // the other button, any other end, or no UI

// The state of an alert's "other" button.
class __ModalCallback {
 public:
  __ModalCallback(ModalDialog* dialog, bool dismisses, core::Callback* callback)
      : dialog(dialog), dismisses(dismisses), callback(callback) {}
  virtual ~__ModalCallback() = default;

  ModalDialog* dialog;       // not owned
  bool dismisses;            // always true
  core::Callback* callback;  // the caller's; not owned
  bool pressed = false;
};

// Whether alerts can be shown: the plug-in's registry and the toolkit state
// exist and the state's UI-available flag is set.
bool uiAvailable();

// Shows an alert and answers how it ended (kDefaultResult, kCancelResult or
// kOtherResult). An empty default or cancel text leaves that button out;
// an empty other text leaves the other button out. The alert takes over the
// default and cancel callbacks (deleted before it returns); the other
// callback stays the caller's. Without the UI it shows nothing, deletes
// the default and cancel callbacks all the same and answers kOtherResult.
int showAlert(const std::string& message, const std::string& defaultText, core::Callback* defaultCallback,
              const std::string& cancelText, core::Callback* cancelCallback, const std::string& otherText,
              core::Callback* otherCallback);
// A two-button question; without the UI the callbacks are deleted and the
// answer is kOtherResult.
int question(const std::string& message, const std::string& defaultText, core::Callback* defaultCallback,
             const std::string& cancelText, core::Callback* cancelCallback);
int question(const std::string& message, const std::string& defaultText, const std::string& cancelText);
// The message with the localised OK button (English "OK" when the
// localizer has no text for it); nothing without the UI.
void alert(const std::string& message);

// The other button's click handler.
void otherPressed(__ModalCallback* state);

}  // namespace alerts
}  // namespace pui
}  // namespace qdn
