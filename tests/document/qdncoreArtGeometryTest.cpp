// The art handle's geometry, looks, transforms and stacking order, through
// the simulated host: what reaches the host (matrices, line scales, option
// bits) and what comes back, at document scale factors 1 and 10.

#include <AIArt.h>
#include <AIBlendStyle.h>
#include <AIDimensionObject.h>
#include <AIGroup.h>
#include <AITransformArt.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdncoreArt.h"
#include "vhApplication.h"
#include "vhArtRequests.h"
#include "vhHost.h"

namespace {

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

TEST_F(ArtGeometryTest, ScaleStrokesSendsTheFactorOverTheScaleFactorAsLineScale) {
  open(kScaled);
  Art box(handle("Box"));
  box.scaleStrokes(2, false);
  const vhost::TransformRequest& sent = transforms().back();
  EXPECT_DOUBLE_EQ(sent.lineScale, 0.2);
  EXPECT_EQ(sent.options, 17);
  EXPECT_EQ(sent.matrix.a, 1);
  EXPECT_EQ(sent.matrix.tx, 0);
  EXPECT_DOUBLE_EQ(hostArt("Box")->strokeStyle().width, 0.2);
  box.scaleStrokes(2, true);
  EXPECT_EQ(transforms().back().options, 17 | 64);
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
  std::unique_ptr<Art> top(scan.duplicate(140, nullptr));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(hostArt("Stroked")->parent()->firstChild()->handle(), top->artHandle());
  EXPECT_EQ(Art().duplicate(100, nullptr), nullptr);
}

}  // namespace
