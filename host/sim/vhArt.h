// One art object of a simulated document: its type, name, attributes, bounds
// and place in the art tree, its identifier, dictionary and blending, the
// segments of a path, the result art of a plug-in group and the text of a
// text frame.
#pragma once

#include <AIArt.h>
#include <AIUUID.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vhHandles.h"
#include "vhPaint.h"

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

// The host rectangle (y up) of a box, and the box of a host rectangle.
AIRealRect toHostRect(const Box& box);
Box toBox(const AIRealRect& rect);

// One anchor of a path with the handles of the curves that come in and go
// out of it, in artboard points (y down). A corner's handles move apart.
struct PathSegment {
  AIRealPoint p{};
  AIRealPoint in{};
  AIRealPoint out{};
  bool corner = false;
};

// The geometry of a path.
struct PathData {
  std::vector<PathSegment> segments;
  bool closed = false;
  bool guide = false;
};

// The box of a path's curves (the anchors and the curves' extremes, not the
// handles); an empty box at (0, 0) without segments.
Box curvesBox(const PathData& path);

// How art joins the art beneath it in a transparency group.
constexpr int kKnockoutOff = 0;
constexpr int kKnockoutOn = 1;
constexpr int kKnockoutInherited = 2;

// How a stroke is drawn (the host's path style).
struct StrokeStyle {
  static constexpr int kButtCap = 0, kRoundCap = 1, kProjectingCap = 2;
  static constexpr int kMiterJoin = 0, kRoundJoin = 1, kBevelJoin = 2;
  double width = 1;
  std::vector<double> dash;  // up to 6 lengths; none: solid
  double dashOffset = 0;
  int cap = kButtCap;
  int join = kMiterJoin;
  double miterLimit = 4;
};

