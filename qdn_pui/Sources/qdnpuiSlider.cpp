/*
 * Maps a fraction from 0 to 1 onto a native trackbar and back. The trackbar's position is the
 * value while the control exists, and value_ stands in before it is made and after it goes.
 * createPlatformWidget moves value_ into the control and keepUserInput takes the position back, so
 * the value survives the control being made again.
 */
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
  // value() reads the live trackbar, so the copy starts where the source's thumb is, not at its
  // last stored value.
  Slider::setValue(const_cast<Slider&>(other).value());
  if (core::Callback* changing = other.valueChangingCallback()) setValueChangingCallback(changing->clone());
  if (core::Callback* click = other.clickCallback()) Slider::setClickCallback(click->clone());
}

Slider::~Slider() { shareClickCallback(false); }

Slider* Slider::clone() const { return new Slider(*this); }

namespace {
namespace qdnpuiSlider {

// The trackbar's position as a fraction of its range; `otherwise` for a
// control without a range.
double positionOf(CSliderCtrl& track, double otherwise) {
  const int low = track.GetRangeMin();
  const int high = track.GetRangeMax();
  if (high <= low) return otherwise;
  return static_cast<double>(track.GetPos() - low) / (high - low);
}

}  // namespace qdnpuiSlider
}  // namespace

double Slider::value() {
  auto* peer = dynamic_cast<CSliderCtrl*>(livePeer());
  return peer ? qdnpuiSlider::positionOf(*peer, value_) : value_;
}

void Slider::setValue(double value) {
  // NaN is no position: 0, where the control puts it.
  value_ = utils::clamp(utils::nanTo(value, 0.0), 0.0, 1.0);
  auto* peer = dynamic_cast<CSliderCtrl*>(livePeer());
  if (!peer) return;
  const int range = peer->GetRangeMax() - peer->GetRangeMin();
  // Positions are whole steps: with a range of 0 to 100, a value of 0.375 goes to 38, and value()
  // then answers 0.38.
  peer->SendMessage(TBM_SETPOS, TRUE, static_cast<LPARAM>(utils::round(range * value_)));
}

void Slider::keepUserInput(CWnd* control) {
  Widget::keepUserInput(control);
  auto* track = dynamic_cast<CSliderCtrl*>(control);
  // value_ stays as it was for a control that is no trackbar or has no window, and off the
  // creating thread.
  if (!track || !track->GetSafeHwnd() || !onCreatingThread()) return;
  // Where the user left the thumb: the next control starts there.
  value_ = qdnpuiSlider::positionOf(*track, value_);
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
  // A trackbar heeds a thumb length only with TBS_FIXEDLENGTH, so the style comes first.
  peer->ModifyStyle(0, TBS_FIXEDLENGTH);
  peer->SetThumbLength(kThumbLength);
  setValue(value_);
}

void Slider::setClickCallback(core::Callback* callback) {
  // Sharing is undone before the callback is replaced and set up again afterwards, so that the
  // double-click slot follows the new one.
  shareClickCallback(false);
  ClickWidget::setClickCallback(callback);
  shareClickCallback(true);
}

core::Callback* Slider::doubleClickCallback() const { return nullptr; }

void Slider::setDoubleClickCallback(core::Callback*) {}

}  // namespace pui
}  // namespace qdn
