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

#include <AIArtboard.h>
#include <AIContext.h>
#include <AIDocument.h>
#include <AIDocumentList.h>
#include <AIDocumentView.h>
#include <AIFilePath.h>
#include <AIFolders.h>
#include <AIFont.h>
#include <AIIsolationMode.h>
#include <AILayer.h>
#include <AIMatchingArt.h>
#include <AIMdMemory.h>
#include <AIPreference.h>
#include <AIRuntime.h>
#include <AIStringFormatUtils.h>
#include <AITextFrame.h>
#include <AIToolbox.h>
#include <AIURL.h>
#include <AIUnicodeString.h>
#include <AIUserInterfaceTheme.h>
#include <ATESuites.h>
#include <SPBlocks.h>
#include <SPPlugins.h>

namespace qdn {
namespace aip {

// --- Plug-in and application suites -----------------------------------------

// "AI Unicode String Suite" 10. The SDK's string classes (ai::UnicodeString)
// call the suite through this pointer, so it is the global one their header
// declares; qdnaipSuites.cpp defines it.
using ::sAIUnicodeString;

extern const SPBlocksSuite* sSPBlocks;                        // "SP Blocks Suite" 2
extern const SPPluginsSuite* sSPPlugins;                      // "SP Plug-ins Suite" 6
extern const AIContextSuite* sAIContext;                      // "AI Context Suite" 10
extern const AIFilePathSuite* sAIFilePath;                    // "AI File Path Suite" 8
extern const AIFoldersSuite* sAIFolders;                      // "AI Folders Suite" 5
extern const AIMdMemorySuite* sAIMdMemory;                    // "AI MdMemory Suite" 3
extern const AIPreferenceSuite* sAIPreference;                // "AI Preference Suite" 7
extern const AIRuntimeSuite* sAIRuntime;                      // "AI Runtime Suite" 14
extern const AIStringFormatUtilsSuite* sAIStringFormatUtils;  // "AI String Format Utils Suite" 3
extern const AIToolboxSuite* sAIToolbox;                      // "AI Toolbox Suite" 7
extern const AIURLSuite* sAIURL;                              // "AI URL Suite" 3

// --- Document and art suites ------------------------------------------------

extern const AIArtboardSuite* sAIArtboard;            // "AI Artboard Suite" 9
extern const AIDocumentSuite* sAIDocument;            // "AI Document Suite" 21
extern const AIDocumentListSuite* sAIDocumentList;    // "AI Document List Suite" 12
extern const AIDocumentViewSuite* sAIDocumentView;    // "AI Document View Suite" 16
extern const AIFontSuite* sAIFont;                    // "AI Font Suite" 6
extern const AIIsolationModeSuite* sAIIsolationMode;  // "AI Isolation Mode" 6
extern const AILayerSuite* sAILayer;                  // "AI Layer Suite" 13
extern const AIMatchingArtSuite* sAIMatchingArt;      // "AI Matching Art Suite" 7

// --- Text-engine suites -----------------------------------------------------

extern const AITextFrameSuite* sAITextFrame;  // "AI Text Frame Suite" 4

// The text-engine suites themselves ("ATE TextRange Suite" 2 and the others of
// ATE_SUITE_LIST) are held in the pointers ATE::s<Type> that ATESuites.h
// declares, because the SDK's text classes call them by those names;
// qdnaipSuites.cpp defines them.

// --- User-interface suites --------------------------------------------------

extern const AIUIThemeSuite* sAIUITheme;  // "AI User Interface Theme Suite" 2

}  // namespace aip
}  // namespace qdn
