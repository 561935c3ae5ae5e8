#include "qdncoreDispatcher.h"

#include <AIAnnotator.h>
#include <AIMenu.h>
#include <AINotifier.h>
#include <AITool.h>

#include <memory>

#include "qdnaipBasePlugin.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipHostAnnotator.h"
#include "qdnaipNotifier.h"
#include "qdnaipScheduledCallback.h"
#include "qdnaipStrings.h"
#include "qdnaipTimer.h"
#include "qdncoreAnnotator.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreMenuItem.h"
#include "qdncoreMessages.h"
#include "qdncoreNotifier.h"
#include "qdncorePlugin.h"
#include "qdncoreTimer.h"
#include "qdncoreTool.h"
#include "qdncoreWrap.h"
#include "qdnpuiBasePlugin.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace core {

aip::EventDispatcher* __pluginEventDispatcher() {
  pui::BasePlugin* plugin = pui::BasePlugin::instance();
  return plugin ? plugin->eventDispatcher() : nullptr;
}

namespace {

// The period asked of the artboard watcher's host timer, in seconds.
constexpr double kArtboardTimerPeriod = 0.02;

// The host notifier name under which a notifier type without one of the
// host's is subscribed, followed by the type in decimal.
const char* const kCustomNotifierPrefix = "__QDN_CORE_CUSTOM_NOTIFIER_";

aip::EventDispatcher* eventDispatcher() { return __pluginEventDispatcher(); }

// Keeps `copy` in `map` under `key` and runs `enrol` (its registration with
// the event dispatcher): both are done, or neither is and the copy goes, so
// that a raise on the way leaves no copy that the next add of the same
// handle would take as added already.
template <class Key, class Handle, class Enrol>
void keepEnrolled(utils::Map<Key, Handle*>& map, const Key& key, std::unique_ptr<Handle> copy, Enrol enrol) {
  if (!map.add(key, copy.get())) return;
  try {
    enrol();
  } catch (...) {
    // Refusal: raised on.
    map.erase(key);
    throw;
  }
  copy.release();
}

// A handle wrapped by `wrap` in storage of its own: storage whose wrapping
// fails (memory ran out in it) goes again.
template <class Handle, class Wrap>
Handle* wrapInNewStorage(Wrap wrap) {
  void* storage = ::operator new(sizeof(Handle));
  try {
    return wrap(storage);
  } catch (...) {
    // Refusal: raised on.
    ::operator delete(storage);
    throw;
  }
}

// What `step` answers, for a clean-up that must not fail; tried once more
// when it throws. Taking back from the event dispatcher what it holds finds
// it by its name, which may run out of memory, and what is not taken back
// stays with what it holds for good: memory may have come free meanwhile.
// False when both tries throw.
template <class Step>
bool withoutFailingTwice(Step step) noexcept {
  for (int tries = 0; tries < 2; ++tries) {
    try {
      return step();
    } catch (...) {
      // Refusal: failure answer.
    }
  }
  return false;
}

__IntDispatcherData* dispatcherOf(__IntDispatcherContainer* holder) { return holder ? holder->data : nullptr; }

// The plug-in's dispatcher; null without a plug-in or once its shutdown
// deleted it.
__IntDispatcherData* pluginDispatcher() {
  const Plugin* plugin = Plugin::instance();
  return plugin ? dispatcherOf(plugin->dispatcher()) : nullptr;
}

// Whether `message` is one of the notify messages prepared by a running
// notification: those belong to its dispatch stack entry.
bool isPreparedNotifyMessage(const Message* message) {
  const CoreGlobals* globals = coreGlobals();
  if (!message || !globals) return false;
  for (const DispatchEntry& entry : globals->dispatchStack)
    for (const NotifyMessage* prepared : entry.preparedNotifyMessages)
      if (prepared == message) return true;
  return false;
}

// The notifier type of a host notifier message, from its type text.
NotifierType notifierTypeOf(const void* message) {
  const char* name = static_cast<const AINotifierMessage*>(message)->type;
  return notifierTypeFor(name ? name : "");
}

// The name under which the host knows the notifications of `type`.
std::string hostNotifierName(NotifierType type) {
  const std::string name = notifierName(type);
  return name.empty() ? kCustomNotifierPrefix + utils::int64ToString(type) : name;
}

}  // namespace

