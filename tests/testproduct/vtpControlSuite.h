// The suite through which a test drives the test product inside "Vorlane
// Test.aip": the test's process offers it (tests/support/qdnTestProduct.h),
// the product acquires it through the host's basic suite, reads what to do
// and records what happened. Without the suite (in vorlane-host) its setup
// succeeds and it adds the menu items of kVTPMenuCommand and
// kVTPMenuDisabled, and registers nothing else.
#pragma once

#include <SPTypes.h>

#include <cstdint>

#define kVTPControlSuite "Vorlane Test Product Control Suite"
#define kVTPControlSuiteVersion 1

// The product's callbacks, as bits.
enum VTPCallback : uint32_t {
  kVTPStartup = 1u << 0,
  kVTPPostStartup = 1u << 1,
  kVTPPreShutdown = 1u << 2,
  kVTPShutdown = 1u << 3,
  // Message callbacks subscribed in the host bridge's event dispatcher to
  // the custom pair ("Vorlane Test", "Probe") and to ("AI Filter",
  // "AI Go"), and a host notifier of "AI Application Activated Notifier";
  // each records "dispatched CALLER / SELECTOR" (for the notifier,
  // "dispatched AI Notifier / " and its type).
  kVTPMessages = 1u << 4,
  // The plug-in's brightness-changed callback, which records "brightness
  // changed".
  kVTPBrightness = 1u << 5,
};

// The product's menu items, as bits: each is added to the host's group
// "Object Utilities" by the start-up callback (which the product then
// registers whatever the callbacks say) and removed by the shutdown
// callback.
enum VTPMenu : uint32_t {
  // "Test Command": its callback records "menu Test Command: TYPE ITEM",
  // where TYPE is the current message's type and ITEM is "same" when the
  // current message is a menu message for this item, else "other".
  kVTPMenuCommand = 1u << 0,
  // "Test Disabled": added, then disabled.
  kVTPMenuDisabled = 1u << 1,
  // "Test Plugins": a submenu of the host's group "About" (its first option
  // set), holding "Test Grouped", whose callback records "menu Test
  // Grouped"; the shutdown callback removes the item and the group.
  kVTPMenuGroup = 1u << 2,
  // "Test Alert": shows the toolkit alert that the configuration's alert
  // fields describe and records "alert result N" (N the answer; 0 for the
  // plain alert, which answers nothing); the buttons' callbacks record
  // "alert default pressed", "alert cancel pressed" and "alert other
  // pressed".
  kVTPMenuAlert = 1u << 3,
  // "Test Fields Dialog" and "Test Fields Panel": the form of fields and
  // views of testfields.cpp, in a toolkit modal dialog titled "Fields" (run
  // modally; records "fields result N") or in a panel-kind window inside
  // the host's main window (left open until it is chosen again or the
  // product shuts down). The widgets record their events (see there).
  kVTPMenuFields = 1u << 4,
  // "Test Deferred Alerts": shows the deferred-alert window's layout (of
  // testfields.cpp), a floating dialog kept until shutdown; it records
  // "floating closed", "floating activated" and "floating deactivated".
  kVTPMenuFloating = 1u << 5,
};

// The alert of "Test Alert".
enum VTPAlertKind : int32_t {
  kVTPAlert = 0,     // alert(message)
  kVTPQuestion = 1,  // question(message, default text, cancel text) with callbacks
  kVTPShowAlert = 2  // showAlert with the three button texts and callbacks
};

struct VTPConfiguration {
  // What the product's setup hook answers: non-zero for success.
  int32_t setupResult;
  // The callbacks the setup hook registers on the plug-in.
  uint32_t callbacks;
  // The callbacks that throw an exception after recording that they ran.
  uint32_t throwing;
  // Non-zero: the setup hook registers a "StartupLog" stream, and every
  // line written to it is recorded as the event "log: " + the line (without
  // its line feed).
  int32_t startupLog;
  // Non-zero: the product keeps options in its preferences file, the file
  // "Preferences" in "Kelmore\Vorlane 23" of the user's application-data
  // folder. Its start-up callback loads the file and gets or adds the options
  // "serialReport" (true), "vCheckFreq" (30) and "vCheckDue" (empty), and
  // records "prefs SAVECOUNT serialReport=B vCheckFreq=N vCheckDue=TEXT"; its
  // pre-shutdown callback sets them to false, one more than they held, and
  // "due" followed by the new frequency, saves the file and records
  // "prefs saved SAVECOUNT" (or "prefs not saved"); its shutdown callback
  // drops them.
  int32_t preferences;
  // The menu items (VTPMenu bits).
  uint32_t menus;
  // Not empty: the product's post-startup callback starts an asynchronous
  // HTTP GET of this URL (NUL-terminated) and records "http started"; the
  // request's callbacks record "http success " followed by the reply body,
  // or "http failure " followed by the error code; the shutdown callback
  // deletes the request.
  char getURL[256];
  // What "Test Alert" shows (VTPAlertKind), and its texts (NUL-terminated).
  int32_t alertKind;
  char alertMessage[512];
  char alertDefault[64];
  char alertCancel[64];
  char alertOther[64];
  // The client notifiers the product's start-up callback registers with the
  // dispatcher, by notifier type, in order (0 ends the list). The notifier
  // at position N records "notified TYPE #N: MESSAGE" each time it runs,
  // where MESSAGE is the current message's type (0 for none) followed by
  // " own" when it is a notify message for this notifier. The notifiers
  // whose bit N is set in disabledNotifiers are registered disabled. The
  // shutdown callback removes them.
  int32_t notifierTypes[8];
  uint32_t disabledNotifiers;
};

struct VTPControlSuite {
  // Function 0: what the product is to do.
  void (*GetConfiguration)(VTPConfiguration* configuration);
  // Function 1: records one event of the product, in order.
  void (*Record)(const char* event);
};
SP_SUITE_FUNCTION(VTPControlSuite, GetConfiguration, 0);
SP_SUITE_FUNCTION(VTPControlSuite, Record, 1);
