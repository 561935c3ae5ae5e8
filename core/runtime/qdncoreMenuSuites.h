// Not public API: the host suites of the menu-item and menu-group handles.
#pragma once

#include <AIMenu.h>
#include <AIUnicodeString.h>

#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace core {

// "AI Menu Suite" 11, acquired on first use; null when the host does not
// give it.
inline const AIMenuSuite* __menuSuite() {
  return aip::suite(aip::sAIMenu, kAIMenuSuite, kAIMenuSuiteVersion);
}

// Acquires "AI Menu Suite" 11 and "AI Unicode String Suite" 10 (for item
// texts) when they are not held yet.
inline void __acquireMenuSuites() {
  __menuSuite();
  aip::suite(aip::sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
}

}  // namespace core
}  // namespace qdn
