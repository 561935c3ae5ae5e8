// The maker's shell preferences: the preferences file in the user's local
// application-data folder with the shell's update-check values, the first-run
// welcome, the product's item in the shared "Kelmore Plugins" submenu of the
// host's Preferences menu, and the messages of start-up held back and shown
// together in one floating dialog 30 seconds after start-up.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreBoolPref.h"
#include "qdncoreCheckbox.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreLabel.h"
#include "qdncoreMenuGroup.h"
#include "qdncoreMenuItem.h"
#include "qdncoreModalDialog.h"
#include "qdncoreNumberPref.h"
#include "qdncorePreferences.h"
#include "qdncoreStringPref.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"

namespace qdn {
namespace core {
class InternetGET;
}  // namespace core
}  // namespace qdn

namespace km {

// Reads one number from `text`, a "," standing for the decimal point; true
// with `value` when a number begins the text (blanks skipped), false (and
// `value` untouched) for an empty text or one that does not.
bool parseDouble(const std::string& text, double& value);

// How the preferences file writes the date of the next update check.
constexpr char kCheckDateFormat[] = "Y-m-d";
// Days between automatic update checks when the file gives none.
constexpr int32_t kDefaultCheckInterval = 30;
// A number of days, from the file or the days field, truncated and held
// within the interval's 32-bit range (never wrapped), so that the clamp to
// 1..180 sees which side it lies on.
int32_t heldCheckInterval(double days);

// The shared submenu of the host's Preferences menu group.
extern const char* const kPreferencesGroupName;

// The maker's submenu `name` of the host's built-in group `parent`, shared
// by the maker's plug-ins: a group of that name that another plug-in made is
// adopted, else the group is made.
qdn::core::MenuGroup sharedMenuGroup(qdn::core::BuiltinMenuGroup parent, const std::string& name);

// A menu item of the plug-in's, made for `group` (or the built-in group) with
// `text`; one the host would not add (or whose group it would not make) is
// an empty item, told as any failure of the plug-in is: the user would find
// the command missing and hear nothing.
qdn::core::MenuItem addedMenuItem(const qdn::core::MenuGroup& group, const std::string& text,
                                  const qdn::core::Callback& callback);
qdn::core::MenuItem addedMenuItem(qdn::core::BuiltinMenuGroup group, const std::string& text,
                                  const qdn::core::Callback& callback);

class kmBasePrefs {
 public:
  kmBasePrefs();
  kmBasePrefs(const kmBasePrefs&) = delete;
  kmBasePrefs& operator=(const kmBasePrefs&) = delete;
  virtual ~kmBasePrefs();

  // Nothing in the shell itself.
  virtual void setDefaults();
  // Schedules the flush of the held-back messages, finds or makes the
  // preferences folder and file, loads and writes the values (queueing the
  // welcome on a first run).
  virtual void startup();
  // Builds the floating dialog of the held-back messages.
  virtual void postStartup();
  // Writes the values and destroys the shell's dialog windows.
  virtual void preShutdown();
  // Nothing in the shell itself.
  virtual void shutdown();
  // The plug-in shut down and lets go of this object, which goes once the
  // callbacks on the stack have returned: a callback of it whose showing
  // (a dialog, an alert) the host quit inside does nothing more once the
  // showing returns, and nothing is shown or written from now on.
  void markShutDown() { shutDown_ = true; }
  bool isShutDown() const { return shutDown_; }
  // Reads the shell's values from the file, adding what is missing with its
  // default (today, 30 days, automatic checks on).
  virtual void load();
  // Stores the shell's values into the file and writes it.
  virtual void save();
  // Loads (or reloads) the file at the preferences path; nothing while the
  // path is not known.
  virtual void openFile();
  // The (overridable) save.
  virtual void saveAll();
  // Holds the welcome text back for the dialog of start-up messages.
  virtual void showWelcome();

  // Adds "NAME..." to the shared "Kelmore Plugins" group, adopting a group
  // of that name that another plug-in made, else making it. The item does
  // nothing until its owner gives it a callback.
  void addPreferencesMenuItem(const std::string& productName);

  // Before the flush: holds `text` back; from the flush on: shows it at once
  // in an alert.
  void queueAlert(const std::string& text);
  // The flush, 30 seconds after start-up: the texts held back by now, one
  // blank line between each, go into the dialog, which is shown when there
  // are any.
  void showQueuedAlerts();
  // Makes the floating dialog of held-back messages (its text is put in at
  // the flush).
  void buildAlertDialog();

