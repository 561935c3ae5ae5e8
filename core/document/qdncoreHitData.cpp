/*
 * Gives access to one hit-test result by owning a separate copy of the internal one. The
 * constructors make a record even for an empty result, so emptiness shows as a null hit inside the
 * record, and assignment replaces the hit while the record stays. Reads check for emptiness first
 * and then answer with a neutral value; art, curve and text range come back as new objects.
 * Requests and kinds are narrowed to the framework's codes on the way out.
 */
#include "qdncoreHitData.h"

#include <new>

#include "qdnaipArt.h"
#include "qdnaipBezier.h"
#include "qdnaipHitData.h"
#include "qdnaipTextRange.h"
#include "qdncoreArtData.h"
#include "qdncoreBezier.h"
#include "qdncoreEnumConverters.h"
#include "qdncoreTextRange.h"

namespace qdn {
namespace core {

// Not public API: the record of one result handle, owning at most one
// internal result.
class __IntHitData {
 public:
  __IntHitData() = default;
  explicit __IntHitData(const aip::HitData* hit) : hit(hit ? new aip::HitData(*hit) : nullptr) {}
  // A copied record would hold the same pointer and delete it a second time, so copying is
  // forbidden; HitData copies the hit itself.
  __IntHitData(const __IntHitData&) = delete;
  __IntHitData& operator=(const __IntHitData&) = delete;
  virtual ~__IntHitData() { delete hit; }

  aip::HitData* hit = nullptr;
};

namespace {

// The kinds a result can have; 0 for anything else.
int32_t knownKind(int32_t kind) {
  switch (kind) {
    case aip::kHitAnchor:
    case aip::kHitInHandle:
    case aip::kHitOutHandle:
    case aip::kHitCurve:
    case aip::kHitFill: return kind;
    default: return aip::kHitNone;
  }
}

bool sameBezier(aip::HitData& a, aip::HitData& b) {
  const aip::Bezier* first = a.bezier();
  const aip::Bezier* second = b.bezier();
  // When a curve is missing, the results match only if both lack one.
  if (!first || !second) return !first && !second;
  return *first == second;
}

}  // namespace

HitData::HitData() : data_(new __IntHitData()) {}

HitData::HitData(const aip::HitData& hit) : data_(new __IntHitData(&hit)) {}

HitData::HitData(const HitData& other) : data_(new __IntHitData(other.data_ ? other.data_->hit : nullptr)) {}

HitData::~HitData() { delete data_; }

bool HitData::isEmpty() const { return !data_ || !data_->hit; }

HitData& HitData::operator=(const HitData& other) {
  if (this == &other || !data_) return *this;
  // The self-assignment test above is needed because this delete would otherwise destroy the very
  // result about to be copied.
  delete data_->hit;
  data_->hit = other.data_ && other.data_->hit ? new aip::HitData(*other.data_->hit) : nullptr;
  return *this;
}

bool HitData::operator==(const HitData& other) const {
  if (!data_ || !other.data_) return !data_ && !other.data_;
  aip::HitData* a = data_->hit;
  aip::HitData* b = other.data_->hit;
  if (!a || !b) return !a && !b;
  const bool sameArt = (!a->art() && !b->art()) || (a->art() && *a->art() == b->art());
  // Numbers are compared exactly, with no tolerance. The request is compared as the host gave it,
  // so 0x1 and 0x21 differ here although request() reports both as 0x1.
  return sameArt && sameBezier(*a, *b) && a->request() == b->request() && a->isHit() == b->isHit() &&
         a->hitKind() == b->hitKind() && a->pointIndex() == b->pointIndex() &&
         a->segmentIndex() == b->segmentIndex() && a->parameter() == b->parameter() &&
         a->hitPoint().x == b->hitPoint().x && a->hitPoint().y == b->hitPoint().y;
}

bool HitData::operator!=(const HitData& other) const { return !(*this == other); }

int32_t HitData::request() const {
  return isEmpty() ? 0 : __hitRequestFromHost(static_cast<int32_t>(data_->hit->request()));
}

bool HitData::isHit() const { return !isEmpty() && data_->hit->isHit(); }

int32_t HitData::hitKind() const { return isEmpty() ? 0 : knownKind(data_->hit->hitKind()); }

Art* HitData::art() const {
  // A full result can still record a miss, so isHit is tested and not just isEmpty. The clone
  // gives the new handle a wrapper that does not depend on the life of this result.
  if (!isHit()) return nullptr;
  return artFromWrapper(data_->hit->art()->clone());
}

int16_t HitData::pointIndex() const { return isEmpty() ? -1 : data_->hit->pointIndex(); }

int16_t HitData::segmentIndex() const { return isEmpty() ? -1 : data_->hit->segmentIndex(); }

double HitData::parameter() const { return isEmpty() ? 0 : data_->hit->parameter(); }

ArtboardPoint HitData::hitPoint() const { return isEmpty() ? ArtboardPoint() : ArtboardPoint(data_->hit->hitPoint()); }

Bezier* HitData::bezier() const {
  if (isEmpty()) return nullptr;
  const aip::Bezier* curve = data_->hit->bezier();
  return curve ? new Bezier(*curve) : nullptr;
}

TextRange* HitData::textRange() const {
  if (isEmpty()) return nullptr;
  aip::TextRange* range = data_->hit->textRange();
  return range ? new TextRange(range) : nullptr;
}

bool HitData::hitPointIfHit(ArtboardPoint& out) const {
  aip::ArtboardPoint point;
  if (isEmpty() || !data_->hit->hitPointIfHit(point)) return false;
  out = ArtboardPoint(point);
  return true;
}

bool HitData::hitPointIfKind(int32_t kind, ArtboardPoint& out) const {
  aip::ArtboardPoint point;
  // A kind outside the five known ones is turned into kHitNone before the bridge is asked. The
  // caller's point is written only when the bridge answers true.
  if (isEmpty() || !data_->hit->hitPointIfKind(knownKind(kind), point)) return false;
  out = ArtboardPoint(point);
  return true;
}

}  // namespace core
}  // namespace qdn
