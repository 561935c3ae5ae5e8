// Not public API: the shared records behind qdn::core::Art handles and their
// iterators, for the document and text models only.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "qdnaipArt.h"
#include "qdncoreTextArt.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace core {

class Art;
class MaskArt;
class MeshArt;
class PathArt;
class PlacedArt;
class PluginGroupArt;
class RasterArt;

// One record per host art, shared by every handle of that art and kept in
// the core registry's art map under the host handle while handles hold it.
// The text model also makes records of its own for text frames: given a
// host handle and a wrapper but no facets, never registered, owned by the
// text-frame facet made for them. A record's facets are made on first use.
class __IntArtData {
 public:
  // Count 0, every field empty.
  __IntArtData();
  __IntArtData(const __IntArtData&) = delete;
  __IntArtData& operator=(const __IntArtData&) = delete;
  // Deletes the facets made and the wrapper.
  virtual ~__IntArtData();

  // Gives the record its six typed facets and its text-frame facet, each
  // over this record, made when first asked for (facet).
  void makeFacets() { hasFacets = true; }
  // Gives the record its facets and makes them all now.
  void makeAllFacets();
  // The facet of the field `slot`, made now if the record has facets and it
  // is not there yet; null for a record without facets.
  template <class Facet>
  Facet* facet(Facet*& slot) {
    if (!slot && hasFacets) slot = new Facet(this);
    return slot;
  }
  // The text-frame facet (the field textArt), which nearly every text
  // frame's record is asked for, is made in the record itself.
  TextArt* facet(TextArt*& slot) {
    if (!slot && hasFacets) slot = &textArtSpace.emplace(this);
    return slot;
  }

  // The number of handles that share the record.
  int32_t refCount;
  // The host art; the key in the art map. Null for an empty record.
  AIArtHandle art;
  // Owned; null for an empty record.
  aip::Art* wrapper;
  // Owned facets.
  PluginGroupArt* pluginGroupArt;
  MaskArt* maskArt;
  MeshArt* meshArt;
  PathArt* pathArt;
  PlacedArt* placedArt;
  RasterArt* rasterArt;
  // Owned; refers to this record without owning it.
  TextArt* textArt;
  // Whether the facets are made on use (makeFacets).
  bool hasFacets;
  // Whether a list of gathered art keeps the record for its next handle
  // when the last handle goes (Art::ofGathered): the record then leaves the
  // art map but is not deleted.
  bool kept;
  // Where textArt is made.
  std::optional<TextArt> textArtSpace;
};

// A new handle, owned by the caller, of a wrapper that a host-bridge
// operation made (the handle takes it over); null for a null wrapper. A
// wrapper that the handle cannot take over (no registry) is deleted, so the
// handle is then empty.
Art* artFromWrapper(aip::Art* wrapper);

// Appends to `arts` a handle of each wrapper of a matching answer, in order,
// each taken over as sharedArtOf takes it: its slot is cleared as it is
// taken, so that the answer's owner deletes only those left when a handle
// cannot be made. The suites that the records share are made sure of once
// for all.
void appendArtHandles(std::vector<std::shared_ptr<Art>>& arts, utils::Vector<aip::Art*>& wrappers);

// A shared handle of a wrapper that a host-bridge operation made, taken
// over as appendArtHandles takes each; null for a null wrapper.
std::shared_ptr<Art> sharedArtOf(aip::Art* wrapper);

// The state of a qdn::core::Art::Iterator: an owned sibling iterator of the
// host bridge, null for an iterator that is at its end from the start.
class __IntArtIterData {
 public:
  explicit __IntArtIterData(aip::Art::Iterator* iterator) : iterator(iterator) {}
  __IntArtIterData(const __IntArtIterData&) = delete;
  __IntArtIterData& operator=(const __IntArtIterData&) = delete;
  virtual ~__IntArtIterData() { delete iterator; }

  aip::Art::Iterator* iterator;
};

}  // namespace core
}  // namespace qdn
