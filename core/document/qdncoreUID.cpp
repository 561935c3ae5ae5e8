#include "qdncoreUID.h"

#include "qdnaipArt.h"
#include "qdnaipUID.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"

namespace qdn {
namespace core {

namespace {

void releaseUID(aip::UID* wrapper) {
  if (wrapper) wrapper->release();
}

}  // namespace

UID::UID() : wrapper_(nullptr) {}

// The wrapper handed over is the one of its host reference (one wrapper per
// reference, kept while counted): the handle takes a count on it, with no
// host question that a refusal could turn into an empty identifier.
UID::UID(aip::UID* wrapper) : wrapper_(wrapper) { aip::retainWrapper(wrapper_); }

UID::UID(const UID& other) : wrapper_(other.wrapper_) { aip::retainWrapper(wrapper_); }

UID::~UID() { releaseUID(wrapper_); }

UID& UID::operator=(const UID& other) {
  if (this == &other || wrapper_ == other.wrapper_) return *this;
  aip::retainWrapper(other.wrapper_);
  releaseUID(wrapper_);
  wrapper_ = other.wrapper_;
  return *this;
}

bool UID::operator==(const UID& other) const { return wrapper_ == other.wrapper_; }
bool UID::operator!=(const UID& other) const { return !(*this == other); }
AIUIDRef UID::uidRef() const { return wrapper_ ? wrapper_->handle() : nullptr; }
bool UID::isEmpty() const { return !wrapper_; }

Art* UID::art() const { return wrapper_ ? artFromWrapper(wrapper_->art()) : nullptr; }

std::string UID::name() const { return wrapper_ ? wrapper_->name() : std::string(); }

}  // namespace core
}  // namespace qdn
