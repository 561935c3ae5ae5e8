// "AI Folders Suite": the host's own folders, by folder type.
#pragma once

#include "AIFilePath.h"
#include "AITypes.h"

#define kAIFoldersSuite "AI Folders Suite"
#define kAIFoldersSuiteVersion 5

// The host's folder type numbers.
typedef ai_int32 AIFolderType;

// The host has no folder of that type.
constexpr AIErr kAIFolderNotFoundErr = SPFourCC("FLD?");

struct AIFoldersSuite {
  // Function 0: sets `folder` (a path the caller made) to the folder of
  // `type`. An error when the host has no such folder; `createFolder` asks
  // the host to make a missing one.
  AIErr (*FindFolder)(AIFolderType type, ASBoolean createFolder, AIFilePathRef folder);
  void* reserved[8];
};
SP_SUITE_FUNCTION(AIFoldersSuite, FindFolder, 0);
