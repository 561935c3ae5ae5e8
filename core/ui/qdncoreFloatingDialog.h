// The public handle of a modeless tool window with a caption that stays open
// beside the host's windows: make it, add widgets, show it; it is hidden by
// hide or by its close box (after which the close callback has run) and can
// be shown again until destroy or its last handle deletes it.
//
// Every operation of an empty or destroyed handle answers false, null, the
// empty string or a zero size, or does nothing.
#pragma once

#include <string>

#include "qdncoreCallback.h"
#include "qdncoreSize.h"
#include "qdncoreWindow.h"

namespace qdn {
namespace pui {
class FloatingDialog;
class WinMfcFloatingDialog;
}  // namespace pui

namespace core {

class ModalDialog;
class Panel;

class FloatingDialog : public Window {
 public:
  // An empty dialog.
  FloatingDialog();
  // Shares the other dialog's record.
  FloatingDialog(const FloatingDialog& other);
  // A hidden dialog whose content is `size` points.
  FloatingDialog(const std::string& title, const Size& size);
  ~FloatingDialog() override;

  Window* clone() const override;
  // Whether the dialog's window exists and is visible.
  bool isVisible() const override;
  // Shows the dialog when it is not shown.
  void show() override;
  // The Window steps, then the widget goes into the dialog's content.
  bool addWidget(const Widget& widget) override;
  // Out of the dialog's content, then the Window steps and their answer.
  bool removeWidget(const Widget& widget) override;
  // Redraws every widget of the content.
  void update() override;
  // Shares the other window's record, as a panel's assignment does; nothing
  // on itself or without the registry.
  virtual FloatingDialog& operator=(const FloatingDialog& other);
  virtual FloatingDialog& operator=(const Panel& other);
  virtual FloatingDialog& operator=(const ModalDialog& other);
  using Window::operator=;

  // Deletes the toolkit dialog and unregisters the window: every handle of
  // it is empty from then on.
  virtual void destroy();
  // The dialog's native window.
  virtual pui::WinMfcFloatingDialog* platformWindow() const;
  virtual void hide();
  virtual std::string title() const;
  virtual void setTitle(const std::string& title);
  // The content size in points (what setSize set).
  virtual Size size() const;
  virtual void setSize(const Size& size);
  // Run after the user closed the dialog with its close box; the dialog's.
  virtual Callback* closeCallback() const;
  // The dialog keeps a clone of `callback` (null clears it).
  virtual void setCloseCallback(const Callback* callback);
  // Run when the shown dialog is activated or deactivated; the dialog's.
  virtual Callback* activateCallback() const;
  virtual Callback* deactivateCallback() const;

 private:
  // The toolkit dialog; null when empty or destroyed.
  pui::FloatingDialog* __dialog() const;
};

}  // namespace core
}  // namespace qdn
