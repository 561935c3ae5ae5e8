/*
 * Serves one document gradient through handles that share a record, and the record owns the bridge
 * wrapper. Calls are forwarded to that wrapper once it is known to exist; an empty handle gives a
 * neutral answer instead. Stops cross the boundary by value, rebuilt by publicStop and bridgeStop
 * in the type of the other layer.
 */
#include "qdncoreGradient.h"

#include "qdnaipGradient.h"
#include "qdncoreGradientData.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace core {

namespace {

Gradient::Stop publicStop(const aip::Gradient::Stop& stop) {
  return Gradient::Stop(stop.first, stop.second, ArtColor(stop.color), stop.opacity);
}

aip::Gradient::Stop bridgeStop(const Gradient::Stop& stop) {
  const aip::ArtColor none;
  // A colour without an implementation is replaced by the bridge's default colour, so a null
  // pointer is not dereferenced.
  return aip::Gradient::Stop(stop.first, stop.second, stop.color.impl() ? *stop.color.impl() : none, stop.opacity);
}

}  // namespace

Gradient::Stop::Stop() : first(0), second(0), opacity(1.0) {}

// Clamping happens at construction only: 1.2 becomes 1 and -0.5 becomes 0, but a later assignment
// to the public members is kept as given.
Gradient::Stop::Stop(double f, double s, const ArtColor& c, double o)
    : first(utils::clamp(f, 0, 1)), second(utils::clamp(s, 0, 1)), color(c), opacity(utils::clamp(o, 0, 1)) {}

Gradient::Gradient(aip::Gradient*& wrapper) {
  const AIGradientHandle handle = wrapper ? wrapper->gradientHandle() : nullptr;
  // The host handle is the key under which records are shared, so a wrapper without one cannot be
  // adopted.
  if (handle) data_.adopt(wrapper, static_cast<void*>(handle), &__IntGradientData::wrapper);
}

Gradient::Gradient(const Gradient& other) = default;

Gradient::~Gradient() {}

Gradient& Gradient::operator=(const Gradient& other) {
  // This handle moves to the other's record; no gradient is copied in the document.
  data_ = other.data_;
  return *this;
}

aip::Gradient* Gradient::wrapper() const { return data_->wrapper; }

bool Gradient::dispose() { return wrapper() && wrapper()->dispose(); }

AIGradientHandle Gradient::gradientHandle() const { return wrapper() ? wrapper()->gradientHandle() : nullptr; }

bool Gradient::isEmpty() const { return !wrapper(); }

bool Gradient::isValid() const { return wrapper() && wrapper()->isValid(); }

int32_t Gradient::type() const {
  const int32_t type = wrapper() ? wrapper()->type() : TypeUnknown;
  return type == TypeLinear || type == TypeRadial ? type : TypeUnknown;
}

void Gradient::setType(int32_t type) {
  if (wrapper() && (type == TypeLinear || type == TypeRadial)) wrapper()->setType(type);
}

bool Gradient::operator==(const Gradient& other) const {
  if (!wrapper()) return !other.wrapper();
  return other.wrapper() && wrapper()->gradientHandle() == other.wrapper()->gradientHandle();
}

bool Gradient::operator!=(const Gradient& other) const { return !(*this == other); }

std::string Gradient::name() const { return wrapper() ? wrapper()->name() : std::string(); }

void Gradient::setName(const std::string& name) {
  if (wrapper()) wrapper()->setName(name);
}

uint16_t Gradient::stopCount() const { return wrapper() ? wrapper()->stopCount() : 0; }

Gradient::Stop* Gradient::stop(int32_t index) const {
  aip::Gradient::Stop bridge;
  if (!wrapper() || !wrapper()->stop(index, bridge)) return nullptr;
  return new Stop(publicStop(bridge));
}

bool Gradient::setStop(int32_t index, const Stop& stop) {
  return wrapper() && wrapper()->setStop(index, bridgeStop(stop));
}

bool Gradient::insertStop(int32_t index, Stop& stop) {
  // The incoming contents of the stop are not used: the bridge fills its own, and the caller's is
  // overwritten only on success. To give the new stop chosen values, call setStop afterwards.
  aip::Gradient::Stop bridge;
  if (!wrapper() || !wrapper()->insertStop(index, bridge)) return false;
  stop = publicStop(bridge);
  return true;
}

bool Gradient::removeStop(int32_t index, Stop& stop) {
  aip::Gradient::Stop bridge;
  if (!wrapper() || !wrapper()->removeStop(index, bridge)) return false;
  stop = publicStop(bridge);
  return true;
}

bool Gradient::colorAt(double position, ArtColor& color) const {
  aip::ArtColor bridge;
  if (!wrapper() || !wrapper()->colorAt(position, bridge)) return false;
  color = ArtColor(bridge);
  return true;
}

}  // namespace core
}  // namespace qdn
