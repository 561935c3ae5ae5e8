// The public handle of one gradient of the document: its type, name and
// stops, and the colour it gives at a position. All handles of one gradient
// share one record. An empty handle answers 0, false, "" or null and changes
// nothing.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>
#include <string>

#include "qdncoreArtColor.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace aip {
class Gradient;
}  // namespace aip

namespace core {

class __IntGradientData;

class Gradient {
 public:
  // One stop: its two positions (0 .. 1; where it lies, and where the ramp
  // to the next stop is half way), its colour and opacity.
  class Stop {
   public:
    // 0, 0, the none colour, opacity 1.
    Stop();
    // The three numbers clamped into 0 .. 1.
    Stop(double first, double second, const ArtColor& color, double opacity);
    Stop(const Stop& other) = default;
    Stop& operator=(const Stop& other) = default;
    virtual ~Stop() {}

    double first;
    double second;
    ArtColor color;
    double opacity;
  };

  // Type codes.
  enum Type { TypeUnknown = 0, TypeLinear = 10, TypeRadial = 20 };

  // The handle of the wrapper's gradient. When another handle of the same
  // gradient exists the record is shared, and `wrapper` (unless it is that
  // record's own) is deleted and set to null; otherwise the handle takes the
  // wrapper over. Without the plug-in's registry, or for a null wrapper or
  // handle, the handle is empty and the wrapper stays the caller's.
  explicit Gradient(aip::Gradient*& wrapper);
  Gradient(const Gradient& other);
  virtual ~Gradient();

  virtual Gradient& operator=(const Gradient& other);
  // Deletes the gradient from the document; the host refuses while paint
  // uses it.
  virtual bool dispose();
  virtual AIGradientHandle gradientHandle() const;
  virtual bool isEmpty() const;
  // Asks the host whether the gradient still exists.
  virtual bool isValid() const;
  // TypeLinear, TypeRadial or TypeUnknown.
  virtual int32_t type() const;
  // Only TypeLinear and TypeRadial change anything.
  virtual void setType(int32_t type);
  // Handles of one gradient are equal; so are two empty handles.
  virtual bool operator==(const Gradient& other) const;
  virtual bool operator!=(const Gradient& other) const;
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  virtual uint16_t stopCount() const;
  // A new stop owned by the caller; null for an index outside the stops.
  virtual Stop* stop(int32_t index) const;
  virtual bool setStop(int32_t index, const Stop& stop);
  // Insert a stop at `index` (up to stopCount) or remove the one there; the
  // stop made or removed is written to `stop`.
  virtual bool insertStop(int32_t index, Stop& stop);
  virtual bool removeStop(int32_t index, Stop& stop);
  // The colour at `position` (clamped into 0 .. 1), assigned to `color`.
  virtual bool colorAt(double position, ArtColor& color) const;

 private:
  aip::Gradient* wrapper() const;
  __SharedRecordRef<__IntGradientData> data_;
};

}  // namespace core
}  // namespace qdn
