// The host bridge's wrapper of one host layer. A layer is known by its group
// art, the art that holds everything on the layer; the host layer handle is
// asked for again whenever a call needs it.
#pragma once

#include <AIHandleTypes.h>

#include <string>

#include "qdnaipColor.h"

namespace qdn {
namespace aip {

class Art;
class LayerIterator;

class Layer {
 public:
  // Over the host layer `layer`: valid, with the layer's group art when the
  // host gives it; the host's refusal to give it is kept in `result` when
  // asked for (and none is kept there yet).
  explicit Layer(AILayerHandle layer, AIErr* result);
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;
  // Deletes the group-art wrapper; the host layer is not touched.
  virtual ~Layer();

  // Every operation but clone and iterator first tests the valid flag: an
  // invalid wrapper answers false, null, "" or opaque black and changes
  // nothing. A read of the title or colour the host refuses answers the
  // same; a refused flag, or a change the host refuses (the layer's handle
  // too), is raised as ai::Error.

  // A new wrapper of the same layer with this wrapper's valid flag.
  virtual Layer* clone() const;
  // The host layer of the group art; null.
  virtual AILayerHandle layerHandle() const;
  // The same; the host's refusal to name the layer of a group art that
  // still exists is kept in `result` as the constructor does.
  AILayerHandle hostLayer(AIErr* result) const;
  // Deletes the host layer with its art; true when the host deleted it, and
  // the wrapper is invalid afterwards. A deletion the host refuses (it keeps
  // a document's only layer) answers false with the layer in the document
  // and the wrapper valid, answering for it.
  virtual bool dispose();
  // Editable: the layer is unlocked and so is its group art.
  virtual bool isEditable() const;
  // Unlocks (or locks) the layer and its group art.
  virtual void setEditable(bool editable);
  virtual bool isLocked() const;
  // Whether art can be placed on the layer: it is editable (unlocked, and
  // so is its group art) and visible. The host's refusal of any of these
  // answers is kept in `result` (when none is kept there yet): a flag the
  // host would not give is not read as locked or hidden.
  bool takesArt(AIErr* result) const;
  virtual void setLocked(bool locked);
  virtual std::string title() const;
  virtual void setTitle(const std::string& title);
  virtual void show();
  virtual void hide();
  virtual bool isVisible() const;
  virtual void setVisible(bool visible);
  // The group-art wrapper, owned by this wrapper; null when the host gave
  // none.
  virtual Art* groupArt() const;
  // Whether this is the current document's current layer.
  virtual bool isCurrent() const;
  // Whether the layer holds art of its own, or selected art of its own.
  virtual bool hasArt() const;
  virtual bool hasSelectedArt() const;
  // Deselects the art of the layer and of all its sublayers; the first
  // refusal of the host's, the walk through the sublayers' included (the
  // rest is deselected all the same), else kNoErr.
  virtual AIErr deselectAll();
  virtual Color color() const;
  // Red, green and blue are passed to the host; alpha is not.
  virtual void setColor(const Color& color);
  // The layer tree; each result a new wrapper owned by the caller, or null.
  // The host's first refusal on the way (the step, or the layer's or the
  // found layer's group art) is kept in `result` when asked for: it is no
  // end of the tree.
  virtual Layer* parent(AIErr* result) const;
  virtual Layer* firstChild(AIErr* result) const;
  virtual Layer* nextSibling(AIErr* result) const;
  virtual Layer* previousSibling(AIErr* result) const;
  virtual Layer* nextInPreorder(AIErr* result) const;
  virtual bool isPreview() const;
  virtual void setPreview(bool preview);
  virtual bool isPrinted() const;
  virtual void setPrinted(bool printed);
  virtual bool isDimPlacedImages() const;
  virtual void setDimPlacedImages(bool dim);
  // Valid, `other` not null, and of the same host layer.
  virtual bool operator==(const Layer* other) const;
  // Asks the host whether the group art still exists and keeps the answer.
  virtual bool isValid();
  // An iterator over this layer and the layers that follow it; owned by the
  // caller, this wrapper stays the caller's.
  virtual LayerIterator* iterator();

 private:
  // A copy's wrapper: the flag and an owned group art, no host call.
  Layer(bool valid, Art* groupArt);

  bool valid_;
  Art* groupArt_;
};

// Walks a layer and its following siblings. The wrappers it makes are its
// own; the start layer is deleted with it only when it owns the start.
class LayerIterator {
 public:
  LayerIterator(Layer* start, bool ownsStart);
  LayerIterator(const LayerIterator&) = delete;
  LayerIterator& operator=(const LayerIterator&) = delete;
  virtual ~LayerIterator();

  bool atEnd() const;
  // The layer at the iteration's position, or null.
  Layer* current() const;
  void next();
  // The host's first refusal of a step of the walk, else kNoErr: the walk
  // then ended early or stepped over a layer, and is no whole walk.
  AIErr refusal() const;

 private:
  void drop(Layer* layer);

  bool ownsStart_;
  Layer* start_;
  Layer* current_;
  Layer* previous_;
  Layer* next_;
  AIErr refusal_;
};

}  // namespace aip
}  // namespace qdn
