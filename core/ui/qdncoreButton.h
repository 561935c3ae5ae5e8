// The public handle of a push button: a text button or an image button
// (PNG or SVG resource ids), in the cancel, default or normal style, with
// click and double-click callbacks and an optional highlighted background
// while the pointer is over it. An empty handle answers 0, null, false or
// all ids 0, and does nothing.
#pragma once

#include <string>

#include "qdncoreImageIDs.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace core {

// Button styles (Button::style).
enum ButtonStyle : int32_t {
  ButtonStyleCancel = 10,
  ButtonStyleDefault = 20,
  ButtonStyleNormal = 30,
};

class Button : public Widget {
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
  // Runs the click callback when the button is enabled.
  virtual void click();
  // The stored callbacks, the button's; null when none.
  virtual Callback* clickCallback() const;
  // Hands the button a clone of `callback` (null: none).
  virtual void setClickCallback(const Callback* callback);
  virtual void doubleClick();
  virtual Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(const Callback* callback);
  virtual ImageWithRolloverIDs imageIDs() const;
  // Keeps the button's rollover-background flag. A button made with text
  // keeps showing its text.
  virtual void setImageIDs(const ImageWithRolloverIDs& ids);
  virtual SVGWithRolloverIDs svgIDs() const;
  virtual void setSVGIDs(const SVGWithRolloverIDs& ids);
  // Whether the PNG or the SVG set shows a highlighted background on
  // rollover.
  virtual bool hasRolloverBackground() const;
  // Into both sets.
  virtual void setRolloverBackground(bool rolloverBackground);
};

}  // namespace core
}  // namespace qdn
