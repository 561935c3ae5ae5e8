#include "qdnaipLayer.h"

#include <AIArt.h>
#include <AILayer.h>

#include <memory>

#include "qdnaipArt.h"
#include "qdnaipDocument.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AILayerSuite* layerSuite() { return suite(sAILayer, kAILayerSuite, kAILayerSuiteVersion); }

// The host layer of a valid wrapper, null for an invalid one or a layer
// that is gone; the host's refusal to name the layer is raised, never read
// as no layer (a change would be dropped untold, a flag read as off).
AILayerHandle namedLayer(const Layer& wrapper) {
  AIErr refused = kNoErr;
  const AILayerHandle layer = wrapper.hostLayer(&refused);
  raiseRefused(refused);
  return layer;
}

// A host flag of the layer, false for no layer; the host's refusal is
// raised, never read as the flag off (a layer read as locked, hidden or
// empty would be passed over, or acted on as such).
bool flag(const Layer& wrapper, AIErr (*const AILayerSuite::*get)(AILayerHandle, ASBoolean*)) {
  const AILayerSuite* layers = layerSuite();
  ASBoolean value = 0;
  const AILayerHandle layer = layers ? namedLayer(wrapper) : nullptr;
  if (!layer) return false;
  raiseRefused((layers->*get)(layer, &value));
  return value != 0;
}

// Sets a host flag of the layer; the host's refusal is raised.
void setFlag(const Layer& wrapper, AIErr (*const AILayerSuite::*set)(AILayerHandle, ASBoolean), bool value) {
  const AILayerSuite* layers = layerSuite();
  const AILayerHandle layer = layers ? namedLayer(wrapper) : nullptr;
  if (layer) raiseRefused((layers->*set)(layer, value ? 1 : 0));
}

// The wrapper of the layer that a host call of the layer suite gives for
// `layer` (a step through the layer tree), or null when the call fails or
// gives none; a refusal is kept in `result`.
Layer* stepFromLayer(AILayerHandle layer, AIErr (*const AILayerSuite::*step)(AILayerHandle, AILayerHandle*),
                     AIErr* result) {
  const AILayerSuite* layers = layerSuite();
  AILayerHandle found = nullptr;
  if (!layers || !layer) return nullptr;
  if (!keptAnswer((layers->*step)(layer, &found), result) || !found) return nullptr;
  return new Layer(found, result);
}

}  // namespace

Layer::Layer(AILayerHandle layer, AIErr* result) : valid_(true), groupArt_(nullptr) {
  const AIArtSuite* arts = suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  layerSuite();
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
  if (!arts) return;
  AIArtHandle group = nullptr;
  if (keptAnswer(arts->GroupArtOfLayer(layer, &group), result) && group) groupArt_ = new Art(group);
}

Layer::~Layer() { delete groupArt_; }

Layer::Layer(bool valid, Art* groupArt) : valid_(valid), groupArt_(groupArt) {}

Layer* Layer::clone() const { return new Layer(valid_, groupArt_ ? groupArt_->clone() : nullptr); }

// A wrapper whose group art the host did not give has no layer to name.
AILayerHandle Layer::layerHandle() const {
  return raisedRead([this](AIErr* refused) { return hostLayer(refused); });
}

AILayerHandle Layer::hostLayer(AIErr* result) const {
  const AIArtSuite* arts = suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  if (!valid_ || !groupArt_ || !arts) return nullptr;
  AILayerHandle layer = nullptr;
  AIErr answer = kNoErr;
  if (keptAnswer(arts->LayerOfArt(groupArt_->artHandle(), &layer), &answer)) return layer;
  // A layer whose group art is gone is no layer; one whose art lives was
  // refused.
  if (arts->IsValid(groupArt_->artHandle(), true)) keptAnswer(answer, result);
  return nullptr;
}

// A refusal, of naming the layer or of deleting it (the host keeps a
// document's only layer), leaves the layer in the document and the wrapper
// valid: it goes on answering for the layer, and the disposal can be asked
// again. A layer already gone leaves the wrapper invalid.
bool Layer::dispose() {
  const AILayerSuite* layers = layerSuite();
  if (!valid_ || !layers) return false;
  AIErr refused = kNoErr;
  const AILayerHandle layer = hostLayer(&refused);
  if (refused != kNoErr) return false;
  if (layer) keptAnswer(layers->DeleteLayer(layer), &refused);
  if (refused != kNoErr) return false;
  delete groupArt_;
  groupArt_ = nullptr;
  valid_ = false;
  return layer != nullptr;
}

