// The public paint colour: type codes, channels in every model, custom
// colours, the empty object, assignment and equality.

#include "qdncoreArtColor.h"

#include <AICustomColor.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "qdnDocumentFixture.h"
#include "qdnaipArtColor.h"
#include "qdncoreWrap.h"
#include "vhDocument.h"

namespace {
namespace qdncoreArtColorTest {

using qdn::core::ArtColor;
namespace aip = qdn::aip;

constexpr double kPi = 3.14159265358979323846;

// An object without a bridge colour.
class EmptyArtColor : public ArtColor {
 public:
  // With a null bridge pointer impl() answers nullptr, unlike ArtColor(), which holds a colour of
  // type 1. The class's implicit assignment hides the base one, so assigning a plain ArtColor to
  // such an object needs a cast to ArtColor&.
  EmptyArtColor() : ArtColor(nullptr) {}
};

// The tests pick these colours by position: 0 is Sea (RGB), 1 is Ink (CMYK), 2 is Clay (Lab).
// Flags 7 and 6 both have a bit above the two low ones, which shows the masking.
const char* const kCustomDocument = R"({"name": "Custom", "layers": [{"name": "L"}],
  "customColors": [{"name": "Sea", "rgb": [0, 0.5, 1], "flags": 7},
                   {"name": "Ink", "cmyk": [0.1, 0.2, 0.3, 0.4], "flags": 6},
                   {"name": "Clay", "lab": [64, 32, -64]}]})";

class CoreArtColorTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    // The base set-up runs before the document is opened; custom() then relies on the pointer kept
    // here.
    DocumentFixture::SetUp();
    document = open(kCustomDocument);
  }
  static AIColor record(int kind) {
    AIColor c;
    // Clearing the whole record leaves no indeterminate bytes in the union, so a test that sets
    // only the kind still passes defined data.
    std::memset(&c, 0, sizeof c);
    c.kind = kind;
    return c;
  }
  // Builds a paint that refers to the document's custom colour at `index`, which must be 0 to 2
  // for the colours listed above, with a tint of 0.5.
  ArtColor custom(size_t index) {
    AIColor c = record(kAICustomColorKind);
    c.c.custom = {document->customColors()[index]->handle(), 0.5};
    return ArtColor(aip::ArtColor(c));
  }
  vhost::Document* document = nullptr;
};

TEST_F(CoreArtColorTest, TypeCodes) {
  AIColor outside = record(9);
  struct Row {
    const char* name;
    ArtColor color;
    // Each code except 0 is a single bit. A custom colour's code is that of its defining model
    // times 0x100: RGB 4 gives 0x400, CMYK 8 gives 0x800, Lab 16 gives 0x1000.
    int32_t type;
  } rows[] = {
      {"default", ArtColor(), 1},
      {"black", ArtColor::black(), 2},
      {"RGB", ArtColor(aip::ArtColor::fromRGB(1, 0, 0)), 4},
      {"CMYK", ArtColor(aip::ArtColor(0, 0, 0, 1)), 8},
      {"Lab", ArtColor(aip::ArtColor::fromLab(50, 0, 0)), 16},
      {"HSB", ArtColor(aip::ArtColor::fromHSB(1, 1, 1)), 32},
      {"custom RGB", custom(0), 0x400},
      {"custom CMYK", custom(1), 0x800},
      {"custom Lab", custom(2), 0x1000},
      {"pattern", ArtColor(aip::ArtColor(record(kAIPatternColorKind))), 0x100000},
      {"gradient", ArtColor(aip::ArtColor(record(kAIGradientColorKind))), 0x200000},
      // A kind outside the host's table has no record the host takes.
      {"unknown bridge code", ArtColor(aip::ArtColor(outside)), 0},
      {"empty", EmptyArtColor(), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.color.colorType(), row.type);
  }
}

