/*
 * Carries the six matrix values between the host's record and the framework's base matrix, in both
 * directions and without arithmetic.
 */
#include "qdnaipTransformMatrix.h"

namespace qdn {
namespace aip {

TransformMatrix::TransformMatrix() {}

TransformMatrix::TransformMatrix(double a, double b, double c, double d, double tx, double ty)
    : geo::TransformMatrix(a, b, c, d, tx, ty) {}

TransformMatrix::TransformMatrix(const AIRealMatrix& m)
    : geo::TransformMatrix(m.a, m.b, m.c, m.d, m.tx, m.ty) {}

TransformMatrix::TransformMatrix(const geo::TransformMatrix& m) : geo::TransformMatrix(m) {}

TransformMatrix::TransformMatrix(const TransformMatrix& m) : geo::TransformMatrix(m) {}

TransformMatrix::~TransformMatrix() {}

// Filled by position: the order here must stay that of the record's fields.
AIRealMatrix TransformMatrix::hostMatrix() const { return AIRealMatrix{a, b, c, d, tx, ty}; }

}  // namespace aip
}  // namespace qdn
