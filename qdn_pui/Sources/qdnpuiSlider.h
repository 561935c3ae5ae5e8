// The toolkit's slider: a horizontal track bar whose value is a fraction
// between 0 and 1. While a peer exists the trackbar's position (range 0 to
// 100) is the value; each move of the thumb fires value changing. A double
// click runs the click callback.
#pragma once

#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class Slider : public Widget,
               public ClickWidget,
               public FocusableWidget,
               public BlurrableWidget,
               public ValueChangingWidget,
               public CustomEventsWidget {
 public:
  // The thumb's length the peer gives the trackbar, in pixels.
  static constexpr int kThumbLength = 28;

  // A slider over `frame` (points) at `value` (clamped to 0..1).
  explicit Slider(const aip::Rect& frame, double value = 0.0);
  // The source's frame, text, adjustment and value, and clones of its
  // value-changing and click callbacks.
  Slider(const Slider& other);
  ~Slider() override;

  Slider* clone() const override;

  // With a peer, (position - minimum) / (maximum - minimum) of the
  // trackbar; else the stored value.
  virtual double value();
  // Stores the value clamped to 0..1; with a peer, moves the trackbar to
  // the range times the value, rounded half away from zero.
  virtual void setValue(double value);

  // Also keeps the position the user gave a trackbar that goes, as the
  // stored value.
  void keepUserInput(CWnd* control) override;
  // Sets the trackbar's range again with redraw, which repaints it in the
  // new theme.
  void brightnessChanged() override;
  // Makes the peer, a trackbar with a 28-pixel thumb at the stored value;
  // nothing without a window.
  void createPlatformWidget(Window* window) override;

  // The double-click slot refers to the click callback.
  void setClickCallback(core::Callback* callback) override;
  // Always null: a double click runs the click callback.
  core::Callback* doubleClickCallback() const override;
  // Does nothing.
  void setDoubleClickCallback(core::Callback* callback) override;

 private:
  double value_ = 0.0;
};

}  // namespace pui
}  // namespace qdn
