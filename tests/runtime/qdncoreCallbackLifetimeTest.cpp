// Every callback a client can set on the runtime's objects (a menu item's, a
// timer's, an annotator's, the tool's ten, the plug-in's tool callbacks and
// its phase callbacks) times every step a client may take inside it, fired
// through the simulated host as the host fires it: the table is the product
// of the two lists below. The plug-in handle runs in the test's process and
// the host's messages reach it through its entry point.
//
// Each row: the callback runs once per event, the other one that the event
// reaches runs once unless the step took it away, none added meanwhile runs
// in that event, and the callback reads what it captured after its step;
// the AddressSanitizer build reports any read of freed memory.

#include <AIAnnotator.h>
#include <AINotifier.h>
#include <AITimer.h>
#include <AITool.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdncoreAnnotator.h"
#include "qdncoreDispatcher.h"
#include "qdncoreMenuGroup.h"
#include "qdncoreMenuItem.h"
#include "qdncorePlugin.h"
#include "qdncoreTimer.h"
#include "qdncoreTool.h"
#include "vhAnnotations.h"
#include "vhDocuments.h"
#include "vhMenus.h"
#include "vhMessages.h"
#include "vhNotifiers.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {
namespace qdncoreCallbackLifetimeTest {

using qdn::core::__IntDispatcherData;
using qdn::core::Annotator;
using qdn::core::Callback;
using qdn::core::MenuItem;
using qdn::core::Plugin;
using qdn::core::Timer;
using qdn::core::Tool;
using qdntest::ActionCallback;

// The text a callback keeps in its capture, long enough to live on the heap.
const std::string kCaptured = "what the callback captured, read after the step it took";

const ActionCallback kNothing([] {});

// What a client does inside its own callback.
enum class Step { ReplaceOwn, ClearOwn, DestroyOwn, DestroyOther, RegisterNew };

const struct {
  Step step;
  const char* name;
} kSteps[] = {
    {Step::ReplaceOwn, "replaceOwn"},     {Step::ClearOwn, "clearOwn"},       {Step::DestroyOwn, "destroyOwn"},
    {Step::DestroyOther, "destroyOther"}, {Step::RegisterNew, "registerNew"},
};

class CallbackLifetimeTable;

// One callback a client sets: on an object of its own (an item, a timer, an
// annotator, a tool) or in one of the plug-in's slots.
class Slot {
 public:
  virtual ~Slot() = default;
  virtual void set(const Callback& callback) = 0;
  // Leaves nothing of the client's to run: a callback that does nothing.
  virtual void clear() { set(kNothing); }
  // Destroys or removes the object; the plug-in's slots, which have no
  // object of their own, are cleared.
  virtual void destroy() { clear(); }
};

// A kind of callback: how to make its slots, what the test makes besides
// them and how the host fires the event. Slot 0 is the row's own, slot 1 another of its
// kind (reached by the same event when `otherInTheEvent`), slot 2 the one a
// step registers.
struct Kind {
  std::string name;
  std::function<std::unique_ptr<Slot>(CallbackLifetimeTable&, int index)> make;
  std::function<void(CallbackLifetimeTable&)> prepare;
  std::function<void(CallbackLifetimeTable&)> fire;
  bool otherInTheEvent = false;
  // The event can come again (a phase comes once).
  bool repeats = true;
};

const std::vector<Kind>& kinds();

class CallbackLifetimeTable : public qdntest::CorePlugin,
                              public testing::WithParamInterface<std::tuple<size_t, size_t>> {
 public:
  void SetUp() override {
    CorePlugin::SetUp();
    host().setEntryOverride(&PluginMain);
    document_ = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Doc"));
  }
  void TearDown() override {
    for (auto& slot : slots) slot.reset();
    hostTool = Tool();
    CorePlugin::TearDown();
  }

  SPErr sendTool(AIToolHandle handle, const char* selector, double h = 0, double v = 0) {
    vhost::ToolRecord record(handle, AIRealPoint{h, v});
    return host().send(kCallerAITool, selector, &record.record().d);
  }
  SPErr draw(AIAnnotatorHandle annotator) {
    AIAnnotatorDrawer drawer = vhost::Annotations::instance().newDrawer(document_->view());
    vhost::AnnotationRecord record(annotator, document_->view(), kAIDrawRequest, {AIRealRect{0, 0, 10, 10}}, drawer);
    return host().send(kCallerAIAnnotation, kSelectorAIDrawAnnotation, &record.record().d);
  }
  SPErr notify(const char* type) {
    AINotifierMessage record{};
    record.type = type;
    return host().send(kCallerAINotify, kSelectorAINotify, &record.d);
  }
  qdn::core::__IntDispatcherContainer* coreDispatcher() { return dispatcher(); }
  Plugin& thePlugin() { return plugin(); }

  // A callback that counts its runs under `name`.
  ActionCallback counting(const std::string& name) {
    return ActionCallback([this, name] { ++runs[name]; });
  }
  // The row's own callback: counts its run, takes `step`, then reads what
  // it captured.
  ActionCallback stepping(const Kind& kind, Step step) {
    return ActionCallback([this, &kind, step, captured = kCaptured] {
      ++runs["own"];
      switch (step) {
        case Step::ReplaceOwn:
          slots[0]->set(counting("replacement"));
          break;
        case Step::ClearOwn:
          slots[0]->clear();
          break;
        case Step::DestroyOwn:
          slots[0]->destroy();
          break;
        case Step::DestroyOther:
          slots[1]->destroy();
          break;
        case Step::RegisterNew:
          slots[2] = kind.make(*this, 2);
          slots[2]->set(counting("new"));
          break;
      }
      seen = captured;
    });
  }

  std::unique_ptr<Slot> slots[3];
  // The tool the host sends the plug-in's tool callbacks' events to.
  Tool hostTool;
  std::map<std::string, int> runs;
  std::string seen;
  vhost::Document* document_ = nullptr;
};

// --- The kinds --------------------------------------------------------------------------

std::string indexed(const std::string& text, int index) { return text + " " + std::to_string(index); }

class MenuItemSlot : public Slot {
 public:
  explicit MenuItemSlot(int index)
      : item_(qdn::core::BuiltinMenuGroupObjectUtilities, indexed("Lifetime item", index), kNothing) {}
  void set(const Callback& callback) override { item_.setCallback(callback); }
  void destroy() override { item_.remove(); }
  AIMenuItemHandle handle() const { return handle_; }

