#include "qdncoreTabOrder.h"

#include <algorithm>

#include "qdncoreCoreGlobals.h"
#include "qdnpuiTabOrder.h"

namespace qdn {
namespace core {

class __IntTabOrderData {
 public:
  __IntTabOrderData() : toolkit(new pui::TabOrder) {}
  __IntTabOrderData(const __IntTabOrderData&) = delete;
  __IntTabOrderData& operator=(const __IntTabOrderData&) = delete;
  virtual ~__IntTabOrderData() { delete toolkit; }

  pui::TabOrder* toolkit;  // owned
  WidgetList widgets;
};

// The record that the handles of one tab order share, registered by its id.
// Its map is only ever asked about a new id, so an entry left behind is
// never read: a record whose last handle goes after the registry (a window's
// tab order, when a window handle outlives the plug-in) is deleted.
class __IntTabOrderContainer : public __IdSharedRecord<__IntTabOrderContainer> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::Delete;
  static auto* registry() { return __coreMap(&CoreGlobals::tabOrders); }
  ~__IntTabOrderContainer() override { delete data; }

  __IntTabOrderData* data = nullptr;  // owned; null for an empty tab order
};

namespace {

// Takes the end of `data`'s list that the toolkit order gave up (`removed`)
// into `widget`; false when the two ends differ.
bool takeEnd(__IntTabOrderData* data, pui::Widget* removed, bool front, Widget& widget) {
  const std::shared_ptr<Widget> end = front ? data->widgets.front() : data->widgets.back();
  if (!removed || removed != __toolkitObject(*end)) return false;
  widget = *end;
  if (front)
    data->widgets.pop_front();
  else
    data->widgets.pop_back();
  return true;
}

}  // namespace

TabOrder::TabOrder() {
  if (__container.intern(__container->id)) __container->data = new __IntTabOrderData;
}

TabOrder::TabOrder(const TabOrder& other) = default;

TabOrder::~TabOrder() {}

TabOrder& TabOrder::operator=(const TabOrder& other) {
  __container = other.__container;
  return *this;
}

bool TabOrder::operator==(const TabOrder& other) const { return __container == other.__container; }

bool TabOrder::operator!=(const TabOrder& other) const { return !(*this == other); }

bool TabOrder::hasWidget(const Widget& widget) const {
  const __IntTabOrderData* data = __container->data;
  pui::Widget* toolkit = __toolkitObject(widget);
  if (!data || !toolkit) return false;
  const auto& listed = data->toolkit->widgets();
  return std::find(listed.begin(), listed.end(), toolkit) != listed.end();
}

WidgetList TabOrder::widgets() const { return __container->data ? __container->data->widgets : WidgetList(); }

std::shared_ptr<Widget> TabOrder::firstWidget() const {
  const __IntTabOrderData* data = __container->data;
  return data && !data->widgets.empty() ? data->widgets.front() : std::shared_ptr<Widget>();
}

std::shared_ptr<Widget> TabOrder::lastWidget() const {
  const __IntTabOrderData* data = __container->data;
  return data && !data->widgets.empty() ? data->widgets.back() : std::shared_ptr<Widget>();
}

void TabOrder::pushFront(const Widget& widget) {
  __IntTabOrderData* data = __container->data;
  if (!data) return;
  data->widgets.push_front(std::shared_ptr<Widget>(widget.clone()));
  data->toolkit->pushFront(__toolkitObject(widget));
}

void TabOrder::pushBack(const Widget& widget) {
  __IntTabOrderData* data = __container->data;
  if (!data) return;
  data->widgets.push_back(std::shared_ptr<Widget>(widget.clone()));
  data->toolkit->pushBack(__toolkitObject(widget));
}

bool TabOrder::popFront(Widget& widget) {
  __IntTabOrderData* data = __container->data;
  if (!data || data->widgets.empty()) return false;
  return takeEnd(data, data->toolkit->popFront(), true, widget);
}

bool TabOrder::popBack(Widget& widget) {
  __IntTabOrderData* data = __container->data;
  if (!data || data->widgets.empty()) return false;
  return takeEnd(data, data->toolkit->popBack(), false, widget);
}

void TabOrder::focusNext(const Widget& widget) {
  if (__IntTabOrderData* data = __container->data) data->toolkit->focusNext(__toolkitObject(widget));
}

void TabOrder::focusPrevious(const Widget& widget) {
  if (__IntTabOrderData* data = __container->data) data->toolkit->focusPrevious(__toolkitObject(widget));
}

}  // namespace core
}  // namespace qdn
