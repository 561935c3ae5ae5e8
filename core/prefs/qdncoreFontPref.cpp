#include "qdncoreFontPref.h"

#include "qdnaipFont.h"
#include "qdnaipPersistentValues.h"
#include "qdncoreFont.h"

namespace qdn {
namespace core {

std::unique_ptr<Font> FontPref::font() const {
  aip::PersistentFont* stored = __valueAs<aip::PersistentFont>(*this);
  aip::Font* held = stored ? stored->font() : nullptr;
  return held ? std::make_unique<Font>(held) : nullptr;
}

bool FontPref::setFont(const Font& font) {
  aip::PersistentFont* stored = __valueAs<aip::PersistentFont>(*this);
  if (!stored) return false;
  // The stored value keeps a reference of its own.
  aip::Font* shared = aip::fontForKey(font.fontKey());
  const bool set = stored->setFont(shared);
  aip::releaseFont(shared);
  return set;
}

double FontPref::fontSize() const {
  aip::PersistentFont* stored = __valueAs<aip::PersistentFont>(*this);
  return stored ? stored->size() : 0.0;
}

bool FontPref::setFontSize(double size) {
  aip::PersistentFont* stored = __valueAs<aip::PersistentFont>(*this);
  return stored && stored->setSize(size);
}

}  // namespace core
}  // namespace qdn
