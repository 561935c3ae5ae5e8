/*
 * Lets a client paint a widget and handle its mouse through callbacks, and ties that widget to a
 * native control and an optional pop-up. Seven event methods funnel into run, which looks up the
 * callback and its running flag by the same Event value, so callbacks_ and running_ must stay
 * indexed alike. Painting depends on order: the drawing context has to be stored before onDraw,
 * because drawingContext hands it out only while the draw flag is up. The native control can be
 * absent, so frame changes are stored first and applied to a window only if one exists.
 */
#include "qdnpuiCustomWidget.h"

#include "WinMfcCustomWidget.h"
#include "qdnaipIllustrator.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiClonedCallback.h"
#include "qdnpuiPanel.h"
#include "qdnpuiButton.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

// --- Construction ------------------------------------------------------------------------------

CustomWidget::CustomWidget(const aip::Rect& frame) : Widget(kCustomWidget, frame, std::string()), CustomEventsWidget(kCustomWidget) {
  // A press is followed until its release, so that moves in between are
  // drags.
  setMouseTracking(true);
}

// The event mixins are default-constructed rather than copied, so what they hold has to be carried
// over in the body. Callbacks are cloned because each widget owns its own: sharing one would leave
// two owners for the same object. The pop-up panel is left null and has to be set again on the
// copy.
CustomWidget::CustomWidget(const CustomWidget& other)
    : Widget(other),
      DraggableWidget(),
      DroppableWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      CustomEventsWidget(kCustomWidget) {
  setMouseTracking(true);
  for (int event = 0; event < kEventCount; ++event) callbacks_[event].replaceWithCloneOf(other.callbacks_[event]);
  setDragOverCallback(__clonedCallback(other.dragOverCallback()));
  setDropCallback(__clonedCallback(other.dropCallback()));
}

// With popupPanel_ null there is nothing to release here: setPopupPanel already released the
// pop-up when it changed the panel to null.
CustomWidget::~CustomWidget() {
  // The callbacks go with their owners, once they have returned.
  // The plug-in deletes every pop-up at pre-shutdown: only one still listed
  // is this widget's to take down.
  if (popupPanel_) BorderlessPanel::release(popupBorderlessPanel_, true);
  Panel::moveOpener(this, popupPanel_, nullptr);
  popupPanel_ = nullptr;
}

CustomWidget* CustomWidget::clone() const { return new CustomWidget(*this); }

// --- The peer ------------------------------------------------------------------------------------

void CustomWidget::createPlatformWidget(Window* window) {
  if (!window) return;
  auto* peer = new WinMfcCustomWidget(this);
  // Registered before CreateEx, since Windows sends creation messages while that call is still
  // running and the widget should already know its peer by then.
  setPlatformWidget(peer);
  // The identifier is cut to its low 16 bits before widening, so 65537 would become 1 and no sign
  // bits spread into the UINT.
  peer->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, scaledRect(nativeFrame(window), scaleFactor(window)),
                 window->nativeView(), static_cast<UINT>(static_cast<uint16_t>(controlId())));
  updateFont();
  Widget::createPlatformWidget(window);
  peer->takePointerOver();
}

void CustomWidget::brightnessChanged() { update(); }

// The frame is stored even without a window. Position and size are scaled and rounded separately:
// at scale 1.25, an x of 11 gives 13.75 and lands on 14, while a width of 21 gives 26.25 and
// becomes 26. The final FALSE is what keeps the move from repainting.
void CustomWidget::setNativeFrameQuietly(const aip::Rect& frame) {
  setStoredNativeFrame(frame);
  CWnd* peer = platformWidget();
  if (!peer || !peer->GetSafeHwnd()) return;
  const double s = scaleFactor(window());
  peer->MoveWindow(static_cast<int>(utils::round(s * frame.origin.x)), static_cast<int>(utils::round(s * frame.origin.y)),
                   static_cast<int>(utils::round(s * frame.size.width)),
                   static_cast<int>(utils::round(s * frame.size.height)), FALSE);
}

void CustomWidget::redraw() { update(); }

// --- Events ----------------------------------------------------------------------------------------

