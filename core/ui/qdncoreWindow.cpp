#include "qdncoreWindow.h"

#include <typeinfo>

#include "qdncoreTabOrder.h"
#include "qdncoreWidgetData.h"
#include "qdncoreWindowData.h"
#include "qdnpuiFloatingDialog.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiPanel.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace core {

namespace {

// The kind of a window type code; 0 for a code without one.
int32_t kindOf(int32_t type) {
  switch (type) {
    case WindowTypeControlBar: return kWindowKindControlBar;
    case WindowTypeModalDialog: return kWindowKindModalDialog;
    case WindowTypePanel: return kWindowKindPanel;
    case WindowTypeFloatingDialog: return kWindowKindFloatingDialog;
    default: return 0;
  }
}

__IntWidgetData* widgetData(const Widget& widget) {
  return widget.__container ? widget.__container->data : nullptr;
}

}  // namespace

// The toolkit window goes first, so that the widgets' peers leave with its
// native window while the widgets are still there; then the widgets, which
// may outlive the window in other handles and must not name it any more.
__IntWindowData::~__IntWindowData() {
  delete tabOrder;
  tabOrder = nullptr;
  // One of the window's callbacks may be running: its event still uses it.
  // The user sees it go now all the same.
  if (toolkitWindow && deleteToolkitWindow)
    pui::__deleteAfterCallbacks(toolkitWindow, deleteToolkitWindow, withdrawToolkitWindow);
  toolkitWindow = nullptr;
  if (extra && deleteExtra) deleteExtra(extra);
  extra = nullptr;
  for (const auto& widget : widgets) {
    __IntWidgetData* data = widgetData(*widget);
    if (data && data->window == self) data->window = nullptr;
  }
  widgets.clear();
  if (self) {
    self->__container.forget();
    delete self;
    self = nullptr;
  }
}

// --- Construction and release ------------------------------------------------------

Window::Window() {}

Window::Window(const Window& other) = default;

Window::Window(int32_t type) {
  if (!__container.intern(__container->id)) return;
  __container->data = new __IntWindowData;
  __container->data->kind = kindOf(type);
  __container->data->tabOrder = new TabOrder;
}

Window::~Window() {}

void Window::__setToolkitWindow(void* toolkitWindow, void (*deleter)(void*), void (*withdraw)(void*)) {
  __IntWindowData* data = __container->data;
  if (!data) {
    deleter(toolkitWindow);
    return;
  }
  data->toolkitWindow = toolkitWindow;
  data->deleteToolkitWindow = deleter;
  data->withdrawToolkitWindow = withdraw;
}

// Destroyed inside one of its callbacks (or a callback of one of its
// widgets), the window goes as with its last handle: it leaves the screen
// and its openers now, and is deleted once the callbacks have returned.
void Window::__destroyToolkitWindow() {
  __IntWindowData* data = __container->data;
  if (!data || !data->toolkitWindow) return;
  void* toolkitWindow = data->toolkitWindow;
  data->toolkitWindow = nullptr;
  pui::__deleteAfterCallbacks(toolkitWindow, data->deleteToolkitWindow, data->withdrawToolkitWindow);
  __container.unregister();
}

void* Window::__toolkitWindow(int32_t kind) const {
  const __IntWindowData* data = __container->data;
  return data && data->kind == kind ? data->toolkitWindow : nullptr;
}

// The handle that the widgets name as their window counts for nothing, so it
// is never pointed elsewhere: giving its share back would take one from the
// handles that do count.
void Window::__assign(const Window& other) {
  const __IntWindowData* data = __container->data;
  if (data && data->self == this) return;
  __container = other.__container;
}

// Assigning through the base class shares as the class's own assignment
// does when both handles are of one class; a panel never becomes a dialog.
Window& Window::operator=(const Window& other) {
  if (typeid(*this) == typeid(other)) __assign(other);
  return *this;
}

// --- Operations ----------------------------------------------------------------------

bool Window::isEmpty() const { return !__container->data || !__container->data->toolkitWindow; }