TEST_F(CoreArtColorTest, ChannelsInEveryModel) {
  const ArtColor::Channels none = ArtColor().channels();
  EXPECT_EQ(none.type, 1);
  EXPECT_EQ(none.gray, 1.0);
  EXPECT_EQ(none.cmyk.black, 1);
  EXPECT_EQ(none.cmyk.cyan + none.rgb.red + none.lab.l + none.hsb.brightness, 0);

  // For a custom colour, channels() reports the model of its definition: Ink has colour type
  // 0x800, but its channels have type 8.
  const ArtColor::Channels ink = custom(1).channels();
  EXPECT_EQ(ink.type, 8);
  EXPECT_FLOAT_EQ(ink.cmyk.yellow, 0.3f);

  EXPECT_EQ(custom(0).channels().type, 4);
  const ArtColor::Channels clay = custom(2).channels();
  EXPECT_EQ(clay.type, 16);
  // Lab channels come back as fractions: 64 / 100 = 0.64 for l, 32 / 128 = 0.25 for a and -64 /
  // 128 = -0.5 for b.
  EXPECT_DOUBLE_EQ(clay.lab.l, 0.64);
  EXPECT_DOUBLE_EQ(clay.lab.a, 0.25);
  EXPECT_DOUBLE_EQ(clay.lab.b, -0.5);

  const ArtColor::Channels blue = ArtColor(aip::ArtColor::fromRGB(0, 0, 1)).channels();
  EXPECT_EQ(blue.type, 4);
  // An RGB colour fills the HSB channels too. Pure blue lies at 240 degrees, which is 4 * pi / 3
  // radians; the tolerance allows for rounding.
  EXPECT_NEAR(blue.hsb.hue.radians(), 4 * kPi / 3, 1e-9);
  EXPECT_EQ(blue.hsb.saturation, 1);
  EXPECT_EQ(blue.rgb.blue, 1);

  const ArtColor::Channels gray = ArtColor(0.25).channels();
  EXPECT_EQ(gray.type, 2);
  EXPECT_EQ(gray.gray, 0.25);

  // Patterns and gradients have no channel values, so gray and black stay 0 here, while a default
  // colour answers 1 for both.
  for (const ArtColor& paint : {ArtColor(aip::ArtColor(record(kAIPatternColorKind))),
                                ArtColor(aip::ArtColor(record(kAIGradientColorKind)))}) {
    const ArtColor::Channels channels = paint.channels();
    EXPECT_EQ(channels.type, 0);
    EXPECT_EQ(channels.gray + channels.cmyk.black + channels.rgb.red, 0);
  }
}

TEST_F(CoreArtColorTest, AnEmptyObjectAnswersNeutrally) {
  EmptyArtColor empty;
  // Conversion of an empty object yields a real colour, not another empty object.
  const ArtColor rgb = empty.asRGB();
  EXPECT_EQ(rgb.colorType(), 2);  // black: gray of level 1
  EXPECT_EQ(rgb.channels().gray, 1.0);
  EXPECT_EQ(empty.asCMYK().colorType(), 2);
  EXPECT_EQ(empty.channels().type, 0);
  EXPECT_EQ(empty.customName(), "");
  EXPECT_EQ(empty.tint(), 0);
  EXPECT_EQ(empty.customFlags(), 0);
  // The same name succeeds on an RGB colour in the makeCustom test below, so the refusal here
  // comes from the missing bridge colour.
  EXPECT_FALSE(empty.makeCustom("Brand", 0, 0));
  EXPECT_EQ(empty.impl(), nullptr);

  // Assigning to an empty object, and an object to itself, change nothing.
  static_cast<ArtColor&>(empty) = ArtColor(0.5);
  EXPECT_EQ(empty.colorType(), 0);
  ArtColor gray(0.5);
  // An assignment that released the old bridge colour before copying the source would lose the 0.5
  // here.
  gray = gray;
  EXPECT_EQ(gray.channels().gray, 0.5);
  // An empty source must not empty the target: it still has a colour of type 2 afterwards.
  gray = EmptyArtColor();
  EXPECT_EQ(gray.colorType(), 2);

  // Two empty objects are equal, and an empty one differs from a default one, so comparison has to
  // handle a missing bridge colour on either side.
  EXPECT_TRUE(EmptyArtColor() == EmptyArtColor());
  EXPECT_FALSE(EmptyArtColor() == ArtColor());
  EXPECT_TRUE(EmptyArtColor() != ArtColor());
  // A copy of an empty object is empty.
  const ArtColor copy(empty);
  EXPECT_EQ(copy.impl(), nullptr);
}

