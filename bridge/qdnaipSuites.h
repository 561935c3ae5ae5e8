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

#include <AIAnnotator.h>
#include <AIArt.h>
#include <AIArray.h>
#include <AIArtboard.h>
#include <AIArtboardRange.h>
#include <AIArtStyle.h>
#include <AIArtStyleParser.h>
#include <AIATETextUtil.h>
#include <AIBlendStyle.h>
#include <AIColorConversion.h>
#include <AIContext.h>
#include <AICustomColor.h>
#include <AICursorSnap.h>
#include <AIDataFilter.h>
#include <AIDictionary.h>
#include <AIDocument.h>
#include <AIDocumentList.h>
#include <AIDocumentView.h>
#include <AIEntry.h>
#include <AIExpand.h>
#include <AIFileFormat.h>
#include <AIFilePath.h>
#include <AIFolders.h>
#include <AIFont.h>
#include <AIGradient.h>
#include <AIGroup.h>
#include <AIIsolationMode.h>
#include <AILayer.h>
#include <AILiveEffect.h>
#include <AIMask.h>
#include <AIMatchingArt.h>
#include <AIMdMemory.h>
#include <AIMenu.h>
#include <AIMesh.h>
#include <AINotifier.h>
#include <AIPaintStyle.h>
#include <AIPath.h>
#include <AIPathConstruction.h>
#include <AIPathStyle.h>
#include <AIPattern.h>
#include <AIPlaced.h>
#include <AIPlugin.h>
#include <AIPluginGroup.h>
#include <AIPreference.h>
#include <AIRaster.h>
#include <AIRealBezier.h>
#include <AIRuntime.h>
#include <AIStringFormatUtils.h>
#include <AISymbol.h>
#include <AITextFrame.h>
#include <AITimer.h>
#include <AITool.h>
#include <AIToolbox.h>
#include <AITransformArt.h>
#include <AIUndo.h>
#include <AIUnicodeString.h>
#include <AIURL.h>
#include <AIUser.h>
#include <AIUserInterfaceTheme.h>
#include <AIUID.h>
#include <AIUUID.h>
#include <ATESuites.h>
#include <SPAccess.h>
#include <SPBlocks.h>
#include <SPPlugins.h>
#include <SPSuites.h>

