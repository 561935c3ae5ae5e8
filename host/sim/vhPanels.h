// The simulated host's panels ("AI Panel Suite" 4) and their flyout menus
// ("AI Panel Flyout Menu Suite" 2): what the suites keep of each, and what
// the user does to them (show, hide, resize, open the flyout, choose an
// item), which reaches the plug-in through the handlers it registered.
//
// Each panel has a frame window of the host's: a top-level window with a
// title tab 30 pixels high and a border of 1 pixel on each side (times the
// UI scale), drawn in the host's panel colours, holding the content window
// that GetPlatformWindow hands out. Panels are made hidden.
#pragma once

#include <AIPanel.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One flyout item or separator, by its number.
struct VHFlyoutItem {
  ASUInt32 number = 0;
  std::string text;  // empty for a separator
  bool separator = false;
  bool enabled = true;
  ai_int32 mark = kAIPanelFlyoutMenuItemMarkNone;
};

struct _t_AIPanelFlyoutMenuOpaque {
  std::vector<VHFlyoutItem> items;
};

struct _t_AIPanelOpaque {
  SPPluginRef plugin = nullptr;
  std::string id;
  std::string title;
  ai_int32 stateCount = 0;
  bool resizable = false;
  AIPanelUserData userData = nullptr;
  AIPanelFlyoutMenuRef flyout = nullptr;
  // The content size in points, and the limits the user's resizing keeps.
  AIPanelSize size{};
  AIPanelSize minimum{};
  AIPanelSize maximum{};
  // The icons as the last SetIconResourceIDs gave them.
  std::vector<ASUInt32> lightIcons;
  std::vector<ASUInt32> darkIcons;
  HWND frame = nullptr;
  HWND content = nullptr;
  AIPanelFlyoutMenuPreVisibilityProc preVisibilityProc = nullptr;
  AIPanelFlyoutMenuProc flyoutProc = nullptr;
  AIPanelVisibilityChangedProc visibilityProc = nullptr;
  AIPanelSizeChangedProc sizeProc = nullptr;
  // A size asked for through SetSize and not applied yet, and the host
  // timer that applies it.
  bool sizePending = false;
  AIPanelSize pendingSize{};
  UINT_PTR sizeTimer = 0;
};

namespace vhost {

class Panels {
 public:
  static Panels& instance();

  // What the host does with a size the plug-in asks for.
  enum class SizeRequests {
    kApply,   // applied as asked (the default)
    kClamp,   // kept within the panel's minimum and maximum size
    kIgnore,  // dropped
  };
  // Tests: how size requests are treated, and how long after the request
  // the host applies them (10 ms by default, on the host's clock). A size
  // the plug-in asked for is applied without a size notification.
  void setSizeRequests(SizeRequests mode) { sizeRequests_ = mode; }
  void setSizeDelay(uint64_t ms) { sizeDelayMs_ = ms; }
  // Tests: what flyout function 14 puts out (0 by default).
  void setHostOwnedAnswer(ai_int32 answer) { hostOwnedAnswer_ = answer; }
  ai_int32 hostOwnedAnswer() const { return hostOwnedAnswer_; }

  // --- Suite side -----------------------------------------------------------
  AIPanelRef create(SPPluginRef plugin, const std::string& id, const std::string& title, ai_int32 stateCount,
                    const AIPanelSize& minimum, bool resizable, AIPanelFlyoutMenuRef flyout,
                    AIPanelUserData userData);
  // False for a panel the host does not hold.
  bool destroy(AIPanelRef panel);
  // The live panel, or null.
  AIPanelRef find(AIPanelRef panel) const;
  // Shows or hides the frame window; the visibility handler hears of a
  // change.
  void show(AIPanelRef panel, bool shown);
  bool isShown(AIPanelRef panel) const;
  void move(AIPanelRef panel, const AIPoint& position);
  // Takes a size request (applied later, as setSizeRequests says).
  void requestSize(AIPanelRef panel, const AIPanelSize& size);

  AIPanelFlyoutMenuRef createMenu();
  // Detaches the menu from any panel showing it; false for a menu the host
  // does not hold.
  bool destroyMenu(AIPanelFlyoutMenuRef menu);
  AIPanelFlyoutMenuRef findMenu(AIPanelFlyoutMenuRef menu) const;
  // Flyout menus made and not destroyed.
  size_t liveMenus() const { return menus_.size(); }

  // --- What tests and vorlane-host read -------------------------------------------
  // Live panels in creation order.
  std::vector<AIPanelRef> all() const;
  // The first live panel with this title; null without one.
  AIPanelRef named(const std::string& title) const;

  // --- The user ------------------------------------------------------------------
  // Shows or hides the panel from the host's window menu or its tab; false
  // for a panel the host does not hold.
  bool userShow(AIPanelRef panel, bool shown);
  // Drags the panel's edge to a content of `size` points (kept within the
  // panel's limits, and only along a resizable panel's axes): the frame
  // changes, then the size handler runs. False for a panel not held or not
  // resizable.
  bool userResize(AIPanelRef panel, const AIPanelSize& size);
  // Opens the flyout menu (its pre-visibility handler runs); false without
  // a flyout menu.
  bool userOpenFlyout(AIPanelRef panel);
  // Opens the flyout and chooses its enabled item with this text; false
  // when there is no such item.
  bool userChooseFlyoutItem(AIPanelRef panel, const std::string& text);

  // Destroys every panel and menu left (Host::reset and unloading).
  void reset();

  // The host UI scale, to a multiple of 0.25.
  static double scale();

 private:
  Panels() = default;
  // Sizes the frame and content windows for the panel's size.
  static void layOut(AIPanelRef panel);
  void apply(AIPanelRef panel);

  std::vector<std::unique_ptr<_t_AIPanelOpaque>> panels_;
  std::vector<std::unique_ptr<_t_AIPanelFlyoutMenuOpaque>> menus_;
  SizeRequests sizeRequests_ = SizeRequests::kApply;
  uint64_t sizeDelayMs_ = 10;
  ai_int32 hostOwnedAnswer_ = 0;
};

}  // namespace vhost
