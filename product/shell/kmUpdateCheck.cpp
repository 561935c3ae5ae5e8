// The shell's update check: the request to the maker's site 90 seconds after
// start-up (when automatic checks are on and due) or on demand, the update
// dialog with its check interval, and the download address opened in the
// default browser.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "kmBasePrefs.h"
#include "kmGlobals.h"
#include "qdncoreAlerts.h"
#include "qdncoreButton.h"
#include "qdncoreClipboard.h"
#include "qdncoreDate.h"
#include "qdncoreDispatcher.h"
#include "qdncoreDuration.h"
#include "qdncoreIllustrator.h"
#include "qdncoreInternet.h"
#include "qdncorePlugin.h"
#include "qdncorePoint.h"
#include "qdncoreRect.h"

namespace km {

namespace {

using UpdateCheckCallback = qdn::core::__Callback<kmBasePrefs>;

constexpr char kProductCode[] = "VORL23";
constexpr double kVersionNumber = 25.11;
constexpr double kUpdateCheckDelay = 90;
constexpr int32_t kShortestInterval = 1;
constexpr int32_t kLongestInterval = 180;
constexpr char kAltKey = 2;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string product(const std::string& before, const std::string& after) {
  return before + kProductName + after;
}

std::string adviceText() {
  return product("Update checks to this version of ", " are recommended at least every 30 days.");
}

// The reply read as a number: blanks skipped, then the longest number at the
// start; false when the reply does not begin with one.
bool replyNumber(const std::string& reply, double& value) {
  std::istringstream in(reply);
  in.imbue(std::locale::classic());
  in >> value;
  return !in.fail();
}

// The most of the site's reply the update dialog shows, in bytes.
constexpr size_t kShownReplyLength = 64;

// White space: blanks, tabs and line ends.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

// What the dialog shows of the reply: its first line that is not blank
// (the version is read past blank lines too), other control characters as
// blanks, cut to kShownReplyLength bytes (never inside a UTF-8 character)
// with "..." when cut. A site may send anything, of any length, after the
// version.
std::string shownReply(const std::string& reply) {
  size_t start = 0;
  for (size_t at = 0; at < reply.size() && isBlank(reply[at]); ++at)
    if (reply[at] == '\r' || reply[at] == '\n') start = at + 1;
  const size_t end = std::min(reply.find_first_of("\r\n", start), start + kShownReplyLength + 1);
  std::string line = reply.substr(start, end - start);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  if (line.size() <= kShownReplyLength) return line;
  size_t cut = kShownReplyLength;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return line.substr(0, cut) + "...";
}

}  // namespace

int32_t heldCheckInterval(double days) {
  const double limit = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(std::min(std::max(days, -limit), limit)));
}

bool parseDouble(const std::string& text, double& value) {
  if (text.empty()) return false;
  const std::string dotted = replaceAll(text, ",", ".");
  double read = 0;
  if (std::sscanf(dotted.c_str(), "%lf", &read) != 1) return false;
  value = read;
  return true;
}

// --- The request -------------------------------------------------------------------------

void kmBasePrefs::scheduleUpdateCheck() {
  qdn::core::Plugin* plugin = qdn::core::Plugin::instance();
  updateCheckScheduled_ =
      plugin && qdn::core::__IntDispatcherData::scheduleCallback(
                    plugin->dispatcher(), UpdateCheckCallback(this, &kmBasePrefs::scheduledUpdateCheck),
                    kUpdateCheckDelay) != 0;
}

void kmBasePrefs::rescheduleUpdateCheck() {
  if (updateCheckScheduled_) return;
  scheduleUpdateCheck();
  if (updateCheckScheduled_ || !autoCheck_ || !checkDue_) return;
  queueAlert(product("The automatic update check for ", " could not be started this time.") +
             " To check now, choose \"Check for updates\" in the About box.");
}

