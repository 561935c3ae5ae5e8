/*
 * Implements the push button handle over a toolkit button. Operations on the button look it up
 * anew through a checked cast, so an empty handle or another kind of widget gives null and ends
 * the call early. Style codes are translated in both directions, so a new style needs a case in
 * both switches.
 */
#include "qdncoreButton.h"

#include "qdncoreCoreGlobals.h"
#include "qdnpuiButton.h"

namespace qdn {
namespace core {

namespace {

pui::Button* toolkitButton(const Widget& handle) { return dynamic_cast<pui::Button*>(__toolkitObject(handle)); }

}  // namespace

Button::Button() {}

Button::Button(const Button& other) : __ImageDoubleClickWidget(other) {}

// Without the registry nothing is adopted and the handle stays empty.
Button::Button(const Point& origin, const std::string& text, double width) {
  if (coreGlobals()) __adopt(new pui::Button(aip::Point(origin.x, origin.y), width, text, nullptr));
}

Button::~Button() {}

Widget* Button::clone() const { return new Button(*this); }

Widget* Button::duplicate() const {
  pui::Button* button = toolkitButton(*this);
  if (!button) return nullptr;
  return __duplicateAs<Button>([&] { return new pui::Button(*button); });
}

Button& Button::operator=(const Button& other) {
  __assign(other);
  return *this;
}

int32_t Button::style() const {
  pui::Button* button = toolkitButton(*this);
  // 0 stands for no button and must differ from the three toolkit codes, or an empty handle would
  // report a real style.
  switch (button ? button->style() : 0) {
    case pui::Button::kCancel: return ButtonStyleCancel;
    case pui::Button::kDefault: return ButtonStyleDefault;
    case pui::Button::kNormal: return ButtonStyleNormal;
    default: return 0;
  }
}

void Button::setStyle(int32_t style) {
  pui::Button* button = toolkitButton(*this);
  if (!button) return;
  switch (style) {
    case ButtonStyleCancel: button->setStyle(pui::Button::kCancel); break;
    case ButtonStyleDefault: button->setStyle(pui::Button::kDefault); break;
    default: button->setStyle(pui::Button::kNormal); break;
  }
}

}  // namespace core
}  // namespace qdn
