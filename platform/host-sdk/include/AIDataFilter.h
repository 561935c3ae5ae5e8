// "AI Data Filter Suite": streams of bytes. The system uses it to read the
// resources of its own library file: a resource filter is opened by type and
// id (or name), positioned, read and unlinked.
#pragma once

#include "AITypes.h"

#define kAIDataFilterSuite "AI Data Filter Suite"
#define kAIDataFilterSuiteVersion 11

typedef struct _t_AIDataFilterOpaque AIDataFilter;

// The plug-in file has no resource of that type and id (or name).
constexpr AIErr kAIResourceNotFoundErr = SPFourCC("RSC?");
// A position past the end of the data.
constexpr AIErr kAIDataFilterSeekErr = SPFourCC("SEEK");

struct AIDataFilterSuite {
  void* reserved0;
  // Function 1: unlinks and disposes of `filter`; *next receives the filter
  // it was linked to (null for a resource filter).
  AIErr (*UnlinkFilter)(AIDataFilter* filter, AIDataFilter** next);
  // Function 2: reads at the current position at most *count bytes into
  // `buffer`; *count becomes the number read (0 at the end).
  AIErr (*ReadDataFilter)(AIDataFilter* filter, char* buffer, size_t* count);
  void* reserved3;
  // Function 4: moves to *position, counted from the start of the data; a
  // position past the end (or negative) is refused and moves nothing.
  AIErr (*SeekDataFilter)(AIDataFilter* filter, ai_int32* position);
  void* reserved5[11];
  // Function 16: a filter reading the resource of `plugin`'s library file of
  // four-character `type` (first character in the most significant byte) and
  // `id`, or of `name` when the name is not empty; in *filter, positioned at
  // the start.
  AIErr (*NewResourceDataFilter)(SPPluginRef plugin, ai_int32 type, ai_int32 id, const char* name,
                                 AIDataFilter** filter);
  void* reserved17[4];
};
SP_SUITE_FUNCTION(AIDataFilterSuite, UnlinkFilter, 1);
SP_SUITE_FUNCTION(AIDataFilterSuite, ReadDataFilter, 2);
SP_SUITE_FUNCTION(AIDataFilterSuite, SeekDataFilter, 4);
SP_SUITE_FUNCTION(AIDataFilterSuite, NewResourceDataFilter, 16);
