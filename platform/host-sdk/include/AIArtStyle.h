// "AI Art Style Suite": the graphic styles of a document and the styles of
// art.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"
#include "IAIUnicodeString.h"

#define kAIArtStyleSuite "AI Art Style Suite"
#define kAIArtStyleSuiteVersion 8

struct AIArtStyleSuite {
  // 0: the art the host shows for `art` through its style: the art itself,
  // or for a style with effects the result art it keeps.
  AIErr (*GetArtStyledArt)(AIArtHandle art, AIArtHandle* styledArt);
  // 1: the style of `art`.
  AIErr (*GetArtStyle)(AIArtHandle art, AIArtStyleHandle* style);
  void* reserved2[4];
  // 6: applies `style` to `art`.
  AIErr (*SetArtStyle)(AIArtHandle art, AIArtStyleHandle style);
  void* reserved7;
  // 8: a test of the host about the style (a flag).
  ASBoolean (*StyleTest)(AIArtStyleHandle style);
  // 9, 10: the style's name; `unnamed` stays 1 for a style without one.
  AIErr (*GetArtStyleName)(AIArtStyleHandle style, ai::UnicodeString& name, ASInt32* unnamed);
  AIErr (*SetArtStyleName)(AIArtStyleHandle style, const ai::UnicodeString& name);
  void* reserved11[14];
  // 25: whether the handle is a style of an open document.
  ASBoolean (*ValidateArtStyle)(AIArtStyleHandle style);
  void* reserved26;
  // 27: the style's kind.
  AIErr (*GetArtStyleKind)(AIArtStyleHandle style, ASInt16* kind);
  void* reserved28[5];
  // 33: the style's flags under `mask`.
  AIErr (*GetArtStyleFlags)(AIArtStyleHandle style, ASUInt32 mask, ASUInt32* flags);
  void* reserved34;
  // 35: replaces `art` by its style's result art, which takes its place.
  AIErr (*ReplaceWithStyleResult)(AIArtHandle art, AIArtHandle* result);
  void* reserved36[28];
};
SP_SUITE_FUNCTION(AIArtStyleSuite, GetArtStyledArt, 0);
SP_SUITE_FUNCTION(AIArtStyleSuite, GetArtStyle, 1);
SP_SUITE_FUNCTION(AIArtStyleSuite, SetArtStyle, 6);
SP_SUITE_FUNCTION(AIArtStyleSuite, StyleTest, 8);
SP_SUITE_FUNCTION(AIArtStyleSuite, GetArtStyleName, 9);
SP_SUITE_FUNCTION(AIArtStyleSuite, SetArtStyleName, 10);
SP_SUITE_FUNCTION(AIArtStyleSuite, ValidateArtStyle, 25);
SP_SUITE_FUNCTION(AIArtStyleSuite, GetArtStyleKind, 27);
SP_SUITE_FUNCTION(AIArtStyleSuite, GetArtStyleFlags, 33);
SP_SUITE_FUNCTION(AIArtStyleSuite, ReplaceWithStyleResult, 35);
