// The public handle of a slider: a horizontal track whose value is a
// fraction between 0 and 1, reporting value changing while the user moves
// it. An empty handle answers 0 or null and does nothing.
#pragma once

#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class Slider : public Widget {
 public:
  // An empty slider.
  Slider();
  // Shares the other slider's container.
  Slider(const Slider& other);
  // A slider over `frame` (points) at `value` (clamped to 0..1); empty
  // without the registry.
  explicit Slider(const Rect& frame, double value = 0.0);
  ~Slider() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame and value, no
  // callbacks.
  Widget* duplicate() const override;
  virtual Slider& operator=(const Slider& other);
  using Widget::operator=;

  // 0..1; 0 when empty.
  virtual double value() const;
  // Clamped to 0..1; moves the track bar.
  virtual void setValue(double value);
  // Runs the value-changing callback.
  virtual void valueChanging();
  // The stored callback, the widget's; null when none.
  virtual Callback* valueChangingCallback() const;
  // Hands the widget a clone of `callback` (null: none).
  virtual void setValueChangingCallback(const Callback* callback);
};

}  // namespace core
}  // namespace qdn
