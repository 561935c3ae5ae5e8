// The product's preferences: the shell's preferences with the product's two
// search options, kept in step between the globals and the preferences file.
#pragma once

#include "kmBasePrefs.h"
#include "qdncoreBoolPref.h"
#include "qdncoreCheckbox.h"
#include "qdncoreModalDialog.h"
#include "qdncoreRadioButton.h"

namespace km {

class kmPrefs : public kmBasePrefs {
 public:
  kmPrefs();
  ~kmPrefs() override;

  void setDefaults() override;
  // The shell's start-up, the product's item in "Kelmore Plugins", then the
  // file read once more.
  void startup() override;
  // The shell's dialogs, then the preferences dialog.
  void postStartup() override;
  // Every value written; the shell's dialog windows destroyed.
  void preShutdown() override;
  // The shell's dialogs and the preferences dialog, saving nothing.
  void destroyDialogs();
  void shutdown() override;
  // The shell's values, then "serialReport" and "skipLockedHidden" into the
  // globals (added with the globals' values when missing).
  void load() override;
  // The shell's save, then the two options from the globals, written again.
  void save() override;

  // "Kelmore Plugins>Vorlane...": the dialog, its controls set from the
  // globals; returns when it is dismissed.
  void showDialog();
  // The dialog's default button: the controls' states become the options,
  // which are written to the file.
  void acceptDialog();

  const qdn::core::ModalDialog& dialog() const { return dialog_; }

 private:
  void buildDialog();
  // The globals' options into the file's values (not written).
  void storeOptions();

  qdn::core::ModalDialog dialog_;
  qdn::core::BoolPref serialReportPref_;
  qdn::core::BoolPref skipLockedHiddenPref_;
  qdn::core::Checkbox skipLockedHidden_;
  qdn::core::RadioButton oneAtATime_;
  qdn::core::RadioButton allAtOnce_;
};

}  // namespace km
