// The art handle's geometry, looks, transforms and stacking order, through
// the simulated host: what reaches the host (matrices, line scales, option
// bits) and what comes back, at document scale factors 1 and 10.

#include <AIArt.h>
#include <AIBlendStyle.h>
#include <AIDimensionObject.h>
#include <AIGroup.h>
#include <AITransformArt.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdncoreAngle.h"
#include "qdncoreArt.h"
#include "qdncoreArtStyle.h"
#include "qdncoreArtboard.h"
#include "vhApplication.h"
#include "vhArtRequests.h"
#include "vhHost.h"

namespace {
namespace qdncoreArtGeometryTest {

using qdn::core::Art;

// At scale factor 10: "Box" lies on host {0, 20, 30, 0}.
const char kScaled[] = R"({"name": "Scaled", "scale": 10, "layers": [{"name": "L", "art": [
  {"type": "path", "name": "Box", "bounds": [0, -20, 30, 20]},
  {"type": "group", "name": "Holder", "art": [{"type": "path", "name": "Inside", "bounds": [0, 0, 1, 1]}]}]}]})";

const char kLooks[] = R"({"name": "Looks", "layers": [{"name": "L", "art": [
  {"type": "path", "name": "Stroked", "bounds": [10, 10, 40, 20], "stroke": {"gray": 1}, "strokeWidth": 4,
   "fill": {"rgb": [1, 0, 0]}},
  {"type": "group", "name": "Photos", "art": [
    {"type": "placed", "name": "Photo 1", "bounds": [0, 0, 10, 20]},
    {"type": "placed", "name": "Photo 2", "bounds": [0, 0, 5, 5]}]},
  {"type": "raster", "name": "Scan", "bounds": [0, 0, 100, 100]},
  {"type": "plugin-group", "name": "Plug", "result": [{"type": "placed", "name": "Shown", "bounds": [0, 0, 2, 3]}]},
  {"type": "path", "name": "Blended", "blend": 15, "opacity": 0.5, "knockout": "inherited"},
  {"type": "group", "name": "Clip", "clip": true}]}]})";

// A number as JSON text that reads back as the same double.
std::string exactText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

class ArtGeometryTest : public qdntest::DocumentFixture {
 protected:
  vhost::Host& host = vhost::Host::instance();
  const std::vector<vhost::TransformRequest>& transforms() { return vhost::ArtRequests::instance().transforms; }
  size_t transformCalls() { return host.callCount(kAITransformArtSuite, kAITransformArtSuiteVersion, 0); }
};

TEST_F(ArtGeometryTest, BoundsComeBackTimesTheScaleFactorInArtboardPoints) {
  open(kScaled);
  Art box(handle("Box"));
  const qdn::core::ArtboardRect r = box.bounds();
  EXPECT_EQ(r.origin.x, 0);
  EXPECT_EQ(r.origin.y, -200);
  EXPECT_EQ(r.size.width, 300);
  EXPECT_EQ(r.size.height, 200);
  EXPECT_EQ(box.x(), 0);
  EXPECT_EQ(box.y(), -200);
  EXPECT_EQ(box.width(), 300);
  EXPECT_EQ(box.height(), 200);
  EXPECT_EQ(box.center().x, 150);
  EXPECT_EQ(box.center().y, -100);
}

TEST_F(ArtGeometryTest, TransformedBoundsPassTheMatrixWithItsTranslationOverTheScaleFactor) {
  open(kScaled);
  Art box(handle("Box"));
  qdn::core::TransformMatrix m;
  m.setTranslation(100, 50);
  const qdn::core::ArtboardRect r = box.transformedBounds(m, 4);
  const vhost::BoundsRequest& sent = vhost::ArtRequests::instance().bounds.back();
  ASSERT_TRUE(sent.withMatrix);
  EXPECT_DOUBLE_EQ(sent.matrix.tx, 10);
  EXPECT_DOUBLE_EQ(sent.matrix.ty, -5);
  EXPECT_EQ(sent.flags, 2);
  // Host {10, 15, 40, -5}, times 10.
  EXPECT_DOUBLE_EQ(r.origin.x, 100);
  EXPECT_DOUBLE_EQ(r.origin.y, -150);
  EXPECT_DOUBLE_EQ(r.size.width, 300);
  EXPECT_DOUBLE_EQ(r.size.height, 200);
  vhost::Host::instance().clearLog();
  box.updateBounds();
  EXPECT_TRUE(vhost::Host::instance().wasCalled(kAIArtSuite, kAIArtSuiteVersion, 14));
  Art empty;
  EXPECT_EQ(empty.transformedBounds(m, 0).size.width, 0);
  EXPECT_EQ(empty.length(), 0);
}

TEST_F(ArtGeometryTest, BoundsOptionsBecomeHostBits) {
  open(kLooks);
  Art art(handle("Stroked"));
  struct Row {
    uint32_t options;
    ASInt32 host;
  };
  const Row rows[] = {{1, 0}, {2, 1}, {4, 2}, {8, 4}, {16, 8}, {4 | 16, 2}, {32, 16}, {64, 32}, {128, 64}, {256, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options);
    art.boundsWithOptions(row.options);
    EXPECT_EQ(vhost::ArtRequests::instance().bounds.back().flags, row.host);
  }
}

TEST_F(ArtGeometryTest, VisibleAndStrokelessBoundsOfAStrokedPathDifferByTheStroke) {
  open(kLooks);
  Art art(handle("Stroked"));
  const qdn::core::ArtboardRect visible = art.bounds();
  const qdn::core::ArtboardRect plain = art.strokelessBounds();
  EXPECT_EQ(plain.origin.x, 10);
  EXPECT_EQ(plain.size.width, 40);
  EXPECT_EQ(visible.origin.x, 8);
  EXPECT_EQ(visible.origin.y, 8);
  EXPECT_EQ(visible.size.width, 44);
  EXPECT_EQ(visible.size.height, 24);
  EXPECT_TRUE(art.hasFill());
  EXPECT_TRUE(art.hasStroke());
  EXPECT_FALSE(Art(handle("Scan")).hasStroke());
}

