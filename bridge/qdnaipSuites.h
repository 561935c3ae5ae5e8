// The process-wide pointer of every host suite the system calls: one per
// (name, version), shared by every call site, null while the suite is not
// held. Call sites reach a suite through qdn::aip::suite (qdnaipSuite.h):
//
//   if (const AIArtSuite* art = qdn::aip::suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion))
//     art->GetArtType(handle, &type);
//
// Adding a suite takes one line in each file, in the group of its family:
//   here:              extern const AIArtSuite* sAIArt;  // "AI Art Suite" 21
//   qdnaipSuites.cpp:  const AIArtSuite* sAIArt = nullptr;
// and the include of the suite's host header above. The name of a pointer is
// "s" followed by the suite's table type without "Suite". The basic suite is
// not here: it is qdn::aip::basicSuite, stored by the entry point.
#pragma once

// --- Host suite headers -----------------------------------------------------

#include <AIUnicodeString.h>

namespace qdn {
namespace aip {

// --- Plug-in and application suites -----------------------------------------

// "AI Unicode String Suite" 10. The SDK's string classes (ai::UnicodeString)
// call the suite through this pointer, so it is the global one their header
// declares; qdnaipSuites.cpp defines it.
using ::sAIUnicodeString;

// --- Document and art suites ------------------------------------------------

// --- Text-engine suites -----------------------------------------------------

// --- User-interface suites --------------------------------------------------

}  // namespace aip
}  // namespace qdn