// --- Set-up and clean-up of one dispatch ----------------------------------------------

// A dispatch of a known type: its entry on the dispatch stack, the
// dispatching flag, and the current message of a dispatch it is nested in,
// which it sets aside and reinstates. Its own message object stays current
// after a dispatch that was not nested.
class __IntDispatcherData::DispatchScope {
 public:
  DispatchScope(__IntDispatcherData& dispatcher, CoreGlobals& globals, MessageType type)
      : dispatcher_(dispatcher), alive_(dispatcher.alive_), globals_(globals), wasDispatching_(globals.dispatching) {
    globals_.dispatching = true;
    globals_.dispatchStack.push_back(DispatchEntry{type, NotifierTypeNone, {}});
    nested_ = wasDispatching_ || dispatcher_.customDepth_ > 0;
    if (nested_)
      setAside_ = dispatcher_.currentMessage_;
    else
      delete dispatcher_.currentMessage_;
    dispatcher_.currentMessage_ = nullptr;
  }

  ~DispatchScope() {
    // A client callback may have shut the plug-in down, and with it
    // deleted the dispatcher: the outer message set aside is then no one's.
    if (nested_ && !*alive_ && !isPreparedNotifyMessage(setAside_)) delete setAside_;
    for (NotifyMessage* message : globals_.dispatchStack.back().preparedNotifyMessages) delete message;
    globals_.dispatchStack.pop_back();
    globals_.dispatching = wasDispatching_;
    if (!nested_ || !*alive_) return;
    delete dispatcher_.currentMessage_;
    dispatcher_.currentMessage_ = setAside_;
  }

  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  __IntDispatcherData& dispatcher_;
  const std::shared_ptr<__IntDispatcherData*> alive_;
  CoreGlobals& globals_;
  bool wasDispatching_;
  bool nested_ = false;
  Message* setAside_ = nullptr;
};

// A custom dispatch: the current message of a dispatch it is nested in,
// set aside and reinstated.
class __IntDispatcherData::CustomDispatchScope {
 public:
  CustomDispatchScope(__IntDispatcherData& dispatcher, bool dispatching)
      : dispatcher_(dispatcher), alive_(dispatcher.alive_), nested_(dispatching || dispatcher.customDepth_ > 0) {
    if (nested_)
      setAside_ = dispatcher_.currentMessage_;
    else
      delete dispatcher_.currentMessage_;
    dispatcher_.currentMessage_ = nullptr;
    ++dispatcher_.customDepth_;
  }

  ~CustomDispatchScope() {
    if (!*alive_) {
      if (nested_ && !isPreparedNotifyMessage(setAside_)) delete setAside_;
      return;
    }
    --dispatcher_.customDepth_;
    if (!nested_) return;
    delete dispatcher_.currentMessage_;
    dispatcher_.currentMessage_ = setAside_;
  }

  CustomDispatchScope(const CustomDispatchScope&) = delete;
  CustomDispatchScope& operator=(const CustomDispatchScope&) = delete;

 private:
  __IntDispatcherData& dispatcher_;
  const std::shared_ptr<__IntDispatcherData*> alive_;
  bool nested_;
  Message* setAside_ = nullptr;
};

// --- The dispatcher ------------------------------------------------------------------------

__IntDispatcherData::__IntDispatcherData() {}

