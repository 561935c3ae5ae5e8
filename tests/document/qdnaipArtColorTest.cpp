// The host bridge's paint colour: type codes, the getters in every model
// with the host's conversions and with the built-in formulas, custom colours,
// equality, and the artboard's colour.

#include "qdnaipArtColor.h"

#include <AIColorConversion.h>
#include <AICustomColor.h>
#include <AIDocument.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "qdnDocumentFixture.h"
#include "qdnaipArtboard.h"
#include "vhArtboards.h"
#include "vhColorConversion.h"
#include "vhDocument.h"
#include "vhReport.h"

namespace {

using qdn::aip::ArtColor;

// Checks ArtColor against a simulated host by building colours, reading them back in each colour
// model and comparing with values worked out separately. Expected values mostly come from calling
// the host's conversion directly and rounding to 32-bit floats, so the comparisons can be exact.
// Whether a test calls openPaint decides the path: with a document open, Lab goes through the
// host, and without one it goes through the built-in formulas. Custom colours live in the
// document, so openPaint must run before any of them is built. Refusals are injected with
// failFunction, and output variables start at odd values so that a write, or the lack of one,
// shows.
constexpr SPErr kInjected = SPFourCC("FAIL");
constexpr double kPi = 3.14159265358979323846;

// Custom colours of each kind, and art painted with them and with plain
// colours.
const char* const kPaintDocument = R"({"name": "Paint", "layers": [{"name": "L"}],
  "customColors": [{"name": "Sea", "rgb": [0, 0.5, 1], "flags": 7},
                   {"name": "Ink", "cmyk": [0.1, 0.2, 0.3, 0.4], "flags": 2},
                   {"name": "Clay", "lab": [60, 20, 30]},
                   {"name": "Odd", "rgb": [1, 1, 1]}],
  "artboards": [{"name": "A", "bounds": [0, 0, 100, 100], "color": {"cmyk": [0, 0.5, 0, 0]}}]})";

// The static helpers work with no document open; custom and customColor read the current document
// and so depend on openPaint having run.
class AipArtColorTest : public qdntest::DocumentFixture {
 protected:
  // The fourth custom colour, "Odd", is loaded as an ordinary RGB one and only then has its kind
  // overwritten, so that its handle is real but its definition names no known model.
  vhost::Document* openPaint() {
    vhost::Document* d = open(kPaintDocument);
    d->customColors()[3]->kind = 5;  // a kind the host does not define
    return d;
  }
  // The handle is looked up in the current document at each call. The index is not checked here
  // and must be 0 to 3 for the paint document, in the order of its customColors list.
  AICustomColorHandle custom(size_t index) { return vhost::Documents::instance().current()->customColors()[index]->handle(); }
  // The whole record is zeroed before the kind is set, so the members a test leaves alone have
  // fixed values; a pattern or gradient record made this way carries no handle.
  static AIColor record(int kind) {
    AIColor c;
    std::memset(&c, 0, sizeof c);
    c.kind = kind;
    return c;
  }
  // Tint belongs to the record that refers to the custom colour, not to the definition, so two
  // calls with one index can differ in tint alone.
  ArtColor customColor(size_t index, double tint = 0) {
    AIColor c = record(kAICustomColorKind);
    c.c.custom = {custom(index), tint};
    return ArtColor(c);
  }
  // What the host's conversion gives, through its 32-bit samples.
  static std::vector<double> hostConvert(int from, std::vector<double> in, int to) {
    // Both buffers have four slots, the most a model here needs. Input may hold one to four
    // values; the slots it does not fill stay 0.
    AISampleComponent source[4] = {0, 0, 0, 0};
    AISampleComponent out[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < in.size(); ++i) source[i] = static_cast<float>(in[i]);
    bool fits = true;
    EXPECT_TRUE(vhost::convertSample(from, source, to, out, fits));
    // Only the channels of the target model are returned: 1 for gray, 4 for CMYK, 3 for RGB and
    // Lab. The length matters because expectModels compares whole vectors.
    const int count = to == kAIGraySpace ? 1 : to == kAICMYKSpace ? 4 : 3;
    return std::vector<double>(out, out + count);
  }
  // Gives the double that a value becomes after passing through a 32-bit sample. 0.25 survives
  // unchanged, but 0.1 comes back as about 0.1000000015, so an exact comparison with plain 0.1
  // would fail.
  static double f(double x) { return static_cast<float>(x); }

