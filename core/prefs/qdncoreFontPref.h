// The handle of a font and its size in a preferences tree, stored as
// {"__face": the font's name, "__size": the size}.
#pragma once

#include <memory>

#include "qdncorePrefData.h"

namespace qdn {
namespace core {

class Font;

// Its value object is a qdn::aip::PersistentFont (tested on the object, not
// on its type code). A stored face that the host does not have reads as the
// host's default font; a missing size reads 12. New values come from the
// get-or-add operations of the preferences file, dictionaries and arrays.
class FontPref : public __TypedPref<FontPref> {
 public:
  using __TypedPref::__TypedPref;
  FontPref() = default;

  // A new handle of the stored font, owned by the caller; null when the
  // handle is empty, holds a value of another class or no font.
  virtual std::unique_ptr<Font> font() const;
  // Keeps the font and stores its name. False for an empty font, an empty
  // handle or one of another class, and when "__face" holds something other
  // than a text.
  virtual bool setFont(const Font& font);
  // The stored size; 0.0 when the handle is empty or of another class.
  virtual double fontSize() const;
  // Stores the size. False for an empty handle or one of another class, and
  // when "__size" holds something other than a number.
  virtual bool setFontSize(double size);
};

}  // namespace core
}  // namespace qdn
