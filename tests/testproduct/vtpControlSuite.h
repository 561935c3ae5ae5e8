// The suite through which a test drives the test product inside "Vorlane
// Test.aip": the test's process offers it (tests/support/qdnTestProduct.h),
// the product acquires it through the host's basic suite, reads what to do
// and records what happened. Without the suite (in vorlane-host) its setup
// succeeds and it adds the menu items of kVTPMenuCommand, kVTPMenuDisabled
// and kVTPMenuHoldText, and registers nothing else.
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
  // The plug-in's phase callbacks, each set by the product's setup hook.
  kVTPPhases = kVTPStartup | kVTPPostStartup | kVTPPreShutdown | kVTPShutdown,
  // Message callbacks subscribed in the host bridge's event dispatcher to
  // the custom pair ("Vorlane Test", "Probe") and to ("AI Filter",
  // "AI Go"), and a host notifier of "AI Application Activated Notifier";
  // each records "dispatched CALLER / SELECTOR" (for the notifier,
  // "dispatched AI Notifier / " and its type).
  kVTPMessages = 1u << 4,
  // The plug-in's brightness-changed callback, which records "brightness
  // changed".
  kVTPBrightness = 1u << 5,
  // No callback: the product's tear-down hook, the last of its code the
  // plug-in runs (for VTPConfiguration::logLetGoAt).
  kVTPTearDown = 1u << 6,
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
  // "Test Preferences Layout": a modal dialog "Vorlane Preferences" laid out
  // as the product's preferences dialog (content 300 x 108, the default and
  // cancel buttons, the box "Reporting method:" holding the radio buttons
  // "One at a time" (on, the group's chosen one) and "All at once" in one
  // group, the check box "Skip locked or hidden items", off). Each click
  // callback records "click NAME: A B C", the states of the two radio
  // buttons and the check box; when the dialog ends it records
  // "preferences result R: A B C".
  kVTPMenuPreferences = 1u << 4,
  // "Test Check Widgets": the modal dialog "Check Widgets" and, while it
  // runs, a panel-kind content window "Check Widgets Panel" in the host's
  // main window, each showing check boxes in the three states (one more to
  // be focused, one disabled), a box with radio buttons (on, off, mixed,
  // disabled) in one group, a divider and an image radio button on and
  // off. Records "check widgets shown" once both are up.
  kVTPMenuCheckWidgets = 1u << 5,
  // "Test Today": records "today " + today's date in UTC, written "Y-m-d".
  kVTPMenuToday = 1u << 6,
  // "Test Request": makes the public request that VTPRequest describes,
  // from callbacks it deletes right after the construction, starts it and
  // records "request returned running=B" (B its isRunning, 1 or 0). A
  // request made by createAsync is followed by one made by the constructor,
  // never started, and "request next async=B" (its isAsync). The request's
  // callbacks record "request success BODY" or "request failure CODE RAW"
  // (errorCode and rawErrorCode). The shutdown callback deletes a request
  // still there.
  kVTPMenuRequest = 1u << 7,
  // "Test Dialog": builds the modal dialog that the configuration's dialog
  // fields describe through the UI API's handles, shows it, and records
  // "dialog dismissButton N" once it has ended. Its callbacks record
  // "dialog default pressed", "dialog cancel pressed" and "dialog button
  // TEXT" (a button of the dialog's widgets), "dialog label TEXT" (a label
  // clicked).
  kVTPMenuDialog = 1u << 8,
  // "Test Fields Dialog" and "Test Fields Panel": the form of fields and
  // views of testfields.cpp, in a toolkit modal dialog titled "Fields" (run
  // modally; records "fields result N") or in a panel-kind window inside
  // the host's main window (left open until it is chosen again or the
  // product shuts down). The widgets record their events (see there).
  kVTPMenuFields = 1u << 9,
  // "Test Deferred Alerts": shows the deferred-alert window's layout (of
  // testfields.cpp), a floating dialog kept until shutdown; it records
  // "floating closed", "floating activated" and "floating deactivated".
  // "Test More Options": the floating dialog of testmoreoptions.cpp, whose
  // button lays its form out again; records "more options N".
  kVTPMenuFloating = 1u << 10,
  // "Test Timer": the first choice makes the timer "Vorlane Test Timer"
  // (0.5 s) and hands it to the dispatcher; each firing records "timer
  // fired TYPE same" (TYPE the current message's type, "same" when it is a
  // timer message for this timer, else "other"). A second choice destroys
  // the timer and records "timer destroyed".
  kVTPMenuTimer = 1u << 11,
  // "Test Combo Boxes Dialog" and "Test Combo Boxes Panel": the combo boxes
  // of testcombos.cpp in a toolkit modal dialog (records "combos result N")
  // or a panel-kind window.
  kVTPMenuCombos = 1u << 24,
  // "Test Values": in the dictionary of the current document's first art,
  // reads the integer "visits" (0 when missing), stores one more and the
  // art itself under "self", reads the art back and records "values
  // visits=N self=same" ("other" when the art read back is another, "none"
  // when none); then, for the document's current view, records "view
  // zoom=Z mode=M" and sets the zoom to what it read.
  kVTPMenuValues = 1u << 12,
  // "Test Hold Text": takes one more host reference on the whole text range
  // of the current document's first text frame and never gives it back;
  // records "text range held".
  kVTPMenuHoldText = 1u << 13,
  // "Test Popup Menus Dialog" and "Test Popup Menus Panel": the popup menus
  // of testpopups.cpp in a toolkit modal dialog (records "popups result
  // N") or a panel-kind window; they record "popup NAME changed INDEX
  // VALUE".
  kVTPMenuPopups = 1u << 14,
  // "Test Custom Widgets Dialog" and "Test Custom Widgets Panel": the
  // custom widgets of testcustom.cpp in a toolkit modal dialog (records
  // "custom result N") or a panel-kind window; they record their events
  // (see there).
  kVTPMenuCustom = 1u << 17,
  // "Test Borderless Dialog" and "Test Borderless Panel": two labels whose
  // pop-ups mirror the host panels of testborderless.cpp, in a toolkit modal
  // dialog (records "borderless result N") or a panel-kind window; the
  // panels' widgets record their events (see there). "Test Borderless
  // Prune" changes the shown form's tree behind its pop-up's back.
  kVTPMenuBorderless = 1u << 18,
  // "Test Help Panel", "Test Help Dialog" and "Test Handles Panel": the
  // host panel "Vorlane Help" of testhelppanel.cpp, kept until shutdown, a
  // modal dialog with the same web view, and the panel built through the
  // UI API's handles.
  kVTPMenuHelpPanel = 1u << 22,
  // "Test Colour Widgets Dialog" and "Test Colour Widgets Panel": the colour
  // wells, sliders and steppers of testcolors.cpp, in a toolkit modal dialog
  // or a panel-kind window, recording their events (see there).
  kVTPMenuColorWidgets = 1u << 28,
  // "Test Colour Handles": a colour well, a slider and a stepper made
  // through the UI API's handles in a modal dialog (testcolors.cpp).
  kVTPMenuColorHandles = 1u << 29,
  // "Test Entry Handles": a host panel with a popup menu, a combo box and a
  // flyout menu made through the UI API's handles (testentries.cpp).
  kVTPMenuEntryHandles = 1u << 20,
  // "Test Custom Handle": a host panel with custom widgets made through the
  // UI API's handles (testcustomhandle.cpp).
  kVTPMenuCustomHandle = 1u << 21,
  // Not a menu item: the tool "Vorlane Test Tool" of testtools.cpp, added at
  // start-up and destroyed at shutdown; it and the plug-in's tool callbacks
  // record their events (see there).
  kVTPMenuTool = 1u << 15,
  // "Test Listen Once": each choice listens for one "artboard added"
  // notification and unsubscribes in it (testlistenonce.h).
  kVTPMenuListenOnce = 1u << 16,
  // "Test Column View Dialog" and "Test Column View Panel": the column view
  // of testcolumns.cpp; its callbacks record "columns ..." events.
  kVTPMenuColumns = 1u << 26,
  // "Test Tree View Dialog" and "Test Tree View Panel": the tree and list
  // views of testtrees.cpp; their callbacks record "tree ..." and "list ...".
  kVTPMenuTrees = 1u << 27,
  // "Test Hier Column View Dialog" and "Test Hier Column View Panel": the
  // hierarchical column view of testhiercolumns.cpp; its callbacks record
  // "hcv ..." events.
  kVTPMenuHierColumns = 1u << 30,
  // "Test Tree Handles Dialog" and "Test Tree Handles Panel": the tree and
  // list views of testtreehandles.cpp made through the UI API's handles;
  // their callbacks record "htree ..." and "hlist ...".
  kVTPMenuTreeHandles = 1u << 31,
};

