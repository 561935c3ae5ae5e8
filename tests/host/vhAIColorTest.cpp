// "AI Color Conversion Suite", its override suite and "AI Custom Color Suite"
// of the simulated host, and the artboard colour of "AI Artboard Suite".

#include <AIArtboard.h>
#include <AIColorConversion.h>
#include <AICustomColor.h>
#include <AIDocument.h>

#include <cmath>

#include "vhArtboards.h"
#include "vhColorConversion.h"
#include "vhDocumentFixture.h"
#include "vhReport.h"
#include "vhUnicodeStrings.h"

namespace {

using vhtest::DocumentTest;

// Fixture for ConvertSampleColor, which takes a space and its components and writes the components
// of another space. It also reports whether the colour fitted the target space and logs the call
// for tests to read.
class ColorConversionTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    conversion = acquire<AIColorConversionSuite>(kAIColorConversionSuite, kAIColorConversionSuiteVersion);
    ASSERT_NE(conversion, nullptr);
  }
  const AIColorConversionSuite* conversion = nullptr;
};

// One conversion. The vectors hold as many components as their space has: one for gray, three for
// RGB and Lab, four for CMYK. The length of `out` tells the loop how many results to compare.
struct ConversionRow {
  const char* name;
  int from;
  std::vector<float> in;
  int to;
  std::vector<float> out;
  bool inGamut;
};

TEST_F(ColorConversionTest, ConvertsBetweenSpacesByItsFormulas) {
  // CMYK to RGB is (1 - ink) * (1 - black): 0.8 * 0.5 = 0.4, 0.6 * 0.5 = 0.3, 0.4 * 0.5 = 0.2.
  // Back again, black is 1 - max: for {0.5, 0.25, 0} it is 0.5, and magenta is (0.5 - 0.25) / 0.5
  // = 0.5. For RGB black that divisor would be 0, so the row expects plain black ink. Gray weighs
  // the channels: 0.299 * 1 + 0.587 * 0.5 = 0.299 + 0.2935.
  const ConversionRow rows[] = {
      {"CMYK to RGB", kAICMYKSpace, {0.2f, 0.4f, 0.6f, 0.5f}, kAIRGBSpace, {0.4f, 0.3f, 0.2f}, true},
      {"black ink to RGB", kAICMYKSpace, {0, 0, 0, 1}, kAIRGBSpace, {0, 0, 0}, true},
      {"RGB to CMYK", kAIRGBSpace, {0.5f, 0.25f, 0}, kAICMYKSpace, {0, 0.5f, 1, 0.5f}, true},
      {"black to CMYK", kAIRGBSpace, {0, 0, 0}, kAICMYKSpace, {0, 0, 0, 1}, true},
      {"RGB to gray", kAIRGBSpace, {1, 0.5f, 0}, kAIGraySpace, {0.299f + 0.2935f}, true},
      {"gray to RGB", kAIGraySpace, {0.25f}, kAIRGBSpace, {0.25f, 0.25f, 0.25f}, true},
      {"CMYK to gray", kAICMYKSpace, {0, 0, 0, 0.75f}, kAIGraySpace, {0.25f}, true},
      {"white to Lab", kAIRGBSpace, {1, 1, 1}, kAILabSpace, {100, -0.0105f, 0.0006f}, true},
      {"Lab gray to RGB", kAILabSpace, {50, 0, 0}, kAIRGBSpace, {0.46335f, 0.46335f, 0.46335f}, true},
      {"Lab to Lab", kAILabSpace, {50, 20, -30}, kAILabSpace, {50, 20, -30}, true},
      {"CMYK to CMYK", kAICMYKSpace, {0.1f, 0.2f, 0.3f, 0.4f}, kAICMYKSpace, {0.1f, 0.2f, 0.3f, 0.4f}, true},
      // Outside the RGB gamut: clamped, and said so.
      {"Lab outside RGB", kAILabSpace, {50, 120, -120}, kAIRGBSpace, {0.59871f, 0, 1}, false},
      {"RGB over 1", kAIRGBSpace, {1.5f, 0.5f, 0.5f}, kAIRGBSpace, {1, 0.5f, 0.5f}, false},
      {"L over 100", kAILabSpace, {140, 0, 0}, kAILabSpace, {100, 0, 0}, false},
  };
  for (const ConversionRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The 9s mark untouched components, and the 2 below is neither answer of the gamut flag, so
    // missing or surplus writes are seen.
    AISampleComponent out[4] = {9, 9, 9, 9};
    ASBoolean inGamut = 2;
    ASSERT_EQ(conversion->ConvertSampleColor(row.from, row.in.data(), row.to, out, 0, &inGamut), kSPNoError);
    // The tolerance covers float arithmetic and the rounded Lab figures in the table.
    for (size_t i = 0; i < row.out.size(); ++i) EXPECT_NEAR(out[i], row.out[i], 2e-3) << i;
    // A CMYK result fills all four places and leaves no marker to check.
    if (row.out.size() < 4) {
      EXPECT_EQ(out[row.out.size()], 9);  // nothing written past the space's components
    }
    EXPECT_EQ(inGamut, row.inGamut ? 1 : 0);
  }
}

