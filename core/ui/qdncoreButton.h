// The public handle of a push button: a text button or an image button
// (PNG or SVG resource ids), in the cancel, default or normal style, with
// click and double-click callbacks and an optional highlighted background
// while the pointer is over it. An empty handle answers 0, null, false or
// all ids 0, and does nothing.
#pragma once

#include <string>

#include "qdncoreImageClickWidget.h"

namespace qdn {
namespace core {

// Button styles (Button::style).
enum ButtonStyle : int32_t {
  ButtonStyleCancel = 10,
  ButtonStyleDefault = 20,
  ButtonStyleNormal = 30,
};

class Button : public __ImageDoubleClickWidget {
 public:
  // An empty button.
  Button();
  // Shares the other button's container.
  Button(const Button& other);
  // A text button at `origin`, `width` points wide and 21 high, in the
  // normal style; empty without the registry.
  Button(const Point& origin, const std::string& text, double width);
  ~Button() override;

  Widget* clone() const override;
  // A normal-style copy (frame, images or text, a clone of the click
  // callback, no double-click callback) with its own control id.
  Widget* duplicate() const override;
  virtual Button& operator=(const Button& other);
  using Widget::operator=;

  // ButtonStyle; 0 when empty.
  virtual int32_t style() const;
  // Any value other than cancel or default makes the button normal.
  virtual void setStyle(int32_t style);
  // (The click, image and rollover operations: __ImageDoubleClickWidget. A
  // button made with text that is given image ids keeps a text peer.)
};

}  // namespace core
}  // namespace qdn
