// One layer of a simulated document. A layer keeps its art in its group art,
// which owns it; a sublayer's group art sits among the art of its parent
// layer's group, so the art tree holds the layer tree. A layer is shown and
// editable exactly when its group art is not hidden and not locked.
#pragma once

#include <AILayer.h>

#include <string>
#include <vector>

#include "vhHandles.h"

namespace vhost {

class Art;
class Document;

class Layer {
 public:
  Layer(Art* group, std::string title);
  ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // The layer of a handle; null for null or deleted layers.
  static Layer* find(AILayerHandle handle);
  AILayerHandle handle() const { return handle_; }

  Art* group() const { return group_; }
  Document* document() const;

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  AIRGBColor color() const { return color_; }
  void setColor(AIRGBColor color) { color_ = color; }

  bool visible() const;
  void setVisible(bool visible);
  bool editable() const;
  void setEditable(bool editable);
  bool preview() const { return preview_; }
  void setPreview(bool preview) { preview_ = preview; }
  bool printed() const { return printed_; }
  void setPrinted(bool printed) { printed_ = printed; }
  bool dimPlacedImages() const { return dimPlacedImages_; }
  void setDimPlacedImages(bool dim) { dimPlacedImages_ = dim; }

  // --- The layer tree (siblings from the top down) ------------------------------
  Layer* parent() const;
  std::vector<Layer*> sublayers() const;
  Layer* firstChild() const;
  Layer* nextSibling() const;
  Layer* previousSibling() const;
  // The next layer in a walk of the whole tree: sublayers before siblings.
  Layer* nextInPreorder() const;

  // --- The layer's own art (its sublayers' art not included) --------------------
  bool hasArt() const;
  bool hasSelectedArt() const;
  // Clears the selection bits of the group art and the layer's own art.
  void deselectArt();

 private:
  // Calls f(art) for the art inside the group, skipping sublayers.
  template <class F>
  void visitOwnArt(Art* art, F&& f) const;
  std::vector<Layer*> siblings() const;
  static HandleTable<Layer, AILayerHandle>& table();

  AILayerHandle handle_;
  Art* group_;
  std::string title_;
  AIRGBColor color_{0x4F4F, 0x8080, 0xFFFF};
  bool preview_ = true;
  bool printed_ = true;
  bool dimPlacedImages_ = false;
};

}  // namespace vhost