// The widgets of "Test Dialog", as bits.
enum VTPDialogWidget : uint32_t {
  // The buttons "Dismiss" (its callback dismisses the dialog) and "Other",
  // and the label "Name", with a tab order of the two buttons.
  kVTPDialogButtons = 1u << 0,
  // A gallery of every kind of button and label: text buttons in the three
  // styles, PNG and SVG image buttons with rollover, labels plain, bold,
  // italic, centred and right-justified, with each background shape, in
  // custom text colours, and PNG and SVG image labels.
  kVTPDialogGallery = 1u << 1,
  // Check boxes, a box, dividers and a radio group, each recording its
  // clicks with the states it reads (addChecks in testproduct.cpp).
  kVTPDialogChecks = 1u << 2,
  // Text fields and text views with a linked label, each recording its
  // value callbacks with the last key and text it read (addFields in
  // testproduct.cpp).
  kVTPDialogFields = 1u << 3,
};

// A standard button of "Test Dialog", as bits.
enum VTPDialogButton : int32_t {
  kVTPButtonShown = 1,
  kVTPButtonDismisses = 2,
};

// The alert of "Test Alert".
enum VTPAlertKind : int32_t {
  kVTPAlert = 0,     // alert(message)
  kVTPQuestion = 1,  // question(message, default text, cancel text) with callbacks
  kVTPShowAlert = 2  // showAlert with the three button texts and callbacks
};

