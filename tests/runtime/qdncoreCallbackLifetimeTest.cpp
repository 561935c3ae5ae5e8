// Every callback a client can set on the runtime's objects (a menu item's, a
// timer's, an annotator's, a scheduled call's, the tool's ten, the plug-in's
// tool callbacks, its menu-update and brightness callbacks and its phase
// callbacks) times every step a client may take inside it, fired through
// the simulated host as the host fires it: the table is the product of the
// two lists below. The plug-in handle runs in the test's process and the
// host's messages reach it through its entry point.
//
// Each row: the callback runs once per event, the other one that the event
// reaches runs once unless the step took it away, none added meanwhile runs
// in that event, and the callback reads what it captured after its step; at
// the next event what the step left runs (its own callback, the
// replacement, the one registered) and what it took away does not. A step
// that shuts the plug-in down leaves nothing of the client to run after it,
// in that event or the next, and no suite or application context held. The
// AddressSanitizer build reports any read of freed memory.

#include <AIAnnotator.h>
#include <AIMenu.h>
#include <AINotifier.h>
#include <AITimer.h>
#include <AITool.h>
#include <gtest/gtest.h>

#include <algorithm>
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
#include "qdnplatTimer.h"
#include "vhAnnotations.h"
#include "vhApplication.h"
#include "vhDocuments.h"
#include "vhLoop.h"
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
enum class Step {
  ReplaceOwn,
  ClearOwn,
  DestroyOwn,
  DestroyOther,
  RegisterNew,
  DestroyOwnRegisterNew,
  DestroyNameUntold,
  ShutDown,
  ShutDownByHost
};

const struct {
  Step step;
  const char* name;
} kSteps[] = {
    {Step::ReplaceOwn, "replaceOwn"},     {Step::ClearOwn, "clearOwn"},       {Step::DestroyOwn, "destroyOwn"},
    {Step::DestroyOther, "destroyOther"}, {Step::RegisterNew, "registerNew"},
    // Destroys its own object and registers a new one under the same name
    // (or sets the same slot again).
    {Step::DestroyOwnRegisterNew, "destroyOwnRegisterNew"},
    // Destroys its own object while the host tells no name of a timer,
    // notifier, menu item or group, then registers a new one under a new
    // name.
    {Step::DestroyNameUntold, "destroyNameUntold"},
    // Shuts the plug-in down through its handle, or as the host does at
    // quitting (the host's message deletes the plug-in object).
    {Step::ShutDown, "shutDown"},
    {Step::ShutDownByHost, "shutDownByHost"},
};

bool shutsDown(Step step) { return step == Step::ShutDown || step == Step::ShutDownByHost; }

