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
  // The stored value keeps a reference of its own; this one goes back
  // however the setting ends.
  const std::unique_ptr<aip::Font, void (*)(aip::Font*)> shared(aip::fontForKey(font.fontKey()), &aip::releaseFont);
  return stored->setFont(shared.get());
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
