/*
 * Reads and writes the Boolean through a typed lookup that gives null for an empty handle or
 * another kind.
 */
#include "qdncoreBoolPref.h"

#include "qdnplatPersistentData.h"

namespace qdn {
namespace core {

bool BoolPref::value() const {
  plat::PersistentBool* stored = __valueAs<plat::PersistentBool>(*this);
  // A false answer can therefore mean a stored false or no Boolean.
  return stored && stored->value();
}

bool BoolPref::setValue(bool value) {
  plat::PersistentBool* stored = __valueAs<plat::PersistentBool>(*this);
  return stored && stored->setValue(value);
}

}  // namespace core
}  // namespace qdn
