// One art object of a simulated document: its type, name, attributes, bounds
// and place in the art tree, and the text of a text frame.
#pragma once

#include <AIArt.h>
#include <AIUUID.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vhHandles.h"

namespace vhost {

class Art;
class Dictionary;
class Document;
class Layer;

// A rectangle in artboard points, y pointing down, as documents give it.
struct Box {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

class Story;

// The text of a text frame. Threaded frames share one story, which holds the
// text, its attributes and the frames in order (vhStory.h).
struct TextFrame {
  enum class Kind { Point, Area, Path };
  Kind kind = Kind::Area;
  std::string font = "Sans";    // the font the document gave the frame
  double size = 12;             // the size the document gave the frame, in points
  std::optional<int> capacity;  // characters the frame holds, when fixed
  std::shared_ptr<Story> story;
  std::vector<std::pair<double, double>> points;  // path text: its path, in artboard points (2 or more)
};

class Art {
 public:
  // A new art object of a host art type (kGroupArt ...), outside any tree.
  explicit Art(ASInt16 type, std::string name = std::string());
  // A new layer's group art, owning the layer.
  static std::unique_ptr<Art> newLayerGroup(std::string title);
  ~Art();
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  // The art of a handle; null for null or deleted art.
  static Art* find(AIArtHandle handle);
  AIArtHandle handle() const { return handle_; }

  ASInt16 type() const { return type_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // --- Attributes: each art keeps its own bits --------------------------------
  ASUInt32 attributes() const { return attributes_; }
  void setAttributes(ASUInt32 mask, ASUInt32 values) { attributes_ = (attributes_ & ~mask) | (values & mask); }
  bool has(ASUInt32 bit) const { return (attributes_ & bit) != 0; }
  void set(ASUInt32 bit, bool on) { setAttributes(bit, on ? bit : 0); }

  // --- Geometry ---------------------------------------------------------------
  const Box& box() const { return box_; }
  void setBox(const Box& box) { box_ = box; }
  // The host rectangle (y up) of the art, through `matrix` when not null: a
  // group's or compound path's is that of the art it holds (its own when empty).
  AIRealRect hostBounds(const AIRealMatrix* matrix = nullptr) const;

  bool centerPointVisible() const { return centerPointVisible_; }
  void setCenterPointVisible(bool visible) { centerPointVisible_ = visible; }
  bool hasFill() const { return hasFill_; }
  void setHasFill(bool fill) { hasFill_ = fill; }
  bool hasStroke() const { return hasStroke_; }
  void setHasStroke(bool stroke) { hasStroke_ = stroke; }

  const AIUUID& uuid() const { return uuid_; }

  // The art's dictionary, made on first use.
  Dictionary& dictionary();

  // Text frames only (null for other art).
  TextFrame* textFrame() { return text_.get(); }
  const TextFrame* textFrame() const { return text_.get(); }

  // --- The tree -----------------------------------------------------------------
  // Whether art can be placed inside: groups (and layers' group arts) and
  // compound paths.
  bool canHoldArt() const { return type_ == kGroupArt || type_ == kCompoundPathArt; }
  bool isLayerGroup() const { return ownLayer_ != nullptr; }
  // The layer whose group art this is, or null.
  Layer* ownLayer() const { return ownLayer_.get(); }
  // The layer the art belongs to: the nearest layer group holding it (itself
  // for a layer group); null outside a document.
  Layer* layer() const;
  // The document of the tree the art is in, or null.
  Document* document() const;
  // Whether this is the hidden root of a document's tree, which holds the
  // top-level layers' group arts.
  bool isDocumentRoot() const { return document_ != nullptr; }

  Art* parent() const { return parent_; }
  // The parent as the host answers it: none for a top-level layer's group art.
  Art* hostParent() const { return parent_ && !parent_->isDocumentRoot() ? parent_ : nullptr; }
  const std::vector<std::unique_ptr<Art>>& children() const { return children_; }
  Art* firstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
  Art* lastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
  Art* nextSibling() const;
  Art* previousSibling() const;
  // The art's position among its parent's children (0 is the topmost).
  size_t index() const;
  // Whether `other` is this art or inside it.
  bool contains(const Art* other) const;

  // Puts `child` at `index` among the children (past the end: at the bottom).
  Art* insert(std::unique_ptr<Art> child, size_t index);
  // Takes the art out of its parent; the caller owns it.
  std::unique_ptr<Art> detach();
  // A copy of the art and everything in it, with new handles and identifiers.
  // A copied text frame gets a story of its own, a copy of its story's text
  // and attributes.
  std::unique_ptr<Art> copy() const;

  // Calls f(art) for this art and everything inside it, in document order:
  // an art before what it holds, the topmost child first.
  template <class F>
  void visit(F&& f) {
    f(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f);
  }

 private:
  friend class Document;
  static HandleTable<Art, AIArtHandle>& table();

  AIArtHandle handle_;
  ASInt16 type_;
  std::string name_;
  ASUInt32 attributes_ = 0;
  Box box_;
  bool centerPointVisible_ = false;
  bool hasFill_ = false;
  bool hasStroke_ = false;
  AIUUID uuid_;
  std::unique_ptr<TextFrame> text_;
  std::unique_ptr<Dictionary> dictionary_;
  std::unique_ptr<Layer> ownLayer_;
  Document* document_ = nullptr;  // set on a document's root only
  Art* parent_ = nullptr;
  std::vector<std::unique_ptr<Art>> children_;
};

}  // namespace vhost
