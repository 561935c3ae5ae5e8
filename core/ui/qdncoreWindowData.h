// Not public API: the shared record behind the window handles.
#pragma once

#include <cstdint>

#include "qdncoreCoreGlobals.h"
#include "qdncoreSharedRecord.h"
#include "qdncoreWindow.h"

namespace qdn {
namespace core {

// Kinds of window (the toolkit's container kinds); 0 none.
constexpr int32_t kWindowKindPanel = 1;
constexpr int32_t kWindowKindModalDialog = 2;
constexpr int32_t kWindowKindControlBar = 3;
constexpr int32_t kWindowKindFloatingDialog = 4;

class __IntWindowData {
 public:
  __IntWindowData() = default;
  __IntWindowData(const __IntWindowData&) = delete;
  __IntWindowData& operator=(const __IntWindowData&) = delete;
  // Deletes the tab order and the toolkit window, then lets the widgets go
  // (each widget that still names this window forgets it).
  virtual ~__IntWindowData();

  int32_t kind = 0;
  // Owned, deleted by `deleteToolkitWindow`; null once destroyed.
  void* toolkitWindow = nullptr;
  void (*deleteToolkitWindow)(void*) = nullptr;
  // Takes the toolkit window off the screen when its deletion has to wait
  // for a running callback; null for none.
  void (*withdrawToolkitWindow)(void*) = nullptr;
  WidgetVector widgets;
  TabOrder* tabOrder = nullptr;  // owned
  // The handle that the widgets' data name as their window: a clone owned
  // here, which does not count, so that it lives exactly as long as the
  // window's record. Made by the first addWidget.
  Window* self = nullptr;
  // The subclass's own record, freed with `deleteExtra` (when given) just
  // after the toolkit window.
  void* extra = nullptr;
  void (*deleteExtra)(void*) = nullptr;
};

// The record that the handles of one window share, registered by its id
// while live.
class __IntWindowContainer : public __IdSharedRecord<__IntWindowContainer> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::windows); }
  ~__IntWindowContainer() override { delete data; }

  __IntWindowData* data = nullptr;  // owned; null for an empty window
};

}  // namespace core
}  // namespace qdn