  // A colour and what each of its getters answers.
  struct ModelRow {
    // Gray is a vector of one element, so that a hostConvert result fits it as it does the other
    // models. Rgb and lab must hold three values and cmyk four.
    const char* name;
    ArtColor color;
    std::vector<double> gray, rgb, cmyk, lab;
  };
  // Compares exactly, with no tolerance, so a row has to state where its values are rounded to
  // float. The buffer is shared by the getters: rgb and lab fill three of its four slots, and only
  // those three are compared, while cmyk compares them all.
  static void expectModels(const ModelRow& row) {
    SCOPED_TRACE(row.name);
    std::vector<double> got(4);
    EXPECT_EQ(row.color.gray(), row.gray[0]);
    row.color.rgb(got[0], got[1], got[2]);
    EXPECT_EQ(std::vector<double>(got.begin(), got.begin() + 3), row.rgb);
    row.color.cmyk(got[0], got[1], got[2], got[3]);
    EXPECT_EQ(got, row.cmyk);
    row.color.lab(got[0], got[1], got[2]);
    EXPECT_EQ(std::vector<double>(got.begin(), got.begin() + 3), row.lab);
  }
};

TEST_F(AipArtColorTest, TypeCodesOfEveryKind) {
  openPaint();
  // Kind 9 stands for a value that the type table does not list; the colour must then report 0,
  // the same as none.
  AIColor outside = record(9);
  struct Row {
    const char* name;
    ArtColor color;
    // The codes are written as numbers, so a changed constant fails here. A custom colour's code
    // depends on the model of its definition, and one whose kind is undefined reports 4, the code
    // of plain CMYK.
    int32_t type;
  } rows[] = {
      {"gray", ArtColor(0.5), 1},
      {"CMYK", ArtColor(0.1, 0.2, 0.3, 0.4), 4},
      {"RGB", ArtColor::fromRGB(1, 0, 0), 2},
      {"pattern", ArtColor(record(kAIPatternColorKind)), 0x100000},
      {"gradient", ArtColor(record(kAIGradientColorKind)), 0x200000},
      {"none", ArtColor::none(), 0},
      {"kind outside the table", ArtColor(outside), 0},
      {"Lab", ArtColor::fromLab(50, 0, 0), 8},
      {"HSB", ArtColor::fromHSB(1, 0.5, 0.5), 16},
      {"custom RGB", customColor(0), 0x400},
      {"custom CMYK", customColor(1), 0x800},
      {"custom Lab", customColor(2), 0x1000},
      {"custom of an undefined kind", customColor(3), 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.color.colorType(), row.type);
  }
  // Lab and HSB are marked on the colour itself, one excluding the other. Only the marks are read
  // here, so the component values need not be sensible.
  EXPECT_TRUE(ArtColor::fromLab(1, 2, 3).hasLab());
  EXPECT_FALSE(ArtColor::fromLab(1, 2, 3).hasHSB());
  EXPECT_TRUE(ArtColor::fromHSB(1, 2, 3).hasHSB());
}

TEST_F(AipArtColorTest, GettersWithADocumentGiveTheHostsConversions) {
  openPaint();
  using V = std::vector<double>;
  using Row = ModelRow;
  // A gray level counts ink, so gray 0.25 is handed to the host as CMYK with black 0.25 and the
  // other inks 0.
  const V grayInk{0, 0, 0, 0.25};
  const V cmyk{0.1, 0.2, 0.3, 0.4};
  const V rgb{0.2, 0.4, 0.6};
  const V lab{60, 20, 30};
  // The host's gray sample counts light while gray() counts ink, hence the inversion: a host
  // answer of 0.75 becomes 0.25. The result is rounded to float after the subtraction, as the
  // comparison is exact.
  auto oneMinus = [](V v) { return V{f(1 - v[0])}; };
  // Expected values for a colour read in its own model: no conversion, only the rounding to float.
  auto sampled = [](V v) {
    for (double& x : v) x = f(x);
    return v;
  };
  // A custom colour must answer as a plain colour of its definition's values would. The last three
  // rows have no usable components and answer black in every model: gray 1, RGB zeros, CMYK with
  // black 1, Lab zeros. The undefined custom kind does so although its type code is that of CMYK.
  const Row rows[] = {
      {"gray", ArtColor(0.25), V{f(0.25)}, hostConvert(kAICMYKSpace, grayInk, kAIRGBSpace),
       hostConvert(kAICMYKSpace, grayInk, kAICMYKSpace), hostConvert(kAICMYKSpace, grayInk, kAILabSpace)},
      {"CMYK", ArtColor(0.1, 0.2, 0.3, 0.4), oneMinus(hostConvert(kAICMYKSpace, cmyk, kAIGraySpace)),
       hostConvert(kAICMYKSpace, cmyk, kAIRGBSpace), sampled(cmyk), hostConvert(kAICMYKSpace, cmyk, kAILabSpace)},
      {"custom CMYK", customColor(1), oneMinus(hostConvert(kAICMYKSpace, cmyk, kAIGraySpace)),
       hostConvert(kAICMYKSpace, cmyk, kAIRGBSpace), sampled(cmyk), hostConvert(kAICMYKSpace, cmyk, kAILabSpace)},
      {"RGB", ArtColor::fromRGB(0.2, 0.4, 0.6), oneMinus(hostConvert(kAIRGBSpace, rgb, kAIGraySpace)), sampled(rgb),
       hostConvert(kAIRGBSpace, rgb, kAICMYKSpace), hostConvert(kAIRGBSpace, rgb, kAILabSpace)},
      {"custom RGB", customColor(0), oneMinus(hostConvert(kAIRGBSpace, V{0, 0.5, 1}, kAIGraySpace)),
       sampled(V{0, 0.5, 1}), hostConvert(kAIRGBSpace, V{0, 0.5, 1}, kAICMYKSpace),
       hostConvert(kAIRGBSpace, V{0, 0.5, 1}, kAILabSpace)},
      {"custom Lab", customColor(2), oneMinus(hostConvert(kAILabSpace, lab, kAIGraySpace)),
       hostConvert(kAILabSpace, lab, kAIRGBSpace), hostConvert(kAILabSpace, lab, kAICMYKSpace), sampled(lab)},
      {"Lab", ArtColor::fromLab(60, 20, 30), oneMinus(hostConvert(kAILabSpace, lab, kAIGraySpace)),
       hostConvert(kAILabSpace, lab, kAIRGBSpace), hostConvert(kAILabSpace, lab, kAICMYKSpace), sampled(lab)},
      {"none", ArtColor::none(), V{1}, V{0, 0, 0}, V{0, 0, 0, 1}, V{0, 0, 0}},
      {"pattern", ArtColor(record(kAIPatternColorKind)), V{1}, V{0, 0, 0}, V{0, 0, 0, 1}, V{0, 0, 0}},
      {"custom of an undefined kind", customColor(3), V{1}, V{0, 0, 0}, V{0, 0, 0, 1}, V{0, 0, 0}},
  };
  for (const ModelRow& row : rows) expectModels(row);
}

