// The host bridge's wrapper of one host art object: the only place where the
// host's art suites are called for art. Identity, attributes, the art tree,
// sibling iteration, duplication and reordering, and matching inside the art.
#pragma once

#include <AIArt.h>
#include <AIHandleTypes.h>
#include <AIMatchingArt.h>
#include <AIUUID.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"
#include "qdnaipTextArt.h"
#include "qdngeoAngle.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

class ArtPath;
class ArtStyle;
class IllustratorDictionary;
class Symbol;
class Layer;
class PlacementLayer;
class TransformMatrix;
class UID;
class Art;

// Deletes a vector of wrappers made from a matching answer and every
// wrapper still in it: a slot whose wrapper was taken over is null.
struct MatchedArtDeleter {
  void operator()(utils::Vector<Art*>* arts) const noexcept;
};
// The wrappers of a matching answer, owned together from the moment they
// are made: a failure on the way loses none.
using MatchedArt = std::unique_ptr<utils::Vector<Art*>, MatchedArtDeleter>;

// The host's answer to a matching question (its array of art handles and
// their count), given back to the host when this goes. The memory suite
// that gives it back is acquired when this is made, so that the giving
// back acquires nothing.
class HostMatches {
 public:
  HostMatches();
  HostMatches(const HostMatches&) = delete;
  HostMatches& operator=(const HostMatches&) = delete;
  ~HostMatches();

  // The out-parameters of the host's call.
  AIArtHandle** handles = nullptr;
  ASInt32 count = 0;

  // The matched art, in the host's order; none for an empty answer.
  const AIArtHandle* begin() const { return handles && count > 0 ? *handles : nullptr; }
  const AIArtHandle* end() const { return begin() ? *handles + count : nullptr; }
};

class Art {
 public:
  class Iterator;

  // Over `handle`, which is not checked. Acquires the art suites, each once
  // per process, and is then valid.
  explicit Art(AIArtHandle handle);
  // Over `handle`, which a matching query gave for art of `matchedType`:
  // an art's type never changes under its handle, so a selection change
  // need not ask the host for it (kUnknownArt: the host is asked).
  Art(AIArtHandle handle, int32_t matchedType);
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;
  // Deletes the text-frame object; the host art is not touched.
  virtual ~Art();

  // Makes this wrapper one of `handle`, as the constructor of the same
  // arguments makes a new one: what it kept of its former art goes, as for
  // every operation that makes it stand for other art (standFor).
  void aimAt(AIArtHandle handle, int32_t matchedType);

  // Every operation below first tests the valid flag: an invalid wrapper, or
  // a host call that fails, answers null, false, 0 or "" and changes nothing.

  // --- Identity ----------------------------------------------------------------
  virtual AIArtHandle artHandle() const;
  // The host's own reference of the art.
  virtual void* hostRef() const;
  // The art's 16-byte identifier; all zero when it cannot be had.
  virtual AIUUID uuid() const;
  // The identifier in its 36-character text form; "".
  virtual std::string uuidString() const;
  // A new wrapper of the same art with this wrapper's valid flag.
  virtual Art* clone() const;
  // Deletes the host art: true when the host deleted it, and the wrapper is
  // invalid afterwards. A refusal leaves the art, and the wrapper valid, so
  // that the disposal can be asked again.
  virtual bool dispose() noexcept;
  // The same; the host's answer (kSPBadParameterError for an invalid
  // wrapper).
  AIErr hostDispose() noexcept;
  // A copy of the art placed by a host paint order (kPlaceAbove ...)
  // relative to `relative` (null: the document's layers); a new wrapper of
  // the copy, owned by the caller, or null. The wrapper is made before the
  // host makes the copy: a caller that holds it at once (DocumentCopy)
  // holds the copy whatever fails.
  virtual Art* duplicate(ASInt16 paintOrder, const Art* relative) const;
  // The same; the host's refusal of the copy or of a question of its
  // placement is kept in `result` (as keptAnswer does).
  Art* hostDuplicate(ASInt16 paintOrder, const Art* relative, AIErr* result) const;
  // Asks the host whether the art still exists and keeps the answer as the
  // valid flag.
  virtual bool isValid();
  // Valid, `other` not null and of the same host art.
  virtual bool operator==(const Art* other) const;
  // The host art type (kGroupArt ...); 0 (also for a refusal: a read, see
  // NeutralPlace::kArtRead).
  virtual int32_t artType() const;
  // The same; the host's refusal is kept in `result` (as keptAnswer does).
  int32_t hostArtType(AIErr* result) const;
  // The art's unique identifier (made by the host on the first request),
  // with one count that the caller gives back (UID::release); null. The
  // host's refusal of the document or of the identifier is raised
  // (ai::Error), never answered as no identifier.
  virtual UID* uid() const;
  // The path facet of this wrapper, made on first use and kept; it reads the
  // host's path suites for this art.
  virtual ArtPath* path();
  // The text-frame object of this wrapper, made on first use and kept (the
  // same object on every call); it does not own the wrapper.
  virtual TextArt* textArt();

