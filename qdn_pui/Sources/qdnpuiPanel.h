// A panel that the host docks, tabs and floats like its own. The host owns
// the panel's frame, title tab, icons and flyout menu; the toolkit puts one
// content view (a WinMfcView) into the host's panel window and a Window
// (kind 1) over it, so widgets are added to a panel as to a dialog. The
// host's notifications (flyout item chosen, flyout about to open, panel
// shown or hidden, panel resized) become client callbacks.
#pragma once

#include <AIPanel.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qdnaipGeometry.h"
#include "qdncoreCallback.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class PopupMenu;
class __UIGlobals;
class WinMfcView;
class Widget;
class Window;

// A panel's icons: PNG resource ids of the light icon at 1x, 1.5x, 2x, 3x
// and 4x, then of the dark icon at the same scales; 0 is no icon at that
// scale. The 4x ids are not used.
struct PanelIconIDs {
  uint16_t light[5] = {};
  uint16_t dark[5] = {};
};

class Panel {
 public:
  // The largest size of a resizable axis.
  static constexpr double kMaximumWidth = 6000.0;
  static constexpr double kMaximumHeight = 3000.0;
  // How often the size re-check looks again before it gives up, 0.02 s
  // apart.
  static constexpr int32_t kRecheckLimit = 100;

  // Creates the host panel (hidden) titled `title` with a content of `size`
  // points, its icons, size limits and handlers, the content view and its
  // window, places it 30 pixels below and right of the previous panel and
  // lists it in the toolkit state. Without icons nothing is made with the
  // host.
  Panel(const std::string& title, const aip::Size& size, bool widthResizable, bool heightResizable,
        const PanelIconIDs* icons);
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;
  // Closes the pop-ups opened from its widgets, cancels a pending size
  // re-check, unlists the panel, destroys its host flyout menu, deletes the
  // flyout popup menu and the callbacks, destroys the host panel and
  // deletes the content window.
  virtual ~Panel();

  // Asks the host to show the panel, made whole first: unless its content
  // stands whole (the view, the window and every widget's control with its
  // text), the view and the window are made again in the host's panel and
  // every widget gets its control in them. When the host gave no panel, or
  // it still does not stand whole, nothing is shown and __WindowNotMade is
  // thrown; a showing the host refuses is thrown as ai::Error with its
  // code. The next showing tries again.
  virtual void show();
  // Asks the host to hide the panel (twice, as the host wants it).
  virtual void hide();
  virtual bool isShown();
  virtual void setShown(bool shown);
  virtual void toggle();
  // The content window's widgets; null without a window.
  virtual const utils::List<Widget*>* widgets() const;
  // Check marks of flyout items, by the first entry with the id or by
  // position, on the host's item built from that entry; false without a
  // flyout, for a position outside it or an entry the host has no item of.
  // A mark the panel keeps (keepFlyoutItemChecked) is answered; one the host
  // refuses to read is raised (ai::Error). A mark the host refuses to set
  // answers false.
  virtual bool isFlyoutItemChecked(const std::string& id);
  virtual bool isFlyoutItemCheckedAt(int32_t index);
  virtual bool setFlyoutItemChecked(const std::string& id, bool checked);
  // Sets the mark only for an item that the host leaves to the plug-in.
  virtual bool setFlyoutItemCheckedAt(int32_t index, bool checked);
  // The user's mark of the entry's item, set on the host; one the host
  // refuses to set is kept by the panel, answered by the mark getters and
  // set again at the next rebuild and before the flyout opens.
  void keepFlyoutItemChecked(const std::string& id, bool checked);

  AIPanelRef hostPanel() const { return hostPanel_; }
  Window* window() const { return window_; }
  WinMfcView* contentView() const { return view_; }

  // Adds the widget to the content window unless it is listed there; null
  // or no window: nothing.
  void addWidget(Widget* widget);
  // Removes a listed widget from the content window.
  void removeWidget(Widget* widget);
  // Redraws every widget.
  void update();
  // The content window's DPI scale; 1 without a window.
  double scaleFactor() const;

  // The frame in screen pixels: the origin of the host's frame window and
  // the content's size (the stored size times the UI scale while hidden).
  aip::Rect nativeFrame();
  // The same with the size in points (the stored size while hidden).
  aip::Rect frame();
  // Asks the host for a new content size (and origin); the content view
  // follows once the host applied it.
  void setFrame(const aip::Rect& rect);
  void setSize(const aip::Size& size);
  // Keeps the width of frame.
  void setHeight(double height);
  // The host's limits; the size of frame when it cannot answer.
  aip::Size minimumSize();
  aip::Size maximumSize();
  // Only for a panel with a resizable axis.
  void setMinimumSize(const aip::Size& size);
  void setMaximumSize(const aip::Size& size);

  // Callbacks: each setter lets go of the one it replaces and takes the new
  // one. They run counted, inside a host application context.
  core::Callback* showCallback() const { return showCallback_.get(); }
  void setShowCallback(core::Callback* callback);
  core::Callback* hideCallback() const { return hideCallback_.get(); }
  void setHideCallback(core::Callback* callback);
  core::Callback* resizeCallback() const { return resizeCallback_.get(); }
  void setResizeCallback(core::Callback* callback);
  // Only for a panel with a flyout menu; else the callback is let go of.
  core::Callback* flyoutCallback() const { return flyoutCallback_.get(); }
  void setFlyoutCallback(core::Callback* callback);
  core::Callback* flyoutPreVisibilityCallback() const { return flyoutPreVisibilityCallback_.get(); }
  void setFlyoutPreVisibilityCallback(core::Callback* callback);

