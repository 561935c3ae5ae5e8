// The public handle of one art object of the host document: its identity,
// type, attributes (selected, locked, hidden ...), place in the art tree and
// the art inside it that meets given criteria.
//
// All handles of one host art share one record; copying a handle shares it.
// A handle without a record or wrapper is empty: every operation on it
// answers 0, false, "" or null and changes nothing, as does any operation
// whose host call fails. Handles made before the plug-in has started or
// after it has shut down are empty.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdncoreArtTypes.h"
#include "qdncoreArtboardPoint.h"
#include "qdncoreArtboardRect.h"
#include "qdncoreTransformMatrix.h"

namespace qdn {
namespace aip {
class Art;
}  // namespace aip

namespace core {

namespace ai {
class Dictionary;
}  // namespace ai

class __IntArtData;
class __IntArtIterData;
class Angle;
class UID;
class Art;
class ArtStyle;
class Artboard;
class Layer;
class Symbol;
class MaskArt;
class MeshArt;
class PathArt;
class PlacedArt;
class PluginGroupArt;
class RasterArt;
class TextArt;

// Art handles as operations that yield several hand them out.
typedef std::vector<std::shared_ptr<Art>> ArtVector;

class Art {
 public:
  // How a matching criterion tests its attributes.
  enum MatchSense : int32_t {
    MatchAttributesSet = 10,    // the attributes must be set
    MatchAttributesClear = 20,  // they must be clear (as is any other value)
  };

  // One criterion of matchingArt: art of a type in `typeMask` (an
  // ArtTypeMask; ArtTypeMaskAll: any type) whose `attributes` (ArtAttribute
  // bits, match-only bits allowed) are all set or all clear by `sense`.
  struct MatchSpec {
    int32_t typeMask;
    uint32_t attributes;
    int32_t sense;
  };

  // Walks an art and the siblings that follow it (not what it holds: to
  // visit a group's children, begin at its firstChild).
  class Iterator {
   public:
    explicit Iterator(const Art& start);
    Iterator(Iterator&& other) noexcept;
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;
    virtual ~Iterator();

    virtual bool atEnd() const;
    // A new handle of the current art, owned by the caller; null at the end.
    virtual Art* art() const;
    virtual void next();

   private:
    __IntArtIterData* data_;
  };

  // An empty handle.
  Art();
  // The handle of the wrapper's host art. The handle takes the wrapper over;
  // when another handle of the same art exists, the record is shared and
  // `wrapper` (unless it is that record's own) is deleted and set to null.
  // Without the plug-in's registry the handle is empty and the wrapper stays
  // the caller's.
  explicit Art(aip::Art*& wrapper);
  // The handle of a host art.
  explicit Art(AIArtHandle art);
  // Shares the other handle's record.
  Art(const Art& other);
  virtual ~Art();
  virtual Art& operator=(const Art& other);

  // Deletes the host art; true when the host did.
  virtual bool dispose();
  // Deletes everything inside a group or compound path: true when it ran,
  // false for other art.
  virtual bool disposeChildren();
  // A copy placed by a PaintOrder relative to `relative` (null or empty: the
  // current layer); a new handle owned by the caller, or null.
  virtual Art* duplicate(int32_t order, const Art* relative) const;
  virtual AIArtHandle artHandle() const;
  // The host's own reference of the art.
  virtual void* hostRef() const;
  // The art's identifier in its 36-character text form.
  virtual std::string uuid() const;
  virtual bool isEmpty() const;
  // Whether the host art still exists.
  virtual bool isValid() const;
  // Handles of the same art are equal; so are two empty handles.
  virtual bool operator==(const Art& other) const;
  virtual bool operator!=(const Art& other) const;
  virtual ArtType artType() const;
  // A new handle of the art's unique identifier, owned by the caller; null.
  virtual UID* uid() const;

  // The facets of the art's record, owned by the record; null without one.
  virtual PluginGroupArt* pluginGroupArt() const;
  virtual MaskArt* maskArt() const;
  virtual MeshArt* meshArt() const;
  virtual PathArt* pathArt() const;
  virtual PlacedArt* placedArt() const;
  virtual RasterArt* rasterArt() const;
  // The text-frame facet, the way into the text of a text frame.
  virtual TextArt* textArt() const;

