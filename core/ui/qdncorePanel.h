// The public handle of a panel that the host docks, tabs and floats like its
// own panels, with icons, size limits and show, hide and resize callbacks.
// Widgets are added to it as to a dialog. Made hidden; shown and hidden by
// the host's own commands and by show and hide. It lives until destroy or
// its last handle.
//
// Every operation of an empty or destroyed handle (or of a handle that was
// given a dialog's record) answers false, null, an empty rectangle or a
// zero size, or does nothing.
#pragma once

#include <string>

#include "qdncoreCallback.h"
#include "qdncoreImageIDs.h"
#include "qdncoreRect.h"
#include "qdncoreSize.h"
#include "qdncoreWindow.h"

class CWnd;

namespace qdn {
namespace pui {
class Panel;
}  // namespace pui

namespace core {

class FloatingDialog;
class Flyout;
class ModalDialog;
class PopupMenu;

class Panel : public Window {
 public:
  // The panel icons of the plug-in's resources that stand in for ids left
  // 0: at 1x, 1.5x and 2x.
  static constexpr uint16_t kDefaultIcon1x = 2501;
  static constexpr uint16_t kDefaultIcon1_5x = 2502;
  static constexpr uint16_t kDefaultIcon2x = 2503;

  // An empty panel.
  Panel();
  // Shares the other panel's record.
  Panel(const Panel& other);
  // A hidden panel titled `title` with a content of `size` points, which
  // the user may widen and make taller as the flags say; its icons are the
  // 1x, 1.5x and 2x ids of both themes (0: the default icons). Empty
  // without the registry.
  Panel(const std::string& title, const Size& size, bool widthResizable, bool heightResizable,
        const ImageIDs& icons);
  // A handle of a toolkit panel: the one its window already has when there
  // is one; else a window of its own over it; a panel that no window made
  // gives a handle without a panel.
  explicit Panel(pui::Panel* toolkitPanel);
  ~Panel() override;

  Window* clone() const override;
  bool isVisible() const override;
  void show() override;
  // The Window steps, then the widget goes into the panel's content.
  bool addWidget(const Widget& widget) override;
  // Out of the panel's content, then the Window steps and their answer.
  bool removeWidget(const Widget& widget) override;
  // Redraws every widget of the content, then rebuilds the flyout menu.
  void update() override;
  // Shares the other window's record (a dialog's too, whose handle then
  // answers nothing of a panel); nothing on itself.
  virtual Panel& operator=(const Panel& other);
  virtual Panel& operator=(const ModalDialog& other);
  virtual Panel& operator=(const FloatingDialog& other);
  using Window::operator=;

  // Deletes the toolkit panel and unregisters the window: every handle of
  // it is empty from then on.
  virtual void destroy();
  // The panel's content window.
  virtual CWnd* platformWindow() const;
  virtual void hide();
  virtual void setVisible(bool visible);
  // The frame: its origin in screen pixels, its size in points.
  virtual Rect frame() const;
  // A new size (and origin); the content follows once the host applied it.
  virtual void setFrame(const Rect& frame);
  virtual void setSize(const Size& size);
  virtual void setHeight(double height);
  // The host's limits; the size of frame when it has none.
  virtual Size minimumSize() const;
  // Only for a panel with a resizable axis.
  virtual void setMinimumSize(const Size& size);
  virtual Size maximumSize() const;
  virtual void setMaximumSize(const Size& size);
  // The panel's flyout menu, kept by the panel (not the caller's); null
  // before setFlyout and without a toolkit panel.
  virtual Flyout* flyout() const;
  // The menu's rows become the host's flyout items ("-" a separator, each
  // row's enabled flag), its value-changed callback runs when the user
  // chooses one, and the check marks set on the detached flyout are set.
  // A later call replaces the flyout.
  virtual void setFlyout(const PopupMenu& menu);
  // Run when the host shows, hides and resizes the panel; the panel's.
  virtual Callback* showCallback() const;
  // The panel keeps a clone of `callback` (null clears it).
  virtual void setShowCallback(const Callback* callback);
  virtual Callback* hideCallback() const;
  virtual void setHideCallback(const Callback* callback);
  virtual Callback* resizeCallback() const;
  virtual void setResizeCallback(const Callback* callback);

 private:
  // The toolkit panel; null when empty or destroyed.
  pui::Panel* __panel() const;
};

// The toolkit panel behind a window handle; null unless the window is a
// panel.
pui::Panel* __toolkitPanel(const Window& window);

}  // namespace core
}  // namespace qdn
