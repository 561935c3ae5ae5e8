// One result of a hit test that the framework runs itself over the current
// document's art tree: which art lies under a point, and which part of it (an
// anchor, a handle, a curve with its parameter, a fill or the whole object),
// honouring locks, hiding and clipping masks. Points are artboard points
// times the document's scale factor.
#pragma once

#include <cstdint>

#include "qdnaipArtboardPoint.h"

namespace qdn {
namespace aip {

class Art;
class Bezier;
class TextRange;

// Request bits: which features a hit test may hit.
constexpr uint32_t kHitAnchors = 0x1;
constexpr uint32_t kHitInHandles = 0x2;
constexpr uint32_t kHitOutHandles = 0x4;
constexpr uint32_t kHitCurves = 0x8;
constexpr uint32_t kHitFills = 0x10;
constexpr uint32_t kHitGuides = 0x10000;
constexpr uint32_t kHitAllButGuides = 0xFFFEFFFF;

// Hit kinds.
constexpr int32_t kHitNone = 0;
constexpr int32_t kHitAnchor = 10;
constexpr int32_t kHitInHandle = 20;
constexpr int32_t kHitOutHandle = 30;
constexpr int32_t kHitCurve = 40;
constexpr int32_t kHitFill = 50;

class HitData {
 public:
  // Tests `art` (null: the current document's layers, from the topmost until
  // one gives a result) at `point` for the features of `request`, within
  // |tolerance|; with `scaleByZoom` the tolerance is in screen points and is
  // divided by the current view's zoom (used unscaled when the document has
  // no view; the host's refusal of the views, the view or the zoom is
  // raised). Keeps the first result; no hit without a current document.
  HitData(const Art* art, const ArtboardPoint& point, uint32_t request, double tolerance, bool scaleByZoom);
  // A result as given; the art wrapper is taken over. Request 0.
  HitData(int32_t hit, int32_t kind, const ArtboardPoint& point, Art* art, int16_t pointIndex, int16_t segmentIndex,
          double parameter);
  // The numbers and the point, a clone of the art, a copy of the curve and
  // one more reference of the text range.
  HitData(const HitData& other);
  HitData& operator=(const HitData&) = delete;
  // Deletes the art wrapper and the curve, and gives the text range's
  // reference back.
  virtual ~HitData();

  virtual uint32_t request() const;
  // A result with an art.
  virtual bool isHit() const;
  virtual int32_t hitKind() const;
  // The held art wrapper (not a copy); null.
  virtual Art* art() const;
  // The anchor of an anchor or handle hit, the curve of a curve hit; -1.
  virtual int16_t pointIndex() const;
  // The curve that holds the hit: for an anchor or a handle, the anchor's
  // index, the curve before it for the last anchor of an open path; -1.
  virtual int16_t segmentIndex() const;
  // t on the curve: of a curve hit its parameter; of an anchor or a handle
  // on an open path just after 0 for the first anchor and just before 1 for
  // the last; 0.
  virtual double parameter() const;
  virtual ArtboardPoint hitPoint() const;
  // The hit curve (segmentIndex of the art's path), made anew at each call
  // and kept by this object; null without a hit.
  virtual Bezier* bezier();
  // The character of a text frame under the hit point, as a range of the
  // frame's whole text; made once and kept by this object (which holds one
  // reference). Null without a hit on a text frame, or when the host cannot
  // say. The document is left as it was, whatever fails on the way; when
  // the host would not take away the copy the glyphs are read from (asked
  // twice), its refusal is raised (ai::Error).
  virtual TextRange* textRange();
  // With a hit, writes the point and answers true; else false, `out`
  // untouched.
  virtual bool hitPointIfHit(ArtboardPoint& out) const;
  // hitPointIfHit when `kind` is this result's kind; else false.
  virtual bool hitPointIfKind(int32_t kind, ArtboardPoint& out) const;

  // Whether `p` is inside the clipping mask `art`: a path by its winding, a
  // compound path when one of its paths holds it, a text frame when its
  // bounds grown by `tolerance` do; other art always, null art never.
  static bool clipMaskContains(const Art* art, const ArtboardPoint& p, double tolerance);

 private:
  void clear();
  // Takes the other's hit, kind, point, indices and parameter, and a clone
  // of its art.
  void copyResult(const HitData& other);
  // The glyph of the expanded copy `outlines` (a group of one path per
  // glyph, the first glyph last) under this result's point; -1.
  int32_t glyphIndex(const Art& outlines) const;

  uint32_t request_;
  int32_t hit_;
  int32_t kind_;
  ArtboardPoint point_;
  Art* art_;
  int16_t pointIndex_;
  int16_t segmentIndex_;
  double parameter_;
  Bezier* bezier_;
  TextRange* textRange_;
};

// The character index of glyph `glyph` in UTF-8 `text`: characters that draw
// no glyph (control characters, white space and the invisible spaces and
// marks of Unicode) are passed over. A character is one UTF-8 sequence.
int32_t characterOfGlyph(const char* text, int32_t glyph);

}  // namespace aip
}  // namespace qdn
