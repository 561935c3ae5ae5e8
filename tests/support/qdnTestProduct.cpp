#include "qdnTestProduct.h"

#include "vhHost.h"

namespace qdntest {

namespace {

VTPConfiguration theConfiguration{1, 0, 0, 0, 0, 0};
std::vector<std::string> theEvents;

void getConfiguration(VTPConfiguration* configuration) {
  if (configuration) *configuration = theConfiguration;
}

void record(const char* event) { theEvents.push_back(event ? event : ""); }

const VTPControlSuite kControlSuite = {&getConfiguration, &record};
vhost::SuiteRegistration registration(kVTPControlSuite, kVTPControlSuiteVersion, &kControlSuite);

}  // namespace

void TestProduct::reset() {
  theConfiguration = VTPConfiguration{1, 0, 0, 0, 0, 0};
  theEvents.clear();
}

void TestProduct::setSetupResult(bool result) { theConfiguration.setupResult = result ? 1 : 0; }

void TestProduct::setCallbacks(uint32_t callbacks, uint32_t throwing) {
  theConfiguration.callbacks = callbacks;
  theConfiguration.throwing = throwing;
}

void TestProduct::setStartupLog(bool record) { theConfiguration.startupLog = record ? 1 : 0; }

void TestProduct::setPreferences(bool keep) { theConfiguration.preferences = keep ? 1 : 0; }

void TestProduct::setMenus(uint32_t menus) { theConfiguration.menus = menus; }

const std::vector<std::string>& TestProduct::events() { return theEvents; }

std::vector<std::string> TestProduct::eventsStartingWith(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& event : theEvents)
    if (event.compare(0, prefix.size(), prefix) == 0) found.push_back(event);
  return found;
}

}  // namespace qdntest
