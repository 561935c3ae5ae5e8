// The plug-in's handlers of the host's tool messages: the client's pre and
// post callbacks around the lower layers, the plug-in's current tool, the
// tool's own select, reselect and deselect callbacks and the filter of
// short drags. The plug-in handle runs in the test's process and the host's
// tool messages reach it through its entry point.

#include <AIDocumentView.h>
#include <AITool.h>
#include <AIUndo.h>
#include <SPBlocks.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "qdnRefusableCalls.h"
#include "qdnTestCorePlugin.h"
#include "qdnaipDocument.h"
#include "qdnaipIllustrator.h"
#include "qdncorePlugin.h"
#include "qdncoreTool.h"
#include "qdncoreToolData.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhMessages.h"
#include "vhObjects.h"
#include "vhToolbox.h"
#include "vhViews.h"
#include "winauto.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using qdn::core::Tool;
using qdntest::ActionCallback;
using Events = std::vector<std::string>;

class ToolHandlersTest : public qdntest::CorePlugin {
 protected:
  void SetUp() override {
    CorePlugin::SetUp();
    host().setEntryOverride(&PluginMain);
  }
  // Sends ("AI Tool", selector) for `handle` with the cursor at the host
  // point (h, v).
  SPErr send(AIToolHandle handle, const char* selector, double h = 0, double v = 0, size_t bufferBytes = 0) {
    vhost::ToolRecord record(handle, AIRealPoint{h, v}, true, bufferBytes);
    return host().send(kCallerAITool, selector, &record.record().d);
  }
  ActionCallback recording(const std::string& what) {
    return ActionCallback([this, what] { events.push_back(what); });
  }
  // Every pre and post callback of the plug-in records "pre NAME" or "post
  // NAME".
  void recordAround() {
    qdn::core::Plugin& p = plugin();
    p.setPreToolSelectCallback(recording("pre select"));
    p.setPostToolSelectCallback(recording("post select"));
    p.setPreToolReselectCallback(recording("pre reselect"));
    p.setPostToolReselectCallback(recording("post reselect"));
    p.setPreToolDeselectCallback(recording("pre deselect"));
    p.setPostToolDeselectCallback(recording("post deselect"));
    p.setPreToolTrackCursorCallback(recording("pre track"));
    p.setPostToolTrackCursorCallback(recording("post track"));
    p.setPreToolMouseDownCallback(recording("pre down"));
    p.setPostToolMouseDownCallback(recording("post down"));
    p.setPreToolMouseDragCallback(recording("pre drag"));
    p.setPostToolMouseDragCallback(recording("post drag"));
    p.setPreToolMouseUpCallback(recording("pre up"));
    p.setPostToolMouseUpCallback(recording("post up"));
    p.setPreToolDecreaseDiameterCallback(recording("pre smaller"));
    p.setPostToolDecreaseDiameterCallback(recording("post smaller"));
    p.setPreToolIncreaseDiameterCallback(recording("pre bigger"));
    p.setPostToolIncreaseDiameterCallback(recording("post bigger"));
    p.setPreToolEditOptionsCallback(recording("pre options"));
    p.setPostToolEditOptionsCallback(recording("post options"));
  }
  // The tool's own callbacks record "own NAME" (the seven that the lower
  // layers run, and the three the plug-in runs).
  void recordOwn(Tool& tool) {
    tool.setSelectCallback(recording("own select"));
    tool.setReselectCallback(recording("own reselect"));
    tool.setDeselectCallback(recording("own deselect"));
    tool.setTrackCursorCallback(recording("own track"));
    tool.setMouseDownCallback(recording("own down"));
    tool.setMouseDragCallback(recording("own drag"));
    tool.setMouseUpCallback(recording("own up"));
    tool.setDecreaseDiameterCallback(recording("own smaller"));
    tool.setIncreaseDiameterCallback(recording("own bigger"));
    tool.setEditOptionsCallback(recording("own options"));
  }
  void fullGesture(const Tool& tool) {
    send(tool.handle(), kSelectorAISelectTool);
    send(tool.handle(), kSelectorAIReselectTool);
    send(tool.handle(), kSelectorAITrackToolCursor);
    send(tool.handle(), kSelectorAIToolMouseDown, 0, 0);
    send(tool.handle(), kSelectorAIToolMouseDrag, 50, 0);
    send(tool.handle(), kSelectorAIToolMouseUp, 50, 0);
    send(tool.handle(), kSelectorAIToolDecreaseDiameter);
    send(tool.handle(), kSelectorAIToolIncreaseDiameter);
    send(tool.handle(), kSelectorAIEditToolOptions);
    send(tool.handle(), kSelectorAIDeselectTool);
  }
  Tool* pluginTool() { return plugin().tool(); }
  vhost::Document* openDocument(double scale = 1) {
    return qdntest::openDocument(R"({"name": "D", "scale": )" + std::to_string(scale) +
                                 R"(, "layers": [{"name": "L", "art": []}]})");
  }
  Events events;
};

