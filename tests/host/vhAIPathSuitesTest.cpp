// The simulated host's path suites and Bezier maths: segments in host
// coordinates, closing, guides, the area (exact for cubic curves) and length
// of paths, a path's style, and the real Bezier suite's points, division,
// lengths and reshaping.

#include <AIPath.h>
#include <AIPathStyle.h>
#include <AIRealBezier.h>

#include <cmath>

#include "vhDocumentFixture.h"

namespace {

// In this text y grows downwards, while the host's v grows upwards, so -100 here is read back as
// 100. "Arch" is left open, and "Photo" is there as art that is not a path.
const char kPaths[] = R"({"name": "Paths", "layers": [{"name": "L", "art": [
  {"type": "path", "name": "Square", "closed": true, "segments": [[0, 0], [10, 0], [10, 10], [0, 10]],
   "fill": {"gray": 0.5}, "stroke": {"rgb": [0, 0, 1]}, "strokeWidth": 2, "dash": [3, 1], "evenOdd": true},
  {"type": "path", "name": "Arch", "segments": [{"p": [0, 0], "out": [0, -100]}, {"p": [100, 0], "in": [100, -100]}]},
  {"type": "path", "name": "Guide", "guide": true, "segments": [[0, 0], [3, 4]]},
  {"type": "placed", "name": "Photo", "bounds": [0, 0, 10, 10]}]}]})";

class PathSuitesTest : public vhtest::DocumentTest {
 protected:
  // If the document cannot be opened, the fatal assertion makes Google Test skip the test body, so
  // no test runs on missing art.
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_NE(open(kPaths), nullptr);
  }
  const AIPathSuite* paths = acquire<AIPathSuite>(kAIPathSuite, kAIPathSuiteVersion);
  const AIPathStyleSuite* styles = acquire<AIPathStyleSuite>(kAIPathStyleSuite, kAIPathStyleSuiteVersion);
  const AIRealBezierSuite* beziers = acquire<AIRealBezierSuite>(kAIRealBezierSuite, kAIRealBezierSuiteVersion);
};

// The arch in host coordinates.
const AIRealBezier kArch{{0, 0}, {0, 100}, {100, 100}, {100, 0}};

TEST_F(PathSuitesTest, SegmentsAreHostPoints) {
  ai_int16 count = 0;
  ASSERT_EQ(paths->GetPathSegmentCount(handle("Arch"), &count), kNoErr);
  EXPECT_EQ(count, 2);
  AIPathSegment s[2]{};
  ASSERT_EQ(paths->GetPathSegments(handle("Arch"), 0, 2, s), kNoErr);
  // The file gives this handle as -100; the host's vertical axis points the other way, so it
  // arrives as 100.
  EXPECT_EQ(s[0].out.v, 100);
  EXPECT_EQ(s[1].in.h, 100);
  EXPECT_EQ(s[1].in.v, 100);
  EXPECT_EQ(s[0].corner, 0);
  // Two segments from index 1 would need indices 1 and 2, but the path has only 0 and 1. The call
  // must fail and not return a part.
  EXPECT_NE(paths->GetPathSegments(handle("Arch"), 1, 2, s), kNoErr);
  EXPECT_NE(paths->GetPathSegmentCount(handle("Photo"), &count), kNoErr);
  AIBoolean flag = 0;
  ASSERT_EQ(paths->GetPathClosed(handle("Square"), &flag), kNoErr);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(paths->GetPathGuide(handle("Guide"), &flag), kNoErr);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(paths->GetPathGuide(handle("Square"), &flag), kNoErr);
  EXPECT_EQ(flag, 0);
}

TEST_F(PathSuitesTest, AreaIsExactForCubicCurvesAndLengthWithinTheFlatness) {
  AIReal area = 0, length = 0;
  ASSERT_EQ(paths->GetPathArea(handle("Square"), &area), kNoErr);
  // With v pointing up the corners are (0, 0), (10, 0), (10, -10), (0, -10). The cross products
  // sum to -200, and half of that is -100: the sign carries the direction, the size is 10 x 10.
  EXPECT_DOUBLE_EQ(area, -100);  // clockwise
  // Closed by its chord, the arch encloses 6/10 of its handles' 100 x 100 box.
  ASSERT_EQ(paths->GetPathArea(handle("Arch"), &area), kNoErr);
  // With v = 300t(1 - t) and dh = 600t(1 - t) dt, the area is 180000 times the integral of t²(1 -
  // t)², which is 1/30, so 6000. Only the size is compared, not the direction.
  EXPECT_NEAR(std::abs(area), 6000, 1e-9);
  ASSERT_EQ(paths->GetPathLength(handle("Guide"), &length, 0.01), kNoErr);
  EXPECT_DOUBLE_EQ(length, 5);
  ASSERT_EQ(paths->GetPathLength(handle("Square"), &length, 0.01), kNoErr);
  // Four sides of 10 make 40, so the side that closes the path is counted as well.
  EXPECT_DOUBLE_EQ(length, 40);
  // A fine polyline of the arch measures the same within the flatness.
  double polyline = 0;
  AIRealPoint last = kArch.p0;
  // The loop starts at 1 because last already holds the point at 0. Dividing by 20000.0 keeps the
  // parameter fractional; an integer division would give 0 until the last step.
  for (int i = 1; i <= 20000; ++i) {
    AIRealPoint p{};
    beziers->Evaluate(&kArch, i / 20000.0, &p);
    polyline += std::hypot(p.h - last.h, p.v - last.v);
    last = p;
  }
  ASSERT_EQ(paths->GetPathLength(handle("Arch"), &length, 0.01), kNoErr);
  EXPECT_NEAR(length, polyline, 0.01);
}

