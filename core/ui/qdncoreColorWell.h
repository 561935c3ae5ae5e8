// The public handle of a colour well: a swatch that holds one paint colour.
// Releasing the mouse on it opens the host's colour picker, a dropped colour
// text sets it, and dragging from it hands its colour on as text; each
// change by the user runs the value-changed callback. An empty handle
// answers a default colour or null and does nothing.
#pragma once

#include "qdncoreArtColor.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class ColorWell : public Widget {
 public:
  // An empty colour well.
  ColorWell();
  // Shares the other colour well's container.
  ColorWell(const ColorWell& other);
  // A colour well over `frame` (points) holding no colour; empty without
  // the registry.
  explicit ColorWell(const Rect& frame);
  ~ColorWell() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame and colour, no
  // callbacks.
  Widget* duplicate() const override;
  virtual ColorWell& operator=(const ColorWell& other);
  using Widget::operator=;

  // A copy of the well's colour; a default colour when empty.
  virtual ArtColor color() const;
  // Shows `color` without running the value-changed callback. A colour of
  // no type and a pattern are ignored; a gradient gives its colour at
  // position 0 (ignored when that cannot be read); every other colour, the
  // none colour included, is copied.
  virtual void setColor(const ArtColor& color);
  // Runs the value-changed callback.
  virtual void valueChanged();
  // The stored callback, the widget's; null when none.
  virtual Callback* valueChangedCallback() const;
  // Hands the widget a clone of `callback` (null: none).
  virtual void setValueChangedCallback(const Callback* callback);
};

}  // namespace core
}  // namespace qdn
