// Definitions of the process-wide suite pointers, grouped as in the header.
#include "qdnaipSuites.h"

// "AI Unicode String Suite" 10 and "AI File Path Suite" 8, outside the
// namespace: the SDK's string and file-path classes reach them by these
// global names.
const AIUnicodeStringSuite* sAIUnicodeString = nullptr;
// The header's using declaration brings this same object into qdn::aip, so both spellings name one
// pointer.
const AIFilePathSuite* sAIFilePath = nullptr;

// The text-engine suites, in the namespace of the SDK's text classes.
ATE_DEFINE_SUITE_POINTERS

namespace qdn {
namespace aip {

// --- Plug-in and application suites -----------------------------------------

const SPAccessSuite* sSPAccess = nullptr;
// The const covers the table, not the pointer: a Suite keeps this variable's address, writes the
// host's table through it and sets it back to null at the last release. The variable must
// therefore outlive that Suite, which its static storage ensures.
const SPBlocksSuite* sSPBlocks = nullptr;
const SPPluginsSuite* sSPPlugins = nullptr;
const SPSuitesSuite* sSPSuites = nullptr;
// The null start matters: suite() takes a non-null slot as already held and returns it without
// asking the host.
const AIContextSuite* sAIContext = nullptr;
const AIArtboardRangeSuite* sAIArtboardRange = nullptr;
const AIFileFormatSuite* sAIFileFormat = nullptr;
const AILiveEffectSuite* sAILiveEffect = nullptr;
const AIDataFilterSuite* sAIDataFilter = nullptr;
const AIFoldersSuite* sAIFolders = nullptr;
const AIMdMemorySuite* sAIMdMemory = nullptr;
const AINotifierSuite* sAINotifier = nullptr;
const AIPluginSuite* sAIPlugin = nullptr;
const AIPreferenceSuite* sAIPreference = nullptr;
const AIRuntimeSuite* sAIRuntime = nullptr;
const AIStringFormatUtilsSuite* sAIStringFormatUtils = nullptr;
const AITimerSuite* sAITimer = nullptr;
const AIToolSuite* sAITool = nullptr;
const AIToolboxSuite* sAIToolbox = nullptr;
const AIURLSuite* sAIURL = nullptr;
const AIUndoSuite* sAIUndo = nullptr;
const AIUserSuite* sAIUser = nullptr;

// --- Document and art suites ------------------------------------------------

const AIArraySuite* sAIArray = nullptr;
const AIArtSuite* sAIArt = nullptr;
const AIArtStyleSuite* sAIArtStyle = nullptr;
const AIArtStyleParserSuite* sAIArtStyleParser = nullptr;
const AIArtboardSuite* sAIArtboard = nullptr;
const AIBlendStyleSuite* sAIBlendStyle = nullptr;
const AIColorConversionSuite* sAIColorConversion = nullptr;
const AICursorSnapSuite* sAICursorSnap = nullptr;
const AICustomColorSuite* sAICustomColor = nullptr;
const AIDictionarySuite* sAIDictionary = nullptr;
const AIDictionaryIteratorSuite* sAIDictionaryIterator = nullptr;
const AIDocumentSuite* sAIDocument = nullptr;
const AIDocumentListSuite* sAIDocumentList = nullptr;
const AIDocumentViewSuite* sAIDocumentView = nullptr;
const AIEntrySuite* sAIEntry = nullptr;
const AIExpandSuite* sAIExpand = nullptr;
const AIFontSuite* sAIFont = nullptr;
const AIGradientSuite* sAIGradient = nullptr;
const AIGroupSuite* sAIGroup = nullptr;
// The registered name has no "Suite" at its end, and names are matched byte for byte.
const AIIsolationModeSuite* sAIIsolationMode = nullptr;
const AILayerSuite* sAILayer = nullptr;
const AIMaskSuite* sAIMask = nullptr;
const AIMatchingArtSuite* sAIMatchingArt = nullptr;
const AIMeshSuite* sAIMesh = nullptr;
// Counted apart from sAIColorConversion, whose name and version (10, against 9 here) both differ.
// Had two pointers shared one pair, the second would stay null while the first held the suite,
// because acquireSuite refuses when the count is above 0 and its own slot is empty.
const AIOverrideColorConversionSuite* sAIOverrideColorConversion = nullptr;
const AIPaintStyleSuite* sAIPaintStyle = nullptr;
const AIPathSuite* sAIPath = nullptr;
// "PathConstruction" is one word in the registered name, unlike "Path Style" in the next suite's.
const AIPathConstructionSuite* sAIPathConstruction = nullptr;
const AIPathStyleSuite* sAIPathStyle = nullptr;
const AIPatternSuite* sAIPattern = nullptr;
const AIPlacedSuite* sAIPlaced = nullptr;
const AIPluginGroupSuite* sAIPluginGroup = nullptr;
const AIRasterSuite* sAIRaster = nullptr;
const AIRealBezierSuite* sAIRealBezier = nullptr;
const AISymbolSuite* sAISymbol = nullptr;
const AITransformArtSuite* sAITransformArt = nullptr;
const AIUUIDSuite* sAIUUID = nullptr;
const AIUIDPoolSuite* sAIUIDPool = nullptr;
const AIUIDSuite* sAIUID = nullptr;
// Version 8 like sAIUID, yet with its own use count, since the registry's key joins name and
// version.
const AIUIDREFSuite* sAIUIDREF = nullptr;
const AIUIDUtilsSuite* sAIUIDUtils = nullptr;

// --- Text-engine suites -----------------------------------------------------

const AIATETextUtilSuite* sAIATETextUtil = nullptr;
const AITextFrameSuite* sAITextFrame = nullptr;

// --- User-interface suites --------------------------------------------------

const AIMenuSuite* sAIMenu = nullptr;
const AIUIThemeSuite* sAIUITheme = nullptr;
const AIAnnotatorSuite* sAIAnnotator = nullptr;
// The order of these definitions does not affect shutdown: releaseAllSuites goes by the order of
// acquisition.
const AIAnnotatorDrawerSuite* sAIAnnotatorDrawer = nullptr;

}  // namespace aip
}  // namespace qdn
