/*
 * Keeps a public width and height in step with an internal size that does the arithmetic. sync()
 * loads the two members into the scratch copy before each calculation there, and the compound
 * operators call copyBack() to store the outcome.
 */
#include "qdncoreSize.h"

#include "qdngeoSize.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace core {

Size::Size() : width(0), height(0), impl_(new geo::Size()) {}

Size::Size(double width, double height)
    : width(width), height(height), impl_(new geo::Size(width, height)) {}

Size::Size(const Size& s)
    : width(s.width), height(s.height), impl_(new geo::Size(s.width, s.height)) {}

Size::Size(const geo::Size& s) : width(s.width), height(s.height), impl_(new geo::Size(s)) {}

Size::~Size() { delete impl_; }

Size& Size::operator=(const Size& s) {
  // Only the two numbers move; each object keeps the impl_ it allocated, so no scratch copy is
  // deleted twice, and the next sync() refreshes this one.
  width = s.width;
  height = s.height;
  return *this;
}

bool Size::operator==(const Size& s) const {
  return utils::relativelyEqual(width, s.width) && utils::relativelyEqual(height, s.height);
}

bool Size::operator!=(const Size& s) const { return !(*this == s); }

// Without copyBack(), the public values of both operands stay as they were.
Size Size::operator+(const Size& s) const { return Size(sync() + s.syncedImpl()); }

Size& Size::operator+=(const Size& s) {
  sync() += s.syncedImpl();
  return copyBack();
}

Size Size::operator-(const Size& s) const { return Size(sync() - s.syncedImpl()); }

Size& Size::operator-=(const Size& s) {
  sync() -= s.syncedImpl();
  return copyBack();
}

Angle Size::angle() const { return Angle(sync().angle()); }

double Size::diagonal() const { return sync().diagonal(); }

const geo::Size& Size::syncedImpl() const { return sync(); }

geo::Size& Size::sync() const {
  impl_->width = width;
  impl_->height = height;
  return *impl_;
}

Size& Size::copyBack() {
  width = impl_->width;
  height = impl_->height;
  return *this;
}

}  // namespace core
}  // namespace qdn
