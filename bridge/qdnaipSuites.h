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

#include <AIContext.h>
#include <AIFilePath.h>
#include <AIFolders.h>
#include <AIFont.h>
#include <AIPreference.h>
#include <AIRuntime.h>
#include <AIStringFormatUtils.h>
#include <AIToolbox.h>
#include <AIURL.h>
#include <AIUnicodeString.h>
#include <AIUserInterfaceTheme.h>
#include <SPBlocks.h>
#include <SPPlugins.h>

namespace qdn {
namespace aip {

// --- Plug-in and application suites -----------------------------------------

// "AI Unicode String Suite" 10. The SDK's string classes (ai::UnicodeString)
// call the suite through this pointer, so it is the global one their header
// declares; qdnaipSuites.cpp defines it.
using ::sAIUnicodeString;

extern const SPBlocksSuite* sSPBlocks;  // "SP Blocks Suite" 2
extern const SPPluginsSuite* sSPPlugins;  // "SP Plug-ins Suite" 6
extern const AIContextSuite* sAIContext;  // "AI Context Suite" 10
extern const AIFilePathSuite* sAIFilePath;  // "AI File Path Suite" 8
extern const AIFoldersSuite* sAIFolders;  // "AI Folders Suite" 5
extern const AIPreferenceSuite* sAIPreference;  // "AI Preference Suite" 7
extern const AIRuntimeSuite* sAIRuntime;  // "AI Runtime Suite" 14
extern const AIStringFormatUtilsSuite* sAIStringFormatUtils;  // "AI String Format Utils Suite" 3
extern const AIToolboxSuite* sAIToolbox;  // "AI Toolbox Suite" 7
extern const AIURLSuite* sAIURL;  // "AI URL Suite" 3

// --- Document and art suites ------------------------------------------------

extern const AIFontSuite* sAIFont;  // "AI Font Suite" 6

// --- Text-engine suites -----------------------------------------------------

// --- User-interface suites --------------------------------------------------

extern const AIUIThemeSuite* sAIUITheme;  // "AI User Interface Theme Suite" 2

}  // namespace aip
}  // namespace qdn