TEST_F(AipArtColorTest, GrayIsConvertedWithOptionsOneByRgbAndLab) {
  openPaint();
  const ArtColor gray(0.25);
  double x = 0, y = 0, z = 0, k = 0;
  // Cleared just before the getters, so that the log entries below match the four calls in order.
  vhost::colorConversionLog().clear();
  gray.rgb(x, y, z);
  gray.lab(x, y, z);
  gray.cmyk(x, y, z, k);
  ArtColor::fromRGB(1, 0, 0).lab(x, y, z);
  const auto& log = vhost::colorConversionLog();
  // Each of the four getters makes exactly one host conversion. This has to be an ASSERT, since
  // the indexing that follows would run past a shorter log.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].options, 1u);
  EXPECT_EQ(log[1].options, 1u);
  // Reading gray as CMYK takes option 0, unlike RGB and Lab; the last entry shows that Lab from a
  // colour that is not gray takes 0 as well.
  EXPECT_EQ(log[2].options, 0u);
  EXPECT_EQ(log[3].options, 0u);
}

TEST_F(AipArtColorTest, WithoutADocumentLabUsesTheBuiltInFormulas) {
  // No document is opened in this test, which is what selects the built-in formulas.
  double r = 0, g = 0, b = 0;
  ArtColor::fromLab(100, 0, 0).rgb(r, g, b);
  EXPECT_NEAR(r, 1, 1e-4);
  EXPECT_NEAR(g, 1, 1e-4);
  EXPECT_NEAR(b, 1, 1e-4);
  double er = 0, eg = 0, eb = 0;
  // The near checks above show that Lab white is RGB white; calling the formula directly then
  // shows that the getter passes its doubles on untouched.
  qdn::aip::__labToRGB(100, 0, 0, er, eg, eb);
  EXPECT_EQ(r, er);  // not rounded through the host's samples
  EXPECT_EQ(g, eg);
  EXPECT_EQ(b, eb);

  double l = 0, a = 0, bb = 0;
  ArtColor::fromRGB(1, 1, 1).lab(l, a, bb);
  EXPECT_NEAR(l, 100, 1e-3);
  // The stored Lab values keep double precision; a gray level goes through
  // the built-in formula of its lightness.
  ArtColor::fromLab(50.123456789, 1, 2).lab(l, a, bb);
  EXPECT_EQ(l, 50.123456789);
  // Gray 0 means no ink, which is white, so its lightness is 100 and not 0.
  ArtColor(0.0).lab(l, a, bb);
  EXPECT_NEAR(l, 100, 1e-3);
  // With no document, a Lab colour's CMYK goes through its RGB.
  double c = 0, m = 0, y = 0, k = 0;
  ArtColor::fromLab(100, 0, 0).cmyk(c, m, y, k);
  EXPECT_NEAR(k, 0, 1e-4);
}