TEST_F(ArtGeometryTest, MovesAndOffsetsCrossToTheHostDividedByTheScaleFactor) {
  open(kScaled);
  Art box(handle("Box"));
  host.clearLog();
  box.offset(0, 0, false);
  box.move(qdn::core::ArtboardPoint(3, 4), qdn::core::ArtboardPoint(3, 4), false);
  EXPECT_EQ(transformCalls(), 0u);

  box.move(qdn::core::ArtboardPoint(15, 20), qdn::core::ArtboardPoint(10, 10), false);
  ASSERT_EQ(transformCalls(), 1u);
  const vhost::TransformRequest& moved = transforms().back();
  EXPECT_DOUBLE_EQ(moved.matrix.tx, 0.5);
  EXPECT_DOUBLE_EQ(moved.matrix.ty, -1);
  EXPECT_EQ(moved.lineScale, 1);
  EXPECT_EQ(moved.options, kTransformObjects);
  // The host moved the box 0.5 right and 1 down in its units.
  EXPECT_DOUBLE_EQ(hostArt("Box")->box().left, 0.5);
  EXPECT_DOUBLE_EQ(hostArt("Box")->box().top, -19);

  // The children flag reaches the host and moves what a group holds.
  Art holder(handle("Holder"));
  holder.offset(10, 0, true);
  EXPECT_EQ(transforms().back().options, kTransformObjects | kTransformChildren);
  EXPECT_DOUBLE_EQ(hostArt("Inside")->box().left, 1);
}

TEST_F(ArtGeometryTest, TransformOptionsBecomeHostBitsOneByOne) {
  open(kScaled);
  Art box(handle("Box"));
  qdn::core::TransformMatrix m;
  m.setTranslation(20, 30);
  struct Row {
    uint32_t options;
    ASInt32 host;
  };
  const Row rows[] = {{1, 1},   {2, 2},   {4, 4},     {8, 1024}, {16, 8},
                      {32, 32}, {64, 64}, {128, 128}, {256, 0},  {1 | 8 | 64, 1 | 1024 | 64}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options);
    box.transformWithOptions(m, row.options);
    const vhost::TransformRequest& sent = transforms().back();
    EXPECT_EQ(sent.options, row.host);
    EXPECT_EQ(sent.lineScale, 1);
    EXPECT_DOUBLE_EQ(sent.matrix.tx, 2);
    EXPECT_DOUBLE_EQ(sent.matrix.ty, -3);
  }
}

// The host's line scale is a ratio of stroke widths, in which the document's
// scale factor cancels: a stroke asked to double doubles, whatever the
// document's scale factor, with the factor itself as the line scale.
TEST_F(ArtGeometryTest, ScaleStrokesSendsTheFactorAsLineScaleAtEveryScaleFactor) {
  for (const double scale : {1.0, 10.0, 0.1}) {
    SCOPED_TRACE(scale);
    open(R"({"name": "Scaled", "scale": )" + std::to_string(scale) + R"(, "layers": [{"name": "L", "art": [
      {"type": "path", "name": "Box", "bounds": [0, -20, 30, 20], "stroke": {"gray": 1}, "strokeWidth": 1}]}]})");
    Art box(handle("Box"));
    box.scaleStrokes(2, false);
    const vhost::TransformRequest& sent = transforms().back();
    EXPECT_DOUBLE_EQ(sent.lineScale, 2);
    EXPECT_EQ(sent.options, 17);
    EXPECT_EQ(sent.matrix.a, 1);
    EXPECT_EQ(sent.matrix.tx, 0);
    EXPECT_DOUBLE_EQ(hostArt("Box")->strokeStyle().width, 2);
    box.scaleStrokes(0.25, true);
    EXPECT_EQ(transforms().back().options, 17 | 64);
    EXPECT_DOUBLE_EQ(hostArt("Box")->strokeStyle().width, 0.5);
  }
}

TEST_F(ArtGeometryTest, BlendModeOpacityAndKnockoutCodes) {
  open(kLooks);
  Art art(handle("Blended"));
  EXPECT_EQ(art.blendMode(), 160);
  art.setBlendMode(165);
  art.setBlendMode(170);
  art.setBlendMode(0);
  EXPECT_EQ(hostArt("Blended")->blendMode(), 15);
  art.setBlendMode(10);
  EXPECT_EQ(hostArt("Blended")->blendMode(), 0);
  EXPECT_EQ(art.blendMode(), 10);

  EXPECT_EQ(art.opacity(), 0.5);
  art.setOpacity(1.5);
  EXPECT_EQ(hostArt("Blended")->opacity(), 1);
  art.setOpacity(-0.2);
  EXPECT_EQ(hostArt("Blended")->opacity(), 0);

  struct Row {
    int host;
    int32_t code;
  };
  for (const Row& row : {Row{0, 10}, Row{1, 20}, Row{2, 100}, Row{7, 0}}) {
    SCOPED_TRACE(row.host);
    hostArt("Blended")->setKnockout(row.host);
    EXPECT_EQ(art.knockout(), row.code);
  }
  art.setKnockout(20);
  EXPECT_EQ(hostArt("Blended")->knockout(), kAIKnockoutOn);
  art.setKnockout(30);
  EXPECT_EQ(hostArt("Blended")->knockout(), kAIKnockoutOn);
  art.setKnockout(100);
  // Inherited from the layer, which knocks out nothing.
  EXPECT_EQ(art.inheritedKnockout(), 10);

  Art empty;
  EXPECT_EQ(empty.opacity(), 1);
  EXPECT_EQ(empty.blendMode(), 0);
  EXPECT_EQ(empty.knockout(), 0);
}

TEST_F(ArtGeometryTest, ClipGroupsAreGroupsOnly) {
  open(kLooks);
  host.clearLog();
  EXPECT_FALSE(Art(handle("Stroked")).isClipGroup());
  EXPECT_FALSE(host.wasCalled(kAIGroupSuite, kAIGroupSuiteVersion, 0));
  Art clip(handle("Clip"));
  EXPECT_TRUE(clip.isClipGroup());
  clip.setClipGroup(false);
  EXPECT_FALSE(clip.isClipGroup());
  host.clearLog();
  Art(handle("Stroked")).setClipGroup(true);
  EXPECT_FALSE(host.wasCalled(kAIGroupSuite, kAIGroupSuiteVersion, 1));
}

TEST_F(ArtGeometryTest, LengthAndAreaByType) {
  open(kLooks);
  // Two placed arts: perimeters 60 and 20, areas 200 and 25.
  EXPECT_EQ(Art(handle("Photos")).length(), 80);
  EXPECT_EQ(Art(handle("Photos")).area(), 225);
  EXPECT_EQ(Art(handle("Scan")).length(), 0);
  EXPECT_EQ(Art(handle("Scan")).area(), 0);
  // A plug-in group measures the art it shows.
  EXPECT_EQ(Art(handle("Plug")).length(), 10);
  EXPECT_EQ(Art(handle("Plug")).area(), 6);
  EXPECT_FALSE(Art(handle("Photos")).isLayerGroup());
}

