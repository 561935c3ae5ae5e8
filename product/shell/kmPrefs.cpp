/*
 * Keeps the two search options in step between gGlobals, the preferences file and a modal dialog.
 * The globals are the working copy: load() fills them from the file, showDialog() sets the
 * controls from them, and acceptDialog() carries the controls back and writes the file. The dialog
 * is built after start-up, once the menu item that shows it exists.
 */
#include "kmPrefs.h"

#include "kmBaseGlobals.h"
#include "kmGlobals.h"
#include "qdncoreBox.h"
#include "qdncorePreferences.h"
#include "qdncorePoint.h"
#include "qdncoreRect.h"

namespace km {

namespace {

// Renaming a key loses the saved choice: load() would add the new key with the global's value.
const char* const kSerialReportKey = "serialReport";
const char* const kSkipLockedHiddenKey = "skipLockedHidden";

using kmPrefsCallback = qdn::core::__Callback<kmPrefs>;

}  // namespace

kmPrefs::kmPrefs() {}

kmPrefs::~kmPrefs() {}

void kmPrefs::setDefaults() {}

void kmPrefs::shutdown() {}

void kmPrefs::startup() {
  kmBasePrefs::startup();
  // The host may quit inside an alert of the folder's: nothing more is made.
  if (shutDown_ || hostQuit()) return;
  addPreferencesMenuItem(kProductName);
  menuItem_.setCallback(kmPrefsCallback(this, &kmPrefs::showDialog));
  openFile();
  load();
}

void kmPrefs::postStartup() {
  kmBasePrefs::postStartup();
  buildDialog();
}

void kmPrefs::preShutdown() {
  kmBasePrefs::preShutdown();
  save();
  dialog_.destroy();
  kmBasePrefs::preShutdown();
  saveAll();
}

// Not virtual in the shell: only a call on a kmPrefs also destroys the preferences dialog.
void kmPrefs::destroyDialogs() {
  kmBasePrefs::destroyDialogs();
  dialog_.destroy();
}

// Each global is its own default: a file without "serialReport" gains it as true while the global
// still has its initial value.
void kmPrefs::load() {
  kmBasePrefs::load();
  // Without a file the globals keep their values.
  if (prefs_.getOrAddBoolPref(kSerialReportKey, gGlobals.serialReport, serialReportPref_))
    gGlobals.serialReport = serialReportPref_.value();
  if (prefs_.getOrAddBoolPref(kSkipLockedHiddenKey, gGlobals.skipLockedHidden, skipLockedHiddenPref_))
    gGlobals.skipLockedHidden = skipLockedHiddenPref_.value();
}

void kmPrefs::save() {
  kmBasePrefs::save();
  // The shell's save has already written the file, so the options need a second write.
  storeOptions();
  writeFile();
}

void kmPrefs::storeOptions() {
  skipLockedHiddenPref_.setValue(gGlobals.skipLockedHidden);
  store(skipLockedHiddenPref_);
  serialReportPref_.setValue(gGlobals.serialReport);
  store(serialReportPref_);
}

void kmPrefs::buildDialog() {
  using qdn::core::ModalDialog;
  const kmPrefsCallback accept(this, &kmPrefs::acceptDialog);
  const kmPrefsCallback cancel(this, &kmPrefs::noAction);
  dialog_ = ModalDialog(std::string(kProductName) + " Preferences", qdn::core::Size(300, 108),
                        ModalDialog::ButtonOptions(true, &accept, true), ModalDialog::ButtonOptions(true, &cancel, true));

  const qdn::core::Rect boxFrame(16, 16, 268, 63);
  dialog_.addWidget(qdn::core::Box(boxFrame, "Reporting method:"));
  oneAtATime_ = qdn::core::RadioButton(qdn::core::Point(24, 38), "One at a time", 120, 0);
  dialog_.addWidget(oneAtATime_);
  allAtOnce_ = qdn::core::RadioButton(qdn::core::Point(24, 56), "All at once", 120, 0);
  dialog_.addWidget(allAtOnce_);
  {
    qdn::core::RadioButtonGroup group;
    group.addRadioButton(oneAtATime_);
    group.addRadioButton(allAtOnce_);
  }
  skipLockedHidden_ =
      qdn::core::Checkbox(qdn::core::Point(16, boxFrame.bottom() + 12), "Skip locked or hidden items", 268, 0);
  dialog_.addWidget(skipLockedHidden_);
}

void kmPrefs::showDialog() {
  // Set at each showing, so that choices abandoned with Cancel do not reappear.
  skipLockedHidden_.setState(gGlobals.skipLockedHidden ? 1 : 0);
  oneAtATime_.setChecked(gGlobals.serialReport);
  allAtOnce_.setChecked(!gGlobals.serialReport);
  dialog_.show();
}

void kmPrefs::acceptDialog() {
  gGlobals.skipLockedHidden = skipLockedHidden_.state() == 1;
  // One button decides for the pair: with "All at once" chosen its state is not 1, giving false.
  gGlobals.serialReport = oneAtATime_.state() == 1;
  storeOptions();
  writeFile();
}

}  // namespace km
