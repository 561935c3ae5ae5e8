// "AI Undo Suite" version 12. The simulated documents keep no undo history:
// taking back a tool step's changes is only logged.

#include <AIUndo.h>

#include "vhHost.h"

namespace vhost {
namespace {

constexpr const char* kSuite = kAIUndoSuite;
constexpr int kVersion = kAIUndoSuiteVersion;

AIErr undoChanges() {
  VH_ENTER(kSuite, kVersion, 4);
  return kSPNoError;
}

AIUndoSuite makeSuite() {
  AIUndoSuite s{};
  s.UndoChanges = undoChanges;
  return s;
}

const AIUndoSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace
}  // namespace vhost
