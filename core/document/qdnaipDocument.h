// The host bridge's object for one host document: the document it was made
// for, its layers, document-wide art matching, the current layer and the
// scale factor that host geometry passes through.
#pragma once

#include <AIArt.h>
#include <AIHandleTypes.h>
#include <AIMatchingArt.h>

#include <cstdint>

#include "qdnaipArt.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

class Art;
class Artboard;
class DocumentView;
class Layer;

class Document {
 public:
  // Over the host's current document (null when none is open). Acquires the
  // document suites on first use; the host's refusal to tell is raised
  // (ai::Error).
  Document();
  // Over `document`, the handle the caller was given for the current
  // document: nothing is asked of the host again, so that a refusal between
  // the two questions cannot leave the object without its document.
  explicit Document(AIDocumentHandle document);
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  // Deletes the cached current view, layer and artboard; the host document
  // is untouched.
  ~Document();

  // The host document this object was made for.
  AIDocumentHandle documentHandle() const;

  // Every operation below answers 0, null or an empty result when the host
  // call fails; those given a `result` set it to the host's answer, so that
  // a caller can tell a refusal from "none". Results are new and owned by
  // the caller unless said cached.

  // --- Art ----------------------------------------------------------------------
  // The art of the current document that meets any of `count` host specs,
  // in document order: a new vector of new wrappers; null when the host
  // cannot answer.
  MatchedArt matchingArt(const AIMatchingArtSpec* specs, int32_t count, AIErr* result) const;
  // All art of one host art type (kAnyArt: every type), as matchingArt.
  MatchedArt artOfHostType(ASInt16 hostType, AIErr* result) const;
  // Deselects all art of the document; the first refusal of the host's
  // (the rest is deselected all the same), else kNoErr.
  AIErr deselectAll() const;
  // The art isolated for editing; null when none.
  Art* isolatedArt() const;

  // --- Layers -------------------------------------------------------------------
  int32_t layerCount(AIErr* result) const;
  // The top-level layer at `index` (0 is the topmost); null outside the
  // layers.
  Layer* layer(int32_t index, AIErr* result) const;
  // The current layer, cached: the next call deletes the one it gave before.
  // Null when there is none, or when the host refuses (kept in `result`).
  Layer* currentLayer(AIErr* result);
  // A new layer placed by a host paint order relative to `relative` (null:
  // at the document's top level).
  Layer* insertLayer(ASInt16 paintOrder, const Layer* relative) const;

  // --- Artboards and views ---------------------------------------------------
  int32_t artboardCount(AIErr* result) const;
  // A new wrapper of the artboard at `index`; null outside the artboards.
  Artboard* artboard(int32_t index) const;
  // The active artboard, cached: the next call deletes the one it gave
  // before. Null when the host cannot tell which it is.
  Artboard* currentArtboard(AIErr* result);
  int32_t viewCount(AIErr* result) const;

  // The document's scale factor, read from the host at each call; 1.0 when
  // the host cannot give it.
  double scaleFactor(AIErr* result) const;

  // The current view (the host's first view of the document), cached: the
  // next call deletes the one it gave before. Null when the host has no
  // view, or refuses the count or the view (kept in `result`).
  DocumentView* currentView(AIErr* result);

 private:
  AIDocumentHandle document_;
  DocumentView* currentView_;
  Layer* currentLayer_;
  Artboard* currentArtboard_;
};

}  // namespace aip
}  // namespace qdn
