#include "qdnaipArt.h"

#include <AIGroup.h>
#include <AIPath.h>
#include <AIPathStyle.h>
#include <AIPluginGroup.h>
#include <AITransformArt.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "qdnaipArtPath.h"
#include "qdnaipDocument.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipIllustrator.h"
#include "qdnaipIllustratorContainers.h"
#include "qdnaipLayer.h"
#include "qdnaipPattern.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipTextArt.h"
#include "qdnaipTransformMatrix.h"
#include "qdnaipUID.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

namespace {

const AIArtSuite* artSuite() { return suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion); }

// The wrapper of the art that a host call of the art suite gives for `art`
// (a step through the tree), or null when it gives none. Art that is gone
// has no neighbours; the host's refusal of a step from art that lives is no
// end of the tree (a walk would stop short, a count come out low), and is
// raised.
Art* stepFrom(AIArtHandle art, AIErr (*const AIArtSuite::*step)(AIArtHandle, AIArtHandle*)) {
  const AIArtSuite* arts = artSuite();
  AIArtHandle found = nullptr;
  if (!arts) return nullptr;
  AIErr answer = kNoErr;
  if (!keptAnswer((arts->*step)(art, &found), &answer)) {
    if (arts->IsValid(art, true)) raiseRefused(answer);
    return nullptr;
  }
  return found ? new Art(found) : nullptr;
}

// True while matchedArt makes the wrappers of one host answer, whose suites
// it made sure of before the first.
bool gArtSuitesHeld = false;

}  // namespace

// --- Construction ----------------------------------------------------------------

Art::Art(AIArtHandle handle) : valid_(false), art_(nullptr), path_(nullptr) {
  if (gArtSuitesHeld)
    valid_ = true;
  else
    acquireSuites();
  art_ = handle;
}

Art::Art(AIArtHandle handle, int32_t matchedType) : Art(handle) { matchedType_ = matchedType; }

Art::~Art() {
  delete path_;
  release(dictionary_);
}

void Art::aimAt(AIArtHandle handle, int32_t matchedType) {
  acquireSuites();
  standFor(handle, matchedType);
}

// The matched type answers for the art it was matched as, and the
// dictionary is the former art's: neither may outlive the change.
void Art::standFor(AIArtHandle handle, int32_t matchedType) noexcept {
  art_ = handle;
  matchedType_ = matchedType;
  release(dictionary_);
  dictionary_ = nullptr;
}

