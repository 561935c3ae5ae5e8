// The library's one export: the host's way into the system.

#include <SPMessageData.h>
#include <SPPlugin.h>

#include "qdnaipSuite.h"

SPAPI_EXPORT SPErr PluginMain(const char* caller, const char* selector, void* message) {
  if (!caller || !selector) return kSPNoError;
  try {
    if (message) qdn::aip::basicSuite = static_cast<SPMessageData*>(message)->basic;
  } catch (...) {
  }
  return kSPNoError;
}
