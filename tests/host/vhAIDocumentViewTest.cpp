// "AI Document View Suite" of the simulated host: what a view shows and how
// its pixels map to the document.

#include <AIDocument.h>
#include <AIDocumentView.h>

#include "vhDocumentFixture.h"
#include "vhViews.h"

namespace {

// Checks the view suite against the ViewState that vhost::Views keeps for each view handle. Tests
// either set that state directly and read it through the suite, or call the suite's setters and
// look at the state. The bounds and the zoom together decide how document points and pixels map to
// each other. Document v grows upwards while pixel v grows downwards, so a view's bottom is below
// its top in value. Once the document closes, calls with its view handle are refused.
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
  // The artboard is 612 wide and 792 high with its top-left corner at the origin, so its bottom
  // edge is negative.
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
  // The document's own view keeps index 0, and added views follow in the order they were added.
  const AIDocumentViewHandle expected[] = {document->view(), second, third};
  for (ASInt32 index = 0; index < 3; ++index) {
    AIDocumentViewHandle view = nullptr;
    ASSERT_EQ(suite->GetNthDocumentView(index, &view), kNoErr);
    EXPECT_EQ(view, expected[index]);
  }
  AIDocumentViewHandle view = nullptr;
  EXPECT_EQ(suite->GetNthDocumentView(3, &view), kSPBadParameterError);
  EXPECT_EQ(suite->GetNthDocumentView(-1, &view), kSPBadParameterError);
  // Closing the document ends the added views as well as its first one.
  documents.close(document);
  EXPECT_EQ(vhost::Document::findByView(third), nullptr);
}

TEST_F(AIDocumentViewTest, BoundsFollowTheViewsState) {
  AIDocumentViewHandle view = open()->view();
  // The top is 20 and the left edge is fractional, so neither an origin at zero nor whole numbers
  // can be taken for granted.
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
  // A pixel is (h - left) * zoom across and (top - v) * zoom down. The point (110, -10) gives 10 *
  // 2 = 20 and 60 * 2 = 120.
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
    // No row expects -7, so a call that succeeds without writing the pixel is noticed.
    AIPoint pixel{-7, -7};
    ASSERT_EQ(suite->ArtworkPointToViewPoint(view, &row.point, &pixel), kNoErr);
    EXPECT_EQ(pixel.h, row.pixel.h);
    EXPECT_EQ(pixel.v, row.pixel.v);
  }
}

TEST_F(AIDocumentViewTest, AViewOfNoOpenDocumentIsRefused) {
  vhost::Document* document = open();
  // The handle is copied out first because the document cannot be asked for it after the close.
  AIDocumentViewHandle view = document->view();
  documents.close(document);
  AIRealRect bounds{1, 2, 3, 4};
  AIRealPoint point{0, 0};
  AIPoint pixel{5, 6};
  EXPECT_EQ(suite->GetDocumentViewBounds(view, &bounds), kSPBadParameterError);
  EXPECT_EQ(suite->ArtworkPointToViewPoint(view, &point, &pixel), kSPBadParameterError);
  EXPECT_EQ(suite->GetDocumentViewBounds(nullptr, &bounds), kSPBadParameterError);
  // A refused call leaves the caller's values as they were.
  EXPECT_EQ(bounds.left, 1);
  EXPECT_EQ(pixel.h, 5);
}

