// The toolkit's check box: a caption beside a box that is on, off or mixed.
// Its peer turns a left click into the next state (on becomes off, off and
// mixed become on) before the click callback runs; a double click runs the
// click callback as well.
#pragma once

#include <cstdint>
#include <string>

#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

// Check states of check boxes and radio buttons.
constexpr int32_t kCheckMixed = -1;
constexpr int32_t kCheckOff = 0;
constexpr int32_t kCheckOn = 1;

class Checkbox : public Widget,
                 public ClickWidget,
                 public FocusableWidget,
                 public BlurrableWidget,
                 public CustomEventsWidget {
 public:
  // A check box at `origin`, `width` points wide and 20 high (its control
  // sits three points higher), in `state`.
  Checkbox(const aip::Point& origin, double width, const std::string& text, int32_t state);
  // The copy has the source's frame, text, state and a clone of its click
  // callback; no focus or blur callback.
  Checkbox(const Checkbox& other);
  ~Checkbox() override;

  Checkbox* clone() const override;

  virtual int32_t state() const;
  // Stores any state as it is and redraws; only -1, 0 and 1 are drawn.
  virtual void setState(int32_t state);
  // setState with 1 or 0.
  virtual void setChecked(bool checked);

  // Makes the peer, an owner-drawn button control, and its font; nothing
  // without a window.
  void createPlatformWidget(Window* window) override;

  // The double-click slot refers to the click callback.
  void setClickCallback(core::Callback* callback) override;
  // Always null: a double click runs the click callback.
  core::Callback* doubleClickCallback() const override;
  // Does nothing.
  void setDoubleClickCallback(core::Callback* callback) override;

 private:
  int32_t state_ = kCheckOff;
};

}  // namespace pui
}  // namespace qdn
