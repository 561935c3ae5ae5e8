// The host bridge's decoder of host messages, one per plug-in (the base
// plug-in layer makes it on first use and deletes it at shutdown). For each
// message the plug-in runtime hands it, it keeps a private copy of the
// host's record as the current message, which handlers read and may change,
// notes whether the document view, the tool or the cursor changed (and then
// invalidates the annotations), and routes the message: annotation messages
// to the registered annotator, ("AI Timer", "AI Go") to the registered
// timer, notifier messages to the registered notifier, every other message
// to the callback subscribed to its (caller, selector) pair, after which the
// handler's changes to the copy are written back into the host's record.
//
// The operations are defined in four files: qdnaipEventDispatcher.cpp (the
// class, subscriptions, timers and routing), qdnaipMessageCopies.cpp (the
// private copies), qdnaipNotifierDelivery.cpp and qdnaipAnnotations.cpp.
#pragma once

#include <AIAnnotator.h>
#include <AIHandleTypes.h>
#include <AINotifier.h>
#include <AITimer.h>
#include <AITool.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

class Annotator;
class Notifier;
class Timer;

// The message being handled: the caller and selector texts, and the
// dispatcher's private copy of the host's record (null when the caller has
// no copy or the message came without a record). The copy is the
// dispatcher's to free.
class Message {
 public:
  Message();
  virtual ~Message();

  std::string caller;
  std::string selector;
  void* data;
};

// The notification being handled (or the last one): the host notifier and
// its type text.
class NotifyData {
 public:
  NotifyData();
  virtual ~NotifyData();

  AINotifierHandle notifier;
  std::string type;
};

class EventDispatcher {
 public:
  // Answers of handleMessage and the routes it takes.
  static constexpr int32_t kHandled = 0;
  static constexpr int32_t kNotHandled = 1;

  // Empty maps, an empty current message, the tool-message template (the
  // base plug-in's host reference and the basic suite in its header) and
  // the notifier types delivered while no document is open.
  EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  // Frees the current copy and deletes the subscribed callbacks and the
  // annotators, notifiers and timers still registered.
  ~EventDispatcher();
  // Deletes `dispatcher`. While it handles a message (a handler shut the
  // plug-in down), what it holds goes now and the dispatcher itself once
  // its outermost message is done.
  static void release(EventDispatcher* dispatcher);
  // Stops, in the host, every registered notifier and timer and the
  // framework's own notifiers kept here: for a plug-in whose start-up
  // failed. The host keeps a notifier or timer once added (deleting one
  // only stops it, and one without a callback not even that); stopped, it
  // sends the plug-in nothing more.
  void deactivateAll() noexcept;

  // --- Messages -------------------------------------------------------------------
  // Handles one host message (`record` may be null): kHandled when a
  // callback, timer, notifier or annotator took it (or it was meant to be
  // dropped), kNotHandled otherwise. A message that arrives while a handler
  // of another one runs is handled as a level of its own: when it is done,
  // the outer message, its copy and the notification are current again.
  int32_t handleMessage(const std::string& caller, const std::string& selector, void* record);
  // The message being handled, or the last one.
  Message* currentMessage();
  // The last tool message (the template before the first one), with an
  // event of the dispatcher's own or none.
  AIToolMessage* toolMessage();

  // --- Subscriptions ----------------------------------------------------------
  // `callback` (taken over) runs for every message of the pair; a callback
  // the pair had before is deleted.
  void subscribe(const std::string& caller, const std::string& selector, utils::Callback* callback);
  // Removes the pair's callback and hands it back; null when it has none.
  utils::Callback* unsubscribe(const std::string& caller, const std::string& selector);

  // --- Timers ---------------------------------------------------------------------
  // The timer receives the ("AI Timer", "AI Go") messages of its host timer.
  // A timer registered under the same given name is dropped (not deleted).
  void registerTimer(Timer* timer);
  // The first registered timer (by host handle) made under that name
  // (UTF-8); null.
  Timer* timerNamed(const std::string& name) const;
  // Removes the registered timer of that name (UTF-8) and hands it back;
  // null.
  Timer* unregisterTimer(const std::string& name);
  // Removes that very timer, found by itself (the host need not tell its
  // name); whether it was registered. It stays the caller's.
  bool unregisterTimer(const Timer* timer);

  // --- Notifiers (qdnaipNotifierDelivery.cpp) -----------------------------------
  // Delivers a notification to the registered notifier of its handle:
  // kHandled when it was delivered or filtered out (no record, no document
  // for a type that needs one, a repeat, to that notifier, of the
  // document-changed or current-layer notification), kNotHandled when no
  // notifier is registered for the handle.
  int32_t handleNotifier(const AINotifierMessage* record);
  // Keeps `notifier` under its host handle, dropping (not deleting) an
  // earlier registration of the same name, or a client's of the same type
  // when it is a client's: the framework's own notifiers (kOwnNotifiers)
  // stand beside a client's of their type, and each hears every
  // notification. True when it is kept (already, or now); false for a
  // notifier the host refused (no handle: no notification can name it) or
  // whose handle another still holds: it stays with the caller, who deletes
  // what it would have handed over.
  bool registerNotifier(Notifier* notifier);
  // Removes the registered notifier of `type` (a client's before the
  // framework's own) and hands it back; null for the application started
  // and shutdown types and for a type without one. Nothing is registered in
  // its place.
  Notifier* unregisterNotifier(const std::string& type);
  // Removes that very notifier when it is the one registered under its
  // handle, whatever the host answers of its type; false otherwise, and for
  // the application started and shutdown types. It stays the caller's.
  bool unregisterNotifier(Notifier* notifier);
  // The first registered notifier (by host handle) of that registration
  // name (UTF-8, as for timers), or of that type, a client's before the
  // framework's own; null. notifierForType is always null for the
  // application started and shutdown types.
  Notifier* notifierNamed(const std::string& name) const;
  Notifier* notifierForType(const std::string& type) const;
  // The notification being handled, or the last one.
  const NotifyData& currentNotification() const;

