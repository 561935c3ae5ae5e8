// "AI Gradient Suite" of the simulated host.

#include <AIGradient.h>

#include "vhDocumentFixture.h"
#include "vhUnicodeStrings.h"

namespace {

using vhtest::DocumentTest;

// "Ramp" runs from white to black; "Used" fills the path P.
const char* const kGradients = R"({"name": "D", "gradients": [
    {"name": "Ramp", "stops": [{"position": 0, "color": {"rgb": [1, 1, 1]}},
                               {"position": 100, "color": {"gray": 1}, "opacity": 0.5}]},
    {"name": "Used", "type": "radial", "stops": [{"position": 0, "color": {"cmyk": [0, 0, 0, 0]}},
                                                   {"position": 50, "color": {"rgb": [1, 0, 0]}}]}],
  "layers": [{"name": "L", "art": [{"type": "path", "name": "P", "bounds": [0, 0, 10, 10],
                                    "fill": {"gradient": "Used"}}]}]})";

// Runs the gradient suite's functions against a small document and checks both the answers and the
// host's own model behind them. SetUp opens the document anew for each test and keeps two handles:
// ramp, which nothing paints with, and used, which fills the path P. The tests therefore edit and
// delete ramp, while used shows reading and refusal. Handles are resolved by the host at each
// call, so one kept after deletion is refused.
class GradientSuiteTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The base SetUp has to come first. A failed ASSERT here keeps the test body from running with
    // a null suite.
    gradients = acquire<AIGradientSuite>(kAIGradientSuite, kAIGradientSuiteVersion);
    ASSERT_NE(gradients, nullptr);
    document = open(kGradients);
    ramp = document->gradients()[0]->handle();
    used = document->gradients()[1]->handle();
  }
  const AIGradientSuite* gradients = nullptr;
  vhost::Document* document = nullptr;
  AIGradientHandle ramp = nullptr;
  AIGradientHandle used = nullptr;
};

TEST_F(GradientSuiteTest, TypeNameAndStops) {
  // Starts at a value that is no gradient type, so the check below shows the getter wrote it.
  ASInt16 type = -1;
  ASSERT_EQ(gradients->GetGradientType(used, &type), kSPNoError);
  EXPECT_EQ(type, kAIRadialGradient);
  EXPECT_EQ(gradients->SetGradientType(ramp, kAIRadialGradient), kSPNoError);
  EXPECT_EQ(document->gradients()[0]->type, 1);
  EXPECT_EQ(gradients->SetGradientType(ramp, 2), kSPBadParameterError);

  ai::UnicodeString name;
  vhost::assignString(name, "Sunset");
  EXPECT_EQ(gradients->SetGradientName(ramp, name), kSPNoError);
  ai::UnicodeString read;
  EXPECT_EQ(gradients->GetGradientName(ramp, read), kSPNoError);
  EXPECT_EQ(vhost::stringText(read), "Sunset");

  ASInt16 count = 0;
  ASSERT_EQ(gradients->GetGradientStopCount(ramp, &count), kSPNoError);
  EXPECT_EQ(count, 2);
  AIGradientStop stop{};
  // Stop indexes count from 0, so with two stops 1 is the last and 2 is already refused. The
  // midpoint of 50 is the host's default, as the JSON gives none.
  ASSERT_EQ(gradients->GetNthGradientStop(ramp, 1, &stop), kSPNoError);
  EXPECT_EQ(stop.position, 100);
  EXPECT_EQ(stop.midpoint, 50);
  EXPECT_EQ(stop.color.kind, kAIGrayColorKind);
  EXPECT_EQ(stop.opacity, 0.5);
  EXPECT_EQ(gradients->GetNthGradientStop(ramp, 2, &stop), kSPBadParameterError);
  EXPECT_EQ(gradients->GetNthGradientStop(ramp, -1, &stop), kSPBadParameterError);

  // The struct read above is reused, so its midpoint and opacity are written back unchanged along
  // with the new position and colour.
  stop.position = 80;
  stop.color.kind = kAIThreeColorKind;
  stop.color.c.rgb = {0, 1, 0};
  EXPECT_EQ(gradients->SetNthGradientStop(ramp, 1, &stop), kSPNoError);
  EXPECT_EQ(document->gradients()[0]->stops[1].position, 80);
  EXPECT_EQ(document->gradients()[0]->stops[1].color.kind, vhost::Paint::kRGB);

  // A stop inserted at the end, then removed again.
  ASSERT_EQ(gradients->InsertGradientStop(ramp, 2, &stop), kSPNoError);
  EXPECT_EQ(document->gradients()[0]->stops.size(), 3u);
  // The host writes the new stop's place back: stop went in with 80 and comes out with 90, halfway
  // between the last stop at 80 and the end at 100.
  EXPECT_EQ(stop.position, 90);
  EXPECT_EQ(gradients->InsertGradientStop(ramp, 4, &stop), kSPBadParameterError);
  ASSERT_EQ(gradients->DeleteGradientStop(ramp, 2, &stop), kSPNoError);
  EXPECT_EQ(document->gradients()[0]->stops.size(), 2u);
}

TEST_F(GradientSuiteTest, ColourAtAPercentMixesTheStopsAroundItInRgb) {
  // The level is what red and blue must both be: 1 - percent / 100, with the percent held to
  // 0..100. So 25 gives 0.75, and 130 gives 0 like 100.
  struct Row {
    AIReal percent;
    double level;
  } rows[] = {{0, 1}, {50, 0.5}, {100, 0}, {-10, 1}, {130, 0}, {25, 0.75}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.percent);
    AIColor color{};
    ASSERT_EQ(gradients->GetGradientColorAtPercent(ramp, row.percent, &color), kSPNoError);
    EXPECT_EQ(color.kind, kAIThreeColorKind);
    EXPECT_NEAR(color.c.rgb.red, row.level, 1e-12);
    EXPECT_NEAR(color.c.rgb.blue, row.level, 1e-12);
  }
  AIColor color{};
  // The mix is taken between neighbouring stops, not over the whole range: 25 is halfway from
  // white at 0 to red at 50, so green falls from 1 to 0.5.
  ASSERT_EQ(gradients->GetGradientColorAtPercent(used, 25, &color), kSPNoError);
  EXPECT_NEAR(color.c.rgb.red, 1, 1e-12);
  EXPECT_NEAR(color.c.rgb.green, 0.5, 1e-12);
}

TEST_F(GradientSuiteTest, DeletionIsRefusedWhilePaintUsesTheGradient) {
  EXPECT_EQ(gradients->ValidateGradient(used), 1);
  EXPECT_EQ(gradients->DeleteGradient(used), kSPBadParameterError);
  EXPECT_EQ(gradients->ValidateGradient(used), 1);
  EXPECT_EQ(gradients->DeleteGradient(ramp), kSPNoError);
  EXPECT_EQ(gradients->ValidateGradient(ramp), 0);
  EXPECT_EQ(document->gradients().size(), 1u);
  ASInt16 type = 0;
  EXPECT_EQ(gradients->GetGradientType(ramp, &type), kSPBadParameterError);

  // A test can make each function fail; 17 then answers 0.
  host.failFunction(kAIGradientSuite, kAIGradientSuiteVersion, 17, SPFourCC("FAIL"));
  // ValidateGradient returns a flag and no error code, so an injected failure can only show as 0,
  // even for a gradient that still exists.
  EXPECT_EQ(gradients->ValidateGradient(used), 0);
}

}  // namespace
