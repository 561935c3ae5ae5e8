// Annotations: the event dispatcher's answers to annotation messages, the
// invalidation of every view, and the drawer's font and colour; through the
// simulated host's views, annotators and drawers.

#include "qdnaipAnnotations.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestPlugin.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipColor.h"
#include "qdnaipEventDispatcher.h"
#include "vhAnnotations.h"
#include "vhApplication.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhMessages.h"
#include "vhViews.h"

namespace {

using qdn::aip::EventDispatcher;

// The dispatcher's two answers are named here so that the expectations compare with its own
// constants and not with literal numbers.
constexpr int32_t kHandled = EventDispatcher::kHandled;
constexpr int32_t kNotHandled = EventDispatcher::kNotHandled;

// An annotator of the simulated host; runs `onDraw` when it draws.
class TestAnnotator : public qdn::aip::Annotator {
 public:
  TestAnnotator(const std::string& name, std::function<void()> onDraw = {})
      : handle_(vhost::Annotations::instance().newAnnotator(name)), name_(name), onDraw_(std::move(onDraw)) {}
  // The draw is counted before the callback runs, so draw() itself reads no member once a callback
  // that tears things down has returned.
  void draw() override {
    ++draws;
    // The test is needed because calling an empty std::function throws std::bad_function_call, and
    // onDraw is empty unless a test passes one.
    if (onDraw_) onDraw_();
  }
  AIAnnotatorHandle handle() const override { return handle_; }
  std::string name() const override { return name_; }

  int draws = 0;

