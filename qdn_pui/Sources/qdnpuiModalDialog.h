// A dialog box run modally on the host's UI thread: a titled native dialog
// (a WinMfcModalDialog made from dialog template 20), a content area in which
// client code places widgets, and up to two standard buttons along the
// bottom edge, the default button and the cancel button. Alerts are built on
// it, and so are the product's dialogs.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <string>

#include "qdnaipGeometry.h"
#include "qdncoreCallback.h"
#include "qdnpuiRunWatch.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class Button;
class Widget;
class WinMfcModalDialog;
class Window;

class ModalDialog {
 public:
  // What a standard button looks like and does.
  class ButtonOptions {
   public:
    // Hidden, dismissing, no text, no callback.
    ButtonOptions() = default;
    // Takes over `callback` (may be null).
    ButtonOptions(bool shown, bool dismisses, const std::string& text, core::Callback* callback);
    // A copy holds a clone of the other's callback.
    ButtonOptions(const ButtonOptions& other);
    ButtonOptions& operator=(const ButtonOptions& other);
    // Lets go of the callback (as __OwnedCallback does).
    virtual ~ButtonOptions();

    bool shown = false;
    // Whether pressing the button ends the dialog.
    bool dismisses = true;
    // Empty: the button gets the localised standard text.
    std::string text;
    // Run when the button is pressed; owned.
    core::Callback* callback = nullptr;
  };

  // The height the standard buttons' row adds to the content.
  static constexpr double kButtonRowHeight = 60.0;

  // A dialog without standard buttons. The first one acquires the host's
  // context and theme suites when they are not held yet.
  ModalDialog(const std::string& title, const aip::Size& contentSize);
  // A dialog with the standard buttons that the options show.
  ModalDialog(const std::string& title, const aip::Size& contentSize, const ButtonOptions& defaultOptions,
              const ButtonOptions& cancelOptions);
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;
  // Ends a visible dialog, unregisters it, deletes its buttons, callback
  // clones and content window, and destroys its native window. Client
  // widgets are left to their owners. A dialog deleted during its run (by
  // a callback of its own buttons, of Enter or Escape, or of a timer) ends
  // the run, and its windows and buttons, which the run and the event that
  // deleted it are still using, go once `show` has returned.
  virtual ~ModalDialog();

  // Runs the dialog modally; returns when it has ended (result() tells how).
  // Returns at once with result 0 without the toolkit state. The windows
  // and controls that Windows would not make before are made first; when
  // one cannot be made still, nothing shows and __WindowNotMade is thrown.
  // A run that fails leaves the dialog to run again on the next call.
  virtual void show();
  // 0 none, 1 the default button or Enter, 2 the cancel button, Escape or
  // the close box.
  virtual int32_t result() const;
  // Ends a visible dialog without touching the result; the pop-ups its
  // labels opened close with it.
  virtual void dismiss();
  // Whether the native dialog exists and is visible.
  virtual bool isShown() const;

  // The native dialog's text (the stored title without one).
  virtual std::string title() const;
  virtual void setTitle(const std::string& title);
  // The content size in points: the client area divided by the UI scale
  // (the stored size without a native dialog), less the button row.
  virtual aip::Size size() const;
  // Resizes the content, keeping the top-left corner; the standard buttons
  // keep their distance to the bottom-right corner.
  virtual void setSize(const aip::Size& size);

  // Lists the widget (once) and adds it to the content window; null is
  // ignored. The dialog does not own it.
  virtual void addWidget(Widget* widget);
  virtual void removeWidget(Widget* widget);
  // The client widgets and the standard buttons, in the order added.
  virtual const utils::List<Widget*>& widgets() const;

  virtual Button* defaultButton() const;
  virtual Button* cancelButton() const;
  // The content window (kind 2); null without a native dialog.
  virtual Window* contentWindow() const;
  // The native dialog; null when none could be made.
  virtual WinMfcModalDialog* peer() const;

  // The standard buttons' handlers; the peer calls them for Enter and
  // Escape as well. Each sets the result, runs the button's callback and,
  // when the button dismisses, ends a visible dialog.
  virtual void defaultPressed();
  virtual void cancelPressed();

  // Redraws every registered modal dialog for the host's new UI
  // brightness.
  static void adjustBrightnessAll();
  // The plug-in shuts down: every registered dialog's modal run ends and
  // its window hides, at once, so that nothing of it can be pressed, typed
  // into or painted once the host's suites are given back.
  static void endAllRuns();
  // The dialog's owner lets it go. A dialog in its modal run ends the run
  // and is deleted once `show` has returned (its loop, and perhaps one of
  // its own buttons' events, are on the stack); it forgets the client's
  // widgets at once, which may go before it. Otherwise it is deleted once
  // the running callbacks have returned (__deleteAfterCallbacks).
  static void release(ModalDialog* dialog);

 private:
  // Deletes the buttons, the widget list and the window: the destructor's,
  // and a constructor's that could not finish (memory ran out).
  void releaseParts();
  // The window, then the buttons; what was built of them goes again when
  // the building cannot finish.
  void build(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
             const ButtonOptions& cancelOptions);
  void buildWindow(const std::string& title, const aip::Size& size);
  void buildButtons(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                    const ButtonOptions& cancelOptions);
  Button* makeStandardButton(const aip::Point& origin, const ButtonOptions& options, const std::string& textKey,
                             void (ModalDialog::*handler)(), int32_t style);
  bool hasStandardButton() const { return defaultButton_ || cancelButton_; }
  // The showing's __makeDialogWhole: the windows made again from the peer
  // on, unless the dialog stands whole.
  void makeWhole();
  // Ends the modal run when the native dialog is visible, or inside `show`
  // before its run has shown it (its first field takes the focus first),
  // closing first the pop-ups opened from it (their runs are above its own).
  void endRun();

  // The windows, the standard buttons, the widget list and the font, taken
  // from the dialog: deleted (in that order of the buttons first) with it.
  struct Parts;
  Parts* takeParts();
  // Set on the stack by `show` and by the standard buttons' handlers, which
  // run client code that may delete the dialog.
  using Watch = __RunWatch<Parts>;

  Window* window_ = nullptr;
  WinMfcModalDialog* peer_ = nullptr;
  bool defaultDismisses_ = true;
  bool cancelDismisses_ = true;
  __OwnedCallback defaultCallback_;
  __OwnedCallback cancelCallback_;
  Button* defaultButton_ = nullptr;
  Button* cancelButton_ = nullptr;
  int32_t result_ = 0;
  // Set while show runs the modal loop.
  bool running_ = false;
  // Let go by its owner during its run: deleted once show returns.
  bool released_ = false;
  std::string title_;
  aip::Size size_;
  utils::List<Widget*>* widgets_ = nullptr;
  CFont font_;
  Watch* watch_ = nullptr;
};

}  // namespace pui
}  // namespace qdn