class Story;
struct StyleSheet;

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
  // A text frame's story takes `styles` (a default style sheet of its own
  // when null).
  explicit Art(ASInt16 type, std::string name = std::string(), std::shared_ptr<StyleSheet> styles = nullptr);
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
  void setAttributes(ASUInt32 mask, ASUInt32 values);
  // How many live art objects, in any document, are selected or fully
  // selected: a deselection with none touches no art, as the host's
  // selection list makes it.
  static size_t selectedCount();
  bool has(ASUInt32 bit) const { return (attributes_ & bit) != 0; }
  void set(ASUInt32 bit, bool on) { setAttributes(bit, on ? bit : 0); }

  // --- Geometry ---------------------------------------------------------------
  const Box& box() const { return box_; }
  void setBox(const Box& box) {
    box_ = box;
    ++geometryRevision();
  }
  // A number that changes whenever the box of any art changes (the text
  // layout keeps its layouts while it stays).
  static uint64_t& geometryRevision() {
    static uint64_t revision = 0;
    return revision;
  }
  // The host rectangle (y up) of the art, through `matrix` when not null: a
  // group's or compound path's is that of the art it holds (its own when empty).
  // With `strokes`, stroked art reaches half its stroke width further on each
  // side.
  AIRealRect hostBounds(const AIRealMatrix* matrix = nullptr, bool strokes = false) const;
  // Transforms the art's box, path segments and the path of path text by a
  // host matrix and, with `children`, everything inside it; stroke widths
  // are multiplied by `lineScale` when `scaleLines`. A text frame's story
  // flows anew through the frame's new box, as after setBox.
  void transform(const AIRealMatrix& matrix, double lineScale, bool scaleLines, bool children);

  bool centerPointVisible() const { return centerPointVisible_; }
  void setCenterPointVisible(bool visible) { centerPointVisible_ = visible; }
  // --- Paint ------------------------------------------------------------------------
  // The fill and the stroke; none when absent. The art has a fill (a stroke)
  // when one is set and it is not the none colour; setHasFill(true) gives art
  // without a fill a black one.
  const std::optional<Paint>& fill() const { return fill_; }
  void setFill(std::optional<Paint> fill) { fill_ = std::move(fill); }
  const std::optional<Paint>& stroke() const { return stroke_; }
  void setStroke(std::optional<Paint> stroke) { stroke_ = std::move(stroke); }
  bool hasFill() const { return fill_ && fill_->kind != Paint::kNone; }
  void setHasFill(bool fill);
  bool hasStroke() const { return stroke_ && stroke_->kind != Paint::kNone; }
  void setHasStroke(bool stroke);
  StrokeStyle& strokeStyle() { return strokeStyle_; }
  const StrokeStyle& strokeStyle() const { return strokeStyle_; }
  bool evenOdd() const { return evenOdd_; }
  void setEvenOdd(bool evenOdd) { evenOdd_ = evenOdd; }
  bool overprintFill() const { return overprintFill_; }
  void setOverprintFill(bool overprint) { overprintFill_ = overprint; }
  bool overprintStroke() const { return overprintStroke_; }
  void setOverprintStroke(bool overprint) { overprintStroke_ = overprint; }
  // The art style applied; null for none.
  AIArtStyleHandle style() const { return style_; }
  void setStyle(AIArtStyleHandle style) { style_ = style; }
  // Symbol instances: the symbol shown; null for none.
  AIPatternHandle symbol() const { return symbol_; }
  void setSymbol(AIPatternHandle symbol) { symbol_ = symbol; }

  const AIUUID& uuid() const { return uuid_; }
  // The name of the art's unique identifier; "" while it has none.
  const std::string& uidName() const { return uidName_; }
  void setUidName(std::string name) { uidName_ = std::move(name); }

  // The art's dictionary, made on first use; dictionaryIfMade does not make it.
  Dictionary& dictionary();
  Dictionary* dictionaryIfMade() const { return dictionary_.get(); }

  // --- Blending -------------------------------------------------------------------
  // The host's blend mode (0 normal .. 15), opacity (0 .. 1) and knockout.
  int blendMode() const { return blendMode_; }
  void setBlendMode(int mode) { blendMode_ = mode; }
  double opacity() const { return opacity_; }
  void setOpacity(double opacity) { opacity_ = opacity; }
  int knockout() const { return knockout_; }
  void setKnockout(int knockout) { knockout_ = knockout; }

  // Groups: whether the group clips its art to its clipping mask.
  bool isClipGroup() const { return clipGroup_; }
  void setClipGroup(bool clip) { clipGroup_ = clip; }

  // Whether the art shows a measurement (the host's dimension objects).
  bool isDimensionObject() const { return dimensionObject_; }
  void setDimensionObject(bool dimension) { dimensionObject_ = dimension; }

  // Paths only (null for other art).
  PathData* path() { return path_.get(); }
  const PathData* path() const { return path_.get(); }

  // Plug-in groups: the art the group shows, kept outside the art tree (a
  // group holding it); null until set.
  Art* result() const { return result_.get(); }
  void setResult(std::unique_ptr<Art> result);

  // Text frames only (null for other art).
  TextFrame* textFrame() { return text_.get(); }
  const TextFrame* textFrame() const { return text_.get(); }

  // --- The tree -----------------------------------------------------------------
  // Whether art can be placed inside: groups (and layers' group arts) and
  // compound paths.
  bool canHoldArt() const { return type_ == kGroupArt || type_ == kCompoundPathArt; }
  bool isLayerGroup() const { return ownLayer_ != nullptr; }
  // How many children are layers' group arts: the host keeps a layer's
  // sublayers apart from its art, and finds there are none without looking.
  size_t layerChildCount() const { return layerChildren_; }
  // The layer whose group art this is, or null.
  Layer* ownLayer() const { return ownLayer_.get(); }
  // The layer the art belongs to: the nearest layer group holding it (itself
  // for a layer group); null outside a document.
  Layer* layer() const;
  // The document of the tree the art is in (for the art of a pattern or
  // symbol definition, the document holding the definition), or null.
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
  // A copy of the art and everything in it, with new handles and identifiers
  // (without names) and no dictionary. A copied text frame gets a story of its
  // own holding the text the frame holds, with its attributes: what the frame
  // shows and, for its story's last frame, the overflow (the whole story for
  // a frame alone in it).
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
  // Makes a layer's group art a plain group, in its parent's count too.
  void dropOwnLayer();

  AIArtHandle handle_;
  ASInt16 type_;
  std::string name_;
  ASUInt32 attributes_ = 0;
  Box box_;
  bool centerPointVisible_ = false;
  std::optional<Paint> fill_;
  std::optional<Paint> stroke_;
  StrokeStyle strokeStyle_;
  bool evenOdd_ = false;
  bool overprintFill_ = false;
  bool overprintStroke_ = false;
  AIArtStyleHandle style_ = nullptr;
  AIPatternHandle symbol_ = nullptr;
  AIUUID uuid_;
  std::string uidName_;
  int blendMode_ = 0;
  double opacity_ = 1;
  int knockout_ = kKnockoutOff;
  bool clipGroup_ = false;
  bool dimensionObject_ = false;
  Art* owner_ = nullptr;  // the plug-in group whose result this is
  std::unique_ptr<PathData> path_;
  std::unique_ptr<Art> result_;
  std::unique_ptr<TextFrame> text_;
  std::unique_ptr<Dictionary> dictionary_;
  std::unique_ptr<Layer> ownLayer_;
  Document* document_ = nullptr;  // set on a document's root only
  Art* parent_ = nullptr;
  std::vector<std::unique_ptr<Art>> children_;
  size_t layerChildren_ = 0;  // how many of children_ are layers' group arts
  size_t place_ = 0;          // the art's position among its parent's children
  // Gives the children from `from` on their positions.
  void renumberChildren(size_t from);
};

}  // namespace vhost
