// The base layer's menu and tool handlers: host menu and tool messages,
// delivered by the plug-in's event dispatcher, reach the host bridge's
// objects of the menu item or tool, with the host's cursor snapping and the
// undo of a drag's previous step; through the simulated host.

#include <AICursorSnap.h>
#include <AIDocumentView.h>
#include <AIUndo.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestPlugin.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipBaseTool.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipMenuItem.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhMessages.h"
#include "vhViews.h"

namespace {

using qdn::aip::BasePlugin;
using qdn::aip::EventDispatcher;

// A tool that notes each event it receives, with the cursor point it had.
class RecordingTool : public qdn::aip::BaseTool {
 public:
  // Constructing the object is what makes it known under its handle; the tests take no further
  // step before selecting it.
  explicit RecordingTool(AIToolHandle tool) : BaseTool(tool) {}
  void deselected() override { events.push_back("deselected"); }
  void mouseDown() override { note("down"); }
  void mouseDrag() override { note("drag"); }
  void mouseUp() override { note("up"); }
  void trackCursor() override { note("track"); }
  void increaseDiameter() override { events.push_back("increase"); }
  void decreaseDiameter() override { events.push_back("decrease"); }
  void editOptions() override { events.push_back("options"); }

  // Events in the order they arrived. Those that act at a point have it appended, the others are
  // the bare name.
  std::vector<std::string> events;

 private:
  // std::to_string prints six decimals, so a point of 5 and -6 reads "track 5.000000,-6.000000".
  // The point is the tool's own cursorPoint at the time of the call, so a stale one would show.
  void note(const char* event) {
    events.push_back(std::string(event) + " " + std::to_string(cursorPoint().x) + "," +
                     std::to_string(cursorPoint().y));
  }
};

class RecordingMenuItem : public qdn::aip::MenuItem {
 public:
  // As with the tools, the handle given here is how a menu message finds its object.
  explicit RecordingMenuItem(AIMenuItemHandle item) : MenuItem(item) {}
  void action() override { ++actions; }
  int actions = 0;
};

class ToolForwardingTest : public qdntest::TestPlugin {
 protected:
  // Without these subscriptions a message sent to the dispatcher would reach none of the handlers
  // under test, so they are made anew for each test, after the base class has set up the plug-in.
  void SetUp() override {
    TestPlugin::SetUp();
    // The subscriptions the start-up phase makes.
    struct Pair {
      const char* caller;
      const char* selector;
      void (BasePlugin::*handler)();
    };
    // The menu choice and the "About" message share one handler, which therefore has to cope with
    // a message that names no menu item.
    const Pair pairs[] = {
        {kCallerAIMenu, kSelectorAIGoMenuItem, &BasePlugin::menuGo},
        {kSPInterfaceCaller, kSPInterfaceAboutSelector, &BasePlugin::menuGo},
        {kCallerAITool, kSelectorAIEditToolOptions, &BasePlugin::toolEditOptions},
        {kCallerAITool, kSelectorAITrackToolCursor, &BasePlugin::toolTrackCursor},
        {kCallerAITool, kSelectorAIToolMouseDown, &BasePlugin::toolMouseDown},
        {kCallerAITool, kSelectorAIToolMouseDrag, &BasePlugin::toolMouseDrag},
        {kCallerAITool, kSelectorAIToolMouseUp, &BasePlugin::toolMouseUp},
        {kCallerAITool, kSelectorAISelectTool, &BasePlugin::toolSelected},
        {kCallerAITool, kSelectorAIDeselectTool, &BasePlugin::toolDeselected},
        {kCallerAITool, kSelectorAIReselectTool, &BasePlugin::toolReselected},
        {kCallerAITool, kSelectorAIToolIncreaseDiameter, &BasePlugin::toolIncreaseDiameter},
        {kCallerAITool, kSelectorAIToolDecreaseDiameter, &BasePlugin::toolDecreaseDiameter},
    };
    for (const Pair& pair : pairs)
      dispatcher().subscribe(pair.caller, pair.selector,
                             new qdn::utils::__Callback<BasePlugin>(plugin, pair.handler));
  }

