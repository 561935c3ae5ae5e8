// Handles whose object goes while the host still sends its messages, or
// from inside the object's own callback: the plug-in handle runs in the
// test's process and the host's messages reach it through its entry point
// or the dispatcher. Each case ends by using what it kept; the
// AddressSanitizer build reports any read of freed memory.

#include <AIAnnotator.h>
#include <AITimer.h>
#include <AITool.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestPlugin.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipEventDispatcher.h"
#include "qdncoreAnnotator.h"
#include "qdncoreDispatcher.h"
#include "qdncorePlugin.h"
#include "qdncoreTimer.h"
#include "qdncoreTool.h"
#include "vhAnnotations.h"
#include "vhDocuments.h"
#include "vhMessages.h"

// Runs the table of cases in which a tool, timer, annotator or event subscription is destroyed or
// replaced while messages for it still arrive. The fixture installs PluginMain as the host's entry
// and opens a document. Tool messages then travel through the host's send, while timer ticks and
// annotation draws go straight to the core dispatcher. A case saves the raw handle, lets the
// object go, and sends to that handle again. Each case must leave the captured text in the string
// it is given, which the loop at the end compares.
extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using qdn::core::__IntDispatcherData;
using qdn::core::Annotator;
using qdn::core::Timer;
using qdn::core::Tool;
using qdntest::ActionCallback;

class LifetimeTest : public qdntest::CorePlugin {
 public:
  // The base set-up runs first, because the lines after it build on its host. Ownership of the
  // document passes to the document list, and the raw pointer kept here is for draw, which needs
  // its view.
  void SetUp() override {
    CorePlugin::SetUp();
    host().setEntryOverride(&PluginMain);
    document_ = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Doc"));
  }

  // The cases receive the fixture as a LifetimeTest reference, so what they call on it has to be
  // public.
  qdn::core::__IntDispatcherContainer* coreDispatcher() { return dispatcher(); }
  // The position defaults to the origin for selectors where it does not matter. The record is a
  // local, so the message pointer is good only until send returns.
  SPErr sendTool(AIToolHandle handle, const char* selector, double h = 0, double v = 0) {
    vhost::ToolRecord record(handle, AIRealPoint{h, v});
    return host().send(kCallerAITool, selector, &record.record().d);
  }
  // Skips the host's send so that the caller gets the dispatcher's own result, which tells a
  // handled tick from one that reached nothing.
  int32_t fire(AITimerHandle timer) {
    AITimerMessage record = vhost::timerRecord(timer);
    return __IntDispatcherData::dispatch(dispatcher(), qdn::core::MessageTypeTimerGo, &record);
  }
  // Makes a new drawer for each draw request and invalidates one 10 by 10 rectangle. Like fire, it
  // returns the dispatcher's result.
  int32_t draw(AIAnnotatorHandle annotator) {
    AIAnnotatorDrawer drawer = vhost::Annotations::instance().newDrawer(document_->view());
    vhost::AnnotationRecord record(annotator, document_->view(), kAIDrawRequest, {AIRealRect{0, 0, 10, 10}}, drawer);
    return __IntDispatcherData::dispatch(dispatcher(), qdn::core::MessageTypeAnnotationDraw, &record.record());
  }

  vhost::Document* document_ = nullptr;
};

// The text a callback keeps in its capture, long enough to live on the heap.
const std::string kCaptured = "what the callback captured, read after it destroyed its object";

// A run that stops early, through an ASSERT for example, leaves seen empty and so also fails the
// comparison in the loop.
struct LifetimeCase {
  const char* name;
  std::function<void(LifetimeTest&, std::string& seen)> run;
};

