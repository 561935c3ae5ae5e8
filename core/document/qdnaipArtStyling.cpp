// The graphic style of art.

#include "qdnaipArt.h"
#include "qdnaipArtStyle.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

ArtStyle* Art::artStyle() const {
  const AIArtStyleSuite* styles = suite(sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  if (!valid_ || !styles) return nullptr;
  AIArtStyleHandle style = nullptr;
  // Art without a style of its own is a bad parameter to the host: none.
  // Any other refusal is raised.
  AIErr refused = kNoErr;
  keptAnswer(styles->GetArtStyle(artHandle(), &style), &refused);
  if (refused == kSPBadParameterError) return nullptr;
  raiseRefused(refused);
  if (!style) return nullptr;
  return new ArtStyle(style);
}

void Art::setArtStyle(const ArtStyle* style) {
  const AIArtStyleSuite* styles = suite(sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  if (valid_ && styles && style) raiseRefused(styles->SetArtStyle(artHandle(), style->styleHandle()));
}

}  // namespace aip
}  // namespace qdn
