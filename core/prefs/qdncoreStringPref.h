// The handle of one text in a preferences tree.
#pragma once

#include <string>

#include "qdncorePrefData.h"

namespace qdn {
namespace core {

// Its value object is a qdn::plat::PersistentString. New values come from
// the get-or-add operations of the preferences file, dictionaries and arrays.
class StringPref : public __TypedPref<StringPref> {
 public:
  using __TypedPref::__TypedPref;
  StringPref() = default;

  // The stored text (UTF-8); empty when empty or of another kind.
  virtual std::string value() const;
  // Stores the text; false (and nothing changed) when empty or of another
  // kind.
  virtual bool setValue(const std::string& value);
};

}  // namespace core
}  // namespace qdn
