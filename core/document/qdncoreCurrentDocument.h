// The host's current document as client code reaches it: its art by type,
// deselecting everything, and its layers. Every operation works on whatever
// document is current when it is called, asking the host for it once;
// without a host-application object or an open document it answers an
// empty list, null or 0 and changes nothing. A question or change the host
// refuses (the document, its art, its layers, the deselection) is raised
// as ai::Error with the host's code: a refusal is never read as "none".
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "qdncoreArt.h"

namespace qdn {
namespace core {

class __IntArtData;
class __IntCurrDocData;
class Layer;

// The art that one gather of the document found, kept as the host's handles
// and made into art handles only as they are asked for: art that is never
// asked for is never wrapped, and art that was is held only as long as its
// handle is. The list keeps one record (with its wrapper) for its handles:
// a handle asked for while no handle of the list's art is held takes it
// over instead of a new one, so that walking the list one handle at a time
// makes no record per art.
class ArtList {
 public:
  ArtList() = default;
  ArtList(const ArtList&) = delete;
  ArtList& operator=(const ArtList&) = delete;
  // A handle still held keeps the list's record until it goes.
  ~ArtList();

  size_t size() const { return handles_.size(); }
  bool empty() const { return handles_.empty(); }
  // A handle of the art at `index`, of the record that live handles of the
  // art share; an empty handle for a null host handle and past the end.
  // A facet (textArt, pathArt, ...) belongs to the record: taken from a
  // handle that is let go at once, it is the list's kept record's, and names
  // whatever art the next `at` aims that record at. Keep the handle as long
  // as its facet is used.
  Art at(size_t index) const;

 private:
  friend class CurrentDocument;

  std::vector<AIArtHandle> handles_;
  // The record the list's handles take over (Art::ofGathered); null until
  // the first.
  mutable __IntArtData* spare_ = nullptr;
  // Where the handles of each query end, and the host type it asked for.
  std::vector<std::pair<size_t, int16_t>> queries_;
};

class CurrentDocument {
 public:
  // Acquires the document model's shared suites on first use.
  CurrentDocument();
  CurrentDocument(const CurrentDocument&) = delete;
  CurrentDocument& operator=(const CurrentDocument&) = delete;
  ~CurrentDocument();

  // Fills `arts` (emptied first) with handles of every art of a type in
  // `typeMask` (an ArtTypeMask; ArtTypeMaskAll: every type), whatever its
  // attributes: type by type (groups, compound paths, symbols, plug-in
  // groups, foreign objects, paths, text frames, placed, raster, meshes,
  // legacy text), each type in document order.
  void artOfTypes(ArtVector& arts, int32_t typeMask) const;
  // The same art, in the same order and asking the host the same, as a list
  // whose handles are made when asked for (the first once at the gather, so
  // that the suites they share are held from then on).
  void artOfTypes(ArtList& arts, int32_t typeMask) const;
  // Deselects all art of the document.
  void deselectAll() const;
  // The top-level layer at `index` (0 is the topmost), a new handle owned by
  // the caller; null outside the layers.
  Layer* layer(int32_t index) const;
  int32_t layerCount() const;

 private:
  __IntCurrDocData* data_;
};

}  // namespace core
}  // namespace qdn
