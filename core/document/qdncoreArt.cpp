#include "qdncoreArt.h"

#include <AIArt.h>
#include <AILayer.h>

#include <memory>
#include <vector>

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustratorContainers.h"
#include "qdnaipLayer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipUID.h"
#include "qdncoreArtData.h"
#include "qdncoreArtFacets.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreEnumConverters.h"
#include "qdncoreHostContainers.h"
#include "qdncoreLayer.h"
#include "qdncoreLayerData.h"
#include "qdncoreTextArt.h"
#include "qdncoreUID.h"

namespace qdn {
namespace core {

// --- The record ---------------------------------------------------------------------

__IntArtData::__IntArtData()
    : refCount(0),
      art(nullptr),
      wrapper(nullptr),
      pluginGroupArt(nullptr),
      maskArt(nullptr),
      meshArt(nullptr),
      pathArt(nullptr),
      placedArt(nullptr),
      rasterArt(nullptr),
      textArt(nullptr),
      hasFacets(false),
      kept(false) {}

__IntArtData::~__IntArtData() {
  delete pluginGroupArt;
  delete maskArt;
  delete meshArt;
  delete pathArt;
  delete placedArt;
  delete rasterArt;
  textArtSpace.reset();
  delete wrapper;
  art = nullptr;
}

void __IntArtData::makeAllFacets() {
  makeFacets();
  facet(pluginGroupArt);
  facet(maskArt);
  facet(meshArt);
  facet(pathArt);
  facet(placedArt);
  facet(rasterArt);
  facet(textArt);
}

namespace {

// True while a batch of handles is made whose suites were made sure of
// before it (appendArtHandles).
bool gRecordSuitesHeld = false;

// The suites that the art operations share.
void holdRecordSuites() {
  aip::suite(aip::sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  aip::suite(aip::sAIBlendStyle, kAIBlendStyleSuite, kAIBlendStyleSuiteVersion);
  aip::suite(aip::sAIGroup, kAIGroupSuite, kAIGroupSuiteVersion);
  aip::suite(aip::sAIPluginGroup, kAIPluginGroupSuite, kAIPluginGroupSuiteVersion);
  aip::suite(aip::sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion);
  aip::suite(aip::sAITextFrame, kAITextFrameSuite, kAITextFrameSuiteVersion);
  aip::suite(aip::sAIUUID, kAIUUIDSuite, kAIUUIDSuiteVersion);
}

// A record for a new handle, with one count, before it is looked up: the
// suites that the art operations share are made sure of first.
__IntArtData* freshRecord() {
  auto data = std::make_unique<__IntArtData>();
  data->refCount = 1;
  if (!gRecordSuitesHeld) holdRecordSuites();
  return data.release();
}

// The record of `handle`: the registered one, with one count more (`fresh`
// is deleted), or `fresh` itself, filled and registered. `passed` is the
// wrapper the caller hands over (null: a new wrapper of the handle is made);
// when the registered record has a wrapper of its own, the passed one is
// deleted and the caller's pointer cleared. Without the registry, or for a
// null handle, `fresh` stays empty and the passed wrapper the caller's.
__IntArtData* intern(__IntArtData* fresh, AIArtHandle handle, aip::Art** passed) {
  CoreGlobals* globals = coreGlobals();
  if (!globals || !handle) return fresh;
  if (__IntArtData* found = globals->art.find(handle)) {
    delete fresh;
    if (passed && *passed != found->wrapper) {
      delete *passed;
      *passed = nullptr;
    }
    ++found->refCount;
    return found;
  }
  // A failure deletes `fresh`, and the wrapper only when made here: a
  // passed one stays the caller's.
  try {
    fresh->art = handle;
    fresh->wrapper = passed ? *passed : new aip::Art(handle);
    fresh->makeFacets();
    globals->art.set(handle, fresh);
  } catch (...) {
    // Refusal: raised on.
    if (passed) fresh->wrapper = nullptr;
    delete fresh;
    throw;
  }
  return fresh;
}

// One handle less on `data`. The last one takes the record out of the art
// map and deletes it, unless a list keeps it for its next handle. Without
// the registry a registered record is left alone (its map may be gone with
// the plug-in); an unregistered one, which no map knows, is still deleted
// with its last handle.
void release(__IntArtData* data) {
  if (!data) return;
  CoreGlobals* globals = coreGlobals();
  if (!globals && data->art) return;
  if (--data->refCount >= 1) return;
  if (globals && data->art && globals->art.find(data->art) == data) globals->art.erase(data->art);
  if (!data->kept) delete data;
}

}  // namespace

// The wrapper stays the caller's until the handle is made (`intern` leaves
// it so when it fails): the guard gives it back if the handle cannot be.
Art* artFromWrapper(aip::Art* wrapper) { return __handleOfWrapper<Art>(wrapper); }

std::shared_ptr<Art> sharedArtOf(aip::Art* wrapper) {
  if (!wrapper) return nullptr;
  std::unique_ptr<aip::Art> guard(wrapper);
  aip::Art* passed = wrapper;
  auto art = std::make_shared<Art>(passed);
  guard.release();
  if (passed && art->isEmpty()) delete passed;
  return art;
}

void appendArtHandles(std::vector<std::shared_ptr<Art>>& arts, utils::Vector<aip::Art*>& wrappers) {
  arts.reserve(arts.size() + wrappers.size());
  if (CoreGlobals* globals = coreGlobals()) globals->art.reserve(globals->art.size() + wrappers.size());
  holdRecordSuites();
  gRecordSuitesHeld = true;
  try {
    for (aip::Art*& slot : wrappers) {
      aip::Art* wrapper = slot;
      slot = nullptr;  // sharedArtOf's from here, whatever becomes of it
      arts.push_back(sharedArtOf(wrapper));
    }
  } catch (...) {
    // Refusal: raised on.
    gRecordSuitesHeld = false;
    throw;
  }
  gRecordSuitesHeld = false;
}

// --- Construction -----------------------------------------------------------------------

// The empty handle's facets are made at once: no operation on it reaches the
// host, not even for the facets' suites.
Art::Art() : data_(nullptr) {
  auto data = std::make_unique<__IntArtData>();
  data->refCount = 1;
  data->makeAllFacets();
  data_ = data.release();
}

Art::Art(aip::Art*& wrapper) : data_(freshRecord()) {
  data_ = intern(data_, wrapper ? wrapper->artHandle() : nullptr, &wrapper);
}

Art::Art(AIArtHandle art) : data_(freshRecord()) { data_ = intern(data_, art, nullptr); }

Art Art::ofGathered(AIArtHandle handle, int32_t matchedType, __IntArtData*& spare) {
  CoreGlobals* globals = coreGlobals();
  if (globals && handle && spare && spare->refCount < 1) {
    if (__IntArtData* found = globals->art.find(handle)) return Art(found);
    // The same steps as interning a new record, on the kept one.
    holdRecordSuites();
    spare->art = handle;
    spare->wrapper->aimAt(handle, matchedType);
    globals->art.set(handle, spare);
    return Art(spare);
  }
  // The wrapper stays ours until the handle is made (as in artFromWrapper).
  std::unique_ptr<aip::Art> guard(new aip::Art(handle, matchedType));
  aip::Art* wrapper = guard.get();
  Art art(wrapper);
  guard.release();
  // Without the registry the handle is empty and the wrapper still ours.
  if (wrapper && art.isEmpty()) delete wrapper;
  // A new record: kept from now on, if the list keeps none yet.
  else if (wrapper && !spare && art.data_->wrapper == wrapper) {
    art.data_->kept = true;
    spare = art.data_;
  }
  return art;
}

void Art::releaseKept(__IntArtData* spare) {
  if (!spare) return;
  spare->kept = false;
  if (spare->refCount < 1) delete spare;
}

Art::Art(__IntArtData* shared) : data_(shared) { ++data_->refCount; }

Art::Art(const Art& other) : data_(other.data_) {
  if (data_) ++data_->refCount;
}

Art::~Art() {
  release(data_);
  data_ = nullptr;
}

Art& Art::operator=(const Art& other) {
  if (this == &other || !coreGlobals() || !data_ || !other.data_) return *this;
  ++other.data_->refCount;  // first, so that sharing one record never drops it
  release(data_);
  data_ = other.data_;
  return *this;
}

aip::Art* Art::wrapper() const { return data_ ? data_->wrapper : nullptr; }

// --- Identity -----------------------------------------------------------------------------

bool Art::dispose() { return wrapper() && wrapper()->dispose(); }

// Every child is found before the first goes, and for a sublayer (a child
// that is a layer's group art, which the host disposes of only with its
// layer) the layer it goes with: a step through them that the host refuses
// is raised with nothing disposed, and a sublayer whose layer the host does
// not name cannot go, so nothing goes and the answer is false. A sublayer
// then goes as the user deleting it would, by its layer, with everything on
// it; other children by themselves. A disposal the host refuses after that
// (it cannot be undone for those gone before) is raised: the answer true
// says that every child went.
bool Art::disposeChildren() {
  if (!wrapper()) return false;
  AIErr refused = kNoErr;
  const int32_t type = wrapper()->hostArtType(&refused);
  aip::raiseRefused(refused);
  if (type != kGroupArt && type != kCompoundPathArt) return false;
  const AIArtSuite* arts = aip::suite(aip::sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  struct Child {
    std::unique_ptr<aip::Art> art;
    AILayerHandle layer;  // a sublayer's, else null
  };
  std::vector<Child> children;
  for (std::unique_ptr<aip::Art> child(wrapper()->firstChild()); child;) {
    std::unique_ptr<aip::Art> next(child->nextSibling());
    AILayerHandle layer = nullptr;
    if (child->isLayerGroup()) {
      aip::raiseRefused(arts ? arts->LayerOfArt(child->artHandle(), &layer) : kSPSuiteNotFoundError);
      if (!layer) return false;
    }
    children.push_back(Child{std::move(child), layer});
    child = std::move(next);
  }
  // The sublayers first: a deletion the host refuses is likelier there, and
  // before anything else went it leaves the layer whole.
  const AILayerSuite* layers = aip::suite(aip::sAILayer, kAILayerSuite, kAILayerSuiteVersion);
  for (const Child& child : children)
    if (child.layer) aip::raiseRefused(layers ? layers->DeleteLayer(child.layer) : kSPSuiteNotFoundError);
  for (const Child& child : children)
    if (!child.layer) aip::raiseRefused(arts ? arts->Dispose(child.art->artHandle()) : kSPSuiteNotFoundError);
  return true;
}

AIArtHandle Art::artHandle() const { return wrapper() ? wrapper()->artHandle() : nullptr; }
void* Art::hostRef() const { return wrapper() ? wrapper()->hostRef() : nullptr; }
std::string Art::uuid() const { return wrapper() ? wrapper()->uuidString() : std::string(); }
bool Art::isEmpty() const { return !wrapper(); }
bool Art::isValid() const { return wrapper() && wrapper()->isValid(); }

// Equal records, or records of the same art; two empty handles are equal.
bool Art::operator==(const Art& other) const {
  if (!data_) return !other.data_;
  if (!other.data_) return false;
  if (!data_->wrapper || !other.data_->wrapper) return !data_->wrapper && !other.data_->wrapper;
  return *data_->wrapper == other.data_->wrapper;
}

bool Art::operator!=(const Art& other) const { return !(*this == other); }

ArtType Art::artType() const {
  return wrapper() ? __artTypeFromHost(static_cast<ASInt16>(wrapper()->artType())) : ArtTypeUnknown;
}

PluginGroupArt* Art::pluginGroupArt() const { return data_ ? data_->facet(data_->pluginGroupArt) : nullptr; }
MaskArt* Art::maskArt() const { return data_ ? data_->facet(data_->maskArt) : nullptr; }
MeshArt* Art::meshArt() const { return data_ ? data_->facet(data_->meshArt) : nullptr; }
PathArt* Art::pathArt() const { return data_ ? data_->facet(data_->pathArt) : nullptr; }
PlacedArt* Art::placedArt() const { return data_ ? data_->facet(data_->placedArt) : nullptr; }
RasterArt* Art::rasterArt() const { return data_ ? data_->facet(data_->rasterArt) : nullptr; }
TextArt* Art::textArt() const { return data_ ? data_->facet(data_->textArt) : nullptr; }

void Art::markStyleDirty() {
  if (!wrapper()) return;
  if (const AIArtSuite* arts = aip::suite(aip::sAIArt, kAIArtSuite, kAIArtSuiteVersion))
    aip::raiseRefused(arts->MarkDirty(wrapper()->artHandle(), true));
}

void Art::markDirty() {
  if (!wrapper()) return;
  if (const AIArtSuite* arts = aip::suite(aip::sAIArt, kAIArtSuite, kAIArtSuiteVersion))
    aip::raiseRefused(arts->MarkDirty(wrapper()->artHandle(), false));
}

// --- Attributes ---------------------------------------------------------------------------

void Art::select() {
  if (wrapper()) wrapper()->select();
}

void Art::deselect() {
  if (wrapper()) wrapper()->deselect();
}

bool Art::isSelected() const { return wrapper() && wrapper()->isSelected(); }
bool Art::isFullySelected() const { return wrapper() && wrapper()->isFullySelected(); }

void Art::setSelected(bool selected) {
  if (wrapper()) wrapper()->setSelected(selected);
}

bool Art::isEditable() const { return wrapper() && wrapper()->isEditable(); }

void Art::setEditable(bool editable) {
  if (wrapper()) wrapper()->setEditable(editable);
}

bool Art::isLocked() const { return wrapper() && wrapper()->isLocked(); }

void Art::setLocked(bool locked) {
  if (wrapper()) wrapper()->setLocked(locked);
}

bool Art::isHidden() const { return wrapper() && wrapper()->isHidden(); }

void Art::setHidden(bool hidden) {
  if (wrapper()) wrapper()->setHidden(hidden);
}

bool Art::hasSelectedAncestor() const { return wrapper() && wrapper()->hasSelectedAncestor(); }
bool Art::hasLockedAncestor() const { return wrapper() && wrapper()->hasLockedAncestor(); }
bool Art::hasHiddenAncestor() const { return wrapper() && wrapper()->hasHiddenAncestor(); }

// One host question per bit. The bits are read to be written back
// (setAttributes(attributes() | ...)): a question the host refused is no
// bit that is off, which would unlock or show the art, and is raised.
uint32_t Art::attributes() const {
  uint32_t bits = 0;
  if (!wrapper()) return bits;
  for (uint32_t bit = ArtAttributeSelected; bit <= ArtAttributeHost0x800; bit <<= 1) {
    AIErr refused = kNoErr;
    if (wrapper()->hostAttribute(__artAttributesToHost(bit), &refused)) bits |= bit;
    aip::raiseRefused(refused);
  }
  return bits;
}

// The bits whose host meaning is not the framework's to change are left out.
// All are written in one host call, so that a refusal (raised) changes none.
void Art::setAttributes(uint32_t bits) {
  if (!wrapper()) return;
  const uint32_t written = ArtAttributeSelected | ArtAttributeFullySelected | ArtAttributeLocked |
                           ArtAttributeHidden | ArtAttributeHost0x10 | ArtAttributeHost0x20 |
                           ArtAttributeHost0x1000 | ArtAttributeHost0x10000 | ArtAttributeHost0x40000;
  aip::raiseRefused(
      wrapper()->setAttributes(__artAttributesToHost(written), __artAttributesToHost(bits & written)));
}

bool Art::hasAttribute(uint32_t attribute) const {
  return wrapper() && wrapper()->hasAttribute(__artAttributesToHost(attribute));
}

void Art::setAttribute(uint32_t attributes, bool on) {
  if (wrapper()) wrapper()->setAttribute(__artAttributesToHost(attributes), on);
}

UID* Art::uid() const {
  const aip::HeldCount<aip::UID> shared(wrapper() ? wrapper()->uid() : nullptr);
  return shared ? new UID(shared.get()) : nullptr;
}

ai::Dictionary* Art::dictionary() const {
  const aip::HeldCount<aip::IllustratorDictionary> shared(wrapper() ? wrapper()->dictionary() : nullptr);
  return shared ? new ai::Dictionary(shared.get()) : nullptr;
}

// --- The tree -------------------------------------------------------------------------------

Layer* Art::layer() const {
  if (!wrapper()) return nullptr;
  AIErr answer = kNoErr;
  aip::Layer* found = wrapper()->layer(&answer);
  return layerFromWrapper(found, answer);
}

int32_t Art::childCount() const { return wrapper() ? wrapper()->childCount() : 0; }
Art* Art::parent() const { return wrapper() ? artFromWrapper(wrapper()->parent()) : nullptr; }
Art* Art::firstChild() const { return wrapper() ? artFromWrapper(wrapper()->firstChild()) : nullptr; }
Art* Art::lastChild() const { return wrapper() ? artFromWrapper(wrapper()->lastChild()) : nullptr; }
Art* Art::nextSibling() const { return wrapper() ? artFromWrapper(wrapper()->nextSibling()) : nullptr; }
Art* Art::previousSibling() const {
  return wrapper() ? artFromWrapper(wrapper()->previousSibling()) : nullptr;
}

// --- Matching ---------------------------------------------------------------------------------

ArtVector Art::matchingArt(const std::vector<MatchSpec>& specs) const {
  ArtVector found;
  if (specs.empty() || !wrapper()) return found;
  std::vector<AIMatchingArtSpec> hostSpecs;
  for (const MatchSpec& spec : specs) {
    const ASUInt32 mask = __matchAttributesToHost(spec.attributes);
    for (ASInt16 type : __hostArtTypesFromMask(spec.typeMask)) {
      AIMatchingArtSpec hostSpec{};
      hostSpec.type = type;
      hostSpec.whichAttr = mask;
      hostSpec.attr = spec.sense == MatchAttributesSet ? mask : 0;
      hostSpecs.push_back(hostSpec);
    }
  }
  if (hostSpecs.empty()) return found;
  // A refusal is no "nothing matches", and is raised, as the document's
  // matching raises it.
  AIErr refused = kNoErr;
  const aip::MatchedArt matches =
      wrapper()->matchingArt(hostSpecs.data(), static_cast<int32_t>(hostSpecs.size()), &refused);
  aip::raiseRefused(refused);
  if (matches) appendArtHandles(found, *matches);
  return found;
}

// --- Iteration -------------------------------------------------------------------------------

Art::Iterator Art::begin() const {
  if (!wrapper()) return Iterator(Art());
  return Iterator(*this);
}

// The iterator starts at a copy of the art's wrapper, its own, so that it
// stays usable whatever becomes of the handle it began at.
Art::Iterator::Iterator(const Art& start) : data_(nullptr) {
  aip::Art* wrapper = start.wrapper();
  data_ = new __IntArtIterData(wrapper ? new aip::Art::Iterator(wrapper->clone(), true) : nullptr);
}

Art::Iterator::Iterator(Iterator&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }

Art::Iterator::~Iterator() { delete data_; }

bool Art::Iterator::atEnd() const { return !data_ || !data_->iterator || data_->iterator->atEnd(); }

Art* Art::Iterator::art() const {
  if (atEnd()) return nullptr;
  return artFromWrapper(data_->iterator->current()->clone());
}

void Art::Iterator::next() {
  if (data_ && data_->iterator) data_->iterator->next();
}

}  // namespace core
}  // namespace qdn