  EventDispatcher& dispatcher() { return *plugin->eventDispatcher(); }
  // The document belongs to vhost::Documents and the returned pointer only refers to it. At the
  // default scale of 1 a tool sees the host's numbers with the sign of y turned.
  vhost::Document* openDocument(double scale = 1) {
    vhost::Document* document = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Doc"));
    document->setScale(scale);
    return document;
  }
  // Sends ("AI Tool", selector) for `tool` with the pointer at `cursor`.
  void send(const char* selector, AIToolHandle tool, AIRealPoint cursor = {0, 0}) {
    // The record lives on the stack, which is enough because the message is handled before
    // handleMessage returns.
    vhost::ToolRecord record(tool, cursor);
    dispatcher().handleMessage(kCallerAITool, selector, &record.record());
  }
  // Function 4 of the undo suite, counted since the log was last cleared. A call that the host
  // refused is counted as well.
  size_t undos() { return host().callCount(kAIUndoSuite, kAIUndoSuiteVersion, 4); }
  vhost::Views& views() { return vhost::Views::instance(); }
};

// --- Selection -------------------------------------------------------------------------------

TEST_F(ToolForwardingTest, SelectingMakesTheRegisteredToolOfTheMessageCurrent) {
  AIToolHandle handle = vhost::newTool("Pen");
  RecordingTool tool(handle);
  // Constructing a tool registers it but does not select it.
  EXPECT_EQ(plugin->currentTool(), nullptr);
  send(kSelectorAISelectTool, handle);
  EXPECT_EQ(plugin->currentTool(), &tool);
  // A reselection leaves the tool current and sends it no event, as the list of events below
  // shows.
  send(kSelectorAIReselectTool, handle);
  EXPECT_EQ(plugin->currentTool(), &tool);
  // The tool is told that it is deselected, and after that no tool is current.
  send(kSelectorAIDeselectTool, handle);
  EXPECT_EQ(plugin->currentTool(), nullptr);
  EXPECT_EQ(tool.events, (std::vector<std::string>{"deselected"}));
  // Without a current tool, deselecting does nothing.
  send(kSelectorAIDeselectTool, handle);
  EXPECT_EQ(tool.events.size(), 1u);
}

TEST_F(ToolForwardingTest, AToolTheRegistryDoesNotHoldLeavesNoCurrentTool) {
  // With a document open, the lack of one cannot be the reason that no event arrives.
  openDocument();
  AIToolHandle handle = vhost::newTool("Pen");
  RecordingTool tool(handle);
  send(kSelectorAISelectTool, handle);
  // The host knows this tool, but no object was built for it. Selecting it has to clear the tool
  // selected before, or that one would receive events meant for another.
  send(kSelectorAISelectTool, vhost::newTool("Unknown"));
  EXPECT_EQ(plugin->currentTool(), nullptr);
  // These messages name the registered tool and still do not reach it, because events go to the
  // current tool and not to the one in the message.
  for (const char* selector : {kSelectorAIToolMouseDown, kSelectorAIToolMouseDrag, kSelectorAIToolMouseUp,
                               kSelectorAITrackToolCursor, kSelectorAIToolIncreaseDiameter,
                               kSelectorAIToolDecreaseDiameter, kSelectorAIEditToolOptions})
    send(selector, handle);
  EXPECT_TRUE(tool.events.empty());
  EXPECT_EQ(undos(), 0u);
}

// --- A gesture -----------------------------------------------------------------------------------

TEST_F(ToolForwardingTest, EachDragButTheFirstAndTheMouseUpUndoTheStepBefore) {
  // A drag redraws the result of the gesture, so the step drawn before has to be undone first.
  // Mouse-down and the first drag have nothing of their own gesture to undo, while the mouse-up
  // replaces the last drag.
  openDocument();
  AIToolHandle handle = vhost::newTool("Pen");
  RecordingTool tool(handle);
  // A drag before any tool is current changes nothing, not even the count.
  send(kSelectorAIToolMouseDrag, handle);
  send(kSelectorAISelectTool, handle);
  // Selecting is over, so the undo counts in the table start from 0.
  host().clearLog();
  struct Step {
    const char* selector;
    size_t undos;  // after the step
  };
  const Step gesture[] = {{kSelectorAIToolMouseDown, 0},
                          {kSelectorAIToolMouseDrag, 0},
                          {kSelectorAIToolMouseDrag, 1},
                          {kSelectorAIToolMouseDrag, 2},
                          {kSelectorAIToolMouseUp, 3}};
  // The second round shows that a new gesture does not undo the finished one: its steps end at 3,
  // 3, 4, 5 and 6 undos, so neither its mouse-down nor its first drag adds one.
  for (int round = 0; round < 2; ++round) {
    for (const Step& step : gesture) {
      SCOPED_TRACE(step.selector);
      send(step.selector, handle);
      EXPECT_EQ(undos(), step.undos + 3 * round);
    }
  }
  // Two rounds of five steps. The drag sent before the selection is not among them.
  EXPECT_EQ(tool.events.size(), 10u);
}

TEST_F(ToolForwardingTest, TheOtherEventsReachTheCurrentTool) {
  openDocument();
  AIToolHandle handle = vhost::newTool("Brush");
  RecordingTool tool(handle);
  send(kSelectorAISelectTool, handle);
  send(kSelectorAIToolIncreaseDiameter, handle);
  send(kSelectorAIToolDecreaseDiameter, handle);
  send(kSelectorAIEditToolOptions, handle);
  // The host point (5, 6) arrives as (5, -6), because the tool's y axis runs the other way.
  send(kSelectorAITrackToolCursor, handle, {5, 6});
  EXPECT_EQ(tool.events, (std::vector<std::string>{"increase", "decrease", "options", "track 5.000000,-6.000000"}));
  // None of these events belongs to a gesture, so none may undo anything.
  EXPECT_EQ(undos(), 0u);
}

// --- Cursor snapping -------------------------------------------------------------------------------

TEST_F(ToolForwardingTest, TheControlTextAsksForTheGridAloneWithoutSmartSnapping) {
  vhost::Document* document = openDocument();
  AIToolHandle handle = vhost::newTool("Pen");
  RecordingTool tool(handle);
  send(kSelectorAISelectTool, handle);
  struct Row {
    bool snapping;
    const char* control;
  };
  // Without smart snapping the text shrinks to the grid alone but the host is still asked, so a
  // grid keeps working.
  const Row rows[] = {{true, "AFGLPM v i o"}, {false, "G"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    views().snapping = row.snapping;
    // The list of snaps grows across the rows. Comparing with the size before proves that one
    // mouse-down makes exactly one snap, and keeps back() from being called on an empty list.
    const size_t before = views().snaps().size();
    send(kSelectorAIToolMouseDown, handle, {3, 4});
    ASSERT_EQ(views().snaps().size(), before + 1);
    const vhost::Views::Snap& snap = views().snaps().back();
    EXPECT_EQ(snap.control, row.control);
    EXPECT_EQ(snap.view, document->view());
    // The point is passed to the snap as the host gave it, (3, 4) with y unturned. Converting it
    // to the tool's coordinates comes afterwards.
    EXPECT_EQ(snap.start.h, 3);
    EXPECT_EQ(snap.start.v, 4);
    EXPECT_TRUE(snap.hadEvent);
    EXPECT_EQ(snap.event.modifiers, 0x0200);
  }
}

// The point is snapped in host coordinates first, then scaled and turned. At a scale of 10, (3, 4)
// becomes (30, -40).
TEST_F(ToolForwardingTest, TheSnappedPointReachesTheToolAtTheDocumentsScale) {
  openDocument(10);
  AIToolHandle handle = vhost::newTool("Pen");
  RecordingTool tool(handle);
  send(kSelectorAISelectTool, handle);
  send(kSelectorAIToolMouseDown, handle, {3, 4});
  // On a grid of 10 the host point (13, 4) snaps to (10, 0).
  views().gridSpacing = 10;
  // The snapped (10, 0) becomes (100, -0). Scaling before snapping would have given 130 and -40
  // instead. The minus on the zero comes from turning the sign of 0.0, which std::to_string
  // prints.
  send(kSelectorAIToolMouseDrag, handle, {13, 4});
  EXPECT_EQ(tool.events, (std::vector<std::string>{"down 30.000000,-40.000000", "drag 100.000000,-0.000000"}));
}

// A point that cannot be had is no point the user pressed: the event does
// not reach the tool (which would act at the point of the event before), a
// refusal of the host's is told, and the next event goes as before.
TEST_F(ToolForwardingTest, AnEventWhosePointCannotBeHadIsDroppedAndARefusalTold) {
  openDocument();
  AIToolHandle handle = vhost::newTool("Pen");
  RecordingTool tool(handle);
  send(kSelectorAISelectTool, handle);
  // The text that a refusal leaves in the debug output, with the host's error code in it.
  const std::string told = "General plugin error: " + std::to_string(qdntest::kRefused) + "\n";
  struct Row {
    const char* what;
    // Run just before the event under test, so that the tracking event ahead of it still gets its
    // point.
    std::function<void()> setUp;
    std::vector<std::string> debugOutput;
  };
  // A refusal is an error and is told. A null view without an error just means that there is no
  // point, so that row expects no output.
  const Row rows[] = {
      {"the view refused",
       [&] { host().failFunction(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 10, qdntest::kRefused); },
       {told}},
      {"no view", [&] { host().answerNull(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 10); }, {}},
      {"the snap refused",
       [&] { host().failFunction(kAICursorSnapSuite, kAICursorSnapSuiteVersion, 4, qdntest::kRefused, 1); },
       {told}},
  };
  for (const Row& row : rows) {
    // One event outside a gesture and one that would start it, since both need a point.
    for (const char* selector : {kSelectorAITrackToolCursor, kSelectorAIToolMouseDown}) {
      SCOPED_TRACE(std::string(row.what) + ", " + selector);
      tool.events.clear();
      // Gives the tool an earlier point, (3, 4). If the failing event reached the tool all the
      // same, it would be noted with that stale point or with (250, 250).
      send(kSelectorAITrackToolCursor, handle, {3, 4});
      winauto::clearDebugOutput();
      row.setUp();
      send(selector, handle, {250, 250});
      // The failure has to end here, or the next event, which is to go as before, could fail too.
      host().clearFailures();
      EXPECT_EQ(winauto::debugOutput(), row.debugOutput);
      send(kSelectorAITrackToolCursor, handle, {5, 6});
      // Two entries for three events: the one in the middle left no trace, and the one after it
      // brought its own point.
      EXPECT_EQ(tool.events, (std::vector<std::string>{"track 3.000000,-4.000000", "track 5.000000,-6.000000"}));
    }
  }
}

// A gesture is a mouse-down, its drags and its mouse-up: a drag or mouse-up
// outside one reaches no tool and undoes nothing, so that no finished
// gesture is undone or added to; a mouse-down whose point cannot be had
// starts none; a drag whose undo of the step before the host refused is
// dropped and told, so that no step is drawn over the one before.
TEST_F(ToolForwardingTest, OnlyTheStepsOfAGestureUndoAndReachTheTool) {
  openDocument();
  AIToolHandle handle = vhost::newTool("Pen");
  RecordingTool tool(handle);
  send(kSelectorAISelectTool, handle);
  const char* down = kSelectorAIToolMouseDown;
  const char* drag = kSelectorAIToolMouseDrag;
  const char* up = kSelectorAIToolMouseUp;
  // A step may have its snap or its undo refused by the host. By default both succeed.
  struct Step {
    const char* selector;
    bool refuseSnap = false;
    bool refuseUndo = false;
  };
  // undos counts the calls made, refused ones included, and told the messages in the debug output.
  struct Row {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> events;
    size_t undos;
    size_t told;
  };
  // In the row with the refused undo, the second drag asks for an undo and is dropped. The step
  // before it still stands, so the next drag undoes it and the mouse-up undoes that drag: three
  // calls, four events. In the last row the snap fails before the undo is tried, hence 0 undos,
  // and the second mouse-up finds the gesture already over.
  const Row rows[] = {
      {"a gesture", {{down}, {drag}, {drag}, {up}}, {"down", "drag", "drag", "up"}, 2, 0},
      {"a drag and a mouse-up without a mouse-down", {{drag}, {up}}, {}, 0, 0},
      {"a second mouse-up", {{down}, {drag}, {up}, {up}}, {"down", "drag", "up"}, 1, 0},
      {"a drag after the mouse-up", {{down}, {up}, {drag}}, {"down", "up"}, 1, 0},
      {"a mouse-down whose snap is refused", {{down, true}, {drag}, {up}}, {}, 0, 1},
      {"a drag whose undo is refused", {{down}, {drag}, {drag, false, true}, {drag}, {up}},
       {"down", "drag", "drag", "up"}, 3, 1},
      {"a mouse-up whose undo is refused", {{down}, {drag}, {up, false, true}, {up}}, {"down", "drag"}, 1, 1},
      {"a mouse-up whose snap is refused", {{down}, {drag}, {up, true}, {up}}, {"down", "drag"}, 0, 1},
  };
  // The rows share one tool, and each leaves no gesture running. The row without a mouse-down thus
  // follows a finished gesture, which its drag and mouse-up must not undo.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    tool.events.clear();
    winauto::clearDebugOutput();
    // The log runs on through the rows, so each is measured from its own start.
    const size_t before = undos();
    for (const Step& step : row.steps) {
      if (step.refuseSnap)
        host().failFunction(kAICursorSnapSuite, kAICursorSnapSuiteVersion, 4, qdntest::kRefused, 1);
      if (step.refuseUndo) host().failFunction(kAIUndoSuite, kAIUndoSuiteVersion, 4, qdntest::kRefused, 1);
      send(step.selector, handle, {7, 8});
      // A refusal that the step did not use up must not fall on the next one.
      host().clearFailures();
    }
    std::vector<std::string> events;
    // Cuts the point off at the first space, so "down 7.000000,-8.000000" becomes "down". This
    // table is about which events arrive, not where.
    for (const std::string& event : tool.events) events.push_back(event.substr(0, event.find(' ')));
    EXPECT_EQ(events, row.events);
    EXPECT_EQ(undos() - before, row.undos);
    EXPECT_EQ(winauto::debugOutput().size(), row.told);
  }
}

// --- Menus -------------------------------------------------------------------------------------------

TEST_F(ToolForwardingTest, TheChosenMenuItemsActionRuns) {
  // Invented handles will do, because the test needs just two values that differ.
  const auto handle = reinterpret_cast<AIMenuItemHandle>(0x500);
  RecordingMenuItem item(handle);
  AIMenuMessage chosen = vhost::menuRecord(handle);
  AIMenuMessage other = vhost::menuRecord(reinterpret_cast<AIMenuItemHandle>(0x501));
  EXPECT_EQ(dispatcher().handleMessage(kCallerAIMenu, kSelectorAIGoMenuItem, &chosen), EventDispatcher::kHandled);
  EXPECT_EQ(item.actions, 1);
  // No object was built for this handle. The count checked at the end shows that the action of the
  // registered item did not run for it.
  dispatcher().handleMessage(kCallerAIMenu, kSelectorAIGoMenuItem, &other);
  // The "About" message carries no menu item.
  SPMessageData about{};
  host().fillHeader(&about);
  // The message is a bare header with no room for a menu item, so the handler must not read one
  // from it. It still counts as handled.
  EXPECT_EQ(dispatcher().handleMessage(kSPInterfaceCaller, kSPInterfaceAboutSelector, &about),
            EventDispatcher::kHandled);
  EXPECT_EQ(item.actions, 1);
}

// --- Tools that go ---------------------------------------------------------------------------------

// A tool that deletes itself when the mouse goes down.
class SelfDeletingTool : public RecordingTool {
 public:
  using RecordingTool::RecordingTool;
  // After this call the object is gone, so the code that delivered the event must not touch the
  // tool again. Such a tool has to be made with new.
  void mouseDown() override { delete this; }
};

// A tool that goes stops being current at once: the host may still send
// the events of the gesture it believes runs, and they reach no tool.
TEST_F(ToolForwardingTest, AToolThatGoesIsNoLongerCurrent) {
  openDocument();
  struct Case {
    const char* name;
    // Leaves the tool destroyed, each case in its own way, after it was current.
    std::function<void(AIToolHandle)> run;
  };
  const Case cases[] = {
      {"destroy while selected then a mouse down",
       [this](AIToolHandle handle) {
         auto* tool = new RecordingTool(handle);
         send(kSelectorAISelectTool, handle);
         // Makes sure that the tool was current before it goes, as the test would otherwise prove
         // nothing. A failure returns from the lambda and not from the test.
         ASSERT_EQ(plugin->currentTool(), tool);
         delete tool;
       }},
      {"destroyed by its own mouse down",
       [this](AIToolHandle handle) {
         // No pointer is kept, since the tool deletes itself on the mouse-down sent below.
         new SelfDeletingTool(handle);
         send(kSelectorAISelectTool, handle);
         send(kSelectorAIToolMouseDown, handle, {5, 5});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh handle for each case, so that nothing registered for the one before can answer.
    const AIToolHandle handle = vhost::newTool(c.name);
    c.run(handle);
    EXPECT_EQ(plugin->currentTool(), nullptr);
    // A whole gesture, a cursor move and an options request for the tool that has gone. If a
    // pointer to it had been kept, these would call into freed memory.
    for (const char* selector : {kSelectorAIToolMouseDown, kSelectorAIToolMouseDrag, kSelectorAIToolMouseDrag,
                                 kSelectorAIToolMouseUp, kSelectorAITrackToolCursor, kSelectorAIEditToolOptions})
      send(selector, handle, {20, 20});
    // Asked again, because none of these events may make a tool current; that takes a selection.
    EXPECT_EQ(plugin->currentTool(), nullptr);
  }
}

}  // namespace
