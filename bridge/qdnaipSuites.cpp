// Definitions of the process-wide suite pointers, grouped as in the header.
#include "qdnaipSuites.h"

// "AI Unicode String Suite" 10, outside the namespace: the SDK's string
// classes reach it by this global name.
const AIUnicodeStringSuite* sAIUnicodeString = nullptr;

// The text-engine suites, in the namespace of the SDK's text classes.
ATE_DEFINE_SUITE_POINTERS

namespace qdn {
namespace aip {

// --- Plug-in and application suites -----------------------------------------

const SPBlocksSuite* sSPBlocks = nullptr;
const SPPluginsSuite* sSPPlugins = nullptr;
const AIContextSuite* sAIContext = nullptr;
const AIFilePathSuite* sAIFilePath = nullptr;
const AIFoldersSuite* sAIFolders = nullptr;
const AIMdMemorySuite* sAIMdMemory = nullptr;
const AIPreferenceSuite* sAIPreference = nullptr;
const AIRuntimeSuite* sAIRuntime = nullptr;
const AIStringFormatUtilsSuite* sAIStringFormatUtils = nullptr;
const AIToolboxSuite* sAIToolbox = nullptr;
const AIURLSuite* sAIURL = nullptr;

// --- Document and art suites ------------------------------------------------

const AIArtboardSuite* sAIArtboard = nullptr;
const AIDocumentSuite* sAIDocument = nullptr;
const AIDocumentListSuite* sAIDocumentList = nullptr;
const AIDocumentViewSuite* sAIDocumentView = nullptr;
const AIFontSuite* sAIFont = nullptr;
const AIIsolationModeSuite* sAIIsolationMode = nullptr;
const AILayerSuite* sAILayer = nullptr;
const AIMatchingArtSuite* sAIMatchingArt = nullptr;

// --- Text-engine suites -----------------------------------------------------

const AITextFrameSuite* sAITextFrame = nullptr;

// --- User-interface suites --------------------------------------------------

const AIUIThemeSuite* sAIUITheme = nullptr;

}  // namespace aip
}  // namespace qdn
