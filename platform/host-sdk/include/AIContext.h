// "AI Context Suite": host application contexts. Plug-in code that runs
// outside a host message (timers of its own, callbacks of its windows) runs
// between a push and the matching pop.
#pragma once

#include "AITypes.h"

#define kAIContextSuite "AI Context Suite"
#define kAIContextSuiteVersion 10

typedef struct _t_AIAppContextOpaque* AIAppContextHandle;
// The platform's window handle (HWND on Windows).
typedef void* AIWindowRef;

struct AIContextSuite {
  // Function 0: the host application's main window, in *appWindow.
  AIErr (*GetPlatformAppWindow)(AIWindowRef* appWindow);
  // Function 1: starts a context for `plugin`; its handle in *context.
  AIErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle* context);
  // Function 2: ends `context`, which must be the most recent one still open.
  AIErr (*PopAppContext)(AIAppContextHandle context);
  void* reserved[4];
};
SP_SUITE_FUNCTION(AIContextSuite, GetPlatformAppWindow, 0);
SP_SUITE_FUNCTION(AIContextSuite, PushAppContext, 1);
SP_SUITE_FUNCTION(AIContextSuite, PopAppContext, 2);
