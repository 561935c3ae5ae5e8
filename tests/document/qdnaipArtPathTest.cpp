// The path facet of art: anchors and curves read from the host's path suite,
// winding numbers and containment, length, area and style, at document scale
// factors 1 and 10; and the art handle's length and area of paths.

#include <AIPath.h>
#include <AIPathStyle.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdnaipArtPath.h"
#include "qdnaipBezier.h"
#include "qdncoreArt.h"

namespace {
namespace qdnaipArtPathTest {

using qdn::aip::ArtboardPoint;
using qdn::aip::ArtPath;
using qdn::aip::Bezier;
using qdn::aip::PathSegPoint;

constexpr double kPi = 3.141592653589793;

// Anchors at x = 0, 10, 20, 30 on y = 0 ("A4", "C4"), two ("A2", "C2"), one
// ("A1", "C1"); "A"/"C": open/closed. The second anchor of every path has
// handles in (5, -5) and out (15, -5).
const char kPaths[] = R"({"name": "Paths", "layers": [{"name": "L", "art": [
  {"type": "path", "name": "A4", "segments": [[0, 0], {"p": [10, 0], "in": [5, -5], "out": [15, -5]}, [20, 0], [30, 0]]},
  {"type": "path", "name": "C4", "closed": true,
   "segments": [[0, 0], {"p": [10, 0], "in": [5, -5], "out": [15, -5]}, [20, 0], [30, 0]]},
  {"type": "path", "name": "A2", "segments": [[0, 0], {"p": [10, 0], "in": [5, -5], "out": [15, -5]}]},
  {"type": "path", "name": "C2", "closed": true, "segments": [[0, 0], {"p": [10, 0], "in": [5, -5], "out": [15, -5]}]},
  {"type": "path", "name": "A1", "segments": [[0, 0]]},
  {"type": "path", "name": "C1", "closed": true, "segments": [[0, 0]]},
  {"type": "path", "name": "Empty"},
  {"type": "path", "name": "Guide", "guide": true, "segments": [[0, 0], [1, 1]]}]}]})";

// A triangle, a diamond, a square, a circle of radius 100 and a compound path
// of two squares, with paint.
const char kShapes[] = R"({"name": "Shapes", "layers": [{"name": "L", "art": [
  {"type": "path", "name": "Triangle", "closed": true, "segments": [[0, 0], [100, 0], [50, 100]]},
  {"type": "path", "name": "Diamond", "closed": true, "segments": [[50, 0], [100, 50], [50, 100], [0, 50]]},
  {"type": "path", "name": "Square", "closed": true, "segments": [[0, 0], [100, 0], [100, 100], [0, 100]],
   "fill": {"rgb": [1, 0, 0]}, "stroke": {"gray": 1}, "strokeWidth": 3},
  {"type": "path", "name": "Circle", "closed": true, "segments": [
    {"p": [100, 0], "in": [100, -55.228475], "out": [100, 55.228475]},
    {"p": [0, 100], "in": [55.228475, 100], "out": [-55.228475, 100]},
    {"p": [-100, 0], "in": [-100, 55.228475], "out": [-100, -55.228475]},
    {"p": [0, -100], "in": [-55.228475, -100], "out": [55.228475, -100]}]},
  {"type": "path", "name": "Dot", "segments": [[5, 5]]},
  {"type": "path", "name": "Line", "segments": [[0, 0], [30, 40]]},
  {"type": "compound-path", "name": "Two", "art": [
    {"type": "path", "name": "S1", "closed": true, "segments": [[0, 0], [10, 0], [10, 10], [0, 10]]},
    {"type": "path", "name": "S2", "closed": true, "segments": [[20, 0], [40, 0], [40, 20], [20, 20]]}]}]}]})";

