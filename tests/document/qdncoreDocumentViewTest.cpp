// The public document view handle: one shared record per host view, the
// view's bounds, centre, zoom, mode and rotation through the simulated host
// at the document's scale factors 1 and 2, and the conversions with their
// fallbacks.

#include <AIDocumentList.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "qdnDocumentFixture.h"
#include "qdnaipDocument.h"
#include "qdnaipDocumentView.h"
#include "qdnaipIllustrator.h"
#include "qdncoreDocumentView.h"
#include "qdncoreDocumentViewData.h"
#include "qdncoreWrap.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhReport.h"
#include "vhViews.h"

namespace {
namespace qdncoreDocumentViewTest {

using qdn::core::ArtboardPoint;
using qdn::core::ArtboardRect;
using qdn::core::DocumentView;
using qdn::core::Point;
using qdn::core::Rect;

// The name and version pick one function table of the simulated host. The bare numbers given to
// fail(), wasCalled() and callCount() below are positions in it: 0 reads the bounds, 1 the centre,
// 52 the rotation.
constexpr const char* kViewSuite = "AI Document View Suite";
constexpr int kViewVersion = 16;

// The test parameter is the document's scale factor. A test opens its own document and checks the
// first view from two sides: through the handle, and through the host's own state for that view.
class DocumentViewHandleTest : public qdntest::DocumentFixture, public ::testing::WithParamInterface<double> {
 protected:
  // The base SetUp goes first because open() and host() come from it. The view state can be set
  // only after open(), since it is looked up by the document's view.
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(R"({ "name": "Views", "scale": )" + std::to_string(scale()) +
                    R"(, "layers": [ { "name": "Layer 1" } ] })");
    // The rectangle is left, top, right, bottom with y growing upwards: 50 wide, 100 high, centred
    // on (25, 50). Tests that set no bounds of their own derive their expected numbers from it.
    state().bounds = AIRealRect{0, 100, 50, 0};
    state().zoom = 1;
  }
  // Handles local to a test body are destroyed before this runs, so a record still in the map
  // means a reference that was not given back.
  void TearDown() override {
    EXPECT_TRUE(qdn::core::coreGlobals()->documentViews.empty()) << "view records left behind";
    DocumentFixture::TearDown();
  }

  double scale() const { return GetParam(); }
  // This is a reference into the host's state, so a test can both plant what the host will answer
  // and see what a handle wrote. It needs a non-null document.
  vhost::ViewState& state() { return vhost::Views::instance().state(document->view()); }
  // A handle of the document's first view, through a new wrapper.
  std::unique_ptr<DocumentView> view() {
    // The wrapper dies on return while the handle lives on, so the handle must not depend on this
    // object. The caller owns the returned handle.
    qdn::aip::DocumentView wrapper(document->view());
    return std::unique_ptr<DocumentView>(qdn::core::documentViewOf(&wrapper));
  }
  // Gives the number of handles sharing the first view's record, or 0 when the map holds no record
  // for it.
  int32_t recordCount() {
    qdn::core::__IntDocViewData* data = nullptr;
    return qdn::core::coreGlobals()->documentViews.get(document->view(), data) && data ? data->refCount : 0;
  }
  void fail(int function) { host().failFunction(kViewSuite, kViewVersion, function, kSPBadParameterError); }

