#include "qdncoreArtboard.h"

#include <AIArt.h>
#include <AIArtboard.h>
#include <AIDocument.h>
#include <IAIUnicodeString.h>

#include <memory>
#include <vector>

#include "qdnaipArt.h"
#include "qdnaipArtboard.h"
#include "qdnaipDocument.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipLayer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreArtData.h"
#include "qdncoreArtboardData.h"
#include "qdncoreCoreGlobals.h"

namespace qdn {
namespace core {

namespace {

// The document whose artboards the host's artboard calls reach now: the
// current one, null when none is open. A refusal is raised rather than read
// as no document, which would file the artboard with those of no document.
AIDocumentHandle currentDocumentHandle() {
  AIDocumentHandle document = nullptr;
  if (const AIDocumentSuite* documents = aip::suite(aip::sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion))
    aip::raiseRefused(documents->GetDocument(&document));
  return document;
}

// After the artboard at `deleted` went from `document`, the records of that
// document's artboards after it follow them to their new places: one index
// less, in the map and in their wrappers, so that a handle keeps answering
// for the artboard it was made for rather than for the one that moved into
// its place. The records of other documents keep theirs.
void renumberAfterDeletion(CoreGlobals& globals, AIDocumentHandle document, int32_t deleted) {
  std::vector<__IntArtboardData*> moved;
  for (const auto& entry : globals.artboards)
    if (entry.first.document == document && entry.first.index > deleted && entry.second)
      moved.push_back(entry.second);
  for (__IntArtboardData* data : moved) globals.artboards.erase(data->key);
  for (__IntArtboardData* data : moved) {
    --data->key.index;
    data->wrapper->renumber(data->key.index);
    globals.artboards.add(data->key, data);
  }
}

// Whether the rectangles meet, edges included, whichever way their sizes
// point.
bool meet(const aip::ArtboardRect& a, const aip::ArtboardRect& b) {
  aip::ArtboardRect common;
  return a.intersection(b, common);
}

// Appends to `out` the art at and inside `art` that lies on `area`: a group
// is looked into (and skipped whole when it lies off the area), other art is
// appended as a new handle.
// A bounds or type question the host refused would leave art out or take
// in art of another artboard: it is raised.
void collect(const aip::Art& art, const aip::ArtboardRect& area, ArtVector& out) {
  if (!meet(art.strokelessBoundsOrRaise(), area)) return;
  AIErr refused = kNoErr;
  const int32_t type = art.hostArtType(&refused);
  aip::raiseRefused(refused);
  if (type != kGroupArt) {
    if (Art* handle = artFromWrapper(art.clone())) out.push_back(std::shared_ptr<Art>(handle));
    return;
  }
  for (std::unique_ptr<aip::Art> child(art.firstChild()); child; child.reset(child->nextSibling()))
    collect(*child, area, out);
}

}  // namespace

Artboard::Artboard(aip::Artboard*& wrapper) {
  // A refused question of the document is raised with the wrapper still
  // the caller's.
  if (wrapper && coreGlobals())
    data_.adopt(wrapper, __ArtboardKey{currentDocumentHandle(), wrapper->index()}, &__IntArtboardData::wrapper);
}

Artboard::Artboard(const Artboard& other) = default;

Artboard::~Artboard() {}

Artboard& Artboard::operator=(const Artboard& other) {
  data_ = other.data_;
  return *this;
}

aip::Artboard* Artboard::wrapper() const { return data_->wrapper; }

bool Artboard::isEmpty() const { return !wrapper(); }

bool Artboard::hasProperties() const {
  const AIArtboardSuite* artboards = aip::suite(aip::sAIArtboard, kAIArtboardSuite, kAIArtboardSuiteVersion);
  AIArtboardPropertiesRef properties = wrapper() ? wrapper()->properties() : nullptr;
  if (!properties) return false;
  if (artboards) aip::neutralAnswer(artboards->Dispose(properties), aip::NeutralPlace::kHostObjectGivenBack);
  return true;
}

// The disposed record leaves the map, so that a handle made later for its
// index finds the artboard that now holds that place. It keeps its wrapper,
// which answers neutrally from now on. The host deletes from the current
// document, whose records after the deleted one move up.
bool Artboard::dispose() {
  if (!wrapper()) return false;
  const AIDocumentHandle document = currentDocumentHandle();
  const int32_t index = wrapper()->index();
  if (!wrapper()->dispose()) return false;
  CoreGlobals* globals = coreGlobals();
  if (data_->registered) data_.unregister();
  if (globals) renumberAfterDeletion(*globals, document, index);
  return true;
}

// A disposed artboard keeps its wrapper, so artboards compare by wrapper
// rather than by registration.
bool Artboard::operator==(const Artboard& other) const {
  if (!data_->wrapper || !other.data_->wrapper) return !data_->wrapper && !other.data_->wrapper;
  return *data_->wrapper == other.data_->wrapper;
}

bool Artboard::operator!=(const Artboard& other) const { return !(*this == other); }

ArtboardRect Artboard::bounds() const { return wrapper() ? ArtboardRect(wrapper()->bounds()) : ArtboardRect(); }

void Artboard::setBounds(const ArtboardRect& bounds) {
  if (wrapper()) wrapper()->setBounds(bounds.syncedImpl());
}

ArtboardPoint Artboard::rulerOrigin() const {
  return wrapper() ? ArtboardPoint(wrapper()->rulerOrigin()) : ArtboardPoint();
}

void Artboard::setRulerOrigin(const ArtboardPoint& origin) {
  if (wrapper()) wrapper()->setRulerOrigin(aip::ArtboardPoint(origin.x, origin.y));
}

std::string Artboard::name() const { return wrapper() ? wrapper()->name() : std::string(); }

void Artboard::setName(const std::string& name) {
  if (wrapper()) wrapper()->setName(name);
}

ArtColor Artboard::color() const { return wrapper() ? ArtColor(wrapper()->color()) : ArtColor(0.0); }

void Artboard::setColor(const ArtColor& color) {
  if (wrapper() && color.impl()) wrapper()->setColor(*color.impl());
}

bool Artboard::isFlagAClear() const { return wrapper() && wrapper()->isFlagAClear(); }

void Artboard::setFlagAClear(bool clear) {
  if (wrapper()) wrapper()->setFlagAClear(clear);
}

bool Artboard::flagA() const { return wrapper() && wrapper()->flagA(); }

void Artboard::setFlagA(bool flag) {
  if (wrapper()) wrapper()->setFlagA(flag);
}

bool Artboard::flagB() const { return wrapper() && wrapper()->flagB(); }

void Artboard::setFlagB(bool flag) {
  if (wrapper()) wrapper()->setFlagB(flag);
}

bool Artboard::isActive() const { return wrapper() && wrapper()->isActive(); }

// The host's refusal of the document, the artboard's bounds, its layers or
// a layer's art is no empty artboard, and is raised. The bounds ask for the
// document themselves, which may replace the document object: it is taken
// only after them.
ArtVector Artboard::artOnArtboard() const {
  ArtVector found;
  aip::Illustrator* app = wrapper() ? aip::Illustrator::instance() : nullptr;
  if (!app) return found;
  AIErr answer = kNoErr;
  const aip::ArtboardRect area = wrapper()->hostBounds(&answer);
  aip::raiseRefused(answer);
  aip::Document* document = app->currentDocument(&answer);
  aip::raiseRefused(answer);
  if (!document) return found;
  const int32_t layers = document->layerCount(&answer);
  aip::raiseRefused(answer);
  for (int32_t index = 0; index < layers; ++index) {
    std::unique_ptr<aip::Layer> layer(document->layer(index, &answer));
    aip::raiseRefused(answer);
    if (const aip::Art* group = layer ? layer->groupArt() : nullptr) collect(*group, area, found);
  }
  return found;
}

}  // namespace core
}  // namespace qdn
