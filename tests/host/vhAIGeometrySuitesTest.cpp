// The simulated host's suites over art geometry and looks: bounds with and
// without strokes, transforms, clipping groups, blending, the result art of
// plug-in groups and dimension objects; and the tables of suites not built
// yet, which answer an error in every slot.

#include <AIArt.h>
#include <AIBlendStyle.h>
#include <AIDimensionObject.h>
#include <AIExpand.h>
#include <AIGroup.h>
#include <AIPluginGroup.h>
#include <AITransformArt.h>

#include "vhArtRequests.h"
#include "vhDocumentFixture.h"

namespace {

const char kGeometry[] = R"({"name": "Geometry", "layers": [{"name": "L", "art": [
  {"type": "group", "name": "G", "knockout": "inherited", "art": [
    {"type": "path", "name": "Stroked", "stroke": {"gray": 1}, "strokeWidth": 4,
     "segments": [[10, 10], [50, 10], [50, 30]]},
    {"type": "path", "name": "Inner", "knockout": "inherited", "bounds": [0, 0, 10, 10]}]},
  {"type": "placed", "name": "Photo", "bounds": [0, 0, 100, 50]},
  {"type": "plugin-group", "name": "Plug", "result": [{"type": "path", "name": "Shown", "bounds": [1, 2, 3, 4]}]},
  {"type": "path", "name": "Free", "knockout": "inherited", "blend": 3, "opacity": 0.5}]}]})";

class GeometrySuitesTest : public vhtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_NE(open(kGeometry), nullptr);
  }
  const AIArtSuite* artSuite = acquire<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion);
  const AITransformArtSuite* transform = acquire<AITransformArtSuite>(kAITransformArtSuite, kAITransformArtSuiteVersion);
  const AIGroupSuite* group = acquire<AIGroupSuite>(kAIGroupSuite, kAIGroupSuiteVersion);
  const AIBlendStyleSuite* blend = acquire<AIBlendStyleSuite>(kAIBlendStyleSuite, kAIBlendStyleSuiteVersion);
  const AIPluginGroupSuite* plugin = acquire<AIPluginGroupSuite>(kAIPluginGroupSuite, kAIPluginGroupSuiteVersion);
  const AIDimensionObjectSuite* dimension =
      acquire<AIDimensionObjectSuite>(kAIDimensionObjectSuite, kAIDimensionObjectSuiteVersion);
};

