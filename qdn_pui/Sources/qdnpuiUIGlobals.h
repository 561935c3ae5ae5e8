// The toolkit's process-wide state, made and deleted by the user-interface
// plug-in layer and held by the host bridge's registry.
#pragma once

#include <windows.h>

#include <cstdint>

#include "qdngeoPoint.h"
#include "qdngeoSize.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace core {
class CoreGlobals;
}  // namespace core

namespace pui {

class BorderlessPanel;
class ControlBar;
class FloatingDialog;
class ModalDialog;
class Panel;
class Widget;

// The fields hold the values the toolkit starts with; the user-interface
// plug-in layer makes the state when the plug-in object is built.
class __UIGlobals {
 public:
  // The kinds of widget whose running callback is tracked.
  static constexpr int kWidgetKinds = 16;

  __UIGlobals() = default;
  __UIGlobals(const __UIGlobals&) = delete;
  __UIGlobals& operator=(const __UIGlobals&) = delete;

  // The core registry; null until the intermediate plug-in makes it. Not
  // owned: the registry outlives the toolkit state.
  qdn::core::CoreGlobals* coreGlobals = nullptr;

  // The open containers of each kind; the toolkit adds and removes them.
  // Nothing adds control bars.
  utils::List<FloatingDialog*> floatingDialogs;
  utils::List<ModalDialog*> modalDialogs;
  utils::List<BorderlessPanel*> borderlessPanels;
  utils::List<ControlBar*> controlBars;
  utils::List<Panel*> panels;

  // Per widget kind, the widget whose callback is running; null when none.
  Widget* runningCallbackWidgets[kWidgetKinds] = {};
  // Flags of the toolkit's widgets.
  uint8_t widgetFlags[5] = {};
  // Whether the user interface is available.
  bool uiAvailable = true;
  // Whether column views; combo boxes, list views and popup menus;
  // hierarchical views; and hierarchical column views report changes
  // (cleared while such a widget is emptied).
  bool columnViewsReportChanges = true;
  bool listsReportChanges = true;
  bool hierarchicalViewsReportChanges = true;
  bool hierarchicalColumnViewsReportChanges = true;

  // Where the next new panel goes.
  geo::Point nextPanelPosition{200.0, 200.0};
  bool modalLoopRunning = false;
  bool fontOverride = false;
  bool largeFont = false;

  // The SVG image renderer's hidden parent window and HTML view, and the
  // size of the view it renders in.
  HWND svgRendererParent = nullptr;
  void* svgRendererView = nullptr;
  geo::Size svgRendererViewSize{1000.0, 1000.0};
};

}  // namespace pui
}  // namespace qdn
