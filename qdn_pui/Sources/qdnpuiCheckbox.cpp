/*
 * Holds a check state and shows it through an owner-drawn Windows button, redrawing on each change
 * of state. One click callback serves both the click and the double-click slot, so every change of
 * it has to undo and renew that sharing.
 */
#include "qdnpuiCheckbox.h"

#include "WinMfcCheckbox.h"
#include "qdnpuiButton.h"

namespace qdn {
namespace pui {

namespace {

constexpr double kCheckboxHeight = 20.0;
// The control sits three points above the frame clients give.
const aip::Rect kCheckboxAdjustment(0, -3, 0, 0);

}  // namespace

Checkbox::Checkbox(const aip::Point& origin, double width, const std::string& text, int32_t state)
    : Widget(kCheckbox, aip::Rect(origin.x, origin.y, width, kCheckboxHeight) + kCheckboxAdjustment, std::string()),
      CustomEventsWidget(kCheckbox) {
  // The base already got the moved frame; the adjustment is also stored by itself. An origin at y
  // 50 puts the control at 47.
  setFrameAdjustment(kCheckboxAdjustment);
  setText(text);
  Checkbox::setState(state);
}

Checkbox::Checkbox(const Checkbox& other)
    : Widget(other),
      ClickWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      CustomEventsWidget(kCheckbox),
      state_(other.state_) {
  // The copy gets its own clone, so the two check boxes do not share one callback object.
  if (core::Callback* click = other.clickCallback()) Checkbox::setClickCallback(click->clone());
}

Checkbox::~Checkbox() { shareClickCallback(false); }

Checkbox* Checkbox::clone() const { return new Checkbox(*this); }

int32_t Checkbox::state() const { return state_; }

void Checkbox::setState(int32_t state) {
  state_ = state;
  update();
}

void Checkbox::setChecked(bool checked) { setState(checked ? kCheckOn : kCheckOff); }

void Checkbox::createPlatformWidget(Window* window) {
  if (!window) return;
  auto* peer = new WinMfcCheckbox(this);
  setPlatformWidget(peer);
  createOwnerDrawnControl(peer, storedText(), nativeFrame(window), scaleFactor(window), window, controlId());
  updateFont();
  Widget::createPlatformWidget(window);
}

void Checkbox::setClickCallback(core::Callback* callback) {
  // The double-click slot lets go of the old callback before it is replaced; otherwise it would
  // still refer to the old object.
  shareClickCallback(false);
  ClickWidget::setClickCallback(callback);
  shareClickCallback(true);
}

core::Callback* Checkbox::doubleClickCallback() const { return nullptr; }

void Checkbox::setDoubleClickCallback(core::Callback*) {}

}  // namespace pui
}  // namespace qdn