// The host's functions that tell an object's name: of a timer, a notifier,
// a menu item and a menu group.
const struct {
  const char* suite;
  int version;
  int function;
} kNameFunctions[] = {
    {kAITimerSuite, kAITimerSuiteVersion, 1},
    {kAINotifierSuite, kAINotifierSuiteVersion, 1},
    {kAIMenuSuite, kAIMenuSuiteVersion, 2},
    {kAIMenuSuite, kAIMenuSuiteVersion, 20},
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
// step registers: made as slot 2 (a new name) or, after its own was
// destroyed, as slot 0 again (the same name).
struct Kind {
  std::string name;
  std::function<std::unique_ptr<Slot>(CallbackLifetimeTable&, int index)> make;
  std::function<void(CallbackLifetimeTable&)> prepare;
  std::function<void(CallbackLifetimeTable&)> fire;
  bool otherInTheEvent = false;
  // The event can come again (a phase comes once).
  bool repeats = true;
  // The event that reaches the one a step registered, when `fire` does not
  // (the host sends a menu item's or a tool's event to that one alone).
  std::function<void(CallbackLifetimeTable&)> fireNew = nullptr;
  // A callback that runs once (a scheduled call): its own does not run at
  // the next event.
  bool oneShot = false;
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
    releaseHandles();
    CorePlugin::TearDown();
  }
  void releaseHandles() {
    for (auto& slot : slots) slot.reset();
    hostTool = Tool();
    updateItem = MenuItem();
  }

  SPErr sendTool(AIToolHandle handle, const char* selector, double h = 0, double v = 0) {
    vhost::ToolRecord record(handle, AIRealPoint{h, v});
    return host().send(kCallerAITool, selector, &record.record().d);
  }
  int redraw() { return vhost::Annotations::instance().redraw(document_->view()); }
  SPErr notify(const char* type) {
    AINotifierMessage record{};
    record.type = type;
    return host().send(kCallerAINotify, kSelectorAINotify, &record.d);
  }
  qdn::core::__IntDispatcherContainer* coreDispatcher() { return dispatcher(); }
  void startUpByHost() { host().startup(); }
  // The host's shutdown message deletes the plug-in object.
  void shutDownByHost() {
    host().shutdown();
    releasePlugin();
  }
  void updateMenuItem(AIMenuItemHandle item) {
    AIMenuMessage record = vhost::menuRecord(item);
    host().send(kCallerAIMenu, kSelectorAIUpdateMenuItem, &record.d);
  }
  Plugin& thePlugin() { return plugin(); }

  // A callback that counts its runs under `name`.
  ActionCallback counting(const std::string& name) {
    return ActionCallback([this, name] {
      ++runs[name];
      order.push_back(name);
    });
  }
  // The row's own callback: counts its run, takes `step` on its first run,
  // then reads what it captured.
  ActionCallback stepping(const Kind& kind, Step step) {
    return ActionCallback([this, &kind, step, captured = kCaptured] {
      order.push_back("own");
      if (++runs["own"] > 1) {
        seen = captured;
        return;
      }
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
          newIndex = 2;
          slots[2] = kind.make(*this, 2);
          slots[2]->set(counting("new"));
          break;
        case Step::DestroyOwnRegisterNew:
          slots[0]->destroy();
          newIndex = 0;
          slots[2] = kind.make(*this, 0);
          slots[2]->set(counting("new"));
          break;
        case Step::DestroyNameUntold:
          for (const auto& f : kNameFunctions) host().failFunction(f.suite, f.version, f.function, kSPBadParameterError);
          slots[0]->destroy();
          host().clearFailures();
          slots[2] = kind.make(*this, 2);
          slots[2]->set(counting("new"));
          break;
        case Step::ShutDown:
          thePlugin().shutdown();
          order.push_back("shutdown");
          break;
        case Step::ShutDownByHost:
          // The client lets go of its handles in its shutdown callback, as
          // the product does when the host quits (a phase's row keeps its
          // own callback there).
          if (kind.repeats) thePlugin().setShutdownCallback(ActionCallback([this] { releaseHandles(); }));
          shutDownByHost();
          order.push_back("shutdown");
          break;
      }
      seen = captured;
    });
  }

  std::unique_ptr<Slot> slots[3];
  // The index slot 2 was made with.
  int newIndex = 2;
  // The item whose menu update the host sends.
  MenuItem updateItem;
  // The tool the host sends the plug-in's tool callbacks' events to.
  Tool hostTool;
  std::map<std::string, int> runs;
  // The client's callbacks as they ran, and "shutdown" where a step shut
  // the plug-in down.
  std::vector<std::string> order;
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

 private:
  Annotator annotator_;
};

// The shortest delay of a timer of the Windows layer.
constexpr uint64_t kScheduledDelayMs = 10;

// A call scheduled to run once at the host loop's next timer; setting
// another callback cancels the one pending and schedules the new one.
class ScheduledSlot : public Slot {
 public:
  explicit ScheduledSlot(CallbackLifetimeTable& t) : table_(t) {}
  ~ScheduledSlot() override { destroy(); }
  void set(const Callback& callback) override {
    destroy();
    id_ = __IntDispatcherData::scheduleCallback(table_.coreDispatcher(), callback, 0);
  }
  void destroy() override {
    if (id_) qdn::plat::cancelScheduledCallback(id_);
    id_ = 0;
  }

