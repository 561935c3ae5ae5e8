/*
 * Carries the two callbacks of a stepper between the public handle and the toolkit stepper. The
 * handle stores neither: a setter passes a clone down and a getter returns the pointer the toolkit
 * stepper gives, so handles that share a stepper see the same pair.
 */
#include "qdncoreStepper.h"

#include "qdncoreCoreGlobals.h"
#include "qdnpuiStepper.h"

namespace qdn {
namespace core {

namespace {

pui::Stepper* toolkitStepper(const Widget& handle) { return dynamic_cast<pui::Stepper*>(__toolkitObject(handle)); }

}  // namespace

Stepper::Stepper() {}

Stepper::Stepper(const Stepper& other) : Widget(other) {}

Stepper::Stepper(const Rect& frame) {
  // The registry is tested before the `new`, so without one no toolkit stepper is made.
  if (coreGlobals()) __adopt(new pui::Stepper(frame.syncedImpl()));
}

Stepper::~Stepper() {}

Widget* Stepper::clone() const { return new Stepper(*this); }

Widget* Stepper::duplicate() const {
  pui::Stepper* stepper = toolkitStepper(*this);
  if (!stepper) return nullptr;
  return __duplicateAs<Stepper>([&] {
    auto* made = new pui::Stepper(*stepper);
    made->setUpCallback(nullptr);
    made->setDownCallback(nullptr);
    return made;
  });
}

Stepper& Stepper::operator=(const Stepper& other) {
  __assign(other);
  return *this;
}

Callback* Stepper::upCallback() const {
  pui::Stepper* stepper = toolkitStepper(*this);
  return stepper ? stepper->upCallback() : nullptr;
}

void Stepper::setUpCallback(const Callback* callback) {
  // The caller still owns `callback` and may delete it afterwards, since the toolkit stepper is
  // given a clone.
  if (pui::Stepper* stepper = toolkitStepper(*this)) stepper->setUpCallback(callback ? callback->clone() : nullptr);
}

Callback* Stepper::downCallback() const {
  pui::Stepper* stepper = toolkitStepper(*this);
  return stepper ? stepper->downCallback() : nullptr;
}

void Stepper::setDownCallback(const Callback* callback) {
  if (pui::Stepper* stepper = toolkitStepper(*this)) stepper->setDownCallback(callback ? callback->clone() : nullptr);
}

}  // namespace core
}  // namespace qdn