bool CustomWidget::run(Event event) {
  const __OwnedCallback& callback = callbacks_[event];
  // An event with no callback, or one raised again from inside its own callback, leaves before the
  // toolkit state is touched.
  if (running_[event] || !callback) return false;
  if (__UIGlobals* ui = uiGlobals()) {
    // The entries follow the order of the Event enum, which indexes them; reordering one without
    // the other would record the widget under the wrong event.
    Widget* __UIGlobals::*const current[kEventCount] = {
        &__UIGlobals::currentMouseEnterWidget, &__UIGlobals::currentMouseMoveWidget,
        &__UIGlobals::currentMouseLeaveWidget, &__UIGlobals::currentMouseDownWidget,
        &__UIGlobals::currentMouseDragWidget,  &__UIGlobals::currentMouseUpWidget,
        &__UIGlobals::currentDrawWidget};
    ui->*current[event] = this;
  }
  // The flag is lowered however the callback ends.
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{running_[event]};
  // Only this event is blocked meanwhile, so a drag callback can still cause a draw to run.
  running_[event] = true;
  callback.run();
  return true;
}

bool CustomWidget::mouseEntered() { return run(kEnterEvent); }
bool CustomWidget::mouseLeft() { return run(kLeaveEvent); }
bool CustomWidget::onMouseDown() { return run(kDownEvent); }
bool CustomWidget::onMouseUp() { return run(kUpEvent); }
bool CustomWidget::onMouseMove() { return run(kMoveEvent); }
bool CustomWidget::onMouseDrag() { return run(kDragEvent); }

bool CustomWidget::onDraw() {
  // A draw asked for from inside the draw callback keeps the colour the
  // callback set.
  if (running_[kDrawEvent]) return false;
  // Reset even when no draw callback is set, and before run, so that a colour left by the previous
  // paint does not carry into this one.
  drawColor_ = aip::Color();
  return run(kDrawEvent);
}

void CustomWidget::setCallback(Event event, core::Callback* callback) {
  callbacks_[event].replace(callback);
}

core::Callback* CustomWidget::mouseEnterCallback() const { return callback(kEnterEvent); }
void CustomWidget::setMouseEnterCallback(core::Callback* c) { setCallback(kEnterEvent, c); }
core::Callback* CustomWidget::mouseMoveCallback() const { return callback(kMoveEvent); }
void CustomWidget::setMouseMoveCallback(core::Callback* c) { setCallback(kMoveEvent, c); }
core::Callback* CustomWidget::mouseLeaveCallback() const { return callback(kLeaveEvent); }
void CustomWidget::setMouseLeaveCallback(core::Callback* c) { setCallback(kLeaveEvent, c); }
core::Callback* CustomWidget::mouseDownCallback() const { return callback(kDownEvent); }
void CustomWidget::setMouseDownCallback(core::Callback* c) { setCallback(kDownEvent, c); }
core::Callback* CustomWidget::mouseDragCallback() const { return callback(kDragEvent); }
void CustomWidget::setMouseDragCallback(core::Callback* c) { setCallback(kDragEvent, c); }
core::Callback* CustomWidget::mouseUpCallback() const { return callback(kUpEvent); }
void CustomWidget::setMouseUpCallback(core::Callback* c) { setCallback(kUpEvent, c); }
core::Callback* CustomWidget::drawCallback() const { return callback(kDrawEvent); }
void CustomWidget::setDrawCallback(core::Callback* c) { setCallback(kDrawEvent, c); }

HDC CustomWidget::drawingContext() const { return running_[kDrawEvent] ? drawingContext_ : nullptr; }

// --- Flags and the popup ------------------------------------------------------------------------

bool CustomWidget::erasesBackground() const { return erasesBackground_; }
void CustomWidget::setErasesBackground(bool erases) { erasesBackground_ = erases; }
bool CustomWidget::focusOnClick() const { return focusOnClick_; }
void CustomWidget::setFocusOnClick(bool focus) { focusOnClick_ = focus; }

Panel* CustomWidget::popupPanel() const { return popupPanel_; }
// Passing the panel already set keeps its pop-up. The opener is moved while popupPanel_ still
// names the previous panel, so the assignment has to come last.
void CustomWidget::setPopupPanel(Panel* panel) {
  if (popupBorderlessPanel_ && panel != popupPanel_) BorderlessPanel::release(popupBorderlessPanel_, false);
  Panel::moveOpener(this, popupPanel_, panel);
  popupPanel_ = panel;
}

// The extra 8 is added to y only: an offset of (10, 20) opens at (10, 28).
void CustomWidget::showPopup(const aip::Point& offset, Widget* sourceWidget) {
  BorderlessPanel::toggleFrom(this, popupPanel_, popupBorderlessPanel_, aip::Point(offset.x, offset.y + 8), false,
                              sourceWidget);
}

void CustomWidget::hidePopup() {
  // The list is asked before the pointer is followed, because the pop-up may already have been
  // deleted at pre-shutdown while this member still holds its address.
  if (BorderlessPanel::isListed(popupBorderlessPanel_) && popupBorderlessPanel_->isShown())
    popupBorderlessPanel_->hide();
}

}  // namespace pui
}  // namespace qdn