// A group's members are separate shapes: its area is the sum of theirs,
// whichever way each was drawn. A compound path's pieces are one shape: its
// area is what its fill rule fills (non-zero here, where a hole drawn the
// outline's way is no hole).
TEST_F(ArtGeometryTest, AGroupMeasuresItsMembersAreasAndACompoundPathItsHoles) {
  const std::string square = R"("closed": true, "segments": [[0, 0], [10, 0], [10, 10], [0, 10]])";
  const std::string against = R"("closed": true, "segments": [[20, 0], [20, 10], [30, 10], [30, 0]])";
  const std::string hole = R"("closed": true, "segments": [[3, 3], [3, 7], [7, 7], [7, 3]])";
  const std::string along = R"("closed": true, "segments": [[3, 3], [7, 3], [7, 7], [3, 7]])";
  const auto path = [](const std::string& name, const std::string& shape) {
    return R"({"type": "path", "name": ")" + name + R"(", )" + shape + "}";
  };
  const auto holder = [](const std::string& type, const std::string& name, const std::string& members) {
    return R"({"type": ")" + type + R"(", "name": ")" + name + R"(", "art": [)" + members + "]}";
  };
  struct Row {
    const char* what;
    std::string art;  // "G" is measured
    double area;
  };
  const Row rows[] = {
      {"two squares drawn the same way", holder("group", "G", path("A", square) + ", " + path("B", square)), 200},
      {"two squares drawn each way", holder("group", "G", path("A", square) + ", " + path("B", against)), 200},
      {"a group in a group", holder("group", "G", holder("group", "H", path("A", against)) + ", " + path("B", square)),
       200},
      {"a compound path with a hole", holder("compound-path", "G", path("A", square) + ", " + path("B", hole)), 84},
      {"a compound path with its pieces drawn alike", holder("compound-path", "G", path("A", square) + ", " + path("B", along)),
       100},
      {"a group of a compound path with a hole and a square drawn against it",
       holder("group", "G", holder("compound-path", "C", path("A", square) + ", " + path("B", hole)) + ", " +
                                path("D", against)),
       184},
      {"an empty group", holder("group", "G", ""), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    open(R"({"name": "Areas", "layers": [{"name": "L", "art": [)" + row.art + "]}]}");
    EXPECT_NEAR(Art(handle("G")).area(), row.area, 1e-9);
  }

  // Mirroring a member in place changes neither its box nor its area, nor
  // the group's.
  open(R"({"name": "Mirror", "layers": [{"name": "L", "art": [)" +
       holder("group", "G", path("A", square) + ", " + path("B", against)) + "]}]}");
  Art group(handle("G")), mirrored(handle("A"));
  const qdn::core::ArtboardRect box = mirrored.bounds();
  mirrored.scale(-1, 1, mirrored.center(), false);
  const qdn::core::ArtboardRect after = mirrored.bounds();
  EXPECT_NEAR(after.origin.x, box.origin.x, 1e-9);
  EXPECT_NEAR(after.size.width, box.size.width, 1e-9);
  EXPECT_NEAR(mirrored.area(), 100, 1e-9);
  EXPECT_NEAR(group.area(), 200, 1e-9);
  EXPECT_NEAR(group.length(), 80, 1e-9);
}

// A compound path is one shape: it covers what its fill rule fills over all
// its members. Members apart count whatever way each was drawn; a hole
// counts out under even-odd, and under non-zero when it runs against its
// outline; members that touch count once where they meet; no compound path
// covers more than its members' union. So at every document scale factor
// (areas in artboard points, the scale factor squared), with one member
// mirrored in place, and for curved members far from the origin, measured
// against the members' own areas.
TEST_F(ArtGeometryTest, ACompoundPathCoversWhatItsFillRuleFills) {
  struct Rect {
    double x0, y0, x1, y1;
  };
  const auto member = [](const std::string& name, const Rect& r, bool backward, bool evenOdd) {
    std::vector<std::string> corners = {"[" + std::to_string(r.x0) + ", " + std::to_string(r.y0) + "]",
                                        "[" + std::to_string(r.x1) + ", " + std::to_string(r.y0) + "]",
                                        "[" + std::to_string(r.x1) + ", " + std::to_string(r.y1) + "]",
                                        "[" + std::to_string(r.x0) + ", " + std::to_string(r.y1) + "]"};
    if (backward) std::reverse(corners.begin(), corners.end());
    return R"({"type": "path", "name": ")" + name + R"(", "closed": true, "fill": {"gray": 0}, "evenOdd": )" +
           (evenOdd ? "true" : "false") + R"(, "segments": [)" + corners[0] + ", " + corners[1] + ", " + corners[2] +
           ", " + corners[3] + "]}";
  };
  struct Shape {
    const char* what;
    Rect a, b;
    double apart;     // the area whatever the directions and the rule
    double sameWay;   // non-zero, both drawn the same way
    double union_;    // the members' union
  };
  const Shape shapes[] = {
      {"two squares apart", {0, 0, 10, 10}, {20, 0, 30, 10}, 200, 200, 200},
      {"a hole in the middle", {0, 0, 100, 100}, {30, 30, 70, 70}, 8400, 10000, 10000},
      {"two squares touching", {0, 0, 10, 10}, {10, 0, 20, 10}, 200, 200, 200},
      {"a hole on the outline's edge", {0, 0, 100, 100}, {0, 30, 40, 70}, 8400, 10000, 10000},
  };
  for (const double scale : {1.0, 10.0, 0.1})
    for (const Shape& shape : shapes)
      for (const bool backward : {false, true})
        for (const bool evenOdd : {false, true}) {
          SCOPED_TRACE(std::string(shape.what) + (backward ? ", the second drawn the other way" : "") +
                       (evenOdd ? ", even-odd" : ", non-zero") + ", scale factor " + std::to_string(scale));
          open(R"({"name": "Compound", "scale": )" + std::to_string(scale) +
               R"(, "layers": [{"name": "L", "art": [{"type": "compound-path", "name": "G", "art": [)" +
               member("A", shape.a, false, evenOdd) + ", " + member("B", shape.b, backward, evenOdd) + "]}]}]}");
          const double expected = (!evenOdd && !backward ? shape.sameWay : shape.apart) * scale * scale;
          Art compound(handle("G"));
          EXPECT_NEAR(compound.area(), expected, 1e-9 * expected);
          EXPECT_LE(compound.area(), shape.union_ * scale * scale * (1 + 1e-12));
          if (std::string(shape.what) == "two squares apart") {
            // Mirrored in place: drawn the other way, where it was.
            Art(handle("B")).scale(-1, 1, Art(handle("B")).center(), false);
            EXPECT_NEAR(compound.area(), expected, 1e-9 * expected);
          }
        }

  // Circles of radius 50 and 20, curves with handles 0.5523 of the radius,
  // drawn each way, at the origin and far from it.
  const auto circle = [](const std::string& name, double cx, double cy, double r, bool backward) {
    const double k = 0.5523 * r;
    const auto pt = [](double x, double y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; };
    std::vector<std::string> segs = {
        R"({"p": )" + pt(cx + r, cy) + R"(, "in": )" + pt(cx + r, cy - k) + R"(, "out": )" + pt(cx + r, cy + k) + "}",
        R"({"p": )" + pt(cx, cy + r) + R"(, "in": )" + pt(cx + k, cy + r) + R"(, "out": )" + pt(cx - k, cy + r) + "}",
        R"({"p": )" + pt(cx - r, cy) + R"(, "in": )" + pt(cx - r, cy + k) + R"(, "out": )" + pt(cx - r, cy - k) + "}",
        R"({"p": )" + pt(cx, cy - r) + R"(, "in": )" + pt(cx - k, cy - r) + R"(, "out": )" + pt(cx + k, cy - r) + "}"};
    if (backward) {
      // The other way round: the anchors reversed, each one's handles swapped.
      std::vector<std::string> reversed;
      const double anchors[4][2] = {{cx + r, cy}, {cx, cy + r}, {cx - r, cy}, {cx, cy - r}};
      const double outs[4][2] = {{cx + r, cy + k}, {cx - k, cy + r}, {cx - r, cy - k}, {cx + k, cy - r}};
      const double ins[4][2] = {{cx + r, cy - k}, {cx + k, cy + r}, {cx - r, cy + k}, {cx - k, cy - r}};
      for (int i = 3; i >= 0; --i)
        reversed.push_back(R"({"p": )" + pt(anchors[i][0], anchors[i][1]) + R"(, "in": )" +
                           pt(outs[i][0], outs[i][1]) + R"(, "out": )" + pt(ins[i][0], ins[i][1]) + "}");
      segs = reversed;
    }
    return R"({"type": "path", "name": ")" + name + R"(", "closed": true, "fill": {"gray": 0}, "evenOdd": true, "segments": [)" +
           segs[0] + ", " + segs[1] + ", " + segs[2] + ", " + segs[3] + "]}";
  };
  for (const double far : {0.0, 1e5})
    for (const bool backward : {false, true}) {
      SCOPED_TRACE(std::string("circles at ") + std::to_string(far) + (backward ? ", the hole drawn the other way" : ""));
      open(R"({"name": "Rings", "layers": [{"name": "L", "art": [{"type": "compound-path", "name": "G", "art": [)" +
           circle("Outer", far, far, 50, false) + ", " + circle("Inner", far + 10, far, 20, backward) +
           R"(]}, )" + circle("Alone", far + 500, far, 50, false) + "]}]}");
      const double ring = Art(handle("Outer")).area() - Art(handle("Inner")).area();
      EXPECT_NEAR(Art(handle("G")).area(), ring, 1e-6 * ring);
      EXPECT_NEAR(Art(handle("Outer")).area(), Art(handle("Alone")).area(), 1e-6 * ring);
    }
}

// Where the members of a compound path cross, or a member crosses itself,
// the area is still what the fill covers: the outlines are followed to where
// they cross, at the origin and far from it alike, under both rules and with
// the last member drawn each way. The polygons' areas are worked out by
// hand: two rectangles (0, 0, 10, 10) and (3, 3.3, 13, 20) overlap by 7 x
// 6.7; two 100 x 60 rectangles by 40 x 27; the bow tie (0, 0), (10, 10),
// (10, 2), (0, 10) crosses itself at (50/9, 50/9) into two triangles of
// 250/9 and 160/9 wound each way, and its right one meets the rectangle
// (8, 0, 12, 10) over 12.4; a five-pointed star of radius 50 winds twice
// around its inner pentagon.
TEST_F(ArtGeometryTest, ACompoundPathWhoseOutlinesCrossCoversWhatItsFillCovers) {
  typedef std::vector<std::pair<double, double>> Polygon;
  const auto rect = [](double x0, double y0, double x1, double y1) {
    return Polygon{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  const double kPi = 3.141592653589793;
  Polygon star;
  for (int i = 0; i < 5; ++i) {
    const double angle = kPi / 2 + 4 * kPi / 5 * i;
    star.emplace_back(50 * std::cos(angle), -50 * std::sin(angle));
  }
  // The star's inner pentagon, and the star with it.
  const double inner = 50 * std::cos(2 * kPi / 5) / std::cos(kPi / 5);
  const double pentagon = 2.5 * inner * inner * std::sin(2 * kPi / 5);
  const double wholeStar = 10 * 0.5 * 50 * inner * std::sin(kPi / 5);
  const Polygon bowTie{{0, 0}, {10, 10}, {10, 2}, {0, 10}};
  const double tie = 410.0 / 9;
  struct Shape {
    const char* what;
    std::vector<Polygon> members;
    double nonZero;          // the members as listed
    double nonZeroReversed;  // the last member drawn the other way
    double evenOdd;          // either way
  };
  const Shape shapes[] = {
      {"two rectangles crossing", {rect(0, 0, 10, 10), rect(3, 3.3, 13, 20)}, 220.1, 173.2, 173.2},
      {"two wide rectangles overlapping", {rect(0, 0, 100, 60), rect(60, 33, 160, 93)}, 10920, 9840, 9840},
      {"a bow tie beside a square", {bowTie, rect(20, 0, 30, 10)}, tie + 100, tie + 100, tie + 100},
      {"a bow tie across a rectangle", {bowTie, rect(8, 0, 12, 10)}, tie + 40 - 24.8, tie + 40 - 12.4, tie + 40 - 24.8},
      {"a star crossing itself", {star}, wholeStar, wholeStar, wholeStar - pentagon},
  };
  const auto member = [](const std::string& name, const Polygon& points, bool reversed, bool evenOdd,
                         double shift) {
    std::string segments;
    for (size_t i = 0; i < points.size(); ++i) {
      const auto& [x, y] = points[reversed ? points.size() - 1 - i : i];
      segments += std::string(i ? ", " : "") + "[" + exactText(x + shift) + ", " +
                  exactText(y + shift) + "]";
    }
    return R"({"type": "path", "name": ")" + name + R"(", "closed": true, "fill": {"gray": 0}, "evenOdd": )" +
           (evenOdd ? "true" : "false") + R"(, "segments": [)" + segments + "]}";
  };
  for (const Shape& shape : shapes)
    for (const double shift : {0.0, 1000.0, 1e5})
      for (const bool reversed : {false, true})
        for (const bool evenOdd : {false, true}) {
          SCOPED_TRACE(std::string(shape.what) + " at " + std::to_string(shift) +
                       (reversed ? ", the last member drawn the other way" : "") +
                       (evenOdd ? ", even-odd" : ", non-zero"));
          std::string members;
          for (size_t i = 0; i < shape.members.size(); ++i)
            members += std::string(i ? ", " : "") +
                       member("M" + std::to_string(i), shape.members[i], reversed && i + 1 == shape.members.size(),
                              evenOdd, shift);
          open(R"({"name": "Crossing", "layers": [{"name": "L", "art": [{"type": "compound-path", "name": "G", "art": [)" +
               members + "]}]}]}");
          const double expected = evenOdd ? shape.evenOdd : reversed ? shape.nonZeroReversed : shape.nonZero;
          EXPECT_NEAR(Art(handle("G")).area(), expected, 1e-9 * expected);
        }
}

// Curved outlines that cross: two circles, each of four curves, cover under
// non-zero (drawn the same way) their union and under even-odd, or drawn
// against each other, their union less what they share, so that twice the
// first less the second is the two circles' own areas; a figure of eight,
// one member whose two curved diagonals cross at its centre, covers its two
// loops, each measured alone as a path of its own halves of the diagonals.
TEST_F(ArtGeometryTest, CurvedOutlinesThatCrossCoverWhatTheirFillCovers) {
  const auto pt = [](double x, double y) { return "[" + exactText(x) + ", " + exactText(y) + "]"; };
  const auto circle = [&](const std::string& name, double cx, double cy, double r, bool backward, bool evenOdd) {
    const double k = 0.5523 * r;
    const double anchors[4][2] = {{cx + r, cy}, {cx, cy + r}, {cx - r, cy}, {cx, cy - r}};
    const double outs[4][2] = {{cx + r, cy + k}, {cx - k, cy + r}, {cx - r, cy - k}, {cx + k, cy - r}};
    const double ins[4][2] = {{cx + r, cy - k}, {cx + k, cy + r}, {cx - r, cy + k}, {cx - k, cy - r}};
    std::string segments;
    for (int n = 0; n < 4; ++n) {
      const int i = backward ? 3 - n : n;
      const auto& in = backward ? outs[i] : ins[i];
      const auto& out = backward ? ins[i] : outs[i];
      segments += std::string(n ? ", " : "") + R"({"p": )" + pt(anchors[i][0], anchors[i][1]) + R"(, "in": )" +
                  pt(in[0], in[1]) + R"(, "out": )" + pt(out[0], out[1]) + "}";
    }
    return R"({"type": "path", "name": ")" + name + R"(", "closed": true, "fill": {"gray": 0}, "evenOdd": )" +
           (evenOdd ? "true" : "false") + R"(, "segments": [)" + segments + "]}";
  };
  for (const double shift : {0.0, 1000.0, 1e5}) {
    SCOPED_TRACE("at " + std::to_string(shift));
    double areas[3] = {};  // non-zero alike, non-zero against, even-odd
    double own = 0;
    for (int way = 0; way < 3; ++way) {
      open(R"({"name": "Circles", "layers": [{"name": "L", "art": [{"type": "compound-path", "name": "G", "art": [)" +
           circle("A", shift, shift, 50, false, way == 2) + ", " + circle("B", shift + 60, shift + 10, 40, way == 1, way == 2) +
           "]}]}]}");
      areas[way] = Art(handle("G")).area();
      own = Art(handle("A")).area() + Art(handle("B")).area();
    }
    EXPECT_NEAR(2 * areas[0] - areas[2], own, 1e-9 * own);
    EXPECT_NEAR(areas[1], areas[2], 1e-9 * own);
    EXPECT_LT(areas[0], own);
    EXPECT_GT(areas[2], own / 2);

    // The diagonals of the figure of eight: each point-symmetric about the
    // centre (50, 50), which it passes at t = 1/2; the sides are straight.
    const double d1[4][2] = {{0, 0}, {30, 10}, {70, 90}, {100, 100}};
    const double d2[4][2] = {{100, 0}, {70, 10}, {30, 90}, {0, 100}};
    // The halves of a diagonal at t = 1/2, exact in binary.
    const auto half = [](const double (&c)[4][2], bool first, double (&out)[4][2]) {
      double m[3][2], mm[2][2], centre[2];
      for (int a = 0; a < 2; ++a) {
        for (int i = 0; i < 3; ++i) m[i][a] = (c[i][a] + c[i + 1][a]) / 2;
        for (int i = 0; i < 2; ++i) mm[i][a] = (m[i][a] + m[i + 1][a]) / 2;
        centre[a] = (mm[0][a] + mm[1][a]) / 2;
        const double firstHalf[4] = {c[0][a], m[0][a], mm[0][a], centre[a]};
        const double secondHalf[4] = {centre[a], mm[1][a], m[2][a], c[3][a]};
        for (int i = 0; i < 4; ++i) out[i][a] = first ? firstHalf[i] : secondHalf[i];
      }
    };
    const auto segment = [&](double x, double y, const double* in, const double* out) {
      return R"({"p": )" + pt(x + shift, y + shift) + R"(, "in": )" + pt(in[0] + shift, in[1] + shift) +
             R"(, "out": )" + pt(out[0] + shift, out[1] + shift) + "}";
    };
    const auto path = [](const std::string& name, const std::string& segments, bool evenOdd) {
      return R"({"type": "path", "name": ")" + name + R"(", "closed": true, "fill": {"gray": 0}, "evenOdd": )" +
             (evenOdd ? "true" : "false") + R"(, "segments": [)" + segments + "]}";
    };
    double a1[4][2], a2[4][2], b1[4][2], b2[4][2];
    half(d1, true, a1);
    half(d1, false, a2);
    half(d2, true, b1);
    half(d2, false, b2);
    // The figure: (0, 0) along d1 to (100, 100), down to (100, 0), along d2
    // to (0, 100) and back up to (0, 0).
    const std::string eight = segment(0, 0, d1[0], d1[1]) + ", " + segment(100, 100, d1[2], d1[3]) + ", " +
                              segment(100, 0, d2[0], d2[1]) + ", " + segment(0, 100, d2[2], d2[3]);
    // Its loops: the left one from (0, 0) along the first half of d1 to the
    // centre and the second half of d2 to (0, 100); the right one from the
    // centre along the second half of d1, down, and the first half of d2.
    const std::string left = segment(0, 0, a1[0], a1[1]) + ", " + segment(50, 50, a1[2], b2[1]) + ", " +
                             segment(0, 100, b2[2], b2[3]);
    const std::string right = segment(50, 50, b1[2], a2[1]) + ", " + segment(100, 100, a2[2], a2[3]) + ", " +
                              segment(100, 0, b1[0], b1[1]);
    for (const bool evenOdd : {false, true}) {
      SCOPED_TRACE(evenOdd ? "even-odd" : "non-zero");
      open(R"({"name": "Eight", "layers": [{"name": "L", "art": [{"type": "compound-path", "name": "G", "art": [)" +
           path("E", eight, evenOdd) + "]}, " + path("Left", left, evenOdd) + ", " + path("Right", right, evenOdd) +
           "]}]}");
      const double loops = Art(handle("Left")).area() + Art(handle("Right")).area();
      EXPECT_NEAR(Art(handle("G")).area(), loops, 1e-9 * loops);
      EXPECT_GT(Art(handle("Left")).area(), 1000);
    }
  }
}

TEST_F(ArtGeometryTest, UpdateLinkAnswersWhetherThePlacedArtChanged) {
  open(kLooks);
  EXPECT_TRUE(Art(handle("Photo 1")).updateLink(true));
  EXPECT_FALSE(Art(handle("Photo 1")).updateLink(false));
  EXPECT_FALSE(Art(handle("Scan")).updateLink(true));
}

TEST_F(ArtGeometryTest, DimensionObjectsAreAskedOfHostsFrom28Point1) {
  open(kLooks);
  hostArt("Photos")->setDimensionObject(true);
  vhost::Application& app = vhost::Application::instance();
  struct Row {
    int minor;
    size_t calls;
    bool answer;
  };
  for (const Row& row : {Row{0, 0, false}, Row{1, 1, true}}) {
    SCOPED_TRACE(row.minor);
    app.setHostVersion(28, row.minor);
    host.clearLog();
    EXPECT_EQ(Art(handle("Photos")).isDimensionObject(), row.answer);
    EXPECT_EQ(host.callCount(kAIDimensionObjectSuite, kAIDimensionObjectSuiteVersion, 0), row.calls);
  }
  // Art other than groups is never asked about.
  host.clearLog();
  EXPECT_FALSE(Art(handle("Scan")).isDimensionObject());
  EXPECT_FALSE(host.wasCalled(kAIDimensionObjectSuite, kAIDimensionObjectSuiteVersion, 0));
}

TEST_F(ArtGeometryTest, DuplicateAndReorderPlaceByEveryPaintOrder) {
  struct Row {
    int32_t order;
    bool relative;
    std::vector<std::string> names;  // the layer's top-level art afterwards
  };
  const Row rows[] = {
      {100, true, {"Stroked", "Photos", "Scan", "X", "Plug"}},
      {110, true, {"Stroked", "Photos", "Scan", "Plug", "X"}},
      {140, false, {"X", "Stroked", "Photos", "Scan", "Plug"}},
      {150, false, {"Stroked", "Photos", "Scan", "Plug", "X"}},
      {999, false, {"X", "Stroked", "Photos", "Scan", "Plug"}},  // any other code: above all
  };
  const char doc[] = R"({"name": "D", "layers": [{"name": "L", "art": [
    {"type": "path", "name": "Stroked"}, {"type": "group", "name": "Photos"}, {"type": "raster", "name": "Scan"},
    {"type": "plugin-group", "name": "Plug"}, {"type": "path", "name": "X"}]}]})";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.order);
    open(doc);
    Art x(handle("X"));
    Art plug(handle("Plug"));
    x.reorder(row.order, row.relative ? &plug : nullptr);
    std::vector<std::string> names;
    for (const auto& child : hostArt("Stroked")->parent()->children()) names.push_back(child->name());
    EXPECT_EQ(names, row.names);
    vhost::Documents::instance().closeAll();
  }

  open(doc);
  Art photos(handle("Photos"));
  Art scan(handle("Scan"));
  for (int32_t order : {120, 130}) {
    SCOPED_TRACE(order);
    std::unique_ptr<Art> copy(scan.duplicate(order, &photos));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(vhost::Art::find(copy->artHandle())->parent(), hostArt("Photos"));
    // The copy's handle is interned: another handle of it shares the record.
    Art again(copy->artHandle());
    EXPECT_TRUE(again == *copy);
  }
  EXPECT_EQ(hostArt("Photos")->children().size(), 2u);
  // Reordering into a group: on top of what it holds, then at its bottom.
  Art x(handle("X"));
  x.reorder(120, &photos);
  EXPECT_EQ(hostArt("Photos")->firstChild()->name(), "X");
  x.reorder(130, &photos);
  EXPECT_EQ(hostArt("Photos")->lastChild()->name(), "X");
  // Copies beside a relative art, and at the bottom of the current layer.
  struct Copy {
    int32_t order;
    size_t offset;  // where the copy lands relative to Scan's place
  };
  for (const Copy& c : {Copy{100, 0}, Copy{110, 1}}) {
    SCOPED_TRACE(c.order);
    const size_t at = vhost::Art::find(scan.artHandle())->index();
    std::unique_ptr<Art> copy(scan.duplicate(c.order, &scan));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(vhost::Art::find(copy->artHandle())->index(), at + c.offset);
  }
  std::unique_ptr<Art> bottom(scan.duplicate(150, nullptr));
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(hostArt("Stroked")->parent()->lastChild()->handle(), bottom->artHandle());
  std::unique_ptr<Art> top(scan.duplicate(140, nullptr));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(hostArt("Stroked")->parent()->firstChild()->handle(), top->artHandle());
  EXPECT_EQ(Art().duplicate(100, nullptr), nullptr);
}

}  // namespace qdncoreArtGeometryTest
}  // namespace