 private:
  MenuItem item_;
  AIMenuItemHandle handle_ = item_.handle();
};

class TimerSlot : public Slot {
 public:
  TimerSlot(CallbackLifetimeTable& t, int index) : timer_(indexed("Lifetime timer", index), 1.0 / 60, kNothing) {
    __IntDispatcherData::addTimer(t.coreDispatcher(), timer_);
  }
  void set(const Callback& callback) override { timer_.setCallback(callback); }
  void destroy() override { timer_.destroy(); }

 private:
  Timer timer_;
};

class AnnotatorSlot : public Slot {
 public:
  AnnotatorSlot(CallbackLifetimeTable& t, int index)
      : annotator_(__IntDispatcherData::addAnnotator(t.coreDispatcher(), indexed("Lifetime marks", index), kNothing)) {}
  void set(const Callback& callback) override { annotator_.setCallback(callback); }
  void destroy() override { annotator_.destroy(); }
  AIAnnotatorHandle handle() const { return handle_; }

 private:
  Annotator annotator_;
  AIAnnotatorHandle handle_ = annotator_.handle();
};

AIMenuItemHandle itemOf(CallbackLifetimeTable& t, int index) {
  return static_cast<MenuItemSlot*>(t.slots[index].get())->handle();
}

// A tool event as the host sends it: what comes first (the tool selected,
// the mouse pressed), then the event's own message.
struct ToolEvent {
  const char* name;
  void (Tool::*own)(const Callback&);
  void (Plugin::*pre)(const Callback&);
  void (Plugin::*post)(const Callback&);
  std::vector<const char*> before;
  const char* selector;
  double h;
};

const std::vector<ToolEvent>& toolEvents() {
  static const std::vector<ToolEvent> events = {
      {"select", &Tool::setSelectCallback, &Plugin::setPreToolSelectCallback, &Plugin::setPostToolSelectCallback, {},
       kSelectorAISelectTool, 0},
      {"reselect", &Tool::setReselectCallback, &Plugin::setPreToolReselectCallback,
       &Plugin::setPostToolReselectCallback, {kSelectorAISelectTool}, kSelectorAIReselectTool, 0},
      {"deselect", &Tool::setDeselectCallback, &Plugin::setPreToolDeselectCallback,
       &Plugin::setPostToolDeselectCallback, {kSelectorAISelectTool}, kSelectorAIDeselectTool, 0},
      {"trackCursor", &Tool::setTrackCursorCallback, &Plugin::setPreToolTrackCursorCallback,
       &Plugin::setPostToolTrackCursorCallback, {kSelectorAISelectTool}, kSelectorAITrackToolCursor, 0},
      {"mouseDown", &Tool::setMouseDownCallback, &Plugin::setPreToolMouseDownCallback,
       &Plugin::setPostToolMouseDownCallback, {kSelectorAISelectTool}, kSelectorAIToolMouseDown, 0},
      {"mouseDrag", &Tool::setMouseDragCallback, &Plugin::setPreToolMouseDragCallback,
       &Plugin::setPostToolMouseDragCallback, {kSelectorAISelectTool, kSelectorAIToolMouseDown},
       kSelectorAIToolMouseDrag, 50},
      {"mouseUp", &Tool::setMouseUpCallback, &Plugin::setPreToolMouseUpCallback, &Plugin::setPostToolMouseUpCallback,
       {kSelectorAISelectTool, kSelectorAIToolMouseDown}, kSelectorAIToolMouseUp, 0},
      {"decreaseDiameter", &Tool::setDecreaseDiameterCallback, &Plugin::setPreToolDecreaseDiameterCallback,
       &Plugin::setPostToolDecreaseDiameterCallback, {kSelectorAISelectTool}, kSelectorAIToolDecreaseDiameter, 0},
      {"increaseDiameter", &Tool::setIncreaseDiameterCallback, &Plugin::setPreToolIncreaseDiameterCallback,
       &Plugin::setPostToolIncreaseDiameterCallback, {kSelectorAISelectTool}, kSelectorAIToolIncreaseDiameter, 0},
      {"editOptions", &Tool::setEditOptionsCallback, &Plugin::setPreToolEditOptionsCallback,
       &Plugin::setPostToolEditOptionsCallback, {kSelectorAISelectTool}, kSelectorAIEditToolOptions, 0},
  };
  return events;
}

class ToolSlot : public Slot {
 public:
  ToolSlot(const ToolEvent& event, int index)
      : event_(event), tool_(Tool::add(indexed("Lifetime tool", index), 0, 10, 1, 2)) {}
  void set(const Callback& callback) override { (tool_.*event_.own)(callback); }
  void destroy() override { tool_.destroy(); }
  AIToolHandle handle() const { return handle_; }