TEST_F(ToolHandlersTest, WithoutCallbacksOnlyTheLowerLayersRun) {
  openDocument();
  Tool tool = Tool::add("Pen", 0, 10, 1, 2);
  recordOwn(tool);
  fullGesture(tool);
  EXPECT_EQ(events, (Events{"own select", "own reselect", "own track", "own down", "own drag", "own up",
                            "own smaller", "own bigger", "own options", "own deselect"}));
}

TEST_F(ToolHandlersTest, PreLowerOwnAndPostInThatOrder) {
  openDocument();
  Tool tool = Tool::add("Pen", 0, 10, 1, 2);
  recordAround();
  recordOwn(tool);
  fullGesture(tool);
  EXPECT_EQ(events, (Events{"pre select",   "own select",   "post select",  "pre reselect", "own reselect",
                            "post reselect", "pre track",   "own track",    "post track",   "pre down",
                            "own down",     "post down",    "pre drag",     "own drag",     "post drag",
                            "pre up",       "own up",       "post up",      "pre smaller",  "own smaller",
                            "post smaller", "pre bigger",   "own bigger",   "post bigger",  "pre options",
                            "own options",  "post options", "pre deselect", "own deselect", "post deselect"}));
}

TEST_F(ToolHandlersTest, ThePluginKeepsTheSelectedTool) {
  Tool pen = Tool::add("Pen", 0, 10, 1, 2);
  recordAround();
  EXPECT_TRUE(pluginTool()->isEmpty());
  pen.select();
  EXPECT_TRUE(*pluginTool() == pen);
  EXPECT_FALSE(pluginTool()->isEmpty());
  // A tool the host bridge does not know: the handle stays, both callbacks
  // run.
  events.clear();
  send(vhost::newTool("Stranger"), kSelectorAISelectTool);
  EXPECT_EQ(events, (Events{"pre select", "post select"}));
  EXPECT_TRUE(*pluginTool() == pen);
  send(pen.handle(), kSelectorAIDeselectTool);
  EXPECT_TRUE(pluginTool()->isEmpty());
}

struct DragCase {
  double zoom, scale;
  double dx, dy;  // in thresholds (2 / zoom of the view wrapper)
  bool passes;
};

// The view wrapper's zoom is the host's divided by the document's scale
// factor; the threshold is 2 / that, in the cursor's host units.
TEST_F(ToolHandlersTest, DragsNearTheMouseDownPointAreDropped) {
  const DragCase cases[] = {
      {1, 1, 1, 0, true},         {1, 1, 0.9995, 0.9995, false}, {1, 1, 0, 1, true},
      {2, 1, 1, 0.5, true},       {2, 1, 0.9995, 0.9995, false}, {1, 2, 1, 0, true},
      {1, 2, 0.9995, 0.9995, false}, {2, 2, 1, 0.9, true},       {2, 2, 0.9995, 0.9995, false},
      {2, 2, -1, 0, true},
  };
  Tool tool = Tool::add("Pen", 0, 10, 1, 2);
  int drags = 0;
  plugin().setPreToolMouseDragCallback(ActionCallback([&] { ++drags; }));
  for (const DragCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " scale " << c.scale << " dx " << c.dx << " dy " << c.dy);
    vhost::Document* document = openDocument(c.scale);
    ASSERT_NE(document, nullptr);
    document->viewState(document->view()).zoom = c.zoom;
    const double threshold = 2 / (c.zoom / c.scale);
    send(tool.handle(), kSelectorAIToolMouseDown, 100, -100);
    drags = 0;
    send(tool.handle(), kSelectorAIToolMouseDrag, 100 + c.dx * threshold, -(100 + c.dy * threshold));
    EXPECT_EQ(drags, c.passes ? 1 : 0);
    if (c.passes) {
      // Coming back near the mouse-down point drops the drag again.
      send(tool.handle(), kSelectorAIToolMouseDrag, 100 + 0.5 * threshold, -100);
      EXPECT_EQ(drags, 1);
    }
    vhost::Documents::instance().close(document);
  }
  // No document: not even the pre callback.
  drags = 0;
  send(tool.handle(), kSelectorAIToolMouseDrag, 500, 500);
  EXPECT_EQ(drags, 0);
}

