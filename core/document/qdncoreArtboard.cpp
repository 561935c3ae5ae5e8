#include "qdncoreArtboard.h"

#include <AIArt.h>
#include <AIArtboard.h>

#include <memory>
#include <vector>

#include "qdnaipArt.h"
#include "qdnaipArtboard.h"
#include "qdnaipDocument.h"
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

// One handle less on `data`; the last one takes the record out of the
// artboard map (when the map still holds it there) and deletes it. Without
// the registry only records that no map knows (empty ones) are deleted.
void release(__IntArtboardData* data) {
  if (!data) return;
  CoreGlobals* globals = coreGlobals();
  if (!globals && data->wrapper) return;
  if (--data->refCount >= 1) return;
  __IntArtboardData* stored = nullptr;
  if (globals && data->wrapper && globals->artboards.get(data->index, stored) && stored == data)
    globals->artboards.erase(data->index);
  delete data;
}

// After the artboard at `deleted` went, the records of the artboards after
// it follow them to their new places: one index less, in the map and in
// their wrappers, so that a handle keeps answering for the artboard it was
// made for rather than for the one that moved into its place.
void renumberAfterDeletion(CoreGlobals& globals, int32_t deleted) {
  std::vector<__IntArtboardData*> moved;
  for (const auto& entry : globals.artboards)
    if (entry.first > deleted && entry.second) moved.push_back(entry.second);
  for (__IntArtboardData* data : moved) globals.artboards.erase(data->index);
  for (__IntArtboardData* data : moved) {
    --data->index;
    data->wrapper->renumber(data->index);
    globals.artboards.add(data->index, data);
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
void collect(const aip::Art& art, const aip::ArtboardRect& area, ArtVector& out) {
  if (!meet(art.strokelessBounds(), area)) return;
  if (art.artType() != kGroupArt) {
    if (Art* handle = artFromWrapper(art.clone())) out.push_back(std::shared_ptr<Art>(handle));
    return;
  }
  for (aip::Art* child = art.firstChild(); child;) {
    collect(*child, area, out);
    aip::Art* next = child->nextSibling();
    delete child;
    child = next;
  }
}

}  // namespace

Artboard::Artboard(aip::Artboard*& wrapper) : data_(new __IntArtboardData) {
  CoreGlobals* globals = coreGlobals();
  if (!globals || !wrapper) return;
  __IntArtboardData* found = nullptr;
  if (globals->artboards.get(wrapper->index(), found) && found) {
    delete data_;
    if (wrapper != found->wrapper) {
      delete wrapper;
      wrapper = nullptr;
    }
    ++found->refCount;
    data_ = found;
    return;
  }
  data_->index = wrapper->index();
  data_->wrapper = wrapper;
  globals->artboards.erase(data_->index);  // a null entry would keep add from storing the record
  globals->artboards.add(data_->index, data_);
}

Artboard::Artboard(const Artboard& other) : data_(other.data_) {
  if (data_)
    ++data_->refCount;
  else
    data_ = new __IntArtboardData;
}

Artboard::~Artboard() {
  release(data_);
  data_ = nullptr;
}

Artboard& Artboard::operator=(const Artboard& other) {
  if (this == &other || data_ == other.data_ || !coreGlobals() || !data_ || !other.data_) return *this;
  ++other.data_->refCount;
  release(data_);
  data_ = other.data_;
  return *this;
}

aip::Artboard* Artboard::wrapper() const { return data_ ? data_->wrapper : nullptr; }

bool Artboard::isEmpty() const { return !wrapper(); }

bool Artboard::hasProperties() const {
  const AIArtboardSuite* artboards = aip::suite(aip::sAIArtboard, kAIArtboardSuite, kAIArtboardSuiteVersion);
  AIArtboardPropertiesRef properties = wrapper() ? wrapper()->properties() : nullptr;
  if (!properties) return false;
  if (artboards) artboards->Dispose(properties);
  return true;
}

// The disposed record leaves the map, so that a handle made later for its
// index finds the artboard that now holds that place.
bool Artboard::dispose() {
  if (!wrapper() || !wrapper()->dispose()) return false;
  CoreGlobals* globals = coreGlobals();
  __IntArtboardData* stored = nullptr;
  if (globals && globals->artboards.get(data_->index, stored) && stored == data_) {
    globals->artboards.erase(data_->index);
    renumberAfterDeletion(*globals, data_->index);
  }
  return true;
}

bool Artboard::operator==(const Artboard& other) const {
  if (!data_ || !other.data_) return !data_ && !other.data_;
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

ArtVector Artboard::artOnArtboard() const {
  ArtVector found;
  aip::Illustrator* app = wrapper() ? aip::Illustrator::instance() : nullptr;
  aip::Document* document = app ? app->currentDocument() : nullptr;
  if (!document) return found;
  const aip::ArtboardRect area = wrapper()->bounds();
  const int32_t layers = document->layerCount();
  for (int32_t index = 0; index < layers; ++index) {
    std::unique_ptr<aip::Layer> layer(document->layer(index));
    if (const aip::Art* group = layer ? layer->groupArt() : nullptr) collect(*group, area, found);
  }
  return found;
}

}  // namespace core
}  // namespace qdn
