#include "qdncoreTextArt.h"

#include "qdncoreArtData.h"

namespace qdn {
namespace core {

TextArt::TextArt(__IntArtData* data) : data(data), owns(false) {}

// An art record owns a facet that does not own it back; only the facets made
// for the frames of a text range or story own their records.
TextArt::~TextArt() {
  if (owns) delete data;
}

}  // namespace core
}  // namespace qdn
