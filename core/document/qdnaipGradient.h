// The host bridge's wrapper of one gradient of the document: its type, name
// and stops, and the colour it gives at a position. Positions and opacities
// are 0 to 1 here and percent at the host.
#pragma once

#include <AIGradient.h>

#include <cstdint>
#include <string>

#include "qdnaipArtColor.h"

namespace qdn {
namespace aip {

class Gradient {
 public:
  // One stop: its two positions (where it lies, and where the ramp to the
  // next stop is half way), its colour and its opacity.
  class Stop {
   public:
    // 0, 0, the none colour, opacity 1.
    Stop();
    // The three numbers clamped into 0 .. 1.
    Stop(double first, double second, const ArtColor& color, double opacity);
    Stop(const Stop& other) = default;
    Stop& operator=(const Stop& other);
    virtual ~Stop() {}

    double first;
    double second;
    ArtColor color;
    double opacity;
  };

  // Gradient type codes.
  enum Type { TypeUnknown = 0, TypeLinear = 10, TypeRadial = 20 };

  // Acquires the gradient and Unicode string suites on first use.
  explicit Gradient(const AIGradientHandle& handle);
  Gradient(const Gradient& other);
  Gradient& operator=(const Gradient&) = delete;
  virtual ~Gradient();

  // Every operation below but gradientHandle and clone answers false, 0, ""
  // and calls nothing once the wrapper is invalid.

  virtual AIGradientHandle gradientHandle() const;
  virtual Gradient* clone() const;
  // Deletes the gradient from its document; the host refuses while paint
  // uses it. True when deleted; the wrapper is invalid afterwards.
  virtual bool dispose();
  // Asks the host whether the gradient still exists, and remembers it.
  virtual bool isValid();
  // TypeLinear, TypeRadial, or TypeUnknown for another type; the host's
  // refusal is raised (ai::Error), never another type.
  virtual int32_t type() const;
  // Only TypeLinear and TypeRadial reach the host.
  virtual void setType(int32_t type);
  // The name and the stop count the host refuses are raised (ai::Error):
  // no name and no stops are no answers of the host's.
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  virtual uint16_t stopCount() const;
  // Stop operations: an index that is negative as a 16-bit number, or not
  // below the stop count (for insertStop: above it), fails. The count is
  // asked afresh each time; its refusal is raised, as is the refusal of a
  // stop inside the count.
  virtual bool stop(int32_t index, Stop& stop) const;
  // Positions go to the host as percent clamped into 0 .. 100, the opacity
  // clamped into 0 .. 1 and the colour as the host takes it (hostColor).
  // False, with the stop unchanged, for a position, midpoint or opacity that
  // is NaN and for a colour the host refuses to convert.
  virtual bool setStop(int32_t index, const Stop& stop);
  virtual bool insertStop(int32_t index, Stop& stop);
  virtual bool removeStop(int32_t index, Stop& stop);
  // The colour at `position` (clamped into 0 .. 1) along the gradient;
  // false for a position that is NaN. The host's refusal is raised.
  virtual bool colorAt(double position, ArtColor& color) const;

 private:
  // Whether `index` addresses a stop (or, with `end`, the place after the
  // last one).
  bool validIndex(int32_t index, bool end) const;

  bool valid_;
  AIGradientHandle handle_;
};

}  // namespace aip
}  // namespace qdn