  // Builds the host flyout menu from the popup menu's entries (a value "-"
  // is a separator) and takes the popup menu; a host menu it replaces is
  // destroyed.
  void setFlyoutMenu(PopupMenu* popup);
  PopupMenu* flyoutMenu() const { return flyoutMenu_; }
  // Gives the popup menu back to the caller (not deleted) and destroys the
  // host flyout menu; null without one.
  PopupMenu* takeFlyoutMenu();
  // Rebuilds the host flyout items from the entries, keeping the check
  // marks by entry id.
  void updateFlyoutMenu();

  // Every listed panel's content window hears that the brightness changed.
  static void adjustBrightnessAll();
  // The plug-in shuts down: every listed panel gives its host panel and
  // flyout menu back now, while the host's suites are there; a panel whose
  // deletion waits (a callback on the stack may use it) keeps nothing of
  // the host's until then.
  static void releaseAllHostPanels();

  // Moves `opener` (a label or custom widget whose pop-up shows a panel)
  // from the openers of `from` to those of `to`, either of which may be
  // null. A panel that goes unlinks its openers, so that none opens a
  // pop-up of a deleted panel.
  static void moveOpener(Widget* opener, Panel* from, Panel* to);
  // The panel's owner let it go while a callback may still run in it: it
  // hides, unlinks its openers, lets its pop-ups go and closes those opened
  // from its widgets now, and the host's notifications run none of its
  // callbacks from here on; only its deletion waits.
  void withdraw();

 private:
  // The host's handlers.
  static void onFlyoutItem(AIPanelRef panel, ASUInt32 item);
  static void onFlyoutPreVisibility(AIPanelRef panel);
  static void onVisibilityChanged(AIPanelRef panel, AIBoolean shown);
  static void onSizeChanged(AIPanelRef panel);
  // The panel of a host panel; null when it has none or was withdrawn.
  static Panel* panelOf(AIPanelRef panel);
  // Unlinks the openers and empties the pop-ups that mirror the panel.
  void leaveOpeners();
  // The making of the panel, its host panel, view and window.
  void build(__UIGlobals* ui, const std::string& title, const aip::Size& size, bool widthResizable,
             bool heightResizable, const PanelIconIDs* icons);
  // The content view in the host's panel window and the toolkit window
  // over it.
  void makeContent();
  // The showing's making whole (see show).
  void makeWhole();
  // The host's panel, the view and the window go.
  void releaseWindows();
  // The host's panel goes; its notifications reach the panel no more.
  void releaseHostPanel();

  void setIcons(const PanelIconIDs& icons);
  void appendFlyoutItems();
  void destroyHostFlyoutMenu();
  // The position among the flyout's items of the item built from the entry
  // at `index`: the item of the same id, the same one of the items of that
  // id as the entry is of the entries; -1 for none.
  int32_t itemPositionOf(int32_t index) const;
  // The number of the host's item built from the entry at `index`, found as
  // itemPositionOf finds it; 0 for none, and for an item the host does not
  // hold.
  ASUInt32 hostItemOf(int32_t index) const;
  // Whether the entry at `index` has an item the host refused to append: a
  // mark set on it is kept for the next rebuild.
  bool itemMissing(int32_t index) const;
  // The entry the host's item was built from, found as hostItemOf finds the
  // item; -1 for none.
  int32_t entryOfItem(ASUInt32 item) const;
  bool markItemAt(int32_t index, bool checked, AIErr* refused);
  // Moves the content view to (0, 0) with the size of nativeFrame.
  void fitContentView(const aip::Size& size);
  void scheduleRecheck();
  void cancelRecheck();
  void recheckSize();
  void requestSize(const aip::Size& size, const aip::Rect* origin);

  AIPanelRef hostPanel_ = nullptr;
  Window* window_ = nullptr;
  WinMfcView* view_ = nullptr;
  __OwnedCallback flyoutPreVisibilityCallback_;
  __OwnedCallback flyoutCallback_;
  PopupMenu* flyoutMenu_ = nullptr;
  AIPanelFlyoutMenuRef hostFlyoutMenu_ = nullptr;
  // The flyout's items by position (the host's item numbers are positions
  // from 1): the entry id each was built from, and whether the host holds
  // it (an append it refused leaves none, and the numbers after it stand).
  struct FlyoutItem {
    std::string id;
    bool held = false;
  };
  std::vector<FlyoutItem> items_;
  // The marks the host refused to set, by entry id (keepFlyoutItemChecked).
  std::map<std::string, bool> wantedMarks_;
  __OwnedCallback showCallback_;
  __OwnedCallback hideCallback_;
  __OwnedCallback resizeCallback_;
  bool widthResizable_ = false;
  bool heightResizable_ = false;
  aip::Size storedSize_;
  aip::Size lastNativeSize_;
  // The pending re-check's timer and how many times it has looked.
  uint64_t recheckTimer_ = 0;
  int32_t rechecks_ = 0;
  std::vector<Widget*> openers_;
  bool withdrawn_ = false;
};

}  // namespace pui
}  // namespace qdn
