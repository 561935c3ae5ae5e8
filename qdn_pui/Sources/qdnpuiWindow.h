// The toolkit's container of widgets over one native view. Every container
// (host panel, modal dialog, floating dialog, borderless panel) owns one:
// it makes the native view inside its own window, wraps it in a Window and
// sets the kind. Adding a widget attaches it, which makes its peer in the
// view.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "qdnaipGeometry.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class Widget;

// The window property of the content view of a panel, modal dialog or
// floating dialog: the address of the container.
extern const char* const kWindowIdProperty;  // "QDN_PUI_WINDOW_ID"

class Window {
 public:
  // Kinds of container; a window is 0 until its container sets it.
  static constexpr int32_t kBorderlessPanel = -1;
  static constexpr int32_t kBare = 0;
  static constexpr int32_t kPanel = 1;
  static constexpr int32_t kModalDialog = 2;
  static constexpr int32_t kControlBar = 3;
  static constexpr int32_t kFloatingDialog = 4;

  // `nativeView` (may be null) is not owned, but its window is destroyed
  // with this object.
  explicit Window(CWnd* nativeView);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // The widgets live on, detached, with what the user gave their controls
  // (keepUserInput); the view's window is destroyed.
  virtual ~Window();

  // Each widget of the window keeps what the user gave its control, for
  // its readers and its next control: what an owner runs before the
  // window's native windows go ahead of the window (a host panel's). It
  // raises nothing: a widget whose copy fails keeps what it held before.
  void keepUserInput() noexcept;

  virtual CWnd* nativeView() const;
  // The view's window rectangle in screen pixels; empty without a view.
  virtual aip::Rect frame() const;
  // Attaches the widget (making its peer) and lists it; a widget already
  // listed here is only raised. Peers go on top of their siblings, except a
  // box's, which stays below the widgets added after it.
  virtual void addWidget(Widget* widget);
  // Detaches the widget, unlists it and destroys its peer's window (the
  // peer object stays with the widget, which may be added again).
  virtual void removeWidget(Widget* widget);
  virtual const utils::List<Widget*>& widgets() const;
  virtual int32_t kind() const;
  // Every listed widget's brightnessChanged, in order.
  virtual void brightnessChanged();
  // Whether the view's window placement shows it; false without a view.
  virtual bool isShown() const;
  // Every listed widget's update.
  virtual void updateAll();
  // LOGPIXELSY / 96 of the view, in steps: 2, 1.5, 1.25 or 1. Widget
  // geometry does not use it (it leaves out the host's UI scale).
  virtual double dpiScale() const;

  // The step of every container that leaves the screen: the pop-ups opened
  // from the widgets of its window close, and those opened from them in
  // turn (a modal one's run is above the container's own).
  void closePopups() const;

  // Set by the container right after it made the window.
  void setKind(int32_t kind);

 private:
  // A destroyed widget takes itself off the list.
  friend class Widget;

  utils::List<Widget*>* widgets_;
  CWnd* nativeView_;
  int32_t kind_ = kBare;
};

}  // namespace pui
}  // namespace qdn
