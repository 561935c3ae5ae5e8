// "AI Undo Suite": the host's undo of document changes.
#pragma once

#include "AITypes.h"
#include "IAIUnicodeString.h"

#define kAIUndoSuite "AI Undo Suite"
#define kAIUndoSuiteVersion 12

// Kinds of the current undo context.
constexpr ai_int32 kAIStandardUndoContext = 0;  // its changes are one step of the Edit menu's undo
constexpr ai_int32 kAISilentUndoContext = 1;    // its changes cannot be undone by themselves
constexpr ai_int32 kAIAppendUndoContext = 2;    // its changes join the previous step

struct AIUndoSuite {
  // 0: the texts of the Edit menu's undo and redo items for the current
  // step.
  AIErr (*SetUndoText)(const ai::UnicodeString& undoText, const ai::UnicodeString& redoText);
  void* reserved1[3];
  // 4: takes back the document changes made since the current tool step
  // began.
  AIErr (*UndoChanges)();
  void* reserved5[5];
  // 10: the kind of the current undo context; an error for any other value
  // than the three kinds above.
  AIErr (*SetKind)(ai_int32 kind);
  void* reserved11[5];
};
SP_SUITE_FUNCTION(AIUndoSuite, SetUndoText, 0);
SP_SUITE_FUNCTION(AIUndoSuite, UndoChanges, 4);
SP_SUITE_FUNCTION(AIUndoSuite, SetKind, 10);
