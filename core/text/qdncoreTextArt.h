// The text-frame facet of an art record: what client code takes from an art
// handle (Art::textArt) to reach the frame's text in the host's text engine.
// Facets are neither counted nor registered.
#pragma once

#include <IText.h>

#include <memory>
#include <vector>

#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {
class TextArt;
}  // namespace aip

namespace core {

class __IntArtData;

class TextArt {
 public:
  // Over `data` (may be null), not owning it; whoever wants the facet to own
  // its record sets `owns` afterwards.
  explicit TextArt(__IntArtData* data);
  TextArt(const TextArt&) = delete;
  TextArt& operator=(const TextArt&) = delete;
  // Deletes the record (and with it the record's host-art wrapper) when it
  // owns it.
  ~TextArt();

  // A new SDK text frame of the art, owned by the caller (deleting it gives
  // back its host reference). Null without a record, a host-art wrapper or
  // its text-frame object; for art that is not a text frame, a frame that
  // IsNull.
  ATE::ITextFrame* ateTextFrame() const;

  // The art record whose frame this is; null for none.
  __IntArtData* data;
  // Whether this facet deletes the record.
  bool owns;
};

// A new text art for the frame of a wrapper-level text-frame object, owning a
// new art record of its own (count 0, in no registry) with a new host-art
// wrapper; null for none or when the host does not give the frame's art.
// The object is deleted in every case.
TextArt* __textArtOf(aip::TextArt* frame);

// The text arts of a frame list that a wrapper answered (null: none), in its
// order (__textArtOf each); the list and its objects are deleted, also when
// making a text art fails.
std::vector<std::shared_ptr<TextArt>> __textArtsOf(utils::Vector<aip::TextArt*>* list);

}  // namespace core
}  // namespace qdn
