// The public handle of a stepper: an up arrow over a down arrow; a press in
// the upper half runs the up callback, in the lower half the down callback.
// An empty handle answers null and does nothing.
#pragma once

#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class Stepper : public Widget {
 public:
  // An empty stepper.
  Stepper();
  // Shares the other stepper's container.
  Stepper(const Stepper& other);
  // A stepper over `frame` (points); empty without the registry.
  explicit Stepper(const Rect& frame);
  ~Stepper() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame, no callbacks.
  Widget* duplicate() const override;
  virtual Stepper& operator=(const Stepper& other);
  using Widget::operator=;

  // The stored callbacks, the widget's; null when none.
  virtual Callback* upCallback() const;
  // Hands the widget a clone of `callback` (null: none).
  virtual void setUpCallback(const Callback* callback);
  virtual Callback* downCallback() const;
  virtual void setDownCallback(const Callback* callback);
};

}  // namespace core
}  // namespace qdn
