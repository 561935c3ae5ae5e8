// The public gradient handle: one shared record per host gradient, its
// stops and colours in public values, and the public gradient style.

#include "qdncoreGradient.h"

#include <gtest/gtest.h>

#include <memory>

#include "qdnDocumentFixture.h"
#include "qdnaipArtColor.h"
#include "qdnaipGradient.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreGradientData.h"
#include "qdncoreWrap.h"
#include "vhDocument.h"

namespace {
namespace qdncoreGradientTest {

using qdn::core::ArtColor;
using qdn::core::Gradient;

// Tests the public gradient handle on a document with one gradient of two stops. Each test wraps
// the host handle `ramp` in new qdn::aip::Gradient objects and gives them to public handles, which
// meet in one counted record in the core globals, so a change through one handle shows in the
// others. Stops, colours and the gradient style are then checked in public values against what the
// host document holds. The handles are locals of the test bodies, so the record must be gone when
// the fixture tears down.
const char* const kGradients = R"({"name": "D", "gradients": [
    {"name": "Ramp", "stops": [{"position": 0, "color": {"rgb": [1, 1, 1]}},
                               {"position": 100, "color": {"cmyk": [0, 0, 0, 1]}, "opacity": 0.25}]}],
  "layers": [{"name": "L", "art": [{"type": "path", "name": "P", "bounds": [0, 0, 10, 10],
    "stroke": {"gradient": "Ramp", "angle": 180}}]}]})";

class CoreGradientTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kGradients);
    ramp = document->gradients()[0]->handle();
  }
  void TearDown() override {
    // Has to come before the base TearDown, while the test's own handles are already destroyed: a
    // record still here means a reference was not given back.
    EXPECT_TRUE(qdn::core::coreGlobals()->gradients.empty()) << "gradient records left behind";
    DocumentFixture::TearDown();
  }
  vhost::Document* document = nullptr;
  AIGradientHandle ramp = nullptr;
};

TEST_F(CoreGradientTest, HandlesOfOneGradientShareOneRecord) {
  auto* first = new qdn::aip::Gradient(ramp);
  auto* second = new qdn::aip::Gradient(ramp);
  Gradient a(first);
  EXPECT_NE(first, nullptr);  // taken over
  Gradient b(second);
  EXPECT_EQ(second, nullptr);  // deleted: the record has its own
  EXPECT_TRUE(a == b);
  qdn::core::__IntGradientData* data = nullptr;
  ASSERT_TRUE(qdn::core::coreGlobals()->gradients.get(ramp, data));
  // One count for each public handle, `a` and `b`; the deleted wrapper adds none.
  EXPECT_EQ(data->refCount, 2);
  b.setName("Shared");
  EXPECT_EQ(a.name(), "Shared");

  // The wrap helper interns the same way.
  auto* third = new qdn::aip::Gradient(ramp);
  // The handle is built in the caller's raw storage, so nothing destroys it automatically. Without
  // the explicit destructor call below, its count would keep the record alive into TearDown.
  alignas(Gradient) unsigned char storage[sizeof(Gradient)];
  Gradient* wrapped = qdn::core::wrapGradient(storage, third);
  EXPECT_EQ(third, nullptr);
  EXPECT_TRUE(*wrapped == a);
  wrapped->~Gradient();
}

TEST_F(CoreGradientTest, EmptyHandles) {
  // The constructor takes the pointer by reference so that it can null it, hence a named null
  // variable.
  qdn::aip::Gradient* none = nullptr;
  Gradient empty(none);
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.type(), 0);
  EXPECT_EQ(empty.stopCount(), 0);
  EXPECT_EQ(empty.stop(0), nullptr);
  Gradient::Stop stop;
  EXPECT_FALSE(empty.insertStop(0, stop));
  ArtColor color;
  EXPECT_FALSE(empty.colorAt(0, color));
  EXPECT_FALSE(empty.dispose());
  EXPECT_EQ(empty.gradientHandle(), nullptr);
  Gradient other(none);
  EXPECT_TRUE(empty == other);
  auto* wrapper = new qdn::aip::Gradient(ramp);
  Gradient full(wrapper);
  EXPECT_FALSE(empty == full);
  EXPECT_TRUE(empty != full);

  // Without the registry a handle cannot be interned: it stays empty and leaves the wrapper to the
  // caller, who deletes it. The registry must be back before TearDown reads it.
  detachRegistry();
  auto* kept = new qdn::aip::Gradient(ramp);
  {
    Gradient unregistered(kept);
    EXPECT_TRUE(unregistered.isEmpty());
    EXPECT_NE(kept, nullptr);  // still the caller's
  }
  delete kept;
  attachRegistry();
}

