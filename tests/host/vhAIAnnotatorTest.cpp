// "AI Annotator Suite" and "AI Annotator Drawer Suite" of the simulated host.

#include <AIAnnotator.h>

#include "vhAnnotations.h"
#include "vhApplication.h"
#include "vhDocumentFixture.h"
#include "vhViews.h"

namespace {

using vhost::Annotations;

// Calls the annotator and annotator drawer suites through their function tables, as a plug-in
// would, and checks the outcome in the simulated host's own Annotations and Views objects. Both
// tables are acquired while the fixture is constructed, so each test body starts with them in
// place. The drawer tests take a drawer straight from Annotations for an open view and then change
// it only through the suite. A refused call has to answer kSPBadParameterError.
class AIAnnotatorTest : public vhtest::DocumentTest {
 protected:
  const AIAnnotatorSuite* annotator = acquire<AIAnnotatorSuite>(kAIAnnotatorSuite, kAIAnnotatorSuiteVersion);
  const AIAnnotatorDrawerSuite* drawer =
      acquire<AIAnnotatorDrawerSuite>(kAIAnnotatorDrawerSuite, kAIAnnotatorDrawerSuiteVersion);
};

TEST_F(AIAnnotatorTest, APluginsAnnotatorStartsActiveAndKeepsItsOptionBits) {
  SPPluginRef plugin = loadTestPlugin();
  AIAnnotatorHandle made = nullptr;
  ASSERT_EQ(annotator->AddAnnotator(plugin, "Marks", &made), kNoErr);
  ASSERT_TRUE(Annotations::instance().isAnnotator(made));
  EXPECT_EQ(made->name, "Marks");
  EXPECT_EQ(made->plugin, plugin);
  // Starts as the opposite of the expected answer, so a call that wrote nothing would fail the
  // check.
  ASBoolean active = false;
  ASSERT_EQ(annotator->GetAnnotatorActive(made, &active), kNoErr);
  EXPECT_TRUE(active);
  ASSERT_EQ(annotator->SetAnnotatorActive(made, false), kNoErr);
  ASSERT_EQ(annotator->GetAnnotatorActive(made, &active), kNoErr);
  EXPECT_FALSE(active);
  ai_int32 options = -1;
  ASSERT_EQ(annotator->SetAnnotatorOptions(made, 5), kNoErr);
  // The value 8 is refused and the 5 set just before stays in force: a rejected call must not
  // store its argument.
  EXPECT_EQ(annotator->SetAnnotatorOptions(made, 8), kSPBadParameterError);
  ASSERT_EQ(annotator->GetAnnotatorOptions(made, &options), kNoErr);
  EXPECT_EQ(options, 5);
  EXPECT_EQ(annotator->AddAnnotator(nullptr, "Marks", &made), kSPBadParameterError);
  // This handle value points at no object, so the host has to find it unknown without reading
  // through it.
  auto* stranger = reinterpret_cast<AIAnnotatorHandle>(0x51);
  EXPECT_EQ(annotator->SetAnnotatorActive(stranger, true), kSPBadParameterError);
  EXPECT_EQ(annotator->GetAnnotatorOptions(stranger, &options), kSPBadParameterError);
}

TEST_F(AIAnnotatorTest, InvalidatingARectangleRecordsItForTheView) {
  AIDocumentViewHandle view = open()->view();
  const AIRect first{1, 2, 30, 40};
  // The left edge of -5 must come back as it is, so coordinates are signed and not clipped at
  // zero.
  const AIRect second{-5, 0, 5, 10};
  ASSERT_EQ(annotator->InvalAnnotationRect(view, &first), kNoErr);
  ASSERT_EQ(annotator->InvalAnnotationRect(view, &second), kNoErr);
  const auto& done = vhost::Views::instance().invalidations();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].view, view);
  EXPECT_EQ(done[0].rect.right, 30);
  EXPECT_EQ(done[1].rect.left, -5);
  EXPECT_EQ(annotator->InvalAnnotationRect(nullptr, &first), kSPBadParameterError);
  EXPECT_EQ(annotator->InvalAnnotationRect(view, nullptr), kSPBadParameterError);
  EXPECT_EQ(done.size(), 2u);
}

TEST_F(AIAnnotatorTest, ADrawerKeepsWhatWasSetOnItInOrder) {
  AIDocumentViewHandle view = open()->view();
  AIAnnotatorDrawer d = Annotations::instance().newDrawer(view);
  AIFontKey font = vhost::Application::instance().fontAt(0);
  const AIRGBColor red{65535, 0, 0};
  ASSERT_EQ(drawer->SetFontByFontKey(d, font), kNoErr);
  ASSERT_EQ(drawer->SetFontSize(d, 10.5), kNoErr);
  ASSERT_EQ(drawer->SetColor(d, &red), kNoErr);
  ASSERT_EQ(drawer->SetOpacity(d, 0.5), kNoErr);
  ASSERT_EQ(drawer->SetLineWidth(d, 2), kNoErr);
  EXPECT_EQ(d->font, font);
  EXPECT_EQ(d->fontSize, 10.5);
  EXPECT_EQ(d->color.red, 65535);
  EXPECT_EQ(d->opacity, 0.5);
  EXPECT_EQ(d->lineWidth, 2);
  // Each setter adds one line of text in call order, and 2 is written without decimals. Changing
  // the order of the calls above means changing this list too.
  const std::vector<std::string> expected = {"font " + font->name, "font size 10.5", "color 65535 0 0",
                                             "opacity 0.5", "line width 2"};
  EXPECT_EQ(d->settings, expected);
}

TEST_F(AIAnnotatorTest, RefusesADrawerOrFontItNeverMade) {
  AIDocumentViewHandle view = open()->view();
  AIAnnotatorDrawer d = Annotations::instance().newDrawer(view);
  const AIRGBColor black{0, 0, 0};
  // A real object of the right type that newDrawer did not make, so a null check alone is not
  // enough to refuse it.
  _t_AIAnnotatorDrawer stranger;
  EXPECT_EQ(drawer->SetColor(&stranger, &black), kSPBadParameterError);
  EXPECT_EQ(drawer->SetOpacity(nullptr, 1), kSPBadParameterError);
  EXPECT_EQ(drawer->SetFontByFontKey(d, nullptr), kSPBadParameterError);
  EXPECT_EQ(drawer->SetColor(d, nullptr), kSPBadParameterError);
  // A refused call must leave no trace in the settings of either drawer.
  EXPECT_TRUE(d->settings.empty());
  EXPECT_TRUE(stranger.settings.empty());
}

}  // namespace
