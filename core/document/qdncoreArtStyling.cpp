// The graphic style of art, through the public handles.

#include <AIArtStyle.h>

#include <memory>

#include "qdnaipArt.h"
#include "qdnaipArtStyle.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"
#include "qdncoreArtStyle.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

// The predicate marks a style without a host handle as one to treat as empty.
ArtStyle* Art::artStyle() const {
  return __handleOfWrapper<ArtStyle>(this->wrapper() ? this->wrapper()->artStyle() : nullptr,
                                     [](const ArtStyle& style) { return !style.styleHandle(); });
}

void Art::setArtStyle(const ArtStyle& style) {
  if (!wrapper() || !style.styleHandle()) return;
  // The bridge is a local wrapper around the same host style, so the wrapper kept by the shared
  // record is neither lent out nor changed.
  const aip::ArtStyle bridge(style.styleHandle());
  wrapper()->setArtStyle(&bridge);
}

Art* Art::styledArt() const {
  const AIArtStyleSuite* styles = aip::suite(aip::sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  if (!wrapper() || !styles) return nullptr;
  AIArtHandle shown = nullptr;
  aip::raiseRefused(styles->GetArtStyledArt(artHandle(), &shown));
  // Art that the host names as its own styled art counts as none, so a non-null result stands for
  // a different art object.
  if (!shown || shown == artHandle()) return nullptr;
  return artFromWrapper(new aip::Art(shown));
}

void Art::replaceWithStyleResult() {
  const AIArtStyleSuite* styles = aip::suite(aip::sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  if (!wrapper() || !styles) return;
  AIArtHandle result = nullptr;
  aip::raiseRefused(styles->ReplaceWithStyleResult(artHandle(), &result));
  if (!result) return;
  const std::unique_ptr<Art> replaced(artFromWrapper(new aip::Art(result)));
  // Moves this handle to the art that took the old one's place; the temporary handle is then
  // deleted. Without a result the handle stays as it was.
  if (replaced) *this = *replaced;
}

}  // namespace core
}  // namespace qdn