// What "Test Request" makes (kVTPMenuRequest).
enum VTPRequestFlags : uint32_t {
  kVTPRequestPost = 1u << 0,   // a POST (else a GET)
  kVTPRequestAsync = 1u << 1,  // made by createAsync (else the constructor)
  // The callback deletes the request after recording: the success or the
  // failure callback.
  kVTPRequestDeleteInSuccess = 1u << 2,
  kVTPRequestDeleteInFailure = 1u << 3,
  // The product deletes the request right after starting it.
  kVTPRequestDeleteAfterStart = 1u << 4,
};

// The form of a POST.
enum VTPRequestForm : int32_t {
  kVTPFormEmpty = 0,       // an empty preference handle
  kVTPFormBool = 1,        // a Boolean preference
  kVTPFormDictionary = 2,  // a dictionary preference of requestForm's JSON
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
  // drops them. With 2, start-up also gets or adds the dictionary "layout"
  // holding the array "recent" and records "prefs keys KEY KEY ...
  // recent=N,N,..." (the keys of "Prefs" in order, the numbers in "recent");
  // pre-shutdown appends the new frequency to "recent". With 3, start-up
  // also reads the point "at", the colour "tint" and the font "face" of the
  // file "Host Values" beside it (adding (1.5, -2), (0.25, 0.5, 0.75, 1) and
  // the host's default font of size 9.5 when missing), records "prefs host
  // point=X,Y colour=R,G,B,A font=NAME SIZE", then moves the point by
  // (1, 1), makes red 1, takes the font "Serif" and saves that file. With 4,
  // start-up also gets or adds, in "Prefs", in its dictionary "shapes" and
  // in its array "shapeList", the artboard point "abPoint" (1, 1), the
  // artboard rectangle "abRect" (0, 0, 1, 1), the colour "colour" (1, 0, 0,
  // 1), the font "font" (the host's default, 12), the matrix "matrix"
  // (identity), the point "point" (0, 0), the rectangle "rect" (0, 0, 1, 1)
  // and the size "size" (1, 1) (in the array: elements 0 to 7, in that
  // order), records "prefs shapes WHERE abPoint=X,Y abRect=X,Y,W,H
  // colour=R,G,B,A font=NAME SIZE matrix=A,B,C,D,TX,TY point=X,Y
  // rect=X,Y,W,H size=W,H" for WHERE file, dictionary and array, then stores
  // (3, -4.5), (1, 2, -3, -4), (0.25, 0.5, 1, 0.75), "Serif" 9.5,
  // (2, 0.5, -0.5, 3, 10, -20), (-1.5, 2), (-1, 2, -30, -40.5) and
  // (0.125, 7), which pre-shutdown saves. With 5, the art colours of
  // testprefs.h; with 6, its styles.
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
  // "Test Request": VTPRequestFlags, its URL, the form kind (VTPRequestForm)
  // and a dictionary form's members as a JSON object (NUL-terminated).
  uint32_t requestFlags;
  char requestURL[256];
  int32_t requestFormKind;
  char requestForm[256];
  // What "Test Dialog" builds: its title, content size in points, the
  // default and cancel buttons (VTPDialogButton bits, and their titles,
  // empty for the standard texts) and its widgets (VTPDialogWidget bits).
  char dialogTitle[64];
  double dialogWidth;
  double dialogHeight;
  int32_t dialogDefault;
  char dialogDefaultTitle[32];
  int32_t dialogCancel;
  char dialogCancelTitle[32];
  uint32_t dialogWidgets;
  // Not 0: the setup hook registers a "StartupLog" stream of its own (its
  // lines recorded as startupLog's are), made on the heap, and the hook
  // named here (a phase bit of VTPCallback, whose callback the product then
  // registers, or kVTPTearDown) records "log let go" and deletes it; first,
  // when logTakenBack is not 0, it takes the stream back with a null
  // registration.
  uint32_t logLetGoAt;
  int32_t logTakenBack;
};

struct VTPControlSuite {
  // Function 0: what the product is to do.
  void (*GetConfiguration)(VTPConfiguration* configuration);
  // Function 1: records one event of the product, in order.
  void (*Record)(const char* event);
};
SP_SUITE_FUNCTION(VTPControlSuite, GetConfiguration, 0);
SP_SUITE_FUNCTION(VTPControlSuite, Record, 1);
