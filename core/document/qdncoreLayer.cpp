#include "qdncoreLayer.h"

#include <AILayer.h>
#include <IAIUnicodeString.h>

#include <memory>

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipLayer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreLayerData.h"

namespace qdn {
namespace core {

// The wrapper stays the caller's until the handle is made (adopting leaves
// it so when it fails): the guard gives it back if the handle cannot be.
Layer* layerFromWrapper(aip::Layer* wrapper, AIErr refused) {
  std::unique_ptr<aip::Layer> guard(wrapper);
  aip::raiseRefused(refused);
  if (!wrapper) return nullptr;
  aip::Layer* passed = wrapper;
  Layer* layer = new Layer(passed);
  guard.release();
  if (passed && layer->isEmpty()) delete passed;
  return layer;
}

Layer::Layer(aip::Layer*& wrapper) {
  AIErr answer = kNoErr;
  const AILayerHandle handle = wrapper ? wrapper->hostLayer(&answer) : nullptr;
  aip::raiseRefused(answer);
  if (handle) data_.adopt(wrapper, handle, &__IntLayerData::wrapper);
}

Layer::Layer(const Layer& other) = default;

Layer::~Layer() {}

Layer& Layer::operator=(const Layer& other) {
  data_ = other.data_;
  return *this;
}

aip::Layer* Layer::wrapper() const { return data_->wrapper; }

AILayerHandle Layer::layerHandle() const { return wrapper() ? wrapper()->layerHandle() : nullptr; }
bool Layer::isEmpty() const { return !wrapper(); }
bool Layer::dispose() { return wrapper() && wrapper()->dispose(); }
bool Layer::isEditable() const { return wrapper() && wrapper()->isEditable(); }

void Layer::setEditable(bool editable) {
  if (wrapper()) wrapper()->setEditable(editable);
}

bool Layer::isLocked() const { return wrapper() && wrapper()->isLocked(); }

void Layer::setLocked(bool locked) {
  if (wrapper()) wrapper()->setLocked(locked);
}

bool Layer::hasArt() const { return wrapper() && wrapper()->hasArt(); }
bool Layer::hasSelectedArt() const { return wrapper() && wrapper()->hasSelectedArt(); }

namespace {

// The handle of the layer one step of the tree gives; a refusal of the
// host's on the way is raised, never read as the tree's end.
Layer* stepFrom(const aip::Layer* wrapper, aip::Layer* (aip::Layer::*step)(AIErr*) const) {
  if (!wrapper) return nullptr;
  AIErr answer = kNoErr;
  aip::Layer* found = (wrapper->*step)(&answer);
  return layerFromWrapper(found, answer);
}

}  // namespace

void Layer::deselectAll() {
  if (wrapper()) aip::raiseRefused(wrapper()->deselectAll());
}

Art* Layer::art() const {
  aip::Art* group = wrapper() ? wrapper()->groupArt() : nullptr;
  return group ? artFromWrapper(group->clone()) : nullptr;
}

Layer* Layer::parent() const { return stepFrom(wrapper(), &aip::Layer::parent); }
Layer* Layer::firstChild() const { return stepFrom(wrapper(), &aip::Layer::firstChild); }
Layer* Layer::nextSibling() const { return stepFrom(wrapper(), &aip::Layer::nextSibling); }
Layer* Layer::previousSibling() const { return stepFrom(wrapper(), &aip::Layer::previousSibling); }
Layer* Layer::nextInPreorder() const { return stepFrom(wrapper(), &aip::Layer::nextInPreorder); }

bool Layer::isPreview() const { return wrapper() && wrapper()->isPreview(); }

void Layer::setPreview(bool preview) {
  if (wrapper()) wrapper()->setPreview(preview);
}

bool Layer::isPrinted() const { return wrapper() && wrapper()->isPrinted(); }

void Layer::setPrinted(bool printed) {
  if (wrapper()) wrapper()->setPrinted(printed);
}

bool Layer::isDimPlacedImages() const { return wrapper() && wrapper()->isDimPlacedImages(); }

void Layer::setDimPlacedImages(bool dim) {
  if (wrapper()) wrapper()->setDimPlacedImages(dim);
}

// Only a sublayer without sublayers of its own becomes a group. The record
// then stands for no layer: it leaves the map and loses its wrapper, and
// every handle that shares it is empty.
bool Layer::changeToGroup() {
  const AILayerSuite* layers = aip::suite(aip::sAILayer, kAILayerSuite, kAILayerSuiteVersion);
  if (!coreGlobals() || !wrapper() || !layers) return false;
  const AILayerHandle layer = wrapper()->layerHandle();
  AILayerHandle parent = nullptr;
  AILayerHandle child = nullptr;
  // A question or the change refused answers false with the layer as it was.
  AIErr refused = kNoErr;
  aip::keptAnswer(layers->GetLayerParent(layer, &parent), &refused);
  if (refused != kNoErr || !parent) return false;
  aip::keptAnswer(layers->GetLayerFirstChild(layer, &child), &refused);
  if (refused != kNoErr || child) return false;
  aip::keptAnswer(layers->ChangeLayerToGroup(layer, nullptr), &refused);
  if (refused != kNoErr) return false;
  data_.unregister();
  delete data_->wrapper;
  data_->wrapper = nullptr;
  return true;
}

std::string Layer::title() const { return wrapper() ? wrapper()->title() : std::string(); }

void Layer::setTitle(const std::string& title) {
  if (wrapper()) wrapper()->setTitle(title);
}

void Layer::show() {
  if (wrapper()) wrapper()->show();
}

void Layer::hide() {
  if (wrapper()) wrapper()->hide();
}

bool Layer::isVisible() const { return wrapper() && wrapper()->isVisible(); }

void Layer::setVisible(bool visible) {
  if (visible)
    show();
  else
    hide();
}

bool Layer::isCurrent() const { return wrapper() && wrapper()->isCurrent(); }

Color Layer::color() const { return wrapper() ? Color(wrapper()->color()) : Color(0, 0, 0, 1); }

void Layer::setColor(const Color& color) {
  if (wrapper()) wrapper()->setColor(aip::Color(color.red, color.green, color.blue, color.alpha));
}

// Layers compare by wrapper: a disposed wrapper names no layer, so its
// handles equal none, not even themselves.
bool Layer::operator==(const Layer& other) const {
  if (!data_->wrapper || !other.data_->wrapper) return !data_->wrapper && !other.data_->wrapper;
  return *data_->wrapper == other.data_->wrapper;
}

bool Layer::operator!=(const Layer& other) const { return !(*this == other); }

bool Layer::isValid() const { return wrapper() && wrapper()->isValid(); }

}  // namespace core
}  // namespace qdn
