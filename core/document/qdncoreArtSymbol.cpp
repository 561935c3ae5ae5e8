// The symbol a symbol instance shows and isolation mode, through the public
// handles.

#include "qdnaipArt.h"
#include "qdnaipPattern.h"
#include "qdncoreArt.h"
#include "qdncorePattern.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

Symbol* Art::symbol() const {
  return __handleOfWrapper<Symbol>(this->wrapper() ? this->wrapper()->symbol() : nullptr);
}

// The answer is the host's: false for art that is not a symbol instance and
// when the host refuses the symbol.
bool Art::setSymbol(const Symbol& symbol) {
  if (!wrapper() || !symbol.patternHandle()) return false;
  const aip::Symbol bridge(symbol.patternHandle());
  return wrapper()->setSymbol(&bridge);
}

bool Art::canIsolate() const { return wrapper() && wrapper()->canIsolate(); }

bool Art::isIsolated() const { return wrapper() && wrapper()->isIsolated(); }

bool Art::enterIsolationMode(bool flag) { return wrapper() && wrapper()->enterIsolationMode(flag); }

}  // namespace core
}  // namespace qdn