 private:
  CallbackLifetimeTable& table_;
  uint64_t id_ = 0;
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

// The event whose slot a step registers for a plug-in's tool callback: the
// next one (the last event's is the one before it), which the event does
// not send first.
const ToolEvent& anotherEvent(const ToolEvent& event) {
  const size_t at = static_cast<size_t>(&event - toolEvents().data());
  return toolEvents()[at + 1 < toolEvents().size() ? at + 1 : at - 1];
}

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
                   [](CallbackLifetimeTable& t) { vhost::Menus::instance().go(itemOf(t, 0)); }, false, true,
                   [](CallbackLifetimeTable& t) { vhost::Menus::instance().go(itemOf(t, 2)); }});
  // Timers of one period are due at the same moment: one host tick sends a
  // message to each.
  kinds.push_back({"timer",
                   [](CallbackLifetimeTable& t, int index) { return std::make_unique<TimerSlot>(t, index); },
                   [](CallbackLifetimeTable&) {},
                   [](CallbackLifetimeTable&) { vhost::Notifiers::instance().advanceTimers(1); }, true});
  // Annotators: one redraw of the view sends each active one its draw
  // message.
  kinds.push_back({"annotator",
                   [](CallbackLifetimeTable& t, int index) { return std::make_unique<AnnotatorSlot>(t, index); },
                   [](CallbackLifetimeTable&) {}, [](CallbackLifetimeTable& t) { t.redraw(); }, true});
  // Scheduled calls due at the same moment run in one turn of the host's
  // loop; each runs once.
  {
    Kind scheduled{"scheduled",
                   [](CallbackLifetimeTable& t, int) { return std::make_unique<ScheduledSlot>(t); },
                   [](CallbackLifetimeTable&) {},
                   [](CallbackLifetimeTable&) { vhost::Loop::instance().advance(kScheduledDelayMs); }, true};
    scheduled.oneShot = true;
    kinds.push_back(scheduled);
  }
  for (const ToolEvent& event : toolEvents()) {
    // The tool's own callback; the host sends the event to that tool alone.
    kinds.push_back({std::string("tool_") + event.name,
                     [&event](CallbackLifetimeTable&, int index) { return std::make_unique<ToolSlot>(event, index); },
                     [](CallbackLifetimeTable&) {},
                     [&event](CallbackLifetimeTable& t) {
                       sendToolEvent(t, event, static_cast<ToolSlot*>(t.slots[0].get())->handle());
                     },
                     false, true,
                     [&event](CallbackLifetimeTable& t) {
                       sendToolEvent(t, event, static_cast<ToolSlot*>(t.slots[2].get())->handle());
                     }});
    // The plug-in's pre and post callbacks of the event run in one dispatch;
    // the one registered is the same side of the next event.
    for (bool post : {false, true}) {
      kinds.push_back(
          {std::string(post ? "postTool_" : "preTool_") + event.name,
           [&event, post](CallbackLifetimeTable& t, int index) {
             const bool side = index == 1 ? !post : post;
             const ToolEvent& of = index == 2 ? anotherEvent(event) : event;
             return std::make_unique<PluginSlot>(t.thePlugin(), side ? of.post : of.pre);
           },
           [](CallbackLifetimeTable& t) { t.hostTool = Tool::add("Lifetime host tool", 0, 10, 1, 2); },
           [&event](CallbackLifetimeTable& t) { sendToolEvent(t, event, t.hostTool.handle()); }, true,
           true,
           [&event](CallbackLifetimeTable& t) {
             if (t.newIndex == 2) sendToolEvent(t, anotherEvent(event), t.hostTool.handle());
           }});
    }
  }
  // The plug-in's menu-update and brightness callbacks: the host's update of
  // a menu item and its notification. The other slot is one the event does
  // not reach; the one registered is the other kind's, reached by its event.
  const auto update = [](CallbackLifetimeTable& t) { t.updateMenuItem(t.updateItem.handle()); };
  const auto brighten = [](CallbackLifetimeTable&) {
    vhost::Notifiers::instance().notify(kAIUIBrightnessChangedNotifier);
  };
  const struct {
    const char* name;
    void (Plugin::*setter)(const Callback&);
    void (Plugin::*partner)(const Callback&);
    std::function<void(CallbackLifetimeTable&)> fire;
    std::function<void(CallbackLifetimeTable&)> partnerFire;
  } plain[] = {
      {"menuUpdate", &Plugin::setMenuUpdateCallback, &Plugin::setBrightnessChangedCallback, update, brighten},
      {"brightness", &Plugin::setBrightnessChangedCallback, &Plugin::setMenuUpdateCallback, brighten, update},
  };
  for (const auto& one : plain) {
    const auto setter = one.setter;
    const auto partner = one.partner;
    const auto partnerFire = one.partnerFire;
    kinds.push_back({std::string("plugin_") + one.name,
                     [setter, partner](CallbackLifetimeTable& t, int index) {
                       return std::make_unique<PluginSlot>(
                           t.thePlugin(), index == 0 ? setter : index == 1 ? &Plugin::setMenuGoCallback : partner);
                     },
                     [](CallbackLifetimeTable& t) {
                       t.updateItem = MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Lifetime updated", kNothing);
                     },
                     one.fire, false, true,
                     [partnerFire](CallbackLifetimeTable& t) {
                       if (t.newIndex == 2) partnerFire(t);
                     }});
  }
  // The plug-in's phases: each comes once, through the host's message, and
  // no other phase callback runs in it.
  const struct {
    const char* name;
    void (Plugin::*setter)(const Callback&);
    void (Plugin::*other)(const Callback&);
    std::function<void(CallbackLifetimeTable&)> fire;
  } phases[] = {
      {"startup", &Plugin::setStartupCallback, &Plugin::setPostStartupCallback,
       [](CallbackLifetimeTable& t) { t.startUpByHost(); }},
      {"postStartup", &Plugin::setPostStartupCallback, &Plugin::setPreShutdownCallback,
       [](CallbackLifetimeTable& t) { t.notify(kAIApplicationStartedNotifier); }},
      {"preShutdown", &Plugin::setPreShutdownCallback, &Plugin::setShutdownCallback,
       [](CallbackLifetimeTable& t) { t.notify(kAIApplicationShutdownNotifier); }},
      {"shutdown", &Plugin::setShutdownCallback, &Plugin::setPostStartupCallback,
       [](CallbackLifetimeTable& t) { t.shutDownByHost(); }},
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
  if (shutsDown(step)) {
    // Nothing of the client ran after the shutdown, and nothing does at
    // the next event; the plug-in gave back every suite and context.
    EXPECT_EQ(order.back(), "shutdown");
    if (step == Step::ShutDownByHost) EXPECT_EQ(Plugin::instance(), nullptr);
    if (kind.repeats && step == Step::ShutDown) kind.fire(*this);
    EXPECT_EQ(order.back(), "shutdown");
    EXPECT_EQ(runs["new"] + runs["replacement"], 0);
    releaseHandles();
    EXPECT_TRUE(host().suitesStillAcquired().empty());
    EXPECT_EQ(vhost::Application::instance().openContexts(), 0);
    return;
  }
  if (step == Step::DestroyOther)
    EXPECT_LE(runs["other"], 1);
  else
    EXPECT_EQ(runs["other"], kind.otherInTheEvent ? 1 : 0);
  // Nothing that the step set runs in the event it was set in.
  EXPECT_EQ(runs["new"], 0);
  EXPECT_EQ(runs["replacement"], 0);
  if (!kind.repeats) return;

  // The next event reaches what the step left, and only that.
  seen.clear();
  kind.fire(*this);
  const bool ownStays = !kind.oneShot && (step == Step::DestroyOther || step == Step::RegisterNew);
  EXPECT_EQ(runs["own"], ownStays ? 2 : 1);
  EXPECT_EQ(seen, ownStays ? kCaptured : "");
  EXPECT_EQ(runs["replacement"], step == Step::ReplaceOwn ? 1 : 0);
  const bool registered =
      step == Step::RegisterNew || step == Step::DestroyOwnRegisterNew || step == Step::DestroyNameUntold;
  if (registered && kind.fireNew) kind.fireNew(*this);
  EXPECT_EQ(runs["new"], registered ? 1 : 0);
}