__IntDispatcherData::~__IntDispatcherData() {
  *alive_ = nullptr;
  aip::EventDispatcher* events = eventDispatcher();
  // The artboard timer was registered with the event dispatcher, which
  // deletes what it still holds when it goes: without it the timer is gone
  // already and must not be touched. It is taken back by itself; its own
  // check may be the one running (a client shut the plug-in down from an
  // artboard notification), and it then goes as that run returns. It is
  // turned off as its going turns it off: a host that refuses is told
  // nothing more here, where no caller could meet a raise.
  if (artboardTimer_ && events) {
    artboardTimer_->giveBack();
    events->unregisterTimer(artboardTimer_);
    __deleteAfterOwnRuns(artboardTimer_);
  }
  artboardTimer_ = nullptr;
  wantedArtboardTypes_.clear();
  watchedDocument_ = nullptr;
  artboardStats_.clear();
  if (events) {
    // Timers and annotators are taken back by themselves, which needs no
    // memory. A notifier whose host notifier cannot be taken back (memory
    // ran out) stays, with what it holds, for the host still holds it: the
    // clean-up goes on with the others and the dispatcher's deletion fails
    // nowhere.
    for (auto& [name, timer] : timers_) {
      events->unregisterTimer(timer->bridgeTimer());
      delete timer;
    }
    timers_.clear();
    // A notification being fanned out (its callback shut the plug-in down)
    // runs none of the copies deleted here, and its monolith goes when the
    // fan-out returns.
    for (auto& [type, notifiers] : clientNotifiers_) {
      __NotifierMonolith* monolith = nullptr;
      monoliths_.get(type, monolith);
      for (Notifier* notifier : *notifiers) {
        if (monolith) monolith->forget(notifier);
        delete notifier;
      }
      if (monolith) monolith->clientNotifiers = nullptr;
      delete notifiers;
    }
    clientNotifiers_.clear();
    for (auto& [type, monolith] : monoliths_) {
      aip::Notifier* const hostNotifier = monolith->hostNotifier;
      // A first try may let go of the host notifier and then run out of
      // memory: the second finds it no longer held, and it goes with its
      // monolith.
      if (!hostNotifier || withoutFailingTwice([&] {
            events->unregisterNotifier(hostNotifier);
            return true;
          }))
        __NotifierMonolith::release(monolith);
    }
    monoliths_.clear();
    for (auto& [name, annotator] : annotators_) {
      events->unregisterAnnotator(annotator->bridgeAnnotator());
      delete annotator;
    }
    annotators_.clear();
  }
  delete lastToolMessage_;
  lastToolMessage_ = nullptr;
  // Within a notification the current message is the notifier's prepared
  // one, which its dispatch deletes.
  if (!isPreparedNotifyMessage(currentMessage_)) delete currentMessage_;
  currentMessage_ = nullptr;
  // Without an event dispatcher the maps go with their entries as they are:
  // the host bridge is gone, and with it whatever the entries would undo.
}

bool __IntDispatcherData::refuses(MessageType type, void* message) {
  // A tool may hand over to another tool from its own select callback (one
  // that cannot work without a document does): the host then selects the
  // other tool inside the select being handled, and the tool handlers take
  // the nested select.
  if (type == MessageTypeToolSelect) return false;
  const CoreGlobals* globals = coreGlobals();
  for (const DispatchEntry& entry : globals->dispatchStack) {
    if (entry.messageType != type) continue;
    if (type != MessageTypeNotifierNotify || entry.notifierType == notifierTypeOf(message)) return true;
  }
  return false;
}