// The const char documents above are opened by each test through the fixture, after which path()
// and anchorsOf() look art up by its name in the JSON. A test opens its document before it asks
// for a path.
class ArtPathTest : public qdntest::DocumentFixture {
 protected:
  // The path facet of the art of that name (the wrapper is kept).
  ArtPath& path(const std::string& name) {
    // Tests hold the returned ArtPath as a reference, such as `triangle` or `circle`, while the
    // facet belongs to the wrapper that made it. The wrapper therefore has to outlive this call.
    // The vector holds pointers, so when it grows the wrappers stay where they are and earlier
    // references remain good.
    wrappers_.push_back(std::make_unique<qdn::aip::Art>(handle(name)));
    return *wrappers_.back()->path();
  }
  // The anchors' x of the segments of curve i and `count` - 1 after it.
  std::vector<double> anchorsOf(const std::string& name, int16_t i, int16_t count) {
    // Neighbouring curves share an anchor, so `count` curves need count + 1 segments: 3 curves
    // fill 4 slots. The buffer must have room for the full count even when the path has fewer
    // curves.
    std::vector<PathSegPoint> out(static_cast<size_t>(count) + 1);
    // No anchor in kPaths has a negative x, so a slot that still reads -1 afterwards was not
    // written.
    for (PathSegPoint& s : out) s.p = ArtboardPoint(-1, -1);
    path(name).bezierSegments(i, count, out.data());
    std::vector<double> xs;
    for (const PathSegPoint& s : out) xs.push_back(s.p.x);
    return xs;
  }

 private:
  std::vector<std::unique_ptr<qdn::aip::Art>> wrappers_;
};