std::string rowName(const testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
  return kinds()[std::get<0>(info.param)].name + "_" + kSteps[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(KindsTimesSteps, CallbackLifetimeTable,
                         testing::Combine(testing::Range<size_t>(0, kinds().size()),
                                          testing::Range<size_t>(0, std::size(kSteps))),
                         rowName);

// --- Many made and destroyed inside another's callback -----------------------------------

// A client callback that counts its copies alive.
class LiveCallback : public Callback {
 public:
  LiveCallback() { ++alive; }
  LiveCallback(const LiveCallback&) : Callback() { ++alive; }
  ~LiveCallback() override { --alive; }
  void call() override {}
  Callback* clone() const override { return new LiveCallback(*this); }
  static int alive;
};
int LiveCallback::alive = 0;

// A menu command keeps its callback on the stack (as one that shows a
// dialog does) while it makes and destroys many timers (of several
// periods, as a timer restarted at another period is) and annotators: each
// destroyed one goes at once, with
// its copy of the client's callback, so that only a few are alive at any
// moment, not one per timer made.
TEST_F(CallbackLifetimeTable, ManyMadeAndDestroyedInsideAnotherCallbackGoAtOnce) {
  constexpr int kMany = 1000;
  int mostAlive = 0;
  bool ran = false;
  MenuItem command(qdn::core::BuiltinMenuGroupObjectUtilities, "Lifetime command", ActionCallback([&] {
                     ran = true;
                     const LiveCallback callback;
                     for (int i = 0; i < kMany; ++i) {
                       Timer timer(indexed("Lifetime many", i % 3), 1.0 / (1 + i % 7), callback);
                       __IntDispatcherData::addTimer(coreDispatcher(), timer);
                       Annotator annotator =
                           __IntDispatcherData::addAnnotator(coreDispatcher(), indexed("Lifetime many marks", i % 3), callback);
                       mostAlive = std::max(mostAlive, LiveCallback::alive);
                       timer.destroy();
                       annotator.destroy();
                     }
                     mostAlive = std::max(mostAlive, LiveCallback::alive);
                   }));
  vhost::Menus::instance().go(command.handle());
  EXPECT_TRUE(ran);
  EXPECT_LE(mostAlive, 4);
  EXPECT_EQ(LiveCallback::alive, 0);
}

}  // namespace qdncoreCallbackLifetimeTest
}  // namespace
