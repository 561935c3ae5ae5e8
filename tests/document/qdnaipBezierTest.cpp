// Cubic curves: what the host's real Bezier suite computes (points, division,
// lengths, reshaping) and what the curve computes itself (tangents, curvature,
// the arc test, bounds), through the internal curve and the public one.

#include <AIRealBezier.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipBezier.h"
#include "qdncoreBezier.h"
#include "qdncoreWrap.h"
#include "vhHost.h"

namespace {
namespace qdnaipBezierTest {

using qdn::aip::ArtboardPoint;
using qdn::aip::Bezier;

constexpr double kPi = 3.141592653589793;

class BezierTest : public qdntest::DocumentFixture {};

// The worked example: an arch over (0, 0) .. (100, 0) whose handles reach
// 100 up (y down: to -100).
Bezier arch() { return Bezier(ArtboardPoint(0, 0), ArtboardPoint(0, -100), ArtboardPoint(100, -100), ArtboardPoint(100, 0)); }
Bezier straight() { return Bezier(ArtboardPoint(0, 0), ArtboardPoint(10, 0), ArtboardPoint(20, 0), ArtboardPoint(30, 0)); }
// A quarter circle of radius 100 about (0, 0), handles 55.23 long.
Bezier quarterCircle() {
  return Bezier(ArtboardPoint(100, 0), ArtboardPoint(100, -55.23), ArtboardPoint(55.23, -100), ArtboardPoint(0, -100));
}

void expectPoint(const ArtboardPoint& p, double x, double y, double tolerance = 1e-9) {
  EXPECT_NEAR(p.x, x, tolerance);
  EXPECT_NEAR(p.y, y, tolerance);
}

void expectFinite(const Bezier& b) {
  for (const ArtboardPoint& p : {b.startPoint(), b.controlPoint1(), b.controlPoint2(), b.endPoint()}) {
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
  }
}

TEST_F(BezierTest, PointsComeFromTheHostWithTheParameterClamped) {
  const Bezier b = arch();
  expectPoint(b.pointAt(0.5), 50, -75);
  EXPECT_EQ(b.pointAt(-1), b.pointAt(0));
  expectPoint(b.pointAt(-1), 0, 0);
  expectPoint(b.pointAt(7), 100, 0);
  EXPECT_TRUE(vhost::Host::instance().wasCalled(kAIRealBezierSuite, kAIRealBezierSuiteVersion, 3));
}

TEST_F(BezierTest, SplitDividesAtTheParameter) {
  Bezier *a = nullptr, *b = nullptr;
  arch().split(0.5, a, b);
  std::unique_ptr<Bezier> first(a), second(b);
  expectPoint(first->startPoint(), 0, 0);
  expectPoint(first->controlPoint1(), 0, -50);
  expectPoint(first->controlPoint2(), 25, -75);
  expectPoint(first->endPoint(), 50, -75);
  expectPoint(second->startPoint(), 50, -75);
  expectPoint(second->controlPoint1(), 75, -75);
  expectPoint(second->controlPoint2(), 100, -50);
  expectPoint(second->endPoint(), 100, 0);
}

TEST_F(BezierTest, LengthsAndParametersAtLengths) {
  const Bezier line = straight();
  EXPECT_NEAR(line.length(), 30, 1e-9);
  EXPECT_NEAR(line.lengthBetween(0.25, 0.75), 15, 1e-9);
  EXPECT_DOUBLE_EQ(line.lengthBetween(0.75, 0.25), line.lengthBetween(0.25, 0.75));
  EXPECT_NEAR(line.parameterAtLength(7.5), 0.25, 1e-6);
  EXPECT_EQ(line.parameterAtLength(30.5), 1);
  EXPECT_EQ(line.parameterAtLength(-0.1), 0);

  const Bezier curve = arch();
  EXPECT_GT(curve.length(), 200);  // longer than the three sides' chords would make it short
  EXPECT_LT(curve.length(), 300);  // shorter than its control polygon
  EXPECT_NEAR(curve.lengthBetween(0, 0.5) + curve.lengthBetween(0.5, 1), curve.length(), 0.05);
  const double t = curve.parameterAtLength(curve.length() / 2);
  EXPECT_NEAR(t, 0.5, 1e-3);  // the arch is symmetric
}

TEST_F(BezierTest, SubCurveOfAWorkedExample) {
  std::unique_ptr<Bezier> part(straight().subCurve(0.75, 0.25));
  expectPoint(part->startPoint(), 7.5, 0);
  expectPoint(part->controlPoint1(), 12.5, 0);
  expectPoint(part->controlPoint2(), 17.5, 0);
  expectPoint(part->endPoint(), 22.5, 0);

  const Bezier curve = arch();
  std::unique_ptr<Bezier> middle(curve.subCurve(0.2, 0.6));
  const ArtboardPoint from = curve.pointAt(0.2), to = curve.pointAt(0.6);
  expectPoint(middle->startPoint(), from.x, from.y);
  expectPoint(middle->endPoint(), to.x, to.y);
  EXPECT_NEAR(middle->startPoint().angleTo(middle->controlPoint1()).radians(), curve.tangentAngle(0.2).radians(), 1e-9);
}

TEST_F(BezierTest, SubCurvesWithAnEmptyPieceStayFinite) {
  const Bezier curve = arch();
  struct Row {
    double a, b;
  };
  for (const Row& row : {Row{1, 1}, Row{0, 0}, Row{0.5, 1}, Row{0, 0.5}, Row{1, 0}, Row{0.3, 0.3}}) {
    SCOPED_TRACE(testing::Message() << row.a << " .. " << row.b);
    std::unique_ptr<Bezier> part(curve.subCurve(row.a, row.b));
    expectFinite(*part);
    const ArtboardPoint start = curve.pointAt(std::min(row.a, row.b));
    expectPoint(part->startPoint(), start.x, start.y);
  }
  // At the end the piece after a has no length: its handle stays on its anchor.
  std::unique_ptr<Bezier> atEnd(curve.subCurve(1, 1));
  expectPoint(atEnd->controlPoint1(), 100, 0);
  expectPoint(atEnd->controlPoint2(), 100, 0);
}

TEST_F(BezierTest, AdjustThroughPointMovesTheControlPoints) {
  Bezier b = arch();
  EXPECT_TRUE(b.adjustThroughPoint(ArtboardPoint(50, -90), 0.5));
  expectPoint(b.pointAt(0.5), 50, -90);
  expectPoint(b.startPoint(), 0, 0);
  expectPoint(b.endPoint(), 100, 0);
  Bezier ends = arch();
  EXPECT_FALSE(ends.adjustThroughPoint(ArtboardPoint(50, -90), 0));
  EXPECT_FALSE(ends.adjustThroughPoint(ArtboardPoint(50, -90), 1.5));
  const Bezier original = arch();
  EXPECT_TRUE(ends == &original);
}

TEST_F(BezierTest, TangentsAndNormals) {
  const Bezier curve = arch();
  EXPECT_NEAR(curve.tangentAngle(0).radians(), kPi / 2, 1e-12);   // straight up on screen
  EXPECT_NEAR(curve.tangentAngle(0.5).radians(), 0, 1e-12);       // level at the top
  EXPECT_NEAR(curve.tangentAngle(1).radians(), -kPi / 2, 1e-12);  // straight down
  EXPECT_NEAR(curve.normalAngle(0.5).radians(), kPi / 2, 1e-12);
  // A retracted first handle: from p0 toward p2.
  const Bezier retracted(ArtboardPoint(0, 0), ArtboardPoint(0, 0), ArtboardPoint(10, -10), ArtboardPoint(20, 0));
  EXPECT_NEAR(retracted.tangentAngle(0).radians(), kPi / 4, 1e-12);
  const Bezier retractedEnd(ArtboardPoint(0, 0), ArtboardPoint(10, -10), ArtboardPoint(20, 0), ArtboardPoint(20, 0));
  EXPECT_NEAR(retractedEnd.tangentAngle(1).radians(), -kPi / 4, 1e-12);
}

TEST_F(BezierTest, AStraightCurveDoesNotBend) {
  const Bezier line = straight();
  EXPECT_FALSE(line.isCurved());
  double radius = 5;
  ArtboardPoint centre(3, 4);
  EXPECT_FALSE(line.curvature(0.5, radius, centre));
  EXPECT_EQ(radius, 0);
  EXPECT_EQ(centre, ArtboardPoint(0, 0));
  EXPECT_TRUE(arch().isCurved());
  // Handles retracted onto their anchors: straight as well.
  EXPECT_FALSE(Bezier(ArtboardPoint(0, 0), ArtboardPoint(0, 0), ArtboardPoint(9, 9), ArtboardPoint(9, 9)).isCurved());
}

// A curve is straight only when its control points lie on its chord in
// order from the start anchor to the end: then it runs along the chord and
// no further. Handles beyond an anchor take it past that anchor and back,
// whichever way the chord points and wherever it lies. The control points
// are placed along the chord at these fractions of it.
TEST_F(BezierTest, AStraightCurveHasItsControlPointsOnItsChordInOrder) {
  const struct {
    const char* what;
    double c1, c2;
    bool curved;
  } handles[] = {
      {"handles on their anchors", 0, 1, false},
      {"handles within the chord", 0.25, 0.75, false},
      {"handles meeting within it", 0.6, 0.6, false},
      {"handles crossed within it", 0.75, 0.25, true},
      {"both handles past the end", 1.5, 1.5, true},
      {"the second handle past the end", 0.5, 1.2, true},
      {"the first handle behind the start", -0.3, 1, true},
      {"both reaching out each way", -0.5, 1.5, true},
  };
  const ArtboardPoint directions[] = {ArtboardPoint(1, 0), ArtboardPoint(-1, 0), ArtboardPoint(0, 1),
                                      ArtboardPoint(0, -1), ArtboardPoint(0.6, 0.8), ArtboardPoint(-0.8, 0.6)};
  for (const double shift : {0.0, 1e5})
    for (const ArtboardPoint& d : directions)
      for (const auto& h : handles) {
        SCOPED_TRACE(std::string(h.what) + " along (" + std::to_string(d.x) + ", " + std::to_string(d.y) + ")" +
                     (shift != 0 ? ", far from the origin" : ""));
        const ArtboardPoint start(shift, shift);
        const auto at = [&](double f) { return start + d.timesScalar(100 * f); };
        const Bezier b(at(0), at(h.c1), at(h.c2), at(1));
        EXPECT_EQ(b.isCurved(), h.curved);
        // Off the chord by more than 0.01: curved, whatever the order.
        const ArtboardPoint off(-d.y * 0.02, d.x * 0.02);
        EXPECT_TRUE(Bezier(at(0), at(0.25) + off, at(0.75), at(1)).isCurved());
      }
}

TEST_F(BezierTest, AQuarterCircleHasRadius100Everywhere) {
  const Bezier quarter = quarterCircle();
  for (double t : {0.1, 0.5, 0.9}) {
    SCOPED_TRACE(t);
    double radius = 0;
    ASSERT_TRUE(quarter.radiusOfCurvature(t, radius));
    EXPECT_NEAR(radius, 100, 1e-9);
    ArtboardPoint centre;
    ASSERT_TRUE(quarter.centerOfCurvature(t, centre));
    expectPoint(centre, 0, 0, 1.0);
  }
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(quarter.isCircularArc());  // whatever the random start
  EXPECT_FALSE(arch().isCircularArc());
}

TEST_F(BezierTest, CurvatureOfAnArchPointsInside) {
  double radius = 0;
  ArtboardPoint centre;
  ASSERT_TRUE(arch().curvature(0.5, radius, centre));
  // At the top, B' = (150, 0) and B'' = (0, 600): radius 150^2 / 600. The
  // curve is walked a unit of length at a time to the point, so the answer is
  // that of a parameter close to it.
  EXPECT_NEAR(radius, 37.5, 0.1);
  expectPoint(centre, 50, -75 + 37.5, 0.1);
}

TEST_F(BezierTest, CurvatureOfDegenerateCurvesIsFinite) {
  // Second-degree coefficient zero with a short first handle; a cusp.
  const Bezier flatStart(ArtboardPoint(0, 0), ArtboardPoint(0.1, 0), ArtboardPoint(0.2, 0), ArtboardPoint(0, -50));
  const Bezier cusp(ArtboardPoint(0, 0), ArtboardPoint(100, -100), ArtboardPoint(0, -100), ArtboardPoint(100, 0));
  for (const Bezier* b : {&flatStart, &cusp}) {
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      SCOPED_TRACE(t);
      double radius = 0;
      ArtboardPoint centre;
      b->curvature(t, radius, centre);
      EXPECT_TRUE(std::isfinite(radius));
      EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y));
    }
  }
}