namespace {
namespace qdncoreArtGeometryTest {

using qdn::core::Art;

const char kBoards[] = R"({"name": "Boards", "artStyles": [{"name": "Soft"}], "artboards": [
  {"name": "Left", "bounds": [0, 0, 100, 100]}, {"name": "Right", "bounds": [100, 0, 100, 100]}],
  "layers": [{"name": "L", "art": [
    {"type": "path", "name": "Card", "bounds": [0, 0, 40, 20]},
    {"type": "path", "name": "Across", "bounds": [50, 10, 100, 20]},
    {"type": "path", "name": "Away", "bounds": [500, 500, 10, 10]},
    {"type": "path", "name": "Edge", "bounds": [200, 10, 10, 10]},
    {"type": "path", "name": "Soft", "bounds": [600, 600, 10, 10], "style": "Soft"},
    {"type": "group", "name": "Group", "art": [{"type": "path", "name": "In", "bounds": [0, 0, 10, 10]}]}]}]})";

class ArtTransformTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    open(kBoards);
  }
  size_t transformCalls() {
    return vhost::Host::instance().callCount(kAITransformArtSuite, kAITransformArtSuiteVersion, 0);
  }
  static std::vector<double> box(const std::string& name) {
    const vhost::Box& b = hostArt(name)->box();
    return {b.left, b.top, b.width, b.height};
  }
};

