// The dispatcher: turns the host messages that the entry point does not
// handle itself into message objects and delivers them. One per plug-in,
// made with the plug-in handle and deleted by its shutdown phase; client
// code reaches it through the holder that Plugin::dispatcher gives.
//
// A message of a type that is already being dispatched (for notifications:
// of the same notifier type) is refused. Otherwise the dispatcher builds the
// message object of the type, makes it the current message and either runs
// the chosen menu item's callback (("AI Menu", "AI Go")) or hands the
// message to the host bridge's event dispatcher, which delivers it to the
// subscribed callback, notifier, timer or annotator. A dispatch nested in
// another sets the outer current message aside and reinstates it when it
// ends.
//
// Notifications: client notifiers are kept per notifier type, and each type
// has one host subscription (its monolith), which fans each notification
// out to the enabled client notifiers of the type, each with a notify
// message of its own as the current message. The artboard types (184 to
// 187) have no host notification: while any of them has client notifiers,
// the artboard watcher, a host timer, compares the current document's
// artboards with what it saw before and raises them itself
// (qdncoreArtboardWatcher.cpp).
#pragma once

#include <AIHandleTypes.h>
#include <AITimer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"
#include "qdncoreCallback.h"
#include "qdncoreMessageTypes.h"
#include "qdncoreNotifierTypes.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {
class Artboard;
class EventDispatcher;
class HostAnnotator;
class Notifier;
class Timer;
}  // namespace aip

namespace core {

class Annotator;
class Timer;

// The host bridge's event dispatcher of the plug-in; null while there is no
// intermediate plug-in.
aip::EventDispatcher* __pluginEventDispatcher();

class Message;
class ToolMessage;
class Notifier;
class __IntDispatcherData;

// The holder of the plug-in's dispatcher. Owned by the plug-in handle.
class __IntDispatcherContainer {
 public:
  __IntDispatcherData* data = nullptr;  // owned
};

// Results of dispatch and dispatchCustom; none of them reaches the host.
enum DispatchResult : int32_t {
  DispatchResultHandled = 0,
  DispatchResultNotHandled = 10,
  DispatchResultInvalid = 20,
  DispatchResultRefused = 30,
};

class __IntDispatcherData {
 public:
  // The one host subscription of a notifier type: its host-bridge notifier
  // runs notify for each notification of the type.
  class __NotifierMonolith {
   public:
    __NotifierMonolith() = default;
    __NotifierMonolith(const __NotifierMonolith&) = delete;
    __NotifierMonolith& operator=(const __NotifierMonolith&) = delete;
    // Deletes the host-bridge notifier (which stops the host subscription);
    // the client notifiers stay the dispatcher's.
    virtual ~__NotifierMonolith();

    // Runs the callback of each enabled client notifier of the type that
    // has one, with the notify message prepared for it by the notification
    // being dispatched as the current message: each notifier that was
    // registered when the notification began, once, in order, unless it
    // was removed before its turn. Notifiers added meanwhile have no
    // message and wait for the next notification.
    void notify();
    // The same fan-out for a notification that the dispatcher raises
    // itself: no message object, the current message left as it is.
    void raise();

    // Deletes `monolith`. While a fan-out of it runs, its host notifier is
    // deactivated now and the monolith goes when the outermost fan-out
    // returns; its vector is then no longer its.
    static void release(__NotifierMonolith* monolith) noexcept;
    // Takes the dispatcher's copy `notifier`, being removed, out of the
    // fan-outs of this monolith that run.
    void forget(const Notifier* notifier);

    aip::Notifier* hostNotifier = nullptr;                 // owned
    utils::Vector<Notifier*>* clientNotifiers = nullptr;  // the dispatcher's
    // The dispatcher that made it; null once that dispatcher is gone.
    std::shared_ptr<__IntDispatcherData*> dispatcher;

   private:
    // Walks the copies that stand in the vector when it starts; with
    // `withMessages`, each runs with the notify message prepared for it
    // current, and one without a message is passed over.
    void fanOut(bool withMessages);

