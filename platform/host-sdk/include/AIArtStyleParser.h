// "AI Art Style Parser Suite": parsers that take a graphic style apart into
// its paint fields, effects and blend field.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIArtStyleParserSuite "AI Art Style Parser Suite"
#define kAIArtStyleParserSuiteVersion 9

typedef struct _t_AIStyleParser* AIStyleParser;
typedef struct _t_AIParserPaintField* AIParserPaintField;
typedef struct _t_AIParserEffect* AIParserEffect;
typedef struct _t_AIParserBlendField* AIParserBlendField;

struct AIArtStyleParserSuite {
  // 0, 1: a new parser; gives one back.
  AIErr (*NewParser)(AIStyleParser* parser);
  AIErr (*DisposeParser)(AIStyleParser parser);
  // 2: parses a style.
  AIErr (*ParseStyle)(AIStyleParser parser, AIArtStyleHandle style);
  void* reserved3;
  // 4: whether the parser holds a parsed style (a flag).
  ASBoolean (*IsStyleParsed)(AIStyleParser parser);
  // 5, 6: the numbers of the two lists of effects.
  ASInt32 (*CountEffectsA)(AIStyleParser parser);
  ASInt32 (*CountEffectsB)(AIStyleParser parser);
  // 7: the number of paint fields.
  ASInt32 (*CountPaintFields)(AIStyleParser parser);
  void* reserved8;
  // 9, 10: the effect at `index` of either list.
  AIErr (*GetEffectA)(AIStyleParser parser, ASInt32 index, AIParserEffect* effect);
  AIErr (*GetEffectB)(AIStyleParser parser, ASInt32 index, AIParserEffect* effect);
  // 11: the paint field at `index`.
  AIErr (*GetPaintField)(AIStyleParser parser, ASInt32 index, AIParserPaintField* field);
  void* reserved12;
  // 13: the blend field.
  AIErr (*GetBlendField)(AIStyleParser parser, AIParserBlendField* field);
  void* reserved14[10];
  // 24, 25: two single paint fields the host picks.
  AIErr (*GetPaintFieldA)(AIStyleParser parser, AIParserPaintField* field);
  AIErr (*GetPaintFieldB)(AIStyleParser parser, AIParserPaintField* field);
  void* reserved26[5];
  // 31 .. 34: four tests of the host about the parsed style (flags).
  ASBoolean (*ParserTestA)(AIStyleParser parser);
  ASBoolean (*ParserTestB)(AIStyleParser parser);
  ASBoolean (*ParserTestC)(AIStyleParser parser);
  ASBoolean (*ParserTestD)(AIStyleParser parser);
  void* reserved35[13];
};
SP_SUITE_FUNCTION(AIArtStyleParserSuite, NewParser, 0);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, DisposeParser, 1);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, ParseStyle, 2);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, IsStyleParsed, 4);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, CountEffectsA, 5);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, CountEffectsB, 6);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, CountPaintFields, 7);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, GetEffectA, 9);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, GetEffectB, 10);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, GetPaintField, 11);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, GetBlendField, 13);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, GetPaintFieldA, 24);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, GetPaintFieldB, 25);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, ParserTestA, 31);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, ParserTestB, 32);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, ParserTestC, 33);
SP_SUITE_FUNCTION(AIArtStyleParserSuite, ParserTestD, 34);