Bezier reversed(const Bezier& b) { return Bezier(b.endPoint(), b.controlPoint2(), b.controlPoint1(), b.startPoint()); }

// The box of the four control points runs from its least to its greatest
// coordinates, whichever way the curve was drawn.
TEST_F(BezierTest, BoundsHoldTheControlPointsWhicheverWayTheCurveRuns) {
  struct Row {
    const char* what;
    Bezier curve;
    double x, y, width, height;
  };
  const Row rows[] = {
      {"an arch whose handles reach higher than its ink", arch(), 0, -100, 100, 100},
      {"a bulge downward drawn right to left",
       Bezier(ArtboardPoint(100, 0), ArtboardPoint(100, 50), ArtboardPoint(0, 50), ArtboardPoint(0, 0)), 0, 0, 100, 50},
      {"a straight rule", straight(), 0, 0, 30, 0},
      {"an upright rule drawn upward",
       Bezier(ArtboardPoint(0, 50), ArtboardPoint(0, 30), ArtboardPoint(0, 10), ArtboardPoint(0, -10)), 0, -10, 0, 60},
      {"handles crossing over",
       Bezier(ArtboardPoint(50, 50), ArtboardPoint(0, 0), ArtboardPoint(100, 100), ArtboardPoint(60, 40)), 0, 0, 100, 100},
      {"a quarter circle", quarterCircle(), 0, -100, 100, 100},
  };
  for (const Row& row : rows)
    for (const Bezier& b : {row.curve, reversed(row.curve)}) {
      SCOPED_TRACE(std::string(row.what) + (&b == &row.curve ? "" : ", reversed"));
      const qdn::aip::ArtboardRect r = b.bounds();
      for (const ArtboardPoint& p : {b.startPoint(), b.controlPoint1(), b.controlPoint2(), b.endPoint()})
        EXPECT_TRUE(r.containsPoint(p)) << p.x << ", " << p.y;
      EXPECT_EQ(r.origin.x, row.x);
      EXPECT_EQ(r.origin.y, row.y);
      EXPECT_EQ(r.size.width, row.width);
      EXPECT_EQ(r.size.height, row.height);
      EXPECT_EQ(r.left(), row.x);
      EXPECT_EQ(r.top(), row.y);
      EXPECT_EQ(r.right(), row.x + row.width);
      EXPECT_EQ(r.bottom(), row.y + row.height);
    }
}

