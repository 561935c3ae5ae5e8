// "AI Annotator Suite" and "AI Annotator Drawer Suite" of the simulated host.

#include <AIAnnotator.h>

#include "vhAnnotations.h"
#include "vhApplication.h"
#include "vhDocumentFixture.h"
#include "vhViews.h"

namespace {

using vhost::Annotations;

class AIAnnotatorTest : public vhtest::DocumentTest {
 protected:
  const AIAnnotatorSuite* annotator = acquire<AIAnnotatorSuite>(kAIAnnotatorSuite, kAIAnnotatorSuiteVersion);
  const AIAnnotatorDrawerSuite* drawer =
      acquire<AIAnnotatorDrawerSuite>(kAIAnnotatorDrawerSuite, kAIAnnotatorDrawerSuiteVersion);
};

TEST_F(AIAnnotatorTest, InvalidatingARectangleRecordsItForTheView) {
  AIDocumentViewHandle view = open()->view();
  const AIRect first{1, 2, 30, 40};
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
  const std::vector<std::string> expected = {"font " + font->name, "font size 10.5", "color 65535 0 0",
                                             "opacity 0.5", "line width 2"};
  EXPECT_EQ(d->settings, expected);
}

TEST_F(AIAnnotatorTest, RefusesADrawerOrFontItNeverMade) {
  AIDocumentViewHandle view = open()->view();
  AIAnnotatorDrawer d = Annotations::instance().newDrawer(view);
  const AIRGBColor black{0, 0, 0};
  _t_AIAnnotatorDrawer stranger;
  EXPECT_EQ(drawer->SetColor(&stranger, &black), kSPBadParameterError);
  EXPECT_EQ(drawer->SetOpacity(nullptr, 1), kSPBadParameterError);
  EXPECT_EQ(drawer->SetFontByFontKey(d, nullptr), kSPBadParameterError);
  EXPECT_EQ(drawer->SetColor(d, nullptr), kSPBadParameterError);
  EXPECT_TRUE(d->settings.empty());
  EXPECT_TRUE(stranger.settings.empty());
}

}  // namespace
