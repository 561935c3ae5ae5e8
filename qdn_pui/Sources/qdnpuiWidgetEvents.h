// The event mixins of the toolkit's widgets. A widget class inherits, beside
// Widget, one mixin per family of events it reports; each keeps the client's
// callbacks of that family and the flags that go with them. The peers call
// the event operations when their native control reports the event; the UI
// API sets the callbacks.
//
// Every event that runs a client callback follows one pattern: it returns at
// once while the same event already runs for this widget, records the widget
// as the event's source, checks its extra conditions, and runs the callback
// inside a host application context. A mixin owns its callbacks, each in a
// __OwnedCallback: a setter lets go of the callback it replaces (unless it
// is the same object) and the destructor of all of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdnaipGeometry.h"
#include "qdncoreCallback.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class Widget;

// Ids of entries from the root of a list's entry tree down to one entry.
typedef std::vector<std::string> IdPath;

// The sources of drag and drop events, read by client code while a callback
// runs (the colour well's drop also writes currentDropWidget).
extern Widget* currentDragOverWidget;
extern Widget* currentDropWidget;
extern Widget* currentReorderWidget;
extern Widget* currentReorderDropWidget;

// The toolkit state's latest click, value-changing and value-changed
// sources; null without the plug-in registry or the toolkit state.
Widget* currentClickWidget();
Widget* currentValueChangingWidget();
Widget* currentValueChangedWidget();

// The counted run of client callbacks, the deletion after them and the
// owner of a held callback are the framework's (qdncoreCallback.h); the
// toolkit uses them under its own names. Every message into one of its
// windows is counted where it enters (WinMfcCountedWindow.h); what was kept
// while messages and callbacks ran goes from the message loop once the
// outermost of them has returned (BorderlessPanel::deleteRetired).
using core::__CallbackRun;
using core::__callbackRunning;
using core::__deleteAfterAllRuns;
using core::__deleteAfterCallbacks;

// Runs `callback` (when not null) counted, between a push and a pop of a
// host application context. Every client callback of the toolkit runs
// through it, and so does every forwarding of a pop-up's mirror.
void __runInAppContext(core::Callback* callback);
// The same for a callback of the platform layer that a peer runs for its
// widget (a browser's readiness, a navigation's end).
void __runInAppContext(utils::Callback* callback);

// The framework's owner of a client callback, run inside a host application
// context.
class __OwnedCallback : public core::__OwnedCallback {
 public:
  using core::__OwnedCallback::letGo;
  // Runs the callback, when there is one, through __runInAppContext.
  void run() const { __runInAppContext(get()); }
  // A platform callback let go the same way.
  static void letGo(utils::Callback* callback) { core::__OwnedPlatformCallback::letGo(callback); }
};

class ClickWidget {
 public:
  ClickWidget() = default;
  ClickWidget(const ClickWidget&) = delete;
  ClickWidget& operator=(const ClickWidget&) = delete;
  virtual ~ClickWidget();

  // The click callback, when the widget is enabled. Does nothing at all
  // without the toolkit state.
  virtual void click();
  virtual core::Callback* clickCallback() const;
  virtual void setClickCallback(core::Callback* callback);
  // The same for the double-click callback.
  virtual void doubleClick();
  virtual core::Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(core::Callback* callback);
  // Called once a widget's native control is made; nothing here.
  virtual void peerCreated();

 protected:
  // Makes a double click run the click callback (its own slot emptied), or
  // nothing: for classes whose double click is one more click.
  void shareClickCallback(bool shared);

 private:
  bool clickRunning_ = false;
  __OwnedCallback click_;
  bool doubleClickRunning_ = false;
  bool doubleClickShared_ = false;
  __OwnedCallback doubleClick_;
};

class FocusableWidget {
 public:
  FocusableWidget() = default;
  FocusableWidget(const FocusableWidget&) = delete;
  FocusableWidget& operator=(const FocusableWidget&) = delete;
  virtual ~FocusableWidget();

  // The focus callback, unless the widget already is the toolkit state's
  // focused widget.
  virtual void focused();
  virtual core::Callback* focusCallback() const;
  virtual void setFocusCallback(core::Callback* callback);
  // Called once a widget's native control is made; nothing here.
  virtual void peerCreated();

 private:
  bool running_ = false;
  __OwnedCallback focus_;
};

