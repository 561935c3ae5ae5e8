// "AI Toolbox Suite" and the messages the host sends while it builds its
// toolbox: ("AI Toolbox", selector) with the toolbox record below. The
// suite's functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"
#include "IAIUnicodeString.h"
#include "SPMessageData.h"

#define kAIToolboxSuite "AI Toolbox Suite"
#define kAIToolboxSuiteVersion 7

#define kCallerAIToolbox "AI Toolbox"

// The record of ("AI Toolbox", selector). The two strings belong to the
// record: each holds its own reference of a host string.
struct AIToolboxMessage {
  SPMessageData d;
  unsigned char contents[64];  // 32: the toolbox, the tool and its place
  ai::UnicodeString title;     // 96
  ai::UnicodeString tooltip;   // 104
};
static_assert(sizeof(ai::UnicodeString) == 8, "a host string is one reference");
static_assert(offsetof(AIToolboxMessage, title) == 96 && offsetof(AIToolboxMessage, tooltip) == 104,
              "strings at 96 and 104");
static_assert(sizeof(AIToolboxMessage) == 112, "the toolbox record is 112 bytes");

struct AIToolboxSuite {
  void* reserved[64];
};