TEST_F(ColorConversionTest, LogsTheOptionsAndRefusesUnknownSpaces) {
  const AISampleComponent in[4] = {0, 0, 0, 1};
  AISampleComponent out[4] = {};
  // The gamut flag is optional: null is accepted.
  EXPECT_EQ(conversion->ConvertSampleColor(kAICMYKSpace, in, kAIRGBSpace, out, 1, nullptr), kSPNoError);
  EXPECT_EQ(conversion->ConvertSampleColor(3, in, kAIRGBSpace, out, 0, nullptr), kSPBadParameterError);
  EXPECT_EQ(conversion->ConvertSampleColor(kAIRGBSpace, in, 5, out, 0, nullptr), kSPBadParameterError);
  const auto& log = vhost::colorConversionLog();
  // Three entries for three calls: the two refused ones are logged as well, in call order.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].from, kAICMYKSpace);
  EXPECT_EQ(log[0].to, kAIRGBSpace);
  EXPECT_EQ(log[0].options, 1u);
  EXPECT_EQ(log[1].options, 0u);

  // A test can make the conversion fail.
  host.failFunction(kAIColorConversionSuite, kAIColorConversionSuiteVersion, 2, SPFourCC("FAIL"));
  EXPECT_EQ(conversion->ConvertSampleColor(kAICMYKSpace, in, kAIRGBSpace, out, 0, nullptr), SPFourCC("FAIL"));
}

TEST_F(ColorConversionTest, TheOverrideSuiteIsAcquirableAndAnswersErrors) {
  const auto* override_ = acquire<AIOverrideColorConversionSuite>(kAIOverrideColorConversionSuite,
                                                                  kAIOverrideColorConversionSuiteVersion);
  ASSERT_NE(override_, nullptr);
  // A reserved slot is called without arguments, as it answers the error without needing them.
  auto first = reinterpret_cast<SPErr (*)()>(override_->reserved[0]);
  EXPECT_EQ(first(), kSPUnimplementedError);
}

// Fixture for named custom colours. They belong to the document: the suite reads them by handle
// and adds new ones to the current document, where the tests look for them in customColors().
class CustomColorSuiteTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    custom = acquire<AICustomColorSuite>(kAICustomColorSuite, kAICustomColorSuiteVersion);
    ASSERT_NE(custom, nullptr);
  }
  const AICustomColorSuite* custom = nullptr;
};

