// The toolkit's stepper: an up arrow over a down arrow in one control. A
// press in the upper half (the middle line included) runs the up callback,
// one in the lower half the down callback; there is no auto-repeat.
#pragma once

#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class Stepper : public Widget, public FocusableWidget, public BlurrableWidget, public CustomEventsWidget {
 public:
  // A stepper over `frame` (points), without callbacks.
  explicit Stepper(const aip::Rect& frame);
  // The source's frame, text and adjustment, and clones of its up and down
  // callbacks.
  Stepper(const Stepper& other);
  // Deletes the up and down callbacks.
  ~Stepper() override;

  Stepper* clone() const override;

  virtual core::Callback* upCallback() const;
  // Keeps the callback, letting go of the one it replaces unless it is the
  // same.
  virtual void setUpCallback(core::Callback* callback);
  virtual core::Callback* downCallback() const;
  virtual void setDownCallback(core::Callback* callback);

  // Repaints the peer in the new theme.
  void brightnessChanged() override;
  // Makes the peer, a plain child window that paints both arrows; nothing
  // without a window.
  void createPlatformWidget(Window* window) override;

  // Runs the up or the down callback by the press point's height inside a
  // host application context; answers true.
  bool onMouseDown() override;
  // Records the stepper as the latest click source; answers true.
  bool onMouseUp() override;

 private:
  __OwnedCallback up_;
  __OwnedCallback down_;
};

}  // namespace pui
}  // namespace qdn
