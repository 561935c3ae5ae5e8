#include "qdnaipEventDispatcher.h"

#include <memory>

#include <IAIUnicodeString.h>

#include "qdnaipAnnotations.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipDocument.h"
#include "qdnaipDocumentView.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipHostBuffer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipNotifier.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipTimer.h"
#include "qdnplatDateTime.h"
#include "qdncoreCallback.h"

namespace qdn {
namespace aip {

namespace {

// How far the view's corners and the tool's cursor may move before the
// annotations are drawn again.
constexpr double kViewTolerance = 0.1;
constexpr double kCursorTolerance = 0.001;

}  // namespace

// ---------------------------------------------------------------------------
// Message, NotifyData

Message::Message() : data(nullptr) {}

Message::~Message() {}

NotifyData::NotifyData() : notifier(nullptr) {}

NotifyData::~NotifyData() {}

// ---------------------------------------------------------------------------
// One level of message handling.
//
// The host may send another message while a handler runs (a handler that
// opens a document makes the host notify at once). That message gets a
// level of its own: the outer message, its copy and the notification are
// set aside, and put back when the inner message is done, so that the outer
// handler goes on reading its own copy and its changes are still written
// back into its own record. Only a message that arrives between messages
// frees the copy of the one before.
class EventDispatcher::Level {
 public:
  explicit Level(EventDispatcher& dispatcher) : d_(dispatcher), nested_(dispatcher.depth_ > 0) {
    if (nested_) {
      caller_.swap(d_.message_.caller);
      selector_.swap(d_.message_.selector);
      data_ = d_.message_.data;
      d_.message_.data = nullptr;
      notifier_ = d_.notification_.notifier;
      type_ = d_.notification_.type;
    } else {
      d_.freeMessageCopy();
    }
    ++d_.depth_;
  }

  ~Level() {
    --d_.depth_;
    if (!nested_) {
      // The outermost message is done: a dispatcher released meanwhile goes.
      if (d_.released_) delete &d_;
      return;
    }
    d_.freeMessageCopy();
    d_.message_.caller.swap(caller_);
    d_.message_.selector.swap(selector_);
    d_.message_.data = data_;
    d_.notification_.notifier = notifier_;
    d_.notification_.type.swap(type_);
  }

  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

