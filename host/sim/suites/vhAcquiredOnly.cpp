// Suites that the framework acquires but whose functions nothing calls yet.
// Each moves to a file of its own when its first function is implemented.

#include <AICursorSnap.h>
#include <AIMenu.h>
#include <AIToolbox.h>
#include <AIUndo.h>
#include <AIUser.h>
#include <SPSuites.h>

#include "vhHost.h"

namespace {

const SPSuitesSuite kSuites{};
const AICursorSnapSuite kCursorSnap{};
const AIMenuSuite kMenu{};
const AIToolboxSuite kToolbox{};
const AIUndoSuite kUndo{};
const AIUserSuite kUser{};

vhost::SuiteRegistration registerSuites(kSPSuitesSuite, kSPSuitesSuiteVersion, &kSuites);
vhost::SuiteRegistration registerCursorSnap(kAICursorSnapSuite, kAICursorSnapSuiteVersion, &kCursorSnap);
vhost::SuiteRegistration registerMenu(kAIMenuSuite, kAIMenuSuiteVersion, &kMenu);
vhost::SuiteRegistration registerToolbox(kAIToolboxSuite, kAIToolboxSuiteVersion, &kToolbox);
vhost::SuiteRegistration registerUndo(kAIUndoSuite, kAIUndoSuiteVersion, &kUndo);
vhost::SuiteRegistration registerUser(kAIUserSuite, kAIUserSuiteVersion, &kUser);

}  // namespace