  // --- Attributes (host bits: kArtSelected, kArtLocked ...) -----------------
  virtual void select();
  virtual void deselect();
  virtual bool isSelected() const;
  virtual void setSelected(bool selected);
  virtual bool isFullySelected() const;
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
  // Whether any host attribute bit of `mask` is set; false for a refusal (a
  // read, see NeutralPlace::kArtRead).
  virtual bool hasAttribute(ASUInt32 mask) const;
  // The same; the host's refusal is kept in `result` (as keptAnswer does).
  bool hostAttribute(ASUInt32 mask, AIErr* result) const;
  // Sets (or clears) the host attribute bits of `mask`. Selecting or
  // deselecting a group or compound path does the same to everything in it,
  // or to none of it: the host's refusal is raised (ai::Error), with nothing
  // changed.
  virtual void setAttribute(ASUInt32 mask, bool on);
  // Gives the bits of `mask` the values of `values` in one host call, so
  // that a refusal changes none of them; selection is carried into a group
  // or compound path as setAttribute carries it, all or nothing. The host's
  // answer (the first refusal).
  AIErr setAttributes(ASUInt32 mask, ASUInt32 values);
  // The wrapper of the art's dictionary with one more count, which the
  // caller gives back (qdn::aip::release); null.
  virtual IllustratorDictionary* dictionary() const;

  // --- Bounds (artboard coordinates times the document's scale factor) ------
  // The visible bounds, strokes included, and the bounds without strokes;
  // the bounds the host gives for its bounds flags `flags`, through `matrix`
  // when there is one (its translation crosses to the host divided by the
  // scale factor); an empty rectangle when not valid.
  virtual ArtboardRect bounds() const;
  virtual ArtboardRect strokelessBounds() const;
  virtual ArtboardRect boundsWithOptions(ASInt32 flags) const;
  // Asks the host to bring the art's bounds up to date.
  virtual void updateBounds();
  // The empty rectangle for the host's refusal of the bounds or of the
  // document's scale (a read, see NeutralPlace::kArtRead).
  virtual ArtboardRect transformedBounds(const TransformMatrix* matrix, ASInt32 flags) const;
  // The same; the host's refusal of the bounds or of the document's scale
  // is kept in `result` (the rectangle is then the empty one).
  ArtboardRect hostBounds(const TransformMatrix* matrix, ASInt32 flags, AIErr* result) const;
  // The strokeless bounds for a caller that acts on them: the host's
  // refusal is raised as ai::Error.
  ArtboardRect strokelessBoundsOrRaise() const;
  // The left, top, width and height of the strokeless bounds.
  virtual double x() const;
  virtual double y() const;
  virtual double width() const;
  virtual double height() const;
  // The length of the art's outlines and the area they enclose: groups,
  // compound paths and meshes sum what they hold (the area of a compound
  // path is the absolute value of its members' signed areas summed, so its
  // holes count against it; a group's or a mesh's is the sum of its
  // members' areas), a path measures its curves, placed art its strokeless
  // bounds, a plug-in group its result art, a symbol instance its
  // definition's art scaled to the instance's box; other art 0.
  virtual double length() const;
  virtual double area() const;
  virtual bool isCenterPointVisible() const;
  virtual void setCenterPointVisible(bool visible);

  // --- The tree (each result a new wrapper owned by the caller, or null) -----
  // The art's layer; the host's refusal to name it (the art still exists)
  // or its group art is kept in `result` when asked for.
  virtual Layer* layer(AIErr* result) const;
  virtual int32_t childCount() const;
  virtual Art* parent() const;
  virtual Art* firstChild() const;
  virtual Art* lastChild() const;
  virtual Art* nextSibling() const;
  virtual Art* previousSibling() const;

