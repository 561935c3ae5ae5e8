/*
 * Forwards calls on a client-drawn widget's handle to the toolkit widget behind it, turning public
 * points, rectangles and colours into toolkit ones on the way in and toolkit points into public
 * ones on the way out. The toolkit widget is looked up anew for each call, and a handle without
 * one gets a neutral answer. The handle class adds no state of its own, so handles that share a
 * container see the same flags, callbacks and linked panel. Drawing calls go straight through and
 * have an effect only while the toolkit widget is running the draw callback.
 */
#include "qdncoreCustomWidget.h"

#include <afxwin.h>

#include "qdnaipFont.h"
#include "qdncoreCoreGlobals.h"
#include "qdncorePanel.h"
#include "qdncoreTextWidget.h"
#include "qdnpuiCustomWidget.h"

namespace qdn {
namespace core {

namespace {

// The cast gives null for a missing object as well as for one of another class; the methods below
// rely on that single test.
pui::CustomWidget* toolkitCustom(const Widget& handle) {
  return dynamic_cast<pui::CustomWidget*>(__toolkitObject(handle));
}

// Cloning lets the client destroy its callback after the call. Null stays null, which is how a
// callback is removed.
Callback* clonedCustom(const Callback* callback) { return callback ? callback->clone() : nullptr; }

Point publicPoint(const aip::Point& point) { return Point(point.x, point.y); }

}  // namespace

CustomWidget::CustomWidget() {}

CustomWidget::CustomWidget(const CustomWidget& other) : Widget(other) {}

// Without the registry no toolkit widget is made and the handle stays empty.
CustomWidget::CustomWidget(const Rect& frame) {
  if (coreGlobals()) __adopt(new pui::CustomWidget(frame.syncedImpl()));
}

// Unlike the combo box, this class hangs no extra data on the container, so it has nothing of its
// own to free.
CustomWidget::~CustomWidget() {}

Widget* CustomWidget::clone() const { return new CustomWidget(*this); }

Widget* CustomWidget::duplicate() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  if (!widget) return nullptr;
  // The toolkit widget's copy constructor does the copying. No second callable is needed to fill
  // the new handle, because it holds no data beyond the widget.
  return __duplicateAs<CustomWidget>([&] { return new pui::CustomWidget(*widget); });
}

CustomWidget& CustomWidget::operator=(const CustomWidget& other) {
  __assign(other);
  return *this;
}

void CustomWidget::redraw() {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->redraw();
}

int32_t CustomWidget::lastMouseModifiers() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  return widget ? widget->lastModifiers() : 0;
}

// Both points are written only on success, so a caller's values survive a false result. The
// toolkit also reports a frame, which is not passed on.
bool CustomWidget::mouseInfo(Point& down, Point& current) const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  if (!widget) return false;
  aip::Point downPoint, currentPoint;
  aip::Rect frame;
  widget->mouseInfo(downPoint, currentPoint, frame);
  down = publicPoint(downPoint);
  current = publicPoint(currentPoint);
  return true;
}

int32_t CustomWidget::lastMouseAction() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  return widget ? widget->lastMouseAction() : 0;
}

bool CustomWidget::isMouseInside() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  return widget && widget->isMouseOver();
}

// The seven callbacks: the toolkit widget's getter and setter of each.
#define QDN_CUSTOM_CALLBACK(Getter, Setter)                                            \
  Callback* CustomWidget::Getter() const {                                             \
    pui::CustomWidget* widget = toolkitCustom(*this);                                  \
    return widget ? widget->Getter() : nullptr;                                        \
  }                                                                                    \
  void CustomWidget::Setter(const Callback* callback) {                                \
    if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->Setter(clonedCustom(callback)); \
  }
// Each line defines one getter and one setter: this one gives mouseEnterCallback() and
// setMouseEnterCallback(). The macro calls the toolkit widget by the same names, so a name can
// only be used here if both classes have it. The drop callback is not in this list, as it goes
// through the shared drop helpers further down.
QDN_CUSTOM_CALLBACK(mouseEnterCallback, setMouseEnterCallback)
QDN_CUSTOM_CALLBACK(mouseMoveCallback, setMouseMoveCallback)
QDN_CUSTOM_CALLBACK(mouseLeaveCallback, setMouseLeaveCallback)
QDN_CUSTOM_CALLBACK(mouseDownCallback, setMouseDownCallback)
QDN_CUSTOM_CALLBACK(mouseDragCallback, setMouseDragCallback)
QDN_CUSTOM_CALLBACK(mouseUpCallback, setMouseUpCallback)
QDN_CUSTOM_CALLBACK(drawCallback, setDrawCallback)
QDN_CUSTOM_CALLBACK(dragOverCallback, setDragOverCallback)
#undef QDN_CUSTOM_CALLBACK

bool CustomWidget::focusOnClick() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  return widget && widget->focusOnClick();
}

void CustomWidget::setFocusOnClick(bool focus) {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->setFocusOnClick(focus);
}

bool CustomWidget::isDraggable() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  return widget && widget->isDraggable();
}

void CustomWidget::setDraggable(bool draggable) {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->setDraggable(draggable);
}

std::string CustomWidget::dragData() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  return widget ? widget->dragData() : std::string();
}

void CustomWidget::setDragData(const std::string& data) {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->setDragData(data);
}

// The drop methods use helpers that take any widget handle, so the handle is first tested for
// holding a custom widget; otherwise a handle of another kind would get through.
bool CustomWidget::isDroppable() const { return toolkitCustom(*this) && __isDroppable(*this); }

