/*
 * Plays the part of a modal picker by replaying an answer set beforehand, which holds for later
 * runs too until it is changed or reset.
 */
#include "vhColorPicker.h"

#include "vhHost.h"

namespace vhost {

ColorPicker& ColorPicker::instance() {
  static ColorPicker picker;
  return picker;
}

ColorPicker::ColorPicker() {
  Host::instance().addResetHook([this] { reset(); });
}

void ColorPicker::answerColor(const AIColor& color) { answer_ = color; }

void ColorPicker::answerCancel() { answer_.reset(); }

bool ColorPicker::run(AIColor* color) {
  lastStart_ = *color;
  ++runs_;
  parentOfLastRun_ = modalParent_;
  // The start colour, count and parent are recorded by now, so the callback can read them, and it
  // may still set the answer for this very run.
  if (whileShown_) whileShown_();
  if (!answer_) return false;
  *color = *answer_;
  return true;
}

void ColorPicker::reset() {
  answer_.reset();
  whileShown_ = nullptr;
  lastStart_ = AIColor{};
  runs_ = 0;
  modalParent_ = nullptr;
  parentOfLastRun_ = nullptr;
}

}  // namespace vhost