TEST_F(AipArtColorTest, GettersWithoutADocument) {
  using V = std::vector<double>;
  // Takes RGB as doubles and does not round the result, since the built-in path to Lab has no
  // 32-bit samples at its end.
  auto builtInLab = [](V rgb) {
    V lab(3);
    qdn::aip::__rgbToLab(rgb[0], rgb[1], rgb[2], lab[0], lab[1], lab[2]);
    return lab;
  };
  V labRGB(3);
  // Without a document, the Lab colour's gray and CMYK start from this RGB, so it feeds three of
  // the expected values in the Lab row.
  qdn::aip::__labToRGB(60, 20, 30, labRGB[0], labRGB[1], labRGB[2]);
  // RGB from CMYK still comes from the host with no document open; only the step from RGB to Lab
  // is built in. The CMYK row's Lab therefore starts from these float-rounded channels.
  const V cmykRGB = hostConvert(kAICMYKSpace, V{0.1, 0.2, 0.3, 0.4}, kAIRGBSpace);
  // The gray row's Lab starts from RGB 0.75 in each channel, which is 1 - 0.25. The RGB row's Lab
  // starts from the unrounded 0.2, 0.4 and 0.6, although rgb() itself answers them rounded to
  // float.
  const ModelRow rows[] = {
      {"gray", ArtColor(0.25), V{f(0.25)}, hostConvert(kAICMYKSpace, V{0, 0, 0, 0.25}, kAIRGBSpace),
       hostConvert(kAICMYKSpace, V{0, 0, 0, 0.25}, kAICMYKSpace), builtInLab(V{0.75, 0.75, 0.75})},
      {"CMYK", ArtColor(0.1, 0.2, 0.3, 0.4), V{f(1 - hostConvert(kAICMYKSpace, V{0.1, 0.2, 0.3, 0.4}, kAIGraySpace)[0])},
       cmykRGB, V{f(0.1), f(0.2), f(0.3), f(0.4)}, builtInLab(cmykRGB)},
      {"RGB", ArtColor::fromRGB(0.2, 0.4, 0.6), V{f(1 - hostConvert(kAIRGBSpace, V{0.2, 0.4, 0.6}, kAIGraySpace)[0])},
       V{f(0.2), f(0.4), f(0.6)}, hostConvert(kAIRGBSpace, V{0.2, 0.4, 0.6}, kAICMYKSpace),
       builtInLab(V{0.2, 0.4, 0.6})},
      {"Lab", ArtColor::fromLab(60, 20, 30), V{f(1 - hostConvert(kAIRGBSpace, labRGB, kAIGraySpace)[0])}, labRGB,
       hostConvert(kAIRGBSpace, labRGB, kAICMYKSpace), V{60, 20, 30}},
      {"none", ArtColor::none(), V{1}, V{0, 0, 0}, V{0, 0, 0, 1}, V{0, 0, 0}},
  };
  for (const ModelRow& row : rows) expectModels(row);
}

// The built-in Lab to RGB used to raise negative linear channels to a
// fractional power: colours outside the RGB gamut gave NaN channels, which
// reached packedRGB and every conversion.
TEST_F(AipArtColorTest, OutOfGamutLabGivesFiniteChannels) {
  // Mostly strong a and b values at low, middle and high lightness, including both ends of the
  // range -128 to 127; the last entry is plain black.
  const double colours[][3] = {{50, 120, -120}, {0, -128, 127}, {100, 127, 127}, {20, -100, -100}, {0, 0, 0}};
  for (const auto& lab : colours) {
    // Packs the three components into one number to tell the colours apart in a failure message:
    // {50, 120, -120} shows as 50 + 120000 - 120000000 = -119879950.
    SCOPED_TRACE(lab[0] + lab[1] * 1000 + lab[2] * 1e6);
    const ArtColor color = ArtColor::fromLab(lab[0], lab[1], lab[2]);
    double r = 0, g = 0, b = 0;
    color.rgb(r, g, b);
    EXPECT_TRUE(std::isfinite(r) && std::isfinite(g) && std::isfinite(b));
    EXPECT_GE(std::min(r, std::min(g, b)), 0);
    double c = 0, m = 0, y = 0, k = 0;
    color.cmyk(c, m, y, k);
    EXPECT_TRUE(std::isfinite(c) && std::isfinite(m) && std::isfinite(y) && std::isfinite(k));
    // The result is not compared; the call only has to complete on channels that came from such a
    // colour.
    color.packedRGB();
  }
}