TEST_F(CoreArtColorTest, CopiesAndAssignmentsAreIndependentValues) {
  ArtColor a(aip::ArtColor::fromLab(50, 10, 20));
  ArtColor b(a);
  EXPECT_TRUE(a == b);
  // Separate bridge colours are what let b change below while a stays Lab.
  EXPECT_NE(a.impl(), b.impl());
  b = ArtColor(0.5);
  EXPECT_EQ(a.colorType(), 16);
  EXPECT_EQ(b.colorType(), 2);
  EXPECT_FALSE(a == b);
  // The wrap helper holds a copy of the bridge colour.
  aip::ArtColor bridge = aip::ArtColor::fromRGB(1, 0, 0);
  // The wrapper is built inside this buffer, so the buffer needs the class's size and alignment,
  // and the destructor is called by hand at the end instead of delete.
  alignas(ArtColor) unsigned char storage[sizeof(ArtColor)];
  ArtColor* wrapped = qdn::core::wrapArtColor(storage, bridge);
  EXPECT_EQ(wrapped->colorType(), 4);
  EXPECT_NE(wrapped->impl(), &bridge);
  wrapped->~ArtColor();
}

TEST_F(CoreArtColorTest, CustomFlagsKeepTheTwoLowBits) {
  EXPECT_EQ(custom(0).customFlags(), 3);  // 7 in the host
  EXPECT_EQ(custom(1).customFlags(), 2);  // 6 in the host
  EXPECT_EQ(custom(0).customName(), "Sea");
  EXPECT_EQ(custom(0).tint(), 0.5);
}

// makeCustom used to report success for every colour of a plain type, also
// when nothing was made (an empty or reserved name).
TEST_F(CoreArtColorTest, MakeCustomIsTrueOnlyWhenTheColourBecameCustom) {
  // Some rows are refused for the name (Cyan, All, the empty one), others for the colour (default,
  // pattern). Sea is already custom and its name is already in the document. A refused colour
  // keeps its type.
  struct Row {
    const char* name;
    ArtColor color;
    bool made;
    int32_t typeAfter;
  } rows[] = {
      {"Cyan", ArtColor(aip::ArtColor::fromRGB(1, 0, 0)), false, 4},
      {"", ArtColor(aip::ArtColor::fromRGB(1, 0, 0)), false, 4},
      {"All", ArtColor(0.5), false, 2},
      {"Brand", ArtColor(aip::ArtColor::fromRGB(1, 0, 0)), true, 0x400},
      {"Ink two", ArtColor(aip::ArtColor(0.1, 0.2, 0.3, 0.4)), true, 0x800},
      {"Deep", ArtColor(aip::ArtColor::fromLab(30, 0, 0)), true, 0x1000},
      {"Sea", custom(0), false, 0x400},
      {"Nothing", ArtColor(), false, 1},
      {"Tile", ArtColor(aip::ArtColor(record(kAIPatternColorKind))), false, 0x100000},
  };
  // The reference is not const because makeCustom changes the colour in place.
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.color.makeCustom(row.name, 0.25, 0xFF), row.made);
    EXPECT_EQ(row.color.colorType(), row.typeAfter);
    if (row.made) {
      EXPECT_EQ(row.color.customName(), row.name);
      EXPECT_EQ(row.color.customFlags(), 3);
      // The new colour is the document's last one only until another row adds its own, so it is
      // checked within the same pass. 0xFF & 3 gives 3.
      EXPECT_EQ(document->customColors().back()->flags, 3);  // the host gets the two low bits only
      EXPECT_EQ(row.color.tint(), 0.25);
    }
  }
  // A refusal of the host is no success either.
  host().failFunction(kAICustomColorSuite, kAICustomColorSuiteVersion, 0, SPFourCC("FAIL"));
  // The host failure is set after the loop so that the rows above can succeed. Green is otherwise
  // an ordinary name, and the refused colour stays plain RGB, type 4.
  ArtColor refused(aip::ArtColor::fromRGB(0, 1, 0));
  EXPECT_FALSE(refused.makeCustom("Green", 0, 0));
  EXPECT_EQ(refused.colorType(), 4);
}

}  // namespace qdncoreArtColorTest
}  // namespace
