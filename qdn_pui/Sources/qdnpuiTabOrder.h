// An ordered list of widgets that moves the keyboard focus for Tab and
// Shift-Tab, wrapping at either end. The text field and combo box peers
// call it for those keys; the UI API fills it.
#pragma once

#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class Widget;

class TabOrder {
 public:
  TabOrder();
  TabOrder(const TabOrder&) = delete;
  TabOrder& operator=(const TabOrder&) = delete;
  // Clears the tab-order reference of every listed widget.
  virtual ~TabOrder();

  // Lists the widget at the end (front) and points it at this tab order;
  // nothing for null or for a widget already listed. A widget listed by
  // another tab order stays listed there; only its reference changes.
  void pushBack(Widget* widget);
  void pushFront(Widget* widget);
  // Unlists the last (first) widget, clears its reference and answers it;
  // null on an empty list.
  Widget* popBack();
  Widget* popFront();
  // Unlists every occurrence of the widget and clears its reference when
  // it points here.
  void remove(Widget* widget);
  // Unlists the widget from every tab order that lists it (a widget pushed
  // into a second order stays listed in the first): a widget's destructor
  // does this, so that no order walks a deleted widget.
  static void forgetEverywhere(Widget* widget);

  // Focuses the first enabled and visible widget after `widget`, wrapping
  // round to the start; with none, a lone value-changed widget commits its
  // value and is focused again.
  void focusNext(Widget* widget);
  // The same towards the start.
  void focusPrevious(Widget* widget);
  // Focuses the widget; a text field gets its whole text selected.
  void focusWidget(Widget* widget);

  const utils::List<Widget*>& widgets() const { return widgets_; }

 private:
  // Whether the widget can take the focus from the tab order.
  static bool qualifies(Widget* widget);
  // The walk of focusNext (forward) or focusPrevious.
  template <class It>
  void focusFrom(Widget* widget, It first, It last);

  class Watch;

  utils::List<Widget*> widgets_;
  // The focus moves running in this order, latest first.
  Watch* watches_ = nullptr;
};

}  // namespace pui
}  // namespace qdn