TEST_F(AipArtColorTest, HsbFromRgbAndBack) {
  struct Row {
    const char* name;
    ArtColor color;
    // Hue is in radians, so blue at 240 degrees is 4 * pi / 3. Black has no hue or saturation of
    // its own and answers 0 for both. A stored hue is given back as it was set: 7.5 is more than a
    // full turn, about 6.283, and is not wrapped.
    double h, s, v;
  } rows[] = {
      {"black", ArtColor::fromRGB(0, 0, 0), 0, 0, 0},
      {"red", ArtColor::fromRGB(1, 0, 0), 0, 1, 1},
      {"blue", ArtColor::fromRGB(0, 0, 1), 4 * kPi / 3, 1, 1},
      {"stored", ArtColor::fromHSB(7.5, 0.25, 0.5), 7.5, 0.25, 0.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // None of the expected values is -1, so a getter that writes nothing fails.
    double h = -1, s = -1, v = -1;
    row.color.hsb(h, s, v);
    EXPECT_NEAR(h, row.h, 1e-12);
    EXPECT_NEAR(s, row.s, 1e-12);
    EXPECT_NEAR(v, row.v, 1e-12);
  }
  // With saturation 0 the hue must not matter, whichever sector it falls in, even when it is
  // negative or beyond a full turn (9.0). The channels must then equal the value exactly.
  for (double hue : {0.0, 1.0, 3.0, -2.0, 9.0}) {
    double r = 0, g = 0, b = 0;
    ArtColor::fromHSB(hue, 0, 0.5).rgb(r, g, b);
    EXPECT_EQ(r, 0.5) << hue;
    EXPECT_EQ(g, 0.5) << hue;
    EXPECT_EQ(b, 0.5) << hue;
  }
  double r = 0, g = 0, b = 0;
  ArtColor::fromHSB(4 * kPi / 3, 1, 1).rgb(r, g, b);
  EXPECT_NEAR(r, 0, 1e-6);
  EXPECT_NEAR(g, 0, 1e-6);
  EXPECT_NEAR(b, 1, 1e-6);
  EXPECT_EQ(ArtColor::fromHSB(0, 1, 1).asRGB().colorType(), 2);
}

TEST_F(AipArtColorTest, HostColorAndPackedRGB) {
  // A host record has no Lab or HSB form, so both are turned into RGB records, while gray and none
  // keep their own kinds. With no document open, the Lab value comes from the built-in formula.
  const AIColor lab = ArtColor::fromLab(50, 0, 0).hostColor();
  EXPECT_EQ(lab.kind, kAIThreeColorKind);
  EXPECT_NEAR(lab.c.rgb.red, 0.46335, 1e-4);
  EXPECT_EQ(ArtColor::fromHSB(0, 1, 1).hostColor().kind, kAIThreeColorKind);
  EXPECT_EQ(ArtColor(0.3).hostColor().kind, kAIGrayColorKind);
  EXPECT_EQ(ArtColor::none().hostColor().kind, kAINoneColorKind);

  // Gray is inverted before packing: 1 - 0.25 = 0.75, and 0.75 * 255 = 191.25 gives 0xBF in each
  // byte.
  EXPECT_EQ(ArtColor(0.25).packedRGB(), 0xBFBFBFu);
  // Red sits in the lowest byte and blue in the highest of the three. The green 0.5 * 255 = 127.5
  // is cut down to 0x7F; rounding up would give 0x80.
  EXPECT_EQ(ArtColor::fromRGB(1, 0.5, 0).packedRGB(), 0x007FFFu);
  // Colours with no components of their own, such as none and a gradient, pack to 0, the same as
  // black.
  EXPECT_EQ(ArtColor::none().packedRGB(), 0u);
  EXPECT_EQ(ArtColor(record(kAIGradientColorKind)).packedRGB(), 0u);
  EXPECT_EQ(ArtColor(0, 0, 0, 1).packedRGB(), 0u);
  EXPECT_EQ(ArtColor(0, 0, 0, 0).packedRGB(), 0xFFFFFFu);
}

TEST_F(AipArtColorTest, ConversionsToNewColours) {
  openPaint();
  const ArtColor cmyk(0.1, 0.2, 0.3, 0.4);
  EXPECT_EQ(cmyk.asRGB().colorType(), 2);
  EXPECT_EQ(cmyk.asGray().colorType(), 1);
  EXPECT_EQ(cmyk.asLab().colorType(), 8);
  EXPECT_EQ(cmyk.asHSB().colorType(), 16);
  EXPECT_EQ(ArtColor::fromRGB(0.2, 0.4, 0.6).asCMYK().colorType(), 4);
  EXPECT_DOUBLE_EQ(ArtColor(0.25).asGray().gray(), f(0.25));
  ArtColor copy(cmyk);
  EXPECT_TRUE(copy == cmyk);
  // Assigning a Lab colour over a CMYK one must carry the Lab mark along with the values, or the
  // copy would still read as CMYK.
  copy = ArtColor::fromLab(1, 2, 3);
  EXPECT_TRUE(copy.hasLab());
}

TEST_F(AipArtColorTest, MakeCustomMakesANamedColourUnlessTheNameIsReserved) {
  vhost::Document* d = openPaint();
  // For a reserved name the call does nothing: the colour stays RGB and the document keeps its
  // four custom colours.
  for (const char* name : {"", "All", "None", "Cyan", "Magenta", "Yellow", "Black"}) {
    SCOPED_TRACE(name);
    ArtColor color = ArtColor::fromRGB(0.2, 0.4, 0.6);
    color.makeCustom(name, 0.5, 1);
    EXPECT_EQ(color.colorType(), 2);
    EXPECT_EQ(d->customColors().size(), 4u);
  }
  struct Row {
    const char* name;
    ArtColor color;
    int32_t type;
    int kind;
    // The kind column is the stored definition's model: 0 for CMYK, 1 for RGB, 2 for Lab. Gray and
    // HSB have no custom form and are stored as RGB, so gray 0.25 gives a first value of 1 - 0.25
    // = 0.75 and HSB (0, 1, 1) gives red 1.
    double first;
  } rows[] = {
      {"black", ArtColor(0.25), 0x400, 1, 0.75},
      {"rgb", ArtColor::fromRGB(0.2, 0.4, 0.6), 0x400, 1, 0.2},
      {"cmyk", ArtColor(0.1, 0.2, 0.3, 0.4), 0x800, 0, 0.1},
      {"lab", ArtColor::fromLab(60, 20, 30), 0x1000, 2, 60},
      {"hsb", ArtColor::fromHSB(0, 1, 1), 0x400, 1, 1},
      {"custom rgb", customColor(0), 0x400, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // makeCustom changes the colour in place, so it works on a copy of the constant row.
    ArtColor color = row.color;
    color.makeCustom(row.name, 0.5, 0x1234);
    EXPECT_EQ(color.colorType(), row.type);
    // The Lab and HSB marks must be dropped once the colour refers to a custom one; otherwise it
    // would still be taken for its old model.
    EXPECT_FALSE(color.hasLab() || color.hasHSB());
    EXPECT_EQ(color.customName(), row.name);
    EXPECT_EQ(color.customFlags(), 0x1234);
    EXPECT_EQ(color.tint(), 0.5);
    // A new custom colour is appended to the document's list, so the last entry is the one just
    // made.
    const vhost::CustomColor* made = d->customColors().back().get();
    EXPECT_EQ(made->name, row.name);
    EXPECT_EQ(made->kind, row.kind);
    EXPECT_NEAR(made->values[0], row.first, 1e-6);
  }
  // Nothing is made of a none colour, nor when the host refuses.
  const size_t count = d->customColors().size();
  ArtColor none;
  none.makeCustom("Nothing", 0, 0);
  EXPECT_EQ(none.colorType(), 0);
  host().failFunction(kAICustomColorSuite, kAICustomColorSuiteVersion, 0, kInjected);
  ArtColor refused = ArtColor::fromRGB(1, 0, 0);
  refused.makeCustom("Refused", 0, 0);
  // After a refusal the colour keeps its own model and stays usable as RGB.
  EXPECT_EQ(refused.colorType(), 2);
  EXPECT_EQ(d->customColors().size(), count);
}

TEST_F(AipArtColorTest, CustomNameFlagsAndTint) {
  openPaint();
  const ArtColor sea = customColor(0, 0.75);
  EXPECT_EQ(sea.customName(), "Sea");
  EXPECT_EQ(sea.customFlags(), 7);
  EXPECT_EQ(sea.tint(), 0.75);
  EXPECT_EQ(customColor(1).customName(), "Ink");
  EXPECT_EQ(customColor(1).customFlags(), 2);
  EXPECT_EQ(customColor(3).customName(), "");  // an undefined kind reads as CMYK
  // Colours that are not custom answer empty or zero values here and raise no error.
  for (const ArtColor& other : {ArtColor(0.5), ArtColor::fromRGB(1, 0, 0), ArtColor::fromLab(1, 2, 3), ArtColor()}) {
    EXPECT_EQ(other.customName(), "");
    EXPECT_EQ(other.customFlags(), 0);
    EXPECT_EQ(other.tint(), 0);
  }
}

TEST_F(AipArtColorTest, Equality) {
  openPaint();
  AIColor p1 = record(kAIPatternColorKind);
  // The handles are bare numbers that point at nothing. That is enough here, because patterns are
  // told apart by handle alone; p2 differs from p1 only in scale and still counts as equal.
  p1.c.pattern.pattern = reinterpret_cast<AIPatternHandle>(0x10);
  p1.c.pattern.scale = {100, 100};
  AIColor p2 = p1;
  p2.c.pattern.scale = {50, 200};
  AIColor p3 = p1;
  p3.c.pattern.pattern = reinterpret_cast<AIPatternHandle>(0x20);
  struct Row {
    const char* name;
    ArtColor a, b;
    // Colours of different models are unequal even when they look alike, and tint is left out of
    // the comparison. Components have a tolerance: 0.5 and 0.5000001 differ by 1e-7. Hues are
    // compared around the circle: -pi/2 plus a full turn is 3*pi/2, and 2*pi - 1e-9 lies only 2e-9
    // from 1e-9, although the plain difference is almost a whole turn.
    bool equal;
  } rows[] = {
      {"Lab differing in L", ArtColor::fromLab(50, 0, 0), ArtColor::fromLab(51, 0, 0), false},
      {"same Lab", ArtColor::fromLab(50, 1, 2), ArtColor::fromLab(50, 1, 2), true},
      {"two none", ArtColor(), ArtColor::none(), true},
      {"none and Lab", ArtColor(), ArtColor::fromLab(0, 0, 0), false},
      {"patterns of one pattern", ArtColor(p1), ArtColor(p2), true},
      {"patterns of two", ArtColor(p1), ArtColor(p3), false},
      {"gray within 1e-6", ArtColor(0.5), ArtColor(0.5000001), true},
      {"gray and RGB", ArtColor(0.5), ArtColor::fromRGB(0.5, 0.5, 0.5), false},
      {"RGB and its custom colour", ArtColor::fromRGB(0, 0.5, 1), customColor(0), false},
      {"one custom colour, two tints", customColor(0, 0.1), customColor(0, 0.9), true},
      {"HSB", ArtColor::fromHSB(1, 0.5, 0.5), ArtColor::fromHSB(1, 0.5, 0.6), false},
      {"HSB hues a turn apart", ArtColor::fromHSB(-kPi / 2, 1, 1), ArtColor::fromHSB(3 * kPi / 2, 1, 1), true},
      {"HSB hues 0 and a whole turn", ArtColor::fromHSB(0, 1, 1), ArtColor::fromHSB(2 * kPi, 1, 1), true},
      {"HSB hues either side of 0", ArtColor::fromHSB(2 * kPi - 1e-9, 1, 1), ArtColor::fromHSB(1e-9, 1, 1), true},
      {"HSB hues half a turn apart", ArtColor::fromHSB(-kPi / 2, 1, 1), ArtColor::fromHSB(kPi / 2, 1, 1), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a == row.b, row.equal);
    EXPECT_EQ(row.a != row.b, !row.equal);
  }
}

// A failed conversion answers the none colour's values for the model.
// A conversion the host refused has no values: the none colour's (black in
// every model) would be stored and drawn as the colour's own. Each getter
// that needs the host raises its refusal; the host record of a Lab colour
// (its RGB conversion) too.
TEST_F(AipArtColorTest, AFailedConversionIsRaisedNeverAnsweredAsBlack) {
  openPaint();
  // Given no count, the failure stays in force for every read below.
  host().failFunction(kAIColorConversionSuite, kAIColorConversionSuiteVersion, 2, kInjected);
  const ArtColor cmyk(0.1, 0.2, 0.3, 0.4);
  // Each output starts at 9, so the sum of 36 further down shows that no getter wrote to its
  // outputs before raising.
  double x = 9, y = 9, z = 9, k = 9;
  const std::function<void()> reads[] = {
      [&] { cmyk.gray(); },
      [&] { cmyk.rgb(x, y, z); },
      [&] { cmyk.lab(x, y, z); },
      [&] { ArtColor::fromRGB(0.2, 0.4, 0.6).cmyk(x, y, z, k); },
      [&] { ArtColor::fromLab(60, 40, 20).hostColor(); },
      [&] { cmyk.asRGB(); },
  };
  for (const auto& read : reads) {
    // Caught by hand and not with EXPECT_THROW, because the error must also carry the host's own
    // code.
    try {
      read();
      ADD_FAILURE() << "a refused conversion answered";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), kInjected);
    }
  }
  EXPECT_EQ(x + y + z + k, 36) << "nothing written";
  // Values read straight from the colour need no conversion.
  cmyk.cmyk(x, y, z, k);
  EXPECT_FLOAT_EQ(x, 0.1f);
}

