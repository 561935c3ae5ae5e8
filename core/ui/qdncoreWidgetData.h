// Not public API: the shared records behind the widget handles.
#pragma once

#include <cstdint>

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

}  // namespace core
}  // namespace qdn
