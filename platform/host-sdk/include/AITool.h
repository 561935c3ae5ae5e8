// The messages the host sends a plug-in that owns tools: one ("AI Tool",
// selector) message per tool event, with the tool record below; and "AI
// Tool Suite", through which a plug-in adds tools to the host's toolbox.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"
#include "SPBlocks.h"
#include "SPMessageData.h"

#define kCallerAITool "AI Tool"

#define kSelectorAIEditToolOptions "AI Edit Options"
#define kSelectorAITrackToolCursor "AI Track Cursor"
#define kSelectorAIToolMouseDown "AI Mouse Down"
#define kSelectorAIToolMouseDrag "AI Mouse Drag"
#define kSelectorAIToolMouseUp "AI Mouse Up"
#define kSelectorAISelectTool "AI Select"
#define kSelectorAIDeselectTool "AI Deselect"
#define kSelectorAIReselectTool "AI Reselect"
#define kSelectorAIToolIncreaseDiameter "AI Increase Diameter"
#define kSelectorAIToolDecreaseDiameter "AI Decrease Diameter"

// The input event behind a tool message.
struct AIEvent {
  ASUInt16 what;       // 0: kind of event
  ASUInt32 message;    // 4: kind-specific value
  ASUInt32 when;       // 8: seconds since 1970-01-01 00:00 UTC
  AIPoint where;       // 12: the pointer in window pixels
  ASUInt16 modifiers;  // 20: keys held
};
static_assert(offsetof(AIEvent, what) == 0 && offsetof(AIEvent, message) == 4 && offsetof(AIEvent, when) == 8 &&
                  offsetof(AIEvent, where) == 12 && offsetof(AIEvent, modifiers) == 20,
              "event fields");
static_assert(sizeof(AIEvent) == 24, "the event record is 24 bytes");

// A neutral stylus value of the 16-bit pen values (no pen: a mouse gives it).
constexpr ASInt16 kAINeutralPenValue = 127;

// The record of ("AI Tool", selector).
struct AIToolMessage {
  SPMessageData d;
  AIToolHandle tool;         // 32: the tool the event is for
  AIRealPoint cursor;        // 40: the pointer in document coordinates (y up)
  ASInt16 pressure;          // 56: pen pressure, kAINeutralPenValue without a pen
  AIEvent* event;            // 64: the input event; null for some selectors
  ASInt16 stylusWheel;       // 72
  ASInt16 tilt;              // 74
  ASInt16 bearing;           // 76
  ASInt16 rotation;          // 78
  void* hostData;            // 80: the host's own
  AIHostBuffer hostBuffer;   // 88: a block the host allocated ("SP Blocks Suite")
};
static_assert(offsetof(AIToolMessage, tool) == 32, "tool at 32");
static_assert(offsetof(AIToolMessage, cursor) == 40, "cursor at 40");
static_assert(offsetof(AIToolMessage, pressure) == 56, "pressure at 56");
static_assert(offsetof(AIToolMessage, event) == 64, "event at 64");
static_assert(offsetof(AIToolMessage, stylusWheel) == 72 && offsetof(AIToolMessage, tilt) == 74 &&
                  offsetof(AIToolMessage, bearing) == 76 && offsetof(AIToolMessage, rotation) == 78,
              "pen values at 72 to 78");
static_assert(offsetof(AIToolMessage, hostBuffer) == 88, "host buffer at 88");
static_assert(sizeof(AIToolMessage) == 104, "the tool record is 104 bytes");

// --- "AI Tool Suite" ------------------------------------------------------------

#define kAIToolSuite "AI Tool Suite"
#define kAIToolSuiteVersion 1

// The options of a tool (the low 9 bits are the tool's).
constexpr ai_int32 kAIToolOptionsMask = 0x1FF;

struct AIToolSuite {
  // 0: adds a tool of the plug-in to the host's toolbox: its title, options
  // and the ids of its icon and alternate icon; the new tool's handle.
  AIErr (*AddTool)(SPPluginRef plugin, const char* title, ai_int32 options, ai_int16 iconID,
                   ai_int16 alternateIconID, AIToolHandle* tool);
  void* reserved1[2];
  // 3, 4: the tool's options.
  AIErr (*GetToolOptions)(AIToolHandle tool, ai_int32* options);
  AIErr (*SetToolOptions)(AIToolHandle tool, ai_int32 options);
  // 5: the tool's number in the toolbox (its position among all tools).
  AIErr (*GetToolNumberFromHandle)(AIToolHandle tool, ai_int32* number);
  // 6: the selected tool; null when none is.
  AIErr (*GetSelectedTool)(AIToolHandle* tool);
  // 7: selects a tool: the host sends ("AI Tool", "AI Deselect") for the tool
  // that was selected and ("AI Tool", "AI Select") for the new one.
  AIErr (*SetSelectedTool)(AIToolHandle tool);
  void* reserved2[8];
};
SP_SUITE_FUNCTION(AIToolSuite, AddTool, 0);
SP_SUITE_FUNCTION(AIToolSuite, GetToolOptions, 3);
SP_SUITE_FUNCTION(AIToolSuite, SetToolOptions, 4);
SP_SUITE_FUNCTION(AIToolSuite, GetToolNumberFromHandle, 5);
SP_SUITE_FUNCTION(AIToolSuite, GetSelectedTool, 6);
SP_SUITE_FUNCTION(AIToolSuite, SetSelectedTool, 7);