TEST_F(ArtTransformTest, NoChangeMakesNoHostCall) {
  Art card(handle("Card"));
  vhost::Host::instance().clearLog();
  card.offset(0, 0, false);
  card.scale(1, 1, qdn::core::ArtboardPoint(5, 5), false);
  card.scaleAboutCenter(1, 1, false);
  card.rotate(qdn::core::Angle(0, qdn::core::Angle::Degrees), qdn::core::ArtboardPoint(5, 5), false);
  card.rotateAboutCenter(qdn::core::Angle(0, qdn::core::Angle::Degrees), false);
  card.scaleAboutPinPoint(2, 2, 0, false);
  card.rotateAboutPinPoint(qdn::core::Angle(90, qdn::core::Angle::Degrees), 0, false);
  card.moveToPinPoint(qdn::core::ArtboardPoint(5, 5), 0, false);
  EXPECT_EQ(transformCalls(), 0u);
  EXPECT_EQ(box("Card"), (std::vector<double>{0, 0, 40, 20}));
}

// Scaling about a pin point of the box keeps that point where it was.
TEST_F(ArtTransformTest, ScaleAboutEachPinPointKeepsThatPoint) {
  struct Row {
    int32_t pin;
    double x, y;  // the pin point of the 40 x 20 box at the origin
  };
  const Row rows[] = {{1, 0, 0},   {2, 20, 0},  {3, 40, 0},  {4, 0, 10}, {5, 20, 10},
                      {6, 40, 10}, {7, 0, 20},  {8, 20, 20}, {9, 40, 20}, {12, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pin);
    hostArt("Card")->setBox(vhost::Box{0, 0, 40, 20});
    Art(handle("Card")).scaleAboutPinPoint(2, 3, row.pin, false);
    EXPECT_EQ(box("Card"), (std::vector<double>{row.x - 2 * row.x, row.y - 3 * row.y, 80, 60}));
  }
}

