// Not public API: the shared records behind the widget handles.
#pragma once

#include <cstdint>

#include "qdncoreWidget.h"

namespace qdn {
namespace pui {
class Widget;
}  // namespace pui

namespace core {

class Window;

class __IntWidgetData {
 public:
  __IntWidgetData(pui::Widget* widget, bool owns) : owns(owns), widget(widget) {}
  __IntWidgetData(const __IntWidgetData&) = delete;
  __IntWidgetData& operator=(const __IntWidgetData&) = delete;
  // Deletes the toolkit widget when it owns it; never touches `extra`.
  virtual ~__IntWidgetData();

  bool owns;
  pui::Widget* widget;
  // The window handle the widget was added through; not owned.
  Window* window = nullptr;
  // The subclass's own record; freed by the subclass.
  void* extra = nullptr;
};

class __IntWidgetContainer {
 public:
  __IntWidgetContainer() = default;
  __IntWidgetContainer(const __IntWidgetContainer&) = delete;
  __IntWidgetContainer& operator=(const __IntWidgetContainer&) = delete;
  // Deletes the data.
  virtual ~__IntWidgetContainer() { delete data; }

  int32_t count = 1;
  __IntWidgetData* data = nullptr;  // owned
};

// Finishes what wrapPUIWidget begins: a new handle (the caller's) of class H
// sharing the container of the toolkit widget; null when the widget has no
// public class or another than H.
template <class H>
H* __wrapAs(pui::Widget* widget) {
  Widget* made = nullptr;
  __IntWidgetContainer* container = nullptr;
  if (!wrapPUIWidget(widget, made, container)) {
    delete made;
    return nullptr;
  }
  H* handle = dynamic_cast<H*>(made);
  if (!handle) {
    if (container->count < 1) delete container;
    delete made;
    return nullptr;
  }
  delete handle->__container;
  handle->__container = container;
  ++container->count;
  return handle;
}

}  // namespace core
}  // namespace qdn
