// The public result of a hit test: a value that owns its own copy of one
// internal result (qdnaipHitData.h says what each operation answers).
// Copying copies the result; nothing is shared or registered.
#pragma once

#include <cstdint>

#include "qdncoreArtboardPoint.h"

namespace qdn {
namespace aip {
class HitData;
}  // namespace aip

namespace core {

class Art;
class Bezier;
class TextRange;
class __IntHitData;

class HitData {
 public:
  // An empty result: no hit, kind 0, indices -1, the origin.
  HitData();
  // Keeps a copy of `hit`.
  explicit HitData(const aip::HitData& hit);
  HitData(const HitData& other);
  virtual ~HitData();

  // Whether the handle holds no result.
  virtual bool isEmpty() const;
  // Copies the other's result (an empty one leaves this handle empty).
  virtual HitData& operator=(const HitData& other);
  // Two empty results are equal; full ones when their art, curve, request,
  // kind, indices, parameter and point are the same.
  virtual bool operator==(const HitData& other) const;
  virtual bool operator!=(const HitData& other) const;

  // The request in the framework's bits (__hitRequestFromHost).
  virtual int32_t request() const;
  virtual bool isHit() const;
  // 10 anchor, 20 in-handle, 30 out-handle, 40 curve, 50 fill or whole
  // object; 0 for none (and for any other value).
  virtual int32_t hitKind() const;
  // A new handle of the hit art, owned by the caller; null without a hit.
  virtual Art* art() const;
  virtual int16_t pointIndex() const;
  virtual int16_t segmentIndex() const;
  virtual double parameter() const;
  virtual ArtboardPoint hitPoint() const;
  // A new curve of the hit, owned by the caller; null without a hit.
  virtual Bezier* bezier() const;
  // A new handle of the range of the hit character of a text frame, owned
  // by the caller; null.
  virtual TextRange* textRange() const;
  virtual bool hitPointIfHit(ArtboardPoint& out) const;
  // `kind` passes through as hitKind maps it.
  virtual bool hitPointIfKind(int32_t kind, ArtboardPoint& out) const;

 private:
  __IntHitData* data_;
};

}  // namespace core
}  // namespace qdn