TEST_F(CoreGradientTest, StopsAndColoursInPublicValues) {
  auto* wrapper = new qdn::aip::Gradient(ramp);
  Gradient g(wrapper);
  EXPECT_EQ(g.type(), Gradient::TypeLinear);
  g.setType(30);
  g.setType(Gradient::TypeRadial);
  EXPECT_EQ(g.type(), Gradient::TypeRadial);
  std::unique_ptr<Gradient::Stop> last(g.stop(1));
  ASSERT_NE(last, nullptr);
  // The host's position 100 is 1 in public values, while the opacity 0.25 stays as it is.
  EXPECT_EQ(last->first, 1);
  EXPECT_EQ(last->opacity, 0.25);
  EXPECT_EQ(last->color.colorType(), qdn::core::ArtColorTypeCMYK);
  EXPECT_EQ(g.stop(2), nullptr);

  // The constructor clamps to 0..1: 1.5 becomes 1, -0.2 becomes 0 and the opacity 2 becomes 1.
  // Stored, the position 1 is 100 in the host.
  const Gradient::Stop clamped(1.5, -0.2, ArtColor(0.5), 2);
  EXPECT_EQ(clamped.first, 1);
  EXPECT_EQ(clamped.second, 0);
  EXPECT_EQ(clamped.opacity, 1);
  ASSERT_TRUE(g.setStop(0, clamped));
  EXPECT_EQ(document->gradients()[0]->stops[0].position, 100);
  EXPECT_EQ(document->gradients()[0]->stops[0].color.kind, vhost::Paint::kGray);

  Gradient::Stop made;
  // An index equal to the stop count appends, here taking two stops to three.
  ASSERT_TRUE(g.insertStop(g.stopCount(), made));
  EXPECT_EQ(g.stopCount(), 3);
  // The removed stop comes back in `made`: the gray one set at index 0 above.
  ASSERT_TRUE(g.removeStop(0, made));
  EXPECT_EQ(made.color.colorType(), qdn::core::ArtColorTypeGray);

  ArtColor color;
  ASSERT_TRUE(g.colorAt(0.5, color));
  EXPECT_EQ(color.colorType(), qdn::core::ArtColorTypeRGB);
}

TEST_F(CoreGradientTest, TheGradientStyleSharesTheGradientsRecord) {
  const ArtColor stroke(qdn::aip::ArtColor(vhost::toHostColor(*hostArt("P")->stroke())));
  EXPECT_EQ(stroke.colorType(), qdn::core::ArtColorTypeGradient);
  const ArtColor::GradientStyle style = stroke.gradientStyle();
  ASSERT_NE(style.gradient, nullptr);
  auto* wrapper = new qdn::aip::Gradient(ramp);
  const Gradient same(wrapper);
  EXPECT_TRUE(*style.gradient == same);
  EXPECT_NEAR(style.angle.degrees(), 180, 1e-9);
  // A copied style has its own usable gradient handle on the same record.
  const ArtColor::GradientStyle copy(style);
  EXPECT_TRUE(*copy.gradient == same);

  // A colour that is no gradient gives a style with a null gradient, so callers must check before
  // they dereference it.
  const ArtColor::GradientStyle none = ArtColor(0.5).gradientStyle();
  EXPECT_EQ(none.gradient, nullptr);
  EXPECT_EQ(none.length, 0);
}

}  // namespace qdncoreGradientTest
}  // namespace
