// The test's side of the test product in "Vorlane Test.aip": what the
// product does when the plug-in starts, and what it recorded. The simulated
// host offers the product's control suite (vtpControlSuite.h) as long as
// this file is linked into the test program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vtpControlSuite.h"

namespace qdntest {

class TestProduct {
 public:
  // Setup succeeds, no callback is registered, nothing throws, no request;
  // no events and no listener.
  static void reset();

  // What the product's setup hook answers.
  static void setSetupResult(bool result);
  // The callbacks (VTPCallback bits) the setup hook registers, and those of
  // them that throw.
  static void setCallbacks(uint32_t callbacks, uint32_t throwing = 0);

  // Whether the setup hook registers a "StartupLog" stream whose lines
  // become events ("log: " + the line).
  static void setStartupLog(bool record);
  // Whether the setup hook registers a "StartupLog" stream of its own
  // instead, which it lets go (deletes) at the hook `letGoAt` names
  // (VTPConfiguration::logLetGoAt; 0: it keeps it), taking it back first
  // with a null registration when `takenBack` says so.
  static void setOwnStartupLog(uint32_t letGoAt, bool takenBack);

  // Whether the product keeps options in its preferences file
  // (VTPConfiguration::preferences): 0 none, 1 the options, 2 with nested
  // ones, 3 with host-typed values.
  static void setPreferences(int32_t keep);

  // The menu items (VTPMenu bits) the product adds at start-up.
  static void setMenus(uint32_t menus);

  // The URL the product's post-startup callback gets asynchronously
  // (VTPConfiguration::getURL); empty: none.
  static void setGetURL(const std::string& url);

  // What the product's "Test Alert" item shows (VTPConfiguration's alert
  // fields).
  static void setAlert(VTPAlertKind kind, const std::string& message, const std::string& defaultText = "",
                       const std::string& cancelText = "", const std::string& otherText = "");

  // The client notifiers the product registers at start-up, by notifier
  // type, and the positions among them of those it registers disabled
  // (VTPConfiguration::notifierTypes).
  static void setNotifiers(const std::vector<int32_t>& types, const std::vector<size_t>& disabled = {});

  // What the product's "Test Request" item makes (VTPConfiguration's
  // request fields).
  static void setRequest(uint32_t flags, const std::string& url, VTPRequestForm form = kVTPFormEmpty,
                         const std::string& formJSON = "");
  // What the product's "Test Dialog" item builds (VTPConfiguration's dialog
  // fields).
  static void setDialog(const std::string& title, double width, double height, int32_t defaultButton,
                        int32_t cancelButton, uint32_t widgets, const std::string& defaultTitle = "",
                        const std::string& cancelTitle = "");

  // Called with each event as the product records it, while the product
  // runs (reset removes it).
  static void setEventListener(std::function<void(const std::string&)> listener);

  // The product's events since the last reset, in order.
  static const std::vector<std::string>& events();
  // The events that begin with `prefix`.
  static std::vector<std::string> eventsStartingWith(const std::string& prefix);
};

}  // namespace qdntest
