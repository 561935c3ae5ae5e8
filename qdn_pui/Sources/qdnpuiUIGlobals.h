// The toolkit's process-wide state, made and deleted by the user-interface
// plug-in layer and held by the host bridge's registry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "qdncoreRetired.h"
#include "qdngeoPoint.h"
#include "qdngeoSize.h"
#include "qdnutilsContainers.h"

class CGdiPlusBitmapResource;
class CWnd;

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

// What a rendered SVG image depends on besides its id: the background's
// red, green and blue (0 to 255), the UI brightness in percent, and the
// rendered width and height in pixels.
struct SvgBackgroundKey {
  int red = 0;
  int green = 0;
  int blue = 0;
  int brightness = 0;
  int width = 0;
  int height = 0;
  bool operator<(const SvgBackgroundKey& o) const {
    return std::tie(red, green, blue, brightness, width, height) <
           std::tie(o.red, o.green, o.blue, o.brightness, o.width, o.height);
  }
};

// The fields hold the values the toolkit starts with; the user-interface
// plug-in layer makes the state when the plug-in object is built.
class __UIGlobals {
 public:
  __UIGlobals() = default;
  // Gives back the rendered SVG images and their view.
  ~__UIGlobals();
  __UIGlobals(const __UIGlobals&) = delete;
  __UIGlobals& operator=(const __UIGlobals&) = delete;

  // The core registry; null until the intermediate plug-in makes it. Not
  // owned: the registry outlives the toolkit state.
  qdn::core::CoreGlobals* coreGlobals = nullptr;

  // The open containers of each kind, in creation order: each container
  // adds itself when made and removes itself when destroyed. Nothing adds
  // control bars.
  utils::List<FloatingDialog*> floatingDialogs;
  utils::List<ModalDialog*> modalDialogs;
  utils::List<BorderlessPanel*> borderlessPanels;
  utils::List<ControlBar*> controlBars;
  utils::List<Panel*> panels;

  // Per kind of event, the widget that fired the latest one: recorded just
  // before its callback runs and left set afterwards, so client code can
  // ask which widget it runs for.
  Widget* clickWidget = nullptr;
  Widget* doubleClickWidget = nullptr;
  Widget* valueChangedWidget = nullptr;
  Widget* valueChangingWidget = nullptr;
  Widget* focusedWidget = nullptr;
  Widget* blurredWidget = nullptr;
  Widget* currentCellClickWidget = nullptr;
  Widget* currentCellEditWidget = nullptr;
  Widget* currentExpandWidget = nullptr;
  Widget* currentMouseEnterWidget = nullptr;
  Widget* currentMouseMoveWidget = nullptr;
  Widget* currentMouseLeaveWidget = nullptr;
  Widget* currentMouseDownWidget = nullptr;
  Widget* currentMouseDragWidget = nullptr;
  Widget* currentMouseUpWidget = nullptr;
  Widget* currentDrawWidget = nullptr;

  // Raised by whoever changes a native control in a way that makes it
  // notify (and put back to the value it had afterwards): while one is set
  // the peers report no such change as the user's.
  uint8_t suppressValueChanging = 0;
  uint8_t suppressValueChanged = 0;
  uint8_t suppressTreeExpand = 0;
  uint8_t suppressTreeColumnExpand = 0;
  uint8_t suppressSelectionChange = 0;

  // Whether the user interface can be shown (alerts show nothing while it
  // is clear).
  bool uiAvailable = true;
  // Whether the list and tree widgets delete their rows when destroyed: the
  // UI API clears them while it deletes widgets whose rows belong to its own
  // entry handles.
  uint8_t entriesOwned = 1;
  uint8_t columnEntriesOwned = 1;
  uint8_t treeEntriesOwned = 1;
  uint8_t treeColumnEntriesOwned = 1;

  // Where the next new host panel goes.
  geo::Point nextPanelPosition{200.0, 200.0};
  // Set while a toolkit modal dialog or alert is being built and run.
  bool modalRunning = false;
  // When the override is set, the large flag alone chooses between the
  // normal and the larger font size of toolkit windows.
  bool fontSizeOverride = false;
  bool largeFont = false;

  // The SVG image renderer's hidden parent window and HTML view, and the
  // size of the view it renders in.
  CWnd* svgHostWindow = nullptr;
  CWnd* svgHelper = nullptr;
  geo::Size svgViewSize{1000.0, 1000.0};
  // Rendered SVG images by id and background, owned.
  std::map<int16_t, std::map<SvgBackgroundKey, CGdiPlusBitmapResource*>> svgCache;
};

// The toolkit state, through the host bridge's registry; null when the
// registry or the state does not exist.
__UIGlobals* uiGlobals();

}  // namespace pui
}  // namespace qdn