 private:
  const ToolEvent& event_;
  Tool tool_;
  AIToolHandle handle_ = tool_.handle();
};

// One of the plug-in's own slots, set through `setter`.
class PluginSlot : public Slot {
 public:
  PluginSlot(Plugin& plugin, void (Plugin::*setter)(const Callback&)) : plugin_(plugin), setter_(setter) {}
  void set(const Callback& callback) override { (plugin_.*setter_)(callback); }

 private:
  Plugin& plugin_;
  void (Plugin::*setter_)(const Callback&);
};

// The host sends `tool` what comes before the event, then the event.
void sendToolEvent(CallbackLifetimeTable& t, const ToolEvent& event, AIToolHandle tool) {
  for (const char* selector : event.before) t.sendTool(tool, selector);
  t.sendTool(tool, event.selector, event.h, 0);
}

std::vector<Kind> makeKinds() {
  std::vector<Kind> kinds;
  // A menu item: the host sends its go to the chosen item alone.
  kinds.push_back({"menuItem",
                   [](CallbackLifetimeTable&, int index) { return std::make_unique<MenuItemSlot>(index); },
                   [](CallbackLifetimeTable&) {},
                   [](CallbackLifetimeTable& t) { vhost::Menus::instance().go(itemOf(t, 0)); }});
  // Timers of one period are due at the same moment: one host tick sends a
  // message to each.
  kinds.push_back({"timer",
                   [](CallbackLifetimeTable& t, int index) { return std::make_unique<TimerSlot>(t, index); },
                   [](CallbackLifetimeTable&) {},
                   [](CallbackLifetimeTable&) { vhost::Notifiers::instance().advanceTimers(1); }, true});
  // Annotators: one redraw sends each its draw message.
  kinds.push_back({"annotator",
                   [](CallbackLifetimeTable& t, int index) { return std::make_unique<AnnotatorSlot>(t, index); },
                   [](CallbackLifetimeTable&) {},
                   [](CallbackLifetimeTable& t) {
                     for (int index : {0, 1})
                       t.draw(static_cast<AnnotatorSlot*>(t.slots[index].get())->handle());
                   },
                   true});
  for (const ToolEvent& event : toolEvents()) {
    // The tool's own callback; the host sends the event to that tool alone.
    kinds.push_back({std::string("tool_") + event.name,
                     [&event](CallbackLifetimeTable&, int index) { return std::make_unique<ToolSlot>(event, index); },
                     [](CallbackLifetimeTable&) {},
                     [&event](CallbackLifetimeTable& t) {
                       sendToolEvent(t, event, static_cast<ToolSlot*>(t.slots[0].get())->handle());
                     }});
    // The plug-in's pre and post callbacks of the event run in one dispatch;
    // the one registered is the same side of the next event.
    for (bool post : {false, true}) {
      kinds.push_back(
          {std::string(post ? "postTool_" : "preTool_") + event.name,
           [&event, post](CallbackLifetimeTable& t, int index) {
             const size_t at = static_cast<size_t>(&event - toolEvents().data());
             const ToolEvent& next = toolEvents()[(at + 1) % toolEvents().size()];
             const bool side = index == 1 ? !post : post;
             const ToolEvent& of = index == 2 ? next : event;
             return std::make_unique<PluginSlot>(t.thePlugin(), side ? of.post : of.pre);
           },
           [](CallbackLifetimeTable& t) { t.hostTool = Tool::add("Lifetime host tool", 0, 10, 1, 2); },
           [&event](CallbackLifetimeTable& t) { sendToolEvent(t, event, t.hostTool.handle()); }, true});
    }
  }
  // The plug-in's phases: each comes once, and no other phase callback runs
  // in it.
  const struct {
    const char* name;
    void (Plugin::*setter)(const Callback&);
    void (Plugin::*other)(const Callback&);
    std::function<void(CallbackLifetimeTable&)> fire;
  } phases[] = {
      {"postStartup", &Plugin::setPostStartupCallback, &Plugin::setPreShutdownCallback,
       [](CallbackLifetimeTable& t) { t.notify(kAIApplicationStartedNotifier); }},
      {"preShutdown", &Plugin::setPreShutdownCallback, &Plugin::setShutdownCallback,
       [](CallbackLifetimeTable& t) { t.notify(kAIApplicationShutdownNotifier); }},
      {"shutdown", &Plugin::setShutdownCallback, &Plugin::setPostStartupCallback,
       [](CallbackLifetimeTable& t) { t.thePlugin().shutdown(); }},
  };
  for (const auto& phase : phases) {
    const auto setter = phase.setter;
    const auto other = phase.other;
    Kind kind{std::string("phase_") + phase.name,
              [setter, other](CallbackLifetimeTable& t, int index) {
                return std::make_unique<PluginSlot>(t.thePlugin(), index == 0 ? setter : other);
              },
              [](CallbackLifetimeTable&) {}, phase.fire};
    kind.repeats = false;
    kinds.push_back(kind);
  }
  return kinds;
}

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = makeKinds();
  return all;
}