TEST_F(LifetimeTest, ObjectsThatGoWhileInUseAreNeverTouchedAgain) {
  const std::vector<LifetimeCase> cases = {
      {"destroy while selected then a mouse down",
       [](LifetimeTest& t, std::string& seen) {
         Tool tool = Tool::add("Gone", 0, 10, 1, 2);
         tool.select();
         // Read before destroy, since the tool object is empty afterwards and the later events
         // need the old handle.
         const AIToolHandle handle = tool.handle();
         tool.destroy();
         EXPECT_TRUE(tool.isEmpty());
         // The host still believes the tool selected: its events reach no tool.
         t.sendTool(handle, kSelectorAIToolMouseDown, 10, 10);
         t.sendTool(handle, kSelectorAIToolMouseDrag, 50, 50);
         t.sendTool(handle, kSelectorAIToolMouseUp, 50, 50);
         t.sendTool(handle, kSelectorAITrackToolCursor, 60, 60);
         // No callback runs in this case, so it sets the expected text itself once the four events
         // have passed.
         seen = kCaptured;
       }},
      {"tool destroyed in its own mouse-down callback then read the capture",
       [](LifetimeTest& t, std::string& seen) {
         Tool tool = Tool::add("Once", 0, 10, 1, 2);
         // The text is captured by value and so lives inside the closure. Reading it after destroy
         // works only if the running callback outlives the object that held it.
         tool.setMouseDownCallback(ActionCallback([&seen, &tool, captured = kCaptured] {
           tool.destroy();
           seen = captured;
         }));
         tool.select();
         const AIToolHandle handle = tool.handle();
         t.sendTool(handle, kSelectorAIToolMouseDown, 10, 10);
         EXPECT_TRUE(tool.isEmpty());
         t.sendTool(handle, kSelectorAIToolMouseUp, 10, 10);
       }},
      {"timer destroyed in its own callback then read the capture",
       [](LifetimeTest& t, std::string& seen) {
         Timer timer("One shot", 0.5, ActionCallback([] {}));
         // Set after construction, so that the closure refers to a timer that is already complete.
         timer.setCallback(ActionCallback([&seen, &timer, captured = kCaptured] {
           timer.destroy();
           seen = captured;
         }));
         __IntDispatcherData::addTimer(t.coreDispatcher(), timer);
         const AITimerHandle handle = timer.handle();
         EXPECT_EQ(t.fire(handle), qdn::core::DispatchResultHandled);
         EXPECT_TRUE(timer.isEmpty());
         // Stopped and let go of: a late tick reaches nothing.
         EXPECT_EQ(t.fire(handle), qdn::core::DispatchResultNotHandled);
       }},
      {"annotator destroyed in its own callback then read the capture",
       [](LifetimeTest& t, std::string& seen) {
         // Declared empty first, so the callback can hold a reference to the variable that
         // addAnnotator's result is then assigned to.
         Annotator annotator;
         annotator = __IntDispatcherData::addAnnotator(t.coreDispatcher(), "Marks",
                                                       ActionCallback([&seen, &annotator, captured = kCaptured] {
                                                         annotator.destroy();
                                                         seen = captured;
                                                       }));
         ASSERT_FALSE(annotator.isEmpty());
         const AIAnnotatorHandle handle = annotator.handle();
         EXPECT_EQ(t.draw(handle), qdn::core::DispatchResultHandled);
         EXPECT_TRUE(annotator.isEmpty());
         EXPECT_EQ(t.draw(handle), qdn::core::DispatchResultNotHandled);
       }},
      {"subscription replaced in its own run then read the capture",
       [](LifetimeTest&, std::string& seen) {
         qdn::aip::EventDispatcher* events = qdn::aip::BasePlugin::instance()->eventDispatcher();
         ASSERT_NE(events, nullptr);
         qdntest::CountingCallback::Counts first, second;
         // The first send runs this callback, which subscribes its successor under the same caller
         // and selector; the second send runs the successor. A count of 1 at the end therefore
         // also shows that the successor did not run within the first send.
         events->subscribe("Own Caller", "Own Selector",
                           new qdntest::CountingCallback(first, [&seen, &second, events, captured = kCaptured] {
                             events->subscribe("Own Caller", "Own Selector", new qdntest::CountingCallback(second));
                             seen = captured;
                           }));
         EXPECT_EQ(vhost::Host::instance().send("Own Caller", "Own Selector"), kSPNoError);
         EXPECT_EQ(first.deletions, 1);
         EXPECT_EQ(vhost::Host::instance().send("Own Caller", "Own Selector"), kSPNoError);
         EXPECT_EQ(second.calls, 1);
         // Unsubscribing hands the callback back to the caller, who deletes it here while the
         // counts are still in scope.
         delete events->unsubscribe("Own Caller", "Own Selector");
       }},
  };
  for (const LifetimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so none can pass on text left by the one before.
    std::string seen;
    c.run(*this, seen);
    EXPECT_EQ(seen, kCaptured);
  }
}

}  // namespace
