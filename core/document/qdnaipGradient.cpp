/*
 * Wraps one host gradient handle so that callers can read and edit its type, name and stops, and
 * sample its colour, in fractions of 0 to 1 where the host uses percentages. Each host operation
 * first checks the wrapper's valid flag and the gradient suite, and answers an empty or failure
 * value when either is lacking. Stop access then passes through an index check that asks the host
 * for the current count, and stops are converted on the way in and out. Refused reads, and
 * refusals of the type and name setters, are raised; refused stop edits and deletion answer false.
 */
#include "qdnaipGradient.h"

#include <IAIUnicodeString.h>

#include <cmath>
#include <cstdint>

#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace aip {

namespace {

const AIGradientSuite* gradientSuite() { return suite(sAIGradient, kAIGradientSuite, kAIGradientSuiteVersion); }

// Called by both constructors for its effect alone, so the results are dropped. The string suite
// is there for the ai::UnicodeString values that carry the gradient's name.
void acquireSuites() {
  gradientSuite();
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
}

// Host position 25 becomes 0.25, and the midpoint likewise; opacity is already a fraction on both
// sides and is not divided.
Gradient::Stop fromHost(const AIGradientStop& stop) {
  return Gradient::Stop(stop.position / 100, stop.midpoint / 100, ArtColor(stop.color), stop.opacity);
}

// The host's stop of a stop; false, with nothing to give the host, for a
// position, midpoint or opacity that is no number (which no clamp turns into
// one) and for a colour the host will not convert (a black stop is no
// colour the caller gave).
bool toHost(const Gradient::Stop& stop, AIGradientStop& out) {
  if (std::isnan(stop.first) || std::isnan(stop.second) || std::isnan(stop.opacity)) return false;
  try {
    // Clamped again although the constructor clamps, because the fields can be assigned directly:
    // a position of 1.2 becomes 120 and is sent as 100. If the colour conversion throws, `out` has
    // not been touched.
    out = AIGradientStop{utils::clamp(stop.first * 100, 0, 100), utils::clamp(stop.second * 100, 0, 100),
                         stop.color.hostColor(), utils::clamp(stop.opacity, 0, 1)};
  } catch (const ai::Error&) {
    // Refusal: failure answer.
    return false;
  }
  return true;
}

}  // namespace

// --- Stops ----------------------------------------------------------------------

Gradient::Stop::Stop() : first(0), second(0), opacity(1.0) {}

Gradient::Stop::Stop(double f, double s, const ArtColor& c, double o)
    : first(utils::clamp(f, 0, 1)), second(utils::clamp(s, 0, 1)), color(c), opacity(utils::clamp(o, 0, 1)) {}

Gradient::Stop& Gradient::Stop::operator=(const Stop& other) {
  if (this == &other) return *this;
  first = other.first;
  second = other.second;
  color = other.color;
  opacity = other.opacity;
  return *this;
}

// --- Gradient ---------------------------------------------------------------------

Gradient::Gradient(const AIGradientHandle& handle) : valid_(true), handle_(handle) { acquireSuites(); }

// The copy shares the host gradient but has its own valid flag: after dispose() on one wrapper,
// the other learns of the deletion only through isValid().
Gradient::Gradient(const Gradient& other) : valid_(other.valid_), handle_(other.handle_) { acquireSuites(); }

// Leaves the host gradient in place; only dispose() deletes it.
Gradient::~Gradient() {}

AIGradientHandle Gradient::gradientHandle() const { return handle_; }

// Gives a second wrapper of the same host gradient, not a new gradient; the caller owns the
// wrapper.
Gradient* Gradient::clone() const { return new Gradient(*this); }

bool Gradient::dispose() {
  const AIGradientSuite* gradients = gradientSuite();
  if (!valid_ || !gradients) return false;
  AIErr refused = kNoErr;
  keptAnswer(gradients->DeleteGradient(handle_), &refused);
  if (refused != kNoErr) return false;
  // Cleared only once the host has deleted the gradient, so a refused deletion leaves the wrapper
  // usable.
  valid_ = false;
  return true;
}

bool Gradient::isValid() {
  const AIGradientSuite* gradients = gradientSuite();
  if (!valid_ || !gradients) return false;
  // Not const because the host's answer is kept: once false, the host is not asked again and the
  // other methods stop using the handle.
  valid_ = gradients->ValidateGradient(handle_) != 0;
  return valid_;
}

int32_t Gradient::type() const {
  const AIGradientSuite* gradients = gradientSuite();
  ASInt16 type = 0;
  if (!valid_ || !gradients) return TypeUnknown;
  raiseRefused(gradients->GetGradientType(handle_, &type));
  return type == kAILinearGradient ? TypeLinear : type == kAIRadialGradient ? TypeRadial : TypeUnknown;
}