namespace qdn {
namespace aip {

// --- Plug-in and application suites -----------------------------------------

// "AI Unicode String Suite" 10 and "AI File Path Suite" 8. The SDK's string
// and file-path classes (ai::UnicodeString, ai::FilePath) call these suites
// through these pointers, so they are the global ones their headers declare;
// qdnaipSuites.cpp defines them.
using ::sAIUnicodeString;
using ::sAIFilePath;

extern const SPAccessSuite* sSPAccess;                        // "SP Access Suite" 3
extern const SPBlocksSuite* sSPBlocks;                        // "SP Blocks Suite" 2
extern const SPPluginsSuite* sSPPlugins;                      // "SP Plug-ins Suite" 6
extern const SPSuitesSuite* sSPSuites;                        // "SP Suites Suite" 2
extern const AIContextSuite* sAIContext;                      // "AI Context Suite" 10
extern const AIArtboardRangeSuite* sAIArtboardRange;          // "AI Artboard Range Suite" 4
extern const AIFileFormatSuite* sAIFileFormat;                // "AI File Format Suite" 16
extern const AILiveEffectSuite* sAILiveEffect;                // "AI Live Effect Suite" 8
extern const AIDataFilterSuite* sAIDataFilter;                // "AI Data Filter Suite" 11
extern const AIFoldersSuite* sAIFolders;                      // "AI Folders Suite" 5
extern const AIMdMemorySuite* sAIMdMemory;                    // "AI MdMemory Suite" 3
extern const AINotifierSuite* sAINotifier;                    // "AI Notifier Suite" 4
extern const AIPluginSuite* sAIPlugin;                        // "AI Plugin Suite" 5
extern const AIPreferenceSuite* sAIPreference;                // "AI Preference Suite" 7
extern const AIRuntimeSuite* sAIRuntime;                      // "AI Runtime Suite" 14
extern const AIStringFormatUtilsSuite* sAIStringFormatUtils;  // "AI String Format Utils Suite" 3
extern const AITimerSuite* sAITimer;                          // "AI Timer Suite" 5
extern const AIToolSuite* sAITool;                            // "AI Tool Suite" 1
extern const AIToolboxSuite* sAIToolbox;                      // "AI Toolbox Suite" 7
extern const AIURLSuite* sAIURL;                              // "AI URL Suite" 3
extern const AIUndoSuite* sAIUndo;                            // "AI Undo Suite" 12
extern const AIUserSuite* sAIUser;                            // "AI User Suite" 21

// --- Document and art suites ------------------------------------------------

extern const AIArraySuite* sAIArray;                  // "AI Array Suite" 6
extern const AIArtSuite* sAIArt;                      // "AI Art Suite" 21
extern const AIArtStyleSuite* sAIArtStyle;            // "AI Art Style Suite" 8
extern const AIArtStyleParserSuite* sAIArtStyleParser;  // "AI Art Style Parser Suite" 9
extern const AIArtboardSuite* sAIArtboard;            // "AI Artboard Suite" 9
extern const AIBlendStyleSuite* sAIBlendStyle;        // "AI Blend Style Suite" 5
extern const AIColorConversionSuite* sAIColorConversion;  // "AI Color Conversion Suite" 10
extern const AICursorSnapSuite* sAICursorSnap;        // "AI Cursor Snap Suite" 16
extern const AICustomColorSuite* sAICustomColor;      // "AI Custom Color Suite" 8
extern const AIDictionarySuite* sAIDictionary;        // "AI Dictionary Suite" 10
extern const AIDictionaryIteratorSuite* sAIDictionaryIterator;  // "AI Dictionary Iterator Suite" 5
extern const AIDocumentSuite* sAIDocument;            // "AI Document Suite" 21
extern const AIDocumentListSuite* sAIDocumentList;    // "AI Document List Suite" 12
extern const AIDocumentViewSuite* sAIDocumentView;    // "AI Document View Suite" 16
extern const AIEntrySuite* sAIEntry;                  // "AI Entry Suite" 7
extern const AIExpandSuite* sAIExpand;                // "AI Expand Suite" 4
extern const AIFontSuite* sAIFont;                    // "AI Font Suite" 6
extern const AIGradientSuite* sAIGradient;            // "AI Gradient Suite" 10
extern const AIGroupSuite* sAIGroup;                  // "AI Group Suite" 5
extern const AIIsolationModeSuite* sAIIsolationMode;  // "AI Isolation Mode" 6
extern const AILayerSuite* sAILayer;                  // "AI Layer Suite" 13
extern const AIMaskSuite* sAIMask;                    // "AI Mask Suite" 5
extern const AIMatchingArtSuite* sAIMatchingArt;      // "AI Matching Art Suite" 7
extern const AIMeshSuite* sAIMesh;                    // "AI Mesh Suite" 6
extern const AIOverrideColorConversionSuite* sAIOverrideColorConversion;  // "Override AI Color Conversion Suite" 9
extern const AIPaintStyleSuite* sAIPaintStyle;        // "AI Paint Style Suite" 10
extern const AIPathSuite* sAIPath;                    // "AI Path Suite" 13
extern const AIPathConstructionSuite* sAIPathConstruction;  // "AI PathConstruction Suite" 5
extern const AIPathStyleSuite* sAIPathStyle;          // "AI Path Style Suite" 14
extern const AIPatternSuite* sAIPattern;              // "AI Pattern Suite" 10
extern const AIPlacedSuite* sAIPlaced;                // "AI Placed Suite" 11
extern const AIPluginGroupSuite* sAIPluginGroup;      // "AI Plugin Group Suite" 6
extern const AIRasterSuite* sAIRaster;                // "AI Raster Suite" 10
extern const AIRealBezierSuite* sAIRealBezier;        // "AI Real Bezier Suite" 4
extern const AISymbolSuite* sAISymbol;                // "AI Symbol Suite" 8
extern const AITransformArtSuite* sAITransformArt;    // "AI Transform Art Suite" 3
extern const AIUUIDSuite* sAIUUID;                    // "AI UUID Suite" 3
extern const AIUIDPoolSuite* sAIUIDPool;              // "AI UID Pool Suite" 7
extern const AIUIDSuite* sAIUID;                      // "AI UID Suite" 8
extern const AIUIDREFSuite* sAIUIDREF;                // "AI UIDREF Suite" 8
extern const AIUIDUtilsSuite* sAIUIDUtils;            // "AI UID Utils Suite" 9

// --- Text-engine suites -----------------------------------------------------

extern const AIATETextUtilSuite* sAIATETextUtil;  // "AI ATE Text Util Suite" 4
extern const AITextFrameSuite* sAITextFrame;      // "AI Text Frame Suite" 4

// The text-engine suites themselves ("ATE TextRange Suite" 2 and the others of
// ATE_SUITE_LIST) are held in the pointers ATE::s<Type> that ATESuites.h
// declares, because the SDK's text classes call them by those names;
// qdnaipSuites.cpp defines them.

// --- User-interface suites --------------------------------------------------

extern const AIMenuSuite* sAIMenu;        // "AI Menu Suite" 11
extern const AIUIThemeSuite* sAIUITheme;  // "AI User Interface Theme Suite" 2
extern const AIAnnotatorSuite* sAIAnnotator;              // "AI Annotator Suite" 6
extern const AIAnnotatorDrawerSuite* sAIAnnotatorDrawer;  // "AI Annotator Drawer Suite" 9

}  // namespace aip
}  // namespace qdn
