// The public handle of a client-drawn widget. The client paints it from its
// draw callback with the drawing primitives below, in points from the
// widget's top-left corner (times the window's UI scale, rounded half away
// from zero); outside the draw callback they draw nothing. It reports the
// mouse (down, up, move, drag, enter, leave, with the points and the last
// action: 1 a click, 2 a drag), can be dragged (its drag data, else its
// text) and take dropped text, and can pop up a linked panel below a point
// of itself.
//
// An empty handle answers null, false, 0, the origin or empty text and does
// nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdncoreColor.h"
#include "qdncoreFont.h"
#include "qdncoreWidget.h"

class CDC;

namespace qdn {
namespace core {

class Panel;

class CustomWidget : public Widget {
 public:
  // An empty custom widget.
  CustomWidget();
  // Shares the other widget's container.
  CustomWidget(const CustomWidget& other);
  // A widget over `frame` (points), filling its background and taking the
  // focus on a click; empty without the registry.
  explicit CustomWidget(const Rect& frame);
  ~CustomWidget() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame and text and clones of
  // every callback; both flags set again, no popup panel.
  Widget* duplicate() const override;
  virtual CustomWidget& operator=(const CustomWidget& other);
  using Widget::operator=;

  // Paints the widget again.
  virtual void redraw();
  // 1 Shift, 2 Alt, 4 Ctrl, held with the last mouse event.
  virtual int32_t lastMouseModifiers() const;
  // The points of the last press and of the last mouse event, in points;
  // false when empty.
  virtual bool mouseInfo(Point& down, Point& current) const;
  // 0 none, 1 click, 2 drag.
  virtual int32_t lastMouseAction() const;
  virtual bool isMouseInside() const;
  // Each setter hands the widget a clone of `callback` (null: none); the
  // getters answer the widget's own.
  virtual Callback* mouseEnterCallback() const;
  virtual void setMouseEnterCallback(const Callback* callback);
  virtual Callback* mouseMoveCallback() const;
  virtual void setMouseMoveCallback(const Callback* callback);
  virtual Callback* mouseLeaveCallback() const;
  virtual void setMouseLeaveCallback(const Callback* callback);
  virtual bool focusOnClick() const;
  virtual void setFocusOnClick(bool focus);
  virtual Callback* mouseDownCallback() const;
  virtual void setMouseDownCallback(const Callback* callback);
  virtual Callback* mouseDragCallback() const;
  virtual void setMouseDragCallback(const Callback* callback);
  virtual Callback* mouseUpCallback() const;
  virtual void setMouseUpCallback(const Callback* callback);
  virtual bool isDraggable() const;
  virtual void setDraggable(bool draggable);
  virtual std::string dragData() const;
  virtual void setDragData(const std::string& data);
  virtual bool isDroppable() const;
  virtual void setDroppable(bool droppable);
  virtual Callback* dragOverCallback() const;
  virtual void setDragOverCallback(const Callback* callback);
  // The point of the drag-over being handled.
  virtual Point dragOverPoint() const;
  virtual Callback* dropCallback() const;
  virtual void setDropCallback(const Callback* callback);
  // The text and point of the drop being handled, while the drop callback
  // runs.
  virtual std::string droppedData() const;
  virtual Point dropPoint() const;
  // A new handle (the caller's) of the linked panel; null when none.
  virtual Panel* popupPanel() const;
  // Links the panel; a window that is no panel links nothing.
  virtual void setPopupPanel(const Panel& panel);
  virtual void clearPopupPanel();
  // Pops the linked panel up at the widget's screen rectangle plus `point`
  // and 8 points lower, or hides it when it is up. `option` changes
  // nothing.
  virtual void showPopupPanel(const Point& point, int32_t option = 0);
  virtual void hidePopupPanel();
  // The peer's device context while the draw callback runs; null otherwise.
  virtual CDC* drawingContext() const;
  virtual Callback* drawCallback() const;
  virtual void setDrawCallback(const Callback* callback);
  virtual bool fillsBackground() const;
  virtual void setFillsBackground(bool fills);
  // The colour of the following primitives (its alpha unused); opaque
  // black at the start of every paint.
  virtual void setColor(const Color& color);
  // Both ends included.
  virtual void drawLine(const Point& from, const Point& to);
  // Filled, or a one-pixel frame.
  virtual void drawRect(const Rect& rect, bool filled);
  // The radius is at most half the width and half the height.
  virtual void drawRoundedRect(const Rect& rect, double radius, bool filled);
  virtual void drawEllipse(const Rect& rect, bool filled);
  // Filled and closed, or the open line through the points (n points, n -
  // 1 lines).
  virtual void drawPolygon(const std::vector<Point>& points, bool filled);
  // The plug-in's PNG resource `id` at its own pixel size; nothing for a
  // missing one. `option` changes nothing.
  virtual void drawImage(const Point& topLeft, uint16_t id, int32_t option = 0);
  // One line of text in the font's face at `size` points.
  virtual void drawText(const Point& topLeft, const std::string& text, const Font& font, double size);
};

}  // namespace core
}  // namespace qdn