 private:
  AIAnnotatorHandle handle_;
  std::string name_;
  std::function<void()> onDraw_;
};

// Drives the dispatcher with annotation records made for the simulated host and then reads what
// the host noted: drawer settings, invalidations and suite calls. A test that draws or invalidates
// first opens a document, since the views and drawers hang on it.
class AnnotationsTest : public qdntest::TestPlugin {
 protected:
  EventDispatcher& dispatcher() { return *plugin->eventDispatcher(); }
  // The document is handed over to the simulated host and only its view is kept. Opening it also
  // serves settingsDuringDraw(), which takes the current document and dereferences it unchecked.
  AIDocumentViewHandle openDocument() {
    return vhost::Documents::instance().open(std::make_unique<vhost::Document>("Doc"))->view();
  }
  // The annotator is made with new and not deleted here; the returned pointer is for reading draws
  // and handle(). The registration test shows the two cases where the caller must free it: after
  // unregisterAnnotator() hands it back, and after another annotator of the same name has taken
  // its place.
  TestAnnotator* registerAnnotator(const std::string& name, std::function<void()> onDraw = {}) {
    auto* annotator = new TestAnnotator(name, std::move(onDraw));
    dispatcher().registerAnnotator(annotator);
    return annotator;
  }
  // Hands out the host's list by reference, so each call sees everything invalidated since the
  // last clearInvalidations().
  const std::vector<vhost::Views::Invalidation>& invalidations() {
    return vhost::Views::instance().invalidations();
  }
  // What `draw` sets on the drawer while an annotator draws over the current
  // document's view.
  std::vector<std::string> settingsDuringDraw(std::function<void()> draw) {
    AIDocumentViewHandle view = vhost::Documents::instance().current()->view();
    AIAnnotatorDrawer drawer = vhost::Annotations::instance().newDrawer(view);
    // The two marks cut out what the dispatcher sets itself around a drawing. It makes five
    // settings before the annotator draws and one after, so a draw that calls setDrawerFont(2)
    // gives first = 5 and last = 7, and only "font Tahoma Bold" and "font size 12" are returned.
    // An annotator that is never drawn leaves both at 0 and the result empty.
    size_t first = 0;
    size_t last = 0;
    TestAnnotator annotator("Drawing", [&] {
      first = drawer->settings.size();
      draw();
      last = drawer->settings.size();
    });
    dispatcher().registerAnnotator(&annotator);
    // One small rectangle is enough, but it cannot be left out: a drawing request without
    // rectangles is answered without drawing.
    vhost::AnnotationRecord record(annotator.handle(), view, kAIDrawRequest, {{0, 1, 1, 0}}, drawer);
    dispatcher().handleAnnotation(&record.record());
    // The annotator lives on the stack, so the dispatcher must let go of it before this function
    // returns; the name has to match the one given above.
    dispatcher().unregisterAnnotator("Drawing");
    return std::vector<std::string>(drawer->settings.begin() + first, drawer->settings.begin() + last);
  }
  // Counts the calls to the drawer suite in the host's log whatever the function, so a test that
  // expects none must clear the log first.
  size_t drawerCalls() {
    size_t n = 0;
    for (const vhost::SuiteCall& call : host().calls())
      if (call.suite == kAIAnnotatorDrawerSuite) ++n;
    return n;
  }
};

// --- Answers to annotation messages ----------------------------------------------------------

TEST_F(AnnotationsTest, ADrawingRequestDrawsWithTheDrawerSetToTahomaBlack) {
  AIDocumentViewHandle view = openDocument();
  AIAnnotatorDrawer drawer = vhost::Annotations::instance().newDrawer(view);
  AIAnnotatorDrawer inside = nullptr;
  // The drawer is noted from inside the drawing because the dispatcher has a current one only for
  // that time: the checks before and after the message find it null.
  TestAnnotator* annotator = registerAnnotator("Marks", [&] { inside = dispatcher().currentDrawer(); });
  vhost::AnnotationRecord record(annotator->handle(), view, kAIDrawRequest, {{0, 10, 10, 0}}, drawer);
  EXPECT_EQ(dispatcher().currentDrawer(), nullptr);
  EXPECT_EQ(dispatcher().handleMessage(kCallerAIAnnotation, kSelectorAIDrawAnnotation, &record.record()), kHandled);
  EXPECT_EQ(annotator->draws, 1);
  EXPECT_EQ(inside, drawer);
  EXPECT_EQ(dispatcher().currentDrawer(), nullptr);
  // The annotator sets nothing itself, so all six settings are the dispatcher's. The first five
  // come before the drawing and the second "line width 1" after it, which is why the shutdown test
  // below ends with five.
  const std::vector<std::string> expected = {"font Tahoma", "font size 12", "color 0 0 0", "opacity 1",
                                             "line width 1", "line width 1"};
  EXPECT_EQ(drawer->settings, expected);
}

// A drawing that shuts the plug-in down: the annotator has drawn, and
// nothing more reaches the host through the suites the shutdown gave back.
TEST_F(AnnotationsTest, ADrawingThatShutsThePluginDownCallsTheHostNoMore) {
  ASSERT_EQ(plugin->startup(), 0);
  AIDocumentViewHandle view = openDocument();
  AIAnnotatorDrawer drawer = vhost::Annotations::instance().newDrawer(view);
  EventDispatcher* events = &dispatcher();
  // The count is kept in the test and not read from the annotator, which is registered with a
  // dispatcher that the shutdown inside the drawing cleans up.
  int draws = 0;
  TestAnnotator* annotator = registerAnnotator("Quitting", [&] {
    ++draws;
    EXPECT_EQ(plugin->shutdown(), 0);
  });
  vhost::AnnotationRecord record(annotator->handle(), view, kAIDrawRequest, {{0, 10, 10, 0}}, drawer);
  EXPECT_EQ(events->handleMessage(kCallerAIAnnotation, kSelectorAIDrawAnnotation, &record.record()), kHandled);
  EXPECT_EQ(draws, 1);
  // A count of 0 means the shutdown has given the drawer suite back while the dispatcher was still
  // in the middle of the message.
  EXPECT_EQ(host().acquireCount(kAIAnnotatorDrawerSuite, kAIAnnotatorDrawerSuiteVersion), 0);
  for (const vhost::SuiteCall& call : host().callsThroughReleasedSuites())
    ADD_FAILURE() << "called after its release: \"" << call.suite << "\" function " << call.function;
  // The second "line width 1", which normally follows the drawing, is absent: setting it would go
  // through the released suite.
  const std::vector<std::string> beforeTheDrawing = {"font Tahoma", "font size 12", "color 0 0 0", "opacity 1",
                                                     "line width 1"};
  EXPECT_EQ(drawer->settings, beforeTheDrawing);
}

TEST_F(AnnotationsTest, RequestsThatNeedNothingAreAnsweredWithoutTheAnnotator) {
  AIDocumentViewHandle view = openDocument();
  AIAnnotatorDrawer drawer = vhost::Annotations::instance().newDrawer(view);
  TestAnnotator* annotator = registerAnnotator("Marks");
  // The host knows this handle, but no annotator with it is registered with the dispatcher.
  const AIAnnotatorHandle stranger = vhost::Annotations::instance().newAnnotator("Stranger");
  struct Row {
    const char* name;
    AIAnnotatorHandle annotator;
    AIDocumentViewHandle view;
    std::vector<AIRealRect> rects;
    AIAnnotatorDrawer drawer;
    int32_t result;
  };
  // The first two rows differ only in their rectangles and so fix which check wins: without
  // rectangles the answer is kHandled even for an unknown annotator, and with one rectangle the
  // same annotator gives kNotHandled. The last two rows name a registered annotator, so a missing
  // view or drawer alone stops the drawing.
  const Row rows[] = {
      {"drawing without rectangles, even for an unknown annotator", stranger, view, {}, drawer, kHandled},
      {"drawing for an unknown annotator", stranger, view, {{0, 1, 1, 0}}, drawer, kNotHandled},
      {"drawing without a view", annotator->handle(), nullptr, {{0, 1, 1, 0}}, drawer, kHandled},
      {"drawing without a drawer", annotator->handle(), view, {{0, 1, 1, 0}}, nullptr, kHandled},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vhost::AnnotationRecord record(row.annotator, row.view, kAIDrawRequest, row.rects, row.drawer);
    EXPECT_EQ(dispatcher().handleAnnotation(&record.record()), row.result);
  }
  EXPECT_EQ(annotator->draws, 0);
  EXPECT_TRUE(drawer->settings.empty());
  EXPECT_EQ(dispatcher().handleAnnotation(nullptr), kHandled);
}

TEST_F(AnnotationsTest, WithoutADocumentNothingIsDrawn) {
  TestAnnotator* annotator = registerAnnotator("Marks");
  // The drawer is not null, so it is not a missing drawer that stops the drawing. It points at
  // nothing readable, so the request has to be answered before the drawer is used.
  vhost::AnnotationRecord record(annotator->handle(), nullptr, kAIDrawRequest, {{0, 1, 1, 0}},
                                 reinterpret_cast<AIAnnotatorDrawer>(0x1));
  EXPECT_EQ(dispatcher().handleAnnotation(&record.record()), kHandled);
  EXPECT_EQ(annotator->draws, 0);
}

TEST_F(AnnotationsTest, AnInvalidationRequestInvalidatesEveryViewWhateverItsRectangles) {
  AIDocumentViewHandle view = openDocument();
  TestAnnotator* annotator = registerAnnotator("Marks");
  // Some other message goes first and the list is cleared after it, so that the single
  // invalidation counted below comes from the request alone.
  dispatcher().handleMessage("Settle", "View", nullptr);
  vhost::Views::instance().clearInvalidations();
  // The empty list of rectangles matters here: it would end a drawing request at once, but an
  // invalidation still reaches the view.
  vhost::AnnotationRecord record(annotator->handle(), view, kAIInvalidateRequest, {}, nullptr);
  EXPECT_EQ(dispatcher().handleAnnotation(&record.record()), kHandled);
  ASSERT_EQ(invalidations().size(), 1u);
  EXPECT_EQ(invalidations()[0].view, view);
  EXPECT_EQ(annotator->draws, 0);
}

// --- Invalidation ---------------------------------------------------------------------------

TEST_F(AnnotationsTest, InvalidatingRedrawsTheWholeVisibleAreaOfTheView) {
  AIDocumentViewHandle view = openDocument();
  vhost::ViewState& state = vhost::Views::instance().state(view);
  // The bounds are 400 wide (100 to 500) and 300 high (50 down to -250). At a zoom of 1.5 that
  // makes 600 by 450, and the expected rectangle starts at 0, 0 and not at the bounds' own corner.
  state.bounds = AIRealRect{100, 50, 500, -250};
  state.zoom = 1.5;
  qdn::aip::invalidateAnnotations();
  ASSERT_EQ(invalidations().size(), 1u);
  const AIRect& rect = invalidations()[0].rect;
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 600);
  EXPECT_EQ(rect.bottom, 450);
}

