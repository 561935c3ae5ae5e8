/*
 * Reads and writes one number through its handle: each method fetches the record's value object by
 * a dynamic cast to PersistentNumber, so an empty handle and one of another kind both give null
 * and take the neutral answer.
 */
#include "qdncoreNumberPref.h"

#include "qdnplatPersistentData.h"

namespace qdn {
namespace core {

int64_t NumberPref::intValue() const {
  plat::PersistentNumber* stored = __valueAs<plat::PersistentNumber>(*this);
  return stored ? stored->intValue() : 0;
}

bool NumberPref::setInt(int64_t value) {
  plat::PersistentNumber* stored = __valueAs<plat::PersistentNumber>(*this);
  return stored && stored->setInt(value);
}

double NumberPref::doubleValue() const {
  plat::PersistentNumber* stored = __valueAs<plat::PersistentNumber>(*this);
  return stored ? stored->doubleValue() : 0.0;
}

bool NumberPref::setDouble(double value) {
  plat::PersistentNumber* stored = __valueAs<plat::PersistentNumber>(*this);
  return stored && stored->setDouble(value);
}

}  // namespace core
}  // namespace qdn