  // Tell the host that the art (with its style, or not) has changed.
  virtual void markStyleDirty();
  virtual void markDirty();

  // --- Attributes -----------------------------------------------------------------
  // Selecting a group or compound path selects everything in it.
  virtual void select();
  virtual void deselect();
  virtual bool isSelected() const;
  virtual bool isFullySelected() const;
  virtual void setSelected(bool selected);
  virtual bool isEditable() const;
  // Locks the art when false.
  virtual void setEditable(bool editable);
  virtual bool isLocked() const;
  virtual void setLocked(bool locked);
  virtual bool isHidden() const;
  virtual void setHidden(bool hidden);
  // Whether an ancestor (not the art itself) is selected, locked or hidden.
  virtual bool hasSelectedAncestor() const;
  virtual bool hasLockedAncestor() const;
  virtual bool hasHiddenAncestor() const;
  // The ArtAttribute bits from ArtAttributeSelected to ArtAttributeHost0x800
  // that are set.
  virtual uint32_t attributes() const;
  // Writes every writable bit up to ArtAttributeHost0x40000 from `bits`;
  // ArtAttributeHost0x200, ArtAttributeHost0x400 and ArtAttributeHost0x800
  // are kept.
  virtual void setAttributes(uint32_t bits);
  virtual bool hasAttribute(uint32_t attribute) const;
  virtual void setAttribute(uint32_t attributes, bool on);
  // A new handle of the art's dictionary, owned by the caller; null.
  virtual ai::Dictionary* dictionary() const;

  // --- Geometry (artboard points times the document's scale factor) -------------
  // Bounds with strokes, without, and by ArtBoundsOption bits (through a
  // matrix for transformedBounds); an empty rectangle for an empty handle.
  virtual ArtboardRect bounds() const;
  virtual ArtboardRect strokelessBounds() const;
  virtual ArtboardRect boundsWithOptions(uint32_t options) const;
  virtual void updateBounds();
  virtual ArtboardRect transformedBounds(const TransformMatrix& matrix, uint32_t options) const;
  // Refreshes placed art's link; true when the host did and says it changed.
  virtual bool updateLink(bool force);
  // Left, top, width and height of the strokeless bounds.
  virtual double x() const;
  virtual double y() const;
  virtual double width() const;
  virtual double height() const;
  // The length of the art's outlines and the area they enclose (see
  // qdn::aip::Art::length and area).
  virtual double length() const;
  virtual double area() const;
  virtual bool isCenterPointVisible() const;
  virtual void setCenterPointVisible(bool visible);
  // The artboard that holds most of the strokeless bounds (of equal
  // overlaps the later; null when none meets them), and every artboard they
  // meet (touching counts), in order.
  virtual Artboard* artboard() const;
  virtual std::vector<std::shared_ptr<Artboard>> artboards() const;

  // --- The tree (each result a new handle owned by the caller, or null) ------
  // The art's layer; the host's refusal to name it is raised as ai::Error.
  virtual Layer* layer() const;
  virtual int32_t childCount() const;
  virtual Art* parent() const;
  virtual Art* firstChild() const;
  virtual Art* lastChild() const;
  virtual Art* nextSibling() const;
  virtual Art* previousSibling() const;

  // The symbol a symbol instance shows: a new handle owned by the caller;
  // null for other art.
  virtual Symbol* symbol() const;
  // Makes a symbol instance show `symbol`; true when the host did (false for
  // other art, an empty symbol handle, or a refusal).
  virtual bool setSymbol(const Symbol& symbol);
  // The art inside this one that meets any of the criteria, in document
  // order (an art before what it holds).
  virtual ArtVector matchingArt(const std::vector<MatchSpec>& specs) const;