// Any value but linear or radial is ignored, so writing back a TypeUnknown that type() gave
// changes nothing.
void Gradient::setType(int32_t type) {
  const AIGradientSuite* gradients = gradientSuite();
  if (!valid_ || !gradients || (type != TypeLinear && type != TypeRadial)) return;
  raiseRefused(gradients->SetGradientType(handle_, type == TypeLinear ? kAILinearGradient : kAIRadialGradient));
}

std::string Gradient::name() const {
  const AIGradientSuite* gradients = gradientSuite();
  if (!valid_ || !gradients) return std::string();
  ai::UnicodeString name;
  raiseRefused(gradients->GetGradientName(handle_, name));
  return fromUnicodeString(name);
}

void Gradient::setName(const std::string& name) {
  const AIGradientSuite* gradients = gradientSuite();
  if (valid_ && gradients) raiseRefused(gradients->SetGradientName(handle_, toUnicodeString(name)));
}

uint16_t Gradient::stopCount() const {
  const AIGradientSuite* gradients = gradientSuite();
  ASInt16 count = 0;
  if (!valid_ || !gradients) return 0;
  raiseRefused(gradients->GetGradientStopCount(handle_, &count));
  return static_cast<uint16_t>(count);
}

// The host numbers stops by 16-bit indexes: an index outside them names no
// stop (65536 is no other name of stop 0).
bool Gradient::validIndex(int32_t index, bool end) const {
  // Tested before the callers narrow the index to 16 bits, and before the host is asked for the
  // count. A refused count is raised from stopCount(), so even the methods that answer false can
  // throw.
  if (index < 0 || index > INT16_MAX) return false;
  const int32_t count = stopCount();
  // `end` also admits the place after the last stop, for insertion: with 3 stops, 0 to 3 can be
  // inserted at, but only 0 to 2 read, set or removed.
  return end ? index <= count : index < count;
}

bool Gradient::stop(int32_t index, Stop& stop) const {
  const AIGradientSuite* gradients = gradientSuite();
  if (!valid_ || !gradients || !validIndex(index, false)) return false;
  AIGradientStop host;
  // A stop inside the gradient's the host refuses is raised: never read as
  // no stop.
  raiseRefused(gradients->GetNthGradientStop(handle_, static_cast<ASInt16>(index), &host));
  stop = fromHost(host);
  return true;
}

bool Gradient::setStop(int32_t index, const Stop& stop) {
  const AIGradientSuite* gradients = gradientSuite();
  AIGradientStop host;
  if (!valid_ || !gradients || !validIndex(index, false) || !toHost(stop, host)) return false;
  AIErr refused = kNoErr;
  keptAnswer(gradients->SetNthGradientStop(handle_, static_cast<ASInt16>(index), &host), &refused);
  return refused == kNoErr;
}

bool Gradient::insertStop(int32_t index, Stop& stop) {
  const AIGradientSuite* gradients = gradientSuite();
  if (!valid_ || !gradients || !validIndex(index, true)) return false;
  AIGradientStop host;
  AIErr refused = kNoErr;
  keptAnswer(gradients->InsertGradientStop(handle_, static_cast<ASInt16>(index), &host), &refused);
  if (refused != kNoErr) return false;
  stop = fromHost(host);
  return true;
}

bool Gradient::removeStop(int32_t index, Stop& stop) {
  const AIGradientSuite* gradients = gradientSuite();
  if (!valid_ || !gradients || !validIndex(index, false)) return false;
  AIGradientStop host;
  AIErr refused = kNoErr;
  keptAnswer(gradients->DeleteGradientStop(handle_, static_cast<ASInt16>(index), &host), &refused);
  if (refused != kNoErr) return false;
  // Hands the removed stop back to the caller; on failure `stop` keeps its earlier value.
  stop = fromHost(host);
  return true;
}

bool Gradient::colorAt(double position, ArtColor& color) const {
  const AIGradientSuite* gradients = gradientSuite();
  // NaN is turned away here because the clamp below would let it through to the host. Other
  // positions are limited to the gradient's ends: 0.25 asks for 25 percent, 1.5 for 100.
  if (!valid_ || !gradients || std::isnan(position)) return false;
  AIColor host;
  // Refused, raised: never read as a gradient without a colour there.
  raiseRefused(gradients->GetGradientColorAtPercent(handle_, utils::clamp(position, 0, 1) * 100, &host));
  color = ArtColor(host);
  return true;
}

}  // namespace aip
}  // namespace qdn