TEST_F(ArtPathTest, CountsClosingAndGuides) {
  open(kPaths);
  struct Row {
    const char* name;
    int segments, curves;
    bool closed;
  };
  // An open path has one curve fewer than it has anchors, 4 giving 3, and a closed one has as
  // many, 4 giving 4, because of the curve back to the start. With a single anchor that makes 0
  // curves open and 1 closed. An empty path has 0 of both, not -1 curves.
  const Row rows[] = {{"A4", 4, 3, false}, {"C4", 4, 4, true}, {"A2", 2, 1, false}, {"C2", 2, 2, true},
                      {"A1", 1, 0, false}, {"C1", 1, 1, true}, {"Empty", 0, 0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(path(row.name).segmentCount(), row.segments);
    EXPECT_EQ(path(row.name).bezierCount(), row.curves);
    EXPECT_EQ(path(row.name).isClosed(), row.closed);
    EXPECT_FALSE(path(row.name).isGuide());
  }
  EXPECT_TRUE(path("Guide").isGuide());
}

TEST_F(ArtPathTest, SegmentsComeInArtboardPointsWithTheirHandles) {
  open(kPaths);
  PathSegPoint s[4];
  path("A4").segments(0, 4, s);
  EXPECT_EQ(s[1].p, ArtboardPoint(10, 0));
  EXPECT_EQ(s[1].in, ArtboardPoint(5, -5));
  EXPECT_EQ(s[1].out, ArtboardPoint(15, -5));
  EXPECT_FALSE(s[1].corner);
  EXPECT_TRUE(s[0].corner);
  // Anchor 0 has no handles of its own. The stretch to anchor 1 is curved because the in handle of
  // anchor 1, (5, -5), lies off the line y = 0, so a handle at either end is enough.
  EXPECT_TRUE(s[0].isCurvedTo(s[1]));
  EXPECT_TRUE(s[1].isCurvedTo(s[2]));
  EXPECT_FALSE(s[2].isCurvedTo(s[3]));
  // The host record round trip.
  const AIPathSegment host = s[1].hostSegment();
  // The host's vertical axis runs the other way, so the artboard y of -5 is 5 in the host record.
  // Converting back must flip the sign again, which the comparison of `out` below checks.
  EXPECT_EQ(host.in.v, 5);
  PathSegPoint back;
  back.setFromHostSegment(host);
  EXPECT_EQ(back.out, s[1].out);
  // Start and count clamped to the path.
  PathSegPoint last;
  // The anchors are numbered 0 to 3, so a start of 9 is brought back to 3, the anchor at x = 30.
  path("A4").segments(9, 1, &last);
  EXPECT_EQ(last.p, ArtboardPoint(30, 0));
}

TEST_F(ArtPathTest, TheSegmentsOfCurves) {
  open(kPaths);
  struct Row {
    const char* name;
    int16_t i, count;
    std::vector<double> anchors;  // x of each segment written; -1 unwritten
  };
  // An open path clamps the start at both ends: 5 becomes 2 and -3 becomes 0. On a closed path -1
  // means the closing curve, from 30 back to 0. Too large a count is cut: from curve 1 of A4 only
  // two curves are left, so 3 of the 10 slots are written. A1 has no curve at all, yet asking for
  // one writes its single anchor twice.
  const Row rows[] = {
      {"A4", 0, 1, {0, 10}},
      {"A4", 2, 1, {20, 30}},
      {"A4", 5, 1, {20, 30}},  // past the last curve: the last
      {"A4", 0, 3, {0, 10, 20, 30}},
      {"A4", 1, 9, {10, 20, 30, -1, -1, -1, -1, -1, -1, -1}},
      {"A4", -3, 1, {0, 10}},
      {"C4", -1, 1, {30, 0}},  // the closing curve
      {"C4", 3, 1, {30, 0}},
      {"C4", 1, 1, {10, 20}},
      {"C4", 2, 2, {20, 30, 0}},
      {"C4", 0, 4, {0, 10, 20, 30, 0}},
      {"A2", 0, 1, {0, 10}},
      {"C2", 1, 1, {10, 0}},
      {"C2", 0, 2, {0, 10, 0}},
      {"C1", 0, 1, {0, 0}},
      {"A1", 0, 1, {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.name << " " << row.i << " " << row.count);
    EXPECT_EQ(anchorsOf(row.name, row.i, row.count), row.anchors);
  }
}

TEST_F(ArtPathTest, CurvesOfAPath) {
  open(kPaths);
  struct Row {
    const char* name;
    int16_t i;
    double startX, endX;
  };
  // A4 with 7 is the row that tells clamping from wrapping: its three curves would wrap 7 to curve
  // 1, from 10 to 20, while clamping gives curve 2, from 20 to 30. A1 and C1 give a curve that
  // starts and ends on their one anchor, not a null pointer.
  const Row rows[] = {{"A4", 0, 0, 10}, {"A4", 1, 10, 20}, {"A4", 7, 20, 30}, {"C4", 7, 30, 0},
                      {"A2", 0, 0, 10}, {"A2", 4, 0, 10},  {"C2", 1, 10, 0},  {"C2", 5, 10, 0},
                      {"C1", 0, 0, 0},  {"A1", 0, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.name << " " << row.i);
    // bezier() hands over a new object that the caller must delete, hence the unique_ptr here and
    // below.
    std::unique_ptr<Bezier> b(path(row.name).bezier(row.i));
    EXPECT_EQ(b->startPoint().x, row.startX);
    EXPECT_EQ(b->endPoint().x, row.endX);
  }
  std::unique_ptr<Bezier> handles(path("A4").bezier(1));
  // A curve takes its first control point from the out handle of its start anchor and its second
  // from the in handle of its end anchor. Anchor 1 is the start of curve 1 and the end of curve 0,
  // so the two checks read its two handles.
  EXPECT_EQ(handles->controlPoint1(), ArtboardPoint(15, -5));
  std::unique_ptr<Bezier> into(path("A4").bezier(0));
  EXPECT_EQ(into->controlPoint2(), ArtboardPoint(5, -5));
}

TEST_F(ArtPathTest, APointInsideATriangleWindsOnce) {
  open(kShapes);
  ArtPath& triangle = path("Triangle");
  // The sign follows the direction of the outline, so only the size is compared.
  EXPECT_EQ(std::abs(triangle.windingNumber(ArtboardPoint(50, 30))), 1);
  EXPECT_TRUE(triangle.containsPoint(ArtboardPoint(50, 30)));
  // The ray runs towards smaller x. At y = 80 it meets the sides at x = 60 and x = 40, which run
  // in opposite directions, so the two crossings add up to 0.
  EXPECT_EQ(triangle.windingNumber(ArtboardPoint(90, 80)), 0);
  EXPECT_FALSE(triangle.containsPoint(ArtboardPoint(90, 80)));
  EXPECT_FALSE(triangle.containsPoint(ArtboardPoint(500, 30)));
  // The ray from (80, 100) runs through the bottom vertex, where the outline
  // turns back: the two halves cancel.
  EXPECT_EQ(triangle.windingNumber(ArtboardPoint(80, 100)), 0);
  // The ray from (60, 50) runs through the diamond's left vertex, where the
  // outline crosses it: two halves of one sign make one crossing.
  ArtPath& diamond = path("Diamond");
  EXPECT_EQ(std::abs(diamond.windingNumber(ArtboardPoint(60, 50))), 1);
  EXPECT_TRUE(diamond.containsPoint(ArtboardPoint(60, 50)));
  // Here the ray passes through both side vertices, at x = 100 and x = 0. Each counts as one whole
  // crossing, with opposite signs, so the sum is 0.
  EXPECT_EQ(diamond.windingNumber(ArtboardPoint(200, 50)), 0);
}

TEST_F(ArtPathTest, CurvedOutlinesContainByWinding) {
  open(kShapes);
  ArtPath& circle = path("Circle");
  struct Row {
    double x, y;
    bool inside;
  };
  // The points lie close to the radius of 100 on both sides: (70, 70) is about 99.0 from the
  // centre and (72, 72) about 101.8; (95, 30) is about 99.6 and (95, 40) about 103.1. A test
  // against the polygon of the four anchors would put (70, 70) outside.
  const Row rows[] = {{0, 0, true},   {70, 70, true},   {72, 72, false}, {99, 0, true},
                      {0, -99, true}, {-101, 0, false}, {95, 30, true},  {95, 40, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
    EXPECT_EQ(circle.containsPoint(ArtboardPoint(row.x, row.y)), row.inside);
  }
}

TEST_F(ArtPathTest, ASingleAnchorHoldsOnlyItself) {
  open(kShapes);
  ArtPath& dot = path("Dot");
  EXPECT_EQ(dot.windingNumber(ArtboardPoint(5, 5)), 1);
  // The point matches the anchor within a tolerance that lies between 5e-7, still a hit, and 2e-6,
  // already a miss.
  EXPECT_EQ(dot.windingNumber(ArtboardPoint(5 + 5e-7, 5)), 1);
  EXPECT_EQ(dot.windingNumber(ArtboardPoint(5 + 2e-6, 5)), 0);
  EXPECT_TRUE(dot.containsPoint(ArtboardPoint(5, 5)));
  EXPECT_FALSE(dot.containsPoint(ArtboardPoint(5.1, 5)));
  open(kPaths);
  EXPECT_EQ(path("Empty").windingNumber(ArtboardPoint(0, 0)), 0);
  EXPECT_FALSE(path("Empty").containsPoint(ArtboardPoint(0, 0)));
}

TEST_F(ArtPathTest, LengthAreaAndStyle) {
  open(kShapes);
  EXPECT_NEAR(path("Square").length(), 400, 1e-9);
  EXPECT_NEAR(std::abs(path("Square").area()), 10000, 1e-9);
  EXPECT_NEAR(path("Line").length(), 50, 1e-9);
  // Four cubic curves only come near a true circle, so the tolerances are wider than for straight
  // sides: 0.1 on a length of about 628.3, and 10 on an area of about 31416.
  EXPECT_NEAR(path("Circle").length(), 2 * kPi * 100, 0.1);
  EXPECT_NEAR(std::abs(path("Circle").area()), kPi * 100 * 100, 10);
  // The anchors run clockwise on screen, which is clockwise for the host too.
  EXPECT_LT(path("Square").area(), 0);

  AIPathStyle style;
  path("Square").pathStyle(style);
  EXPECT_EQ(style.fillPaint, 1);
  EXPECT_EQ(style.fill.color.kind, 5);
  EXPECT_EQ(style.strokePaint, 1);
  EXPECT_EQ(style.stroke.color.kind, 0);
  EXPECT_EQ(style.stroke.width, 3);
  EXPECT_EQ(style.resolution, 800);
  // The same struct is used again without clearing it. Line has no fill, so the 1 and 5 left by
  // Square must be overwritten with 0 and 6.
  path("Line").pathStyle(style);
  EXPECT_EQ(style.fillPaint, 0);
  EXPECT_EQ(style.fill.color.kind, 6);
}

TEST_F(ArtPathTest, TheArtHandleMeasuresPaths) {
  open(kShapes);
  using qdn::core::Art;
  EXPECT_NEAR(Art(handle("Square")).length(), 400, 1e-9);
  // This area is positive, where the path facet gives a negative one for the same square: the sign
  // for direction is dropped here.
  EXPECT_NEAR(Art(handle("Square")).area(), 10000, 1e-9);
  // A compound path sums its paths.
  EXPECT_NEAR(Art(handle("Two")).length(), 40 + 80, 1e-9);
  EXPECT_NEAR(Art(handle("Two")).area(), 100 + 400, 1e-9);
}

TEST_F(ArtPathTest, AtScaleFactorTenValuesAreScaled) {
  std::string scaled = kShapes;
  // The 17 is the length of the text being replaced, its comma included. If the start of kShapes
  // is reworded, find() fails and replace() throws, so the test cannot go on with an unscaled
  // document.
  scaled.replace(scaled.find(R"("name": "Shapes",)"), 17, R"("name": "Shapes", "scale": 10,)");
  open(scaled);
  PathSegPoint s[4];
  path("Square").segments(0, 4, s);
  EXPECT_EQ(s[2].p, ArtboardPoint(1000, 1000));
  EXPECT_NEAR(path("Square").length(), 4000, 1e-6);
  // Lengths grow by the factor and areas by its square: the side of 100 becomes 1000, and 10000
  // becomes 1000000. For the compound path below, 120 becomes 1200 and 500 becomes 50000.
  EXPECT_NEAR(std::abs(path("Square").area()), 1e6, 1e-3);
  AIPathStyle style;
  path("Square").pathStyle(style);
  EXPECT_EQ(style.stroke.width, 30);
  // This point is outside the unscaled square, which ends at 100, so it is held only if the
  // outline is scaled as well.
  EXPECT_TRUE(path("Square").containsPoint(ArtboardPoint(500, 500)));
  EXPECT_FALSE(path("Square").containsPoint(ArtboardPoint(1500, 500)));
  std::unique_ptr<Bezier> side(path("Square").bezier(0));
  EXPECT_NEAR(side->length(), 1000, 1e-6);
  using qdn::core::Art;
  EXPECT_NEAR(Art(handle("Two")).length(), 1200, 1e-6);
  EXPECT_NEAR(Art(handle("Two")).area(), 50000, 1e-3);
}

TEST_F(ArtPathTest, MovingAPathMovesItsSegments) {
  open(kShapes);
  qdn::aip::Art square(handle("Square"));
  square.offset(5, 7, false);
  PathSegPoint first;
  square.path()->segments(0, 1, &first);
  EXPECT_EQ(first.p, ArtboardPoint(5, 7));
  // After the move the square spans 5 to 105 across and 7 to 107 down. The point (104, 106) was
  // outside before it.
  EXPECT_TRUE(square.path()->containsPoint(ArtboardPoint(104, 106)));
  EXPECT_EQ(square.path(), square.path());  // made once and kept
}

}  // namespace qdnaipArtPathTest
}  // namespace