TEST_F(AnnotationsTest, EveryViewIsInvalidatedWithItsOwnVisibleArea) {
  vhost::Document* document = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Doc"));
  document->addView();
  document->addView();
  const std::vector<AIDocumentViewHandle> views = document->views();
  for (size_t k = 0; k < views.size(); ++k) {
    vhost::ViewState& state = vhost::Views::instance().state(views[k]);
    // Each view gets its own width, 100, 200 and 300, so an area computed once and used for all
    // three would show. The invalidations are expected in the order of views().
    state.bounds = AIRealRect{0, 0, 100.0 * (k + 1), -50};
  }
  qdn::aip::invalidateAnnotations();
  ASSERT_EQ(invalidations().size(), 3u);
  for (size_t k = 0; k < views.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(invalidations()[k].view, views[k]);
    EXPECT_EQ(invalidations()[k].rect.right, static_cast<int32_t>(100 * (k + 1)));
    EXPECT_EQ(invalidations()[k].rect.bottom, 50);
  }
}

// The host's refusal of the views, a view or its conversion invalidates
// nothing of that view and is raised, never read as no view.
TEST_F(AnnotationsTest, InvalidatingRaisesTheHostsRefusal) {
  openDocument();
  const struct {
    const char* what;
    int function;
  } refusals[] = {{"the count", 9}, {"the view", 10}, {"the conversion", 7}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    // The refusal holds for one call, so each pass meets only its own, and the last call after the
    // loop succeeds without clearing anything.
    host().failFunction(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, refusal.function, qdntest::kRefused, 1);
    try {
      qdn::aip::invalidateAnnotations();
      ADD_FAILURE() << "a refusal read as no view";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), qdntest::kRefused);
    }
  }
  // Checked after all three refusals: a partly done invalidation from any of them would still be
  // in the list.
  EXPECT_TRUE(invalidations().empty());
  qdn::aip::invalidateAnnotations();
  EXPECT_EQ(invalidations().size(), 1u);
}

