// "AI Undo Suite" version 12. The simulated documents keep no undo history:
// taking back a tool step's changes is only logged; the undo texts and the
// context's kind are kept for tests to read (vhUndo.h).

#include <AIUndo.h>

#include "vhHost.h"
#include "vhUndo.h"
#include "vhUnicodeStrings.h"

namespace vhost {

UndoState& undoState() {
  static UndoState* state = [] {
    UndoState* made = new UndoState;
    Host::instance().addResetHook([made] { *made = UndoState(); });
    return made;
  }();
  return *state;
}

namespace {
namespace vhAIUndo {

constexpr const char* kSuite = kAIUndoSuite;
constexpr int kVersion = kAIUndoSuiteVersion;

AIErr setUndoText(const ai::UnicodeString& undoText, const ai::UnicodeString& redoText) {
  VH_ENTER(kSuite, kVersion, 0);
  undoState().undoText = stringText(undoText);
  undoState().redoText = stringText(redoText);
  return kSPNoError;
}

AIErr undoChanges() {
  VH_ENTER(kSuite, kVersion, 4);
  return kSPNoError;
}

AIErr setKind(ai_int32 kind) {
  VH_ENTER(kSuite, kVersion, 10);
  if (kind != kAIStandardUndoContext && kind != kAISilentUndoContext && kind != kAIAppendUndoContext)
    return kSPBadParameterError;
  undoState().contextKind = kind;
  return kSPNoError;
}

AIUndoSuite makeSuite() {
  AIUndoSuite s{};
  s.SetUndoText = setUndoText;
  s.UndoChanges = undoChanges;
  s.SetKind = setKind;
  return s;
}

const AIUndoSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIUndo
}  // namespace
}  // namespace vhost
