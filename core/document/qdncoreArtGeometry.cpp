// The art handle's geometry, looks, transforms and stacking order: each
// operation converts the framework's codes and forwards to the art wrapper or
// to the host's group, blend-style and dimension-object suites.

#include <AIBlendStyle.h>
#include <AIDimensionObject.h>
#include <AIGroup.h>
#include <AITransformArt.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "qdnaipArt.h"
#include "qdnaipArtboard.h"
#include "qdnaipDocument.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipIllustrator.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipTransformMatrix.h"
#include "qdncoreAngle.h"
#include "qdncoreArt.h"
#include "qdncoreArtboard.h"
#include "qdncoreEnumConverters.h"

namespace qdn {
namespace core {

namespace {

// Acquired on first use, released with the other suites at shutdown.
const AIDimensionObjectSuite* sAIDimensionObject = nullptr;

const AIBlendStyleSuite* blendSuite() {
  return aip::suite(aip::sAIBlendStyle, kAIBlendStyleSuite, kAIBlendStyleSuiteVersion);
}

int32_t knockoutFromHost(ai_int32 host) {
  switch (host) {
    case kAIKnockoutOff: return 10;
    case kAIKnockoutOn: return 20;
    case kAIKnockoutInherited: return 100;
    default: return 0;
  }
}

// Dimension objects exist from host version 28.1 on.
bool hostHasDimensionObjects() {
  const aip::Illustrator* app = aip::Illustrator::instance();
  if (!app) return false;
  const int32_t major = app->hostMajorVersion();
  return major > 28 || (major == 28 && app->hostMinorVersion() >= 1);
}

}  // namespace

// --- Geometry ----------------------------------------------------------------------------

ArtboardRect Art::bounds() const { return wrapper() ? ArtboardRect(wrapper()->bounds()) : ArtboardRect(); }

ArtboardRect Art::strokelessBounds() const {
  return wrapper() ? ArtboardRect(wrapper()->strokelessBounds()) : ArtboardRect();
}

ArtboardRect Art::boundsWithOptions(uint32_t options) const {
  return wrapper() ? ArtboardRect(wrapper()->boundsWithOptions(__boundsOptionsToHost(options))) : ArtboardRect();
}

ArtboardRect Art::transformedBounds(const TransformMatrix& matrix, uint32_t options) const {
  if (!wrapper()) return ArtboardRect();
  return ArtboardRect(wrapper()->transformedBounds(&matrix.syncedImpl(), __boundsOptionsToHost(options)));
}

void Art::updateBounds() {
  if (wrapper()) wrapper()->updateBounds();
}

bool Art::updateLink(bool force) {
  const AIArtSuite* arts = aip::suite(aip::sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  ASBoolean updated = false;
  if (!wrapper() || !arts) return false;
  // Refused (art that is no placed art among them), nothing was updated.
  AIErr refused = kNoErr;
  aip::keptAnswer(arts->UpdateLink(artHandle(), force, &updated), &refused);
  return refused == kNoErr && updated;
}

double Art::x() const { return wrapper() ? wrapper()->x() : 0; }
double Art::y() const { return wrapper() ? wrapper()->y() : 0; }
double Art::width() const { return wrapper() ? wrapper()->width() : 0; }
double Art::height() const { return wrapper() ? wrapper()->height() : 0; }
double Art::length() const { return wrapper() ? wrapper()->length() : 0; }
double Art::area() const { return wrapper() ? wrapper()->area() : 0; }

ArtboardPoint Art::center() const {
  if (!wrapper()) return ArtboardPoint();
  return ArtboardPoint(wrapper()->strokelessBounds().center());
}

bool Art::isCenterPointVisible() const { return wrapper() && wrapper()->isCenterPointVisible(); }

void Art::setCenterPointVisible(bool visible) {
  if (wrapper()) wrapper()->setCenterPointVisible(visible);
}

// --- Looks -------------------------------------------------------------------------------

bool Art::hasFill() const { return wrapper() && wrapper()->hasFill(); }
bool Art::hasStroke() const { return wrapper() && wrapper()->hasStroke(); }
bool Art::isLayerGroup() const { return wrapper() && wrapper()->isLayerGroup(); }
bool Art::isClipGroup() const { return wrapper() && wrapper()->isClipGroup(); }
bool Art::isStyled() const { return wrapper() && wrapper()->isStyled(); }

void Art::setClipGroup(bool clip) {
  const AIGroupSuite* groups = aip::suite(aip::sAIGroup, kAIGroupSuite, kAIGroupSuiteVersion);
  // The group's type, refused, is raised: the group is never left as it was
  // with the call taken as done.
  if (wrapper() && groups && aip::raisedRead([this](AIErr* refused) { return wrapper()->hostArtType(refused); }) == kGroupArt)
    aip::raiseRefused(groups->SetGroupClipped(artHandle(), clip));
}

int32_t Art::blendMode() const {
  const AIBlendStyleSuite* blend = blendSuite();
  if (!wrapper() || !blend) return 0;
  const ai_int32 mode = blend->GetBlendingMode(artHandle());
  return mode >= 0 && mode <= 15 ? 10 * (mode + 1) : 0;
}

void Art::setBlendMode(int32_t mode) {
  const AIBlendStyleSuite* blend = blendSuite();
  if (!wrapper() || !blend || mode < 10 || mode > 160 || mode % 10 != 0) return;
  aip::raiseRefused(blend->SetBlendingMode(artHandle(), mode / 10 - 1));
}

double Art::opacity() const {
  const AIBlendStyleSuite* blend = blendSuite();
  return wrapper() && blend ? blend->GetOpacity(artHandle()) : 1.0;
}

void Art::setOpacity(double opacity) {
  const AIBlendStyleSuite* blend = blendSuite();
  if (wrapper() && blend) aip::raiseRefused(blend->SetOpacity(artHandle(), std::clamp(opacity, 0.0, 1.0)));
}

int32_t Art::knockout() const {
  const AIBlendStyleSuite* blend = blendSuite();
  return wrapper() && blend ? knockoutFromHost(blend->GetKnockout(artHandle())) : 0;
}

int32_t Art::inheritedKnockout() const {
  const AIBlendStyleSuite* blend = blendSuite();
  return wrapper() && blend ? knockoutFromHost(blend->GetInheritedKnockout(artHandle())) : 0;
}

void Art::setKnockout(int32_t knockout) {
  const AIBlendStyleSuite* blend = blendSuite();
  if (!wrapper() || !blend) return;
  ai_int32 host;
  switch (knockout) {
    case 10: host = kAIKnockoutOff; break;
    case 20: host = kAIKnockoutOn; break;
    case 100: host = kAIKnockoutInherited; break;
    default: return;
  }
  aip::raiseRefused(blend->SetKnockout(artHandle(), host));
}

namespace {

// The artboards that the strokeless bounds of `art` meet (touching counts),
// in order, each with the area of the overlap. The host's refusal of the
// bounds, the artboard count, an artboard or the document's scale is raised:
// a refused rectangle reads as the empty one at the origin, which would
// meet whatever lies there.
std::vector<std::pair<std::shared_ptr<Artboard>, double>> artboardsMet(const aip::Art& art) {
  std::vector<std::pair<std::shared_ptr<Artboard>, double>> met;
  aip::Document* document = aip::Illustrator::instance()->currentDocument();
  if (!document) return met;
  const aip::ArtboardRect bounds = art.strokelessBoundsOrRaise();
  AIErr answer = kNoErr;
  const int32_t count = document->artboardCount(&answer);
  aip::raiseRefused(answer);
  for (int32_t i = 0; i < count; ++i) {
    // Ours until a handle has taken it over.
    std::unique_ptr<aip::Artboard> board(new aip::Artboard(i));
    const aip::ArtboardRect boardBounds = board->hostBounds(&answer);
    aip::raiseRefused(answer);
    aip::ArtboardRect common;
    if (!boardBounds.intersection(bounds, common)) continue;
    aip::Artboard* passed = board.get();
    auto handle = std::make_shared<Artboard>(passed);
    board.release();
    // The handle took the wrapper over, or deleted it and cleared the
    // pointer; only an empty handle (no registry) leaves it with us.
    if (handle->isEmpty()) delete passed;
    met.emplace_back(handle, common.area());
  }
  return met;
}

}  // namespace

std::vector<std::shared_ptr<Artboard>> Art::artboards() const {
  std::vector<std::shared_ptr<Artboard>> out;
  if (!wrapper() || !aip::Illustrator::instance()) return out;
  for (auto& board : artboardsMet(*wrapper())) out.push_back(std::move(board.first));
  return out;
}

// Of the artboards met, the one with the largest overlap; an overlap of
// equal area goes to the later artboard, so touching an edge (area 0) still
// chooses one.
Artboard* Art::artboard() const {
  if (!wrapper() || !aip::Illustrator::instance()) return nullptr;
  double best = 0;
  const Artboard* choice = nullptr;
  const auto met = artboardsMet(*wrapper());
  for (const auto& board : met) {
    if (board.first->isEmpty() || board.second < best) continue;
    best = board.second;
    choice = board.first.get();
  }
  return choice ? new Artboard(*choice) : nullptr;
}

// The host's answer is the useful one: on hosts that know dimension objects,
// a group that is one says so.
bool Art::isDimensionObject() const {
  if (!wrapper() || wrapper()->artType() != kGroupArt || !hostHasDimensionObjects()) return false;
  const AIDimensionObjectSuite* dimensions =
      aip::suite(sAIDimensionObject, kAIDimensionObjectSuite, kAIDimensionObjectSuiteVersion);
  ASBoolean isDimension = false;
  if (!dimensions) return false;
  aip::raiseRefused(dimensions->IsDimensionObject(artHandle(), &isDimension));
  return isDimension;
}

// --- Transforms ------------------------------------------------------------------------------

void Art::offset(double dx, double dy, bool children) {
  if (wrapper()) wrapper()->offset(dx, dy, children);
}

void Art::move(const ArtboardPoint& to, const ArtboardPoint& from, bool children) {
  if (wrapper()) wrapper()->move(aip::ArtboardPoint(to.x, to.y), aip::ArtboardPoint(from.x, from.y), children);
}

void Art::transform(const TransformMatrix& matrix, bool children) {
  if (wrapper()) wrapper()->transform(matrix.syncedImpl(), children);
}

void Art::transformWithOptions(const TransformMatrix& matrix, uint32_t options) {
  if (!wrapper()) return;
  const double scale = aip::documentScaleFactor();
  AIRealMatrix host = matrix.syncedImpl().hostMatrix();
  host.tx /= scale;
  host.ty /= scale;
  wrapper()->transformWithHostOptions(aip::TransformMatrix(host), 1.0, __transformOptionsToHost(options));
}

// The host's line scale is the ratio of the new stroke widths to the old:
// a ratio of two widths, which the document's scale factor divides alike, so
// the factor asked goes to the host as it is.
void Art::scaleStrokes(double factor, bool children) {
  if (!wrapper()) return;
  const ASInt32 options = kTransformObjects | kTransformScaleLines | (children ? kTransformChildren : 0);
  wrapper()->transformWithHostOptions(aip::TransformMatrix(), factor, options);
}

void Art::moveToPinPoint(const ArtboardPoint& point, int32_t pinPoint, bool children) {
  if (wrapper() && pinPoint != 0)
    wrapper()->moveToPinPoint(aip::ArtboardPoint(point.x, point.y), __pinPointToAip(pinPoint), children);
}

void Art::rotate(const Angle& angle, const ArtboardPoint& centre, bool children) {
  if (wrapper())
    wrapper()->rotate(geo::Angle(angle.radians(), Angle::Radians), aip::ArtboardPoint(centre.x, centre.y), children);
}

void Art::rotateAboutPinPoint(const Angle& angle, int32_t pinPoint, bool children) {
  if (wrapper() && pinPoint != 0)
    wrapper()->rotateAboutPinPoint(geo::Angle(angle.radians(), Angle::Radians), __pinPointToAip(pinPoint), children);
}

void Art::rotateAboutCenter(const Angle& angle, bool children) {
  if (wrapper()) wrapper()->rotateAboutCenter(geo::Angle(angle.radians(), Angle::Radians), children);
}

void Art::scale(double sx, double sy, const ArtboardPoint& centre, bool children) {
  if (wrapper()) wrapper()->scale(sx, sy, aip::ArtboardPoint(centre.x, centre.y), children);
}

void Art::scaleAboutPinPoint(double sx, double sy, int32_t pinPoint, bool children) {
  if (wrapper() && pinPoint != 0) wrapper()->scaleAboutPinPoint(sx, sy, __pinPointToAip(pinPoint), children);
}

void Art::scaleAboutCenter(double sx, double sy, bool children) {
  if (wrapper()) wrapper()->scaleAboutCenter(sx, sy, children);
}

void Art::scaleUniformly(double factor, const ArtboardPoint& centre, bool children) {
  if (wrapper()) wrapper()->scaleUniformly(factor, aip::ArtboardPoint(centre.x, centre.y), children);
}

void Art::scaleUniformlyAboutPinPoint(double factor, int32_t pinPoint, bool children) {
  if (wrapper() && pinPoint != 0) wrapper()->scaleUniformlyAboutPinPoint(factor, __pinPointToAip(pinPoint), children);
}

void Art::scaleUniformlyAboutCenter(double factor, bool children) {
  if (wrapper()) wrapper()->scaleUniformlyAboutCenter(factor, children);
}

// --- Stacking order --------------------------------------------------------------------------

Art* Art::duplicate(int32_t order, const Art* relative) const {
  if (!wrapper()) return nullptr;
  aip::DocumentCopy copy(wrapper()->duplicate(__paintOrderToHost(order), relative ? relative->wrapper() : nullptr));
  if (!copy) return nullptr;
  aip::Art* passed = copy.get();
  std::unique_ptr<Art> handle(new Art(passed));
  // The handle owns the wrapper now, or deleted it and cleared the pointer.
  // A handle made without the registry cannot hold it: the copy, out of
  // the caller's reach, goes with the guard, as on a failure.
  if (handle->isEmpty()) return handle.release();
  copy.release();
  return handle.release();
}

void Art::reorder(int32_t order, const Art* relative) {
  if (wrapper()) wrapper()->reorder(__paintOrderToHost(order), relative ? relative->wrapper() : nullptr);
}

}  // namespace core
}  // namespace qdn