// A custom colour whose definition the host refused is no "custom CMYK,
// black": its type and values raise the refusal.
TEST_F(AipArtColorTest, ARefusedCustomDefinitionIsRaised) {
  openPaint();
  AIColor record{};
  record.kind = kAICustomColorKind;
  record.c.custom.color = custom(0);
  const ArtColor sea(record);
  // Read once before any failure is set, to show that the colour itself is good and that the later
  // errors come from the refusal.
  EXPECT_EQ(sea.colorType(), qdn::aip::ArtColorTypeCustomRGB);
  // The final 1 limits the failure to a single call, so it has to be set again before the next
  // read.
  host().failFunction(kAICustomColorSuite, kAICustomColorSuiteVersion, 2, kInjected, 1);
  EXPECT_THROW(sea.colorType(), ai::Error);
  host().failFunction(kAICustomColorSuite, kAICustomColorSuiteVersion, 2, kInjected, 1);
  double r = 9, g = 9, b = 9;
  EXPECT_THROW(sea.rgb(r, g, b), ai::Error);
  EXPECT_EQ(r + g + b, 27);
  // The refusal is not remembered: once the host answers again, the same colour gives its right
  // type.
  EXPECT_EQ(sea.colorType(), qdn::aip::ArtColorTypeCustomRGB);
}

