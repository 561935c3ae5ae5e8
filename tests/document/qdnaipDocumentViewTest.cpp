// The host bridge's document view: bounds and view pixels through the
// simulated host, at the current document's scale.

#include "qdnaipDocumentView.h"

#include <gtest/gtest.h>

#include <memory>

#include "qdnTestHost.h"
#include "qdnaipDocument.h"
#include "qdnaipIllustrator.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhViews.h"

namespace {

using qdn::aip::ArtboardPoint;
using qdn::aip::ArtboardRect;
using qdn::aip::DocumentView;

// Tests open a document in the simulated host, write bounds or zoom straight into the host's view
// state, and check what a DocumentView on that view's handle answers. Refusals are planted by
// suite name, version and function number. DocumentView must raise them as ai::Error, while
// Document::currentView answers null and reports the code through its argument.
class DocumentViewTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    app = std::make_unique<qdn::aip::Illustrator>();
  }
  void TearDown() override {
    // The Illustrator goes first, so its destructor still runs with the host up.
    app.reset();
    TestHost::TearDown();
  }

  // Documents takes ownership of the new document; the pointer returned is borrowed, and tests
  // must not delete it.
  vhost::Document* open(double scale) {
    vhost::Document* document = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Doc"));
    document->setScale(scale);
    return document;
  }

  std::unique_ptr<qdn::aip::Illustrator> app;
};

TEST_F(DocumentViewTest, BoundsAreTheHostsPartTimesTheScaleInArtboardCoordinates) {
  vhost::Document* document = open(2);
  // Left 0, top 100, right 50, bottom 0: 50 wide and 100 high with y pointing up. Scale 2 doubles
  // both sizes, and the flipped y axis turns the top into -200.
  vhost::Views::instance().state(document->view()).bounds = AIRealRect{0, 100, 50, 0};
  const DocumentView view(document->view());
  EXPECT_EQ(view.viewHandle(), document->view());
  const ArtboardRect bounds = view.bounds();
  EXPECT_EQ(bounds.origin.x, 0);
  EXPECT_EQ(bounds.origin.y, -200);
  EXPECT_EQ(bounds.size.width, 100);
  EXPECT_EQ(bounds.size.height, 200);
}

TEST_F(DocumentViewTest, ArtboardPointsLeaveAtTheScaleAndComeBackAsPixels) {
  vhost::Document* document = open(2);
  vhost::ViewState& state = vhost::Views::instance().state(document->view());
  state.bounds = AIRealRect{0, 0, 400, -300};
  state.zoom = 1;
  const DocumentView view(document->view());
  // (40, 60) on the artboard is the host point (20, -30): 20 px right, 30 down.
  const qdn::aip::Point pixel = view.artboardToViewPoint(ArtboardPoint(40, 60));
  EXPECT_EQ(pixel.x, 20);
  EXPECT_EQ(pixel.y, 30);
  // The size is divided by the scale as the origin is: 100 by 20 becomes 50 by 10 pixels at zoom
  // 1.
  const qdn::aip::Rect rect = view.artboardToViewRect(ArtboardRect(ArtboardPoint(40, 60), qdn::aip::Size(100, 20)));
  EXPECT_EQ(rect.origin.x, 20);
  EXPECT_EQ(rect.origin.y, 30);
  EXPECT_EQ(rect.size.width, 50);
  EXPECT_EQ(rect.size.height, 10);
}

// The bounds the host refused, and the document's scale they are read at,
// are raised, never answered as the zero rectangle; so is a conversion it
// refused, never answered as the origin.
TEST_F(DocumentViewTest, ARefusedBoundsAndARefusedConversionAreRaised) {
  vhost::Document* document = open(1);
  const DocumentView view(document->view());
  for (const int function : {0, 78}) {
    SCOPED_TRACE(function);
    // bounds() asks two suites: function 0 of the view suite, and function 78 of the document
    // suite for the scale.
    if (function == 78)
      host().failFunction("AI Document Suite", 21, 78, kSPBadParameterError, 1);
    else
      host().failFunction("AI Document View Suite", 16, function, kSPBadParameterError, 1);
    EXPECT_THROW(view.bounds(), ai::Error);
    host().clearFailures();
    // The same view answers again once the failure is cleared, so a refusal is not remembered.
    EXPECT_NE(view.bounds().size.width, 0);
  }
  host().failFunction("AI Document View Suite", 16, 7, kSPBadParameterError);
  EXPECT_THROW(view.artboardToViewPoint(ArtboardPoint(40, 60)), ai::Error);
}

// A view's reading refused is raised: the zoom read and doubled never asks
// the host for zoom 0, and a click converted is never the origin.
TEST_F(DocumentViewTest, ARefusedReadingIsRaisedNeverWrittenBack) {
  vhost::Document* document = open(1);
  document->viewState(document->view()).zoom = 2;
  DocumentView view(document->view());
  // The last argument limits the failure to one call. zoom() spends it and throws before setZoom
  // runs, so the host keeps zoom 2; the retry then writes 2 * 2 = 4.
  host().failFunction("AI Document View Suite", 16, 4, kSPBadParameterError, 1);
  EXPECT_THROW(view.setZoom(view.zoom() * 2), ai::Error);
  EXPECT_EQ(document->viewState(document->view()).zoom, 2);
  view.setZoom(view.zoom() * 2);
  EXPECT_EQ(document->viewState(document->view()).zoom, 4);
  host().failFunction("AI Document View Suite", 16, 8, kSPBadParameterError, 1);
  EXPECT_THROW(view.viewToArtboardPoint(qdn::aip::Point(4, 4)), ai::Error);
  host().failFunction("AI Document View Suite", 16, 1, kSPBadParameterError, 1);
  EXPECT_THROW(view.center(), ai::Error);
  host().failFunction("AI Document View Suite", 16, 14, kSPBadParameterError, 1);
  EXPECT_THROW(view.viewMode(), ai::Error);
}

TEST_F(DocumentViewTest, TheCurrentViewIsTheHostsFirstViewAndNoneWithoutOne) {
  {
    // Built while no document is open. The error starts at kNoErr, so the check below proves that
    // currentView wrote it.
    qdn::aip::Document none;
    AIErr refused = kNoErr;
    EXPECT_EQ(none.currentView(&refused), nullptr);
    EXPECT_NE(refused, kNoErr) << "no document has no view to count";
  }
  vhost::Document* host = open(1);
  qdn::aip::Document document;
  DocumentView* view = document.currentView(qdntest::NoRefusal());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->viewHandle(), host->view());
  // The local variable named host hides the fixture's method, hence this->.
  this->host().failFunction("AI Document View Suite", 16, 10, kSPBadParameterError, 1);
  AIErr refused = kNoErr;
  EXPECT_EQ(document.currentView(&refused), nullptr);
  EXPECT_EQ(refused, kSPBadParameterError);
  // The single refusal is spent, and the same Document finds its view again: the null answer was
  // not kept.
  ASSERT_NE(document.currentView(qdntest::NoRefusal()), nullptr);
  EXPECT_EQ(document.currentView(qdntest::NoRefusal())->viewHandle(), host->view());
}

}  // namespace