std::vector<double> sides(const AIRealRect& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST_F(GeometrySuitesTest, VisibleBoundsOfStrokedArtReachHalfTheStrokeFurther) {
  AIRealRect r{};
  ASSERT_EQ(artSuite->Bounds(handle("Stroked"), nullptr, 0x40, &r), kNoErr);
  EXPECT_EQ(sides(r), (std::vector<double>{8, -8, 52, -32}));
  ASSERT_EQ(artSuite->Bounds(handle("Stroked"), nullptr, 0x42, &r), kNoErr);
  EXPECT_EQ(sides(r), (std::vector<double>{10, -10, 50, -30}));
  // A group's visible bounds take in the strokes of what it holds.
  ASSERT_EQ(artSuite->Bounds(handle("G"), nullptr, 0, &r), kNoErr);
  EXPECT_EQ(sides(r), (std::vector<double>{0, 0, 52, -32}));
  // Each request's flags are kept for tests, whatever they mean.
  ASSERT_EQ(artSuite->Bounds(handle("Inner"), nullptr, 0x1234, &r), kNoErr);
  EXPECT_EQ(vhost::ArtRequests::instance().bounds.back().flags, 0x1234);
  EXPECT_EQ(vhost::ArtRequests::instance().bounds.size(), 4u);
}

TEST_F(GeometrySuitesTest, UpdateLinkOfPlacedArtAnswersTheForceFlag) {
  for (ASBoolean force : {true, false}) {
    ASBoolean updated = !force;
    EXPECT_EQ(artSuite->UpdateLink(handle("Photo"), force, &updated), kNoErr);
    EXPECT_EQ(updated, force);
  }
  EXPECT_EQ(artSuite->UpdateLink(handle("Plug"), true, nullptr), kSPBadParameterError);
}

TEST_F(GeometrySuitesTest, TransformMovesTheBoxAndSegmentsAndWithChildrenWhatIsInside) {
  const AIRealMatrix shift{1, 0, 0, 1, 5, -10};  // 5 right, 10 down in artboard points
  ASSERT_EQ(transform->TransformArt(handle("G"), &shift, 1, kTransformObjects), kNoErr);
  EXPECT_EQ(art("Stroked")->path()->segments[0].p.h, 10);  // the children stayed
  ASSERT_EQ(transform->TransformArt(handle("G"), &shift, 1, kTransformObjects | kTransformChildren), kNoErr);
  const vhost::PathSegment& first = art("Stroked")->path()->segments[0];
  EXPECT_EQ(first.p.h, 15);
  EXPECT_EQ(first.p.v, 20);
  EXPECT_EQ(art("Inner")->box().left, 5);
  EXPECT_EQ(art("Inner")->box().top, 10);
  EXPECT_EQ(art("Stroked")->strokeStyle().width, 4);
  EXPECT_TRUE(documents.current()->changed());

  // Scaling lines multiplies the stroke width by the line scale.
  const AIRealMatrix identity{1, 0, 0, 1, 0, 0};
  ASSERT_EQ(transform->TransformArt(handle("Stroked"), &identity, 0.25, kTransformObjects | kTransformScaleLines),
            kNoErr);
  EXPECT_EQ(art("Stroked")->strokeStyle().width, 1);
  const vhost::TransformRequest& last = vhost::ArtRequests::instance().transforms.back();
  EXPECT_EQ(last.lineScale, 0.25);
  EXPECT_EQ(last.options, 17);
  EXPECT_EQ(transform->TransformArt(nullptr, &identity, 1, 1), kSPBadParameterError);
}

TEST_F(GeometrySuitesTest, GroupsAloneAreClippingGroups) {
  ASBoolean clipped = true;
  ASSERT_EQ(group->GetGroupClipped(handle("G"), &clipped), kNoErr);
  EXPECT_FALSE(clipped);
  ASSERT_EQ(group->SetGroupClipped(handle("G"), true), kNoErr);
  ASSERT_EQ(group->GetGroupClipped(handle("G"), &clipped), kNoErr);
  EXPECT_TRUE(clipped);
  EXPECT_EQ(group->GetGroupClipped(handle("Inner"), &clipped), kSPBadParameterError);
  EXPECT_EQ(group->SetGroupClipped(handle("Inner"), true), kSPBadParameterError);
}

TEST_F(GeometrySuitesTest, BlendModeOpacityAndKnockout) {
  EXPECT_EQ(blend->GetBlendingMode(handle("Free")), 3);
  EXPECT_EQ(blend->GetOpacity(handle("Free")), 0.5);
  EXPECT_EQ(blend->SetBlendingMode(handle("Free"), 15), kNoErr);
  EXPECT_EQ(blend->GetBlendingMode(handle("Free")), 15);
  EXPECT_EQ(blend->SetBlendingMode(handle("Free"), 16), kSPBadParameterError);
  EXPECT_EQ(blend->SetOpacity(handle("Free"), 0.25), kNoErr);
  EXPECT_EQ(blend->GetOpacity(handle("Free")), 0.25);
  EXPECT_EQ(blend->SetOpacity(handle("Free"), 1.5), kSPBadParameterError);
  EXPECT_EQ(blend->GetOpacity(nullptr), 1);

  // An inherited knockout is the nearest own state above: the layer's here.
  EXPECT_EQ(blend->GetKnockout(handle("Inner")), kAIKnockoutInherited);
  EXPECT_EQ(blend->GetInheritedKnockout(handle("Inner")), kAIKnockoutOff);
  vhost::Art* layerGroup = documents.current()->layers()[0]->group();
  layerGroup->setKnockout(kAIKnockoutOn);
  EXPECT_EQ(blend->GetInheritedKnockout(handle("Inner")), kAIKnockoutOn);
  ASSERT_EQ(blend->SetKnockout(handle("G"), kAIKnockoutOff), kNoErr);
  EXPECT_EQ(blend->GetInheritedKnockout(handle("Inner")), kAIKnockoutOff);
  EXPECT_EQ(blend->SetKnockout(handle("G"), 3), kSPBadParameterError);
}

TEST_F(GeometrySuitesTest, APluginGroupGivesItsResultArt) {
  AIArtHandle result = nullptr;
  ASSERT_EQ(plugin->GetPluginArtResultArt(handle("Plug"), &result), kNoErr);
  ASSERT_NE(result, nullptr);
  // The result art is a group outside the layers, and the art suite answers
  // for it.
  ASInt16 type = 0;
  ASSERT_EQ(artSuite->ArtType(result, &type), kNoErr);
  EXPECT_EQ(type, kGroupArt);
  AIArtHandle shown = nullptr;
  ASSERT_EQ(artSuite->FirstChild(result, &shown), kNoErr);
  EXPECT_EQ(nameOf(shown), "Shown");
  EXPECT_EQ(plugin->GetPluginArtResultArt(handle("G"), &result), kSPBadParameterError);
}

TEST_F(GeometrySuitesTest, DimensionObjectsAreAnswered) {
  ASBoolean isDimension = true;
  ASSERT_EQ(dimension->IsDimensionObject(handle("G"), &isDimension), kNoErr);
  EXPECT_FALSE(isDimension);
  art("G")->setDimensionObject(true);
  ASSERT_EQ(dimension->IsDimensionObject(handle("G"), &isDimension), kNoErr);
  EXPECT_TRUE(isDimension);
}

// Text expanded to outlines: one filled path over the cell of each drawn
// glyph (at size 12: 6 points wide, a line of leading high), the first glyph
// the group's last child; spaces and line breaks give none.
TEST_F(GeometrySuitesTest, TextExpandsIntoOnePathPerDrawnGlyph) {
  vhost::Document* document = open(R"({"name": "T", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "F", "bounds": [10, 20, 200, 100], "text": "a b\rc", "size": 12}]}]})");
  ASSERT_NE(document, nullptr);
  const auto* expand = acquire<AIExpandSuite>(kAIExpandSuite, kAIExpandSuiteVersion);
  ASSERT_EQ(expand->Expand(handle("F"), kExpandText, 1), kNoErr);
  const vhost::Art* group = document->art().front();
  ASSERT_EQ(group->type(), kGroupArt);
  ASSERT_EQ(group->children().size(), 3u);
  const vhost::Art& a = *group->children()[2];
  const vhost::Art& b = *group->children()[1];
  const vhost::Art& c = *group->children()[0];
  EXPECT_EQ(a.type(), kPathArt);
  EXPECT_TRUE(a.hasFill());
  EXPECT_TRUE(a.path()->closed);
  EXPECT_EQ(a.box().left, 10);
  EXPECT_EQ(a.box().top, 20);
  EXPECT_EQ(a.box().width, 6);
  EXPECT_EQ(b.box().left, 22) << "after the space";
  EXPECT_EQ(b.box().top, 20);
  EXPECT_EQ(c.box().left, 10);
  EXPECT_EQ(c.box().top, 20 + a.box().height) << "on the second line";
  EXPECT_GT(a.box().height, 0);
}

// A stray call of a function that is not built yet answers an error instead
// of crashing on a null pointer.
TEST_F(GeometrySuitesTest, SuitesNotBuiltYetAnswerAnErrorInEverySlot) {
  using Function = SPErr (*)();
  for (const char* name : {"AI Symbol Suite", "AI Mesh Suite", "AI Mask Suite"}) {
    SCOPED_TRACE(name);
    int version = std::string(name) == "AI Symbol Suite" ? 8 : std::string(name) == "AI Mesh Suite" ? 6 : 5;
    const auto* slots = static_cast<const Function*>(acquire<void>(name, version));
    ASSERT_NE(slots, nullptr);
    for (int i : {0, 1, 17, 63}) {
      ASSERT_NE(slots[i], nullptr);
      EXPECT_EQ(slots[i](), kSPUnimplementedError);
    }
  }
}

}  // namespace
