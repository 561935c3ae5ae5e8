#include "kmPrefs.h"

#include "kmGlobals.h"

namespace km {

kmPrefs::kmPrefs() {}

kmPrefs::~kmPrefs() {}

void kmPrefs::setDefaults() {}

void kmPrefs::shutdown() {}

void kmPrefs::startup() {
  kmBasePrefs::startup();
  addPreferencesMenuItem(kProductName);
  openFile();
  load();
}

void kmPrefs::postStartup() { kmBasePrefs::postStartup(); }

void kmPrefs::preShutdown() {
  kmBasePrefs::preShutdown();
  save();
  kmBasePrefs::preShutdown();
  saveAll();
}

void kmPrefs::load() {
  kmBasePrefs::load();
  // Without a file the globals keep their values.
  if (prefs_.getOrAddBoolPref("serialReport", gGlobals.serialReport, serialReportPref_))
    gGlobals.serialReport = serialReportPref_.value();
  if (prefs_.getOrAddBoolPref("skipLockedHidden", gGlobals.skipLockedHidden, skipLockedHiddenPref_))
    gGlobals.skipLockedHidden = skipLockedHiddenPref_.value();
}

void kmPrefs::save() {
  kmBasePrefs::save();
  skipLockedHiddenPref_.setValue(gGlobals.skipLockedHidden);
  serialReportPref_.setValue(gGlobals.serialReport);
  writeFile();
}

}  // namespace km
