// The public handle of an application-modal dialog with up to two standard
// buttons along its bottom edge, a default button and a cancel button. A
// typical run: make it, add widgets, show it; once show returns, read
// dismissButton and the widgets' values. The same dialog can be shown again
// until destroy or its last handle deletes it.
//
// Every operation of an empty or destroyed handle answers false, 0, null,
// the empty string or a zero size, or does nothing.
#pragma once

#include <string>

#include "qdncoreCallback.h"
#include "qdncoreSize.h"
#include "qdncoreWindow.h"

namespace qdn {
namespace pui {
class ModalDialog;
class WinMfcModalDialog;
}  // namespace pui

namespace core {

class FloatingDialog;
class Panel;

class ModalDialog : public Window {
 public:
  // What a standard button looks like and does.
  class ButtonOptions {
   public:
    // Keeps a clone of `callback` (which may be null); an empty title means
    // the standard localised text.
    ButtonOptions(bool shown = false, const Callback* callback = nullptr, bool dismissesDialog = true,
                  const std::string& title = std::string());
    // A copy keeps a clone of the other's callback.
    ButtonOptions(const ButtonOptions& other);
    ButtonOptions& operator=(const ButtonOptions& other);
    // Deletes the callback.
    virtual ~ButtonOptions();

    bool shown;
    // Whether clicking the button ends the run.
    bool dismissesDialog;
    std::string title;
    Callback* callback;  // owned
  };

  // An empty dialog.
  ModalDialog();
  // Shares the other dialog's record.
  ModalDialog(const ModalDialog& other);
  // A dialog without standard buttons whose content is `size` points.
  ModalDialog(const std::string& title, const Size& size);
  // A dialog with the standard buttons the options show; the window is 60
  // points taller than the content for their row when either is shown.
  ModalDialog(const std::string& title, const Size& size, const ButtonOptions& defaultOptions,
              const ButtonOptions& cancelOptions);
  ~ModalDialog() override;

  Window* clone() const override;
  // Whether the dialog's window exists and is visible.
  bool isVisible() const override;
  // Runs the dialog modally; returns when it has ended.
  void show() override;
  // The Window steps, then the widget goes into the dialog's content.
  bool addWidget(const Widget& widget) override;
  // Out of the dialog's content, then the Window steps and their answer.
  bool removeWidget(const Widget& widget) override;
  // Redraws every widget of the content.
  void update() override;
  // Shares the other window's record, as a panel's assignment does; nothing
  // on itself or without the registry.
  virtual ModalDialog& operator=(const ModalDialog& other);
  virtual ModalDialog& operator=(const Panel& other);
  virtual ModalDialog& operator=(const FloatingDialog& other);
  using Window::operator=;

  // Deletes the toolkit dialog and unregisters the window: every handle of
  // it is empty from then on.
  virtual void destroy();
  // The dialog's native window.
  virtual pui::WinMfcModalDialog* platformWindow() const;
  // Ends a running dialog (dismissButton stays 0 unless a button ran).
  virtual void dismiss();
  // 1 when the default button (or Enter) ended the run, 2 the cancel button
  // (or Escape), 0 otherwise.
  virtual int32_t dismissButton() const;
  virtual std::string title() const;
  virtual void setTitle(const std::string& title);
  // The content size in points, without the standard buttons' row.
  virtual Size size() const;
  // Sets the content size; the standard buttons follow the corner.
  virtual void setSize(const Size& size);

 private:
  // The toolkit dialog; null when empty or destroyed.
  pui::ModalDialog* __dialog() const;
};

}  // namespace core
}  // namespace qdn