Message* __IntDispatcherData::buildPlainMessage(MessageType type, void* message) {
  const int32_t code = type;
  if (code == MessageTypeActionManagerDoAction) return new ActionMessage(type, message);
  if (code >= 40 && code <= 70) return new ClipboardMessage(type, message);
  if (code >= 120 && code <= 130) return new FilterMessage(type, message);
  if (code >= 140 && code <= 160) return new LayerListMessage(type, message);
  switch (code) {
    case MessageTypeLiveEffectEditParameters:
      return new LiveEffectEditParamsMessage(type, message);
    case MessageTypeLiveEffectGoLive:
      return new LiveEffectGoMessage(type, message);
    case MessageTypeLiveEffectInterpolateParameters:
      return new LiveEffectInterpolateMessage(type, message);
    case MessageTypeLiveEffectInputType:
      return new LiveEffectInputMessage(type, message);
    case MessageTypeLiveEffectConvertColorSpace:
      return new LiveEffectConvertColorSpaceMessage(type, message);
    case MessageTypeLiveEffectScaleParameters:
      return new LiveEffectScaleParamsMessage(type, message);
    case MessageTypeLiveEffectHandleMerge:
      return new LiveEffectMergeMessage(type, message);
    case MessageTypeLiveEffectGetSVGFilter:
      return new LiveEffectGetSVGFilterMessage(type, message);
    case MessageTypeLiveEffectAdjustColors:
      return new LiveEffectAdjustColorsMessage(type, message);
    case MessageTypeLiveEffectIsCompatible:
      return new LiveEffectIsCompatibleMessage(type, message);
    default:
      break;
  }
  if (code >= 300 && code <= 380) return new ObjectSetMessage(type, message);
  if (code >= 390 && code <= 490) return new CustomArtMessage(type, message);
  if (code >= 500 && code <= 530) return new PreferencesMessage(type, message);
  if (code >= 680 && code <= 790) return new ToolboxMessage(type, message);
  if (code == MessageTypeTransformAgainGo) return new TransformAgainMessage(type, message);
  if (code >= 810 && code <= 830) return new WorkspaceMessage(type, message);
  if (code >= 840 && code <= 860) return new PluginMessage(type, message);
  if (code >= 870 && code <= 940) return new AdapterMessage(type, message);
  if (code >= 950 && code <= 960) return new PropertiesMessage(type, message);
  if ((code >= 80 && code <= 110 && code % 10 == 0) || code == MessageTypeFileFormatSetParameters)
    return new FileFormatMessage(type, message);
  // Annotation and timer messages are built for their registered annotator
  // or timer (buildHandleMessage), tool messages for their tool (dispatch).
  return nullptr;
}

Message* __IntDispatcherData::buildHandleMessage(MessageType type, void* message) const {
  if (type == MessageTypeAnnotationDraw || type == MessageTypeAnnotationInvalidate) {
    const AIAnnotatorHandle handle = static_cast<const AIAnnotatorMessage*>(message)->annotator;
    for (const auto& [name, annotator] : annotators_)
      if (annotator && annotator->bridgeAnnotator() && annotator->handle() == handle)
        return new AnnotatorMessage(*annotator, type, message);
    return nullptr;
  }
  if (type == MessageTypeTimerGo) {
    Timer* timer = nullptr;
    if (timers_.get(static_cast<const AITimerMessage*>(message)->timer, timer) && timer && timer->bridgeTimer())
      return new TimerMessage(*timer, type, message);
  }
  return nullptr;
}

bool __IntDispatcherData::shuttingDown() {
  const Plugin* plugin = Plugin::instance();
  const pui::BasePlugin* layer = pui::BasePlugin::instance();
  return (plugin && (plugin->isShuttingDown() || plugin->isShutDown())) ||
         (layer && (layer->isShuttingDown() || layer->isShutDown()));
}

// Timers are kept by their host handles and told apart by the names they
// were made with, never by the name the host reads back: the host may refuse
// to tell it, or keep two names of a script its code page cannot show as the
// same text, and each timer runs all the same.
void __IntDispatcherData::addTimer(__IntDispatcherContainer* holder, const Timer& timer) {
  __IntDispatcherData* self = dispatcherOf(holder);
  aip::EventDispatcher* events = eventDispatcher();
  aip::Timer* const bridge = timer.bridgeTimer();
  if (shuttingDown() || !self || !events || !bridge || self->timers_.contains(bridge->handle())) return;
  for (const auto& [handle, kept] : self->timers_)
    if (kept && kept->bridgeTimer() && kept->bridgeTimer()->givenName() == bridge->givenName()) return;
  keepEnrolled(self->timers_, bridge->handle(), std::make_unique<Timer>(timer),
               [events, bridge] { events->registerTimer(bridge); });
}

