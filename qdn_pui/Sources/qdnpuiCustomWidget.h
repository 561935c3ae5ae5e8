// The toolkit's client-drawn widget: the client paints it from a draw
// callback with the drawing primitives below (lines, rectangles, rounded
// rectangles, ellipses, polygons, PNG images and text, in points from the
// widget's top-left corner, in the current drawing colour) and reacts to
// the mouse through its enter, move, leave, down, drag and up callbacks.
// It can be dragged (it carries its text or drag data), dropped on and
// focused. Its peer (WinMfcCustomWidget.h) paints, erases, tracks the
// mouse and forwards the events.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "qdnaipColor.h"
#include "qdnaipGeometry.h"
#include "qdncoreCallback.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace aip {
class Font;
}  // namespace aip

namespace pui {

class BorderlessPanel;
class Panel;

class CustomWidget : public Widget,
                     public DraggableWidget,
                     public DroppableWidget,
                     public FocusableWidget,
                     public BlurrableWidget,
                     public CustomEventsWidget {
 public:
  // A widget over `frame` (points) with an empty text, erasing its
  // background and taking the focus on a click, drawing in opaque black.
  explicit CustomWidget(const aip::Rect& frame);
  // The source's frame, text and frame adjustment, clones of its seven
  // callbacks and of its drag-over and drop callbacks; both flags true
  // again, nothing running, no popup panel, drawing in opaque black.
  CustomWidget(const CustomWidget& other);
  // Deletes the callbacks.
  ~CustomWidget() override;

  CustomWidget* clone() const override;
  void createPlatformWidget(Window* window) override;
  // Redraws, as update does.
  void brightnessChanged() override;

  // The event runners: each answers false while its own callback runs or
  // when it has none; otherwise records the widget as the event's current
  // widget in the toolkit state, runs the callback inside a host
  // application context and answers true. onDraw first resets the drawing
  // colour to opaque black.
  bool onMouseDown() override;
  bool onMouseUp() override;
  bool onMouseMove() override;
  bool onMouseDrag() override;
  bool onDraw() override;
  // Invalidates the peer, as update does.
  virtual void redraw();

  // Each setter deletes the callback it replaces (unless it is the same
  // object) and keeps the new one.
  virtual core::Callback* mouseEnterCallback() const;
  virtual void setMouseEnterCallback(core::Callback* callback);
  virtual core::Callback* mouseMoveCallback() const;
  virtual void setMouseMoveCallback(core::Callback* callback);
  virtual core::Callback* mouseLeaveCallback() const;
  virtual void setMouseLeaveCallback(core::Callback* callback);
  virtual core::Callback* mouseDownCallback() const;
  virtual void setMouseDownCallback(core::Callback* callback);
  virtual core::Callback* mouseDragCallback() const;
  virtual void setMouseDragCallback(core::Callback* callback);
  virtual core::Callback* mouseUpCallback() const;
  virtual void setMouseUpCallback(core::Callback* callback);
  // The device context of the peer while the draw callback runs; null
  // otherwise.
  virtual HDC drawingContext() const;
  virtual core::Callback* drawCallback() const;
  virtual void setDrawCallback(core::Callback* callback);
  // Whether the peer fills the background with the host's theme colour
  // before the draw callback paints.
  virtual bool erasesBackground() const;
  virtual void setErasesBackground(bool erases);
  // Whether a left press gives the widget the keyboard focus.
  virtual bool focusOnClick() const;
  virtual void setFocusOnClick(bool focus);

  // The drawing primitives. Points and rectangles are in points from the
  // widget's top-left corner, scaled by the widget's UI scale and rounded;
  // each draws in the drawing colour (its alpha unused) and only while the
  // draw callback runs on the peer, and does nothing otherwise.
  // The colour stays until the next paint resets it; works at any time.
  virtual void setDrawColor(const aip::Color& color);
  // A one-pixel line, end point included.
  virtual void drawLine(const aip::Point& from, const aip::Point& to);
  // Filled, or a one-pixel frame.
  virtual void drawRect(const aip::Rect& rect, bool filled);
  // Smoothed; the radius is at most half the width and half the height.
  virtual void drawRoundedRect(const aip::Rect& rect, double radius, bool filled);
  virtual void drawEllipse(const aip::Rect& bounds, bool filled);
  // Filled and closed, or the open line through the points.
  virtual void drawPolygon(const aip::Point* points, uint32_t count, bool filled);
  // The plug-in's "PNGI" resource `id` at its own pixel size; nothing for
  // id 0 or a resource that is missing or does not decode.
  virtual void drawImage(const aip::Point& topLeft, uint16_t id);
  // One line of UTF-8 text from `topLeft`, in the font's family (the
  // default face when the host gives no name) at `size` points truncated
  // to whole points, clipped to the widget's size.
  virtual void drawText(const aip::Point& topLeft, const std::string& text, const aip::Font* font, double size);

  // The host panel whose contents the widget pops up; not owned.
  virtual Panel* popupPanel() const;
  // Another panel takes down the pop-up of the previous one.
  virtual void setPopupPanel(Panel* panel);
  // Opens the pop-up of the popup panel at `offset` from the widget's
  // top-left (8 more down), the mirror of `sourceWidget` focused; a call
  // while it is shown closes it, as does one within 0.2 s after it hid on
  // losing activation.
  virtual void showPopup(const aip::Point& offset, Widget* sourceWidget);
  // Hides a shown pop-up.
  virtual void hidePopup();

  // The first move after the pointer came in; the pointer went out.
  virtual bool mouseEntered();
  virtual bool mouseLeft();

  // The drawing colour, as the peer and the primitives use it.
  const aip::Color& drawColor() const { return drawColor_; }
  // Written by the peer around its paint.
  void setDrawingContext(HDC dc) { drawingContext_ = dc; }
  // Stores the native frame (points) and moves the control there without
  // repainting it.
  void setNativeFrameQuietly(const aip::Rect& frame);
  // True while the draw callback runs.
  bool isDrawing() const { return running_[kDrawEvent]; }

 private:
  enum Event { kEnterEvent, kMoveEvent, kLeaveEvent, kDownEvent, kDragEvent, kUpEvent, kDrawEvent, kEventCount };

  core::Callback* callback(Event event) const { return callbacks_[event].get(); }
  void setCallback(Event event, core::Callback* callback);
  // The runner pattern of every event.
  bool run(Event event);
  // The context to draw on and the widget's UI scale; null when the widget
  // has no peer, no window or is not painting.
  HDC paintingContext(double& scale);

  bool erasesBackground_ = true;
  bool focusOnClick_ = true;
  bool running_[kEventCount] = {};
  Panel* popupPanel_ = nullptr;
  // Made by the first showPopup; owned.
  BorderlessPanel* popupBorderlessPanel_ = nullptr;
  __OwnedCallback callbacks_[kEventCount];
  aip::Color drawColor_;
  HDC drawingContext_ = nullptr;
};

}  // namespace pui
}  // namespace qdn