// A straight curve has no radius anywhere: it is no arc, whichever way it
// runs; a quarter circle is one either way.
TEST_F(BezierTest, AStraightCurveIsNoCircularArc) {
  struct Row {
    const char* what;
    Bezier curve;
    bool arc;
  };
  const Row rows[] = {
      {"a quarter circle", quarterCircle(), true},
      {"a straight rule", straight(), false},
      {"an upright rule",
       Bezier(ArtboardPoint(0, 50), ArtboardPoint(0, 30), ArtboardPoint(0, 10), ArtboardPoint(0, -10)), false},
      {"a slanted rule with uneven handles",
       Bezier(ArtboardPoint(90, 0), ArtboardPoint(80, 10), ArtboardPoint(20, 70), ArtboardPoint(0, 90)), false},
      {"an arch", arch(), false},
  };
  for (const Row& row : rows)
    for (const Bezier& b : {row.curve, reversed(row.curve)}) {
      SCOPED_TRACE(std::string(row.what) + (&b == &row.curve ? "" : ", reversed"));
      for (int i = 0; i < 20; ++i) EXPECT_EQ(b.isCircularArc(), row.arc);  // whatever the random start
    }
}

TEST_F(BezierTest, EqualityIsWithinATenThousandth) {
  const Bezier b = arch();
  const Bezier near(ArtboardPoint(0.00005, 0), ArtboardPoint(0, -100), ArtboardPoint(100, -100), ArtboardPoint(100, 0));
  const Bezier far(ArtboardPoint(0.001, 0), ArtboardPoint(0, -100), ArtboardPoint(100, -100), ArtboardPoint(100, 0));
  EXPECT_TRUE(b == &near);
  EXPECT_FALSE(b == &far);
  EXPECT_FALSE(b == nullptr);
}

