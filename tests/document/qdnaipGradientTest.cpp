// The host bridge's gradient wrapper and the gradient paint of a colour: the
// stop index checks, clamping of stop values, type codes, disposal, and the
// gradient style read at the document's scale.

#include "qdnaipGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "qdnDocumentFixture.h"
#include "qdnaipArtColor.h"
#include "vhDocument.h"
#include "vhReport.h"

namespace {
namespace qdnaipGradientTest {

using qdn::aip::ArtColor;
using qdn::aip::Gradient;

// Each test starts from a freshly opened document with two gradients: Ramp, which no art uses and
// which can therefore be deleted, and Sun, which a fill holds. Values written through Gradient are
// checked in the host's own records, and the call log, cleared just before a step, shows which
// suite functions that step reached. ArtColor takes part both as the colour of a stop and as the
// paint whose gradient style is read.
constexpr SPErr kInjected = SPFourCC("FAIL");
constexpr double kPi = 3.14159265358979323846;

// Scale 2. "Ramp" (linear, white to black, free) and "Sun" (radial, used by
// the fill of P).
const char* const kGradients = R"({"name": "D", "scale": 2, "gradients": [
    {"name": "Ramp", "stops": [{"position": 0, "color": {"rgb": [1, 1, 1]}},
                               {"position": 50, "midpoint": 25, "color": {"gray": 1}, "opacity": 0.5}]},
    {"name": "Sun", "type": "radial", "stops": [{"position": 0, "color": {"rgb": [1, 0, 0]}},
                                                  {"position": 100, "color": {"rgb": [0, 0, 1]}}]}],
  "layers": [{"name": "L", "art": [{"type": "path", "name": "P", "bounds": [0, 0, 10, 10],
    "fill": {"gradient": "Sun", "origin": [10, 20], "angle": 90, "length": 30,
             "matrix": [1, 0, 0, 1, 5, 6], "highlightAngle": 45, "highlightLength": 7}}]}]})";

class AipGradientTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kGradients);
    // The indexes follow the order of the gradients in kGradients, so a gradient added there
    // before Ramp or Sun shifts them.
    ramp = document->gradients()[0]->handle();
    sun = document->gradients()[1]->handle();
  }
  vhost::Document* document = nullptr;
  AIGradientHandle ramp = nullptr;
  AIGradientHandle sun = nullptr;
};

TEST_F(AipGradientTest, StopIndexesAreCheckedAgainstTheCountEachTime) {
  Gradient g(ramp);
  EXPECT_EQ(g.stopCount(), 2);
  Gradient::Stop stop;
  // 40000 is -25536 as a 16-bit index; 65536 and 65537 would be 0 and 1,
  // stops they do not name.
  for (int32_t index : {40000, -1, 65536, 65537}) {
    SCOPED_TRACE(index);
    // Cleared for each index, so the check below covers just this index's four calls.
    host().clearLog();
    EXPECT_FALSE(g.stop(index, stop));
    EXPECT_FALSE(g.setStop(index, stop));
    EXPECT_FALSE(g.insertStop(index, stop));
    EXPECT_FALSE(g.removeStop(index, stop));
    EXPECT_FALSE(host().wasCalled(kAIGradientSuite, kAIGradientSuiteVersion, 10));
  }
  // Index 2 equals the count, one past the last stop, so there is nothing to read. insertStop
  // accepts the same index below, where it means appending.
  EXPECT_FALSE(g.stop(2, stop));
  EXPECT_TRUE(g.stop(1, stop));
  // Position and midpoint are percentages in the document and fractions here: 50 becomes 0.5 and
  // 25 becomes 0.25. Opacity is a fraction in both.
  EXPECT_EQ(stop.first, 0.5);
  EXPECT_EQ(stop.second, 0.25);
  EXPECT_EQ(stop.opacity, 0.5);
  EXPECT_EQ(stop.color.colorType(), qdn::aip::ArtColorTypeGray);
  host().clearLog();
  EXPECT_TRUE(g.insertStop(2, stop));
  EXPECT_EQ(host().callCount(kAIGradientSuite, kAIGradientSuiteVersion, 9), 1u);
  EXPECT_EQ(g.stopCount(), 3);
  EXPECT_TRUE(g.removeStop(2, stop));
  EXPECT_EQ(g.stopCount(), 2);
}

TEST_F(AipGradientTest, StopValuesAreClampedOnTheWayToTheHost) {
  const Gradient::Stop made(1.5, -0.2, ArtColor::fromRGB(0, 1, 0), 2);
  EXPECT_EQ(made.first, 1);
  EXPECT_EQ(made.second, 0);
  EXPECT_EQ(made.opacity, 1);
  Gradient g(ramp);
  // Assigning the fields directly bypasses the clamping in the constructor checked above, so
  // setStop has to clamp them itself.
  Gradient::Stop raw;
  raw.first = 1.5;
  raw.second = -0.2;
  raw.opacity = 2;
  raw.color = ArtColor::fromLab(50, 0, 0);
  ASSERT_TRUE(g.setStop(0, raw));
  const vhost::GradientStop& host = document->gradients()[0]->stops[0];
  // The host keeps positions in percent: 1.5 is clamped to 1 and stored as 100. Opacity stays a
  // fraction, so 2 becomes 1.
  EXPECT_EQ(host.position, 100);
  EXPECT_EQ(host.midpoint, 0);
  EXPECT_EQ(host.opacity, 1);
  // A Lab colour reaches the host as its RGB conversion.
  EXPECT_EQ(host.color.kind, vhost::Paint::kRGB);
  bool dumped = false;
  // The report prints position and midpoint as 100/0. With no line for Ramp the flag stays false,
  // so a missing line fails the test too.
  for (const std::string& line : vhost::detailLines(*document))
    if (line.rfind("gradient: Ramp ", 0) == 0) dumped = line.find("100/0:rgb(") != std::string::npos;
  EXPECT_TRUE(dumped);
}

