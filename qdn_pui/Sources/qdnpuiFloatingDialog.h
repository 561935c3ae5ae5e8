// A modeless captioned window over the host's main window that stays open
// while the user works: a native dialog (a WinMfcFloatingDialog made from
// dialog template 20) with a content area in which client code places
// widgets. It reports closing, activation and deactivation through
// callbacks. The product's deferred-alert window is one.
#pragma once

#include <afxwin.h>

#include <string>

#include "qdnaipGeometry.h"
#include "qdncoreCallback.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class Widget;
class WinMfcFloatingDialog;
class Window;

class FloatingDialog {
 public:
  // A hidden dialog with a content of `size` points, listed in the
  // toolkit state; without the state it has no window (widgets are only
  // listed, the title and size only stored).
  FloatingDialog(const std::string& title, const aip::Size& size);
  FloatingDialog(const FloatingDialog&) = delete;
  FloatingDialog& operator=(const FloatingDialog&) = delete;
  // Withdraws and unlists the dialog, deletes its callbacks, its content
  // window and its native window. The widgets are left to their owners.
  virtual ~FloatingDialog();

  // Lists the widget once and adds it to the content window; null is
  // ignored. The dialog does not own it.
  virtual void addWidget(Widget* widget);
  virtual void removeWidget(Widget* widget);
  virtual const utils::List<Widget*>& widgets() const;

  // Run after the native window handled WM_CLOSE (its close box), counted,
  // inside a host application context. The dialog owns it.
  virtual core::Callback* closeCallback() const;
  virtual void setCloseCallback(core::Callback* callback);
  // Run when the shown dialog is activated or deactivated. Nothing in the
  // toolkit sets them; the dialog owns what they hold.
  virtual core::Callback* activateCallback() const;
  virtual core::Callback* deactivateCallback() const;

  // The native window's text (the stored title without one).
  virtual std::string title() const;
  virtual void setTitle(const std::string& title);
  // The content size in points: the client area divided by the UI scale
  // (the stored size without a native window).
  virtual aip::Size size() const;
  // Resizes the content, keeping the top-left corner.
  virtual void setSize(const aip::Size& size);
  // Shows the native window; it is made hidden and hidden through it. The
  // windows and controls that Windows would not make before are made
  // first; when one cannot be made still, nothing shows and
  // __WindowNotMade is thrown. Nothing without the toolkit state.
  virtual void show();
  virtual bool isShown() const;
  // Takes the dialog off the screen with the pop-ups opened from its
  // widgets; the deletion does it too.
  void withdraw();

  // The content window (kind 4); null without a native window.
  virtual Window* window() const;
  virtual WinMfcFloatingDialog* platformWindow() const;

  // Redraws every listed floating dialog for the host's new UI
  // brightness.
  static void adjustBrightnessAll();

 protected:
  __OwnedCallback activateCallback_;
  __OwnedCallback deactivateCallback_;

 private:
  void createPlatformWindow(const std::string& title, const aip::Size& size);

  Window* window_ = nullptr;
  WinMfcFloatingDialog* peer_ = nullptr;
  std::string title_;
  aip::Size size_;
  utils::List<Widget*>* widgets_;
  __OwnedCallback closeCallback_;
  CFont font_;
};

}  // namespace pui
}  // namespace qdn
