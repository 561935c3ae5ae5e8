// The public handle of one layer of the host document: its place in the layer
// tree, its group art, title, colour and flags (visible, locked, preview,
// printed, dimmed placed images).
//
// All handles of one host layer share one record; copying a handle shares
// it. An empty handle answers false, null, "" or opaque black and changes
// nothing; so does a read of the title or colour the host refuses. A
// refused flag, step or change is raised as ai::Error.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>
#include <string>

#include "qdncoreColor.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace aip {
class Layer;
}  // namespace aip

namespace core {

class __IntLayerData;
class Art;

class Layer {
 public:
  // The handle of the wrapper's host layer. The handle takes the wrapper
  // over; when another handle of the same layer exists, the record is shared
  // and `wrapper` (unless it is that record's own) is deleted and set to
  // null. Without the plug-in's registry, or for a wrapper without a host
  // layer, the handle is empty and the wrapper stays the caller's; so it
  // does when the host refuses to name the layer, raised as ai::Error.
  explicit Layer(aip::Layer*& wrapper);
  Layer(const Layer& other);
  virtual ~Layer();
  virtual Layer& operator=(const Layer& other);

  virtual AILayerHandle layerHandle() const;
  virtual bool isEmpty() const;
  // Deletes the host layer with its art; true when the host did, and every
  // handle of it answers neutrally afterwards. A layer the host refuses to
  // delete (such as the only top-level layer) stays in the document, and its
  // handles go on answering for it.
  virtual bool dispose();
  virtual bool isEditable() const;
  virtual void setEditable(bool editable);
  virtual bool isLocked() const;
  virtual void setLocked(bool locked);
  virtual bool hasArt() const;
  virtual bool hasSelectedArt() const;
  // Deselects the art of the layer and of its sublayers; the host's refusal
  // (the rest is deselected all the same) is raised as ai::Error.
  virtual void deselectAll();
  // The layer's group art, a new handle owned by the caller; null.
  virtual Art* art() const;
  // The layer tree: new handles owned by the caller, or null; the host's
  // refusal of a step is raised as ai::Error.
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
  // Turns a sublayer without sublayers of its own into a group of its
  // parent layer; every handle of it is empty afterwards. False for a
  // top-level layer or one with sublayers.
  virtual bool changeToGroup();
  virtual std::string title() const;
  virtual void setTitle(const std::string& title);
  virtual void show();
  virtual void hide();
  virtual bool isVisible() const;
  virtual void setVisible(bool visible);
  virtual bool isCurrent() const;
  virtual Color color() const;
  virtual void setColor(const Color& color);
  // Handles of the same layer are equal; so are two empty handles. A
  // disposed layer equals no handle, not even itself.
  virtual bool operator==(const Layer& other) const;
  virtual bool operator!=(const Layer& other) const;
  virtual bool isValid() const;

 private:
  aip::Layer* wrapper() const;

  __SharedRecordRef<__IntLayerData> data_;
};

}  // namespace core
}  // namespace qdn