  // view(), state() and recordCount() dereference this, so a test that closes the document sets it
  // to null or to another open one.
  vhost::Document* document = nullptr;
};

// At scale 1 a multiplication, a division and a forgotten scale all give the same number. Scale 2
// tells them apart.
INSTANTIATE_TEST_SUITE_P(Scales, DocumentViewHandleTest, ::testing::Values(1.0, 2.0));

TEST_P(DocumentViewHandleTest, BoundsAndCentreAreTheHostsTimesTheScale) {
  auto v = view();
  const double s = scale();
  // Host (0, 100, 50, 0): origin (0, -100 s), size (50 s, 100 s).
  EXPECT_EQ(v->bounds(), ArtboardRect(qdn::aip::ArtboardRect(0, -100 * s, 50 * s, 0)));
  // The host's centre (25, 50) has its y negated and both parts multiplied: (25, -50) at scale 1,
  // (50, -100) at scale 2.
  EXPECT_EQ(v->center(), ArtboardPoint(25 * s, -50 * s));
  // Artboard (10, 20) is the host point (10 / s, -20 / s); the bounds follow.
  v->setCenter(ArtboardPoint(10, 20));
  // At scale 2 the host receives (5, -10). The view keeps its size of 50 by 100, so its left edge
  // lands on 5 - 25 = -20 and its top on -10 + 50 = 40.
  EXPECT_EQ(vhost::Views::instance().center(document->view()).h, 10 / s);
  EXPECT_EQ(vhost::Views::instance().center(document->view()).v, -20 / s);
  EXPECT_EQ(state().bounds.left, 10 / s - 25);
  EXPECT_EQ(state().bounds.top, -20 / s + 50);
  EXPECT_EQ(v->center(), ArtboardPoint(10, 20));
}

TEST_P(DocumentViewHandleTest, ZoomAndZoomLevelReadDividedAndWriteBackUnchanged) {
  state().zoom = 4;
  state().zoomLevel = 3;
  auto v = view();
  // Zoom runs against the coordinates: reading divides by the scale and writing multiplies. At
  // scale 2 the host's 4 reads as 2, and writing 2 gives 4 again.
  EXPECT_DOUBLE_EQ(v->zoom(), 4 / scale());
  EXPECT_DOUBLE_EQ(v->zoomLevel(), 3 / scale());
  v->setZoom(v->zoom());
  v->setZoomLevel(v->zoomLevel());
  EXPECT_DOUBLE_EQ(state().zoom, 4);
  EXPECT_DOUBLE_EQ(state().zoomLevel, 3);
  // Doubling the zoom halves what the view shows, about its centre.
  v->setZoom(2 * 4 / scale());
  // The zoom goes from 4 to 8, so the 50 by 100 view shrinks to 25 by 50 around (25, 50): 12.5 to
  // 37.5 across, 75 down to 25. The earlier write-back of 4 must have left the bounds alone for
  // this to hold.
  EXPECT_DOUBLE_EQ(state().zoom, 8);
  EXPECT_DOUBLE_EQ(state().bounds.left, 12.5);
  EXPECT_DOUBLE_EQ(state().bounds.right, 37.5);
  EXPECT_DOUBLE_EQ(state().bounds.top, 75);
  EXPECT_DOUBLE_EQ(state().bounds.bottom, 25);
}

TEST_P(DocumentViewHandleTest, ViewModesMapThroughTheTable) {
  auto v = view();
  struct Row {
    int32_t code;
    ASInt32 host;
  };
  // Codes 10 to 50 in steps of ten are the host's modes 0 to 4. A code outside the table, such as
  // 0, 15 or -10, is written as mode 1, the same as code 20.
  const Row written[] = {{10, 0}, {20, 1}, {30, 2}, {40, 3}, {50, 4}, {0, 1}, {15, 1}, {-10, 1}};
  for (const Row& row : written) {
    // Starting from mode 3 shows that a write took place, as an unknown code must replace it with
    // 1 and not leave it.
    state().mode = 3;
    v->setViewMode(row.code);
    EXPECT_EQ(state().mode, row.host) << row.code;
    // Only table codes can be read back as written. The lower limit is needed because 0 and -10
    // also have a remainder of 0.
    if (row.code % 10 == 0 && row.code >= 10) {
      EXPECT_EQ(v->viewMode(), row.code);
    }
  }
  // In the reading direction a host mode outside the table gives 0, which is none of the codes,
  // and not the written fallback's 20.
  state().mode = 7;
  EXPECT_EQ(v->viewMode(), 0);
}

TEST_P(DocumentViewHandleTest, RotationIsReadNegatedAndWrittenBackUnchanged) {
  state().rotation = 30;
  state().rotationPoint = AIRealPoint{5, -6};
  auto v = view();
  ArtboardPoint point;
  qdn::core::Angle angle;
  ASSERT_TRUE(v->rotation(point, angle));
  EXPECT_EQ(point, ArtboardPoint(5, 6));  // not scaled
  EXPECT_DOUBLE_EQ(angle.degrees(), -30);
  // The angle and the point's y are negated in both directions, so writing back what was read
  // restores the host's 30 degrees and (5, -6) exactly.
  v->setRotation(point, angle);
  EXPECT_DOUBLE_EQ(state().rotation, 30);
  EXPECT_EQ(state().rotationPoint.h, 5);
  EXPECT_EQ(state().rotationPoint.v, -6);
  v->setRotation(ArtboardPoint(1, 2), qdn::core::Angle(45, qdn::core::Angle::Degrees));
  EXPECT_DOUBLE_EQ(state().rotation, -45);
  ASSERT_TRUE(v->rotation(point, angle));
  EXPECT_DOUBLE_EQ(angle.degrees(), 45);
  EXPECT_EQ(point, ArtboardPoint(1, 2));
  v->resetRotation();
  EXPECT_EQ(state().rotation, 0);
}

TEST_P(DocumentViewHandleTest, AFailedRotationQueryGivesTheBoundsOriginAndNoAngle) {
  state().rotation = 30;
  auto v = view();
  // Only the rotation query is refused. The bounds query still answers, and the fallback point is
  // taken from it.
  fail(52);
  // Non-zero starting values show that the failed call overwrites both outputs: the point becomes
  // (0, -100) or (0, -200) by scale, and the angle 0.
  ArtboardPoint point(7, 7);
  qdn::core::Angle angle(1, qdn::core::Angle::Radians);
  EXPECT_FALSE(v->rotation(point, angle));
  EXPECT_EQ(point, ArtboardPoint(0, -100 * scale()));
  EXPECT_EQ(angle.radians(), 0);
}

TEST_P(DocumentViewHandleTest, PointsAndRectanglesConvertAtTheScale) {
  // With the top left corner at the host's origin and zoom 1, a view pixel and a host point differ
  // just in the sign of y.
  state().bounds = AIRealRect{0, 0, 400, -300};
  auto v = view();
  const double s = scale();
  // The view pixel (2.5, -2.5) is sent as (3, -3): the host point (3, 3).
  EXPECT_EQ(v->viewToArtboardPoint(Point(2.5, -2.5)), ArtboardPoint(3 * s, -3 * s));
  // At scale 2 the artboard point (80, 120) is the host point (40, -60), which is the pixel (40,
  // 60).
  EXPECT_EQ(v->artboardToViewPoint(ArtboardPoint(40 * s, 60 * s)), Point(40, 60));
  // Rectangles go through their origin and bottom-right corner.
  EXPECT_EQ(v->artboardToViewRect(ArtboardRect(qdn::aip::ArtboardRect(10 * s, 20 * s, 30 * s, 50 * s))),
            Rect(10, 20, 20, 30));
  // The artboard rectangle is built from its edges, the view rectangle from origin and size: edges
  // 10, 20, 30, 50 give a width of 30 - 10 = 20 and a height of 50 - 20 = 30.
  EXPECT_EQ(v->viewToArtboardRect(Rect(10, 20, 20, 30)),
            ArtboardRect(qdn::aip::ArtboardRect(10 * s, 20 * s, 30 * s, 50 * s)));
  // The unscaled conversions agree: the host applies the scale itself.
  EXPECT_EQ(v->artboardToViewPointUnscaled(ArtboardPoint(40 * s, 60 * s)), Point(40, 60));
  EXPECT_EQ(v->viewToArtboardPointUnscaled(Point(2.5, -2.5)), ArtboardPoint(3 * s, -3 * s));
  EXPECT_EQ(v->artboardToViewRectUnscaled(ArtboardRect(qdn::aip::ArtboardRect(10 * s, 20 * s, 30 * s, 50 * s))),
            Rect(10, 20, 20, 30));
  EXPECT_EQ(v->viewToArtboardRectUnscaled(Rect(10, 20, 20, 30)),
            ArtboardRect(qdn::aip::ArtboardRect(10 * s, 20 * s, 30 * s, 50 * s)));
  // The results equal those of the scaled conversions, so the call log is what proves that
  // functions 54 and 55 were used.
  EXPECT_TRUE(host().wasCalled(kViewSuite, kViewVersion, 54));
  EXPECT_TRUE(host().wasCalled(kViewSuite, kViewVersion, 55));
}

TEST_P(DocumentViewHandleTest, UnscaledConversionsFallBackToTheScaledOnes) {
  state().bounds = AIRealRect{0, 0, 400, -300};
  auto v = view();
  fail(54);
  fail(55);
  const double s = scale();
  // The log is emptied so that the check for functions 7 and 8 below counts calls made by the
  // fallback alone. The refusals of 54 and 55 stay in force.
  host().clearLog();
  EXPECT_EQ(v->artboardToViewPointUnscaled(ArtboardPoint(40 * s, 60 * s)), Point(40, 60));
  EXPECT_EQ(v->viewToArtboardPointUnscaled(Point(2.5, -2.5)), ArtboardPoint(3 * s, -3 * s));
  EXPECT_EQ(v->viewToArtboardRectUnscaled(Rect(10, 20, 20, 30)),
            ArtboardRect(qdn::aip::ArtboardRect(10 * s, 20 * s, 30 * s, 50 * s)));
  EXPECT_TRUE(host().wasCalled(kViewSuite, kViewVersion, 7));
  EXPECT_TRUE(host().wasCalled(kViewSuite, kViewVersion, 8));
}

// The bounds and the zoom level the host refused are zero; a refused
// centre, zoom, mode or conversion is raised, never answered as zero.
TEST_P(DocumentViewHandleTest, OtherFailuresAreRaisedTheBoundsToo) {
  auto v = view();
  // The handle is made before the refusals. Functions 0, 1, 3 and 4 are the bounds, centre, zoom
  // level and zoom, 7 and 8 the two conversions, 14 the mode. Each query below raises its refusal,
  // the bounds and the zoom level included.
  for (int function : {0, 1, 3, 4, 7, 8, 14}) fail(function);
  EXPECT_THROW(v->bounds(), ai::Error);
  EXPECT_THROW(v->zoomLevel(), ai::Error);
  EXPECT_THROW(v->center(), ai::Error);
  EXPECT_THROW(v->zoom(), ai::Error);
  EXPECT_THROW(v->viewMode(), ai::Error);
  EXPECT_THROW(v->artboardToViewPoint(ArtboardPoint(4, 4)), ai::Error);
  EXPECT_THROW(v->viewToArtboardPoint(Point(4, 4)), ai::Error);
}

TEST_P(DocumentViewHandleTest, AnEmptyHandleGivesZeroValuesAndCallsNoHost) {
  DocumentView empty;
  host().clearLog();
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.viewHandle(), nullptr);
  EXPECT_EQ(empty.bounds(), ArtboardRect());
  EXPECT_EQ(empty.center(), ArtboardPoint());
  EXPECT_EQ(empty.zoom(), 0);
  EXPECT_EQ(empty.zoomLevel(), 0);
  EXPECT_EQ(empty.viewMode(), 0);
  ArtboardPoint point(1, 1);
  qdn::core::Angle angle;
  EXPECT_FALSE(empty.rotation(point, angle));
  // An empty handle leaves the caller's point as it was, unlike a refused query on a real view,
  // which replaces it with the bounds origin.
  EXPECT_EQ(point, ArtboardPoint(1, 1));
  empty.setCenter(ArtboardPoint(1, 1));
  empty.setZoom(2);
  empty.setZoomLevel(2);
  empty.setViewMode(20);
  empty.setRotation(point, angle);
  empty.resetRotation();
  EXPECT_EQ(empty.artboardToViewPoint(ArtboardPoint(4, 4)), Point());
  EXPECT_EQ(empty.viewToArtboardRectUnscaled(Rect(1, 1, 1, 1)), ArtboardRect());
  // Reading the bounds, setting the centre and setting the rotation stand for the rest here: a sum
  // of zero means none of the three reached the host.
  EXPECT_EQ(host().callCount(kViewSuite, kViewVersion, 0) + host().callCount(kViewSuite, kViewVersion, 2) +
                host().callCount(kViewSuite, kViewVersion, 51),
            0u);
  EXPECT_TRUE(empty == DocumentView());
}