Annotator __IntDispatcherData::addAnnotator(__IntDispatcherContainer* holder, const std::string& name,
                                            const Callback& callback) {
  __IntDispatcherData* self = dispatcherOf(holder);
  aip::EventDispatcher* events = eventDispatcher();
  if (shuttingDown() || !self || !events || !coreGlobals() || self->annotators_.contains(name)) return Annotator();
  // The bridge annotator owns its callback from its first line, and is held
  // here until the handle is made.
  std::unique_ptr<aip::HostAnnotator> held(
      new aip::HostAnnotator(name, new __ClientCallback(__cloneCallback(callback))));
  aip::HostAnnotator* bridge = held.get();
  aip::HostAnnotator* passed = bridge;
  Annotator annotator(passed);
  held.release();
  if (annotator.bridgeAnnotator() != bridge) {
    delete passed;  // refused by the host
    return Annotator();
  }
  keepEnrolled(self->annotators_, name, std::make_unique<Annotator>(annotator),
               [events, bridge] { events->registerAnnotator(bridge); });
  return annotator;
}

namespace {

// Takes the entry of `map` whose handle's host-bridge object is `bridge` out
// and lets go of the handle: a message being dispatched may be reading it.
template <class Key, class Handle, class Bridge>
void forgetEntry(utils::Map<Key, Handle*>& map, const Bridge* bridge, Bridge* (Handle::*bridgeOf)() const) {
  if (!bridge) return;
  for (const auto& [key, handle] : map) {
    if (!handle || (handle->*bridgeOf)() != bridge) continue;
    Handle* const forgotten = handle;
    map.erase(Key(key));
    __deleteAfterCallbacks(forgotten, [](void* object) { delete static_cast<Handle*>(object); });
    return;
  }
}

}  // namespace

void __IntDispatcherData::forgetTimer(const aip::Timer* timer) {
  if (__IntDispatcherData* self = pluginDispatcher()) forgetEntry(self->timers_, timer, &Timer::bridgeTimer);
}

void __IntDispatcherData::forgetAnnotator(const aip::HostAnnotator* annotator) {
  if (__IntDispatcherData* self = pluginDispatcher())
    forgetEntry(self->annotators_, annotator, &Annotator::bridgeAnnotator);
}

void __IntDispatcherData::prepareNotifyMessages(void* message) {
  CoreGlobals* globals = coreGlobals();
  DispatchEntry& entry = globals->dispatchStack.back();
  entry.notifierType = notifierTypeOf(message);
  const AINotifierHandle handle = static_cast<const AINotifierMessage*>(message)->notifier;
  for (auto& [type, monolith] : monoliths_) {
    if (!monolith->hostNotifier || monolith->hostNotifier->handle() != handle) continue;
    if (!monolith->clientNotifiers) return;
    for (Notifier* notifier : *monolith->clientNotifiers) {
      // Held until the list holds it (the dispatch's end deletes the list's).
      std::unique_ptr<NotifyMessage> prepared(
          notifier ? new NotifyMessage(*notifier, MessageTypeNotifierNotify, message) : nullptr);
      entry.preparedNotifyMessages.push_back(prepared.get());
      prepared.release();
    }
    return;
  }
}

