// "AI Undo Suite" of the simulated host.

#include <AIUndo.h>

#include "vhSuiteTest.h"
#include "vhUndo.h"

namespace {

using vhtest::kInjected;

// Calls the undo suite and compares the outcome with the state the host keeps behind it. That
// state outlives a single call, and a host reset brings it back to the standard kind and empty
// texts.
class AIUndoTest : public vhtest::SuiteTest {
 protected:
  const AIUndoSuite* undo = acquire<AIUndoSuite>(kAIUndoSuite, kAIUndoSuiteVersion);
};

TEST_F(AIUndoTest, TheContextKindIsOneOfThreeAndAResetForgetsIt) {
  // The loop ends on the silent kind, which the checks after it expect to find unchanged.
  for (ai_int32 kind : {kAIAppendUndoContext, kAISilentUndoContext}) {
    EXPECT_EQ(undo->SetKind(kind), kNoErr);
    EXPECT_EQ(vhost::undoState().contextKind, kind);
  }
  for (ai_int32 kind : {-1, 3, 10}) EXPECT_NE(undo->SetKind(kind), kNoErr) << kind;
  EXPECT_EQ(vhost::undoState().contextKind, kAISilentUndoContext);
  // Place 10 is SetKind. The kind asked for differs from the stored one, so a failing call that
  // still stored it would be noticed.
  host.failFunction(kAIUndoSuite, kAIUndoSuiteVersion, 10, kInjected, 1);
  EXPECT_EQ(undo->SetKind(kAIStandardUndoContext), kInjected);
  EXPECT_EQ(vhost::undoState().contextKind, kAISilentUndoContext);
  host.reset();
  EXPECT_EQ(vhost::undoState().contextKind, kAIStandardUndoContext);
}

TEST_F(AIUndoTest, TheUndoAndRedoTextsAreKept) {
  const ai::UnicodeString undoText("Undo Größe", kAIUTF8CharacterEncoding);
  const ai::UnicodeString redoText("Redo Größe", kAIUTF8CharacterEncoding);
  EXPECT_EQ(undo->SetUndoText(undoText, redoText), kNoErr);
  EXPECT_EQ(vhost::undoState().undoText, "Undo Größe");
  EXPECT_EQ(vhost::undoState().redoText, "Redo Größe");
  host.reset();
  EXPECT_EQ(vhost::undoState().undoText, "");
}

}  // namespace