// An HSB colour whose hue is no number answers as hue 0, never a sector of
// the colour wheel cast from NaN.
TEST_F(AipArtColorTest, AHueThatIsNoNumberCountsAsZero) {
  for (double hue : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    double r = 9, g = 9, b = 9;
    ArtColor::fromHSB(hue, 0.5, 0.5).rgb(r, g, b);
    // Starts from 8 where the other set starts from 9, so two reads that wrote nothing could not
    // pass as equal.
    double r0 = 8, g0 = 8, b0 = 8;
    ArtColor::fromHSB(0, 0.5, 0.5).rgb(r0, g0, b0);
    EXPECT_EQ(r, r0);
    EXPECT_EQ(g, g0);
    EXPECT_EQ(b, b0);
  }
}

TEST_F(AipArtColorTest, ConstructionHoldsTheColourSuites) {
  // Building even an empty colour, with no document open, acquires all four suites. The counts are
  // read while the colour is still alive.
  ArtColor color;
  EXPECT_GT(host().acquireCount(kAICustomColorSuite, kAICustomColorSuiteVersion), 0);
  EXPECT_GT(host().acquireCount(kAIColorConversionSuite, kAIColorConversionSuiteVersion), 0);
  EXPECT_GT(host().acquireCount(kAIDocumentSuite, kAIDocumentSuiteVersion), 0);
  EXPECT_GT(host().acquireCount(kAIOverrideColorConversionSuite, kAIOverrideColorConversionSuiteVersion), 0);
}