// One update dialog at a time: the automatic check gives way to a check
// the user asked for (its request pending, or its dialog or alert up), whose
// answer it would only repeat.
void kmBasePrefs::scheduledUpdateCheck() {
  if (scheduledCheckRan_) return;
  scheduledCheckRan_ = true;
  if (manualCheck_ || updateDialog_.isVisible()) return;
  if (autoCheck_ && checkDue_) checkForUpdate(false);
}

void kmBasePrefs::checkForUpdate(bool manual) {
  manualCheck_ = manual;
  releaseRequest(pendingRequest_);
  pendingRequest_ = qdn::core::InternetGET::createAsync(
      std::string(kMakerWebSite) + "/check/currentversion.php?p=" + kProductCode,
      UpdateCheckCallback(this, &kmBasePrefs::updateCheckReceived),
      UpdateCheckCallback(this, &kmBasePrefs::updateCheckFailed));
  if (pendingRequest_) pendingRequest_->start();
}

void kmBasePrefs::releaseRequest(qdn::core::InternetGET*& request) {
  // Also inside the request's own callback: its state lives on until the
  // callback has returned.
  delete request;
  request = nullptr;
}

void kmBasePrefs::updateCheckReceived() {
  if (!pendingRequest_) return;
  std::string reply = pendingRequest_->response();
  releaseRequest(pendingRequest_);
  // A text saved with a byte-order mark begins with it.
  if (reply.compare(0, sizeof kByteOrderMark - 1, kByteOrderMark) == 0) reply.erase(0, sizeof kByteOrderMark - 1);

  // An empty reply, or one that is no number (an error page sent as a
  // success), is a failed check.
  double version = 0;
  if (reply.empty() || !replyNumber(reply, version)) {
    if (manualCheck_) {
      qdn::core::alerts::message(product("Software update check for ", " plugin failed.") +
                                 " Please look for a product update on " + kMakerWebSite +
                                 ", and contact our support at " + supportPage() + " if the problem persists.");
      if (shutDown_) return;
    }
    manualCheck_ = false;
    return;
  }
  if (version > kVersionNumber) {
    updateMessage_.setText(product("", " (version ") + kVersionText + ") update is available: " + shownReply(reply));
  } else if (manualCheck_) {
    updateMessage_.setText(product("Your ", " plugin is up to date."));
  } else {
    // Nothing newer: the check stays due, and runs again at the next start.
    if (version == -1)
      queueAlert(product("This version of ", " is not currently supported."));
    else if (version == 0)
      queueAlert(product("The plugin ", " is not currently listed.") + " Please contact our support at " +
                 supportPage() + " about it.");
    return;
  }

  daysField_.setText(lastDaysText_);
  autoCheckBox_.setState(autoCheck_ ? 1 : 0);
  if (autoCheck_)
    daysField_.focus();
  else
    daysField_.blur();
  updateButtonRan_ = false;
  downloadUnopened_ = false;
  updateDialog_.show();
  // The host quit while the dialog was up.
  if (shutDown_) return;
  // Enter and Escape end the dialog as "Not Now" does, so that the interval
  // typed is kept.
  if (!updateButtonRan_) postpone(false);
  if (shutDown_) return;
  // A download the host would not open left the next check where it was.
  if (!downloadUnopened_) {
    scheduleNextCheck();
    checkDue_ = false;
  }
  manualCheck_ = false;
}

void kmBasePrefs::updateCheckFailed() {
  std::string text = product("Unable to establish internet connection to check for ", " plugin update: ");
  // The system's message ends its line; the alert does not.
  if (pendingRequest_) {
    const std::string error = pendingRequest_->errorText();
    size_t end = error.size();
    while (end > 0 && isBlank(error[end - 1])) --end;
    text += error.substr(0, end);
  }
  releaseRequest(pendingRequest_);
  if (manualCheck_) queueAlert(text);
  if (shutDown_) return;
  manualCheck_ = false;
}