// --- The drawer's font and colour ----------------------------------------------------------------

TEST_F(AnnotationsTest, DrawerFontsByStyleFallBackToTahoma) {
  openDocument();
  struct Row {
    int32_t style;
    std::vector<std::string> fonts;  // the host's font list
    std::vector<std::string> settings;
  };
  const std::vector<std::string> all = {"Tahoma", "Tahoma Bold", "Verdana Italic", "Verdana Bold Italic"};
  // Styles 1 to 8 pick the face and the size separately, and any other number acts like 0. If the
  // host lacks the face, Tahoma takes its place but the size stays: style 7 without Verdana Italic
  // gives Tahoma at 9.5. If Tahoma is missing too, no font is set and only the size reaches the
  // drawer.
  const Row rows[] = {
      {0, all, {"font Tahoma", "font size 12"}},
      {1, all, {"font Tahoma", "font size 12"}},
      {2, all, {"font Tahoma Bold", "font size 12"}},
      {3, all, {"font Verdana Italic", "font size 11.5"}},
      {4, all, {"font Verdana Bold Italic", "font size 11.5"}},
      {5, all, {"font Tahoma", "font size 10.5"}},
      {6, all, {"font Tahoma Bold", "font size 10.5"}},
      {7, all, {"font Verdana Italic", "font size 9.5"}},
      {8, all, {"font Verdana Bold Italic", "font size 9.5"}},
      {9, all, {"font Tahoma", "font size 12"}},
      {-1, all, {"font Tahoma", "font size 12"}},
      {7, {"Tahoma", "Sans"}, {"font Tahoma", "font size 9.5"}},
      {2, {"Sans"}, {"font size 12"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.style);
    vhost::Application::instance().setFonts(row.fonts, 0);
    EXPECT_EQ(settingsDuringDraw([&] { qdn::aip::setDrawerFont(row.style); }), row.settings);
  }
}

TEST_F(AnnotationsTest, TheDrawerColourIsSixteenBitChannelsAndTheOpacity) {
  openDocument();
  // A channel is scaled to 65535 and rounded: 1 gives 65535, and 0.5 gives 32767.5, which becomes
  // 32768. The opacity is passed on unscaled.
  EXPECT_EQ(settingsDuringDraw([] { qdn::aip::setDrawerColor(qdn::aip::Color(1, 0.5, 0, 0.25)); }),
            (std::vector<std::string>{"color 65535 32768 0", "opacity 0.25"}));
}

TEST_F(AnnotationsTest, OutsideADrawingRequestTheDrawerIsLeftAlone) {
  openDocument();
  // The log is cleared so that drawerCalls() counts only the two setters below, which find no
  // current drawer and must not call the host.
  host().clearLog();
  qdn::aip::setDrawerFont(2);
  qdn::aip::setDrawerColor(qdn::aip::Color::black());
  EXPECT_EQ(drawerCalls(), 0u);
}

// --- Registration -------------------------------------------------------------------------------

TEST_F(AnnotationsTest, AnnotatorsAreFoundAndHandedBackByName) {
  TestAnnotator* first = registerAnnotator("Marks");
  EXPECT_EQ(dispatcher().annotatorNamed("Marks"), first);
  // The test takes the first annotator over before the second replaces it, because the dispatcher
  // drops a replaced one without deleting it; were it to delete it, this would free it twice.
  std::unique_ptr<TestAnnotator> replaced(first);
  TestAnnotator* second = registerAnnotator("Marks");
  EXPECT_EQ(dispatcher().annotatorNamed("Marks"), second);
  EXPECT_EQ(dispatcher().annotatorNamed("Other"), nullptr);
  // Unregistering hands the ownership back, so the result goes straight into a unique_ptr. A
  // second call under the same name finds nothing and answers null.
  std::unique_ptr<qdn::aip::Annotator> back(dispatcher().unregisterAnnotator("Marks"));
  EXPECT_EQ(back.get(), second);
  EXPECT_EQ(dispatcher().unregisterAnnotator("Marks"), nullptr);
}

}  // namespace
