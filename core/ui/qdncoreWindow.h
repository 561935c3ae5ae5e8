// The public window handle: the base of the handles of panels, modal
// dialogs and floating dialogs. A window keeps handles of the widgets client
// code added to it (which keeps those widgets alive while they are in it),
// its tab order and its kind, and owns its toolkit window. Copies share one
// record, registered by a process-wide id while it is live.
//
// Every operation of an empty handle answers its neutral value (false, 0,
// null, an empty list, a UI scale of 1) or does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "qdncoreSharedRecord.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace pui {
class Panel;
class Widget;
}  // namespace pui

namespace core {

class TabOrder;
class __IntWindowContainer;

// Public window type codes (the answer of Window::windowType).
enum WindowType : int32_t {
  WindowTypeNone = 0,
  WindowTypeControlBar = 10,
  WindowTypeModalDialog = 20,
  WindowTypePanel = 30,
  WindowTypeFloatingDialog = 40,
};

typedef std::vector<std::shared_ptr<Widget>> WidgetVector;

class Window {
 public:
  // An empty window.
  Window();
  // Shares the other window's record.
  Window(const Window& other);
  // Releases the record; the last handle unregisters it and deletes it, with
  // the toolkit window, the tab order and the window's widget handles.
  virtual ~Window();

  // A new handle of the same class sharing the record; the caller owns it.
  virtual Window* clone() const = 0;
  // True without data or toolkit window (also after a subclass's destroy).
  virtual bool isEmpty() const;
  // The window's type code; WindowTypeNone when it has no kind.
  virtual int32_t windowType() const;
  // Both handles share one record, or neither has data.
  virtual bool operator==(const Window& other) const;
  virtual bool operator!=(const Window& other) const;
  virtual bool isVisible() const = 0;
  virtual void show() = 0;
  // The widgets added, in order (each shared once more).
  virtual WidgetVector widgets() const;
  // Keeps a clone of `widget` and records this window in it; false when
  // empty, when the widget is empty or when an equal widget is in the
  // window already. Subclasses also add the toolkit widget to their toolkit
  // window.
  virtual bool addWidget(const Widget& widget);
  // Forgets the widget; false when empty or when no equal widget is in the
  // window.
  virtual bool removeWidget(const Widget& widget);
  // addWidget (removeWidget) for each widget of `other` in order; false at
  // the first refusal, the earlier ones staying done.
  virtual bool addWidgets(const Window& other);
  virtual bool removeWidgets(const Window& other);
  // The window's tab order, the window's; null when empty.
  virtual TabOrder* tabOrder() const;
  virtual void update() = 0;
  // Dialogs: the DPI bucket of the content window (2, 1.5, 1.25 or 1);
  // otherwise 1.
  virtual double uiScale() const;
  // Shares the other window's record when it is a handle of the same class
  // (as that class's own assignment does); otherwise nothing.
  virtual Window& operator=(const Window& other);

 protected:
  // A live window of `type` (the subclass then makes its toolkit window and
  // hands it to __setToolkitWindow); empty without the registry.
  explicit Window(int32_t type);
  // Gives the record the toolkit window, which it deletes with `deleter`.
  // When the record goes while a callback runs, `withdraw` takes the window
  // off the screen at once and only the deletion waits.
  void __setToolkitWindow(void* toolkitWindow, void (*deleter)(void*), void (*withdraw)(void*) = nullptr);
  // Deletes the toolkit window and unregisters the record: every handle of
  // it is empty from then on. Its widgets stay until the last handle goes.
  void __destroyToolkitWindow();
  // The toolkit window when the window is of `kind`; null otherwise.
  void* __toolkitWindow(int32_t kind) const;
  // The body of every class's assignment; nothing for the handle that the
  // window's widgets name (Widget::window).
  void __assign(const Window& other);
  // The handle of the record that lives exactly as long as the record and
  // counts for nothing (made on first use); the widgets' data name it as
  // their window. Null for an empty handle.
  Window* __self();
  // The subclasses' addWidget: Window::addWidget, then `attach` given the
  // toolkit widget to add it to the toolkit window. A widget that the
  // toolkit could not take (memory ran out) is not kept either, and the
  // failure goes on to the caller.
  bool __addAttachedWidget(const Widget& widget, const std::function<void(pui::Widget*)>& attach);
  // The subclasses' removeWidget: the widget leaves this window's list
  // first, then `detach` takes the toolkit widget out of the toolkit
  // window. What the toolkit's removal runs of the client (the blur of a
  // focused widget) finds the removal whole, and what it does (adding the
  // widget again) holds. The window's handle of the widget lives until
  // `detach` has returned. False, with nothing done, when the window did
  // not list the widget.
  bool __removeDetachedWidget(const Widget& widget, const std::function<void(pui::Widget*)>& detach);

  __SharedRecordRef<__IntWindowContainer> __container;

 private:
  // The record deletes the clone it keeps for the widgets' data.
  friend class __IntWindowData;
  friend pui::Panel* __toolkitPanel(const Window& window);
};

}  // namespace core
}  // namespace qdn
