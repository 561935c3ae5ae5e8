// The artboard watcher of the dispatcher. The host sends no notification
// when artboards are added, removed or changed, or when another one becomes
// current, so a host timer (made by addNotifier for the first artboard
// notifier) has the watcher compare the current document's artboards with
// its record of them and raise the artboard notifications itself.
//
// Artboards are known by their index only. Deleting an artboard that is not
// the last therefore shows as the removal of the highest index and changes
// of the artboards that moved up into the freed places.

#include <memory>

#include "qdnaipArtboard.h"
#include "qdnaipDocument.h"
#include "qdnaipIllustrator.h"
#include "qdnaipTimer.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreNotifier.h"

namespace qdn {
namespace core {

namespace {

// Differences smaller than this in every coordinate are no change: the
// largest double below 1e-4.
constexpr double kArtboardTolerance = 9.999999999999999e-05;

// The watcher works on one call of its timer in three.
constexpr int32_t kTicksPerCheck = 3;

}  // namespace

bool __IntDispatcherData::isArtboardType(NotifierType type) {
  return type >= NotifierTypeArtboardAdded && type <= NotifierTypeCurrentArtboardChanged;
}

void __IntDispatcherData::recordArtboard(const aip::Artboard& artboard) {
  __ArtboardStats stats;
  stats.index = artboard.index();
  stats.bounds = artboard.bounds();
  stats.rulerOrigin = artboard.rulerOrigin();
  stats.name = artboard.name();
  artboardStats_.erase(stats.index);
  artboardStats_.add(stats.index, stats);
}

// The notifiers of the type registered when the notification begins hear
// it, each once, as any notification's fan-out runs them.
bool __IntDispatcherData::raiseArtboardNotification(NotifierType type) {
  const std::shared_ptr<__IntDispatcherData*> alive = alive_;
  __NotifierMonolith* monolith = nullptr;
  if (monoliths_.get(type, monolith) && monolith) monolith->raise();
  return *alive != nullptr;
}

void __IntDispatcherData::checkArtboards() {
  CoreGlobals* globals = coreGlobals();
  if (!globals || !artboardTimer_ || !artboardTimer_->isActive()) return;
  if (globals->artboardTicks < kTicksPerCheck - 1) {
    ++globals->artboardTicks;
    return;
  }
  globals->artboardTicks = 0;
  aip::Illustrator* app = aip::Illustrator::instance();
  if (!app) return;
  aip::Document* document = app->currentDocument();
  if (!document) {
    watchedDocument_ = nullptr;
    currentArtboardIndex_ = -1;
    artboardStats_.clear();
    return;
  }

  // Another document: its artboards are recorded, and nothing is raised.
  if (document->documentHandle() != watchedDocument_) {
    watchedDocument_ = document->documentHandle();
    if (const aip::Artboard* current = document->currentArtboard()) currentArtboardIndex_ = current->index();
    artboardStats_.clear();
    const int32_t count = document->artboardCount();
    for (int32_t index = 0; index < count; ++index) {
      std::unique_ptr<aip::Artboard> artboard(document->artboard(index));
      if (artboard) recordArtboard(*artboard);
    }
    return;
  }

  // A client's callback may switch or close the document, and with it the
  // host bridge's document object: each pass takes it afresh and stops when
  // it is no longer the watched one.
  auto watched = [&]() -> aip::Document* {
    aip::Document* now = aip::Illustrator::instance() ? aip::Illustrator::instance()->currentDocument() : nullptr;
    return now && now->documentHandle() == watchedDocument_ ? now : nullptr;
  };

  if (wantedArtboardTypes_.contains(NotifierTypeArtboardAdded)) {
    bool changed = false;
    const int32_t count = document->artboardCount();
    for (int32_t index = 0; index < count; ++index) {
      std::unique_ptr<aip::Artboard> artboard(document->artboard(index));
      if (!artboard || artboardStats_.contains(artboard->index())) continue;
      recordArtboard(*artboard);
      changed = true;
    }
    if (changed && !raiseArtboardNotification(NotifierTypeArtboardAdded)) return;
  }

  if (wantedArtboardTypes_.contains(NotifierTypeArtboardRemoved)) {
    if (!(document = watched())) return;
    bool changed = false;
    std::vector<int32_t> recorded;
    for (const auto& entry : artboardStats_) recorded.push_back(entry.first);
    for (int32_t index : recorded) {
      if (index >= 0 && index < document->artboardCount()) continue;
      artboardStats_.erase(index);
      changed = true;
    }
    if (changed && !raiseArtboardNotification(NotifierTypeArtboardRemoved)) return;
  }

  if (wantedArtboardTypes_.contains(NotifierTypeArtboardChanged)) {
    if (!(document = watched())) return;
    bool changed = false;
    const int32_t count = document->artboardCount();
    for (int32_t index = 0; index < count; ++index) {
      __ArtboardStats before;
      if (!artboardStats_.get(index, before)) continue;
      std::unique_ptr<aip::Artboard> artboard(document->artboard(index));
      if (!artboard) continue;
      // Bounds the host would not give are no change of the artboard's.
      AIErr refused = kNoErr;
      const aip::ArtboardRect bounds = artboard->hostBounds(&refused);
      if (refused != kNoErr) continue;
      const bool same = before.index == artboard->index() && before.bounds.equalWithin(bounds, kArtboardTolerance) &&
                        before.rulerOrigin.equalWithin(artboard->rulerOrigin(), kArtboardTolerance) &&
                        before.name == artboard->name();
      if (same) continue;
      recordArtboard(*artboard);
      changed = true;
    }
    if (changed && !raiseArtboardNotification(NotifierTypeArtboardChanged)) return;
  }

  // Without a current artboard there is nothing to compare: the index seen
  // before stays.
  if (wantedArtboardTypes_.contains(NotifierTypeCurrentArtboardChanged)) {
    if (!(document = watched())) return;
    const aip::Artboard* current = document->currentArtboard();
    if (current && current->index() != currentArtboardIndex_) {
      currentArtboardIndex_ = current->index();
      raiseArtboardNotification(NotifierTypeCurrentArtboardChanged);
    }
  }
}

}  // namespace core
}  // namespace qdn
