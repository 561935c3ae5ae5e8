// Isolation mode: each question is asked of the art and then, while the
// host says no, of the groups above it up to its layer.

#include <memory>

#include "qdnaipArt.h"
#include "qdnaipDocument.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AIIsolationModeSuite* isolationSuite() {
  return suite(sAIIsolationMode, kAIIsolationModeSuite, kAIIsolationModeSuiteVersion);
}

// The parent to ask next: none at a layer's group art.
std::unique_ptr<Art> nextUp(const Art& art) {
  std::unique_ptr<Art> parent(art.parent());
  return parent && !parent->isLayerGroup() ? std::move(parent) : nullptr;
}

}  // namespace

bool Art::canIsolate() const {
  const AIIsolationModeSuite* isolation = isolationSuite();
  if (!valid_ || !isolation) return false;
  if (isolation->CanIsolateArt(artHandle())) return true;
  const std::unique_ptr<Art> parent = nextUp(*this);
  return parent && parent->canIsolate();
}

bool Art::isIsolated() const {
  const AIIsolationModeSuite* isolation = isolationSuite();
  if (!valid_ || !isolation) return false;
  if (isolation->IsIsolatedArt(artHandle())) return true;
  std::unique_ptr<Art> parent = nextUp(*this);
  if (parent && parent->isIsolated()) return true;
  Illustrator* app = Illustrator::instance();
  Document* document = app ? app->currentDocument() : nullptr;
  const std::unique_ptr<Art> isolated(document ? document->isolatedArt() : nullptr);
  if (!isolated) return false;
  for (std::unique_ptr<Art> up(parent ? parent->clone() : nullptr); up; up.reset(up->parent()))
    if (up->artHandle() == isolated->artHandle()) return true;
  return false;
}

bool Art::enterIsolationMode(bool flag) {
  const AIIsolationModeSuite* isolation = isolationSuite();
  if (!valid_ || !isolation) return false;
  // Isolated only when the host says so: a refusal is no isolation.
  if (isolation->CanIsolateArt(artHandle())) {
    AIErr refused = kNoErr;
    keptAnswer(isolation->EnterIsolationMode(artHandle(), flag ? 1 : 0), &refused);
    return refused == kNoErr;
  }
  const std::unique_ptr<Art> parent = nextUp(*this);
  return parent && parent->enterIsolationMode(flag);
}

}  // namespace aip
}  // namespace qdn
