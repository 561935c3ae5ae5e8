#include "qdnpuiSlider.h"

#include <algorithm>

#include "WinMfcSlider.h"
#include "qdnpuiButton.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

Slider::Slider(const aip::Rect& frame, double value) : Widget(kSlider, frame, std::string()), CustomEventsWidget(kSlider) {
  Slider::setValue(value);
}

Slider::Slider(const Slider& other)
    : Widget(other),
      ClickWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangingWidget(),
      CustomEventsWidget(kSlider) {
  Slider::setValue(const_cast<Slider&>(other).value());
  if (core::Callback* changing = other.valueChangingCallback()) setValueChangingCallback(changing->clone());
  if (core::Callback* click = other.clickCallback()) Slider::setClickCallback(click->clone());
}

Slider::~Slider() { shareClickCallback(false); }

Slider* Slider::clone() const { return new Slider(*this); }

double Slider::value() {
  auto* peer = dynamic_cast<CSliderCtrl*>(livePeer());
  if (!peer) return value_;
  const int low = peer->GetRangeMin();
  const int high = peer->GetRangeMax();
  if (high <= low) return value_;
  return static_cast<double>(peer->GetPos() - low) / (high - low);
}

void Slider::setValue(double value) {
  // NaN is no position: 0, where the control puts it.
  value_ = utils::clamp(utils::nanTo(value, 0.0), 0.0, 1.0);
  auto* peer = dynamic_cast<CSliderCtrl*>(livePeer());
  if (!peer) return;
  const int range = peer->GetRangeMax() - peer->GetRangeMin();
  peer->SendMessage(TBM_SETPOS, TRUE, static_cast<LPARAM>(utils::round(range * value_)));
}

void Slider::brightnessChanged() {
  auto* peer = dynamic_cast<CSliderCtrl*>(livePeer());
  if (!peer) return;
  peer->SetRange(peer->GetRangeMin(), peer->GetRangeMax(), TRUE);
}

void Slider::createPlatformWidget(Window* window) {
  if (!window) return;
  auto* peer = new WinMfcSlider(this);
  setPlatformWidget(peer);
  peer->Create(WS_CHILD | WS_VISIBLE | TBS_TRANSPARENTBKGND | TBS_FIXEDLENGTH | TBS_NOTICKS,
               scaledRect(nativeFrame(window), scaleFactor(window)), window->nativeView(),
               static_cast<UINT>(static_cast<uint16_t>(controlId())));
  Widget::createPlatformWidget(window);
  peer->ModifyStyle(0, TBS_FIXEDLENGTH);
  peer->SetThumbLength(kThumbLength);
  setValue(value_);
}

void Slider::setClickCallback(core::Callback* callback) {
  shareClickCallback(false);
  ClickWidget::setClickCallback(callback);
  shareClickCallback(true);
}

core::Callback* Slider::doubleClickCallback() const { return nullptr; }

void Slider::setDoubleClickCallback(core::Callback*) {}

}  // namespace pui
}  // namespace qdn