// Every wrapper makes sure of these, though most of its operations need only
// the art suite: the document model's other art operations call them through
// the same pointers.
void Art::acquireSuites() {
  suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  suite(sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  suite(sAIExpand, kAIExpandSuite, kAIExpandSuiteVersion);
  suite(sAIGroup, kAIGroupSuite, kAIGroupSuiteVersion);
  suite(sAIIsolationMode, kAIIsolationModeSuite, kAIIsolationModeSuiteVersion);
  suite(sAIMatchingArt, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  suite(sAIMdMemory, kAIMdMemorySuite, kAIMdMemorySuiteVersion);
  suite(sAIPattern, kAIPatternSuite, kAIPatternSuiteVersion);
  suite(sAIPluginGroup, kAIPluginGroupSuite, kAIPluginGroupSuiteVersion);
  suite(sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion);
  suite(sAITransformArt, kAITransformArtSuite, kAITransformArtSuiteVersion);
  suite(sAIUUID, kAIUUIDSuite, kAIUUIDSuiteVersion);
  valid_ = true;
}

// --- Identity ----------------------------------------------------------------------

AIArtHandle Art::artHandle() const { return art_; }

void* Art::hostRef() const {
  if (!valid_) return nullptr;
  const AIArtSuite* arts = artSuite();
  void* ref = nullptr;
  if (!arts) return nullptr;
  raiseRefused(arts->HostRef(art_, &ref));
  return ref;
}

AIUUID Art::uuid() const {
  AIUUID id;
  std::memset(&id, 0, sizeof id);
  const AIUUIDSuite* uuids = suite(sAIUUID, kAIUUIDSuite, kAIUUIDSuiteVersion);
  if (!valid_ || !uuids) return id;
  AIUUID answer;
  std::memset(&answer, 0, sizeof answer);
  raiseRefused(uuids->GetArtUUID(art_, &answer));
  id = answer;
  return id;
}

std::string Art::uuidString() const {
  const AIUUIDSuite* uuids = suite(sAIUUID, kAIUUIDSuite, kAIUUIDSuiteVersion);
  if (!valid_ || !uuids) return std::string();
  AIUUID id;
  std::memset(&id, 0, sizeof id);
  raiseRefused(uuids->GetArtUUID(art_, &id));
  return utils::uuidToString(std::vector<uint8_t>(id.bytes, id.bytes + sizeof id.bytes));
}

Art* Art::clone() const {
  Art* copy = new Art(art_);
  copy->valid_ = valid_;
  return copy;
}

// Acquires nothing (a wrapper acquired the suite when it was made), so that
// a copy's guard can dispose of it on any way out.
bool Art::dispose() noexcept { return hostDispose() == kNoErr; }

AIErr Art::hostDispose() noexcept {
  if (!valid_) return kSPBadParameterError;
  const AIArtSuite* arts = heldSuite(sAIArt);
  AIErr answer = kNoErr;
  if (keptAnswer(arts ? arts->Dispose(art_) : kSPSuiteNotFoundError, &answer)) valid_ = false;
  return answer;
}

bool Art::isValid() {
  const AIArtSuite* arts = artSuite();
  valid_ = arts && arts->IsValid(art_, true) != 0;
  return valid_;
}

bool Art::operator==(const Art* other) const { return valid_ && other && other->art_ == art_; }

// --- Bounds ------------------------------------------------------------------------

namespace {

// The host's bounds flags of the visible bounds and of the bounds without
// strokes.
constexpr ASInt32 kVisibleBounds = 0x40;
constexpr ASInt32 kStrokelessBounds = 0x42;

}  // namespace

// A refused bounds call answers the empty rectangle; so does one at a scale
// the host refused, which would be wrong by the document's factor.
ArtboardRect Art::transformedBounds(const TransformMatrix* matrix, ASInt32 flags) const {
  AIErr refused = kNoErr;
  const ArtboardRect bounds = hostBounds(matrix, flags, &refused);
  return neutralAnswer(refused, NeutralPlace::kArtRead) ? bounds : ArtboardRect();
}

ArtboardRect Art::hostBounds(const TransformMatrix* matrix, ASInt32 flags, AIErr* result) const {
  const AIArtSuite* arts = artSuite();
  if (!valid_ || !arts) return ArtboardRect();
  AIErr refused = kNoErr;
  const double scale = documentScaleFactor(&refused);
  if (!keptAnswer(refused, result)) return ArtboardRect();
  AIRealMatrix host{};
  if (matrix) {
    host = matrix->hostMatrix();
    host.tx /= scale;
    host.ty /= scale;
  }
  AIRealRect rect{0, 0, 0, 0};
  if (!keptAnswer(arts->Bounds(art_, matrix ? &host : nullptr, flags, &rect), result)) return ArtboardRect();
  return artboardRectFromHost(rect, scale);
}

ArtboardRect Art::strokelessBoundsOrRaise() const {
  AIErr refused = kNoErr;
  const ArtboardRect rect = hostBounds(nullptr, kStrokelessBounds, &refused);
  raiseRefused(refused);
  return rect;
}

ArtboardRect Art::boundsWithOptions(ASInt32 flags) const { return transformedBounds(nullptr, flags); }

ArtboardRect Art::bounds() const { return boundsWithOptions(kVisibleBounds); }

ArtboardRect Art::strokelessBounds() const { return boundsWithOptions(kStrokelessBounds); }

void Art::updateBounds() {
  const AIArtSuite* arts = artSuite();
  if (valid_ && arts) raiseRefused(arts->UpdateBounds(art_));
}

double Art::x() const { return strokelessBounds().origin.x; }
double Art::y() const { return strokelessBounds().origin.y; }
double Art::width() const { return strokelessBounds().size.width; }
double Art::height() const { return strokelessBounds().size.height; }

namespace {

enum class Measure { length, signedArea, area };

double measureOf(const Art& art, Measure m) {
  switch (m) {
    case Measure::length: return art.length();
    case Measure::signedArea: return art.signedArea();
    case Measure::area: return art.area();
  }
  return 0;
}

// The factor that takes a symbol definition's measure to its instance's, from
// their strokeless boxes: areas by the ratio of the boxes' areas, lengths by
// its square root. A flat definition (a straight rule) has no area to scale
// by: its length scales by the ratio of the boxes' diagonals, which is the
// square root of the areas' ratio wherever the scaling is uniform, and the
// ratio of the one non-zero side where the instance stays flat. A
// definition of no extent at all scales to 0 rather than to infinity or NaN.
double symbolScale(const ArtboardRect& instance, const ArtboardRect& definition, Measure m) {
  const double definitionArea = std::abs(definition.area());
  if (definitionArea > 0) {
    const double ratio = std::abs(instance.area()) / definitionArea;
    return m == Measure::length ? std::sqrt(ratio) : ratio;
  }
  const double definitionDiagonal = std::hypot(definition.size.width, definition.size.height);
  if (m != Measure::length || !(definitionDiagonal > 0)) return 0;
  return std::hypot(instance.size.width, instance.size.height) / definitionDiagonal;
}

// A measure of art: summed over what a group, compound path or mesh holds;
// of the path's curves for a path; of the bounds for placed art; of the
// result art for a plug-in group; of its definition's art, scaled to the
// instance's box (symbolScale), for a symbol instance.
//
// A compound path is one shape: its area is what its fill covers by its fill
// rule over all its members (FilledOutline), whichever way each was drawn;
// its signed area is its members' signed areas summed. The members of a
// group or mesh are separate shapes, and the direction each was drawn in is
// nothing a user sees: its area is the sum of its members' areas.
//
// A measure is summed and scaled from host answers: a refused one (the type,
// a step to the next child, the bounds, the symbol) would leave a part out
// or measure the wrong art, and is raised.
double measure(const Art& art, Measure m) {
  AIErr refused = kNoErr;
  const int32_t type = art.hostArtType(&refused);
  raiseRefused(refused);
  switch (type) {
    case kGroupArt:
    case kCompoundPathArt:
    case kMeshArt: {
      if (m == Measure::area && type == kCompoundPathArt) return FilledOutline(art).area();
      double sum = 0;
      for (std::unique_ptr<Art> child(art.firstChild()); child; child.reset(child->nextSibling()))
        sum += measureOf(*child, m);
      return sum;
    }
    case kPathArt: {
      const ArtPath path(&art);
      if (m == Measure::length) return path.length();
      return m == Measure::area ? std::abs(path.area()) : path.area();
    }
    case kPlacedArt: {
      const ArtboardRect box = art.strokelessBoundsOrRaise();
      return m == Measure::length ? box.perimeter() : box.area();
    }
    case kSymbolArt: {
      const std::unique_ptr<Symbol> symbol(art.symbol());
      const std::unique_ptr<Art> definition(symbol ? symbol->art() : nullptr);
      if (!definition) return 0;
      const double scale =
          symbolScale(art.strokelessBoundsOrRaise(), definition->strokelessBoundsOrRaise(), m);
      return scale == 0 ? 0 : measureOf(*definition, m) * scale;
    }
    case kPluginGroupArt: {
      const AIPluginGroupSuite* groups = suite(sAIPluginGroup, kAIPluginGroupSuite, kAIPluginGroupSuiteVersion);
      AIArtHandle result = nullptr;
      if (!groups) return 0;
      raiseRefused(groups->GetPluginArtResultArt(art.artHandle(), &result));
      if (!result) return 0;
      return measureOf(Art(result), m);
    }
    default: return 0;
  }
}

}  // namespace

double Art::length() const { return valid_ ? measure(*this, Measure::length) : 0; }

double Art::signedArea() const { return valid_ ? measure(*this, Measure::signedArea) : 0; }

double Art::area() const { return valid_ ? measure(*this, Measure::area) : 0; }

// --- Looks -------------------------------------------------------------------------------

bool Art::isCenterPointVisible() const {
  const AIArtSuite* arts = artSuite();
  ASBoolean visible = false;
  if (!valid_ || !arts) return false;
  raiseRefused(arts->GetCenterPointVisible(art_, &visible));
  return visible;
}

void Art::setCenterPointVisible(bool visible) {
  const AIArtSuite* arts = artSuite();
  if (valid_ && arts) raiseRefused(arts->SetCenterPointVisible(art_, visible));
}

bool Art::hasFill() const {
  const AIArtSuite* arts = artSuite();
  return valid_ && arts && arts->HasFill(art_) != 0;
}

bool Art::hasStroke() const {
  const AIArtSuite* arts = artSuite();
  return valid_ && arts && arts->HasStroke(art_) != 0;
}

bool Art::isLayerGroup() const {
  const AIArtSuite* arts = artSuite();
  ASBoolean layerGroup = false;
  if (!valid_ || !arts) return false;
  raiseRefused(arts->IsLayerGroup(art_, &layerGroup));
  return layerGroup;
}

bool Art::isClipGroup() const {
  if (!valid_ || artType() != kGroupArt) return false;
  const AIGroupSuite* groups = suite(sAIGroup, kAIGroupSuite, kAIGroupSuiteVersion);
  ASBoolean clipped = false;
  if (!groups) return false;
  raiseRefused(groups->GetGroupClipped(art_, &clipped));
  return clipped;
}

// --- Transforms ----------------------------------------------------------------------------

namespace {

bool allFinite(std::initializer_list<double> values) {
  for (const double value : values)
    if (!std::isfinite(value)) return false;
  return true;
}

// Whether host matrix `m` (and, when it scales lines, `lineScale`) leaves
// every number of `art` finite: its box, the anchors and handles of each path
// in it (handles may lie outside the box), and each path's stroke width. A
// host question refused is raised: a transform is not let through on a guess.
bool keepsFinite(const Art& art, const AIRealMatrix& m, double lineScale, bool scalesLines) {
  const AIArtSuite* arts = artSuite();
  if (!arts) return true;
  AIRealRect box{0, 0, 0, 0};
  raiseRefused(arts->Bounds(art.artHandle(), &m, kVisibleBounds, &box));
  if (!allFinite({box.left, box.top, box.right, box.bottom})) return false;
  AIErr refused = kNoErr;
  const int32_t type = art.hostArtType(&refused);
  raiseRefused(refused);
  if (type == kPathArt) {
    const AIPathSuite* paths = suite(sAIPath, kAIPathSuite, kAIPathSuiteVersion);
    ai_int16 count = 0;
    if (paths) raiseRefused(paths->GetPathSegmentCount(art.artHandle(), &count));
    std::vector<AIPathSegment> segments(count > 0 ? static_cast<size_t>(count) : 0);
    if (paths && count > 0) raiseRefused(paths->GetPathSegments(art.artHandle(), 0, count, segments.data()));
    for (const AIPathSegment& s : segments)
      for (const AIRealPoint& q : {s.p, s.in, s.out})
        if (!allFinite({m.a * q.h + m.c * q.v + m.tx, m.b * q.h + m.d * q.v + m.ty})) return false;
    const AIPathStyleSuite* styles = suite(sAIPathStyle, kAIPathStyleSuite, kAIPathStyleSuiteVersion);
    AIPathStyle style{};
    AIBoolean advancedFill = 0;
    if (scalesLines && styles) {
      raiseRefused(styles->GetPathStyle(art.artHandle(), &style, &advancedFill));
      if (!std::isfinite(style.stroke.width * lineScale)) return false;
    }
  }
  for (std::unique_ptr<Art> child(art.firstChild()); child; child.reset(child->nextSibling()))
    if (!keepsFinite(*child, m, lineScale, scalesLines)) return false;
  return true;
}

}  // namespace

// Every transform of art reaches the host here. The host would write a
// number that is not a number, or infinite, into the art for good: a
// transform whose coefficients are not all finite, or whose finite
// coefficients would take a point, the box or a stroke width of the art out
// of the finite numbers, changes nothing and is raised as a bad parameter.
void Art::transformWithHostOptions(const TransformMatrix& matrix, double lineScale, ASInt32 options) {
  const AITransformArtSuite* transforms = suite(sAITransformArt, kAITransformArtSuite, kAITransformArtSuiteVersion);
  if (!valid_ || !transforms) return;
  const AIRealMatrix host = matrix.hostMatrix();
  if (!allFinite({host.a, host.b, host.c, host.d, host.tx, host.ty, lineScale}) ||
      !keepsFinite(*this, host, lineScale, (options & kTransformScaleLines) != 0))
    raiseRefused(kSPBadParameterError);
  raiseRefused(transforms->TransformArt(art_, &host, lineScale, options));
}

void Art::transform(const TransformMatrix& matrix, bool children) {
  const double scale = documentScaleFactor();
  AIRealMatrix host = matrix.hostMatrix();
  host.tx /= scale;
  host.ty /= scale;
  transformWithHostOptions(TransformMatrix(host), 1.0, kTransformObjects | (children ? kTransformChildren : 0));
}

void Art::offset(double dx, double dy, bool children) {
  if (dx == 0 && dy == 0) return;
  TransformMatrix m;
  m.setTranslation(dx, dy);
  transform(m, children);
}

void Art::move(const ArtboardPoint& to, const ArtboardPoint& from, bool children) {
  if (to == from) return;
  TransformMatrix m;
  m.setTranslation(-from.x, -from.y);
  m.translate(to.x, to.y);
  transform(m, children);
}

// The transforms about a pin point of the art's box act on the box the host
// gave: about a box it refused they would act about the origin.
void Art::moveToPinPoint(const ArtboardPoint& point, int32_t pinPoint, bool children) {
  if (valid_) move(point, strokelessBoundsOrRaise().pointAt(pinPoint), children);
}

// An angle that is not finite would reach the host as a turn by some other
// angle (the angle's sine and cosine take NaN as 0 and the infinities as the
// largest number): it is raised as a bad parameter, as a transform is.
void Art::rotate(const geo::Angle& angle, const ArtboardPoint& centre, bool children) {
  if (angle.radians() == 0) return;
  if (!std::isfinite(angle.radians())) raiseRefused(kSPBadParameterError);
  TransformMatrix m;
  m.setTranslation(-centre.x, -centre.y);
  m.rotate(angle);
  m.translate(centre.x, centre.y);
  transform(m, children);
}

void Art::rotateAboutPinPoint(const geo::Angle& angle, int32_t pinPoint, bool children) {
  if (angle.radians() != 0 && valid_) rotate(angle, strokelessBoundsOrRaise().pointAt(pinPoint), children);
}

void Art::rotateAboutCenter(const geo::Angle& angle, bool children) { rotateAboutPinPoint(angle, 5, children); }

void Art::scale(double sx, double sy, const ArtboardPoint& centre, bool children) {
  if (sx == 1 && sy == 1) return;
  TransformMatrix m;
  m.setTranslation(-centre.x, -centre.y);
  m.scale(sx, sy);
  m.translate(centre.x, centre.y);
  transform(m, children);
}

void Art::scaleAboutPinPoint(double sx, double sy, int32_t pinPoint, bool children) {
  if ((sx != 1 || sy != 1) && valid_) scale(sx, sy, strokelessBoundsOrRaise().pointAt(pinPoint), children);
}

void Art::scaleAboutCenter(double sx, double sy, bool children) { scaleAboutPinPoint(sx, sy, 5, children); }

void Art::scaleUniformly(double factor, const ArtboardPoint& centre, bool children) {
  scale(factor, factor, centre, children);
}

void Art::scaleUniformlyAboutPinPoint(double factor, int32_t pinPoint, bool children) {
  scaleAboutPinPoint(factor, factor, pinPoint, children);
}

void Art::scaleUniformlyAboutCenter(double factor, bool children) { scaleAboutCenter(factor, factor, children); }

bool Art::isStyled() const {
  const AIArtSuite* arts = artSuite();
  return valid_ && arts && arts->IsStyled(art_) != 0;
}

int32_t Art::artType() const {
  AIErr refused = kNoErr;
  const int32_t type = hostArtType(&refused);
  return neutralAnswer(refused, NeutralPlace::kArtRead) ? type : 0;
}

int32_t Art::hostArtType(AIErr* result) const {
  if (!valid_) return 0;
  const AIArtSuite* arts = artSuite();
  ASInt16 type = 0;
  if (!arts || !keptAnswer(arts->ArtType(art_, &type), result)) return 0;
  return type;
}

ArtPath* Art::path() {
  if (!valid_) return nullptr;
  if (!path_) path_ = new ArtPath(this);
  return path_;
}

TextArt* Art::textArt() {
  if (!valid_) return nullptr;
  if (!textArt_) textArt_.emplace(this, false);
  return &*textArt_;
}

// --- Attributes ------------------------------------------------------------------------

bool Art::hasAttribute(ASUInt32 mask) const {
  AIErr refused = kNoErr;
  const bool set = hostAttribute(mask, &refused);
  return neutralAnswer(refused, NeutralPlace::kArtRead) && set;
}

bool Art::hostAttribute(ASUInt32 mask, AIErr* result) const {
  if (!valid_) return false;
  const AIArtSuite* arts = artSuite();
  ASUInt32 values = 0;
  if (!arts || !keptAnswer(arts->GetAttributes(art_, mask, &values), result)) return false;
  return (values & mask) != 0;
}

// The host keeps each art's bits apart, so a group's selection is carried
// down to what it holds here: each child that is a group or compound path
// carries it on to its own children.
void Art::setAttribute(ASUInt32 mask, bool on) { raiseRefused(setAttributes(mask, on ? mask : 0)); }

namespace {

const ASUInt32 kSelectionBits = kArtSelected | kArtFullySelected;

bool carriesSelection(int32_t type) { return type == kGroupArt || type == kCompoundPathArt; }

// One art of a group's subtree and its selection bits before a change.
struct HeldBits {
  AIArtHandle art;
  ASUInt32 before;
};

// Everything under the group or compound path `art`, with the selection
// bits of each; raises the host's refusal of a step, a type or a bit.
void collectSelection(const AIArtSuite& arts, const Art& art, std::vector<HeldBits>& subtree) {
  for (std::unique_ptr<Art> child(art.firstChild()); child; child.reset(child->nextSibling())) {
    HeldBits held{child->artHandle(), 0};
    raiseRefused(arts.GetAttributes(held.art, kSelectionBits, &held.before));
    AIErr refused = kNoErr;
    const int32_t type = child->hostArtType(&refused);
    raiseRefused(refused);
    subtree.push_back(held);
    if (carriesSelection(type)) collectSelection(arts, *child, subtree);
  }
}

}  // namespace

// A selection change reaches a group's or compound path's whole subtree or
// none of it: the type, the subtree and each art's bits are read first (a
// refusal there changes nothing), and a refused write gives the art written
// before it their bits back. The first refusal is the answer.
AIErr Art::setAttributes(ASUInt32 mask, ASUInt32 values) {
  const AIArtSuite* arts = artSuite();
  if (!valid_ || !mask) return kNoErr;
  if (!arts) return kSPSuiteNotFoundError;
  values &= mask;
  AIErr refused = kNoErr;
  if ((mask & kSelectionBits) == 0) {
    keptAnswer(arts->SetAttributes(art_, mask, values), &refused);
    return refused;
  }
  const int32_t type = matchedType_ != kUnknownArt ? matchedType_ : hostArtType(&refused);
  if (refused != kNoErr) return refused;
  if (!carriesSelection(type)) {
    keptAnswer(arts->SetAttributes(art_, mask, values), &refused);
    return refused;
  }
  std::vector<HeldBits> subtree{{art_, 0}};
  try {
    raiseRefused(arts->GetAttributes(art_, mask, &subtree.front().before));
    collectSelection(*arts, *this, subtree);
  } catch (const ai::Error& error) {
    // Refusal: kept.
    return error.code();
  }
  const ASUInt32 carried = (values & kSelectionBits) != 0 ? kSelectionBits : 0;
  for (size_t written = 0; written < subtree.size(); ++written) {
    const ASUInt32 writtenMask = written == 0 ? mask : kSelectionBits;
    AIErr answer = kNoErr;
    if (keptAnswer(arts->SetAttributes(subtree[written].art, writtenMask, written == 0 ? values : carried), &answer))
      continue;
    // Each art written before gets its bits back; the first refusal is the
    // answer. A roll-back the host refuses is asked once more, so that one
    // refusal on the way back leaves no art half-written.
    while (written-- > 0) {
      AIErr rollBack = kNoErr;
      for (int attempt = 0; attempt < 2 && (attempt == 0 || rollBack != kNoErr); ++attempt) {
        rollBack = kNoErr;
        keptAnswer(arts->SetAttributes(subtree[written].art, written == 0 ? mask : kSelectionBits,
                                       subtree[written].before),
                   &rollBack);
      }
    }
    return answer;
  }
  return kNoErr;
}

void Art::select() { setAttribute(kArtSelected | kArtFullySelected, true); }
void Art::deselect() { setAttribute(kArtSelected | kArtFullySelected, false); }
bool Art::isSelected() const { return hasAttribute(kArtSelected); }

void Art::setSelected(bool selected) {
  if (selected)
    select();
  else
    deselect();
}

bool Art::isFullySelected() const { return hasAttribute(kArtFullySelected); }
bool Art::isEditable() const { return valid_ && !isLocked(); }
void Art::setEditable(bool editable) { setLocked(!editable); }
bool Art::isLocked() const { return hasAttribute(kArtLocked); }
void Art::setLocked(bool locked) { setAttribute(kArtLocked, locked); }
bool Art::isHidden() const { return hasAttribute(kArtHidden); }
void Art::setHidden(bool hidden) { setAttribute(kArtHidden, hidden); }

namespace {

// Whether `test` holds for an ancestor of `art`, walking up from its parent.
bool anyAncestor(const Art& art, bool (Art::*test)() const) {
  for (std::unique_ptr<Art> ancestor(art.parent()); ancestor; ancestor.reset(ancestor->parent()))
    if ((ancestor.get()->*test)()) return true;
  return false;
}

}  // namespace

bool Art::hasSelectedAncestor() const { return valid_ && anyAncestor(*this, &Art::isSelected); }
bool Art::hasLockedAncestor() const { return valid_ && anyAncestor(*this, &Art::isLocked); }
bool Art::hasHiddenAncestor() const { return valid_ && anyAncestor(*this, &Art::isHidden); }

// --- The tree ------------------------------------------------------------------------------

Layer* Art::layer(AIErr* result) const {
  if (!valid_) return nullptr;
  const AIArtSuite* arts = artSuite();
  AILayerHandle layer = nullptr;
  if (!arts) return nullptr;
  AIErr answer = kNoErr;
  if (!keptAnswer(arts->LayerOfArt(art_, &layer), &answer)) {
    // Art that is gone has no layer; art that lives was refused its own.
    if (result && arts->IsValid(art_, true)) *result = answer;
    return nullptr;
  }
  if (!layer) return nullptr;
  AIErr refused = kNoErr;
  std::unique_ptr<Layer> found(new Layer(layer, &refused));
  if (result) *result = refused;
  return refused == kNoErr ? found.release() : nullptr;
}

int32_t Art::childCount() const {
  Art* first = firstChild();
  if (!first) return 0;
  int32_t count = 0;
  Iterator children(first, true);
  for (; !children.atEnd(); children.next()) ++count;
  return count;
}

Art* Art::parent() const { return valid_ ? stepFrom(art_, &AIArtSuite::Parent) : nullptr; }

Art* Art::firstChild() const { return valid_ ? stepFrom(art_, &AIArtSuite::FirstChild) : nullptr; }

Art* Art::lastChild() const { return valid_ ? stepFrom(art_, &AIArtSuite::LastChild) : nullptr; }

Art* Art::nextSibling() const { return valid_ ? stepFrom(art_, &AIArtSuite::NextSibling) : nullptr; }

Art* Art::previousSibling() const { return valid_ ? stepFrom(art_, &AIArtSuite::PreviousSibling) : nullptr; }

Art::Iterator* Art::siblingIterator() { return valid_ ? new Iterator(this, false) : nullptr; }

void Art::artSuiteOperation29() {
  if (!valid_) return;
  if (const AIArtSuite* arts = artSuite()) raiseRefused(arts->Operation29(art_));
}

// --- Placement ---------------------------------------------------------------------------

// Art can go inside a relative art that holds art (a group, compound path or
// mesh) while it is not locked. Otherwise the inside orders become above and
// below the relative art: it is still given to the host as the art to place
// against, so that the art lands beside it rather than nowhere.
//
// Without a relative art the art goes on top of (or under) everything: inside
// the first layer, from the top (or from the bottom), that is unlocked and
// visible, or inside a new layer when there is none.
//
// Each choice rests on a host answer: one the host refused (the relative
// art's type or lock, the current document, the layer count, a layer, its
// flags or group art) places nowhere, rather than beside a group, on a lower
// layer or in a new one; the refusal is kept in `result`.
bool Art::placement(ASInt16& paintOrder, AIArtHandle& prep, const Art* relative, PlacementLayer& made,
                    AIErr* result) const {
  prep = nullptr;
  AIErr refused = kNoErr;
  if (relative) {
    const int32_t type = relative->hostArtType(&refused);
    const bool canHold = type == kGroupArt || type == kCompoundPathArt || type == kMeshArt;
    const bool locked = canHold && relative->hostAttribute(kArtLocked, &refused);
    if (!keptAnswer(refused, result)) return false;
    if (!canHold || locked) {
      if (paintOrder == kPlaceInsideOnTop) paintOrder = kPlaceAbove;
      if (paintOrder == kPlaceInsideOnBottom) paintOrder = kPlaceBelow;
    }
    prep = relative->artHandle();
    return true;
  }
  if (paintOrder == kPlaceAbove || paintOrder == kPlaceInsideOnTop) paintOrder = kPlaceAboveAll;
  if (paintOrder == kPlaceBelow || paintOrder == kPlaceInsideOnBottom) paintOrder = kPlaceBelowAll;
  Illustrator* app = Illustrator::instance();
  Document* document = app ? app->currentDocument(&refused) : nullptr;
  if (!keptAnswer(refused, result)) return false;
  if (!document || (paintOrder != kPlaceAboveAll && paintOrder != kPlaceBelowAll)) return true;

  const bool onTop = paintOrder == kPlaceAboveAll;
  const int32_t count = document->layerCount(&refused);
  std::unique_ptr<Layer> target;
  for (int32_t i = 0; i < count && !target && refused == kNoErr; ++i) {
    std::unique_ptr<Layer> layer(document->layer(onTop ? i : count - 1 - i, &refused));
    if (layer && layer->takesArt(&refused)) target = std::move(layer);
  }
  if (!keptAnswer(refused, result)) return false;
  if (target) {
    Art* group = target->groupArt();
    if (!group) return false;
    prep = group->artHandle();
  } else {
    prep = made.make(paintOrder, result);
    if (!prep) return false;
  }
  paintOrder = onTop ? kPlaceInsideOnTop : kPlaceInsideOnBottom;
  return true;
}

Art* Art::duplicate(ASInt16 paintOrder, const Art* relative) const {
  AIErr refused = kNoErr;
  Art* copy = hostDuplicate(paintOrder, relative, &refused);
  // A refusal answers no copy, the call's own failure answer.
  return refused == kNoErr ? copy : nullptr;
}

// A layer made for the copy goes again when no copy is made: "no copy"
// leaves the document as it was.
Art* Art::hostDuplicate(ASInt16 paintOrder, const Art* relative, AIErr* result) const {
  if (!valid_) return nullptr;
  AIArtHandle prep = nullptr;
  PlacementLayer made;
  if (!placement(paintOrder, prep, relative, made, result)) return nullptr;
  const AIArtSuite* arts = artSuite();
  if (!arts) return nullptr;
  // The copy's wrapper is made first: once the host has made the copy,
  // nothing can fail before the caller holds it.
  std::unique_ptr<Art> wrapper(new Art(nullptr));
  AIArtHandle copy = nullptr;
  if (!keptAnswer(arts->Duplicate(art_, paintOrder, prep, &copy), result) || !copy) return nullptr;
  made.keep();
  wrapper->standFor(copy, kUnknownArt);
  return wrapper.release();
}

PlacementLayer::~PlacementLayer() {
  AIErr refused = kNoErr;
  withdraw(&refused);
  neutralAnswer(refused, NeutralPlace::kFailedOperationCleanup);
}

AIArtHandle PlacementLayer::make(ASInt16 paintOrder, AIErr* result) {
  const AIArtSuite* arts = artSuite();
  if (!arts || !insert(paintOrder, nullptr, result)) return nullptr;
  AIArtHandle group = nullptr;
  if (!keptAnswer(arts->GroupArtOfLayer(layer_, &group), result)) return nullptr;
  return group;
}

AILayerHandle PlacementLayer::insert(ASInt16 paintOrder, AILayerHandle relative, AIErr* result) {
  const AILayerSuite* layers = suite(sAILayer, kAILayerSuite, kAILayerSuiteVersion);
  if (!layers) return nullptr;
  AILayerHandle layer = nullptr;
  if (!keptAnswer(layers->InsertLayer(relative, paintOrder, &layer), result)) return nullptr;
  layer_ = layer;
  return layer;
}

void PlacementLayer::keep() noexcept { layer_ = nullptr; }

bool PlacementLayer::withdraw(AIErr* result) noexcept {
  if (!layer_) return true;
  const AILayerSuite* layers = heldSuite(sAILayer);
  AIErr refused = kNoErr;
  for (int asked = 0; asked < 2 && layers; ++asked) {
    refused = kNoErr;
    if (keptAnswer(layers->DeleteLayer(layer_), &refused)) {
      layer_ = nullptr;
      return true;
    }
  }
  keptAnswer(refused, result);
  layer_ = nullptr;
  return false;
}

DocumentCopy::~DocumentCopy() {
  AIErr refused = kNoErr;
  dispose(&refused);
  neutralAnswer(refused, NeutralPlace::kFailedOperationCleanup);
  delete copy_;
}

bool DocumentCopy::dispose(AIErr* result) noexcept {
  return copy_ && keptAnswer(copy_->hostDispose(), result);
}

Art* DocumentCopy::release() noexcept {
  Art* copy = copy_;
  copy_ = nullptr;
  return copy;
}

// A layer made for the art goes again when the art does not move.
void Art::reorder(ASInt16 paintOrder, const Art* relative) {
  if (!valid_) return;
  AIArtHandle prep = nullptr;
  PlacementLayer made;
  AIErr refused = kNoErr;
  if (!placement(paintOrder, prep, relative, made, &refused)) return raiseRefused(refused);
  if (const AIArtSuite* arts = artSuite()) raiseRefused(arts->Reorder(art_, paintOrder, prep));
  made.keep();
}

// --- Matching ------------------------------------------------------------------------------

MatchedArt Art::matchingArt(const AIMatchingArtSpec* specs, int32_t count, AIErr* result) const {
  if (!valid_) return nullptr;
  const AIMatchingArtSuite* matching = suite(sAIMatchingArt, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  if (!keptAnswer(matching ? kNoErr : kSPSuiteNotFoundError, result)) return nullptr;
  const std::vector<AIMatchingArtSpec> hostSpecs(specs, specs + (specs && count > 0 ? count : 0));
  HostMatches answer;
  if (!keptAnswer(matching->GetMatchingArtFromArt(art_, hostSpecs.data(), static_cast<ASInt16>(hostSpecs.size()),
                                                  &answer.handles, &answer.count),
                  result))
    return nullptr;
  return matchedArt(answer);
}

void MatchedArtDeleter::operator()(utils::Vector<Art*>* arts) const noexcept {
  if (!arts) return;
  for (Art* art : *arts) delete art;
  delete arts;
}

HostMatches::HostMatches() { suite(sAIMdMemory, kAIMdMemorySuite, kAIMdMemorySuiteVersion); }

HostMatches::~HostMatches() {
  if (handles)
    if (const AIMdMemorySuite* memory = heldSuite(sAIMdMemory))
      neutralAnswer(memory->DisposeHandle(reinterpret_cast<AIMdMemoryHandle>(handles)),
                    NeutralPlace::kHostObjectGivenBack);
}

namespace {

// Appends a new wrapper of `handle` to `arts`, which owns it from there.
void appendWrapper(utils::Vector<Art*>& arts, AIArtHandle handle) {
  std::unique_ptr<Art> art(new Art(handle));
  arts.push_back(art.get());
  art.release();
}

}  // namespace

MatchedArt matchedArt(const HostMatches& answer) {
  MatchedArt arts(new utils::Vector<Art*>);
  const AIArtHandle* handle = answer.begin();
  if (!handle) return arts;
  appendWrapper(*arts, *handle);  // makes sure of the suites for all
  gArtSuitesHeld = true;
  try {
    while (++handle != answer.end()) appendWrapper(*arts, *handle);
  } catch (...) {
    // Refusal: raised on.
    gArtSuitesHeld = false;
    throw;
  }
  gArtSuitesHeld = false;
  return arts;
}

// --- Iterator --------------------------------------------------------------------------------

// Both neighbours are made before either is kept: a failure leaves nothing
// made, and an owned start goes with it.
Art::Iterator::Iterator(Art* start, bool ownsStart)
    : ownsStart_(ownsStart), start_(start), current_(start), previous_(nullptr), next_(nullptr) {
  if (!start) return;
  std::unique_ptr<Art> owned(ownsStart ? start : nullptr);
  std::unique_ptr<Art> previous(start->previousSibling());
  next_ = start->nextSibling();
  previous_ = previous.release();
  owned.release();
}

Art::Iterator::~Iterator() {
  drop(current_);
  drop(previous_);
  drop(next_);
  if (ownsStart_) delete start_;
}

void Art::Iterator::drop(Art* art) {
  if (art != start_) delete art;
}

bool Art::Iterator::atEnd() const { return current_ == nullptr; }

Art* Art::Iterator::current() const { return current_; }

// Each step makes its new neighbour before anything moves: a step that
// fails leaves the iterator where it was.
void Art::Iterator::next() {
  if (!current_) return;
  Art* after = next_ ? next_->nextSibling() : nullptr;
  Art* old = previous_;
  previous_ = current_;
  current_ = next_;
  next_ = after;
  drop(old);
}

void Art::Iterator::previous() {
  if (!current_ && !previous_) return;
  Art* before = previous_ ? previous_->previousSibling() : nullptr;
  Art* old = next_;
  next_ = current_;
  current_ = previous_;
  previous_ = before;
  drop(old);
}

// --- Dictionary ------------------------------------------------------------------

IllustratorDictionary* Art::dictionary() const {
  IllustratorDictionary* shared = cachedDictionary();
  retain(shared);
  return shared;
}

UID* Art::uid() const { return valid_ && art_ ? uidForArt(art_) : nullptr; }

IllustratorDictionary* Art::cachedDictionary() const {
  if (!dictionary_ && valid_) dictionary_ = dictionaryOfArt(art_);
  return dictionary_;
}

}  // namespace aip
}  // namespace qdn
