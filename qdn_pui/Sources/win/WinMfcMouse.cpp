#include "WinMfcMouse.h"

#include <cmath>

#include "WinMfcCountedWindow.h"
#include "WinMfcUIScale.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

// How far the pointer must move, in points, to count as a move.
constexpr double kMoveThreshold = 0.01;

}  // namespace

int32_t mouseModifiers(UINT flags) {
  int32_t modifiers = 0;
  if (flags & MK_SHIFT) modifiers |= 1;
  if (::GetKeyState(VK_MENU) & 0x8000) modifiers |= 2;
  if (flags & MK_CONTROL) modifiers |= 4;
  return modifiers;
}

bool __WinMfcMouseReporter::mouseMove(CWnd* peer, Widget* widget, UINT flags, const CPoint& point) {
  if (!peer || !widget || !widget->window()) return false;
  const int32_t modifiers = mouseModifiers(flags);
  const double s = windowUIScale(widget->window()->nativeView());
  const aip::Point points(point.x / s, point.y / s);
  auto* events = dynamic_cast<CustomEventsWidget*>(widget);
  // A press holds the pointer: its moves come to the control also where
  // the pointer is not over it, which it neither enters nor leaves then.
  const auto unmoved = [&] {
    const aip::Point& last = events->currentPoint();
    return std::fabs(points.x - last.x) < kMoveThreshold && std::fabs(points.y - last.y) < kMoveThreshold &&
           modifiers == events->lastModifiers();
  };
  RECT client{};
  peer->GetClientRect(&client);
  const bool over = ::PtInRect(&client, point) != FALSE;
  POINT screen{point.x, point.y};
  peer->ClientToScreen(&screen);
  if (__pointerRestsSinceTakeOver(peer->GetSafeHwnd(), screen)) {
    // A control that took over a press where the pointer rests: the
    // widget, not the pointer, moved.
    if (over && !inside_) takeIn(peer, events);
    return false;
  }
  if (!inside_ && !over) {
    if (!events || !events->isMouseDown() || unmoved()) return false;
    events->mouseMove(aip::Point(point.x, point.y), modifiers);
    return true;
  }
  // The point kept from before a leave is no move to compare with: a
  // pointer that comes back at the very point it left comes in. (A control
  // made under a resting pointer, which it never left, compares as before.)
  if (events && !left_) {
    if (unmoved()) {
      // No move; but the pointer is over this control now (one made under
      // it), whose leave is asked for all the same.
      if (!inside_) takeIn(peer, events);
      return false;
    }
  }
  Widget::scheduleTooltip(widget);
  if (inside_) {
    if (events) events->mouseMove(aip::Point(point.x, point.y), modifiers);
  } else {
    if (events) events->recordPointer(points, modifiers);
  }
  takeIn(peer, events);
  return true;
}

void __WinMfcMouseReporter::takeIn(CWnd* peer, CustomEventsWidget* events) {
  if (!inside_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = peer->GetSafeHwnd();
    track.dwHoverTime = HOVER_DEFAULT;
    ::TrackMouseEvent(&track);
  }
  inside_ = true;
  left_ = false;
  if (events) events->setMouseOver(true);
  if (redraws_) peer->Invalidate(FALSE);
}

void __WinMfcMouseReporter::takeOver(CWnd* peer, Widget* widget) {
  auto* events = dynamic_cast<CustomEventsWidget*>(widget);
  if (inside_ || !events || !events->isMouseOver() || !peer || !peer->GetSafeHwnd() || !peer->IsWindowVisible())
    return;
  takeIn(peer, events);
}

void __WinMfcMouseReporter::mouseLeave(CWnd* peer, Widget* widget) {
  inside_ = false;
  left_ = true;
  if (auto* events = dynamic_cast<CustomEventsWidget*>(widget)) events->setMouseOver(false);
  Widget::cancelTooltip(widget);
  if (peer && redraws_) peer->Invalidate(FALSE);
}

}  // namespace pui
}  // namespace qdn