int32_t Window::windowType() const {
  switch (__container->data ? __container->data->kind : 0) {
    case kWindowKindControlBar: return WindowTypeControlBar;
    case kWindowKindModalDialog: return WindowTypeModalDialog;
    case kWindowKindPanel: return WindowTypePanel;
    case kWindowKindFloatingDialog: return WindowTypeFloatingDialog;
    default: return WindowTypeNone;
  }
}

// A destroyed window keeps its data, so it equals only windows of its own
// record, not empty ones.
bool Window::operator==(const Window& other) const {
  const bool mine = __container->data != nullptr;
  const bool theirs = other.__container->data != nullptr;
  if (!mine || !theirs) return !mine && !theirs;
  return __container.get() == other.__container.get();
}

bool Window::operator!=(const Window& other) const { return !(*this == other); }

WidgetVector Window::widgets() const { return __container->data ? __container->data->widgets : WidgetVector(); }

Window* Window::__self() {
  __IntWindowData* data = __container->data;
  if (!data) return nullptr;
  if (!data->self) {
    data->self = clone();
    --__container->refCount;  // the record's own clone keeps nothing alive
  }
  return data->self;
}

bool Window::addWidget(const Widget& widget) {
  __IntWindowData* data = __container->data;
  if (!data) return false;
  for (const auto& added : data->widgets)
    if (*added == widget) return false;
  __IntWidgetData* added = widgetData(widget);
  if (!added) return false;
  // Everything that can run out of memory first: a widget that could not
  // be added names no window.
  std::shared_ptr<Widget> handle(widget.clone());
  Window* self = __self();
  data->widgets.reserve(data->widgets.size() + 1);
  added->window = self;
  data->widgets.push_back(std::move(handle));
  return true;
}

bool Window::__addAttachedWidget(const Widget& widget, const std::function<void(pui::Widget*)>& attach) {
  if (!Window::addWidget(widget)) return false;
  try {
    attach(__toolkitObject(widget));
  } catch (...) {
    // Refusal: raised on.
    Window::removeWidget(widget);
    throw;
  }
  return true;
}

bool Window::removeWidget(const Widget& widget) {
  __IntWindowData* data = __container->data;
  __IntWidgetData* removed = widgetData(widget);
  if (!data || !removed) return false;
  for (auto it = data->widgets.begin(); it != data->widgets.end(); ++it) {
    if (**it != widget) continue;
    removed->window = nullptr;
    data->widgets.erase(it);
    return true;
  }
  return false;
}

bool Window::__removeDetachedWidget(const Widget& widget, const std::function<void(pui::Widget*)>& detach) {
  __IntWindowData* data = __container->data;
  __IntWidgetData* removed = widgetData(widget);
  if (!data || !removed) return false;
  std::shared_ptr<Widget> held;
  for (auto it = data->widgets.begin(); it != data->widgets.end(); ++it) {
    if (**it != widget) continue;
    held = std::move(*it);
    removed->window = nullptr;
    data->widgets.erase(it);
    break;
  }
  // A widget this window does not list is in another window, or in none.
  if (!held) return false;
  detach(__toolkitObject(widget));
  return true;
}

bool Window::addWidgets(const Window& other) {
  if (!__container->data) return false;
  for (const auto& widget : other.widgets())
    if (!addWidget(*widget)) return false;
  return true;
}

bool Window::removeWidgets(const Window& other) {
  if (!__container->data) return false;
  for (const auto& widget : other.widgets())
    if (!removeWidget(*widget)) return false;
  return true;
}

TabOrder* Window::tabOrder() const { return __container->data ? __container->data->tabOrder : nullptr; }

double Window::uiScale() const {
  for (int32_t kind : {kWindowKindPanel, kWindowKindControlBar})
    if (auto* panel = static_cast<pui::Panel*>(__toolkitWindow(kind))) return panel->scaleFactor();
  const pui::Window* content = nullptr;
  if (auto* dialog = static_cast<pui::ModalDialog*>(__toolkitWindow(kWindowKindModalDialog)))
    content = dialog->contentWindow();
  else if (auto* floating = static_cast<pui::FloatingDialog*>(__toolkitWindow(kWindowKindFloatingDialog)))
    content = floating->window();
  return content ? content->dpiScale() : 1.0;
}

}  // namespace core
}  // namespace qdn
