// "AI File Format Suite": the host's file formats, and the record of the
// messages the host sends a plug-in's file formats. The suite's functions
// are declared as the system comes to call them.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"
#include "SPMessageData.h"

#define kAIFileFormatSuite "AI File Format Suite"
#define kAIFileFormatSuiteVersion 16

#define kCallerAIFileFormat "AI File Format"

typedef struct _t_AIFileFormat* AIFileFormatHandle;

// The record of ("AI File Format", selector).
struct AIFileFormatMessage {
  SPMessageData d;
  AIFileFormatHandle fileFormat;  // 32: the format asked
  ai_int32 option;                // 40
  void* filePath;                 // 48: the file, as the host's file path
};
static_assert(offsetof(AIFileFormatMessage, fileFormat) == 32, "file format at 32");

struct AIFileFormatSuite {
  void* reserved[64];
};