class BlurrableWidget {
 public:
  BlurrableWidget() = default;
  BlurrableWidget(const BlurrableWidget&) = delete;
  BlurrableWidget& operator=(const BlurrableWidget&) = delete;
  virtual ~BlurrableWidget();

  // The blur callback, once per focus: only for the focused widget, and not
  // again while it is the latest blurred one.
  virtual void blurred();
  virtual core::Callback* blurCallback() const;
  virtual void setBlurCallback(core::Callback* callback);
  // Called once a widget's native control is made; nothing here.
  virtual void peerCreated();

 private:
  bool running_ = false;
  __OwnedCallback blur_;
};

class ValueChangingWidget {
 public:
  ValueChangingWidget() = default;
  ValueChangingWidget(const ValueChangingWidget&) = delete;
  ValueChangingWidget& operator=(const ValueChangingWidget&) = delete;
  virtual ~ValueChangingWidget();

  virtual void valueChanging();
  virtual core::Callback* valueChangingCallback() const;
  virtual void setValueChangingCallback(core::Callback* callback);
  // Called once a widget's native control is made; nothing here.
  virtual void peerCreated();

 private:
  bool running_ = false;
  __OwnedCallback valueChanging_;
};

class ValueChangedWidget {
 public:
  ValueChangedWidget() = default;
  ValueChangedWidget(const ValueChangedWidget&) = delete;
  ValueChangedWidget& operator=(const ValueChangedWidget&) = delete;
  virtual ~ValueChangedWidget();

  virtual void valueChanged();
  virtual core::Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(core::Callback* callback);
  // Called once a widget's native control is made; nothing here.
  virtual void peerCreated();

 private:
  bool running_ = false;
  __OwnedCallback valueChanged_;
};

class DroppableWidget {
 public:
  DroppableWidget() = default;
  DroppableWidget(const DroppableWidget&) = delete;
  DroppableWidget& operator=(const DroppableWidget&) = delete;
  virtual ~DroppableWidget();

  virtual bool isDroppable() const;
  virtual void setDroppable(bool droppable);
  virtual core::Callback* dragOverCallback() const;
  virtual void setDragOverCallback(core::Callback* callback);
  // The point of the drag while the drag-over callback runs; (0, 0) else.
  virtual aip::Point dragPoint() const;
  // The drag-over callback, when the widget is enabled.
  virtual void dragOver(const aip::Point& point);
  virtual core::Callback* dropCallback() const;
  virtual void setDropCallback(core::Callback* callback);
  // The dropped text and point while the drop callback runs; "" and (0, 0)
  // else.
  virtual std::string droppedText() const;
  virtual aip::Point dropPoint() const;
  // The drop callback, when the widget is enabled.
  virtual void drop(const std::string& text, const aip::Point& point);

 private:
  bool droppable_ = false;
  aip::Point dragPoint_;
  bool dragOverRunning_ = false;
  __OwnedCallback dragOver_;
  std::string droppedText_;
  aip::Point dropPoint_;
  bool dropRunning_ = false;
  __OwnedCallback drop_;
};

class DraggableWidget {
 public:
  DraggableWidget() = default;
  DraggableWidget(const DraggableWidget&) = delete;
  DraggableWidget& operator=(const DraggableWidget&) = delete;
  virtual ~DraggableWidget();

  virtual bool isDraggable() const;
  virtual void setDraggable(bool draggable);
  // The text a drag from the widget carries.
  virtual std::string dragData() const;
  virtual void setDragData(const std::string& data);

 private:
  bool draggable_ = false;
  std::string dragData_;
};

class ReorderableWidget {
 public:
  ReorderableWidget() = default;
  ReorderableWidget(const ReorderableWidget&) = delete;
  ReorderableWidget& operator=(const ReorderableWidget&) = delete;
  virtual ~ReorderableWidget();

