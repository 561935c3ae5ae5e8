// The text-frame facet of an art record: what client code takes from an art
// handle to reach the frame's text.
#pragma once

namespace qdn {
namespace core {

class __IntArtData;

class TextArt {
 public:
  // Over `data` (may be null), not owning it; whoever wants the facet to own
  // its record sets `owns` afterwards.
  explicit TextArt(__IntArtData* data);
  TextArt(const TextArt&) = delete;
  TextArt& operator=(const TextArt&) = delete;
  // Deletes the record when it owns it.
  ~TextArt();

  // The art record whose frame this is; null for none.
  __IntArtData* data;
  // Whether this facet deletes the record.
  bool owns;
};

}  // namespace core
}  // namespace qdn