TEST_F(ArtTransformTest, RotateAndScaleAboutTheCentre) {
  Art card(handle("Card"));
  card.rotateAboutCenter(qdn::core::Angle(90, qdn::core::Angle::Degrees), false);
  const std::vector<double> turned = box("Card");
  const std::vector<double> expected{10, -10, 20, 40};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(turned[i], expected[i], 1e-9) << i;

  hostArt("Card")->setBox(vhost::Box{0, 0, 40, 20});
  card.scaleUniformlyAboutCenter(0.5, false);
  EXPECT_EQ(box("Card"), (std::vector<double>{10, 5, 20, 10}));
  card.moveToPinPoint(qdn::core::ArtboardPoint(100, 100), 9, false);
  EXPECT_EQ(box("Card"), (std::vector<double>{80, 90, 20, 10}));
}

// A transform whose numbers are not all finite would write NaN or infinity
// into the art's points for good: on every road it changes nothing, makes no
// host call and is raised as a bad parameter.
TEST_F(ArtTransformTest, ATransformThatIsNotFiniteChangesNothing) {
  using qdn::core::Angle;
  using qdn::core::ArtboardPoint;
  using qdn::core::TransformMatrix;
  struct Road {
    const char* name;
    std::function<void(Art&, double)> go;
  };
  const auto matrix = [](double a, double b, double c, double d, double tx, double ty) {
    TransformMatrix m;
    m.setTranslation(tx, ty);
    m.a = a;
    m.b = b;
    m.c = c;
    m.d = d;
    return m;
  };
  const std::vector<Road> roads = {
      {"rotate", [](Art& art, double v) { art.rotate(Angle(v, Angle::Degrees), ArtboardPoint(5, 5), false); }},
      {"rotate", [](Art& art, double v) { art.rotate(Angle(30, Angle::Degrees), ArtboardPoint(v, 5), false); }},
      {"rotateAboutPinPoint", [](Art& art, double v) { art.rotateAboutPinPoint(Angle(v, Angle::Degrees), 5, false); }},
      {"rotateAboutCenter", [](Art& art, double v) { art.rotateAboutCenter(Angle(v, Angle::Radians), true); }},
      {"scale", [](Art& art, double v) { art.scale(v, 1, ArtboardPoint(5, 5), false); }},
      {"scale", [](Art& art, double v) { art.scale(2, 2, ArtboardPoint(5, v), false); }},
      {"scaleAboutPinPoint", [](Art& art, double v) { art.scaleAboutPinPoint(2, v, 9, false); }},
      {"scaleAboutCenter", [](Art& art, double v) { art.scaleAboutCenter(v, v, false); }},
      {"scaleUniformly", [](Art& art, double v) { art.scaleUniformly(v, ArtboardPoint(0, 0), false); }},
      {"scaleUniformlyAboutPinPoint", [](Art& art, double v) { art.scaleUniformlyAboutPinPoint(v, 1, false); }},
      {"scaleUniformlyAboutCenter", [](Art& art, double v) { art.scaleUniformlyAboutCenter(v, false); }},
      {"offset", [](Art& art, double v) { art.offset(v, 0, false); }},
      {"offset", [](Art& art, double v) { art.offset(3, v, true); }},
      {"move", [](Art& art, double v) { art.move(ArtboardPoint(v, 0), ArtboardPoint(0, 0), false); }},
      {"move", [](Art& art, double v) { art.move(ArtboardPoint(0, 0), ArtboardPoint(1, v), false); }},
      {"moveToPinPoint", [](Art& art, double v) { art.moveToPinPoint(ArtboardPoint(0, v), 5, false); }},
      {"transform", [=](Art& art, double v) { art.transform(matrix(v, 0, 0, 1, 0, 0), false); }},
      {"transform", [=](Art& art, double v) { art.transform(matrix(1, v, 0, 1, 0, 0), false); }},
      {"transform", [=](Art& art, double v) { art.transform(matrix(1, 0, v, 1, 0, 0), false); }},
      {"transform", [=](Art& art, double v) { art.transform(matrix(1, 0, 0, v, 0, 0), false); }},
      {"transform", [=](Art& art, double v) { art.transform(matrix(1, 0, 0, 1, v, 0), false); }},
      {"transform", [=](Art& art, double v) { art.transform(matrix(1, 0, 0, 1, 0, v), true); }},
      {"transformWithOptions", [=](Art& art, double v) { art.transformWithOptions(matrix(1, 0, 0, 1, v, 2), 1); }},
      {"scaleStrokes", [](Art& art, double v) { art.scaleStrokes(v, false); }},
  };
  // Every transform the art handle declares takes a road here.
  std::ifstream in(VORLANE_SOURCE_DIR "/core/document/qdncoreArt.h");
  std::stringstream header;
  header << in.rdbuf();
  const std::string text = header.str();
  const size_t from = text.find("// --- Transforms"), to = text.find("\n\n", from);
  ASSERT_NE(from, std::string::npos);
  const std::string section = text.substr(from, to - from);
  const std::regex declared(R"(virtual void (\w+)\()");
  size_t declaredCount = 0;
  for (std::sregex_iterator it(section.begin(), section.end(), declared), end; it != end; ++it) {
    const std::string name = (*it)[1];
    ++declaredCount;
    EXPECT_TRUE(std::any_of(roads.begin(), roads.end(), [&](const Road& r) { return name == r.name; })) << name;
  }
  EXPECT_GT(declaredCount, 10u);

  for (const Road& road : roads)
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
      SCOPED_TRACE(std::string(road.name) + " " + std::to_string(v));
      for (const char* name : {"Card", "Group"}) {
        Art art(handle(name));
        const std::vector<double> before = box(name);
        vhost::Host::instance().clearLog();
        try {
          road.go(art, v);
          ADD_FAILURE() << "not raised";
        } catch (const ai::Error& error) {
          EXPECT_EQ(error.code(), kSPBadParameterError);
        }
        EXPECT_EQ(transformCalls(), 0u);
        EXPECT_EQ(box(name), before);
        EXPECT_EQ(box("In"), (std::vector<double>{0, 0, 10, 10}));
      }
    }
  // A finite transform still goes through.
  Art card(handle("Card"));
  card.offset(1, 2, false);
  EXPECT_EQ(box("Card"), (std::vector<double>{1, 2, 40, 20}));
}