// What a curve answers depends on its shape, not on where it lies nor on the
// document's scale factor: each measure of a curve moved far from the origin
// (the point-like ones taken back by the move) is the measure at the origin.
// A U-turn, whose end normals are one line, used to measure its radius from
// the origin.
TEST_F(BezierTest, EveryMeasureOfACurveMovesWithIt) {
  using Row = qdntest::NamedCurve;
  const Row rows[] = {
      {"a U-turn", ArtboardPoint(0, 0), ArtboardPoint(100, 0), ArtboardPoint(100, 10), ArtboardPoint(0, 10)},
      {"a quarter circle", ArtboardPoint(100, 0), ArtboardPoint(100, -55.23), ArtboardPoint(55.23, -100),
       ArtboardPoint(0, -100)},
      {"an arch", ArtboardPoint(0, 0), ArtboardPoint(0, -100), ArtboardPoint(100, -100), ArtboardPoint(100, 0)},
      {"an s-bend", ArtboardPoint(0, 0), ArtboardPoint(80, 0), ArtboardPoint(20, 120), ArtboardPoint(100, 120)},
      {"a loop", ArtboardPoint(0, 0), ArtboardPoint(150, 100), ArtboardPoint(-50, 100), ArtboardPoint(100, 0)},
      {"a cusp", ArtboardPoint(0, 0), ArtboardPoint(100, -100), ArtboardPoint(0, -100), ArtboardPoint(100, 0)},
      {"parallel ends apart", ArtboardPoint(0, 0), ArtboardPoint(50, 0), ArtboardPoint(50, 30), ArtboardPoint(100, 30)},
  };
  const double ts[] = {0, 0.25, 0.5, 0.75, 1};
  // The measures of `b`, less `offset` where they are points.
  const auto measures = [&](const Bezier& b, const ArtboardPoint& offset) {
    std::vector<double> out{b.isCurved() ? 1.0 : 0.0, b.length(), b.parameterAtLength(b.length() / 3)};
    for (const double t : ts) {
      double radius = 0;
      ArtboardPoint centre;
      // Where the curve does not bend at t (a cusp, a turn of its bending)
      // the centre is no point of it and stays at the origin.
      const bool bends = b.curvature(t, radius, centre);
      if (bends) centre = centre - offset;
      out.push_back(bends ? 1 : 0);
      out.insert(out.end(), {radius, centre.x, centre.y, b.tangentAngle(t).radians(),
                             b.pointAt(t).x - offset.x, b.pointAt(t).y - offset.y});
    }
    const qdn::aip::ArtboardRect box = b.bounds();
    out.insert(out.end(), {box.origin.x - offset.x, box.origin.y - offset.y, box.size.width, box.size.height});
    return out;
  };
  for (const double scale : {1.0, 10.0, 0.1}) {
    open(R"({"name": "Scaled", "scale": )" + std::to_string(scale) + R"(, "layers": [{"name": "L"}]})");
    for (const Row& row : rows) {
      const Bezier home(row.p0, row.p1, row.p2, row.p3);
      const std::vector<double> atHome = measures(home, ArtboardPoint(0, 0));
      const bool arc = home.isCircularArc();
      for (const ArtboardPoint& offset : {ArtboardPoint(0, 1000), ArtboardPoint(1e5, -1e5), ArtboardPoint(-3e5, 2e5)}) {
        SCOPED_TRACE(std::string(row.what) + " moved by (" + std::to_string(offset.x) + ", " +
                     std::to_string(offset.y) + ") at scale factor " + std::to_string(scale));
        const Bezier moved(row.p0 + offset, row.p1 + offset, row.p2 + offset, row.p3 + offset);
        const std::vector<double> there = measures(moved, offset);
        ASSERT_EQ(there.size(), atHome.size());
        for (size_t i = 0; i < there.size(); ++i)
          EXPECT_NEAR(there[i], atHome[i], 1e-6 * (1 + std::abs(atHome[i]))) << "measure " << i;
        EXPECT_EQ(moved.isCircularArc(), arc);
      }
    }
  }
  // The U-turn is no arc: its radius at its middle is that of its bend.
  const Bezier uTurn(ArtboardPoint(0, 1000), ArtboardPoint(100, 1000), ArtboardPoint(100, 1010), ArtboardPoint(0, 1010));
  double radius = 0;
  ASSERT_TRUE(uTurn.radiusOfCurvature(0.5, radius));
  EXPECT_LT(radius, 10);
  EXPECT_FALSE(uTurn.isCircularArc());
}

