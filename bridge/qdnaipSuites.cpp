// Definitions of the process-wide suite pointers, grouped as in the header.
#include "qdnaipSuites.h"

// "AI Unicode String Suite" 10 and "AI File Path Suite" 8, outside the
// namespace: the SDK's string and file-path classes reach them by these
// global names.
const AIUnicodeStringSuite* sAIUnicodeString = nullptr;
const AIFilePathSuite* sAIFilePath = nullptr;

// The text-engine suites, in the namespace of the SDK's text classes.
ATE_DEFINE_SUITE_POINTERS

namespace qdn {
namespace aip {

// --- Plug-in and application suites -----------------------------------------

const SPAccessSuite* sSPAccess = nullptr;
const SPBlocksSuite* sSPBlocks = nullptr;
const SPPluginsSuite* sSPPlugins = nullptr;
const SPSuitesSuite* sSPSuites = nullptr;
const AIContextSuite* sAIContext = nullptr;
const AIDataFilterSuite* sAIDataFilter = nullptr;
const AIFoldersSuite* sAIFolders = nullptr;
const AIMdMemorySuite* sAIMdMemory = nullptr;
const AINotifierSuite* sAINotifier = nullptr;
const AIPluginSuite* sAIPlugin = nullptr;
const AIPreferenceSuite* sAIPreference = nullptr;
const AIRuntimeSuite* sAIRuntime = nullptr;
const AIStringFormatUtilsSuite* sAIStringFormatUtils = nullptr;
const AITimerSuite* sAITimer = nullptr;
const AIToolboxSuite* sAIToolbox = nullptr;
const AIURLSuite* sAIURL = nullptr;
const AIUndoSuite* sAIUndo = nullptr;
const AIUserSuite* sAIUser = nullptr;

// --- Document and art suites ------------------------------------------------

const AIArtboardSuite* sAIArtboard = nullptr;
const AICursorSnapSuite* sAICursorSnap = nullptr;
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

const AIMenuSuite* sAIMenu = nullptr;
const AIUIThemeSuite* sAIUITheme = nullptr;

}  // namespace aip
}  // namespace qdn
