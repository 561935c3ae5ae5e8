/*
 * Forwards the slider handle's value and callback operations to the toolkit slider behind it, and
 * keeps no state of its own. Handles made by copying or assigning share that toolkit slider, so a
 * value set through one is read back through the others.
 */
#include "qdncoreSlider.h"

#include "qdncoreCoreGlobals.h"
#include "qdnpuiSlider.h"

namespace qdn {
namespace core {

namespace {

// Null both for an empty handle and for a toolkit object of another class, so one null test in a
// caller covers both.
pui::Slider* toolkitSlider(const Widget& handle) { return dynamic_cast<pui::Slider*>(__toolkitObject(handle)); }

}  // namespace

Slider::Slider() {}

Slider::Slider(const Slider& other) : Widget(other) {}

Slider::Slider(const Rect& frame, double value) {
  if (coreGlobals()) __adopt(new pui::Slider(frame.syncedImpl(), value));
}

Slider::~Slider() {}

Widget* Slider::clone() const { return new Slider(*this); }

Widget* Slider::duplicate() const {
  pui::Slider* slider = toolkitSlider(*this);
  if (!slider) return nullptr;
  return __duplicateAs<Slider>([&] {
    auto* made = new pui::Slider(*slider);
    // Both callbacks are taken off the toolkit copy before it is handed over, so the duplicate
    // starts without the original's.
    made->setValueChangingCallback(nullptr);
    made->setClickCallback(nullptr);
    return made;
  });
}

Slider& Slider::operator=(const Slider& other) {
  __assign(other);
  return *this;
}

double Slider::value() const {
  pui::Slider* slider = toolkitSlider(*this);
  return slider ? slider->value() : 0.0;
}

void Slider::setValue(double value) {
  if (pui::Slider* slider = toolkitSlider(*this)) slider->setValue(value);
}

void Slider::valueChanging() {
  if (pui::Slider* slider = toolkitSlider(*this)) slider->valueChanging();
}

Callback* Slider::valueChangingCallback() const {
  pui::Slider* slider = toolkitSlider(*this);
  return slider ? slider->valueChangingCallback() : nullptr;
}

void Slider::setValueChangingCallback(const Callback* callback) {
  if (pui::Slider* slider = toolkitSlider(*this))
    slider->setValueChangingCallback(callback ? callback->clone() : nullptr);
}

}  // namespace core
}  // namespace qdn
