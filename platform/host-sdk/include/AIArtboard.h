// "AI Artboard Suite": the artboards of the current document. An artboard is
// known by its position in the document's artboard list; its properties are
// read and written through a properties object that function 0 makes empty
// and function 19 fills for one artboard of a list.
#pragma once

#include "AIHandleTypes.h"
#include "AIColor.h"
#include "AITypes.h"
#include "IAIUnicodeString.h"

#define kAIArtboardSuite "AI Artboard Suite"
#define kAIArtboardSuiteVersion 9

// The host's properties object of one artboard.
typedef struct _t_AIArtboardProperties* AIArtboardPropertiesRef;

struct AIArtboardSuite {
  // 0: a new, empty properties object; give it back with function 2.
  AIErr (*Init)(AIArtboardPropertiesRef* properties);
  void* reserved1;
  // 2: gives a properties object back.
  AIErr (*Dispose)(AIArtboardPropertiesRef properties);
  // 3, 4: the artboard's rectangle {left, top, right, bottom} (y up).
  AIErr (*GetPosition)(AIArtboardPropertiesRef properties, AIRealRect* bounds);
  AIErr (*SetPosition)(AIArtboardPropertiesRef properties, const AIRealRect& bounds);
  void* reserved5[2];
  // 7, 8: the artboard's name.
  AIErr (*GetName)(AIArtboardPropertiesRef properties, ai::UnicodeString& name);
  AIErr (*SetName)(AIArtboardPropertiesRef properties, const ai::UnicodeString& name);
  void* reserved9[2];
  // 11: a list of the current document's artboards; give it back with function 12.
  AIErr (*GetArtboardList)(AIArtboardListRef* list);
  // 12: gives a list back.
  AIErr (*ReleaseArtboardList)(AIArtboardListRef list);
  void* reserved13;
  // 14: deletes the artboard at `index` from the document; the artboards
  // after it move up one place.
  AIErr (*Delete)(AIArtboardListRef list, ASInt32 index);
  // 15: the number of artboards in the list.
  AIErr (*GetCount)(AIArtboardListRef list, ASInt32* count);
  // 16: the index of the active artboard.
  AIErr (*GetActive)(AIArtboardListRef list, ASInt32* index);
  void* reserved17[2];
  // 19: fills `properties` with the artboard at `index` of the list.
  AIErr (*GetArtboardProperties)(AIArtboardListRef list, ASInt32 index, AIArtboardPropertiesRef properties);
  // 20, 21: the artboard's ruler origin (host orientation).
  AIErr (*GetRulerOrigin)(AIArtboardPropertiesRef properties, AIRealPoint* origin);
  AIErr (*SetRulerOrigin)(AIArtboardPropertiesRef properties, const AIRealPoint& origin);
  void* reserved22[14];
  // 36, 37: the artboard's colour.
  AIErr (*GetColor)(AIArtboardPropertiesRef properties, AIColor* color);
  AIErr (*SetColor)(AIArtboardPropertiesRef properties, const AIColor& color);
  // 38, 39 and 40, 41: two Boolean properties of the artboard that the host
  // keeps for it.
  AIErr (*GetFlagA)(AIArtboardPropertiesRef properties, ASBoolean* flag);
  AIErr (*SetFlagA)(AIArtboardPropertiesRef properties, ASBoolean flag);
  AIErr (*GetFlagB)(AIArtboardPropertiesRef properties, ASBoolean* flag);
  AIErr (*SetFlagB)(AIArtboardPropertiesRef properties, ASBoolean flag);
};
SP_SUITE_FUNCTION(AIArtboardSuite, Init, 0);
SP_SUITE_FUNCTION(AIArtboardSuite, Dispose, 2);
SP_SUITE_FUNCTION(AIArtboardSuite, GetPosition, 3);
SP_SUITE_FUNCTION(AIArtboardSuite, SetPosition, 4);
SP_SUITE_FUNCTION(AIArtboardSuite, GetName, 7);
SP_SUITE_FUNCTION(AIArtboardSuite, SetName, 8);
SP_SUITE_FUNCTION(AIArtboardSuite, GetArtboardList, 11);
SP_SUITE_FUNCTION(AIArtboardSuite, ReleaseArtboardList, 12);
SP_SUITE_FUNCTION(AIArtboardSuite, Delete, 14);
SP_SUITE_FUNCTION(AIArtboardSuite, GetCount, 15);
SP_SUITE_FUNCTION(AIArtboardSuite, GetActive, 16);
SP_SUITE_FUNCTION(AIArtboardSuite, GetArtboardProperties, 19);
SP_SUITE_FUNCTION(AIArtboardSuite, GetRulerOrigin, 20);
SP_SUITE_FUNCTION(AIArtboardSuite, SetRulerOrigin, 21);
SP_SUITE_FUNCTION(AIArtboardSuite, GetColor, 36);
SP_SUITE_FUNCTION(AIArtboardSuite, SetColor, 37);
SP_SUITE_FUNCTION(AIArtboardSuite, GetFlagA, 38);
SP_SUITE_FUNCTION(AIArtboardSuite, SetFlagA, 39);
SP_SUITE_FUNCTION(AIArtboardSuite, GetFlagB, 40);
SP_SUITE_FUNCTION(AIArtboardSuite, SetFlagB, 41);
