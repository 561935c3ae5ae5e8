// "AI Notifier Suite" and the message the host sends to a notifier: a plug-in
// adds a notifier for a type of event, and while it is active the host sends
// ("AI Notifier", "AI Notify") with the notifier record below for every event
// of that type.
#pragma once

#include "AITypes.h"
#include "SPMessageData.h"

#define kAINotifierSuite "AI Notifier Suite"
#define kAINotifierSuiteVersion 4

typedef struct _t_AINotifierOpaque* AINotifierHandle;

#define kCallerAINotify "AI Notifier"
#define kSelectorAINotify "AI Notify"

// Notifier types the framework registers for itself.
#define kAIApplicationStartedNotifier "AI Application Started Notifier"
#define kAIApplicationShutdownNotifier "AI Application Shutdown Notifier"
#define kAIDocumentChangedNotifier "AI Document Changed Notifier"
#define kAICurrentLayerNotifier "AI Current Layer Notifier"
#define kAIDocumentOpenedNotifier "AI Document Opened Notifier"
#define kAIDocumentAboutToCloseNotifier "AI Document About To Close Notifier"
#define kAIFontListChangedNotifier "AI Font List Changed Notifier"
#define kAIUIBrightnessChangedNotifier "AI UI Brightness Changed Notifier"

// The record of ("AI Notifier", "AI Notify").
struct AINotifierMessage {
  SPMessageData d;
  AINotifierHandle notifier;  // 32: the notifier notified
  const char* type;           // 40: its type, NUL-terminated, owned by the host
  void* notifyData;           // 48: data of the event, null for most types
};
static_assert(offsetof(AINotifierMessage, notifier) == 32, "notifier at 32");
static_assert(offsetof(AINotifierMessage, type) == 40, "notifier type at 40");
static_assert(offsetof(AINotifierMessage, notifyData) == 48, "notify data at 48");
static_assert(sizeof(AINotifierMessage) == 56, "the notifier record is 56 bytes");

struct AINotifierSuite {
  // Function 0: adds an active notifier of `type` for `plugin`, registered
  // under `name` (platform code page); its handle in *notifier.
  AIErr (*AddNotifier)(SPPluginRef plugin, const char* name, const char* type, AINotifierHandle* notifier);
  // Function 1: the registration name, owned by the host.
  AIErr (*GetNotifierName)(AINotifierHandle notifier, const char** name);
  // Function 2: the notifier type, owned by the host.
  AIErr (*GetNotifierType)(AINotifierHandle notifier, const char** type);
  // Function 3: *active is 1 when the host sends to the notifier, else 0.
  AIErr (*IsNotifierActive)(AINotifierHandle notifier, ai_int32* active);
  // Function 4: starts (non-zero) or stops sending to the notifier.
  AIErr (*SetNotifierActive)(AINotifierHandle notifier, ASBoolean active);
  void* reserved[4];
};
SP_SUITE_FUNCTION(AINotifierSuite, AddNotifier, 0);
SP_SUITE_FUNCTION(AINotifierSuite, GetNotifierName, 1);
SP_SUITE_FUNCTION(AINotifierSuite, GetNotifierType, 2);
SP_SUITE_FUNCTION(AINotifierSuite, IsNotifierActive, 3);
SP_SUITE_FUNCTION(AINotifierSuite, SetNotifierActive, 4);
