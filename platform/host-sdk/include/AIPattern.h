// "AI Pattern Suite": the patterns of a document, each a definition holding
// a piece of art.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"
#include "IAIUnicodeString.h"

#define kAIPatternSuite "AI Pattern Suite"
#define kAIPatternSuiteVersion 10

struct AIPatternSuite {
  void* reserved0;
  // 1: deletes the pattern from its document.
  AIErr (*DeletePattern)(AIPatternHandle pattern);
  void* reserved2[4];
  // 6, 7: the group that holds the pattern's art; setting it makes the
  // definition a copy of the art given.
  AIErr (*GetPatternArt)(AIPatternHandle pattern, AIArtHandle* art);
  AIErr (*SetPatternArt)(AIPatternHandle pattern, AIArtHandle art);
  // 8, 9: the pattern's name.
  AIErr (*GetPatternName)(AIPatternHandle pattern, ai::UnicodeString& name);
  AIErr (*SetPatternName)(AIPatternHandle pattern, const ai::UnicodeString& name);
  void* reserved10[3];
  // 13: the box of the pattern's art (host rectangle, y up).
  AIErr (*GetPatternArtBounds)(AIPatternHandle pattern, AIRealRect* bounds);
  // 14: whether the handle is a pattern of an open document.
  ASBoolean (*ValidatePattern)(AIPatternHandle pattern);
  // 15: an action of the host on the pattern.
  AIErr (*PatternAction)(AIPatternHandle pattern);
  void* reserved16;
  // 17: a query of the host about the pattern whose handle `pattern` holds.
  ASBoolean (*PatternQuery)(const AIPatternHandle* pattern, void* reserved);
  void* reserved18[14];
};
SP_SUITE_FUNCTION(AIPatternSuite, DeletePattern, 1);
SP_SUITE_FUNCTION(AIPatternSuite, GetPatternArt, 6);
SP_SUITE_FUNCTION(AIPatternSuite, SetPatternArt, 7);
SP_SUITE_FUNCTION(AIPatternSuite, GetPatternName, 8);
SP_SUITE_FUNCTION(AIPatternSuite, SetPatternName, 9);
SP_SUITE_FUNCTION(AIPatternSuite, GetPatternArtBounds, 13);
SP_SUITE_FUNCTION(AIPatternSuite, ValidatePattern, 14);
SP_SUITE_FUNCTION(AIPatternSuite, PatternAction, 15);
SP_SUITE_FUNCTION(AIPatternSuite, PatternQuery, 17);