// A point that is no number is no place the user pressed, and drags and
// mouse-ups belong to the gesture of a mouse-down: neither reaches a
// callback or has the host undo a step.
TEST_F(ToolHandlersTest, PointsThatAreNoNumberAndEventsOutsideAGestureReachNoCallback) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Event {
    const char* selector;
    double h, v;
  };
  struct Row {
    const char* what;
    std::vector<Event> events;
    Events seen;
    size_t undos;
  };
  const char* down = kSelectorAIToolMouseDown;
  const char* drag = kSelectorAIToolMouseDrag;
  const char* up = kSelectorAIToolMouseUp;
  const Row rows[] = {
      {"a whole gesture", {{down, 0, 0}, {drag, 50, 0}, {up, 50, 0}}, {"pre down", "pre drag", "pre up"}, 1},
      {"a drag without a mouse-down", {{drag, 50, 0}}, {}, 0},
      {"a mouse-up without a mouse-down", {{up, 50, 0}}, {}, 0},
      {"a second mouse-up", {{down, 0, 0}, {drag, 50, 0}, {up, 50, 0}, {up, 50, 0}},
       {"pre down", "pre drag", "pre up"}, 1},
      {"a drag after the mouse-up", {{down, 0, 0}, {up, 0, 0}, {drag, 80, 0}, {up, 80, 0}},
       {"pre down", "pre up"}, 1},
      {"a mouse-down at no number", {{down, nan, 0}, {drag, 50, 0}, {up, 50, 0}}, {}, 0},
      {"a mouse-down at infinity", {{down, 0, -inf}, {drag, 50, 0}, {up, 50, 0}}, {}, 0},
      {"drags at no number", {{down, 0, 0}, {drag, nan, 0}, {drag, 0, nan}, {drag, inf, 0}, {up, 0, 0}},
       {"pre down", "pre up"}, 1},
  };
  openDocument();
  Tool tool = Tool::add("Pen", 0, 10, 1, 2);
  tool.select();
  plugin().setPreToolMouseDownCallback(recording("pre down"));
  plugin().setPreToolMouseDragCallback(recording("pre drag"));
  plugin().setPreToolMouseUpCallback(recording("pre up"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    events.clear();
    const size_t before = host().callCount(kAIUndoSuite, kAIUndoSuiteVersion, 4);
    for (const Event& event : row.events) send(tool.handle(), event.selector, event.h, event.v);
    EXPECT_EQ(events, row.seen);
    EXPECT_EQ(host().callCount(kAIUndoSuite, kAIUndoSuiteVersion, 4) - before, row.undos);
  }
}

