#include "qdnpuiTabOrder.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "qdnpuiTextField.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsNeverFreed.h"

namespace qdn {
namespace pui {

namespace {

// Every tab order that exists, for forgetEverywhere. Never freed: a tab
// order or widget deleted while the library unloads (a client may keep a
// window handle in a global) still finds it.
std::vector<TabOrder*>& liveOrders() {
  static std::vector<TabOrder*>* orders = utils::neverFreed(new std::vector<TabOrder*>);
  return *orders;
}

}  // namespace

// Tells a running focus move that its order went.
class TabOrder::Watch {
 public:
  explicit Watch(TabOrder* order) : order_(order), next_(order->watches_) { order->watches_ = this; }
  ~Watch() {
    if (!gone) order_->watches_ = next_;
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  bool gone = false;

 private:
  friend class TabOrder;
  TabOrder* order_;
  Watch* next_;
};

TabOrder::TabOrder() { liveOrders().push_back(this); }

TabOrder::~TabOrder() {
  for (Watch* watch = watches_; watch; watch = watch->next_) watch->gone = true;
  std::vector<TabOrder*>& orders = liveOrders();
  orders.erase(std::remove(orders.begin(), orders.end(), this), orders.end());
  for (Widget* widget : widgets_)
    if (widget->tabOrder() == this) widget->setTabOrder(nullptr);
}

void TabOrder::forgetEverywhere(Widget* widget) {
  if (!widget) return;
  for (TabOrder* order : liveOrders()) order->remove(widget);
}

void TabOrder::pushBack(Widget* widget) {
  if (!widget || widgets_.contains(widget)) return;
  widgets_.push_back(widget);
  widget->setTabOrder(this);
}

void TabOrder::pushFront(Widget* widget) {
  if (!widget || widgets_.contains(widget)) return;
  widgets_.push_front(widget);
  widget->setTabOrder(this);
}

Widget* TabOrder::popBack() {
  if (widgets_.empty()) return nullptr;
  Widget* widget = widgets_.back();
  widgets_.pop_back();
  widget->setTabOrder(nullptr);
  return widget;
}

Widget* TabOrder::popFront() {
  if (widgets_.empty()) return nullptr;
  Widget* widget = widgets_.front();
  widgets_.pop_front();
  widget->setTabOrder(nullptr);
  return widget;
}

void TabOrder::remove(Widget* widget) {
  widgets_.remove(widget);
  if (widget && widget->tabOrder() == this) widget->setTabOrder(nullptr);
}

bool TabOrder::qualifies(Widget* widget) { return widget->isEnabled() && widget->isVisible(); }

template <class It>
void TabOrder::focusFrom(Widget* widget, It first, It last) {
  // After the given widget...
  bool passed = false;
  for (It it = first; it != last; ++it) {
    if (passed && qualifies(*it)) {
      focusWidget(*it);
      return;
    }
    if (*it == widget) passed = true;
  }
  // ...else round from the start.
  for (It it = first; it != last; ++it) {
    if (*it != widget && qualifies(*it)) {
      focusWidget(*it);
      return;
    }
  }
  // Alone in the tab order: a field commits its value and is selected again
  // (unless the commit's callback took the order or the field away, or hid
  // it).
  if (auto* changed = dynamic_cast<ValueChangedWidget*>(widget)) {
    Watch watch(this);
    changed->valueChanged();
    // Nor is a field focused whose control no longer shows.
    if (watch.gone || !widgets_.contains(widget) || !widget->shownControl()) return;
    focusWidget(widget);
  }
}

void TabOrder::focusNext(Widget* widget) { focusFrom(widget, widgets_.begin(), widgets_.end()); }

void TabOrder::focusPrevious(Widget* widget) {
  focusFrom(widget, std::make_reverse_iterator(widgets_.end()), std::make_reverse_iterator(widgets_.begin()));
}

void TabOrder::focusWidget(Widget* widget) {
  if (!widget) return;
  // A text field gets the focus with its whole text selected.
  if (widget->type() == Widget::kTextField) {
    if (auto* field = dynamic_cast<TextField*>(widget)) {
      field->setCharSelection(0, static_cast<int32_t>(field->shownText().size()));
      return;
    }
  }
  widget->focus();
}

}  // namespace pui
}  // namespace qdn