    // One running fan-out: the copies it runs, a removed one's place
    // cleared, and the fan-out it runs inside, if any.
    struct Walk {
      std::vector<Notifier*> copies;
      Walk* outer;
    };
    Walk* walking_ = nullptr;  // the innermost running fan-out
    int32_t fanOuts_ = 0;      // fan-outs running
    bool released_ = false;    // deleted when the last fan-out returns
  };

  // The artboard watcher's record of one artboard as it last saw it.
  class __ArtboardStats {
   public:
    __ArtboardStats() = default;
    __ArtboardStats(const __ArtboardStats&) = default;
    __ArtboardStats& operator=(const __ArtboardStats&) = default;
    virtual ~__ArtboardStats() = default;

    int32_t index = -1;  // -1 in an empty record
    aip::ArtboardRect bounds;
    aip::ArtboardPoint rulerOrigin;
    std::string name;
  };

  // Empty maps, no current message.
  __IntDispatcherData();
  __IntDispatcherData(const __IntDispatcherData&) = delete;
  __IntDispatcherData& operator=(const __IntDispatcherData&) = delete;
  // Unregisters the host subscriptions from the event dispatcher (when
  // there is one) and deletes them, the client notifiers and the current
  // message.
  virtual ~__IntDispatcherData();

  // Delivers a host message of a known type. DispatchResultHandled when it
  // was handled, or when there is nothing to deliver it to (no dispatcher in
  // the holder, no event dispatcher, no registry); DispatchResultNotHandled
  // when nothing took it; DispatchResultInvalid, with nothing changed, for a
  // null record or a type outside the message-type table;
  // DispatchResultRefused, with nothing changed, while a message of the
  // same type (for notifications, of the same notifier type) is being
  // dispatched. A tool select is never refused: a tool's select callback
  // may select another tool (see refuses).
  static int32_t dispatch(__IntDispatcherContainer* holder, MessageType type, void* message);
  // Delivers a host message whose (caller, selector) pair is not in the
  // message-type table, as a CustomMessage. Never refused; it takes no place
  // among the running dispatches. DispatchResultHandled or
  // DispatchResultNotHandled.
  static int32_t dispatchCustom(__IntDispatcherContainer* holder, const std::string& caller,
                                const std::string& selector, void* message);

  // The message of the dispatch that runs (within a notification: the
  // notify message of the notifier whose callback runs), or the message of
  // the last one; null when there is none, or no dispatcher in the holder.
  // Owned by the dispatcher.
  static Message* currentMessage(__IntDispatcherContainer* holder);
  // A second copy of the last tool message, kept after its dispatch; null
  // before the first one. Owned by the dispatcher.
  static ToolMessage* lastToolMessage(__IntDispatcherContainer* holder);

  // Runs a clone of `callback` once, `delay` seconds from now, on the host's
  // user-interface thread inside a host application context. The timer's
  // id; 0 when it could not be scheduled. The caller keeps its callback.
  static uint64_t scheduleCallback(__IntDispatcherContainer* holder, const Callback& callback, double delay);

  // Keeps a copy of `notifier` (sharing its record) among the client
  // notifiers of its type; the first notifier of a type subscribes the
  // type with the host. Nothing when the notifier is there already, when
  // the host refuses the subscription of a new type (except an artboard
  // type, which the watcher raises), or without a dispatcher, an event
  // dispatcher or the registry.
  static void addNotifier(__IntDispatcherContainer* holder, const Notifier& notifier);
  // Drops the dispatcher's copy of `notifier`; the last notifier of a type
  // ends the type's host subscription. Safe from inside a notification of
  // the type: the fan-out passes over the notifier removed. False when there is no dispatcher or
  // event dispatcher or no notifier of the type was added; true otherwise,
  // also when the given one was not among them.
  static bool removeNotifier(__IntDispatcherContainer* holder, const Notifier& notifier);

  // Keeps a copy of `timer` (sharing its record) by its host handle and lets
  // its host timer's messages reach its callback, each with a TimerMessage
  // as the current message. Nothing for an empty timer, for a timer made
  // under the name of a live one already added (a destroyed one has left),
  // once shutdown has begun, or without a dispatcher or an event
  // dispatcher. The host is not asked for the name.
  static void addTimer(__IntDispatcherContainer* holder, const Timer& timer);
  // Adds a host annotator named `name` that runs a clone of `callback` for
  // each drawing request, with an AnnotatorMessage as the current message;
  // keeps a copy under the name and answers the handle. An empty handle for
  // a name that has a live annotator already, once shutdown has begun, without
  // a dispatcher or an event dispatcher, or when the host refuses.
  static Annotator addAnnotator(__IntDispatcherContainer* holder, const std::string& name, const Callback& callback);