  // --- Looks ------------------------------------------------------------------------
  // Symbol instances only: a new wrapper of the symbol shown; null for other
  // art, without a host call. The host's refusal is raised (ai::Error).
  virtual Symbol* symbol() const;
  // Symbol instances only: shows `symbol` instead; true when the host did.
  bool setSymbol(const Symbol* symbol);
  virtual bool hasFill() const;
  virtual bool hasStroke() const;
  virtual bool isLayerGroup() const;
  // Groups only; false without a host call for other art.
  virtual bool isClipGroup() const;
  // A new wrapper of the art's graphic style; null when the host gives none.
  // The host's refusal is raised (ai::Error).
  virtual ArtStyle* artStyle() const;
  // Applies `style`; nothing for null.
  virtual void setArtStyle(const ArtStyle* style);
  // Whether the art has an art style of its own.
  virtual bool isStyled() const;

  // --- Placement and transforms (artboard points times the scale factor) --------
  // Moves the art as duplicate places its copy.
  virtual void reorder(ASInt16 paintOrder, const Art* relative);
  // Replaces the art by a group of its expanded pieces (host expand flags,
  // steps for gradients and blends); the wrapper then stands for the group,
  // which carries the art's UID, in every respect (standFor). False, with
  // the wrapper unchanged, when the host refuses, the art's UID included
  // (without it the group could not be found, so the art is not expanded);
  // false, with the wrapper invalid, when the host expanded the art but
  // gives the group neither by the UID nor in the art's place. The host's
  // refusal of a step before the expansion is raised; so is its refusal of
  // both ways back to the group, asked twice.
  virtual bool expand(ASInt32 flags, ASInt32 steps);
  // The same; the host's refusal of the expansion is kept in `result` (as
  // keptAnswer does).
  bool hostExpand(ASInt32 flags, ASInt32 steps, AIErr* result);
  // "AI Art Suite" function 29 on the art; its meaning is the host's.
  virtual void artSuiteOperation29();
  // Rotations; nothing for an angle of 0. Pin points of the strokeless
  // bounds: 1 top left .. 5 centre .. 9 bottom right (another code: 1).
  virtual void rotate(const geo::Angle& angle, const ArtboardPoint& centre, bool children);
  virtual void rotateAboutPinPoint(const geo::Angle& angle, int32_t pinPoint, bool children);
  virtual void rotateAboutCenter(const geo::Angle& angle, bool children);
  // Scalings; nothing for (1, 1).
  virtual void scale(double sx, double sy, const ArtboardPoint& centre, bool children);
  virtual void scaleAboutPinPoint(double sx, double sy, int32_t pinPoint, bool children);
  virtual void scaleAboutCenter(double sx, double sy, bool children);
  virtual void scaleUniformly(double factor, const ArtboardPoint& centre, bool children);
  virtual void scaleUniformlyAboutPinPoint(double factor, int32_t pinPoint, bool children);
  virtual void scaleUniformlyAboutCenter(double factor, bool children);
  // Moves the art by (dx, dy); nothing for (0, 0).
  virtual void offset(double dx, double dy, bool children);
  // Moves the art by (to - from); nothing when they are equal.
  virtual void move(const ArtboardPoint& to, const ArtboardPoint& from, bool children);
  // Moves the art so that the pin point (1 .. 9) of its strokeless bounds
  // lands on `point`.
  virtual void moveToPinPoint(const ArtboardPoint& point, int32_t pinPoint, bool children);
  // Transforms the art by `matrix` (translation divided by the scale factor
  // on the way to the host) and, with `children`, everything inside it.
  virtual void transform(const TransformMatrix& matrix, bool children);

  // Isolation mode: whether the art, or the nearest group above it below
  // its layer, can be isolated; whether it is isolated or inside the
  // isolated art; isolating it (or that group). False when none can be.
  virtual bool canIsolate() const;
  virtual bool isIsolated() const;
  virtual bool enterIsolationMode(bool flag);

  // An iterator over this art and the siblings that follow it; the caller
  // owns it, this wrapper stays the caller's.
  virtual Iterator* siblingIterator();
  // The wrapper of the art's dictionary, made on the first call and held by
  // this wrapper until it goes; null.
  virtual IllustratorDictionary* cachedDictionary() const;

  // The area with its sign: members' signed areas summed for every kind of
  // container (see area).
  virtual double signedArea() const;
  // The host's transform call as given: matrix unchanged, line scale and
  // host option bits.
  virtual void transformWithHostOptions(const TransformMatrix& matrix, double lineScale, ASInt32 options);

  // The art inside this one that meets any of `count` host specs, in the
  // host's order: a new vector of new wrappers, all owned by the caller; null
  // when the host cannot answer, its refusal kept in `result` when asked for.
  MatchedArt matchingArt(const AIMatchingArtSpec* specs, int32_t count, AIErr* result) const;

