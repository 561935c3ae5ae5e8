// The one entry point of a plug-in library.
#pragma once

#include "SPTypes.h"

#define SPAPI_EXPORT extern "C" __attribute__((visibility("default")))

typedef SPErr (*SPPluginMainProc)(const char* caller, const char* selector, void* message);

// The plug-in property list: id and the keys the host reads from it.
constexpr int kSPPiPLResourceID = 16000;
#define kSPPiPLResourceType "PiPL"
