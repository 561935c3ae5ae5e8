// Not public API: the record of a tool handle and the framework's tool
// class of the host bridge, which keeps what the handle stores.
#pragma once

#include <cstdint>

#include "qdnaipBaseTool.h"
#include "qdncoreCallback.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreRetired.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

class Callback;
class ModalDialog;
class __IntToolData;

// The framework's tool: the host bridge's tool with the client's ten event
// callbacks (in the order select, reselect, deselect, track cursor, mouse
// down, mouse drag, mouse up, decrease diameter, increase diameter, edit
// options), two dialogs, a flag byte and the icon kind. It runs the mouse,
// cursor-tracking, diameter and edit-options callbacks after the host
// bridge's own handling of those events.
class __IntToolSubclass : public aip::BaseTool {
 public:
  enum Event { Select, Reselect, Deselect, TrackCursor, MouseDown, MouseDrag, MouseUp, DecreaseDiameter,
               IncreaseDiameter, EditOptions, EventCount };

  __IntToolSubclass(AIToolHandle tool, int32_t iconKind);
  // Deletes the callbacks and dialogs; the record that holds it (if any)
  // holds none from then on.
  ~__IntToolSubclass() override;

  // Runs the client's callback of `event`, when one is stored.
  void run(Event event) const;
  // Whether one of the client's callbacks is running.
  bool isRunning() const { return __CallbackRun::holds(static_cast<const aip::BaseTool*>(this)); }

  // Overridden from aip::BaseTool:
  void mouseDown() override;
  void mouseDrag() override;
  void mouseUp() override;
  void trackCursor() override;
  void increaseDiameter() override;
  void decreaseDiameter() override;
  void editOptions() override;

  __OwnedCallback callbacks[EventCount];
  ModalDialog* firstDialog = nullptr;
  ModalDialog* secondDialog = nullptr;
  uint8_t flag = 0;
  int32_t iconKind;
  __IntToolData* record = nullptr;  // the record that owns it
};

// Deletes a bridge tool now, or as its own callback's run returns when that
// is on the stack (the callback destroyed it, or shut the plug-in down).
// The key of the run is the tool as the host bridge holds it.
inline void __deleteBridgeTool(aip::BaseTool* tool) noexcept { __deleteAfterOwnRuns(tool); }

// One record per host tool, kept in the core registry's tool map under the
// host handle while handles hold it.
class __IntToolData : public __SharedRecord<AIToolHandle> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::tools); }
  ~__IntToolData() override;

  __IntToolSubclass* tool = nullptr;  // owned; null when empty
};

}  // namespace core
}  // namespace qdn