TEST_F(PathSuitesTest, PathStyleFromThePaint) {
  AIPathStyle style{};
  // This starts at 1 so that the 0 expected at the end must have been written by the call.
  AIBoolean advanced = 1;
  ASSERT_EQ(styles->GetPathStyle(handle("Square"), &style, &advanced), kNoErr);
  EXPECT_EQ(style.fillPaint, 1);
  // The kind tells which member of the colour holds the values: the gray fill reads back as 0, the
  // rgb stroke as 5.
  EXPECT_EQ(style.fill.color.kind, 0);
  EXPECT_EQ(style.fill.color.c.gray.level, 0.5);
  EXPECT_EQ(style.strokePaint, 1);
  EXPECT_EQ(style.stroke.color.kind, 5);
  EXPECT_EQ(style.stroke.width, 2);
  // The length is the number of entries in the dash, not their sum: [3, 1] gives 2.
  EXPECT_EQ(style.stroke.dash.length, 2);
  EXPECT_EQ(style.stroke.dash.array[1], 1);
  EXPECT_EQ(style.evenodd, 1);
  EXPECT_EQ(advanced, 0);
  EXPECT_NE(styles->GetPathStyle(nullptr, &style, nullptr), kNoErr);
}

TEST_F(PathSuitesTest, BezierPointsDivisionAndParameters) {
  AIRealPoint p{};
  // At 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8. That gives h = (300 + 100) / 8 = 50 and v
  // = (300 + 300) / 8 = 75.
  ASSERT_EQ(beziers->Evaluate(&kArch, 0.5, &p), kNoErr);
  EXPECT_EQ(p.h, 50);
  EXPECT_EQ(p.v, 75);
  AIRealBezier first{}, second{};
  // Both parts must meet in the curve's own point at 0.25 and keep its outer ends, so that
  // together they trace the same curve.
  ASSERT_EQ(beziers->Divide(&kArch, 0.25, &first, &second), kNoErr);
  AIRealPoint at{};
  beziers->Evaluate(&kArch, 0.25, &at);
  EXPECT_EQ(first.p3.h, at.h);
  EXPECT_EQ(second.p0.v, at.v);
  EXPECT_EQ(first.p0.h, 0);
  EXPECT_EQ(second.p3.h, 100);
  AIReal total = 0, half = 0, t = 0;
  beziers->Length(&kArch, 0.01, &total);
  // Despite its name, half is the length of the first part, from 0 to 0.25. Asking for the
  // parameter at that length must therefore lead back to 0.25.
  beziers->Length(&first, 0.01, &half);
  ASSERT_EQ(beziers->TAtLength(&kArch, half, total, 0.01, &t), kNoErr);
  EXPECT_NEAR(t, 0.25, 1e-4);
  // A length beyond the end of the curve is held at the last parameter, 1.
  beziers->TAtLength(&kArch, total + 1, total, 0.01, &t);
  EXPECT_EQ(t, 1);
}

TEST_F(PathSuitesTest, AdjustThroughPointMovesTheControlPointsInsideOnly) {
  AIRealBezier b = kArch;
  const AIRealPoint through{30, 90};
  AIBoolean changed = 0;
  // At 0.3 the arch passes through (21.6, 63). The call has to reshape it so that the same
  // parameter lands on (30, 90).
  ASSERT_EQ(beziers->AdjustThroughPoint(&b, &through, 0.3, &changed), kNoErr);
  EXPECT_EQ(changed, 1);
  AIRealPoint p{};
  beziers->Evaluate(&b, 0.3, &p);
  EXPECT_NEAR(p.h, 30, 1e-9);
  EXPECT_NEAR(p.v, 90, 1e-9);
  // At 0 and 1 the inner control points have no weight, so moving them cannot bring the curve to
  // the point. The call must succeed, report no change and leave the curve alone; changed still
  // holds 1 from above.
  for (double end : {0.0, 1.0}) {
    AIRealBezier same = kArch;
    ASSERT_EQ(beziers->AdjustThroughPoint(&same, &through, end, &changed), kNoErr);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(same.p1.v, 100);
  }
  // Slots not built answer an error.
  auto* slots = reinterpret_cast<SPErr (* const*)()>(beziers);
  EXPECT_EQ(slots[0](), kSPUnimplementedError);
}

}  // namespace
