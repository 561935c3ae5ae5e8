// How peers report the mouse to the toolkit: the modifier bits of a mouse
// message, and the shared handling of moves and leaves (tooltips, the
// mouse-over flag, leave tracking, moves reported only when they changed
// something).
#pragma once

#include <afxwin.h>

#include <cstdint>

namespace qdn {
namespace pui {

class CustomEventsWidget;
class Widget;

// Modifier bits of a mouse message's flags: 1 Shift, 2 Alt (held now), 4
// Ctrl.
int32_t mouseModifiers(UINT flags);

// One per peer that reports mouse moves.
class __WinMfcMouseReporter {
 public:
  // `redraws`: whether moves and leaves redraw the peer (peers that draw
  // no hover state do without).
  explicit __WinMfcMouseReporter(bool redraws = true) : redraws_(redraws) {}

  // WM_MOUSEMOVE at `point` (client pixels) of `peer`, the peer of
  // `widget`. A move within 0.01 points of the last one with the same
  // modifiers is dropped, unless the pointer comes back in after leaving
  // (wherever it left); otherwise the tooltip is scheduled, the move is
  // reported to the widget's mouse events (or, as the pointer comes in,
  // recorded and a leave notification asked for), and the peer redrawn
  // when the reporter redraws. Answers whether the move was taken. A
  // dropped move that is the first this control sees (one made under the
  // resting pointer) still takes the pointer in, with the leave asked for
  // and the hover, but reports nothing.
  bool mouseMove(CWnd* peer, Widget* widget, UINT flags, const CPoint& point);
  // WM_MOUSELEAVE: the pointer is out, the tooltip cancelled, the peer
  // redrawn when the reporter redraws.
  void mouseLeave(CWnd* peer, Widget* widget);
  // A new control of `widget`, made while the pointer was over the widget
  // (its earlier control gone under the resting pointer): the pointer is
  // taken to be inside the control, whose leave is asked for; where the
  // pointer is not over it, Windows tells the leave at once. Nothing for a
  // control that does not show, or a widget the pointer was not over.
  void takeOver(CWnd* peer, Widget* widget);
  bool isInside() const { return inside_; }

 private:
  // The pointer is inside: the leave asked for, the hover set and drawn.
  void takeIn(CWnd* peer, CustomEventsWidget* events);

  bool inside_ = false;
  // Whether the pointer left the control since it was last inside.
  bool left_ = false;
  bool redraws_;
};

}  // namespace pui
}  // namespace qdn