void kmBasePrefs::scheduleNextCheck() {
  checkFrequency_ = std::min(std::max(checkFrequency_, kShortestInterval), kLongestInterval);
  nextCheckDate_ = (qdn::core::Date::current() + qdn::core::Duration(checkFrequency_)).format(kCheckDateFormat);
  checkDue_ = false;
  saveAll();
}

// --- The update dialog --------------------------------------------------------------------

void kmBasePrefs::buildUpdateDialog() {
  using qdn::core::Point;
  updateDialog_ = qdn::core::ModalDialog(product("Update ", ""), qdn::core::Size(320, 200));

  updateMessage_ = qdn::core::Label(Point(20, 20), product("An update to ", " plugin is available."), 270);
  updateMessage_.setHeight(96);
  updateMessage_.setBold(false);
  updateDialog_.addWidget(updateMessage_);

  autoCheckBox_ = qdn::core::Checkbox(Point(20, 132), "Check for updates every", 165, autoCheck_ ? 1 : 0);
  const UpdateCheckCallback toggled(this, &kmBasePrefs::autoCheckToggled);
  autoCheckBox_.setClickCallback(&toggled);
  updateDialog_.addWidget(autoCheckBox_);

  lastDaysText_ = std::to_string(checkFrequency_);
  daysField_ = qdn::core::TextField(Point(184, 130), lastDaysText_, 40);
  daysField_.setJustification(20);
  daysField_.setEnabled(autoCheck_);
  const UpdateCheckCallback committed(this, &kmBasePrefs::daysCommitted);
  daysField_.setValueChangedCallback(&committed);
  const UpdateCheckCallback filter(this, &kmBasePrefs::filterDaysKey);
  daysField_.setValueChangingCallback(&filter);
  updateDialog_.addWidget(daysField_);

  updateDialog_.addWidget(qdn::core::Label(Point(daysField_.frame().right() + 4, 132), "days", 36));

  qdn::core::Button notNow(Point(20, 164), "Not Now", 135);
  notNow.setStyle(qdn::core::ButtonStyleCancel);
  const UpdateCheckCallback notNowClick(this, &kmBasePrefs::notNowClicked);
  notNow.setClickCallback(&notNowClick);
  updateDialog_.addWidget(notNow);

  qdn::core::Button getUpdate(Point(165, 164), "Get Update", 135);
  getUpdate.setStyle(qdn::core::ButtonStyleDefault);
  const UpdateCheckCallback getUpdateClick(this, &kmBasePrefs::getUpdateClicked);
  getUpdate.setClickCallback(&getUpdateClick);
  updateDialog_.addWidget(getUpdate);
}

void kmBasePrefs::autoCheckToggled() {
  const int32_t state = autoCheckBox_.state();
  autoCheck_ = state == 1;
  if (state == 1) {
    daysField_.setEnabled(true);
    daysField_.focus();
    return;
  }
  daysField_.setEnabled(false);
  autoCheckBox_.blur();
  queueAlert("Are you sure you want to disable this? " + adviceText());
}

void kmBasePrefs::daysCommitted() { daysField_.blur(); }

void kmBasePrefs::filterDaysKey() {
  const std::string key = daysField_.lastKey();
  const unsigned char first = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
  const std::string edited = daysField_.text();
  // The change replaced the bytes between what the two texts share at
  // their start and at their end: the caret or selection stood there before
  // it.
  size_t start = 0;
  while (start < edited.size() && start < lastDaysText_.size() && edited[start] == lastDaysText_[start]) ++start;
  size_t end = 0;
  while (end < edited.size() - start && end < lastDaysText_.size() - start &&
         edited[edited.size() - 1 - end] == lastDaysText_[lastDaysText_.size() - 1 - end])
    ++end;
  // Digits typed stand, and so do Delete's character and the private-use
  // key characters. A change without a typed character (a paste, a cut,
  // Backspace, Delete, a drop) stands when what it put in is digits alone.
  bool stands = (first >= '0' && first <= '9') || first == 127 || first == 0xEF;
  if (first < 0x20) {
    stands = true;
    for (size_t i = start; i < edited.size() - end; ++i)
      if (edited[i] < '0' || edited[i] > '9') stands = false;
  }
  if (stands) {
    lastDaysText_ = edited;
    return;
  }
  // The refused change goes, the caret or selection back where it stood.
  daysField_.setText(lastDaysText_);
  daysField_.setSelection(static_cast<int32_t>(start), static_cast<int32_t>(lastDaysText_.size() - end - start));
}