  // --- The update check ---
  // 90 seconds after start-up, once: the check when automatic checks are on
  // and due.
  void scheduledUpdateCheck();
  // Asks the maker's site for the newest version (a request still pending
  // is dropped); `manual`: the user asked, so every outcome is told.
  void checkForUpdate(bool manual);
  // The reply: a newer version (or any, when the user asked) shows the
  // update dialog; an unsupported or unlisted version is told when the
  // check was automatic; an empty reply or one that is no number is a
  // failed check, told when the user asked.
  void updateCheckReceived();
  // A request that failed: told when the user asked.
  void updateCheckFailed();
  // The interval held to 1..180 days, the next check that many days from
  // today; written.
  void scheduleNextCheck();
  // Makes the dialog "Update Vorlane" (post-startup).
  void buildUpdateDialog();
  // "Check for updates every": the days field follows it; switching it off
  // brings the advice.
  void autoCheckToggled();
  // While the days field is edited: only digits, Backspace, Delete and
  // changes without a key stand; any other key undoes its change.
  void filterDaysKey();
  // "Not Now": the days read (advice above 30), the next check set, written;
  // the dialog ends.
  void notNowClicked();
  // "Get Update": as "Not Now", then the download address (the beta with
  // Alt held) is probed and opened in the default browser.
  void getUpdateClicked();
  // The probe's outcome, either way: the download address is opened. When
  // the host would not open it, the user is told the address and the next
  // check stays as it was before "Get Update".
  void downloadProbeSucceeded();
  void downloadProbeFailed();
  const qdn::core::ModalDialog& updateDialog() const { return updateDialog_; }
  int32_t checkInterval() const { return checkFrequency_; }
  const std::string& nextCheckDate() const { return nextCheckDate_; }

  // The file's path; empty until the file's folder exists.
  const std::string& path() const { return path_; }
  bool firstRun() const { return firstRun_; }
  // Destroys the shell's dialogs (the update and held-back messages'
  // dialogs), saving nothing.
  void destroyDialogs();
  // On a first run, removes the file the start-up made, so that the next
  // run is the first again: for a launch that did not complete, which
  // showed no welcome and took no choice.
  void forgetFirstRun();
  const qdn::core::FloatingDialog& alertDialog() const { return alertDialog_; }

 protected:
  // Makes the value (just set by its owner) the member of the file under
  // its key, whatever the file held there; nothing for an empty value (no
  // file loaded). Serves every kind of the file's values.
  void store(const qdn::core::PrefData& value);
  // The file is written only once its path is known. The first write of
  // the run that fails is told to the user.
  void writeFile();
  void noAction() {}
  // The check 90 seconds after start-up, scheduled.
  void scheduleUpdateCheck();
  // Post-startup: a check that start-up could not schedule is scheduled
  // now; when that fails too, a check that was due is told as not made.
  void rescheduleUpdateCheck();
  // Drops the request of that slot, if any, and empties the slot.
  static void releaseRequest(qdn::core::InternetGET*& request);
  void daysCommitted();
  // The days field into the interval: 30 when it holds no number.
  void readDaysField(bool advice);
  // The steps of "Not Now"; `dismiss`: the dialog is ended too.
  void postpone(bool dismiss);
  // The download address in the default browser (see downloadProbeSucceeded).
  void openDownload();

  bool shutDown_ = false;
  bool firstRun_ = false;
  bool scheduledCheckRan_ = false;
  // Whether the check 90 seconds after start-up is scheduled.
  bool updateCheckScheduled_ = false;
  // When the flush of held-back notices is due (GetTickCount64); 0 before
  // start-up. Past it the flush has run, however it ended.
  uint64_t alertFlushDue_ = 0;
  // A save that failed was told to the user (once per run).
  bool saveFailureReported_ = false;
  qdn::core::StringPref checkDuePref_;
  qdn::core::NumberPref checkFrequencyPref_;
  qdn::core::BoolPref autoCheckPref_;
  qdn::core::Preferences prefs_;
  std::string path_;
  qdn::core::MenuGroup menuGroup_;
  qdn::core::MenuItem menuItem_;
  int32_t checkFrequency_ = 30;
  bool checkDue_ = true;
  bool autoCheck_ = true;
  std::string nextCheckDate_;
  qdn::core::ModalDialog updateDialog_;
  std::string lastDaysText_;
  qdn::core::TextField daysField_;
  qdn::core::Label updateMessage_;
  qdn::core::Checkbox autoCheckBox_;
  std::string downloadURL_;
  std::string downloadFileName_;
  // The check's request, and the download's: each in its own slot, so that
  // a check asked for while the site has yet to answer for a download never
  // drops the download the user asked for.
  qdn::core::InternetGET* pendingRequest_ = nullptr;
  qdn::core::InternetGET* pendingDownload_ = nullptr;
  bool manualCheck_ = false;
  // Whether a button of the update dialog ended its run.
  bool updateButtonRan_ = false;
  // The next check as it stood when "Get Update" was pressed, and whether
  // the host would not open the download since the dialog was shown.
  std::string dateBeforeDownload_;
  bool dueBeforeDownload_ = false;
  bool downloadUnopened_ = false;
  qdn::core::FloatingDialog alertDialog_;
  qdn::core::TextView alertText_;
};

}  // namespace km