// The curvature at t is that of the point at t, on a curve of any size and at
// any scale factor: the same shape a hundredth or ten times as large has its
// radius and centre at a hundredth or ten times the distance, and its
// radius is the curve's own at t (|B'|^3 / |B' x B''|).
TEST_F(BezierTest, CurvatureAtAParameterScalesWithTheCurve) {
  using Row = qdntest::NamedCurve;
  const Row rows[] = {
      {"an arch", ArtboardPoint(0, 0), ArtboardPoint(0, -100), ArtboardPoint(100, -100), ArtboardPoint(100, 0)},
      {"a U-turn", ArtboardPoint(0, 0), ArtboardPoint(100, 0), ArtboardPoint(100, 10), ArtboardPoint(0, 10)},
      {"an s-bend", ArtboardPoint(0, 0), ArtboardPoint(80, 0), ArtboardPoint(20, 120), ArtboardPoint(100, 120)},
      {"a loop", ArtboardPoint(0, 0), ArtboardPoint(150, 100), ArtboardPoint(-50, 100), ArtboardPoint(100, 0)},
  };
  // The radius of curvature of `b` at t from its derivatives.
  const auto exactRadius = [](const Row& b, double t) {
    const double u = 1 - t;
    const ArtboardPoint d1 = ((b.p1 - b.p0).timesScalar(u * u) + (b.p2 - b.p1).timesScalar(2 * t * u) +
                              (b.p3 - b.p2).timesScalar(t * t))
                                 .timesScalar(3);
    const ArtboardPoint d2 = ((b.p2 - b.p1.timesScalar(2) + b.p0).timesScalar(u) +
                              (b.p3 - b.p2.timesScalar(2) + b.p1).timesScalar(t))
                                 .timesScalar(6);
    const double speed = std::sqrt(d1.dot(d1));
    return speed * speed * speed / std::abs(d1.x * d2.y - d1.y * d2.x);
  };
  for (const double scale : {1.0, 0.1, 10.0}) {
    open(R"({"name": "Scaled", "scale": )" + std::to_string(scale) + R"(, "layers": [{"name": "L"}]})");
    for (const Row& row : rows)
      for (const double size : {1.0, 0.01, 10.0}) {
        const Row sized{row.what, row.p0.timesScalar(size), row.p1.timesScalar(size), row.p2.timesScalar(size),
                        row.p3.timesScalar(size)};
        const Bezier b(sized.p0, sized.p1, sized.p2, sized.p3);
        const Bezier whole(row.p0, row.p1, row.p2, row.p3);
        for (const double t : {0.2, 0.4, 0.7}) {
          SCOPED_TRACE(std::string(row.what) + " at size " + std::to_string(size) + ", t " + std::to_string(t) +
                       ", scale factor " + std::to_string(scale));
          double radius = 0, wholeRadius = 0;
          ArtboardPoint centre, wholeCentre;
          ASSERT_TRUE(b.curvature(t, radius, centre));
          ASSERT_TRUE(whole.curvature(t, wholeRadius, wholeCentre));
          EXPECT_NEAR(radius, exactRadius(sized, t), 1e-6 * radius);
          EXPECT_NEAR(radius, wholeRadius * size, 1e-6 * radius);
          EXPECT_NEAR(centre.x, wholeCentre.x * size, 1e-6 * (1 + std::abs(centre.x)));
          EXPECT_NEAR(centre.y, wholeCentre.y * size, 1e-6 * (1 + std::abs(centre.y)));
        }
      }
  }
}

