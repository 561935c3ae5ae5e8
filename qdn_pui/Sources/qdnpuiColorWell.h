// The toolkit's colour well: a swatch that holds one host paint colour.
// Releasing the mouse on it runs the host's colour picker; a colour text
// dropped on it sets the colour; dragging from it hands its colour on as
// text. Its peer is an owner-drawn button control that paints the swatch.
#pragma once

#include <string>

#include "qdnaipArtColor.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class ColorWell : public Widget,
                  public DraggableWidget,
                  public DroppableWidget,
                  public FocusableWidget,
                  public BlurrableWidget,
                  public ValueChangedWidget,
                  public CustomEventsWidget {
 public:
  // A well over `frame` (points) holding the none colour, with no text,
  // draggable and taking drops.
  explicit ColorWell(const aip::Rect& frame);
  // The source's frame, text, colour, frame adjustment and clones of its
  // value-changed, drag-over and drop callbacks; no peer, no drag or drop
  // state.
  ColorWell(const ColorWell& other);

  ColorWell* clone() const override;

  // A copy of the colour.
  virtual aip::ArtColor color() const;
  // Copies the colour and repaints the peer; no callback runs.
  virtual void setColor(const aip::ArtColor& color);

  // Runs the host's colour picker from the well's colour and keeps an
  // accepted pick (greys snapped to grey, custom colours as their plain
  // form); the value-changed callback runs after a cancel too. Nothing
  // without the toolkit state.
  virtual void chooseColor();

  // Turns mouse tracking on and makes the peer, an owner-drawn button with
  // a drop target; nothing without a window.
  void createPlatformWidget(Window* window) override;

  // Reads the text as a colour text: a colour read is set and the
  // value-changed callback runs; any other text, or a drop on a disabled
  // well, changes nothing. The drop callback is not run.
  void drop(const std::string& text, const aip::Point& point) override;

 private:
  void takeAndGiveColors();

  aip::ArtColor color_;
};

}  // namespace pui
}  // namespace qdn
