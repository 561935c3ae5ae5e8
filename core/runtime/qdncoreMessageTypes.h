// The framework's codes of the host's messages: one code per (caller,
// selector) pair of texts that the host passes to the entry point, and the
// translations between the two.
#pragma once

#include <cstdint>
#include <string>

namespace qdn {
namespace core {

// A host message by its framework code. The known codes run from 10 to 960 in
// steps of 10, plus 81; MessageTypeCustom marks a message whose pair is not in
// the table. Each enumerator is named after its caller and selector.
enum MessageType : int32_t {
  MessageTypeCustom = -10,
  MessageTypeActionManagerDoAction = 10,
  MessageTypeAnnotationDraw = 20,
  MessageTypeAnnotationInvalidate = 30,
  MessageTypeClipboardGo = 40,
  MessageTypeClipboardCanCopy = 50,
  MessageTypeClipboardClone = 60,
  MessageTypeClipboardDispose = 70,
  MessageTypeFileFormatGetParameters = 80,
  MessageTypeFileFormatSetParameters = 81,
  MessageTypeFileFormatGo = 90,
  MessageTypeFileFormatCheck = 100,
  MessageTypeFileFormatUpdateAI140 = 110,
  MessageTypeFilterGetParameters = 120,
  MessageTypeFilterGo = 130,
  MessageTypeLayerListPushLayerList = 140,
  MessageTypeLayerListPopLayerList = 150,
  MessageTypeLayerListDeleteLayerList = 160,
  MessageTypeLiveEffectEditParameters = 170,
  MessageTypeLiveEffectGoLive = 180,
  MessageTypeLiveEffectInterpolateParameters = 190,
  MessageTypeLiveEffectInputType = 200,
  MessageTypeLiveEffectConvertColorSpace = 210,
  MessageTypeLiveEffectScaleParameters = 220,
  MessageTypeLiveEffectHandleMerge = 230,
  MessageTypeLiveEffectGetSVGFilter = 240,
  MessageTypeLiveEffectAdjustColors = 250,
  MessageTypeLiveEffectIsCompatible = 260,
  MessageTypeMenuGo = 270,
  MessageTypeMenuUpdate = 280,
  MessageTypeNotifierNotify = 290,
  MessageTypeObjectSetDisposeContents = 300,
  MessageTypeObjectSetMarkUsage = 310,
  MessageTypeObjectSetUpdateInternal = 320,
  MessageTypeObjectSetUpdateExternal = 330,
  MessageTypeObjectSetPurge = 340,
  MessageTypeObjectSetChange = 350,
  MessageTypeObjectSetChangeIndirect = 360,
  MessageTypeObjectSetCopy = 370,
  MessageTypeObjectSetInitializationDone = 380,
  MessageTypePluginGroupNotifyEdits = 390,
  MessageTypePluginGroupUpdate = 400,
  MessageTypePluginGroupShowContents = 410,
  MessageTypePluginGroupInterpolateData = 420,
  MessageTypePluginGroupArtReplaceSymbol = 430,
  MessageTypePluginGroupDisallowArtType = 440,
  MessageTypePluginGroupPerformCustomHitTest = 450,
  MessageTypePluginGroupCollectPaintStyles = 460,
  MessageTypePluginGroupApplyPaintStyles = 470,
  MessageTypePluginGroupAdjustColors = 480,
  MessageTypePluginGroupPluginGroupShowContents = 490,
  MessageTypePreferenceInitPreferencePanel = 500,
  MessageTypePreferenceDialogOK = 510,
  MessageTypePreferenceDialogCancel = 520,
  MessageTypePreferenceDialogUpdate = 530,
  MessageTypeTimerGo = 540,
  MessageTypeToolEditOptions = 550,
  MessageTypeToolTrackCursor = 560,
  MessageTypeToolMouseDown = 570,
  MessageTypeToolMouseDrag = 580,
  MessageTypeToolMouseUp = 590,
  MessageTypeToolSelect = 600,
  MessageTypeToolReselect = 610,
  MessageTypeToolDeselect = 620,
  MessageTypeToolDecreaseDiameter = 630,
  MessageTypeToolIncreaseDiameter = 640,
  MessageTypeToolAlternateSelectionToolQuery = 650,
  MessageTypeToolAlternateSelectionToolActivate = 660,
  MessageTypeToolAlternateSelectionToolDeActivate = 670,
  MessageTypeToolboxStartToolbox = 680,
  MessageTypeToolboxEndToolbox = 690,
  MessageTypeToolboxStartToolGroup = 700,
  MessageTypeToolboxEndToolGroup = 710,
  MessageTypeToolboxStartToolSet = 720,
  MessageTypeToolboxEndToolSet = 730,
  MessageTypeToolboxAddTool = 740,
  MessageTypeToolboxAddRollover = 750,
  MessageTypeToolboxToolSelected = 760,
  MessageTypeToolboxAlternateToolActionSelected = 770,
  MessageTypeToolboxCycleTool = 780,
  MessageTypeToolboxSoftCycleTool = 790,
  MessageTypeTransformAgainGo = 800,
  MessageTypeWorkspaceManagerWriteWorkspace = 810,
  MessageTypeWorkspaceManagerRestoreWorkspace = 820,
  MessageTypeWorkspaceManagerDefaultWorkspace = 830,
  MessageTypeSPAccessReload = 840,
  MessageTypeSPCachePlugInPurge = 850,
  MessageTypeSPAccessUnload = 860,
  MessageTypeSPAdaptersStartUp = 870,
  MessageTypeSPAdaptersShutDown = 880,
  MessageTypeSPAdaptersDisposeInfo = 890,
  MessageTypeSPAdaptersFlush = 900,
  MessageTypeSPAdaptersRegisterPlugins = 910,
  MessageTypeSPAdaptersLoadPlugin = 920,
  MessageTypeSPAdaptersReleasePlugin = 930,
  MessageTypeSPAdaptersSendMessage = 940,
  MessageTypeSPPropertiesAcquire = 950,
  MessageTypeSPPropertiesRelease = 960,
};

// The code of the host message (caller, selector), compared byte for byte.
// True with `type` set when the pair is known; false, with `type` untouched,
// when it is not or when the core registry does not exist. The registry's
// table is filled on the first lookup made while the registry exists.
bool findMessageType(const std::string& caller, const std::string& selector, MessageType& type);

// The host texts of a known code. True with both texts set; false, with both
// untouched, for any other value (MessageTypeCustom included). Needs no
// registry.
bool messageCallerAndSelector(MessageType type, std::string& caller, std::string& selector);

}  // namespace core
}  // namespace qdn