void CustomWidget::setDroppable(bool droppable) {
  if (toolkitCustom(*this)) __setDroppable(*this, droppable);
}

Point CustomWidget::dragOverPoint() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  return widget ? publicPoint(widget->dragPoint()) : Point();
}

// The setter passes the callback on as it came, without cloning it here, unlike the callbacks
// defined by the macro.
Callback* CustomWidget::dropCallback() const { return toolkitCustom(*this) ? __dropCallback(*this) : nullptr; }

void CustomWidget::setDropCallback(const Callback* callback) {
  if (toolkitCustom(*this)) __setDropCallback(*this, callback);
}

std::string CustomWidget::droppedData() const {
  return toolkitCustom(*this) ? __droppedData(*this) : std::string();
}

Point CustomWidget::dropPoint() const { return toolkitCustom(*this) ? __dropPoint(*this) : Point(); }

// --- Popup panel -----------------------------------------------------------------------

Panel* CustomWidget::popupPanel() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  pui::Panel* panel = widget ? widget->popupPanel() : nullptr;
  // A new handle is made on each call, so two calls return different pointers for the same panel;
  // comparing the pointers does not tell whether the panel is the same.
  return panel ? new Panel(panel) : nullptr;
}

void CustomWidget::setPopupPanel(const Panel& panel) {
  pui::CustomWidget* widget = toolkitCustom(*this);
  pui::Panel* toolkitPanel = __toolkitPanel(panel);
  // When the argument yields no toolkit panel, the link already in place stays. Removing it takes
  // clearPopupPanel, which passes null to the toolkit.
  if (widget && toolkitPanel) widget->setPopupPanel(toolkitPanel);
}

void CustomWidget::clearPopupPanel() {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->setPopupPanel(nullptr);
}

// The toolkit's opener routine toggles the pop-up: it hides a shown one,
// leaves one that has just hidden closed, and otherwise sizes, places and
// shows it (kept open together with a borderless panel the widget sits in).
void CustomWidget::showPopupPanel(const Point& point, int32_t) {
  pui::CustomWidget* widget = toolkitCustom(*this);
  // A widget without a linked panel has nothing to toggle, so the toolkit's opener is not reached.
  if (!coreGlobals() || !widget || !widget->popupPanel()) return;
  widget->showPopup(point.syncedImpl(), nullptr);
}

void CustomWidget::hidePopupPanel() {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->hidePopup();
}

// --- Drawing ---------------------------------------------------------------------------

CDC* CustomWidget::drawingContext() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  HDC dc = widget ? widget->drawingContext() : nullptr;
  // FromHandle may return a temporary MFC object that MFC deletes later by itself, so the caller
  // must neither delete the pointer nor keep it beyond the draw callback.
  return dc ? CDC::FromHandle(dc) : nullptr;
}

bool CustomWidget::fillsBackground() const {
  pui::CustomWidget* widget = toolkitCustom(*this);
  return widget && widget->erasesBackground();
}

// The public "fills" flag is the toolkit's "erases background" flag under another name, with the
// same sense.
void CustomWidget::setFillsBackground(bool fills) {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->setErasesBackground(fills);
}

void CustomWidget::setColor(const Color& color) {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->setDrawColor(color.syncedImpl());
}

void CustomWidget::drawLine(const Point& from, const Point& to) {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->drawLine(from.syncedImpl(), to.syncedImpl());
}

void CustomWidget::drawRect(const Rect& rect, bool filled) {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->drawRect(rect.syncedImpl(), filled);
}

// The radius is handed over as given, in points; it is not limited to half the sides here.
void CustomWidget::drawRoundedRect(const Rect& rect, double radius, bool filled) {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->drawRoundedRect(rect.syncedImpl(), radius, filled);
}

void CustomWidget::drawEllipse(const Rect& rect, bool filled) {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->drawEllipse(rect.syncedImpl(), filled);
}

void CustomWidget::drawPolygon(const std::vector<Point>& points, bool filled) {
  pui::CustomWidget* widget = toolkitCustom(*this);
  // An empty list stops here, as there would be no first point to pass on.
  if (!widget || points.empty()) return;
  std::vector<aip::Point> toolkitPoints;
  toolkitPoints.reserve(points.size());
  for (const Point& point : points) toolkitPoints.push_back(point.syncedImpl());
  // The toolkit gets a pointer into a local vector, which is valid only during this call. With
  // three points and `filled` false, two lines are drawn and the third side stays open.
  widget->drawPolygon(toolkitPoints.data(), static_cast<uint32_t>(toolkitPoints.size()), filled);
}

void CustomWidget::drawImage(const Point& topLeft, uint16_t id, int32_t) {
  if (pui::CustomWidget* widget = toolkitCustom(*this)) widget->drawImage(topLeft.syncedImpl(), id);
}

// The host's font behind the handle, held only while the text is drawn.
void CustomWidget::drawText(const Point& topLeft, const std::string& text, const Font& font, double size) {
  pui::CustomWidget* widget = toolkitCustom(*this);
  // This test comes before the font is fetched, so the early return leaves no font to release.
  if (!widget || text.empty()) return;
  aip::Font* hostFont = aip::fontForKey(font.fontKey());
  widget->drawText(topLeft.syncedImpl(), text, hostFont, size);
  // Pairs with fontForKey above; a return added between the two would have to release the font as
  // well.
  aip::releaseFont(hostFont);
}

}  // namespace core
}  // namespace qdn