// A transform of finite numbers whose result is not finite (a path scaled
// twice by 1e200, a stroke doubled past the largest number, a handle that
// lies far outside the art's box) would write infinities into the art for
// good: on every road that can go that far it changes nothing and is raised
// as a bad parameter; until then each step goes through and stays finite.
TEST_F(ArtTransformTest, ATransformWhoseResultIsNotFiniteChangesNothing) {
  using qdn::core::Angle;
  using qdn::core::ArtboardPoint;
  using qdn::core::TransformMatrix;
  const auto matrix = [](double a, double d) {
    TransformMatrix m;
    m.a = a;
    m.d = d;
    return m;
  };
  struct Road {
    const char* name;
    const char* art;
    std::function<void(Art&)> go;
    std::function<void(Art&)> first;  // once, before `go`
  };
  const Road roads[] = {
      {"scale", "Card", [](Art& art) { art.scale(1e200, 1, ArtboardPoint(0, 0), false); }},
      {"scaleAboutPinPoint", "Card", [](Art& art) { art.scaleAboutPinPoint(1, 1e200, 9, false); }},
      {"scaleAboutCenter", "Group", [](Art& art) { art.scaleAboutCenter(1e200, 1e200, true); }},
      {"scaleUniformly", "Card", [](Art& art) { art.scaleUniformly(1e200, ArtboardPoint(5, 5), false); }},
      {"scaleUniformlyAboutPinPoint", "Card", [](Art& art) { art.scaleUniformlyAboutPinPoint(1e200, 1, false); }},
      {"scaleUniformlyAboutCenter", "Group", [](Art& art) { art.scaleUniformlyAboutCenter(1e200, true); }},
      {"offset", "Card", [](Art& art) { art.offset(1.5e308, 0, false); }},
      {"move", "Card", [](Art& art) { art.move(ArtboardPoint(0, -1.5e308), ArtboardPoint(0, 0), false); }},
      {"moveToPinPoint of a wide art", "Card",
       [](Art& art) { art.moveToPinPoint(ArtboardPoint(1e308, 0), 1, false); },
       [](Art& art) { art.scaleUniformly(4e306, ArtboardPoint(0, 0), false); }},
      {"rotate about a far point", "Card",
       [](Art& art) { art.rotate(Angle(180, Angle::Degrees), ArtboardPoint(1e308, 0), false); }},
      {"transform", "Group", [=](Art& art) { art.transform(matrix(1e200, 1e200), true); }},
      {"transformWithOptions", "Card", [=](Art& art) { art.transformWithOptions(matrix(1, 1e200), 1); }},
      {"scaleStrokes", "Card", [](Art& art) { art.scaleStrokes(1e200, false); }},
      {"scaleStrokes of what a group holds", "Group", [](Art& art) { art.scaleStrokes(1e200, true); }},
      {"a handle outside the box", "Reach", [](Art& art) { art.scaleUniformly(2e301, ArtboardPoint(0, 0), false); }},
  };
  // Every number of the art and of what it holds.
  const std::function<void(const vhost::Art&, std::vector<double>&)> numbers = [&](const vhost::Art& art,
                                                                                 std::vector<double>& out) {
    const vhost::Box& b = art.box();
    out.insert(out.end(), {b.left, b.top, b.width, b.height, art.strokeStyle().width});
    if (const vhost::PathData* path = art.path())
      for (const vhost::PathSegment& s : path->segments)
        out.insert(out.end(), {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v});
    for (const auto& child : art.children()) numbers(*child, out);
  };
  const auto state = [&](const char* name) {
    std::vector<double> out;
    numbers(*hostArt(name), out);
    return out;
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    open(std::string(kBoards).insert(std::string(kBoards).rfind("]}]}"),
                                     R"(, {"type": "path", "name": "Reach", "fill": "none",
      "segments": [{"p": [0, 0], "out": [1e7, 0]}, {"p": [10, 0], "in": [10, 0]}]})"));
    Art art(handle(road.art));
    if (road.first) road.first(art);
    bool refused = false;
    for (int step = 0; step < 3 && !refused; ++step) {
      const std::vector<double> before = state(road.art);
      try {
        road.go(art);
      } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), kSPBadParameterError);
        refused = true;
      }
      const std::vector<double> after = state(road.art);
      EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](double v) { return std::isfinite(v); }))
          << "step " << step;
      if (refused) EXPECT_EQ(after, before) << "step " << step;
    }
    EXPECT_TRUE(refused);
  }
}

