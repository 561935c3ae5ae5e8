// The maker's shell preferences: the preferences file in the user's local
// application-data folder with the shell's update-check values, the first-run
// welcome, the product's item in the shared "Kelmore Plugins" submenu of the
// host's Preferences menu, and the messages of start-up held back and shown
// together in one floating dialog 30 seconds after start-up.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreBoolPref.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreMenuGroup.h"
#include "qdncoreMenuItem.h"
#include "qdncoreNumberPref.h"
#include "qdncorePreferences.h"
#include "qdncoreStringPref.h"
#include "qdncoreTextView.h"

namespace km {

// The shared submenu of the host's Preferences menu group.
extern const char* const kPreferencesGroupName;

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

  // The file's path; empty until the file's folder exists.
  const std::string& path() const { return path_; }
  bool firstRun() const { return firstRun_; }
  const qdn::core::FloatingDialog& alertDialog() const { return alertDialog_; }

 protected:
  // The file is written only once its path is known.
  void writeFile();
  void noAction() {}

  bool firstRun_ = false;
  bool scheduledCheckRan_ = false;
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
  qdn::core::FloatingDialog alertDialog_;
  qdn::core::TextView alertText_;
};

}  // namespace km