  // Walks an art and the siblings that follow it. Wrappers that the
  // iterator makes are its own; the start art is deleted with it only when
  // it owns the start.
  class Iterator {
   public:
    Iterator(Art* start, bool ownsStart);
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;
    ~Iterator();

    bool atEnd() const;
    // The art at the iteration's position (the iterator's), or null.
    Art* current() const;
    // One step on, to the next sibling; nothing at the end.
    void next();
    // One step back, to the previous sibling; at the first art the iterator
    // ends.
    void previous();

   private:
    // Deletes `art` unless it is the start.
    void drop(Art* art);

    bool ownsStart_;
    Art* start_;
    Art* current_;
    Art* previous_;
    Art* next_;
  };

 private:
  // The order and prepositional art that duplicate and reorder give the host
  // for a paint order and a relative art; false when no layer can take the
  // art. A layer made for the art is held in `made`; the host's refusal of
  // a question on the way is kept in `result`.
  bool placement(ASInt16& paintOrder, AIArtHandle& prep, const Art* relative, PlacementLayer& made,
                 AIErr* result) const;
  // Acquires the art suites and makes the wrapper valid.
  void acquireSuites();
  // The one way this wrapper comes to stand for other host art (aiming,
  // expanding, a copy's wrapper taking its copy): what it kept of the art
  // before goes (the matched type and the dictionary); its path facet and
  // text-frame object, which ask the wrapper for the art at each use, stay.
  void standFor(AIArtHandle handle, int32_t matchedType) noexcept;

  bool valid_;
  AIArtHandle art_;
  ArtPath* path_;
  std::optional<TextArt> textArt_;  // made in place on first use
  int32_t matchedType_ = kUnknownArt;
  mutable IllustratorDictionary* dictionary_ = nullptr;  // one count held
};

// A copy that this code made in the user's document, held from the moment
// the host made it: its wrapper is owned here, and the copy is disposed of
// when this goes unless it was handed over (release) or disposed of
// (dispose) before. A copy whose wrapper is invalid (art the host replaced
// and no longer gives) is not disposed of.
// A layer made for art to go in when no layer of the document could take
// it, or for a caller that asked for a new layer: taken out of the document
// again when this goes (asked twice, the host's refusal dropped), unless the
// art went into it or the caller was answered with it.
class PlacementLayer {
 public:
  PlacementLayer() noexcept = default;
  PlacementLayer(const PlacementLayer&) = delete;
  PlacementLayer& operator=(const PlacementLayer&) = delete;
  ~PlacementLayer();

  // Makes a layer at the document's top level by a host paint order
  // (kPlaceAboveAll, kPlaceBelowAll): its group art, or null when the host
  // refused (kept in `result`) or gave none.
  AIArtHandle make(ASInt16 paintOrder, AIErr* result);
  // Makes a layer by a host paint order relative to the layer `relative`
  // (null: the document's top level): the layer, or null when the host
  // refused (kept in `result`) or gave none.
  AILayerHandle insert(ASInt16 paintOrder, AILayerHandle relative, AIErr* result);
  // The art went into the layer, or the caller has it: it stays.
  void keep() noexcept;
  // Takes the layer out now, asked once more when the host refuses: true
  // when it is gone (or none was made); the second refusal is kept in
  // `result`.
  bool withdraw(AIErr* result) noexcept;

 private:
  AILayerHandle layer_ = nullptr;
};

class DocumentCopy {
 public:
  explicit DocumentCopy(Art* copy) noexcept : copy_(copy) {}
  DocumentCopy(const DocumentCopy&) = delete;
  DocumentCopy& operator=(const DocumentCopy&) = delete;
  ~DocumentCopy();

  Art* get() const noexcept { return copy_; }
  Art* operator->() const noexcept { return copy_; }
  explicit operator bool() const noexcept { return copy_ != nullptr; }
  // Disposes of the copy now: true when the host did (the wrapper stays
  // here, invalid). The host's refusal is kept in `result` (as keptAnswer
  // does).
  bool dispose(AIErr* result) noexcept;
  // Hands the wrapper, and the copy with it, to the caller.
  Art* release() noexcept;

 private:
  Art* copy_;
};

// The wrappers of the art of a host's matching answer, in its order, as a new
// vector owned by the caller; an empty vector for an empty answer. The
// answer stays the caller's, who gives it back.
MatchedArt matchedArt(const HostMatches& answer);

}  // namespace aip
}  // namespace qdn