  // --- Looks ------------------------------------------------------------------------
  virtual bool hasFill() const;
  virtual bool hasStroke() const;
  virtual bool isLayerGroup() const;
  // Groups only (other art: false, and setClipGroup does nothing).
  virtual bool isClipGroup() const;
  virtual void setClipGroup(bool clip);
  // A group that shows a measurement: asked of the host from version 28.1
  // on, whose answer it is; false before.
  virtual bool isDimensionObject() const;
  // The art's graphic style: a new handle owned by the caller, or null.
  virtual ArtStyle* artStyle() const;
  virtual void setArtStyle(const ArtStyle& style);
  // Whether the art has an art style of its own.
  virtual bool isStyled() const;
  // The art the host shows for this one through its style, when that is
  // another art (a style with effects): a new handle; null otherwise.
  virtual Art* styledArt() const;
  // Replaces the art by its style's result, which takes its place; this
  // handle then stands for the new art.
  virtual void replaceWithStyleResult();
  // Blend modes 10 .. 160 (the host's 0 .. 15); 0 for anything else.
  virtual int32_t blendMode() const;
  // Ignores codes outside 10 .. 160 and those not a multiple of 10.
  virtual void setBlendMode(int32_t mode);
  // 1 for an empty handle; setOpacity clamps to 0 .. 1.
  virtual double opacity() const;
  virtual void setOpacity(double opacity);
  // Knockout 10 off, 20 on, 100 inherited; 0 for any other state.
  virtual int32_t knockout() const;
  virtual int32_t inheritedKnockout() const;
  virtual void setKnockout(int32_t knockout);
  // Moves the art to where duplicate would place its copy.
  virtual void reorder(int32_t order, const Art* relative);
  // Replaces the art by a group of its expanded pieces (ArtExpandOption
  // bits, steps for gradients and blends); this handle, and every handle
  // sharing its record, then stands for the group. False, with the handle
  // unchanged, when the host refuses.
  virtual bool expand(uint32_t options, int32_t steps);

  // --- Transforms ---------------------------------------------------------------------
  // PinPoint codes 1 top left .. 5 centre .. 9 bottom right of the strokeless
  // bounds; 0 does nothing, another code means the top left. Nothing for an
  // angle of 0 or a scaling by (1, 1).
  virtual void rotate(const Angle& angle, const ArtboardPoint& centre, bool children);
  virtual void rotateAboutPinPoint(const Angle& angle, int32_t pinPoint, bool children);
  virtual void rotateAboutCenter(const Angle& angle, bool children);
  virtual void scale(double sx, double sy, const ArtboardPoint& centre, bool children);
  virtual void scaleAboutPinPoint(double sx, double sy, int32_t pinPoint, bool children);
  virtual void scaleAboutCenter(double sx, double sy, bool children);
  virtual void scaleUniformly(double factor, const ArtboardPoint& centre, bool children);
  virtual void scaleUniformlyAboutPinPoint(double factor, int32_t pinPoint, bool children);
  virtual void scaleUniformlyAboutCenter(double factor, bool children);
  virtual void offset(double dx, double dy, bool children);
  virtual void move(const ArtboardPoint& to, const ArtboardPoint& from, bool children);
  virtual void moveToPinPoint(const ArtboardPoint& point, int32_t pinPoint, bool children);
  virtual void transform(const TransformMatrix& matrix, bool children);
  // ArtTransformOption bits.
  virtual void transformWithOptions(const TransformMatrix& matrix, uint32_t options);
  // Multiplies stroke widths by `factor`.
  virtual void scaleStrokes(double factor, bool children);

  // Isolation mode: whether the art (or the nearest group holding it below
  // its layer) can be isolated, whether it is isolated or inside the
  // isolated art, and isolating it (or that group).
  virtual bool canIsolate() const;
  virtual bool isIsolated() const;
  virtual bool enterIsolationMode(bool flag);

  // The centre of the strokeless bounds.
  virtual ArtboardPoint center() const;

  // An iterator that begins at this art.
  Iterator begin() const;

 private:
  friend class ArtList;
  // A handle of host art that a gather found as art of the host type
  // `matchedType`, made as the handle constructor makes it, except that the
  // record of the list's handles is reused: when no handle holds `spare`,
  // it becomes the art's record instead of a new one; when the list has
  // none yet, the new record becomes `spare`.
  static Art ofGathered(AIArtHandle handle, int32_t matchedType, __IntArtData*& spare);
  // The list lets its record go: deleted now when no handle holds it, else
  // with its last handle.
  static void releaseKept(__IntArtData* spare);
  // Shares `shared`, a record that the registry gave.
  explicit Art(__IntArtData* shared);
  // The record's wrapper; null for an empty handle.
  aip::Art* wrapper() const;

  __IntArtData* data_;
};

}  // namespace core
}  // namespace qdn