TEST_F(AipArtColorTest, AnArtboardsColourIsSentAsRgbCmykOrNone) {
  vhost::Document* d = openPaint();
  qdn::aip::Artboard a(0);
  ArtColor read = a.color();
  EXPECT_EQ(read.colorType(), 4);
  double c = 0, m = 0, y = 0, k = 0;
  read.cmyk(c, m, y, k);
  // An exact comparison works because 0.5 has an exact 32-bit form.
  EXPECT_EQ(m, 0.5);

  struct Row {
    const char* name;
    ArtColor color;
    int kind;
    // Text expected within the artboard's dump line. Gray 0.25 is sent as RGB 0.75 in each
    // channel. The Lab and custom CMYK rows stop at the opening bracket, so only the model is
    // checked there and not the converted or rounded digits.
    const char* dump;
  } rows[] = {
      {"gray", ArtColor(0.25), kAIThreeColorKind, "color=rgb(0.75,0.75,0.75)"},
      {"RGB", ArtColor::fromRGB(1, 0.5, 0), kAIThreeColorKind, "color=rgb(1,0.5,0)"},
      {"Lab", ArtColor::fromLab(50, 0, 0), kAIThreeColorKind, "color=rgb("},
      {"HSB", ArtColor::fromHSB(0, 1, 1), kAIThreeColorKind, "color=rgb(1,0,0)"},
      {"custom RGB", customColor(0), kAIThreeColorKind, "color=rgb(0,0.5,1)"},
      {"CMYK", ArtColor(0, 0.25, 0.5, 0), kAIFourColorKind, "color=cmyk(0,0.25,0.5,0)"},
      {"custom CMYK", customColor(1), kAIFourColorKind, "color=cmyk("},
      {"none", ArtColor::none(), kAINoneColorKind, "color=none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    a.setColor(row.color);
    EXPECT_EQ(d->artboards()[0].color.kind, row.kind);
    std::string line;
    // The trailing space in the prefix ends the index, so only the line of artboard 0 is picked.
    // If there is none, the line stays empty and the check below fails.
    for (const std::string& l : vhost::detailLines(*d))
      if (l.rfind("artboard: 0 ", 0) == 0) line = l;
    EXPECT_NE(line.find(row.dump), std::string::npos) << line;
  }
  // The host's failure is raised, never read as the none colour; a disposed
  // wrapper sets nothing.
  host().failFunction(kAIArtboardSuite, kAIArtboardSuiteVersion, 36, kInjected);
  EXPECT_THROW(a.color(), ai::Error);
}

}  // namespace