// --- The table --------------------------------------------------------------------------

TEST_P(CallbackLifetimeTable, EachCallbackRunsOnceAndOutlivesWhatItsStepLetGo) {
  const Kind& kind = kinds()[std::get<0>(GetParam())];
  const Step step = kSteps[std::get<1>(GetParam())].step;
  slots[0] = kind.make(*this, 0);
  slots[1] = kind.make(*this, 1);
  kind.prepare(*this);
  slots[0]->set(stepping(kind, step));
  slots[1]->set(counting("other"));

  kind.fire(*this);
  EXPECT_EQ(runs["own"], 1);
  EXPECT_EQ(seen, kCaptured);
  if (step == Step::DestroyOther)
    EXPECT_LE(runs["other"], 1);
  else
    EXPECT_EQ(runs["other"], kind.otherInTheEvent ? 1 : 0);
  // Nothing that the step set runs in the event it was set in.
  EXPECT_EQ(runs["new"], 0);
  EXPECT_EQ(runs["replacement"], 0);
  if (!kind.repeats) return;

  // The next event reaches what the step left.
  seen.clear();
  kind.fire(*this);
  const bool ownStays = step == Step::DestroyOther || step == Step::RegisterNew;
  EXPECT_EQ(runs["own"], ownStays ? 2 : 1);
  EXPECT_EQ(seen, ownStays ? kCaptured : "");
  EXPECT_EQ(runs["replacement"], step == Step::ReplaceOwn ? 1 : 0);
}

std::string rowName(const testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
  return kinds()[std::get<0>(info.param)].name + "_" + kSteps[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(KindsTimesSteps, CallbackLifetimeTable,
                         testing::Combine(testing::Range<size_t>(0, kinds().size()),
                                          testing::Range<size_t>(0, std::size(kSteps))),
                         rowName);

}  // namespace qdncoreCallbackLifetimeTest
}  // namespace
