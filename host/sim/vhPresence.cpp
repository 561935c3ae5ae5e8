/*
 * Gathers what the loaded plug-in has standing from the menus, the notifiers, the host and the
 * window system into one value, which can be compared with an earlier one or printed.
 */
#include "vhPresence.h"

#include <winauto.h>

#include "vhApplication.h"
#include "vhHost.h"
#include "vhMenus.h"
#include "vhNotifiers.h"

namespace vhost {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

// The lists compare element by element, so the same names in another order count as a difference.
bool Presence::operator==(const Presence& other) const {
  return menuItems == other.menuItems && notifiers == other.notifiers && timers == other.timers &&
         suites == other.suites && locks == other.locks && windows == other.windows &&
         windowTimers == other.windowTimers;
}

std::string Presence::text() const {
  return "menu items: " + joined(menuItems) + "\nactive notifiers: " + joined(notifiers) +
         "\nactive timers: " + joined(timers) + "\nsuites held: " + joined(suites) +
         "\nlocks: " + std::to_string(locks) + "\nwindows: " + std::to_string(windows) +
         "\nwindow timers: " + std::to_string(windowTimers) + "\n";
}

Presence pluginPresence() {
  Presence presence;
  // Counted before the check for a plug-in, so that windows and timers still there after unloading
  // show up. These two counts take in everything listed, whichever code made it.
  presence.windows = winauto::listWindows().size();
  presence.windowTimers = winauto::listTimers().size();
  Host& host = Host::instance();
  if (!host.pluginLoaded()) return presence;
  const SPPluginRef plugin = host.pluginRef();
  for (AIMenuItemHandle item : Menus::instance().items())
    if (item->plugin == plugin) presence.menuItems.push_back(item->key);
  const Notifiers& notifiers = Notifiers::instance();
  // Stopped notifiers stay in the host's list, hence the test of the active flag besides the
  // owner.
  for (AINotifierHandle notifier : notifiers.notifiers())
    if (notifier->plugin == plugin && notifier->active) presence.notifiers.push_back(notifier->name);
  for (AITimerHandle timer : notifiers.timers())
    if (timer->plugin == plugin && timer->active) presence.timers.push_back(timer->name);
  for (const SuiteKey& suite : host.suitesStillAcquired())
    presence.suites.push_back(suite.first + " " + std::to_string(suite.second));
  presence.locks = Application::instance().pluginLocks();
  return presence;
}

}  // namespace vhost