// A view held across its document's closing: every call answers as an
// empty handle's does, and raises nothing; the zoom level's calls are no
// exception.
TEST_P(DocumentViewHandleTest, AViewHeldAcrossItsDocumentsClosingAnswersAsAnEmptyOne) {
  auto held = view();
  DocumentView& v = *held;
  const DocumentView empty;
  // The handle outlives its document from here on, so its host view is gone while its record still
  // exists.
  ASSERT_TRUE(vhost::Documents::instance().close(document));
  document = nullptr;
  struct Row {
    const char* what;
    // Whether the held view answered as the empty one.
    std::function<bool()> same;
  };
  const ArtboardPoint at(4, 4);
  const Point pixel(4, 4);
  const ArtboardRect area(qdn::aip::ArtboardRect(1, 1, 2, 2));
  const Rect pixels(1, 1, 2, 2);
  // The queries compare with what the empty handle answers. The setters have nothing to compare,
  // so the comma expression gives true and only a raised error fails their rows.
  const Row rows[] = {
      {"bounds", [&] { return v.bounds() == empty.bounds(); }},
      {"center", [&] { return v.center() == empty.center(); }},
      {"zoom", [&] { return v.zoom() == empty.zoom(); }},
      {"zoomLevel", [&] { return v.zoomLevel() == empty.zoomLevel(); }},
      // The bridge's zero mode is the host's first, the preview.
      {"viewMode", [&] { return v.viewMode() == qdn::core::ViewModePreview; }},
      {"rotation",
       [&] {
         // The point is not compared, only the false result and the zero angle.
         ArtboardPoint point;
         qdn::core::Angle angle;
         return !v.rotation(point, angle) && angle == qdn::core::Angle();
       }},
      {"artboardToViewPoint", [&] { return v.artboardToViewPoint(at) == empty.artboardToViewPoint(at); }},
      {"viewToArtboardPoint", [&] { return v.viewToArtboardPoint(pixel) == empty.viewToArtboardPoint(pixel); }},
      {"artboardToViewRect", [&] { return v.artboardToViewRect(area) == empty.artboardToViewRect(area); }},
      {"viewToArtboardRect", [&] { return v.viewToArtboardRect(pixels) == empty.viewToArtboardRect(pixels); }},
      {"artboardToViewPointUnscaled",
       [&] { return v.artboardToViewPointUnscaled(at) == empty.artboardToViewPointUnscaled(at); }},
      {"viewToArtboardPointUnscaled",
       [&] { return v.viewToArtboardPointUnscaled(pixel) == empty.viewToArtboardPointUnscaled(pixel); }},
      {"artboardToViewRectUnscaled",
       [&] { return v.artboardToViewRectUnscaled(area) == empty.artboardToViewRectUnscaled(area); }},
      {"viewToArtboardRectUnscaled",
       [&] { return v.viewToArtboardRectUnscaled(pixels) == empty.viewToArtboardRectUnscaled(pixels); }},
      {"setCenter", [&] { return v.setCenter(at), true; }},
      {"setZoom", [&] { return v.setZoom(2), true; }},
      {"setZoomLevel", [&] { return v.setZoomLevel(2), true; }},
      {"setViewMode", [&] { return v.setViewMode(20), true; }},
      {"setRotation", [&] { return v.setRotation(at, qdn::core::Angle()), true; }},
      {"resetRotation", [&] { return v.resetRotation(), true; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // If the call raises, this stays false, so such a row fails both expectations and the trace
    // names it.
    bool same = false;
    EXPECT_NO_THROW(same = row.same());
    EXPECT_TRUE(same);
  }
}

// A view of an open document that is no longer the current one: each
// call's host answer refused alone raises where it raises on the current
// document's view, and answers as that view does where it does not.
TEST_P(DocumentViewHandleTest, ARefusalOnAnotherOpenDocumentsViewAnswersAsOnTheCurrentOnes) {
  // The handle is taken while its document is current. Opening the second document below makes
  // that one current and leaves this one open behind it.
  std::unique_ptr<DocumentView> held(qdn::core::currentDocumentView());
  ASSERT_TRUE(held && held->viewHandle() == document->view());
  vhost::Document* other = open(R"({ "name": "Other", "layers": [ { "name": "Layer 1" } ] })");
  ASSERT_NE(other, document);
  std::unique_ptr<DocumentView> current(qdn::core::currentDocumentView());
  ASSERT_TRUE(current && current->viewHandle() == other->view());
  struct Row {
    const char* what;
    // The host function refused.
    int function;
    std::function<void(DocumentView&)> call;
  };
  const ArtboardPoint at(4, 4);
  const Point pixel(4, 4);
  const ArtboardRect area(qdn::aip::ArtboardRect(1, 1, 2, 2));
  const Rect pixels(1, 1, 2, 2);
  // A row names the one host function its call depends on. The rectangle rows repeat the point
  // rows' numbers because a rectangle is converted through two of its corners.
  const Row rows[] = {
      {"bounds", 0, [](DocumentView& v) { v.bounds(); }},
      {"center", 1, [](DocumentView& v) { v.center(); }},
      {"setCenter", 2, [&](DocumentView& v) { v.setCenter(at); }},
      {"zoomLevel", 3, [](DocumentView& v) { v.zoomLevel(); }},
      {"zoom", 4, [](DocumentView& v) { v.zoom(); }},
      {"setZoom", 5, [](DocumentView& v) { v.setZoom(2); }},
      {"setZoomLevel", 6, [](DocumentView& v) { v.setZoomLevel(2); }},
      {"artboardToViewPoint", 7, [&](DocumentView& v) { v.artboardToViewPoint(at); }},
      {"artboardToViewRect", 7, [&](DocumentView& v) { v.artboardToViewRect(area); }},
      {"viewToArtboardPoint", 8, [&](DocumentView& v) { v.viewToArtboardPoint(pixel); }},
      {"viewToArtboardRect", 8, [&](DocumentView& v) { v.viewToArtboardRect(pixels); }},
      {"setViewMode", 13, [](DocumentView& v) { v.setViewMode(20); }},
      {"viewMode", 14, [](DocumentView& v) { v.viewMode(); }},
      {"setRotation", 51, [&](DocumentView& v) { v.setRotation(at, qdn::core::Angle()); }},
      {"rotation", 52,
       [](DocumentView& v) {
         ArtboardPoint point;
         qdn::core::Angle angle;
         v.rotation(point, angle);
       }},
      {"resetRotation", 53, [](DocumentView& v) { v.resetRotation(); }},
      {"artboardToViewPointUnscaled", 54, [&](DocumentView& v) { v.artboardToViewPointUnscaled(at); }},
      {"artboardToViewRectUnscaled", 54, [&](DocumentView& v) { v.artboardToViewRectUnscaled(area); }},
      {"viewToArtboardPointUnscaled", 55, [&](DocumentView& v) { v.viewToArtboardPointUnscaled(pixel); }},
      {"viewToArtboardRectUnscaled", 55, [&](DocumentView& v) { v.viewToArtboardRectUnscaled(pixels); }},
  };
  // Refuses a single function, makes the call and reports whether that refusal came out. Clearing
  // the failures before and after keeps one row's refusal from reaching the next.
  const auto raises = [&](const Row& row, DocumentView& v) {
    host().clearFailures();
    fail(row.function);
    bool raised = false;
    try {
      row.call(v);
    } catch (const ai::Error& error) {
      // An error with another code counts as not raised, so a different failure cannot pass for
      // the planted one.
      raised = error.code() == kSPBadParameterError;
    }
    host().clearFailures();
    return raised;
  };
  // Comparing the two views would also succeed if neither ever raised. The count rules that out.
  int raisedOnTheCurrent = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const bool onCurrent = raises(row, *current);
    raisedOnTheCurrent += onCurrent;
    EXPECT_EQ(raises(row, *held), onCurrent);
  }
  // The table holds raising calls: of its 20, rotation and the four
  // unscaled conversions alone answer a refusal without raising.
  EXPECT_EQ(raisedOnTheCurrent, 15);
}

// Whether a refused view's document is open is asked of the document list:
// the list's refusal is raised in the view's refusal's place, for another
// open document's view and for a closed document's alike.
TEST_P(DocumentViewHandleTest, TheDocumentListsRefusalAskedAboutAViewIsRaised) {
  std::unique_ptr<DocumentView> held(qdn::core::currentDocumentView());
  ASSERT_TRUE(held);
  vhost::Document* other = open(R"({ "name": "Other", "layers": [ { "name": "Layer 1" } ] })");
  // A code different from the one fail() uses shows which of the two refusals was raised.
  const SPErr listRefused = SPFourCC("LIST");
  // The two list functions are refused one at a time, since a refusal of either one must come
  // through.
  for (int listFunction : {0, 1}) {
    SCOPED_TRACE(listFunction);
    fail(1);
    host().failFunction(kAIDocumentListSuite, kAIDocumentListSuiteVersion, listFunction, listRefused);
    try {
      held->center();
      ADD_FAILURE() << "nothing raised";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), listRefused);
    }
    host().clearFailures();
  }
  // Answered, the list tells the document open and the view's refusal is
  // raised; once the document is closed, the view answers zero values.
  fail(1);
  // With the list answering again, the document is found open and the error is the view's own.
  EXPECT_THROW(held->center(), ai::Error);
  host().clearFailures();
  // The held handle now belongs to a closed document, while the member moves on to the one still
  // open.
  ASSERT_TRUE(vhost::Documents::instance().close(document));
  document = other;
  fail(1);
  EXPECT_EQ(held->center(), ArtboardPoint());
}