// The group art's lock the host refuses is raised as the layer's flag is:
// never read as unlocked.
bool Layer::isEditable() const {
  return valid_ && flag(*this, &AILayerSuite::GetLayerEditable) && groupArt_ &&
         !raisedRead([&](AIErr* refused) { return groupArt_->hostAttribute(kArtLocked, refused); });
}

void Layer::setEditable(bool editable) {
  if (!valid_) return;
  setFlag(*this, &AILayerSuite::SetLayerEditable, editable);
  if (groupArt_) groupArt_->setEditable(editable);
}

bool Layer::isLocked() const { return valid_ && !isEditable(); }

bool Layer::takesArt(AIErr* result) const {
  const AILayerSuite* layers = layerSuite();
  const AILayerHandle layer = valid_ ? hostLayer(result) : nullptr;
  if (!layer || !groupArt_) return false;
  ASBoolean editable = 0, visible = 0;
  keptAnswer(layers ? layers->GetLayerEditable(layer, &editable) : kSPSuiteNotFoundError, result);
  keptAnswer(layers ? layers->GetLayerVisible(layer, &visible) : kSPSuiteNotFoundError, result);
  AIErr refused = kNoErr;
  const bool locked = groupArt_->hostAttribute(kArtLocked, &refused);
  keptAnswer(refused, result);
  return editable && visible && !locked;
}
void Layer::setLocked(bool locked) { setEditable(!locked); }

std::string Layer::title() const {
  const AILayerSuite* layers = layerSuite();
  AILayerHandle layer = valid_ ? layerHandle() : nullptr;
  if (!layers || !layer) return std::string();
  ai::UnicodeString text;
  raiseRefused(layers->GetLayerTitle(layer, text));
  return fromUnicodeString(text);
}

void Layer::setTitle(const std::string& title) {
  const AILayerSuite* layers = layerSuite();
  const AILayerHandle layer = layers ? namedLayer(*this) : nullptr;
  if (layer) raiseRefused(layers->SetLayerTitle(layer, toUnicodeString(title)));
}

void Layer::show() {
  if (valid_) setFlag(*this, &AILayerSuite::SetLayerVisible, true);
}

void Layer::hide() {
  if (valid_) setFlag(*this, &AILayerSuite::SetLayerVisible, false);
}

bool Layer::isVisible() const { return valid_ && flag(*this, &AILayerSuite::GetLayerVisible); }

void Layer::setVisible(bool visible) {
  if (visible)
    show();
  else
    hide();
}

Art* Layer::groupArt() const { return valid_ ? groupArt_ : nullptr; }

bool Layer::isCurrent() const {
  Illustrator* app = valid_ ? Illustrator::instance() : nullptr;
  Document* document = app ? app->currentDocument() : nullptr;
  return document && operator==(raisedRead([document](AIErr* refused) { return document->currentLayer(refused); }));
}

bool Layer::hasArt() const { return valid_ && flag(*this, &AILayerSuite::LayerHasArt); }
bool Layer::hasSelectedArt() const {
  return valid_ && flag(*this, &AILayerSuite::LayerHasSelectedArt);
}

// Sublayers first, depth first, then the layer's own art.
AIErr Layer::deselectAll() {
  if (!valid_) return kNoErr;
  AIErr refused = kNoErr;
  if (Layer* first = firstChild(&refused)) {
    LayerIterator sublayers(first, true);
    for (; !sublayers.atEnd(); sublayers.next()) keptAnswer(sublayers.current()->deselectAll(), &refused);
    keptAnswer(sublayers.refusal(), &refused);
  }
  const AILayerSuite* layers = layerSuite();
  if (AILayerHandle layer = hostLayer(&refused))
    keptAnswer(layers ? layers->DeselectArtOnLayer(layer) : kSPSuiteNotFoundError, &refused);
  return refused;
}

