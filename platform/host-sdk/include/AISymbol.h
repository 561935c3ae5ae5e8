// "AI Symbol Suite": the symbols of a document and their instances.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAISymbolSuite "AI Symbol Suite"
#define kAISymbolSuiteVersion 8

struct AISymbolSuite {
  void* reserved0[9];
  // 9: deletes the symbol from its document.
  AIErr (*DeleteSymbol)(AIPatternHandle symbol);
  // 10: whether the handle is a symbol of an open document.
  ASBoolean (*ValidateSymbol)(AIPatternHandle symbol);
  // 11: the group that holds the symbol's definition art.
  AIErr (*GetSymbolArt)(AIPatternHandle symbol, AIArtHandle* art);
  void* reserved12[2];
  // 14: the definition becomes a copy of `art`.
  AIErr (*SetSymbolArt)(AIPatternHandle symbol, AIArtHandle art, ASBoolean reserved);
  void* reserved15[6];
  // 21: a new instance of the symbol at `location` (host point), placed by
  // a paint order relative to `prep` (null: at the current layer).
  AIErr (*NewInstanceAtLocation)(AIPatternHandle symbol, AIRealPoint location, ASInt16 paintOrder, AIArtHandle prep,
                                 AIArtHandle* instance);
  void* reserved22;
  // 23, 24: the symbol an instance shows.
  AIErr (*GetSymbolOfInstance)(AIArtHandle instance, AIPatternHandle* symbol);
  AIErr (*SetSymbolOfInstance)(AIArtHandle instance, AIPatternHandle symbol);
  void* reserved25[23];
  // 48: an action of the host on the symbol, with an art (may be null).
  AIErr (*SymbolAction)(AIPatternHandle symbol, AIArtHandle art);
  void* reserved49[3];
  // 52: a query of the host about the symbol.
  ASBoolean (*SymbolQuery)(AIPatternHandle symbol);
  void* reserved53[11];
};
SP_SUITE_FUNCTION(AISymbolSuite, DeleteSymbol, 9);
SP_SUITE_FUNCTION(AISymbolSuite, ValidateSymbol, 10);
SP_SUITE_FUNCTION(AISymbolSuite, GetSymbolArt, 11);
SP_SUITE_FUNCTION(AISymbolSuite, SetSymbolArt, 14);
SP_SUITE_FUNCTION(AISymbolSuite, NewInstanceAtLocation, 21);
SP_SUITE_FUNCTION(AISymbolSuite, GetSymbolOfInstance, 23);
SP_SUITE_FUNCTION(AISymbolSuite, SetSymbolOfInstance, 24);
SP_SUITE_FUNCTION(AISymbolSuite, SymbolAction, 48);
SP_SUITE_FUNCTION(AISymbolSuite, SymbolQuery, 52);
