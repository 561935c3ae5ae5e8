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

// The framework's own registration name of `type` (document changed or
// current layer), or "" for another type or without a plug-in.
std::string ownNotifierName(const std::string& type) {
  BasePlugin* plugin = BasePlugin::instance();
  if (!plugin) return std::string();
  if (type == kAIDocumentChangedNotifier) return plugin->registrationName(kDocChangedNotifierName);
  if (type == kAICurrentLayerNotifier) return plugin->registrationName(kCurrentLayerNotifierName);
  return std::string();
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

  Illustrator* app = Illustrator::instance();
  AIErr answer = kNoErr;
  Document* document = app ? app->currentDocument(&answer) : nullptr;
  if (!document && !documentFreeTypes_.contains(type)) {
    lastDocument_ = nullptr;
    // A host that would not name its current document has not said that
    // none is open: the notification that needs one is lost, and that is
    // raised as any failure of the host, to be told.
    if (answer != kNoErr) throw ai::Error(answer);
    return kHandled;
  }
  // A document changes and its current layer is made current again far
  // more often than anything comes of it: only the first notification for
  // the same document or layer goes through. The last document and layer
  // are noted before the notifier is looked up, so that a notification
  // nobody receives still counts.
  if (document && type == kAIDocumentChangedNotifier) {
    const AIDocumentHandle current = document->documentHandle();
    if (lastDocument_ && lastDocument_ == current) return kHandled;
    lastDocument_ = current;
  }
  // The framework's own questions here end alone: a layer, view or count
  // the host would not give is no "none", and the client's notification is
  // delivered all the same (the layer is not noted then).
  AIErr refused = kNoErr;
  if (document && type == kAICurrentLayerNotifier) {
    Layer* layer = document->currentLayer(&refused);
    const AILayerHandle current = layer ? layer->layerHandle() : nullptr;
    if (refused == kNoErr) {
      if (!layer) return kHandled;
      if (lastLayer_ && lastLayer_ == current) return kHandled;
      lastLayer_ = current;
    }
  }

  Notifier* notifier = nullptr;
  if (!notifiers_.get(record->notifier, notifier) || !notifier) return kNotHandled;
  if (type == kDocumentViewChangedNotifier) {
    const bool viewed = document && document->viewCount(&refused) > 0 && document->currentView(&refused);
    if (!viewed && refused == kNoErr) return kHandled;
  } else if (type == kLayerOptionsNotifier) {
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
  auto drop = [this](Notifier* dropped, const std::string& type, const std::string& name) {
    notifiers_.erase(dropped->handle());
    if (!name.empty() && name == ownNotifierName(type) && !droppedOwnNotifiers_.contains(dropped))
      droppedOwnNotifiers_.push_back(dropped);
    restoreOwnNotifiers(type, name);
  };
  const std::string name = lookupName(*notifier);
  if (Notifier* same = notifierNamed(name)) {
    const std::string type = same->type();
    if (!isApplicationType(type)) drop(same, type, name);
  }
  const std::string type = notifier->type();
  if (!isApplicationType(type)) {
    if (Notifier* sameType = notifierForType(type)) drop(sameType, type, lookupName(*sameType));
  }
  return notifiers_.add(notifier->handle(), notifier);
}

Notifier* EventDispatcher::unregisterNotifier(const std::string& type) {
  if (isApplicationType(type)) return nullptr;
  Notifier* notifier = notifierForType(type);
  if (!notifier) return nullptr;
  notifiers_.erase(notifier->handle());
  restoreOwnNotifiers(type, lookupName(*notifier));
  return notifier;
}

bool EventDispatcher::unregisterNotifier(Notifier* notifier) {
  Notifier* kept = nullptr;
  if (!notifier || !notifiers_.get(notifier->handle(), kept) || kept != notifier) return false;
  const std::string type = notifier->type();
  if (isApplicationType(type)) return false;
  notifiers_.erase(notifier->handle());
  restoreOwnNotifiers(type, lookupName(*notifier));
  return true;
}

std::string EventDispatcher::lookupName(const Notifier& notifier) { return fromPlatformText(notifier.name()); }

Notifier* EventDispatcher::notifierNamed(const std::string& name) const { return firstNamed(notifiers_, name); }

Notifier* EventDispatcher::notifierForType(const std::string& type) const {
  // A type the host could not tell (empty) is no type.
  if (type.empty() || isApplicationType(type)) return nullptr;
  for (const auto& entry : notifiers_)
    if (entry.second && entry.second->type() == type) return entry.second;
  return nullptr;
}

void EventDispatcher::restoreOwnNotifiers(const std::string& type, const std::string& droppedName) {
  const std::string own = ownNotifierName(type);
  if (own.empty() || droppedName == own) return;
  std::unique_ptr<Notifier> notifier(new Notifier(own, type, nullptr));
  if (registerNotifier(notifier.get())) notifier.release();
}

}  // namespace aip
}  // namespace qdn
