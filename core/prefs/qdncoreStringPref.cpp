/*
 * Passes text between callers and the handle's stored string object, fetched afresh on each call.
 */
#include "qdncoreStringPref.h"

#include "qdnplatPersistentData.h"

namespace qdn {
namespace core {

std::string StringPref::value() const {
  plat::PersistentString* stored = __valueAs<plat::PersistentString>(*this);
  return stored ? stored->value() : std::string();
}

bool StringPref::setValue(const std::string& value) {
  plat::PersistentString* stored = __valueAs<plat::PersistentString>(*this);
  // A null from the cast short-circuits to false before the setter runs.
  return stored && stored->setValue(value);
}

}  // namespace core
}  // namespace qdn