TEST_F(ArtTransformTest, TheArtboardsOfAnArt) {
  struct Row {
    const char* art;
    std::vector<std::string> met;
    const char* chosen;  // "" for none
  };
  const Row rows[] = {
      {"Card", {"Left"}, "Left"},
      {"Across", {"Left", "Right"}, "Right"},  // equal halves: the later
      {"Away", {}, ""},
      {"Edge", {"Right"}, "Right"},  // touching the edge, overlap 0
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.art);
    Art art(handle(row.art));
    std::vector<std::string> met;
    for (const auto& board : art.artboards()) met.push_back(board->name());
    EXPECT_EQ(met, row.met);
    std::unique_ptr<qdn::core::Artboard> chosen(art.artboard());
    EXPECT_EQ(chosen ? chosen->name() : "", row.chosen);
  }
  EXPECT_TRUE(Art().artboards().empty());
  EXPECT_EQ(Art().artboard(), nullptr);
}

TEST_F(ArtTransformTest, StyledArtIsAskedOfTheHost) {
  EXPECT_FALSE(Art(handle("Card")).isStyled());
  EXPECT_TRUE(vhost::Host::instance().wasCalled(kAIArtSuite, kAIArtSuiteVersion, 40));
  // Art that carries a graphic style is styled.
  Art soft(handle("Soft"));
  EXPECT_TRUE(soft.isStyled());
  std::unique_ptr<qdn::core::ArtStyle> style(soft.artStyle());
  EXPECT_NE(style, nullptr);
  EXPECT_FALSE(Art().isStyled());
}

}  // namespace qdncoreArtGeometryTest
}  // namespace