TEST_F(BezierTest, AtScaleFactorTenTheHostSeesATenth) {
  open(R"({"name": "Scaled", "scale": 10, "layers": [{"name": "L"}]})");
  const Bezier line(ArtboardPoint(0, 0), ArtboardPoint(100, 0), ArtboardPoint(200, 0), ArtboardPoint(300, 0));
  const AIRealBezier host = line.toHostBezier();
  EXPECT_EQ(host.p3.h, 30);
  EXPECT_NEAR(line.length(), 300, 1e-9);
  expectPoint(line.pointAt(0.5), 150, 0);
  EXPECT_NEAR(line.parameterAtLength(75), 0.25, 1e-6);
  Bezier *a = nullptr, *b = nullptr;
  line.split(0.5, a, b);
  expectPoint(a->endPoint(), 150, 0);
  delete a;
  delete b;
  Bezier adjusted = line;
  EXPECT_TRUE(adjusted.adjustThroughPoint(ArtboardPoint(150, -60), 0.5));
  expectPoint(adjusted.pointAt(0.5), 150, -60);
}

TEST_F(BezierTest, ThePublicCurveForwardsAndConverts) {
  using CoreBezier = qdn::core::Bezier;
  using qdn::core::ArtboardPoint;
  CoreBezier b(ArtboardPoint(0, 0), ArtboardPoint(0, -100), ArtboardPoint(100, -100), ArtboardPoint(100, 0));
  EXPECT_EQ(b.pointAt(0.5).y, -75);
  CoreBezier first, second;
  b.split(0.5, first, second);
  EXPECT_EQ(first.endPoint().x, 50);
  EXPECT_EQ(second.controlPoint1().x, 75);
  const CoreBezier part = b.subCurve(0, 1);
  EXPECT_TRUE(part == b);
  EXPECT_NEAR(b.tangentAngle(0.5).radians(), 0, 1e-12);
  double radius = 0;
  ArtboardPoint centre;
  EXPECT_TRUE(b.curvature(0.5, radius, centre));
  EXPECT_NEAR(centre.y, -37.5, 0.1);
  EXPECT_EQ(b.bounds().origin.y, -100);
  EXPECT_EQ(b.bounds().size.height, 100);
  CoreBezier copy;
  EXPECT_TRUE(copy != b);
  copy = b;
  EXPECT_TRUE(copy == b);
  copy = copy;
  EXPECT_TRUE(copy == b);
  alignas(CoreBezier) unsigned char storage[sizeof(CoreBezier)];
  CoreBezier* wrapped = qdn::core::wrapBezier(storage, arch());
  EXPECT_TRUE(*wrapped == b);
  wrapped->~CoreBezier();
}

}  // namespace qdnaipBezierTest
}  // namespace
