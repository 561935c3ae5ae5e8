#include "kmBasePrefs.h"

#include <windows.h>

#include <memory>

#include "kmGlobals.h"
#include "qdnaipBasePlugin.h"
#include "qdncoreAlerts.h"
#include "qdncoreButton.h"
#include "qdncoreDate.h"
#include "qdncoreDispatcher.h"
#include "qdncoreFiles.h"
#include "qdncoreIllustrator.h"
#include "qdncorePlugin.h"
#include "qdncorePoint.h"
#include "qdncoreRect.h"
#include "qdncoreWebView.h"
#include "qdnutilsStrings.h"

namespace km {

const char* const kPreferencesGroupName = "Kelmore Plugins";

namespace {

using PrefsCallback = qdn::core::__Callback<kmBasePrefs>;

constexpr char kMakerFolder[] = "Kelmore";
constexpr double kAlertFlushDelay = 30;
// The preferences folder is its owner's alone: nobody else may read or
// rewrite what the product keeps there.
constexpr uint32_t kFolderMode = 0700;

// Whether a folder (not a file) is at the path.
bool folderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(qdn::utils::utf8ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether nothing is at the path: Windows finds neither the file nor its
// folder. A path it cannot look at now (access refused, a device failing)
// may well hold the user's file.
bool nothingAt(const std::string& path) {
  if (GetFileAttributesW(qdn::utils::utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::string today() { return qdn::core::Date::current().format(kCheckDateFormat); }

std::string productText(const char* text) { return std::string(kProductName) + text; }

}  // namespace

kmBasePrefs::kmBasePrefs() {}

kmBasePrefs::~kmBasePrefs() {
  releaseRequest(pendingRequest_);
  releaseRequest(pendingDownload_);
}

void kmBasePrefs::setDefaults() {}

void kmBasePrefs::shutdown() {}

void kmBasePrefs::startup() {
  scheduleUpdateCheck();
  // Without the flush nothing would show what is held back: every notice
  // then shows at once.
  alertFlushDue_ = GetTickCount64() + static_cast<uint64_t>(kAlertFlushDelay * 1000);
  qdn::core::Plugin* plugin = qdn::core::Plugin::instance();
  if (!plugin || !qdn::core::__IntDispatcherData::scheduleCallback(
                     plugin->dispatcher(), PrefsCallback(this, &kmBasePrefs::showQueuedAlerts), kAlertFlushDelay))
    gGlobals.deferredAlertsShown = true;

  firstRun_ = false;
  std::string folder = qdn::core::userDataFolder(kMakerFolder, true);
  // No base folder (Windows would not name the user's application-data
  // folder), a maker folder that Windows could not make or look at, or a
  // file or a link to nowhere (a drive not mounted) in its place: every
  // choice of the run would be lost, and that is told once. The run goes
  // without preferences and writes nothing: a stored file stays as it is
  // for the next run.
  if (!folderExists(folder)) {
    qdn::core::alerts::message(
        productText(": There was an error creating the preferences directory. Please report this as a bug."));
    return;
  }

  folder += std::string("\\") + kPreferencesFolder;
  if (!folderExists(folder) && !qdn::core::createFolder(folder, kFolderMode)) {
    qdn::core::alerts::message(
        productText(": There was an error creating the preferences directory. Please report this as a bug."));
    // The host may quit inside the alert: nothing more is made.
    if (shutDown_) return;
  }
  if (!folderExists(folder)) {
    qdn::core::alerts::message(
        productText(": There was an error verifying the preferences location. Please report this as a bug."));
    return;
  }

  // The help panel's browser keeps its data beside the preferences.
  qdn::core::WebView::setUserDataFolder(folder + "\\WebView2");
  path_ = folder + "\\Preferences";
  // What writes killed in earlier runs left behind: in the folder and, for
  // a file reached through a link, beside the file it leads to, where the
  // writes go.
  qdn::core::removeStaleTemporaryFilesBeside(path_);
  firstRun_ = nothingAt(path_);
  if (!qdn::core::loadPreferencesFile(path_, prefs_)) {
    qdn::core::alerts::message(
        productText(": There was an error loading the preferences file. Please report this as a bug."));
    // The file could not be read now (another program held it, a device
    // failed): it may hold every choice of the user, so this run writes
    // nothing over it, and its next run reads it again. Told once, here.
    path_.clear();
    firstRun_ = false;
    return;
  }
  if (firstRun_) showWelcome();
  load();
  saveAll();
}

void kmBasePrefs::forgetFirstRun() {
  if (!firstRun_ || path_.empty()) return;
  DeleteFileW(qdn::utils::utf8ToWide(path_).c_str());
  firstRun_ = false;
}

void kmBasePrefs::postStartup() {
  buildAlertDialog();
  buildUpdateDialog();
  rescheduleUpdateCheck();
}

void kmBasePrefs::preShutdown() {
  saveAll();
  destroyDialogs();
}

void kmBasePrefs::destroyDialogs() {
  updateDialog_.destroy();
  alertDialog_.destroy();
}

void kmBasePrefs::load() {
  const std::string now = today();
  // Without a file every value keeps its default.
  nextCheckDate_ = prefs_.getOrAddStringPref("vCheckDue", now, checkDuePref_) ? checkDuePref_.value() : now;
  // A number past the 32-bit range is held at its edge, not wrapped: the
  // clamp to 1..180 then gives what it gives for the stored number.
  checkFrequency_ = prefs_.getOrAddIntNumberPref("vCheckFreq", kDefaultCheckInterval, checkFrequencyPref_)
                        ? heldCheckInterval(static_cast<double>(checkFrequencyPref_.intValue()))
                        : kDefaultCheckInterval;
  autoCheck_ = prefs_.getOrAddBoolPref("autoVCheck", true, autoCheckPref_) ? autoCheckPref_.value() : true;
  // A text that is no date reads as 1970-01-01: the check is due.
  checkDue_ = qdn::core::Date::current() >= qdn::core::Date(nextCheckDate_);
}

void kmBasePrefs::save() {
  checkDuePref_.setValue(nextCheckDate_);
  store(checkDuePref_);
  checkFrequencyPref_.setInt(checkFrequency_);
  store(checkFrequencyPref_);
  autoCheckPref_.setValue(autoCheck_);
  store(autoCheckPref_);
  writeFile();
}

void kmBasePrefs::store(const qdn::core::PrefData& value) {
  // Where the file held another kind of value under the key (or null), the
  // load left `value` apart from the file, and what the user chose would
  // never be written: the member is replaced.
  prefs_.replace(value);
}

void kmBasePrefs::writeFile() {
  if (path_.empty() || shutDown_) return;
  if (prefs_.save(path_) || saveFailureReported_) return;
  saveFailureReported_ = true;
  queueAlert(productText(": There was an error saving the preferences file. Changes to the preferences will be "
                         "lost when the application quits."));
}

void kmBasePrefs::openFile() {
  if (path_.empty()) return;
  if (prefs_.isEmpty())
    qdn::core::loadPreferencesFile(path_, prefs_);
  else
    prefs_.load(path_);
}

void kmBasePrefs::saveAll() { save(); }

void kmBasePrefs::showWelcome() {
  queueAlert("Welcome to " + std::string(kProductName) +
             "! \n\nPlease note that the plugin's About Box has buttons for online documentation and support.");
}

qdn::core::MenuGroup sharedMenuGroup(qdn::core::BuiltinMenuGroup parent, const std::string& name) {
  qdn::core::Illustrator* host = qdn::core::Illustrator::instance();
  const int32_t count = host->menuGroupCount();
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<qdn::core::MenuGroup> group(host->menuGroupAt(i));
    if (!group || group->isBuiltin() || group->text() != name) continue;
    return qdn::core::MenuGroup(group->handle(), group->headerItem());
  }
  return qdn::core::MenuGroup(parent, name, true, false, false, false);
}

namespace {

// "MENU" read as a big-endian number: a menu item the host would not add.
constexpr int32_t kMenuItemRefused = 0x4D454E55;

qdn::core::MenuItem toldUnlessAdded(qdn::core::MenuItem item) {
  if (item.isEmpty()) qdn::aip::reportPluginError(kMenuItemRefused);
  return item;
}

}  // namespace

qdn::core::MenuItem addedMenuItem(const qdn::core::MenuGroup& group, const std::string& text,
                                  const qdn::core::Callback& callback) {
  return toldUnlessAdded(qdn::core::MenuItem(group, text, callback));
}

qdn::core::MenuItem addedMenuItem(qdn::core::BuiltinMenuGroup group, const std::string& text,
                                  const qdn::core::Callback& callback) {
  return toldUnlessAdded(qdn::core::MenuItem(group, text, callback));
}

void kmBasePrefs::addPreferencesMenuItem(const std::string& productName) {
  menuGroup_ = sharedMenuGroup(qdn::core::BuiltinMenuGroupPreferences, kPreferencesGroupName);
  menuItem_ = addedMenuItem(menuGroup_, productName + "...", PrefsCallback(this, &kmBasePrefs::noAction));
}

// --- Held-back messages ------------------------------------------------------------------

void kmBasePrefs::queueAlert(const std::string& text) {
  if (shutDown_) return;
  std::list<std::string>& held = gGlobals.deferredAlerts;
  // A flush that failed before it ran set nothing: past its time it counts
  // as run all the same.
  const bool flushed = gGlobals.deferredAlertsShown || (alertFlushDue_ && GetTickCount64() >= alertFlushDue_);
  if (flushed && held.empty()) {
    gGlobals.deferredAlertsShown = true;
    qdn::core::alerts::message(text);
    return;
  }
  held.push_back(text);
  // Notices a flush could not show are shown at this next chance, with
  // this one.
  if (flushed) showQueuedAlerts();
}

void kmBasePrefs::buildAlertDialog() {
  alertDialog_ = qdn::core::FloatingDialog(kProductName, qdn::core::Size(330, 192));
  const qdn::core::Rect textFrame(20, 20, 290, 120);
  alertText_ = qdn::core::TextView(textFrame, std::string(), true);
  alertDialog_.addWidget(alertText_);

  qdn::core::Button ok(qdn::core::Point(230, textFrame.bottom() + 24 + 6), "OK", 80);
  ok.setStyle(qdn::core::ButtonStyleDefault);
  const qdn::core::__Callback<qdn::core::FloatingDialog> hide(&alertDialog_, &qdn::core::FloatingDialog::hide);
  ok.setClickCallback(&hide);
  alertDialog_.addWidget(ok);
  alertDialog_.setSize(qdn::core::Size(330, ok.frame().bottom() + 20));
}

void kmBasePrefs::showQueuedAlerts() {
  // Set first, so that it holds however the showing ends: a notice queued
  // later never waits for a flush that has passed.
  gGlobals.deferredAlertsShown = true;
  std::list<std::string>& queued = gGlobals.deferredAlerts;
  if (queued.empty()) return;
  // Composed now, so that a text queued after the dialog was built is
  // shown too.
  std::string text;
  for (auto alert = queued.begin(); alert != queued.end(); ++alert)
    text += (alert == queued.begin() ? "" : "\n\n") + *alert;
  // The texts stay held until they show: a showing that fails is told, and
  // the next notice shows them all.
  alertText_.setText(text);
  alertDialog_.show();
  if (!alertDialog_.isVisible()) return;
  queued.clear();
}

}  // namespace km