  virtual bool isReorderable() const;
  virtual void setReorderable(bool reorderable);
  virtual core::Callback* potentialReorderCallback() const;
  virtual void setPotentialReorderCallback(core::Callback* callback);
  virtual IdPath potentialSource() const;
  virtual IdPath potentialTarget() const;
  // Whether the move under the pointer is allowed; the potential-reorder
  // callback may refuse it.
  virtual bool isReorderAccepted() const;
  virtual void setReorderAccepted(bool accepted);
  // Called during a drag over the list: false while its callback runs, for
  // a disabled widget, or when this widget asked last with the same paths;
  // otherwise stores the paths, accepts the move, runs the callback and
  // answers true.
  virtual bool potentialReorder(const IdPath& source, const IdPath& target);
  virtual core::Callback* reorderCallback() const;
  virtual void setReorderCallback(core::Callback* callback);
  virtual IdPath reorderSource() const;
  virtual IdPath reorderTarget() const;
  // Called on the drop: stores the paths, runs the reorder callback (when
  // the widget is enabled), then empties all four paths.
  virtual void reorder(const IdPath& source, const IdPath& target);
  // Called when a drag over the list ends, dropped or not: empties the
  // potential paths, so that the next drag asks the potential-reorder
  // callback again, wherever it goes.
  void endPotentialReorder();

 private:
  bool reorderable_ = false;
  bool accepted_ = true;
  IdPath potentialSource_;
  IdPath potentialTarget_;
  bool potentialRunning_ = false;
  __OwnedCallback potentialReorder_;
  IdPath reorderSource_;
  IdPath reorderTarget_;
  bool reorderRunning_ = false;
  __OwnedCallback reorder_;
};

class CustomEventsWidget {
 public:
  // The last mouse action.
  static constexpr int32_t kNoAction = 0;
  static constexpr int32_t kClick = 1;
  static constexpr int32_t kDrag = 2;

  // `ownerType` is the type code of the widget class.
  explicit CustomEventsWidget(int32_t ownerType);
  CustomEventsWidget(const CustomEventsWidget&) = delete;
  CustomEventsWidget& operator=(const CustomEventsWidget&) = delete;
  virtual ~CustomEventsWidget();

  virtual bool isMouseTracking() const;
  virtual bool isMouseDown() const;
  virtual int32_t lastMouseAction() const;
  // 1 Shift, 2 Alt, 4 Ctrl.
  virtual int32_t lastModifiers() const;
  // A press at `point` (pixels): stores it in points as down and current
  // point, runs onMouseDown, and with tracking on starts a press. Answers
  // the tracking flag.
  virtual bool mouseDown(const aip::Point& point, int32_t modifiers);
  // A release at the last point moved to: a click or, after a tracked press
  // that moved, a drag. Answers onMouseUp.
  virtual bool mouseUp(int32_t modifiers);
  // A press that ended without its release (the pointer taken from the
  // control: a callback hid it, another window took the pointer): a
  // mouse-up that is no click, a drag when the press had moved. Answers
  // onMouseUp.
  bool pressLost(int32_t modifiers);
  // A move to `point` (pixels): onMouseDrag while pressed, else
  // onMouseMove; answers the hook's answer.
  virtual bool mouseMove(const aip::Point& point, int32_t modifiers);
  virtual bool isMouseOver() const;
  // The down point, the current point (points) and the widget's frame.
  virtual void mouseInfo(aip::Point& down, aip::Point& current, aip::Rect& frame);
  virtual void setMouseTracking(bool tracking);

  // The hooks of a class; each answers whether it handled the event.
  virtual bool onMouseDown();
  virtual bool onMouseUp();
  virtual bool onMouseMove();
  virtual bool onMouseDrag();
  virtual bool onDraw();

  // Written by the peers.
  void setMouseOver(bool over);
  // The pointer where the peer first saw it, in points, without an event.
  void recordPointer(const aip::Point& point, int32_t modifiers);
  const aip::Point& currentPoint() const { return currentPoint_; }
  int32_t ownerType() const { return ownerType_; }
  // Takes over the other widget's mouse state (tracking, pressed and over
  // flags, down and current points, modifiers, last action).
  void copyMouseState(const CustomEventsWidget& other) {
    mouseTracking_ = other.mouseTracking_;
    mouseDown_ = other.mouseDown_;
    mouseOver_ = other.mouseOver_;
    downPoint_ = other.downPoint_;
    currentPoint_ = other.currentPoint_;
    modifiers_ = other.modifiers_;
    lastMouseAction_ = other.lastMouseAction_;
  }

 private:
  // The UI scale of the widget's window; 1.0 without one.
  double scale();

  bool mouseTracking_ = false;
  bool mouseDown_ = false;
  bool mouseOver_ = false;
  aip::Point downPoint_;
  aip::Point currentPoint_;
  int32_t modifiers_ = 0;
  int32_t ownerType_;
  int32_t lastMouseAction_ = kNoAction;
};

}  // namespace pui
}  // namespace qdn
