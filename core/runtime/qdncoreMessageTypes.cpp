/*
 * Translates between the host's message texts, a caller and a selector, and the framework's
 * numeric codes, in both directions. One constant table holds the pairs. Going from texts to code,
 * the rows are first copied into a map kept in the core globals, so that direction works only
 * while the globals exist. Going from code to texts, the constant table is scanned directly and no
 * shared state is touched. Neither direction needs the other to have run first, and both report a
 * miss by returning false and leaving the output arguments as they were.
 */
#include "qdncoreMessageTypes.h"

#include <iterator>
#include <utility>

#include "qdncoreCoreGlobals.h"

namespace qdn {
namespace core {

namespace {

// One known message: its code and the two texts that identify it. A new message needs an
// enumerator in the header and a row here; with the enumerator alone, both translations answer
// false for it. Row order does not affect any result, because no code and no pair of texts occurs
// twice.
struct MessageTypeRow {
  // Unique within the table, which lets the search by code stop at its first match.
  MessageType type;
  // Points at a string literal, as does the selector, so a row owns nothing and its texts last as
  // long as the program.
  const char* caller;
  // Not unique by itself: "AI Go" stands under "AI Clipboard" (40), "AI Filter" (130), "AI Menu"
  // (270) and "AI Timer" (540), among others. Only caller and selector together pick a code.
  const char* selector;
};

// The host's texts are kept exactly as the host sends them, misspellings
// included ("Preference Dialog Upadate"). Both directions read this one table,
// so they always agree.
const MessageTypeRow kMessageTypes[] = {
    {MessageTypeActionManagerDoAction, "Action Manager", "Do Action"},
    {MessageTypeAnnotationDraw, "AI Annotation", "AI Draw"},
    {MessageTypeAnnotationInvalidate, "AI Annotation", "AI Invalidate"},
    {MessageTypeClipboardGo, "AI Clipboard", "AI Go"},
    {MessageTypeClipboardCanCopy, "AI Clipboard", "AI Can Copy"},
    {MessageTypeClipboardClone, "AI Clipboard", "AI Clone"},
    {MessageTypeClipboardDispose, "AI Clipboard", "AI Dispose"},
    {MessageTypeFileFormatGetParameters, "AI File Format", "AI Get Parameters"},
    {MessageTypeFileFormatSetParameters, "AI File Format", "AI Set Parameters"},
    {MessageTypeFileFormatGo, "AI File Format", "AI Go"},
    {MessageTypeFileFormatCheck, "AI File Format", "AI Check"},
    {MessageTypeFileFormatUpdateAI140, "AI File Format", "AI Update AI140"},
    {MessageTypeFilterGetParameters, "AI Filter", "AI Get Parameters"},
    {MessageTypeFilterGo, "AI Filter", "AI Go"},
    {MessageTypeLayerListPushLayerList, "AI Layer List", "AI Push Layer List"},
    {MessageTypeLayerListPopLayerList, "AI Layer List", "AI Pop Layer List"},
    {MessageTypeLayerListDeleteLayerList, "AI Layer List", "AI Delete Layer List"},
    {MessageTypeLiveEffectEditParameters, "AI Live Effect", "AI Live Effect Edit Parameters"},
    {MessageTypeLiveEffectGoLive, "AI Live Effect", "AI Live Effect Go Live"},
    {MessageTypeLiveEffectInterpolateParameters, "AI Live Effect", "AI Live Effect Interpolate Parameters"},
    {MessageTypeLiveEffectInputType, "AI Live Effect", "AI Live Effect Input Type"},
    {MessageTypeLiveEffectConvertColorSpace, "AI Live Effect", "AI Live Effect Convert Color Space"},
    {MessageTypeLiveEffectScaleParameters, "AI Live Effect", "AI Live Effect Scale Parameters"},
    {MessageTypeLiveEffectHandleMerge, "AI Live Effect", "AI Live Effect Handle Merge"},
    {MessageTypeLiveEffectGetSVGFilter, "AI Live Effect", "AI Live Effect Get SVG Filter"},
    {MessageTypeLiveEffectAdjustColors, "AI Live Effect", "AI Live Effect Adjust Colors"},
    {MessageTypeLiveEffectIsCompatible, "AI Live Effect", "AI Live Effect Is Compatible"},
    {MessageTypeMenuGo, "AI Menu", "AI Go"},
    {MessageTypeMenuUpdate, "AI Menu", "AI Update"},
    {MessageTypeNotifierNotify, "AI Notifier", "AI Notify"},
    {MessageTypeObjectSetDisposeContents, "AI Object Set", "AI Object Set Dispose Contents"},
    {MessageTypeObjectSetMarkUsage, "AI Object Set", "AI Object Set Mark Usage"},
    {MessageTypeObjectSetUpdateInternal, "AI Object Set", "AI Object Set Update Internal"},
    {MessageTypeObjectSetUpdateExternal, "AI Object Set", "AI Object Set Update External"},
    {MessageTypeObjectSetPurge, "AI Object Set", "AI Object Set Purge"},
    {MessageTypeObjectSetChange, "AI Object Set", "AI Object Set Change"},
    {MessageTypeObjectSetChangeIndirect, "AI Object Set", "AI Object Set Change Indirect"},
    {MessageTypeObjectSetCopy, "AI Object Set", "AI Object Set Copy"},
    {MessageTypeObjectSetInitializationDone, "AI Object Set", "AI Object Set Initialization Done"},
    {MessageTypePluginGroupNotifyEdits, "AI Plugin Group", "AI Notify Edits"},
    {MessageTypePluginGroupUpdate, "AI Plugin Group", "AI Update"},
    {MessageTypePluginGroupShowContents, "AI Plugin Group", "AI Show Contents"},
    {MessageTypePluginGroupInterpolateData, "AI Plugin Group", "AI Interpolate Data"},
    {MessageTypePluginGroupArtReplaceSymbol, "AI Plugin Group", "AI Art Replace Symbol"},
    {MessageTypePluginGroupDisallowArtType, "AI Plugin Group", "AI Plugin Group Disallow Art Type"},
    {MessageTypePluginGroupPerformCustomHitTest, "AI Plugin Group", "AI Plugin Group Perform Custom Hit Test"},
    {MessageTypePluginGroupCollectPaintStyles, "AI Plugin Group", "AI Plugin Group Collect Paint Styles"},
    {MessageTypePluginGroupApplyPaintStyles, "AI Plugin Group", "AI Plugin Group Apply Paint Styles"},
    {MessageTypePluginGroupAdjustColors, "AI Plugin Group", "AI Plugin Group Adjust Colors"},
    {MessageTypePluginGroupPluginGroupShowContents, "AI Plugin Group", "AI Plugin Group Show Contents"},
    {MessageTypePreferenceInitPreferencePanel, "AI Preference", "Init Preference Panel"},
    {MessageTypePreferenceDialogOK, "AI Preference", "Preference Dialog OK"},
    {MessageTypePreferenceDialogCancel, "AI Preference", "Preference Dialog Cancel"},
    {MessageTypePreferenceDialogUpdate, "AI Preference", "Preference Dialog Upadate"},
    {MessageTypeTimerGo, "AI Timer", "AI Go"},
    {MessageTypeToolEditOptions, "AI Tool", "AI Edit Options"},
    {MessageTypeToolTrackCursor, "AI Tool", "AI Track Cursor"},
    {MessageTypeToolMouseDown, "AI Tool", "AI Mouse Down"},
    {MessageTypeToolMouseDrag, "AI Tool", "AI Mouse Drag"},
    {MessageTypeToolMouseUp, "AI Tool", "AI Mouse Up"},
    {MessageTypeToolSelect, "AI Tool", "AI Select"},
    {MessageTypeToolReselect, "AI Tool", "AI Reselect"},
    {MessageTypeToolDeselect, "AI Tool", "AI Deselect"},
    {MessageTypeToolDecreaseDiameter, "AI Tool", "AI Decrease Diameter"},
    {MessageTypeToolIncreaseDiameter, "AI Tool", "AI Increase Diameter"},
    {MessageTypeToolAlternateSelectionToolQuery, "AI Tool", "AI Alternate Selection Tool Query"},
    {MessageTypeToolAlternateSelectionToolActivate, "AI Tool", "AI Alternate Selection Tool Activate"},
    {MessageTypeToolAlternateSelectionToolDeActivate, "AI Tool", "AI Alternate Selection Tool DeActivate"},
    {MessageTypeToolboxStartToolbox, "AI Toolbox", "AI Toolbox Start Toolbox"},
    {MessageTypeToolboxEndToolbox, "AI Toolbox", "AI Toolbox End Toolbox"},
    {MessageTypeToolboxStartToolGroup, "AI Toolbox", "AI Toolbox Start Tool Group"},
    {MessageTypeToolboxEndToolGroup, "AI Toolbox", "AI Toolbox End Tool Group"},
    {MessageTypeToolboxStartToolSet, "AI Toolbox", "AI Toolbox Start Tool Set"},
    {MessageTypeToolboxEndToolSet, "AI Toolbox", "AI Toolbox End Tool Set"},
    {MessageTypeToolboxAddTool, "AI Toolbox", "AI Toolbox Add Tool"},
    {MessageTypeToolboxAddRollover, "AI Toolbox", "AI Toolbox Add Rollover"},
    {MessageTypeToolboxToolSelected, "AI Toolbox", "AI Toolbox Tool Selected"},
    {MessageTypeToolboxAlternateToolActionSelected, "AI Toolbox", "AI Toolbox Alternate Tool Action Selected"},
    {MessageTypeToolboxCycleTool, "AI Toolbox", "AI Toolbox Cycle Tool"},
    {MessageTypeToolboxSoftCycleTool, "AI Toolbox", "AI Toolbox Soft Cycle Tool"},
    {MessageTypeTransformAgainGo, "AI Transform Again", "AI Go"},
    {MessageTypeWorkspaceManagerWriteWorkspace, "Workspace Manager", "Write Workspace"},
    {MessageTypeWorkspaceManagerRestoreWorkspace, "Workspace Manager", "Restore Workspace"},
    {MessageTypeWorkspaceManagerDefaultWorkspace, "Workspace Manager", "Default Workspace"},
    {MessageTypeSPAccessReload, "SP Access", "Reload"},
    {MessageTypeSPCachePlugInPurge, "SP Cache", "Plug-in Purge"},
    {MessageTypeSPAccessUnload, "SP Access", "Unload"},
    {MessageTypeSPAdaptersStartUp, "SP Adapters", "Start up"},
    {MessageTypeSPAdaptersShutDown, "SP Adapters", "Shut down"},
    {MessageTypeSPAdaptersDisposeInfo, "SP Adapters", "Dispose info"},
    {MessageTypeSPAdaptersFlush, "SP Adapters", "Flush"},
    {MessageTypeSPAdaptersRegisterPlugins, "SP Adapters", "Register plugins"},
    {MessageTypeSPAdaptersLoadPlugin, "SP Adapters", "Load plugin"},
    {MessageTypeSPAdaptersReleasePlugin, "SP Adapters", "Release plugin"},
    {MessageTypeSPAdaptersSendMessage, "SP Adapters", "Send message"},
    {MessageTypeSPPropertiesAcquire, "SP Properties", "Acquire"},
    {MessageTypeSPPropertiesRelease, "SP Properties", "Release"},
};

}  // namespace

// Looks the pair up in the map held by the core globals, filling that map from the table
// beforehand if this has not been done. For example, "AI Menu" with "AI Update" sets 280, while
// "AI Plugin Group" with the same selector sets 400.
bool findMessageType(const std::string& caller, const std::string& selector, MessageType& type) {
  CoreGlobals* globals = coreGlobals();
  // Without the globals there is no map to fill or to search, so even a pair that stands in the
  // table is answered with false here. A false result therefore does not prove that the message is
  // unknown.
  if (!globals) return false;
  // The flag lives beside the map in the globals, not in a static of this function, so the two
  // share one lifetime and the flag cannot outlast the map it describes.
  if (!globals->messageTypesFilled) {
    // Marked filled once every row is in: a filling that runs out of memory
    // fails this lookup only, and the next one adds the rows still missing.
    for (const MessageTypeRow& row : kMessageTypes)
      globals->messageTypes.add(std::make_pair(std::string(row.caller), std::string(row.selector)), row.type);
    // Setting this before the loop would make a half-filled map pass for a complete one after an
    // exception, and the rows left out would then be missed by every later lookup.
    globals->messageTypesFilled = true;
  }
  // The key is built in the same order as in the filling loop, caller first; swapping the two in
  // one place only would make lookups miss. The spelling must be the host's: "AI Preference" with
  // "Preference Dialog Upadate" gives 530, but with "Preference Dialog Update" it gives false.
  return globals->messageTypes.get(std::make_pair(caller, selector), type);
}

// Reads the constant table rather than the map, so it also works before the core globals exist and
// after they are gone. Code 81 gives "AI File Format" and "AI Set Parameters", and findMessageType
// turns that pair back into 81.
bool messageCallerAndSelector(MessageType type, std::string& caller, std::string& selector) {
  for (const MessageTypeRow& row : kMessageTypes) {
    // Both outputs are written only after a row has matched, which is what keeps them untouched on
    // a miss.
    if (row.type != type) continue;
    // The assignment copies the literal's characters, so the caller's strings are independent of
    // the table.
    caller = row.caller;
    selector = row.selector;
    return true;
  }
  // Reached when no row carries the code, as for MessageTypeCustom (-10) or a number between the
  // known codes such as 85.
  return false;
}

}  // namespace core
}  // namespace qdn
