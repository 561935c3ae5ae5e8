// The handle of one Boolean in a preferences tree.
#pragma once

#include "qdncorePrefData.h"

namespace qdn {
namespace core {

// Its value object is a qdn::plat::PersistentBool. New values come from the
// get-or-add operations of the preferences file, dictionaries and arrays.
class BoolPref : public __TypedPref<BoolPref> {
 public:
  using __TypedPref::__TypedPref;
  BoolPref() = default;

  // The stored Boolean; false when empty or of another kind.
  virtual bool value() const;
  // Stores the Boolean; false (and nothing changed) when empty or of another
  // kind.
  virtual bool setValue(bool value);
};

}  // namespace core
}  // namespace qdn
