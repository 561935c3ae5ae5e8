// The symbol a symbol instance shows.

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipPattern.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

Symbol* Art::symbol() const {
  const AISymbolSuite* symbols = suite(sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion);
  if (!valid_ || !symbols) return nullptr;
  AIErr refused = kNoErr;
  const int32_t type = hostArtType(&refused);
  // Raised before the type is compared, or a refused question would pass for art that is no symbol
  // instance.
  raiseRefused(refused);
  if (type != kSymbolArt) return nullptr;
  AIPatternHandle symbol = nullptr;
  raiseRefused(symbols->GetSymbolOfInstance(artHandle(), &symbol));
  if (!symbol) return nullptr;
  return new Symbol(symbol);
}

bool Art::setSymbol(const Symbol* symbol) {
  const AISymbolSuite* symbols = suite(sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion);
  if (!valid_ || !symbols || !symbol || artType() != kSymbolArt) return false;
  AIErr refused = kNoErr;
  // The refusal is kept, not raised as in symbol(): the caller sees only false, the same answer as
  // for a null symbol or art of another type.
  keptAnswer(symbols->SetSymbolOfInstance(artHandle(), symbol->patternHandle()), &refused);
  return refused == kNoErr;
}

}  // namespace aip
}  // namespace qdn
