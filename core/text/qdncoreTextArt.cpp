#include "qdncoreTextArt.h"

#include "qdnaipArt.h"
#include "qdnaipTextArt.h"
#include "qdncoreArtData.h"

namespace qdn {
namespace core {

TextArt::TextArt(__IntArtData* data) : data(data), owns(false) {}

// An art record owns a facet that does not own it back; only the facets made
// for the frames of a text range or story own their records.
TextArt::~TextArt() {
  if (owns) delete data;
}

ATE::ITextFrame* TextArt::ateTextFrame() const {
  if (!data || !data->wrapper) return nullptr;
  aip::TextArt* frames = data->wrapper->textArt();
  return frames ? new ATE::ITextFrame(frames->ateTextFrame()) : nullptr;
}

}  // namespace core
}  // namespace qdn