int32_t __IntDispatcherData::dispatch(__IntDispatcherContainer* holder, MessageType type, void* message) {
  __IntDispatcherData* self = dispatcherOf(holder);
  aip::EventDispatcher* events = eventDispatcher();
  CoreGlobals* globals = coreGlobals();
  if (!self || !events || !globals) return DispatchResultHandled;
  if (!message) return DispatchResultInvalid;
  std::string caller;
  std::string selector;
  if (!messageCallerAndSelector(type, caller, selector)) return DispatchResultInvalid;
  if (globals->dispatching && refuses(type, message)) return DispatchResultRefused;

  DispatchScope scope(*self, *globals, type);
  switch (type) {
    case MessageTypeMenuGo:
    case MessageTypeMenuUpdate: {
      const std::unique_ptr<MenuItem> chosen(wrapInNewStorage<MenuItem>(
          [message](void* storage) { return wrapMenuItem(storage, static_cast<AIMenuMessage*>(message)->menuItem); }));
      auto* menuMessage = new MenuMessage(*chosen, type, message);
      self->currentMessage_ = menuMessage;
      if (type == MessageTypeMenuGo) {
        // The chosen item's own callback is the whole of a menu command: the
        // host bridge never sees it.
        MenuItem* item = menuMessage->menuItem();
        __runCounted(item ? item->callback() : nullptr);
        return DispatchResultHandled;
      }
      break;
    }
    case MessageTypeNotifierNotify:
      // Each client notifier gets a message of its own while its callback
      // runs; there is no message for the notification as a whole.
      self->prepareNotifyMessages(message);
      break;
    case MessageTypeAnnotationDraw:
    case MessageTypeAnnotationInvalidate:
    case MessageTypeTimerGo:
      self->currentMessage_ = self->buildHandleMessage(type, message);
      break;
    default:
      if (type >= MessageTypeToolEditOptions && type <= MessageTypeToolAlternateSelectionToolDeActivate) {
        const AIToolHandle handle = static_cast<const AIToolMessage*>(message)->tool;
        const std::unique_ptr<Tool> tool(
            wrapInNewStorage<Tool>([handle](void* storage) { return wrapTool(storage, handle); }));
        self->currentMessage_ = new ToolMessage(*tool, type, message);
        // The last one goes once the next is made: a failure keeps it.
        ToolMessage* last = new ToolMessage(*tool, type, message);
        delete self->lastToolMessage_;
        self->lastToolMessage_ = last;
        break;
      }
      self->currentMessage_ = buildPlainMessage(type, message);
      break;
  }
  const int32_t answer = events->handleMessage(caller, selector, message);
  return answer == aip::EventDispatcher::kNotHandled ? DispatchResultNotHandled : DispatchResultHandled;
}

int32_t __IntDispatcherData::dispatchCustom(__IntDispatcherContainer* holder, const std::string& caller,
                                            const std::string& selector, void* message) {
  __IntDispatcherData* self = dispatcherOf(holder);
  aip::EventDispatcher* events = eventDispatcher();
  if (!self || !events) return DispatchResultHandled;
  const CoreGlobals* globals = coreGlobals();
  CustomDispatchScope scope(*self, globals && globals->dispatching);
  self->currentMessage_ = new CustomMessage(caller, selector, MessageTypeCustom, message);
  const int32_t answer = events->handleMessage(caller, selector, message);
  return answer == aip::EventDispatcher::kNotHandled ? DispatchResultNotHandled : DispatchResultHandled;
}

ToolMessage* __IntDispatcherData::lastToolMessage(__IntDispatcherContainer* holder) {
  __IntDispatcherData* self = dispatcherOf(holder);
  return self ? self->lastToolMessage_ : nullptr;
}

Message* __IntDispatcherData::currentMessage(__IntDispatcherContainer* holder) {
  __IntDispatcherData* self = dispatcherOf(holder);
  return self ? self->currentMessage_ : nullptr;
}

uint64_t __IntDispatcherData::scheduleCallback(__IntDispatcherContainer*, const Callback& callback, double delay) {
  std::unique_ptr<Callback> clone(__cloneCallback(callback));
  return aip::scheduleCallback(new __ClientCallback(clone.release()), delay);
}

// --- Notifiers -----------------------------------------------------------------------------

