/*
 * Reports and clears what one test could pass on to the next through process-wide objects.
 * objectsLeft only looks and names what it finds, while returnProcessStateToStart changes state:
 * it gives back suites, drops pending callbacks, and resets the host and the Windows layer. The
 * clock must have been recorded first, or it is set back to 0.
 */
#include "qdnTestProcessState.h"

#include <winauto.h>

#include <cstdint>

#include "qdnaipBasePlugin.h"
#include "qdnaipIllustrator.h"
#include "qdnaipLocalizer.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipScheduledCallback.h"
#include "qdnaipSuite.h"
#include "qdncorePlugin.h"
#include "qdnplatTimer.h"
#include "vhHost.h"

namespace qdntest {

namespace {

int64_t gClockAtStart = 0;

}  // namespace

void recordProcessStateAtStart() { gClockAtStart = winauto::systemTime(); }

std::string objectsLeft() {
  std::string left;
  const auto add = [&left](bool isLeft, const char* what) {
    // Names are joined with a comma only between them, so an empty result means that no check
    // found anything.
    if (!isLeft) return;
    if (!left.empty()) left += ", ";
    left += what;
  };
  add(qdn::aip::BasePlugin::instance() != nullptr, "the base plug-in");
  add(qdn::core::Plugin::instance() != nullptr, "the plug-in handle");
  add(qdn::aip::Illustrator::instance() != nullptr, "the host-application object");
  add(qdn::aip::Localizer::instance() != nullptr, "the localizer");
  add(qdn::plat::timerWindow != nullptr, "the timer window");
  add(vhost::Host::instance().pluginRef() != nullptr, "the plug-in library loaded by the host");
  return left;
}

void returnProcessStateToStart() {
  vhost::Host& host = vhost::Host::instance();
  host.clearFailures();
  // A registry made outside a plug-in's life (its first use makes one) gives
  // its suites back to the host, so that their slots are empty again.
  if (qdn::aip::existingPluginGlobals()) {
    // Giving the suites back goes through the host's basic suite, so it is set again when a test
    // left it null. The registry is deleted only after the release, since it holds the suites.
    if (!qdn::aip::basicSuite) qdn::aip::basicSuite = host.basicSuite();
    qdn::aip::releaseAllSuites();
    delete qdn::aip::existingPluginGlobals();
  }
  qdn::aip::basicSuite = nullptr;
  qdn::aip::setSuitesOpen(true);
  qdn::aip::deletePendingScheduledCallbacks();
  host.reset();
  winauto::clearRefusals();
  winauto::failNoMoreCalls();
  winauto::setCreationTimesKept(true);
  winauto::setLocalAppDataFolder("");
  winauto::setSystemTime(gClockAtStart);
}

}  // namespace qdntest