TEST_F(CustomColorSuiteTest, ReadsTheDocumentsColoursAndMakesNewOnes) {
  vhost::Document* d = open(R"({"name": "D", "layers": [{"name": "L"}], "customColors": [
      {"name": "Sea", "rgb": [0, 0.5, 1], "flags": 3}, {"name": "Ink", "cmyk": [0.1, 0.2, 0.3, 0.4]},
      {"name": "Clay", "lab": [60, 20, 30]}]})");
  // Expected records. The JSON key selects the kind: "cmyk" gives 0, "rgb" 1 and "lab" 2. Colours
  // of three components leave the fourth value 0, and flags left out of the JSON read as 0.
  struct Row {
    const char* name;
    int kind;
    double values[4];
    ASUInt16 flags;
  } rows[] = {{"Sea", 1, {0, 0.5, 1, 0}, 3},
              {"Ink", 0, {0.1, 0.2, 0.3, 0.4}, 0},
              {"Clay", 2, {60, 20, 30, 0}, 0}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    AICustomColorHandle handle = d->customColors()[i]->handle();
    AICustomColor record{};
    ASSERT_EQ(custom->GetCustomColor(handle, &record), kSPNoError);
    EXPECT_EQ(record.kind, rows[i].kind);
    // Compared exactly. 0.1 has no exact binary form, so this holds only while the values stay
    // doubles all the way from the JSON to the record.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(record.c.values[k], rows[i].values[k]);
    EXPECT_EQ(record.flags, rows[i].flags);
    ai::UnicodeString name;
    ASSERT_EQ(custom->GetCustomColorName(handle, name), kSPNoError);
    EXPECT_EQ(vhost::stringText(name), rows[i].name);
  }

  AICustomColor brand{};
  brand.kind = kAICustomThreeColor;
  // The named components and `values` share storage in the record, so blue, 0.75, is found as
  // values[2] below.
  brand.c.rgb = {0.25, 0.5, 0.75};
  brand.flags = 1;
  ai::UnicodeString name;
  vhost::assignString(name, "Brand");
  AICustomColorHandle made = nullptr;
  ASSERT_EQ(custom->NewCustomColor(&brand, name, &made), kSPNoError);
  ASSERT_EQ(d->customColors().size(), 4u);
  // A new colour goes to the end, after the three from the JSON, and the handle returned is the
  // one the document keeps.
  EXPECT_EQ(d->customColors()[3]->handle(), made);
  EXPECT_EQ(d->customColors()[3]->name, "Brand");
  EXPECT_EQ(d->customColors()[3]->values[2], 0.75);
  EXPECT_EQ(d->customColors()[3]->flags, 1);

  // A kind the host does not define, an unknown handle, no document.
  brand.kind = 3;
  // The document is still open, so the bad kind alone causes this refusal.
  EXPECT_EQ(custom->NewCustomColor(&brand, name, &made), kSPBadParameterError);
  AICustomColor record{};
  EXPECT_EQ(custom->GetCustomColor(nullptr, &record), kSPBadParameterError);
  documents.close(d);
  // The kind is made valid again, so that the missing document is the one thing left to refuse.
  brand.kind = kAICustomFourColor;
  EXPECT_EQ(custom->NewCustomColor(&brand, name, &made), kNoDocumentErr);
}

// Runs on the base fixture and acquires the artboard suite itself. The colour is changed through a
// properties object, then checked both in the document and in its text report.
TEST_F(DocumentTest, AnArtboardsColourIsReadAndSetThroughItsProperties) {
  vhost::Document* d = open(R"({"name": "D", "layers": [{"name": "L"}], "artboards": [
      {"name": "One", "bounds": [0, 0, 100, 100], "color": {"rgb": [1, 0.5, 0]}}]})");
  const auto* artboards = acquire<AIArtboardSuite>(kAIArtboardSuite, kAIArtboardSuiteVersion);
  ASSERT_NE(artboards, nullptr);
  AIArtboardListRef list = nullptr;
  AIArtboardPropertiesRef properties = nullptr;
  ASSERT_EQ(artboards->GetArtboardList(&list), kSPNoError);
  ASSERT_EQ(artboards->Init(&properties), kSPNoError);
  ASSERT_EQ(artboards->GetArtboardProperties(list, 0, properties), kSPNoError);
  AIColor color{};
  ASSERT_EQ(artboards->GetColor(properties, &color), kSPNoError);
  EXPECT_EQ(color.kind, kAIThreeColorKind);
  EXPECT_EQ(color.c.rgb.green, 0.5);

  color.kind = kAIFourColorKind;
  color.c.cmyk = {0, 0.25, 0.5, 1};
  ASSERT_EQ(artboards->SetColor(properties, color), kSPNoError);
  EXPECT_EQ(d->artboards()[0].color.kind, vhost::Paint::kCMYK);
  const auto lines = vhost::detailLines(*d);
  bool found = false;
  // rfind with position 0 is a "starts with" test. The space after the 0 ends the index, so the
  // line of another artboard cannot match.
  for (const std::string& line : lines)
    if (line.rfind("artboard: 0 ", 0) == 0) found = line.find("color=cmyk(0,0.25,0.5,1)") != std::string::npos;
  EXPECT_TRUE(found);

  artboards->Dispose(properties);
  artboards->ReleaseArtboardList(list);
  // The object has been disposed of, so it is refused although the document is still open.
  EXPECT_EQ(artboards->GetColor(properties, &color), kSPBadParameterError);
}

}  // namespace
