// "SP Plug-ins Suite": what the host knows of a loaded plug-in.
#pragma once

#include "SPTypes.h"

#define kSPPluginsSuite "SP Plug-ins Suite"
#define kSPPluginsSuiteVersion 6

// The host's specification of a file: its full path in UTF-16, ended by a
// NUL unit. The caller zeroes it before asking the host to fill it.
struct SPPlatformFileSpecification {
  char16_t path[300];
};
static_assert(sizeof(SPPlatformFileSpecification) == 600, "a file specification is 600 bytes");

struct SPPluginsSuite {
  void* reserved0[8];
  // Function 8: the plug-in's library file. An error when the path does not
  // fit the specification.
  SPErr (*GetPluginFileSpecification)(SPPluginRef plugin, SPPlatformFileSpecification* file);
  void* reserved9[13];
  // Function 22: the plug-in's name, NUL-terminated, owned by the host: the
  // one the plug-in set with SetPluginName, else the one of its property list.
  SPErr (*GetPluginName)(SPPluginRef plugin, const char** name);
  // Function 23: sets the plug-in's name (text in the platform code page).
  SPErr (*SetPluginName)(SPPluginRef plugin, const char* name);
  void* reserved24[4];
};
SP_SUITE_FUNCTION(SPPluginsSuite, GetPluginFileSpecification, 8);
SP_SUITE_FUNCTION(SPPluginsSuite, GetPluginName, 22);
SP_SUITE_FUNCTION(SPPluginsSuite, SetPluginName, 23);
