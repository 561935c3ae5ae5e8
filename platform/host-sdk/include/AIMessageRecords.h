// The records of the host's messages whose contents the framework hands to
// its clients without reading them: each caller's text, its selectors where
// the record differs by selector, and the record's size. Each record starts
// with the common header; what follows it is the host's own.
#pragma once

#include "SPMessageData.h"

// Each macro expands to a string literal, and separate literals with equal text need not share an
// address, so match a message's caller by its characters, not by pointer. The text can't be worked
// out from the macro's name: two of these have no "AI " prefix.
#define kCallerAIClipboard "AI Clipboard"
#define kCallerAIPluginCommandManager "Plugin Command Manager"
#define kCallerAIFilter "AI Filter"
#define kCallerAILayerList "AI Layer List"
#define kCallerAILiveEffect "AI Live Effect"
#define kCallerAIObjectSet "AI Object Set"
#define kCallerAIPluginGroup "AI Plugin Group"
#define kCallerAITransformAgain "AI Transform Again"
#define kCallerAIWorkspaceManager "Workspace Manager"

// These selectors go with kCallerAILiveEffect, whose records run from 56 to 80 bytes, so the
// selector must be known before a record type is picked. They stand in the same order as the
// live-effect typedefs below.
#define kSelectorAIGoLiveEffect "AI Live Effect Go Live"
#define kSelectorAIEditLiveEffectParameters "AI Live Effect Edit Parameters"
#define kSelectorAIInterpolateLiveEffectParameters "AI Live Effect Interpolate Parameters"
#define kSelectorAIGetLiveEffectInputType "AI Live Effect Input Type"
#define kSelectorAIConvertLiveEffectColorSpace "AI Live Effect Convert Color Space"
#define kSelectorAIAdjustLiveEffectColors "AI Live Effect Adjust Colors"
#define kSelectorAIScaleLiveEffectParameters "AI Live Effect Scale Parameters"
#define kSelectorAIHandleLiveEffectMerge "AI Live Effect Handle Merge"
#define kSelectorAIGetLiveEffectSVGFilter "AI Live Effect Get SVG Filter"
#define kSelectorAILiveEffectIsCompatible "AI Live Effect Is Compatible"

// A record of `Size` bytes: the common header and the host's contents.
// The transform-again record is the header alone.
template <size_t Size>
struct AIOpaqueMessage {
  // Size is unsigned: a value below the header's size would wrap to a huge array length, and an
  // equal one would give an array of zero length, which standard C++ forbids.
  static_assert(Size > sizeof(SPMessageData), "contents follow the common header");
  SPMessageData d;
  // Takes up what the header leaves: with the 32-byte header, a Size of 56 gives 24 bytes here and
  // 232 gives 200.
  unsigned char contents[Size - sizeof(SPMessageData)];
};

typedef AIOpaqueMessage<56> AIClipboardMessage;
typedef AIOpaqueMessage<64> AIPluginCommandMessage;
// Typedefs of equal size name one and the same type, as here and on the next line, so overloads or
// template specialisations can't tell such messages apart.
typedef AIOpaqueMessage<48> AIFilterMessage;
typedef AIOpaqueMessage<48> AILayerListMessage;
typedef AIOpaqueMessage<72> AILiveEffectGoMessage;
typedef AIOpaqueMessage<64> AILiveEffectEditParamMessage;
typedef AIOpaqueMessage<72> AILiveEffectInterpParamMessage;
typedef AIOpaqueMessage<64> AILiveEffectInputTypeMessage;
typedef AIOpaqueMessage<56> AILiveEffectConvertColorMessage;
typedef AIOpaqueMessage<80> AILiveEffectAdjustColorsMessage;
typedef AIOpaqueMessage<64> AILiveEffectScaleParamMessage;
typedef AIOpaqueMessage<64> AILiveEffectHandleMergeMessage;
typedef AIOpaqueMessage<56> AILiveEffectGetSVGFilterMessage;
typedef AIOpaqueMessage<64> AILiveEffectIsCompatibleMessage;
typedef AIOpaqueMessage<96> AIObjectSetMessage;
typedef AIOpaqueMessage<232> AIPluginGroupMessage;
// AIOpaqueMessage<32> would fail the template's assertion, hence the plain header type.
typedef SPMessageData AITransformAgainMessage;
typedef AIOpaqueMessage<56> AIWorkspaceMessage;

// Catches padding: a Size that is not a multiple of the header's alignment would be rounded up by
// the compiler.
static_assert(sizeof(AIClipboardMessage) == 56 && sizeof(AIPluginCommandMessage) == 64 &&
                  sizeof(AIFilterMessage) == 48 && sizeof(AILayerListMessage) == 48,
              "clipboard, command, filter and layer-list records");
static_assert(sizeof(AILiveEffectGoMessage) == 72 && sizeof(AILiveEffectEditParamMessage) == 64 &&
                  sizeof(AILiveEffectInterpParamMessage) == 72 && sizeof(AILiveEffectInputTypeMessage) == 64 &&
                  sizeof(AILiveEffectConvertColorMessage) == 56 && sizeof(AILiveEffectAdjustColorsMessage) == 80 &&
                  sizeof(AILiveEffectScaleParamMessage) == 64 && sizeof(AILiveEffectHandleMergeMessage) == 64 &&
                  sizeof(AILiveEffectGetSVGFilterMessage) == 56 && sizeof(AILiveEffectIsCompatibleMessage) == 64,
              "live-effect records");
// The 32 here pins the header's own size; in the other records a changed header would be hidden,
// because contents shrinks or grows to match.
static_assert(sizeof(AIObjectSetMessage) == 96 && sizeof(AIPluginGroupMessage) == 232 &&
                  sizeof(AITransformAgainMessage) == 32 && sizeof(AIWorkspaceMessage) == 56,
              "object-set, plug-in group, transform-again and workspace records");