Color Layer::color() const {
  const AILayerSuite* layers = layerSuite();
  AILayerHandle layer = valid_ ? layerHandle() : nullptr;
  AIRGBColor rgb{0, 0, 0};
  if (!layers || !layer) return Color();
  raiseRefused(layers->GetLayerColor(layer, &rgb));
  return Color(rgb, Color::Depth16Bit);
}

void Layer::setColor(const Color& color) {
  const AILayerSuite* layers = layerSuite();
  const AILayerHandle layer = layers ? namedLayer(*this) : nullptr;
  if (layer) raiseRefused(layers->SetLayerColor(layer, color.rgbTriple(Color::Depth16Bit)));
}

Layer* Layer::parent(AIErr* result) const {
  return valid_ ? stepFromLayer(hostLayer(result), &AILayerSuite::GetLayerParent, result) : nullptr;
}

Layer* Layer::firstChild(AIErr* result) const {
  return valid_ ? stepFromLayer(hostLayer(result), &AILayerSuite::GetLayerFirstChild, result) : nullptr;
}

Layer* Layer::nextSibling(AIErr* result) const {
  return valid_ ? stepFromLayer(hostLayer(result), &AILayerSuite::GetNextLayer, result) : nullptr;
}

Layer* Layer::previousSibling(AIErr* result) const {
  return valid_ ? stepFromLayer(hostLayer(result), &AILayerSuite::GetPrevLayer, result) : nullptr;
}

Layer* Layer::nextInPreorder(AIErr* result) const {
  return valid_ ? stepFromLayer(hostLayer(result), &AILayerSuite::GetNextPreorderLayer, result) : nullptr;
}

bool Layer::isPreview() const { return valid_ && flag(*this, &AILayerSuite::GetLayerPreview); }
void Layer::setPreview(bool preview) {
  if (valid_) setFlag(*this, &AILayerSuite::SetLayerPreview, preview);
}
bool Layer::isPrinted() const { return valid_ && flag(*this, &AILayerSuite::GetLayerPrinted); }
void Layer::setPrinted(bool printed) {
  if (valid_) setFlag(*this, &AILayerSuite::SetLayerPrinted, printed);
}
bool Layer::isDimPlacedImages() const {
  return valid_ && flag(*this, &AILayerSuite::GetLayerDimPlacedImages);
}
void Layer::setDimPlacedImages(bool dim) {
  if (valid_) setFlag(*this, &AILayerSuite::SetLayerDimPlacedImages, dim);
}

bool Layer::operator==(const Layer* other) const {
  return valid_ && other && layerHandle() == other->layerHandle();
}

bool Layer::isValid() {
  valid_ = groupArt_ && groupArt_->isValid();
  return valid_;
}

LayerIterator* Layer::iterator() { return new LayerIterator(this, false); }

// --- Iterator ----------------------------------------------------------------------

// Both neighbours are made before either is kept: a failure leaves nothing
// made, and an owned start goes with it.
LayerIterator::LayerIterator(Layer* start, bool ownsStart)
    : ownsStart_(ownsStart), start_(start), current_(start), previous_(nullptr), next_(nullptr), refusal_(kNoErr) {
  if (!start) return;
  std::unique_ptr<Layer> owned(ownsStart ? start : nullptr);
  std::unique_ptr<Layer> previous(start->previousSibling(&refusal_));
  next_ = start->nextSibling(&refusal_);
  previous_ = previous.release();
  owned.release();
}

LayerIterator::~LayerIterator() {
  drop(current_);
  drop(previous_);
  drop(next_);
  if (ownsStart_) delete start_;
}

void LayerIterator::drop(Layer* layer) {
  if (layer != start_) delete layer;
}

bool LayerIterator::atEnd() const { return current_ == nullptr && (!previous_ || next_ == nullptr); }

Layer* LayerIterator::current() const { return current_; }

AIErr LayerIterator::refusal() const { return refusal_; }

// The new neighbour is made before anything moves: a step that fails
// leaves the iterator where it was.
void LayerIterator::next() {
  if (!current_ && !next_) return;
  Layer* after = next_ ? next_->nextSibling(&refusal_) : nullptr;
  Layer* old = previous_;
  previous_ = current_;
  current_ = next_;
  next_ = after;
  drop(old);
}

}  // namespace aip
}  // namespace qdn
