/*
 * Holds the test's half of a conversation with the product inside the plug-in. The setters fill
 * one shared configuration, which the product fetches through the control suite; in the other
 * direction the product calls record, which stores each event and passes it to the listener. All
 * of this is process-wide state, so reset has to run between tests, and settings must be made
 * after the reset and before the product asks for them.
 */
#include "qdnTestProduct.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "vhHost.h"

namespace qdntest {

namespace {

// What the product does when a test says nothing.
constexpr VTPConfiguration kPlainProduct{
    1, 0, 0, 0, 0, 0, {}, kVTPAlert, {}, {}, {}, {}, {}, 0, 0, {}, kVTPFormEmpty, {}, {}, 0, 0, 0, {}, 0, {}, 0, 0, 0};
VTPConfiguration theConfiguration = kPlainProduct;
std::vector<std::string> theEvents;
std::function<void(const std::string&)> theListener;

void getConfiguration(VTPConfiguration* configuration) {
  // The product receives a copy of the whole structure, so a setter called later has no effect on
  // it until it fetches the configuration again.
  if (configuration) *configuration = theConfiguration;
}

void record(const char* event) {
  // The event is stored before the listener runs, so a listener that reads events() already finds
  // it there. A null event is kept as an empty string.
  theEvents.push_back(event ? event : "");
  if (theListener) theListener(theEvents.back());
}

const VTPControlSuite kControlSuite = {&getConfiguration, &record};
// Constructed with the program's other static objects, so the suite is registered without a call
// from any test. The host is given the address of kControlSuite, which therefore has static
// storage.
vhost::SuiteRegistration registration(kVTPControlSuite, kVTPControlSuiteVersion, &kControlSuite);

}  // namespace

void TestProduct::reset() {
  // Replaces the whole structure, so texts and numbers set by an earlier test go together.
  theConfiguration = kPlainProduct;
  theEvents.clear();
  theListener = nullptr;
}

namespace {

template <size_t N>
void copyText(char (&field)[N], const std::string& text) {
  // One byte is kept for the terminator: a field of 4 takes "abc" from "abcdef". The cut counts
  // bytes, so it can fall inside a multi-byte character.
  const size_t length = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

}  // namespace

void TestProduct::setSetupResult(bool result) { theConfiguration.setupResult = result ? 1 : 0; }

void TestProduct::setCallbacks(uint32_t callbacks, uint32_t throwing) {
  theConfiguration.callbacks = callbacks;
  theConfiguration.throwing = throwing;
}

void TestProduct::setStartupLog(bool record) { theConfiguration.startupLog = record ? 1 : 0; }

void TestProduct::setOwnStartupLog(uint32_t letGoAt, bool takenBack) {
  theConfiguration.logLetGoAt = letGoAt;
  theConfiguration.logTakenBack = takenBack ? 1 : 0;
}

void TestProduct::setPreferences(int32_t keep) { theConfiguration.preferences = keep; }

void TestProduct::setMenus(uint32_t menus) { theConfiguration.menus = menus; }

void TestProduct::setDialog(const std::string& title, double width, double height, int32_t defaultButton,
                            int32_t cancelButton, uint32_t widgets, const std::string& defaultTitle,
                            const std::string& cancelTitle) {
  copyText(theConfiguration.dialogTitle, title);
  theConfiguration.dialogWidth = width;
  theConfiguration.dialogHeight = height;
  theConfiguration.dialogDefault = defaultButton;
  copyText(theConfiguration.dialogDefaultTitle, defaultTitle);
  theConfiguration.dialogCancel = cancelButton;
  copyText(theConfiguration.dialogCancelTitle, cancelTitle);
  theConfiguration.dialogWidgets = widgets;
}

void TestProduct::setGetURL(const std::string& url) { copyText(theConfiguration.getURL, url); }

void TestProduct::setAlert(VTPAlertKind kind, const std::string& message, const std::string& defaultText,
                           const std::string& cancelText, const std::string& otherText) {
  theConfiguration.alertKind = kind;
  copyText(theConfiguration.alertMessage, message);
  copyText(theConfiguration.alertDefault, defaultText);
  copyText(theConfiguration.alertCancel, cancelText);
  copyText(theConfiguration.alertOther, otherText);
}

// Types beyond the capacity of the field are dropped, and unused positions are filled with 0 so
// that no type from an earlier call remains.
void TestProduct::setNotifiers(const std::vector<int32_t>& types, const std::vector<size_t>& disabled) {
  const size_t capacity = sizeof theConfiguration.notifierTypes / sizeof theConfiguration.notifierTypes[0];
  for (size_t position = 0; position < capacity; ++position)
    theConfiguration.notifierTypes[position] = position < types.size() ? types[position] : 0;
  theConfiguration.disabledNotifiers = 0;
  // Bit n stands for position n in types, not for the notifier type itself: positions 0 and 2 give
  // 1 | 4 = 5. Positions must be below 32, the width of the mask.
  for (size_t position : disabled) theConfiguration.disabledNotifiers |= 1u << position;
}

void TestProduct::setRequest(uint32_t flags, const std::string& url, VTPRequestForm form,
                             const std::string& formJSON) {
  theConfiguration.requestFlags = flags;
  copyText(theConfiguration.requestURL, url);
  theConfiguration.requestFormKind = form;
  copyText(theConfiguration.requestForm, formJSON);
}

void TestProduct::setEventListener(std::function<void(const std::string&)> listener) {
  // Replaces the former listener; an empty function turns listening off, as record tests it before
  // the call.
  theListener = std::move(listener);
}

// This is the live list, not a copy: later events are added to it and reset empties it, so copy it
// to keep a state.
const std::vector<std::string>& TestProduct::events() { return theEvents; }

std::vector<std::string> TestProduct::eventsStartingWith(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& event : theEvents)
    if (event.compare(0, prefix.size(), prefix) == 0) found.push_back(event);
  return found;
}

}  // namespace qdntest