// The zoom sets the drag threshold: one that is no number above 0 lets a
// drag through as the zoom the host answers would, never drops every drag.
TEST_F(ToolHandlersTest, AZoomThatIsNoNumberAboveZeroDropsNoDrag) {
  vhost::Document* document = openDocument();
  Tool tool = Tool::add("Pen", 0, 10, 1, 2);
  tool.select();
  int drags = 0;
  plugin().setPreToolMouseDragCallback(ActionCallback([&] { ++drags; }));
  struct Row {
    const char* what;
    std::function<void()> setUp;
  };
  const Row rows[] = {
      {"answered", [] {}},
      {"zero", [document] { document->viewState(document->view()).zoom = 0; }},
      {"no number",
       [document] { document->viewState(document->view()).zoom = std::numeric_limits<double>::quiet_NaN(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    document->viewState(document->view()).zoom = 1;
    row.setUp();
    drags = 0;
    send(tool.handle(), kSelectorAIToolMouseDown, 100, -100);
    send(tool.handle(), kSelectorAIToolMouseDrag, 150, -100);
    send(tool.handle(), kSelectorAIToolMouseDrag, 100, -160);
    send(tool.handle(), kSelectorAIToolMouseUp, 100, -160);
    host().clearFailures();
    EXPECT_EQ(drags, 2);
  }
}

// A drag far from the mouse-down point and one near it, each host call of
// the drag's road refused alone (the calls taken from a clean run: the
// document, the view and the zoom of the filter, the cursor snap, the undo
// of the step before): the drag goes as in the clean run, or is dropped and
// the refusal told; never a drag the clean run drops, never one dropped
// untold.
TEST_F(ToolHandlersTest, EachRefusalOnADragsRoadGoesAsTheCleanRunOrIsToldAndDropped) {
  openDocument(2);
  Tool tool = Tool::add("Pen", 0, 10, 1, 2);
  recordAround();
  recordOwn(tool);
  const std::string told = "General plugin error: " + std::to_string(SPFourCC("FAIL")) + "\n";
  struct Row {
    const char* what;
    double h, v;
    bool delivered;  // in the clean run
  };
  const Row rows[] = {{"far", 60, -10, true}, {"near", 10.5, -10, false}};
  size_t refused = 0;
  for (const Row& row : rows) {
    // A gesture with one drag made, so that the drag undoes the step before.
    const auto ready = [&] {
      send(tool.handle(), kSelectorAISelectTool);
      send(tool.handle(), kSelectorAIToolMouseDown, 10, -10);
      send(tool.handle(), kSelectorAIToolMouseDrag, 80, -10);
      events.clear();
      winauto::clearDebugOutput();
    };
    ready();
    host().clearLog();
    send(tool.handle(), kSelectorAIToolMouseDrag, row.h, row.v);
    const Events clean = events;
    ASSERT_EQ(clean.empty(), !row.delivered) << row.what;
    EXPECT_TRUE(winauto::debugOutput().empty());
    for (const qdntest::RefusableCall& call : qdntest::refusableCalls(host().calls())) {
      SCOPED_TRACE(std::string(row.what) + ": " + call.name());
      ready();
      call.refuseOnce(host(), SPFourCC("FAIL"));
      send(tool.handle(), kSelectorAIToolMouseDrag, row.h, row.v);
      host().clearFailures();
      ++refused;
      if (events == clean) continue;
      EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{told}) << "dropped untold";
      EXPECT_EQ(std::find(events.begin(), events.end(), "own drag"), events.end()) << "a drag the clean run drops";
    }
  }
  EXPECT_GE(refused, 6u) << "the filter's document, view and zoom in both";
}

// Every tool event the framework handles itself around the client's pre
// and post callbacks, each host call of its own handling refused alone (the
// view, the document and its scale in the cursor snap, the snap, the undo,
// the zoom of the drag filter ...): the client's pre callback runs, and its
// post callback runs after it, whatever became of the event in between.
TEST_F(ToolHandlersTest, EachRefusedHostCallOfTheFrameworksOwnHandlingLeavesPreAndPostPaired) {
  openDocument(2);
  Tool tool = Tool::add("Pen", 0, 10, 1, 2);
  recordAround();
  recordOwn(tool);
  struct Row {
    const char* name;
    const char* selector;
    const char* before;  // the message that readies the event; null for none
    double h, v;
  };
  const Row rows[] = {
      {"select", kSelectorAISelectTool, kSelectorAIDeselectTool, 0, 0},
      {"reselect", kSelectorAIReselectTool, kSelectorAISelectTool, 0, 0},
      {"track", kSelectorAITrackToolCursor, kSelectorAISelectTool, 10, -10},
      {"down", kSelectorAIToolMouseDown, kSelectorAISelectTool, 10, -10},
      {"drag", kSelectorAIToolMouseDrag, kSelectorAIToolMouseDown, 60, -10},
      {"up", kSelectorAIToolMouseUp, kSelectorAIToolMouseDown, 60, -10},
      {"smaller", kSelectorAIToolDecreaseDiameter, kSelectorAISelectTool, 0, 0},
      {"bigger", kSelectorAIToolIncreaseDiameter, kSelectorAISelectTool, 0, 0},
      {"options", kSelectorAIEditToolOptions, kSelectorAISelectTool, 0, 0},
      {"deselect", kSelectorAIDeselectTool, kSelectorAISelectTool, 0, 0},
  };
  size_t refused = 0;
  for (const Row& row : rows) {
    const auto ready = [&] {
      send(tool.handle(), kSelectorAISelectTool);
      if (row.before) send(tool.handle(), row.before, 10, -10);
      events.clear();
    };
    ready();
    host().clearLog();
    send(tool.handle(), row.selector, row.h, row.v);
    for (const qdntest::RefusableCall& call : qdntest::refusableCalls(host().calls())) {
      SCOPED_TRACE(std::string(row.name) + ": " + call.name());
      ready();
      winauto::clearDebugOutput();
      call.refuseOnce(host(), SPFourCC("FAIL"));
      send(tool.handle(), row.selector, row.h, row.v);
      host().clearFailures();
      ++refused;
      const auto pre = std::find(events.begin(), events.end(), std::string("pre ") + row.name);
      if (pre == events.end() && std::string(row.name) == "drag") {
        // The drag filter's question refused: the drag is dropped before
        // either callback, and told.
        EXPECT_EQ(std::find(events.begin(), events.end(), "post drag"), events.end());
        EXPECT_EQ(winauto::debugOutput().size(), 1u);
        continue;
      }
      ASSERT_NE(pre, events.end());
      EXPECT_NE(std::find(pre, events.end(), std::string("post ") + row.name), events.end());
    }
  }
  EXPECT_GT(refused, 10u) << "the framework's own host calls";
}

// The drag handler used to keep the document's cached view across the
// client's callbacks, which a request for the current view deletes.
TEST_F(ToolHandlersTest, ACallbackMayAskForTheCurrentViewDuringADrag) {
  openDocument();
  Tool tool = Tool::add("Pen", 0, 10, 1, 2);
  tool.select();
  double zoomSeen = 0;
  auto askForView = [&] {
    qdn::aip::Document* document = qdn::aip::Illustrator::instance()->currentDocument();
    document->currentView(qdntest::NoRefusal());
    zoomSeen = document->currentView(qdntest::NoRefusal()) ? 1 : 0;
  };
  plugin().setPreToolMouseDragCallback(ActionCallback(askForView));
  plugin().setPostToolMouseDragCallback(ActionCallback(askForView));
  tool.setMouseDragCallback(ActionCallback(askForView));
  send(tool.handle(), kSelectorAIToolMouseDown, 0, 0);
  send(tool.handle(), kSelectorAIToolMouseDrag, 10, 0);
  send(tool.handle(), kSelectorAIToolMouseDrag, 20, 0);
  EXPECT_EQ(zoomSeen, 1);
}

TEST_F(ToolHandlersTest, EveryHandlerGivesItsHostBlocksBack) {
  openDocument();
  Tool tool = Tool::add("Pen", 0, 10, 1, 2);
  tool.select();
  const char* const selectors[] = {kSelectorAITrackToolCursor, kSelectorAIToolMouseDown, kSelectorAIToolMouseDrag,
                                   kSelectorAIToolMouseUp, kSelectorAIReselectTool};
  const size_t before = vhost::Objects::instance().liveBlocks();
  for (const char* selector : selectors) {
    SCOPED_TRACE(selector);
    send(tool.handle(), selector, 30, -30, 64);
    EXPECT_EQ(vhost::Objects::instance().liveBlocks(), before);
  }
  host().failFunction(kSPBlocksSuite, kSPBlocksSuiteVersion, 1, SPFourCC("FAIL"));
  send(tool.handle(), kSelectorAIToolMouseDown, 30, -30, 64);
  host().clearFailures();
  EXPECT_LE(vhost::Objects::instance().liveBlocks(), before + 1) << "a failing release is ignored";
}

// A tool hands over to another tool from any of its own callbacks (as one
// does that cannot work without a document): the host shows the other tool
// selected, its select callback ran, it is the plug-in's tool, and a press
// with it runs its mouse callbacks. Two tools that hand over to each other
// from their select callbacks end with the first selected, each select
// callback run once.
TEST_F(ToolHandlersTest, AToolHandsOverToAnotherFromEachOfItsCallbacks) {
  using Event = qdn::core::__IntToolSubclass::Event;
  vhost::Toolbox& toolbox = vhost::Toolbox::instance();
  const AIToolHandle pencil = toolbox.add("Host Pencil", 0, 0, 0);
  for (int e = 0; e < Event::EventCount; ++e) {
    const auto event = static_cast<Event>(e);
    SCOPED_TRACE(testing::Message() << "callback " << e);
    vhost::Document* document = openDocument();
    Tool pen = Tool::add("Pen", 0, 10, 1, 2);
    Tool brush = Tool::add("Brush", 0, 11, 1, 2);
    brush.setSelectCallback(recording("brush select"));
    brush.setMouseDownCallback(recording("brush down"));
    brush.setMouseDragCallback(recording("brush drag"));
    brush.setMouseUpCallback(recording("brush up"));
    pen.bridgeTool()->callbacks[event].replaceWithCloneOf(ActionCallback([&] {
      events.push_back("pen hands over");
      brush.select();
    }));
    if (event != Event::Select) pen.select();
    events.clear();
    // The user's step that runs the pen's callback.
    switch (event) {
      case Event::Select:
        pen.select();
        break;
      case Event::Deselect:
        toolbox.select(pencil);
        break;
      case Event::Reselect:
        send(pen.handle(), kSelectorAIReselectTool);
        break;
      case Event::TrackCursor:
        send(pen.handle(), kSelectorAITrackToolCursor, 5, -5);
        break;
      case Event::MouseDown:
      case Event::MouseDrag:
      case Event::MouseUp:
        send(pen.handle(), kSelectorAIToolMouseDown, 0, 0);
        send(pen.handle(), kSelectorAIToolMouseDrag, 50, 0);
        send(pen.handle(), kSelectorAIToolMouseUp, 50, 0);
        break;
      case Event::DecreaseDiameter:
        send(pen.handle(), kSelectorAIToolDecreaseDiameter);
        break;
      case Event::IncreaseDiameter:
        send(pen.handle(), kSelectorAIToolIncreaseDiameter);
        break;
      case Event::EditOptions:
        send(pen.handle(), kSelectorAIEditToolOptions);
        break;
      case Event::EventCount:
        break;
    }
    EXPECT_EQ(events, (Events{"pen hands over", "brush select"}));
    EXPECT_EQ(toolbox.selected(), brush.handle());
    EXPECT_TRUE(*pluginTool() == brush);
    events.clear();
    send(brush.handle(), kSelectorAIToolMouseDown, 0, 0);
    send(brush.handle(), kSelectorAIToolMouseDrag, 50, 0);
    send(brush.handle(), kSelectorAIToolMouseUp, 50, 0);
    EXPECT_EQ(events, (Events{"brush down", "brush drag", "brush up"}));
    toolbox.select(pencil);
    pen.destroy();
    brush.destroy();
    vhost::Documents::instance().close(document);
  }

  Tool pen = Tool::add("Pen", 0, 10, 1, 2);
  Tool brush = Tool::add("Brush", 0, 11, 1, 2);
  pen.setSelectCallback(ActionCallback([&] {
    events.push_back("pen select");
    brush.select();
  }));
  brush.setSelectCallback(ActionCallback([&] {
    events.push_back("brush select");
    pen.select();
  }));
  events.clear();
  pen.select();
  EXPECT_EQ(events, (Events{"pen select", "brush select"}));
  EXPECT_EQ(toolbox.selected(), pen.handle());
  EXPECT_TRUE(*pluginTool() == pen);
}

}  // namespace