  // Takes the timer whose host-bridge timer is `timer` out of the
  // plug-in's dispatcher, for a timer being destroyed: its name is free
  // from then on. The dispatcher's copy of its handle goes once the
  // running callbacks have returned. Nothing when the dispatcher holds no
  // such timer.
  static void forgetTimer(const aip::Timer* timer);
  // The same for the annotator whose host-bridge annotator is `annotator`.
  static void forgetAnnotator(const aip::HostAnnotator* annotator);

  // The artboard timer's callback: on every third call, compares the current
  // document's artboards with the record of them and raises the wanted
  // artboard notifications (added, removed, changed, current artboard
  // changed) for what changed. A change of document only renews the record.
  void checkArtboards();

 private:
  // Whether a running dispatch refuses a message of `type` with `message`.
  static bool refuses(MessageType type, void* message);
  // Builds the message object of the types that need nothing but the code
  // and the record; null for the others.
  static Message* buildPlainMessage(MessageType type, void* message);
  // The message object of an annotation or a timer message, for the
  // registered annotator or timer the record names; null without one.
  Message* buildHandleMessage(MessageType type, void* message) const;
  // Whether the plug-in has begun to shut down.
  static bool shuttingDown();
  // Prepares the notify messages of a notification in the newest dispatch
  // entry, one per client notifier of its monolith.
  void prepareNotifyMessages(void* message);

  // Runs the callback of each enabled client notifier of the artboard type
  // `type` that has one, as its monolith's raise does; no message object is
  // made for them. Answers whether this dispatcher is still there: a
  // callback may shut the plug-in down, and the check ends then.
  bool raiseArtboardNotification(NotifierType type);
  // The artboard of `index` of the current document as the host gives it
  // now; a refusal of the host's is raised.
  static __ArtboardStats readArtboard(int32_t index);
  // Records `stats` under its index.
  void recordArtboard(const __ArtboardStats& stats);
  // Whether `type` is one of the artboard watcher's types.
  static bool isArtboardType(NotifierType type);
  // Makes the artboard watcher's timer, stopped and registered with
  // `events`, when there is none; a refusal is raised, with no timer kept.
  void makeArtboardTimer(aip::EventDispatcher& events);

  // The artboard watcher: its host timer (owned), the document and the
  // current artboard it last saw, its record of that document's artboards by
  // index, and the artboard types that have client notifiers.
  aip::Timer* artboardTimer_ = nullptr;
  AIDocumentHandle watchedDocument_ = nullptr;
  int32_t currentArtboardIndex_ = 0;
  utils::Map<int32_t, __ArtboardStats> artboardStats_;
  utils::Set<NotifierType> wantedArtboardTypes_;
  utils::Map<NotifierType, utils::Vector<Notifier*>*> clientNotifiers_;  // owned vectors and copies
  utils::Map<NotifierType, __NotifierMonolith*> monoliths_;             // owned
  Message* currentMessage_ = nullptr;                                   // owned
  ToolMessage* lastToolMessage_ = nullptr;                              // owned; a second copy
  utils::Map<AITimerHandle, Timer*> timers_;                            // owned copies, by host handle
  utils::Map<std::string, Annotator*> annotators_;                      // owned copies, by name
  // Custom dispatches running: a dispatch nested in one sets its message
  // aside like one nested in a dispatch of a known type.
  int32_t customDepth_ = 0;
  // Points to this dispatcher while it lives: what runs while a client
  // callback may delete it (a shutdown from a callback) keeps a share and
  // looks before it touches the dispatcher again.
  std::shared_ptr<__IntDispatcherData*> alive_ = std::make_shared<__IntDispatcherData*>(this);

  // What a dispatch sets up and undoes on every way out, exceptions
  // included.
  class DispatchScope;
  class CustomDispatchScope;
};

}  // namespace core
}  // namespace qdn
