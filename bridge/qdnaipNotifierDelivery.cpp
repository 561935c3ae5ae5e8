// The event dispatcher's notifiers: which notifications go through, and the
// registered notifiers they are delivered to.

#include <IAIUnicodeString.h>

#include <memory>

#include "qdnaipBasePlugin.h"
#include "qdnaipDocument.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipLayer.h"
#include "qdnaipNotifier.h"
#include "qdnaipStrings.h"
#include "qdncoreCallback.h"

namespace qdn {
namespace aip {

namespace {

const char kDocumentViewChangedNotifier[] = "AI Document View Changed Notifier";
const char kLayerOptionsNotifier[] = "AI Layer Options Notifier";

// Notifier types delivered while no document is open.
const char* const kDocumentFreeTypes[] = {
    "AI Current Language Changed Notifier",
    "AI UI Brightness Changed Notifier",
    "AI Application Activated Notifier",
    "AI Application Deactivated Notifier",
    "AI Art Symbol List Changed Notifier",
    "AI All Plug-ins Started Notifier",
    "AI Art Custom Color Changed Notifier",
    "AI Edit Transparency Notifier",
    "AI Art Symbol Set Changed Notifier",
    "AI Art Symbol Set Detailed Change Notifier",
    "AI Begin Import CompFont Notifier",
    "AI Begin Import Styles Notifier",
    "AI Color Calibration Changed Notifier",
    "AI Document Closed Notifier",
    "AI End Import CompFont Notifier",
    "AI End Import Styles Notifier",
    "AI Font List Changed Notifier",
    "AI Launch Project Bridge Notifier",
    "AI Menu Changed Notifier",
    "AI Metadata Sync Notifier",
    "AI Named Style List Changed Notifier",
    "AI Paint Style Fill Stroke Changed Notifier",
    "AI Paint Style Gradient Stop Changed Notifier",
    "AI All Plug-ins Stopping Notifier",
    "AI Preference Changed Notifier",
    "AI Swatch Library Changed Notifier",
    "AI Tool Selected Notifier",
    "AI Tool Deselected Notifier",
    "AI Tool Clear State Notifier",
    "AI Tool Title Changed Notifier",
    "AI Tool Tooltip Changed Notifier",
    "AI Tool Changed Notifier",
    "AI User Tool Changed Notifier",
};
static_assert(sizeof kDocumentFreeTypes / sizeof kDocumentFreeTypes[0] == 33, "33 document-free types");

// The application started and shutdown types: several notifiers of them may
// be registered at once, and the entry point answers them itself.
bool isApplicationType(const std::string& type) {
  return type == kAIApplicationStartedNotifier || type == kAIApplicationShutdownNotifier;
}

}  // namespace

void EventDispatcher::fillDocumentFreeTypes() {
  for (const char* type : kDocumentFreeTypes) documentFreeTypes_.add(type);
}

const NotifyData& EventDispatcher::currentNotification() const { return notification_; }

int32_t EventDispatcher::handleNotifier(const AINotifierMessage* record) {
  if (!record) return kHandled;
  notification_.notifier = record->notifier;
  notification_.type = record->type ? record->type : "";
  const std::string& type = notification_.type;

  // The framework's own question of the current document ends alone: a
  // host that would not name it has not said that none is open, nor which
  // is, so nothing is dropped as a repeat or for want of a document, what
  // each notifier heard last is forgotten (the next change of any document
  // or layer is delivered), and the client's notification goes through: the
  // client asks the host what it needs and meets the refusal there.
  Illustrator* app = Illustrator::instance();
  AIErr answer = kNoErr;
  Document* document = app ? app->currentDocument(&answer) : nullptr;
  if (answer != kNoErr) {
    for (auto& entry : heard_) entry.second = Heard();
  } else if (!document && !documentFreeTypes_.contains(type)) {
    for (auto& entry : heard_) entry.second.document = nullptr;
    return kHandled;
  }
  // A document changes and its current layer is made current again far
  // more often than anything comes of it: each registered notifier hears
  // only the first notification for the same document or layer. What each
  // heard last is its own: the host sends every notifier of the type its
  // message for the same change, and each is the first of its own.
  Notifier* notifier = nullptr;
  const bool registered = notifiers_.get(record->notifier, notifier) && notifier;
  if (document && type == kAIDocumentChangedNotifier) {
    const AIDocumentHandle current = document->documentHandle();
    if (!registered) return kNotHandled;
    Heard& heard = heard_[record->notifier];
    if (heard.document && heard.document == current) return kHandled;
    heard.document = current;
  }
  // The framework's own questions here end alone: a layer, view or count
  // the host would not give is no "none", and the client's notification is
  // delivered all the same. A layer the host would not name is not known to
  // be the one heard last, nor another: what the notifier heard last is
  // forgotten, so that the next notification of any layer is delivered.
  AIErr refused = kNoErr;
  if (document && type == kAICurrentLayerNotifier) {
    Layer* layer = document->currentLayer(&refused);
    const AILayerHandle current = layer && refused == kNoErr ? layer->hostLayer(&refused) : nullptr;
    if (refused == kNoErr) {
      if (!layer) return kHandled;
      if (!registered) return kNotHandled;
      Heard& heard = heard_[record->notifier];
      if (heard.layer && heard.layer == current) return kHandled;
      heard.layer = current;
    } else {
      const auto heard = heard_.find(record->notifier);
      if (heard != heard_.end()) heard->second.layer = nullptr;
    }
  }

  if (!registered) return kNotHandled;
  // Without the document known (above), each is delivered.
  const bool documentKnown = answer == kNoErr;
  if (documentKnown && type == kDocumentViewChangedNotifier) {
    const bool viewed = document && document->viewCount(&refused) > 0 && document->currentView(&refused);
    if (!viewed && refused == kNoErr) return kHandled;
  } else if (documentKnown && type == kLayerOptionsNotifier) {
    if (!document || (!document->currentLayer(&refused) && refused == kNoErr)) return kHandled;
  }
  // Counted with the notifier: one deleted meanwhile goes as it returns.
  const core::__CallbackRun own(notifier);
  notifier->fire();
  return kHandled;
}

bool EventDispatcher::registerNotifier(Notifier* notifier) {
  if (!notifier || !notifier->handle()) return false;
  Notifier* kept = nullptr;
  if (notifiers_.get(notifier->handle(), kept) && kept == notifier) return true;
  // Takes `dropped` out of the map; the framework's own notifiers stay with
  // the dispatcher, anybody else's with whoever registered them.
  auto drop = [this](Notifier* dropped) {
    forget(dropped);
    if (isOwn(dropped) && !droppedOwnNotifiers_.contains(dropped)) droppedOwnNotifiers_.push_back(dropped);
  };
  if (Notifier* same = notifierNamed(lookupName(*notifier))) {
    if (!isApplicationType(same->type())) drop(same);
  }
  // A client's notifier takes the place of another client's of its type;
  // the framework's own stands beside it, neither displacing the other.
  // Which are the framework's own is known by the objects themselves, never
  // by a name read back from the host.
  if (!isOwn(notifier)) {
    const std::string type = notifier->type();
    if (!isApplicationType(type))
      if (Notifier* sameType = clientNotifierForType(type)) drop(sameType);
  }
  return notifiers_.add(notifier->handle(), notifier);
}

Notifier* EventDispatcher::unregisterNotifier(const std::string& type) {
  if (isApplicationType(type)) return nullptr;
  Notifier* notifier = notifierForType(type);
  if (!notifier) return nullptr;
  forget(notifier);
  return notifier;
}

bool EventDispatcher::unregisterNotifier(Notifier* notifier) {
  Notifier* kept = nullptr;
  if (!notifier || !notifiers_.get(notifier->handle(), kept) || kept != notifier) return false;
  const std::string type = notifier->type();
  if (isApplicationType(type)) return false;
  forget(notifier);
  return true;
}

void EventDispatcher::forget(Notifier* notifier) {
  notifiers_.erase(notifier->handle());
  heard_.erase(notifier->handle());
}

// The framework's own notifiers are known by what they were made as (the
// type and the registration name the layers gave them, the constant of
// kOwnNotifiers followed by the plug-in's file name: a dispatcher holds one
// plug-in's notifiers), never by a name read back from the host, which may
// refuse it; nor is the host asked anything here.
bool EventDispatcher::isOwn(const Notifier* notifier) {
  for (const OwnNotifier& own : kOwnNotifiers)
    if (notifier->madeType() == own.type && notifier->madeName().compare(0, own.name.size(), own.name) == 0)
      return true;
  return false;
}

std::string EventDispatcher::lookupName(const Notifier& notifier) { return fromPlatformText(notifier.name()); }

Notifier* EventDispatcher::notifierNamed(const std::string& name) const { return firstNamed(notifiers_, name); }

Notifier* EventDispatcher::notifierForType(const std::string& type) const {
  if (Notifier* client = clientNotifierForType(type)) return client;
  // A type the host could not tell (empty) is no type.
  if (type.empty() || isApplicationType(type)) return nullptr;
  for (const auto& entry : notifiers_)
    if (entry.second && entry.second->type() == type) return entry.second;
  return nullptr;
}

Notifier* EventDispatcher::clientNotifierForType(const std::string& type) const {
  // A type the host could not tell (empty) is no type.
  if (type.empty() || isApplicationType(type)) return nullptr;
  for (const auto& entry : notifiers_)
    if (entry.second && !isOwn(entry.second) && entry.second->type() == type) return entry.second;
  return nullptr;
}

}  // namespace aip
}  // namespace qdn
