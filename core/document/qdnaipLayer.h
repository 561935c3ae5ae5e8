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
  // host gives it.
  explicit Layer(AILayerHandle layer);
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;
  // Deletes the group-art wrapper; the host layer is not touched.
  virtual ~Layer();

  // Every operation but clone and iterator first tests the valid flag: an
  // invalid wrapper, or a host call that fails, answers false, null, "" or
  // opaque black and changes nothing.

  // A new wrapper of the same layer with this wrapper's valid flag.
  virtual Layer* clone() const;
  // The host layer of the group art; null.
  virtual AILayerHandle layerHandle() const;
  // Deletes the host layer with its art; the wrapper is invalid afterwards.
  // True when the host deleted it.
  virtual bool dispose();
  // Editable: the layer is unlocked and so is its group art.
  virtual bool isEditable() const;
  // Unlocks (or locks) the layer and its group art.
  virtual void setEditable(bool editable);
  virtual bool isLocked() const;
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
  // refusal of the host's (the rest is deselected all the same), else
  // kNoErr.
  virtual AIErr deselectAll();
  virtual Color color() const;
  // Red, green and blue are passed to the host; alpha is not.
  virtual void setColor(const Color& color);
  // The layer tree; each result a new wrapper owned by the caller, or null.
  virtual Layer* parent() const;
  virtual Layer* firstChild() const;
  virtual Layer* nextSibling() const;
  virtual Layer* previousSibling() const;
  virtual Layer* nextInPreorder() const;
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

 private:
  void drop(Layer* layer);

  bool ownsStart_;
  Layer* start_;
  Layer* current_;
  Layer* previous_;
  Layer* next_;
};

}  // namespace aip
}  // namespace qdn