TEST_F(AIDocumentViewTest, CentreZoomModeAndRotationAreTheViewsAndWritable) {
  AIDocumentViewHandle view = open()->view();
  vhost::ViewState& state = vhost::Views::instance().state(view);
  // The bounds are 200 by 200 about the centre (100, 0), which the first check reads back.
  state.bounds = AIRealRect{0, 100, 200, -100};
  state.zoom = 2;
  // The zoom level differs from the zoom on purpose: they are separate values, and setting one
  // must not change the other.
  state.zoomLevel = 3;
  AIRealPoint center{};
  ASSERT_EQ(suite->GetDocumentViewCenter(view, &center), kNoErr);
  EXPECT_EQ(center.h, 100);
  EXPECT_EQ(center.v, 0);
  // Scrolling keeps the size of the bounds.
  const AIRealPoint moved{10, 20};
  // Half of the size, 100, is laid out on each side of the new centre (10, 20): left -90, right
  // 110, top 120, bottom -80.
  ASSERT_EQ(suite->SetDocumentViewCenter(view, &moved), kNoErr);
  EXPECT_EQ(state.bounds.left, -90);
  EXPECT_EQ(state.bounds.top, 120);
  EXPECT_EQ(state.bounds.right, 110);
  EXPECT_EQ(state.bounds.bottom, -80);
  // Zooming in by two halves the bounds about their centre.
  AIReal zoom = 0;
  // Going from zoom 2 to 4 shrinks the size from 200 to 100, so the edges lie 50 from the centre
  // (10, 20): left -40, right 60, top 70, bottom -30.
  ASSERT_EQ(suite->SetDocumentViewZoom(view, 4), kNoErr);
  ASSERT_EQ(suite->GetDocumentViewZoom(view, &zoom), kNoErr);
  EXPECT_EQ(zoom, 4);
  EXPECT_EQ(state.bounds.left, -40);
  EXPECT_EQ(state.bounds.top, 70);
  EXPECT_EQ(state.bounds.right, 60);
  EXPECT_EQ(state.bounds.bottom, -30);
  // A zoom of 0 is refused, and the zoom is still 4 when it is checked further down.
  EXPECT_EQ(suite->SetDocumentViewZoom(view, 0), kSPBadParameterError);
  AIReal level = 0;
  ASSERT_EQ(suite->GetDocumentViewZoomLevel(view, &level), kNoErr);
  EXPECT_EQ(level, 3);
  ASSERT_EQ(suite->SetDocumentViewZoomLevel(view, 0.5), kNoErr);
  EXPECT_EQ(state.zoomLevel, 0.5);
  EXPECT_EQ(state.zoom, 4);
  EXPECT_EQ(suite->SetDocumentViewZoomLevel(view, -1), kSPBadParameterError);

  AIDocumentViewMode mode = -1;
  ASSERT_EQ(suite->SetDocumentViewMode(view, 4), kNoErr);
  ASSERT_EQ(suite->GetDocumentViewMode(view, &mode), kNoErr);
  EXPECT_EQ(mode, 4);
  // Mode 4 is accepted and 5 is not; the refused call leaves mode 4 in place.
  EXPECT_EQ(suite->SetDocumentViewMode(view, 5), kSPBadParameterError);
  EXPECT_EQ(state.mode, 4);

  const AIRealPoint pivot{1, -2};
  // The pivot is kept with the angle, and both are read back before the reset sets the angle to 0.
  ASSERT_EQ(suite->SetDocumentViewRotation(view, &pivot, 30), kNoErr);
  AIRealPoint about{};
  AIReal degrees = 0;
  ASSERT_EQ(suite->GetDocumentViewRotation(view, &about, &degrees), kNoErr);
  EXPECT_EQ(about.h, 1);
  EXPECT_EQ(about.v, -2);
  EXPECT_EQ(degrees, 30);
  ASSERT_EQ(suite->ResetDocumentViewRotation(view), kNoErr);
  EXPECT_EQ(state.rotation, 0);
}

TEST_F(AIDocumentViewTest, PixelsMapBackToDocumentPointsAndUnscaledPointsAreInTheUsersUnits) {
  vhost::Document* document = open();
  // The document scale matters only to the unscaled calls; the plain mapping uses bounds and zoom
  // alone.
  document->setScale(2);
  AIDocumentViewHandle view = document->view();
  vhost::ViewState& state = vhost::Views::instance().state(view);
  state.bounds = AIRealRect{100, 50, 500, -250};
  state.zoom = 2;
  const AIPoint pixel{20, 120};
  AIRealPoint point{};
  // The way back divides by the zoom: 100 + 20 / 2 = 110 and 50 - 120 / 2 = -10.
  ASSERT_EQ(suite->ViewPointToArtworkPoint(view, &pixel, &point), kNoErr);
  EXPECT_EQ(point.h, 110);
  EXPECT_EQ(point.v, -10);
  // The unscaled point is the document point times the scale of 2, so (110, -10) becomes (220,
  // -20).
  ASSERT_EQ(suite->ViewPointToArtworkPointUnscaled(view, &pixel, &point), kNoErr);
  EXPECT_EQ(point.h, 220);
  EXPECT_EQ(point.v, -20);
  const AIRealPoint user{220, -20};
  AIPoint back{};
  // The opposite direction divides by the scale first: (220, -20) is the document point (110,
  // -10), which lands on pixel (20, 120) again.
  ASSERT_EQ(suite->ArtworkPointToViewPointUnscaled(view, &user, &back), kNoErr);
  EXPECT_EQ(back.h, 20);
  EXPECT_EQ(back.v, 120);
  documents.close(document);
  EXPECT_EQ(suite->ViewPointToArtworkPoint(view, &pixel, &point), kSPBadParameterError);
  EXPECT_EQ(suite->ArtworkPointToViewPointUnscaled(view, &user, &back), kSPBadParameterError);
}

}  // namespace