  // --- Annotations (qdnaipAnnotations.cpp) ----------------------------------------
  // Answers an annotation message: invalidates the annotations of every
  // view, or has the registered annotator draw with the record's drawer.
  // kNotHandled when the annotator is not registered; kHandled otherwise.
  int32_t handleAnnotation(const AIAnnotatorMessage* record);
  // The annotator receives the annotation messages of its host annotator;
  // one registered under the same name is dropped (not deleted).
  void registerAnnotator(Annotator* annotator);
  // The first registered annotator (by host handle) of that name; null.
  Annotator* annotatorNamed(const std::string& name) const;
  // Removes the registered annotator of that name and hands it back; null.
  Annotator* unregisterAnnotator(const std::string& name);
  // Removes that very annotator, found by itself; whether it was
  // registered. It stays the caller's.
  bool unregisterAnnotator(const Annotator* annotator);
  // The drawer of the drawing request being handled; null outside one.
  AIAnnotatorDrawer currentDrawer() const;

 private:
  class Level;

  // The name an object is found by, as UTF-8: a timer's given name, a
  // notifier's host text converted from the platform code page, an
  // annotator's name.
  static std::string lookupName(const Timer& timer);
  static std::string lookupName(const Notifier& notifier);
  // Notifiers: takes `notifier` out of the map with what it heard; whether
  // it is one of the framework's own (kOwnNotifiers), by what it was made
  // as; the first registered notifier of the type that is not.
  void forget(Notifier* notifier);
  static bool isOwn(const Notifier* notifier);
  Notifier* clientNotifierForType(const std::string& type) const;
  static std::string lookupName(const Annotator& annotator);
  // The first object of `map` (in the order of its host handles) whose
  // lookupName is `name`; null when none is. Timers, notifiers and
  // annotators are found by name this way.
  template <class T, class H>
  static T* firstNamed(const utils::Map<H, T*>& map, const std::string& name) {
    // A name the host could not tell (empty) names nothing.
    if (name.empty()) return nullptr;
    for (const auto& entry : map)
      if (entry.second && lookupName(*entry.second) == name) return entry.second;
    return nullptr;
  }
  // Takes `object` out of `map`, found by itself, not by its handle or
  // name; whether it was there. Needs no memory.
  template <class T, class H>
  static bool takeObject(utils::Map<H, T*>& map, const T* object) {
    if (!object) return false;
    for (const auto& entry : map)
      if (entry.second == object) {
        map.erase(entry.first);
        return true;
      }
    return false;
  }
  // The same, taken out of the map (by its handle) and handed back.
  template <class T, class H>
  static T* takeNamed(utils::Map<H, T*>& map, const std::string& name) {
    T* found = firstNamed(map, name);
    if (found) map.erase(found->handle());
    return found;
  }

  // --- Private copies (qdnaipMessageCopies.cpp) -----------------------------------
  // A copy of `record` as the caller's (and for live effects the
  // selector's) record, or null. Tool messages refresh the tool-message
  // record too.
  void* copyMessage(const std::string& caller, const std::string& selector, const void* record);
  // Writes the current copy back into `record`, unless the current message
  // is no longer of that pair.
  void writeBackMessage(const std::string& caller, const std::string& selector, void* record);
  // Frees the current copy, as its caller's record.
  void freeMessageCopy();

  // Fills the set of notifier types delivered while no document is open.
  void fillDocumentFreeTypes();
  // Deletes the subscribed callbacks and the annotators, notifiers and
  // timers still registered, and gives back the tool message's host buffer.
  void deleteHeldObjects();

  // The checks before routing: invalidate the annotations when the view, or
  // for tool messages the tool or the cursor, changed.
  void checkView();
  void checkTool(const AIToolMessage* record);
  int32_t route(const std::string& caller, const std::string& selector, void* record);

  utils::Map<std::pair<std::string, std::string>, utils::Callback*> subscriptions_;
  utils::Map<AINotifierHandle, Notifier*> notifiers_;
  utils::Map<AITimerHandle, Timer*> timers_;
  utils::Map<AIAnnotatorHandle, Annotator*> annotators_;
  // The framework's own notifiers that a registration of their name took
  // out of the notifier map; they have no other owner.
  utils::Vector<Notifier*> droppedOwnNotifiers_;
  // The document and the layer each registered notifier (by host handle)
  // last heard of a change of, to hear the next change only.
  struct Heard {
    AIDocumentHandle document = nullptr;
    AILayerHandle layer = nullptr;
  };
  std::map<AINotifierHandle, Heard> heard_;
  Message message_;
  NotifyData notification_;
  AIToolMessage toolMessage_;
  AIAnnotatorDrawer drawer_;
  utils::Set<std::string> documentFreeTypes_;
  ArtboardRect lastViewBounds_;
  AIToolHandle lastTool_;
  ArtboardPoint lastCursor_;
  // Messages being handled: 0 between messages, 2 or more while a message
  // arrives during a handler of another.
  int32_t depth_;
  // Released while handling a message: deleted when the outermost is done.
  bool released_ = false;
};

}  // namespace aip
}  // namespace qdn
