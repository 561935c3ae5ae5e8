/*
 * Turns a press on a two-arrow control into one of two client callbacks, chosen by the height of
 * the press. createPlatformWidget makes the native window, and onMouseDown does the choosing; a
 * release runs no callback. Press and release both note the stepper as the click source in the
 * toolkit state.
 */
#include "qdnpuiStepper.h"

#include "WinMfcStepper.h"
#include "qdnaipIllustrator.h"
#include "qdnpuiButton.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

void recordClickSource(Widget* widget) {
  if (__UIGlobals* ui = uiGlobals()) ui->clickWidget = widget;
}

}  // namespace

Stepper::Stepper(const aip::Rect& frame) : Widget(kStepper, frame, std::string()), CustomEventsWidget(kStepper) {
  setMouseTracking(true);
}

Stepper::Stepper(const Stepper& other)
    : Widget(other), FocusableWidget(), BlurrableWidget(), CustomEventsWidget(kStepper) {
  setMouseTracking(true);
  up_.replaceWithCloneOf(other.up_);
  down_.replaceWithCloneOf(other.down_);
}

// The callbacks go with their owners, once they have returned.
Stepper::~Stepper() = default;

Stepper* Stepper::clone() const { return new Stepper(*this); }

core::Callback* Stepper::upCallback() const { return up_.get(); }

void Stepper::setUpCallback(core::Callback* callback) { up_.replace(callback); }

core::Callback* Stepper::downCallback() const { return down_.get(); }

void Stepper::setDownCallback(core::Callback* callback) { down_.replace(callback); }

void Stepper::brightnessChanged() { update(); }

void Stepper::createPlatformWidget(Window* window) {
  if (!window) return;
  auto* peer = new WinMfcStepper(this);
  setPlatformWidget(peer);
  peer->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, scaledRect(nativeFrame(window), scaleFactor(window)),
                 window->nativeView(), static_cast<UINT>(static_cast<uint16_t>(controlId())));
  updateFont();
  Widget::createPlatformWidget(window);
}

// The click source is recorded before the callback runs, so client code already finds it there.
// With a height of 24, a press at y 12 runs up_ and one at y 13 runs down_. Nothing here uses the
// stepper after the callback.
bool Stepper::onMouseDown() {
  recordClickSource(this);
  aip::Point down, current;
  aip::Rect frame;
  mouseInfo(down, current, frame);
  // A press on the middle line counts as up.
  (down.y <= nativeFrame().size.height * 0.5 ? up_ : down_).run();
  return true;
}

bool Stepper::onMouseUp() {
  recordClickSource(this);
  if (aip::Illustrator* app = aip::Illustrator::instance()) aip::AppContextScope context(app);
  return true;
}

}  // namespace pui
}  // namespace qdn
