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
#include <vector>

#include "qdnaipArtboard.h"
#include "qdnaipDocument.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipTimer.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreLayerData.h"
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

__IntDispatcherData::__ArtboardStats __IntDispatcherData::readArtboard(int32_t index) {
  __ArtboardStats stats;
  const aip::Artboard artboard(index);
  aip::raiseRefused(artboard.read(stats.bounds, stats.rulerOrigin, stats.name));
  stats.index = artboard.index();
  return stats;
}

void __IntDispatcherData::recordArtboard(const __ArtboardStats& stats) {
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

namespace {

// The host's answer to a question of the watcher's: a refusal is raised, so
// that a check the watcher could not make changes nothing of its record and
// what changed is told at the next check that can be made.
int32_t artboardCountOf(const aip::Document& document) {
  AIErr answer = kNoErr;
  const int32_t count = document.artboardCount(&answer);
  aip::raiseRefused(answer);
  return count;
}

// The index of the current artboard; -1 when the document has none.
int32_t currentArtboardOf(aip::Document& document) {
  AIErr answer = kNoErr;
  const aip::Artboard* current = document.currentArtboard(&answer);
  aip::raiseRefused(answer);
  return current ? current->index() : -1;
}

}  // namespace

// Each pass reads all it compares before it changes the record: a refusal
// raised on the way leaves the record as the passes before left it.
void __IntDispatcherData::checkArtboards() {
  CoreGlobals* globals = coreGlobals();
  if (!globals || !artboardTimer_) return;
  // A tick with no artboard type wanted comes from a timer whose stop the
  // host refused: it checks nothing and asks for the stop again.
  if (wantedArtboardTypes_.empty()) {
    artboardTimer_->giveBack();
    return;
  }
  if (!artboardTimer_->isActive()) return;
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
    const int32_t current = currentArtboardOf(*document);
    std::vector<__ArtboardStats> seen;
    const int32_t count = artboardCountOf(*document);
    for (int32_t index = 0; index < count; ++index) seen.push_back(readArtboard(index));
    watchedDocument_ = document->documentHandle();
    if (current >= 0) currentArtboardIndex_ = current;
    artboardStats_.clear();
    for (const __ArtboardStats& stats : seen) recordArtboard(stats);
    return;
  }

  // A client's callback may switch or close the document, and with it the
  // host bridge's document object: each pass takes it afresh and stops when
  // it is no longer the watched one.
  auto watched = [&]() -> aip::Document* {
    aip::Document* now = aip::Illustrator::instance() ? aip::Illustrator::instance()->currentDocument() : nullptr;
    return now && now->documentHandle() == watchedDocument_ ? now : nullptr;
  };

  // Every pass keeps the record whole, whichever types are wanted, and only
  // a wanted type is raised: each type compares with the document as the
  // last check saw it, also one wanted since then or wanted alone. Answers
  // whether the check goes on (a callback may shut the plug-in down).
  const auto told = [this](NotifierType type, bool changed) {
    return !changed || !wantedArtboardTypes_.contains(type) || raiseArtboardNotification(type);
  };

  {
    std::vector<__ArtboardStats> added;
    const int32_t count = artboardCountOf(*document);
    for (int32_t index = 0; index < count; ++index)
      if (!artboardStats_.contains(index)) added.push_back(readArtboard(index));
    for (const __ArtboardStats& stats : added) recordArtboard(stats);
    if (!told(NotifierTypeArtboardAdded, !added.empty())) return;
  }

  {
    if (!(document = watched())) return;
    const int32_t count = artboardCountOf(*document);
    std::vector<int32_t> removed;
    for (const auto& entry : artboardStats_)
      if (entry.first < 0 || entry.first >= count) removed.push_back(entry.first);
    for (int32_t index : removed) artboardStats_.erase(index);
    if (!told(NotifierTypeArtboardRemoved, !removed.empty())) return;
  }

  {
    if (!(document = watched())) return;
    std::vector<__ArtboardStats> changed;
    const int32_t count = artboardCountOf(*document);
    for (int32_t index = 0; index < count; ++index) {
      __ArtboardStats before;
      if (!artboardStats_.get(index, before)) continue;
      const __ArtboardStats now = readArtboard(index);
      const bool same = before.index == now.index &&
                        before.bounds.equalWithin(now.bounds, kArtboardTolerance) &&
                        before.rulerOrigin.equalWithin(now.rulerOrigin, kArtboardTolerance) &&
                        before.name == now.name;
      if (!same) changed.push_back(now);
    }
    for (const __ArtboardStats& stats : changed) recordArtboard(stats);
    if (!told(NotifierTypeArtboardChanged, !changed.empty())) return;
  }

  // Without a current artboard there is nothing to compare: the index seen
  // before stays.
  if (!(document = watched())) return;
  const int32_t current = currentArtboardOf(*document);
  if (current >= 0 && current != currentArtboardIndex_) {
    currentArtboardIndex_ = current;
    told(NotifierTypeCurrentArtboardChanged, true);
  }
}

}  // namespace core
}  // namespace qdn
