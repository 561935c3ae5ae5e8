// The path facet of an art wrapper: a path's anchors and curves, read through
// the host's path suites, and questions about the whole path (length, area,
// style, whether a point is inside). Values are in artboard coordinates
// times the document's scale factor.
#pragma once

#include <AIPath.h>
#include <AIPathStyle.h>

#include <cstdint>
#include <vector>

#include "qdnaipArtboardPoint.h"
#include "qdnaipBezier.h"

namespace qdn {
namespace aip {

class Art;

// One anchor of a path with its two handles.
class PathSegPoint {
 public:
  // All points at (0, 0), not a corner.
  PathSegPoint();
  PathSegPoint(const PathSegPoint& s);
  virtual ~PathSegPoint();

  // The three points of a host segment with y negated, not scaled.
  virtual void setFromHostSegment(const AIPathSegment& s);
  virtual PathSegPoint& operator=(const PathSegPoint& s);
  // The reverse of setFromHostSegment; corner written as 1 or 0.
  virtual AIPathSegment hostSegment() const;
  // False exactly when both this out handle and next's in handle lie on their
  // anchors (within 0.01): the curve between them is then straight.
  virtual bool isCurvedTo(const PathSegPoint& next) const;

  ArtboardPoint p;    // the anchor
  ArtboardPoint in;   // handle toward the previous anchor
  ArtboardPoint out;  // handle toward the next anchor
  bool corner;
};

class ArtPath {
 public:
  // Over the wrapper `art`, which outlives it. Acquires the path and path
  // style suites once.
  explicit ArtPath(const Art* art);
  ArtPath(const ArtPath&) = delete;
  ArtPath& operator=(const ArtPath&) = delete;

  // The number of anchors. Each read of the path's geometry below raises
  // the host's refusal as ai::Error.
  int16_t segmentCount() const;
  bool isClosed() const;
  bool isGuide() const;
  // The number of curves: one per anchor when closed, one fewer when open.
  int16_t bezierCount() const;
  // `count` segments from `start` (both clamped to the path) into `out`.
  void segments(int16_t start, int16_t count, PathSegPoint* out) const;
  // The segments bounding curve i and the `count` - 1 curves after it; on a
  // closed path, curve -1 (and the last curve asked alone) is the closing
  // curve from the last anchor to the first. `out` holds count + 1 segments.
  void bezierSegments(int16_t i, int16_t count, PathSegPoint* out) const;
  // A new curve (owned by the caller) for curve i; past the last curve, the
  // last.
  Bezier* bezier(int16_t i) const;
  // The signed area the path encloses and the length of its curves.
  double area() const;
  double length() const;
  // The path's style; the stroke width times the scale factor.
  void pathStyle(AIPathStyle& out) const;
  // The winding number of the path around p (a ray toward negative x).
  int32_t windingNumber(const ArtboardPoint& p) const;
  // Whether p is inside the path by the odd winding rule (a single anchor
  // holds only itself).
  bool containsPoint(const ArtboardPoint& p) const;

  // The path's curves, read from the host at once; with `closed`, an open
  // path of two anchors or more ends with a straight curve back to its first
  // anchor.
  std::vector<CubicCurve> curves(bool closed) const;

 private:
  const Art* art_;
};

// The shape a fill covers: a path, or a compound path, whose members are one
// shape. Each member is closed (an open one by a straight curve back to its
// first anchor, as a fill closes it), and a point is inside when the winding
// numbers of all members around it, summed, make it so by the fill rule:
// odd under even-odd, not zero under non-zero. A compound path's members
// share one style: the first member's paint and rule are the shape's.
class FilledOutline {
 public:
  // Reads `art` (a path or a compound path; any other art makes an empty
  // shape) through the host, raising its refusals.
  explicit FilledOutline(const Art& art);

  bool painted() const { return painted_; }
  bool evenOdd() const { return evenOdd_; }
  size_t memberCount() const { return members_.size(); }
  // The winding number of member `i` alone around p.
  int32_t memberWinding(size_t i, const ArtboardPoint& p) const;
  bool contains(const ArtboardPoint& p) const;
  // The area the fill covers: where members lie apart, each counts whatever
  // way it was drawn; a hole counts out as the rule makes it one; where
  // members overlap or cross, or a member crosses itself, what is covered
  // counts once. Exact up to where curves cross, found within 1e-9 of the
  // shape's size, wherever the shape lies.
  double area() const;

 private:
  bool filledBy(int32_t winding) const { return evenOdd_ ? winding % 2 != 0 : winding != 0; }
  int32_t winding(const ArtboardPoint& p) const;

  struct Member {
    std::vector<CubicCurve> curves;
    // A path of one anchor, which holds that point only.
    bool single = false;
  };
  std::vector<Member> members_;
  bool painted_ = false;
  bool evenOdd_ = false;
};

}  // namespace aip
}  // namespace qdn
