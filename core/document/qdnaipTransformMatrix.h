// The host-facing form of the framework's matrix. The framework matrix already
// keeps the host's orientation, so the six values cross to and from the
// host's matrix record unchanged: no y negation and no scale factor.
#pragma once

#include <AITypes.h>

#include "qdngeoTransformMatrix.h"

namespace qdn {
namespace aip {

class TransformMatrix : public geo::TransformMatrix {
 public:
  // The identity.
  TransformMatrix();
  TransformMatrix(double a, double b, double c, double d, double tx, double ty);
  explicit TransformMatrix(const AIRealMatrix& m);
  TransformMatrix(const geo::TransformMatrix& m);
  TransformMatrix(const TransformMatrix& m);
  ~TransformMatrix() override;
  using geo::TransformMatrix::operator=;
  TransformMatrix& operator=(const TransformMatrix& m) = default;

  // The six values, in order, as the host's record.
  AIRealMatrix hostMatrix() const;
};

}  // namespace aip
}  // namespace qdn
