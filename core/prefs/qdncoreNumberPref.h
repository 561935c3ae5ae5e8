// The handle of one number in a preferences tree.
#pragma once

#include <cstdint>

#include "qdncorePrefData.h"

namespace qdn {
namespace core {

// Its value object is a qdn::plat::PersistentNumber, which holds either an
// integer or a double. New values come from the get-or-add operations of the
// preferences file, dictionaries and arrays.
class NumberPref : public __TypedPref<NumberPref> {
 public:
  using __TypedPref::__TypedPref;
  NumberPref() = default;

  // The integer; a stored double rounded half away from zero; 0 when empty or
  // of another kind.
  virtual int64_t intValue() const;
  // Stores an integer; false (and nothing changed) when empty or of another
  // kind.
  virtual bool setInt(int64_t value);
  // The double; a stored integer converted; 0.0 when empty or of another
  // kind.
  virtual double doubleValue() const;
  // Stores a double (NaN as 0, an infinity as the largest finite double of
  // its sign); false (and nothing changed) when empty or of another kind.
  virtual bool setDouble(double value);
};

}  // namespace core
}  // namespace qdn
