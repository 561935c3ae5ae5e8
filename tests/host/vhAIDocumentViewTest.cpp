// "AI Document View Suite" of the simulated host: what a view shows and how
// its pixels map to the document.

#include <AIDocument.h>
#include <AIDocumentView.h>

#include "vhDocumentFixture.h"
#include "vhViews.h"

namespace {

class AIDocumentViewTest : public vhtest::DocumentTest {
 protected:
  const AIDocumentViewSuite* suite = acquire<AIDocumentViewSuite>(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
};

TEST_F(AIDocumentViewTest, TheCurrentDocumentHasOneViewShowingItsFirstArtboard) {
  ASInt32 count = -1;
  EXPECT_EQ(suite->CountDocumentViews(&count), kNoDocumentErr);
  vhost::Document* document = open();
  ASSERT_EQ(suite->CountDocumentViews(&count), kNoErr);
  EXPECT_EQ(count, 1);
  AIDocumentViewHandle view = nullptr;
  ASSERT_EQ(suite->GetNthDocumentView(0, &view), kNoErr);
  EXPECT_EQ(view, document->view());
  AIRealRect bounds{};
  ASSERT_EQ(suite->GetDocumentViewBounds(view, &bounds), kNoErr);
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.right, 612);
  EXPECT_EQ(bounds.bottom, -792);
}

TEST_F(AIDocumentViewTest, MoreViewsAreCountedAndGivenByIndexAfterTheFirst) {
  vhost::Document* document = open();
  AIDocumentViewHandle second = document->addView();
  AIDocumentViewHandle third = document->addView();
  EXPECT_NE(second, third);
  EXPECT_EQ(vhost::Document::findByView(third), document);
  ASInt32 count = 0;
  ASSERT_EQ(suite->CountDocumentViews(&count), kNoErr);
  EXPECT_EQ(count, 3);
  const AIDocumentViewHandle expected[] = {document->view(), second, third};
  for (ASInt32 index = 0; index < 3; ++index) {
    AIDocumentViewHandle view = nullptr;
    ASSERT_EQ(suite->GetNthDocumentView(index, &view), kNoErr);
    EXPECT_EQ(view, expected[index]);
  }
  AIDocumentViewHandle view = nullptr;
  EXPECT_EQ(suite->GetNthDocumentView(3, &view), kSPBadParameterError);
  EXPECT_EQ(suite->GetNthDocumentView(-1, &view), kSPBadParameterError);
  documents.close(document);
  EXPECT_EQ(vhost::Document::findByView(third), nullptr);
}

TEST_F(AIDocumentViewTest, BoundsFollowTheViewsState) {
  AIDocumentViewHandle view = open()->view();
  vhost::Views::instance().state(view).bounds = AIRealRect{-10.5, 20, 300, -400};
  AIRealRect bounds{};
  ASSERT_EQ(suite->GetDocumentViewBounds(view, &bounds), kNoErr);
  EXPECT_EQ(bounds.left, -10.5);
  EXPECT_EQ(bounds.top, 20);
  EXPECT_EQ(bounds.right, 300);
  EXPECT_EQ(bounds.bottom, -400);
}

TEST_F(AIDocumentViewTest, DocumentPointsMapToPixelsFromTheTopLeftCornerAtTheZoom) {
  AIDocumentViewHandle view = open()->view();
  vhost::ViewState& state = vhost::Views::instance().state(view);
  state.bounds = AIRealRect{100, 50, 500, -250};
  state.zoom = 2;
  struct Row {
    AIRealPoint point;
    AIPoint pixel;
  };
  const Row rows[] = {
      {{100, 50}, {0, 0}},          // the top-left corner
      {{110, -10}, {20, 120}},      // right and down
      {{100.25, 50}, {1, 0}},       // 0.5 px rounds away from zero
      {{99.75, 50.25}, {-1, -1}},   // so does -0.5 px
      {{500, -250}, {800, 600}},    // the bottom-right corner
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.point.h << ", " << row.point.v);
    AIPoint pixel{-7, -7};
    ASSERT_EQ(suite->ArtworkPointToViewPoint(view, &row.point, &pixel), kNoErr);
    EXPECT_EQ(pixel.h, row.pixel.h);
    EXPECT_EQ(pixel.v, row.pixel.v);
  }
}

TEST_F(AIDocumentViewTest, AViewOfNoOpenDocumentIsRefused) {
  vhost::Document* document = open();
  AIDocumentViewHandle view = document->view();
  documents.close(document);
  AIRealRect bounds{1, 2, 3, 4};
  AIRealPoint point{0, 0};
  AIPoint pixel{5, 6};
  EXPECT_EQ(suite->GetDocumentViewBounds(view, &bounds), kSPBadParameterError);
  EXPECT_EQ(suite->ArtworkPointToViewPoint(view, &point, &pixel), kSPBadParameterError);
  EXPECT_EQ(suite->GetDocumentViewBounds(nullptr, &bounds), kSPBadParameterError);
  EXPECT_EQ(bounds.left, 1);
  EXPECT_EQ(pixel.h, 5);
}

}  // namespace