TEST_F(AipGradientTest, ColourAtAPosition) {
  Gradient g(ramp);
  ArtColor color;
  ASSERT_TRUE(g.colorAt(0, color));
  EXPECT_EQ(color.packedRGB(), 0xFFFFFFu);  // the first stop's colour
  host().clearLog();
  ASSERT_TRUE(g.colorAt(1.7, color));  // sampled at 100 %
  EXPECT_EQ(color.packedRGB(), 0u);
  // A quarter of the way along is halfway between the white stop at 0 and the black one at 50, so
  // red is 1 - 25/50 = 0.5.
  ASSERT_TRUE(g.colorAt(0.25, color));
  double r = 0, gg = 0, b = 0;
  color.rgb(r, gg, b);
  EXPECT_NEAR(r, 0.5, 1e-6);
  host().failFunction(kAIGradientSuite, kAIGradientSuiteVersion, 18, kInjected);
  EXPECT_THROW(g.colorAt(0.5, color), ai::Error) << "a refusal is no colour-less gradient";
}

TEST_F(AipGradientTest, TypeNameAndDisposal) {
  Gradient r(ramp);
  Gradient s(sun);
  EXPECT_EQ(r.type(), Gradient::TypeLinear);
  EXPECT_EQ(s.type(), Gradient::TypeRadial);
  host().clearLog();
  // 30 is not accepted as a type code, and the host's function 8 must not be called with it.
  r.setType(30);
  EXPECT_FALSE(host().wasCalled(kAIGradientSuite, kAIGradientSuiteVersion, 8));
  r.setType(Gradient::TypeRadial);
  // Read from the host's record, not through the wrapper, to prove that the change arrived.
  EXPECT_EQ(document->gradients()[0]->type, 1);
  r.setName("Dusk");
  EXPECT_EQ(r.name(), "Dusk");

  // The fill of P uses Sun: the host refuses, and the wrapper stays valid.
  EXPECT_FALSE(s.dispose());
  EXPECT_TRUE(s.isValid());
  EXPECT_TRUE(r.dispose());
  // Cleared after the disposal, whose own host calls would otherwise fail the loop below.
  host().clearLog();
  Gradient::Stop stop;
  ArtColor color;
  EXPECT_FALSE(r.isValid());
  // From here a disposed wrapper gives neutral answers, 0, an empty name or false, without asking
  // the gradient suite.
  EXPECT_EQ(r.type(), 0);
  EXPECT_EQ(r.name(), "");
  EXPECT_EQ(r.stopCount(), 0);
  EXPECT_FALSE(r.stop(0, stop));
  EXPECT_FALSE(r.colorAt(0, color));
  EXPECT_FALSE(r.dispose());
  r.setName("x");
  for (const auto& call : host().calls())
    EXPECT_NE(call.suite, kAIGradientSuite) << "a disposed wrapper calls function " << call.function;
  // The caller owns the clone. It copies the disposed state along with the old handle, so it is
  // invalid from the start.
  std::unique_ptr<Gradient> clone(r.clone());
  EXPECT_FALSE(clone->isValid());
  EXPECT_EQ(clone->gradientHandle(), ramp);

  // A wrapper of a gradient that is gone finds out when it asks.
  Gradient stale(ramp);
  EXPECT_FALSE(stale.isValid());
}

TEST_F(AipGradientTest, TheGradientStyleOfAFillAtTheDocumentsScale) {
  const ArtColor fill(vhost::toHostColor(*hostArt("P")->fill()));
  EXPECT_EQ(fill.colorType(), qdn::aip::ArtColorTypeGradient);
  const ArtColor::GradientStyle style = fill.gradientStyle();
  ASSERT_NE(style.gradient, nullptr);
  EXPECT_EQ(style.gradient->gradientHandle(), sun);
  // The file's origin (10, 20) is the host point (10, -20): (h, -v) times 2.
  EXPECT_EQ(style.origin.x, 20);
  EXPECT_EQ(style.origin.y, 40);
  EXPECT_NEAR(style.angle.radians(), kPi / 2, 1e-12);
  EXPECT_NEAR(style.highlightAngle.radians(), kPi / 4, 1e-12);
  // Of the values checked here, only the origin is scaled: lengths and the matrix translation keep
  // the document's numbers even at scale 2.
  EXPECT_EQ(style.length, 30);
  EXPECT_EQ(style.highlightLength, 7);
  EXPECT_EQ(style.matrix.tx, 5);
  EXPECT_EQ(style.matrix.ty, 6);
  const ArtColor::GradientStyle copy(style);
  // Copying a style makes a second Gradient wrapper; the two styles do not share one pointer.
  EXPECT_NE(copy.gradient, style.gradient);

  // A colour that is no gradient gives a null gradient, zero length and origin, and a matrix whose
  // a is 1, so callers must test the pointer before using it.
  const ArtColor::GradientStyle none = ArtColor::fromRGB(1, 0, 0).gradientStyle();
  EXPECT_EQ(none.gradient, nullptr);
  EXPECT_EQ(none.length, 0);
  EXPECT_EQ(none.origin.x, 0);
  EXPECT_EQ(none.matrix.a, 1);
}

}  // namespace qdnaipGradientTest
}  // namespace