TEST_P(DocumentViewHandleTest, HandlesOfOneViewShareOneRecord) {
  auto first = view();
  auto second = view();
  EXPECT_TRUE(*first == *second);
  EXPECT_EQ(recordCount(), 2);
  DocumentView copy(*first);
  EXPECT_EQ(recordCount(), 3);
  DocumentView other;
  // An empty handle has no share in the record, so the count stays at 3 until the assignment below
  // makes it 4.
  EXPECT_TRUE(other != copy);
  other = copy;
  EXPECT_TRUE(other == *second);
  EXPECT_EQ(recordCount(), 4);
  // A second view of the document is another record.
  const AIDocumentViewHandle more = document->addView();
  qdn::aip::DocumentView wrapper(more);
  std::unique_ptr<DocumentView> third(qdn::core::documentViewOf(&wrapper));
  EXPECT_TRUE(*third != *first);
  EXPECT_EQ(third->viewHandle(), more);
  // Through the wrap helper, in caller storage.
  alignas(DocumentView) unsigned char storage[sizeof(DocumentView)];
  // wrapDocumentView takes the pointer by reference and sets it to null, so the test must not
  // delete the wrapper itself.
  qdn::aip::DocumentView* passed = new qdn::aip::DocumentView(document->view());
  DocumentView* wrapped = qdn::core::wrapDocumentView(storage, passed);
  EXPECT_EQ(passed, nullptr);  // the record had its wrapper already
  EXPECT_TRUE(*wrapped == *first);
  // Raw storage runs no destructor by itself. Without this call the handle's reference would stay
  // and TearDown would find the record.
  wrapped->~DocumentView();
  first.reset();
  second.reset();
  // Of the five references to the first view's record, the wrapped one, first and second are gone.
  // copy and other remain.
  EXPECT_EQ(recordCount(), 2);
}