void __IntDispatcherData::addNotifier(__IntDispatcherContainer* holder, const Notifier& notifier) {
  __IntDispatcherData* self = dispatcherOf(holder);
  aip::EventDispatcher* events = eventDispatcher();
  CoreGlobals* globals = coreGlobals();
  if (!self || !events || !globals) return;
  const NotifierType type = notifier.type();
  utils::Vector<Notifier*>* notifiers = nullptr;
  if (self->clientNotifiers_.get(type, notifiers)) {
    for (const Notifier* kept : *notifiers)
      if (kept && *kept == notifier) return;
  }
  // The artboard types have no host notification behind them: the watcher's
  // timer runs while any of them is wanted. It stands, stopped, before the
  // notifier is kept, and its start undoes the add when the host refuses
  // it: a raise leaves the notifier out, and the client's next add of it is
  // made whole.
  if (isArtboardType(type)) self->makeArtboardTimer(*events);
  if (!notifiers) {
    globals->dispatcher = self;
    // The type's vector and monolith are the dispatcher's once the host
    // notifier stands: a name the host cannot convert, or a host that
    // refuses the notifier, leaves nothing behind, and the next notifier of
    // the type subscribes it afresh. A refusal is told as any failure is:
    // the notifications the caller waits for will not come. The artboard
    // types need no host notification and are kept all the same.
    std::unique_ptr<__NotifierMonolith> monolith(new __NotifierMonolith);
    monolith->dispatcher = self->alive_;
    const std::string name = pui::BasePlugin::instance()->name() + " Notifier " + utils::int64ToString(type);
    monolith->hostNotifier =
        new aip::Notifier(name, hostNotifierName(type),
                          new utils::__Callback<__NotifierMonolith>(monolith.get(), &__NotifierMonolith::notify));
    if (!monolith->hostNotifier->handle() && !isArtboardType(type)) {
      aip::reportPluginError(aip::kNotifierFailed);
      return;
    }
    monolith->hostNotifier->activate();
    // Filed in both maps and with the host's dispatcher, or in none of them
    // when memory runs out on the way.
    std::unique_ptr<utils::Vector<Notifier*>> made(new utils::Vector<Notifier*>);
    monolith->clientNotifiers = made.get();
    self->clientNotifiers_.add(type, made.get());
    try {
      self->monoliths_.add(type, monolith.get());
      try {
        events->registerNotifier(monolith->hostNotifier);
      } catch (...) {
        // Refusal: raised on.
        self->monoliths_.erase(type);
        throw;
      }
    } catch (...) {
      // Refusal: raised on.
      self->clientNotifiers_.erase(type);
      throw;
    }
    monolith.release();
    notifiers = made.release();
  }
  std::unique_ptr<Notifier> kept(new Notifier(notifier));
  notifiers->push_back(kept.get());
  kept.release();
  if (!isArtboardType(type) || !self->wantedArtboardTypes_.add(type)) return;
  try {
    self->artboardTimer_->activate();
  } catch (...) {
    // Refusal: raised on, the notifier taken out again.
    self->wantedArtboardTypes_.erase(type);
    removeNotifier(holder, notifier);
    throw;
  }
}

// Made, stopped and registered, or not kept at all: a host that refuses
// the timer, or to stop it, leaves no watcher that the next add would take
// as standing.
void __IntDispatcherData::makeArtboardTimer(aip::EventDispatcher& events) {
  if (artboardTimer_) return;
  std::unique_ptr<aip::Timer> made(
      new aip::Timer(pui::BasePlugin::instance()->name() + " __QDN_CORE_ARTBOARD_TIMER", kArtboardTimerPeriod,
                     new utils::__Callback<__IntDispatcherData>(this, &__IntDispatcherData::checkArtboards)));
  made->deactivate();
  events.registerTimer(made.get());
  artboardTimer_ = made.release();
}

bool __IntDispatcherData::removeNotifier(__IntDispatcherContainer* holder, const Notifier& notifier) {
  __IntDispatcherData* self = dispatcherOf(holder);
  aip::EventDispatcher* events = eventDispatcher();
  if (!self || !events) return false;
  const NotifierType type = notifier.type();
  utils::Vector<Notifier*>* notifiers = nullptr;
  if (!self->clientNotifiers_.get(type, notifiers)) return false;
  __NotifierMonolith* monolith = nullptr;
  self->monoliths_.get(type, monolith);
  for (size_t index = 0; index < notifiers->size(); ++index) {
    Notifier* kept = notifiers->at(index);
    if (!kept || *kept != notifier) continue;
    if (monolith) monolith->forget(kept);
    delete kept;
    notifiers->erase(index);
    break;
  }
  if (notifiers->empty() && monolith && monolith->hostNotifier) {
    events->unregisterNotifier(monolith->hostNotifier);
    self->monoliths_.erase(type);
    __NotifierMonolith::release(monolith);
    delete notifiers;
    self->clientNotifiers_.erase(type);
    if (isArtboardType(type)) {
      self->wantedArtboardTypes_.erase(type);
      // The watcher's timer stops with the last artboard type wanted, as
      // letting go stops it: the removal is done, and a host that refuses
      // to stop the timer leaves it ticking for nothing (a tick finds no
      // type wanted) rather than raising into the client's removal, which
      // may be one step of its shutdown among others.
      if (self->wantedArtboardTypes_.empty() && self->artboardTimer_) self->artboardTimer_->giveBack();
    }
  }
  return true;
}