 private:
  EventDispatcher& d_;
  const bool nested_;
  std::string caller_;
  std::string selector_;
  void* data_ = nullptr;
  AINotifierHandle notifier_ = nullptr;
  std::string type_;
};

// ---------------------------------------------------------------------------
// Construction and destruction

EventDispatcher::EventDispatcher()
    : toolMessage_(),
      drawer_(nullptr),
      lastTool_(nullptr),
      depth_(0) {
  // The tool-message template: the header of this plug-in, no tool, the
  // cursor at the origin, the neutral pen values and an event of its own
  // that happened now.
  toolMessage_.d.SPCheck = kSPValidSPMessageData;
  BasePlugin* plugin = BasePlugin::instance();
  toolMessage_.d.self = plugin ? plugin->pluginRef() : nullptr;
  toolMessage_.d.globals = nullptr;
  toolMessage_.d.basic = basicSuite;
  toolMessage_.pressure = kAINeutralPenValue;
  toolMessage_.stylusWheel = kAINeutralPenValue;
  toolMessage_.event = new AIEvent();
  toolMessage_.event->when = static_cast<ASUInt32>(plat::secondsNow(false));
  // The destructor does not run for a making that runs out of memory.
  try {
    fillDocumentFreeTypes();
  } catch (...) {
    // Refusal: raised on.
    delete toolMessage_.event;
    throw;
  }
}

EventDispatcher::~EventDispatcher() {
  freeMessageCopy();
  delete toolMessage_.event;
  toolMessage_.event = nullptr;
  deleteHeldObjects();
}

void EventDispatcher::release(EventDispatcher* dispatcher) {
  if (!dispatcher) return;
  if (dispatcher->depth_ == 0) {
    delete dispatcher;
    return;
  }
  dispatcher->deleteHeldObjects();
  dispatcher->released_ = true;
}

// The subscription, annotator, notifier or timer whose own run is on the
// stack (a shutdown from its callback) goes as that run returns.
void EventDispatcher::deleteHeldObjects() {
  for (auto& entry : subscriptions_) core::__deleteAfterOwnRuns(entry.second);
  subscriptions_.clear();
  for (auto& entry : annotators_) core::__deleteAfterOwnRuns(entry.second);
  annotators_.clear();
  for (auto& entry : notifiers_) core::__deleteAfterOwnRuns(entry.second);
  notifiers_.clear();
  heard_.clear();
  for (Notifier* notifier : droppedOwnNotifiers_) core::__deleteAfterOwnRuns(notifier);
  droppedOwnNotifiers_.clear();
  for (auto& entry : timers_) core::__deleteAfterOwnRuns(entry.second);
  timers_.clear();
  releaseHostBuffer(toolMessage_.hostBuffer);
  toolMessage_.hostBuffer.data = nullptr;
}

// A step of taking the plug-in down: each is turned off whatever the host
// answered for the one before it.
void EventDispatcher::deactivateAll() noexcept {
  for (const auto& entry : notifiers_)
    if (entry.second) entry.second->giveBack();
  for (Notifier* notifier : droppedOwnNotifiers_) notifier->giveBack();
  for (const auto& entry : timers_)
    if (entry.second) entry.second->giveBack();
}

// ---------------------------------------------------------------------------
// Messages

int32_t EventDispatcher::handleMessage(const std::string& caller, const std::string& selector, void* record) {
  Level level(*this);
  message_.caller = caller;
  message_.selector = selector;
  message_.data = copyMessage(caller, selector, record);
  checkView();
  if (caller == kCallerAITool) checkTool(static_cast<const AIToolMessage*>(record));
  return route(caller, selector, record);
}

Message* EventDispatcher::currentMessage() { return &message_; }

AIToolMessage* EventDispatcher::toolMessage() { return &toolMessage_; }

namespace {

// The framework's own refresh of the annotations inside a message: a
// refusal ends the refresh alone (it is tried again at the next change),
// and the message goes on to the client's handlers. True when done.
bool refreshAnnotations() {
  try {
    invalidateAnnotations();
    return true;
  } catch (const ai::Error&) {
    // Refusal: failure answer.
    return false;
  }
}

}  // namespace

// A view whose document or bounds the host would not give is checked at the
// next message: the message itself goes on.
void EventDispatcher::checkView() {
  Illustrator* app = Illustrator::instance();
  AIErr refused = kNoErr;
  Document* document = app ? app->currentDocument(&refused) : nullptr;
  DocumentView* view = document ? document->currentView(&refused) : nullptr;
  // Only a redraw of the annotations follows: checked at the next message.
  if (!neutralAnswer(refused, NeutralPlace::kAnnotationDrawing) || !view) return;
  ArtboardRect bounds;
  try {
    bounds = view->bounds();
  } catch (const ai::Error&) {
    // Refusal: failure answer.
    return;
  }
  const bool moved = !bounds.origin.equalWithin(lastViewBounds_.origin, kViewTolerance) ||
                     !bounds.bottomRight().equalWithin(lastViewBounds_.bottomRight(), kViewTolerance);
  if (!moved || !refreshAnnotations()) return;
  lastViewBounds_.origin = bounds.origin;
  lastViewBounds_.size = bounds.size;
}

void EventDispatcher::checkTool(const AIToolMessage* record) {
  if (!record) return;
  if (record->tool != lastTool_) {
    // A new tool: its cursor is compared from the next message on.
    if (refreshAnnotations()) lastTool_ = record->tool;
    return;
  }
  const ArtboardPoint cursor(record->cursor);
  if (cursor.equalWithin(lastCursor_, kCursorTolerance) || !refreshAnnotations()) return;
  lastCursor_ = cursor;
}

int32_t EventDispatcher::route(const std::string& caller, const std::string& selector, void* record) {
  if (caller == kCallerAIAnnotation) return handleAnnotation(static_cast<const AIAnnotatorMessage*>(record));
  if (caller == kCallerAITimer && selector == kSelectorAIGoTimer) {
    if (!record) return kHandled;
    Timer* timer = nullptr;
    if (!timers_.get(static_cast<const AITimerMessage*>(record)->timer, timer) || !timer) return kNotHandled;
    // A tick of a timer whose state the host would not give is not run (the
    // timer may have been turned off), and is told.
    AIErr refused = kNoErr;
    const bool active = timer->hostActive(&refused);
    if (refused != kNoErr) reportPluginError(refused);
    if (!active) return kNotHandled;
    // Counted with the timer: one deleted meanwhile goes as it returns.
    const core::__CallbackRun own(timer);
    timer->fire();
    return kHandled;
  }
  if (caller == kCallerAINotify) return handleNotifier(static_cast<const AINotifierMessage*>(record));
  utils::Callback* callback = nullptr;
  if (!subscriptions_.get(std::make_pair(caller, selector), callback) || !callback) return kNotHandled;
  {
    // Counted with the callback: one replaced meanwhile goes as it returns.
    const core::__CallbackRun own(callback);
    callback->call();
  }
  writeBackMessage(caller, selector, record);
  return kHandled;
}

// ---------------------------------------------------------------------------
// Subscriptions

void EventDispatcher::subscribe(const std::string& caller, const std::string& selector, utils::Callback* callback) {
  // Owned from here: memory running out on the way deletes it.
  std::unique_ptr<utils::Callback> owned(callback);
  const auto pair = std::make_pair(caller, selector);
  utils::Callback* old = nullptr;
  // The old one may be running (it subscribed its own replacement): it goes
  // as its run returns.
  if (subscriptions_.get(pair, old) && old != callback) core::__deleteAfterOwnRuns(old);
  // An entry left without a callback would keep the new one out of the map.
  subscriptions_.erase(pair);
  subscriptions_.add(pair, callback);
  owned.release();
}

utils::Callback* EventDispatcher::unsubscribe(const std::string& caller, const std::string& selector) {
  const auto pair = std::make_pair(caller, selector);
  utils::Callback* callback = nullptr;
  if (!subscriptions_.get(pair, callback) || !callback) return nullptr;
  subscriptions_.erase(pair);
  return callback;
}

// ---------------------------------------------------------------------------
// Timers

void EventDispatcher::registerTimer(Timer* timer) {
  if (!timer) return;
  if (Timer* same = timerNamed(lookupName(*timer))) timers_.erase(same->handle());
  timers_.add(timer->handle(), timer);
}

// The name the timer was made with: two timers whose names the host keeps
// as the same text (a script the code page cannot show) are two timers,
// and finding one asks the host nothing it could refuse.
std::string EventDispatcher::lookupName(const Timer& timer) { return timer.givenName(); }

Timer* EventDispatcher::timerNamed(const std::string& name) const { return firstNamed(timers_, name); }

Timer* EventDispatcher::unregisterTimer(const std::string& name) { return takeNamed(timers_, name); }

bool EventDispatcher::unregisterTimer(const Timer* timer) { return takeObject(timers_, timer); }

}  // namespace aip
}  // namespace qdn