// The document's current view wrapper is replaced by its next call: a
// handle made from it holds a wrapper of its own and stays usable.
TEST_P(DocumentViewHandleTest, AHandleOfTheCurrentViewOutlivesTheDocumentsCache) {
  std::unique_ptr<DocumentView> current(qdn::core::currentDocumentView());
  ASSERT_NE(current, nullptr);
  qdn::aip::Document* hostDocument = qdn::aip::Illustrator::instance()->currentDocument();
  ASSERT_NE(hostDocument, nullptr);
  qdn::aip::DocumentView* cached = hostDocument->currentView(qdntest::NoRefusal());
  EXPECT_TRUE(*current == *std::unique_ptr<DocumentView>(qdn::core::documentViewOf(cached)));
  // This call replaces the document's cached wrapper, so the pointer taken above must not be used
  // after it. The checks that follow go through the handle.
  hostDocument->currentView(qdntest::NoRefusal());
  EXPECT_EQ(current->viewHandle(), document->view());
  EXPECT_EQ(current->center(), ArtboardPoint(25 * scale(), -50 * scale()));
}

TEST_P(DocumentViewHandleTest, DumpLinesShowTheChanges) {
  auto v = view();
  // The dump shows host values: the zoom is multiplied back to 2, code 20 is mode 1, and -90
  // degrees turns into 90.
  v->setZoom(2 / scale());
  v->setViewMode(20);
  v->setRotation(ArtboardPoint(0, 0), qdn::core::Angle(-90, qdn::core::Angle::Degrees));
  bool found = false;
  for (const std::string& line : vhost::detailLines(*document)) {
    // Searching backwards from position 0 can match only at the start of the line, so this keeps
    // just the line of view 0.
    if (line.rfind("view: 0 ", 0) != 0) continue;
    found = true;
    // The spaces on both sides keep a longer number, such as 25, from matching.
    EXPECT_NE(line.find(" zoom=2 "), std::string::npos) << line;
    EXPECT_NE(line.find(" mode=1 "), std::string::npos) << line;
    EXPECT_NE(line.find(" rotation=90"), std::string::npos) << line;
  }
  // Without this the test would pass when the dump has no line for the view.
  EXPECT_TRUE(found);
}

}  // namespace qdncoreDocumentViewTest
}  // namespace