// --- Monoliths -----------------------------------------------------------------------------

__IntDispatcherData::__NotifierMonolith::~__NotifierMonolith() { __deleteAfterOwnRuns(hostNotifier); }

void __IntDispatcherData::__NotifierMonolith::notify() { fanOut(true); }

void __IntDispatcherData::__NotifierMonolith::raise() { fanOut(false); }

void __IntDispatcherData::__NotifierMonolith::release(__NotifierMonolith* monolith) noexcept {
  if (!monolith) return;
  if (monolith->fanOuts_ == 0) {
    delete monolith;
    return;
  }
  // A fan-out of it is on the stack (for a host notification, with the
  // host notifier and the callback of it that called notify): the host
  // notifier stops hearing the host now, and all go as the last fan-out
  // returns. Turned off as its going turns it off: the release is a step
  // of letting go, which raises nothing.
  if (monolith->hostNotifier) monolith->hostNotifier->giveBack();
  monolith->clientNotifiers = nullptr;
  monolith->released_ = true;
}

void __IntDispatcherData::__NotifierMonolith::forget(const Notifier* notifier) {
  for (Walk* walk = walking_; walk; walk = walk->outer)
    for (Notifier*& copy : walk->copies)
      if (copy == notifier) copy = nullptr;
}

void __IntDispatcherData::__NotifierMonolith::fanOut(bool withMessages) {
  CoreGlobals* globals = coreGlobals();
  if (!globals || !dispatcher || !*dispatcher || !clientNotifiers || clientNotifiers->empty()) return;
  // Shared by the fan-out: a callback that shuts the plug-in down deletes
  // the dispatcher, and the fan-out ends after it.
  const std::shared_ptr<__IntDispatcherData*> alive = dispatcher;
  // What stands now is what this fan-out runs: removeNotifier clears the
  // place of a copy it deletes, and a copy added later is not among them.
  Walk walk{std::vector<Notifier*>(clientNotifiers->begin(), clientNotifiers->end()), walking_};
  struct Running {
    __NotifierMonolith* monolith;
    Walk* walk;
    ~Running() {
      monolith->walking_ = walk->outer;
      if (--monolith->fanOuts_ == 0 && monolith->released_) delete monolith;
    }
  } running{this, &walk};
  ++fanOuts_;
  walking_ = &walk;
  for (size_t index = 0; index < walk.copies.size() && *alive; ++index) {
    Notifier* notifier = walk.copies[index];
    if (!notifier || !notifier->isEnabled() || !notifier->callback()) continue;
    // A handle of its own keeps the notifier's record, and with it the
    // running callback, alive when the callback removes its notifier.
    const Notifier handle(*notifier);
    if (!withMessages) {
      __runCounted(handle.callback());
      continue;
    }
    // The messages prepared for this notification are those of the
    // innermost running dispatch, which is the notification's own: a
    // notification dispatched during one of the callbacks has its own
    // entry, popped before the callback returns. They were made for the
    // copies that stood in the vector then, in order.
    if (globals->dispatchStack.empty()) return;
    const DispatchEntry& entry = globals->dispatchStack.back();
    if (entry.messageType != MessageTypeNotifierNotify) return;
    NotifyMessage* message = index < entry.preparedNotifyMessages.size() ? entry.preparedNotifyMessages[index] : nullptr;
    if (!message || !message->notifier() || *message->notifier() != handle) continue;
    // The prepared message is current while the callback runs; whatever
    // was current is reinstated after it, also when it throws.
    struct Install {
      const std::shared_ptr<__IntDispatcherData*>& alive;
      Message* setAside;
      ~Install() {
        if (*alive) (*alive)->currentMessage_ = setAside;
      }
    } install{alive, (*alive)->currentMessage_};
    (*alive)->currentMessage_ = message;
    __runCounted(handle.callback());
  }
}

}  // namespace core
}  // namespace qdn
