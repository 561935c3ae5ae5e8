// The graphic style of art.

#include "qdnaipArt.h"
#include "qdnaipArtStyle.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

ArtStyle* Art::artStyle() const {
  const AIArtStyleSuite* styles = suite(sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  if (!valid_ || !styles) return nullptr;
  AIArtStyleHandle style = nullptr;
  if (styles->GetArtStyle(artHandle(), &style) != kNoErr || !style) return nullptr;
  return new ArtStyle(style);
}

void Art::setArtStyle(const ArtStyle* style) {
  const AIArtStyleSuite* styles = suite(sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  if (valid_ && styles && style) styles->SetArtStyle(artHandle(), style->styleHandle());
}

}  // namespace aip
}  // namespace qdn