void kmBasePrefs::readDaysField(bool advice) {
  double days = 0;
  if (!parseDouble(daysField_.text(), days) || std::isnan(days)) {
    checkFrequency_ = kDefaultCheckInterval;
    return;
  }
  if (advice && days > 30) queueAlert(adviceText());
  // Clamped to 1..180 when the next date is set.
  checkFrequency_ = heldCheckInterval(days);
}

// Each step that may show an alert (the advice, a save that failed) is
// the last when the host quit inside it; the dialog still ends.
void kmBasePrefs::postpone(bool dismiss) {
  auto shutDown = [&] {
    if (!shutDown_) return false;
    if (dismiss) updateDialog_.dismiss();
    return true;
  };
  if (shutDown()) return;
  readDaysField(true);
  if (shutDown()) return;
  scheduleNextCheck();
  if (shutDown()) return;
  autoCheck_ = autoCheckBox_.state() == 1;
  readDaysField(false);
  scheduleNextCheck();
  if (shutDown()) return;
  save();
  if (shutDown()) return;
  saveAll();
  if (shutDown()) return;
  if (dismiss) updateDialog_.dismiss();
}

void kmBasePrefs::notNowClicked() {
  updateButtonRan_ = true;
  postpone(true);
}

void kmBasePrefs::getUpdateClicked() {
  updateButtonRan_ = true;
  // Once the plug-in shut down (before the click, or inside the advice or
  // a failed save's alert) the dialog only ends.
  auto shutDown = [&] {
    if (!shutDown_) return false;
    updateDialog_.dismiss();
    return true;
  };
  if (shutDown()) return;
  const bool beta = (qdn::core::currentModifierKeys() & kAltKey) != 0;
  dateBeforeDownload_ = nextCheckDate_;
  dueBeforeDownload_ = checkDue_;
  readDaysField(true);
  if (shutDown()) return;
  scheduleNextCheck();
  if (shutDown()) return;
  autoCheck_ = autoCheckBox_.state() == 1;
  updateDialog_.dismiss();
  saveAll();
  if (shutDown_) return;

  qdn::core::Illustrator* host = qdn::core::Illustrator::instance();
  const std::string suffix = beta ? "_beta" : "";
  downloadFileName_ = std::string(kProductCode) + "-" + std::to_string(host->majorVersion()) + "x" +
                      std::to_string(host->bitness());
  downloadURL_ = std::string(kMakerWebSite) + "/software/plugins/win" + suffix + "/" + downloadFileName_ + suffix + ".zip";

  releaseRequest(pendingDownload_);
  pendingDownload_ = qdn::core::InternetGET::createAsync(downloadURL_,
                                                         UpdateCheckCallback(this, &kmBasePrefs::downloadProbeSucceeded),
                                                         UpdateCheckCallback(this, &kmBasePrefs::downloadProbeFailed));
  if (pendingDownload_)
    pendingDownload_->start();
  else
    openDownload();
}

void kmBasePrefs::downloadProbeSucceeded() {
  releaseRequest(pendingDownload_);
  openDownload();
}

void kmBasePrefs::openDownload() {
  if (openInDefaultBrowser(downloadURL_) || shutDown_) return;
  // No download started: the press puts the next check off no more than
  // the dialog's own end would have, and the check stays as due as it was.
  downloadUnopened_ = true;
  nextCheckDate_ = dateBeforeDownload_;
  checkDue_ = dueBeforeDownload_;
  saveAll();
}

void kmBasePrefs::downloadProbeFailed() { downloadProbeSucceeded(); }

}  // namespace km
