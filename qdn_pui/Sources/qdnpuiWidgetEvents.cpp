/*
 * Turns events reported by native controls into runs of client callbacks, and keeps the values
 * client code reads meanwhile. An event operation passes through runGuarded, which raises a flag
 * for that event and watches for the widget's deletion, then through __OwnedCallback::run to
 * runCounted, which counts the run and enters the host context. Sources are recorded in two
 * places: the globals below for drag and reorder events, the toolkit state from uiGlobals() for
 * click, focus, blur and value events. Since a callback may delete its widget, the drag, drop and
 * reorder operations clear their members afterwards only when the widget is still there. Custom
 * mouse events run no client callback here; they keep a press state and call virtual hooks.
 */
#include "qdnpuiWidgetEvents.h"

#include "WinMfcUIScale.h"
#include "qdnaipIllustrator.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiDialogFrame.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

// The event operations below write these four before they test whether the widget is enabled or
// has a callback, and do not reset them afterwards. Between events they therefore still name the
// latest source, which may have been a disabled widget.
Widget* currentDragOverWidget = nullptr;
Widget* currentDropWidget = nullptr;
// Besides naming the source, this is the memory potentialReorder uses to tell whether the same
// widget asked last time.
Widget* currentReorderWidget = nullptr;
Widget* currentReorderDropWidget = nullptr;

namespace {

// Raises a running flag for as long as it lives, whether the callback
// returns or throws.
class Running {
 public:
  explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
  ~Running() { flag_ = false; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  bool& flag_;
};

// Runs the callback in a host application context with `running` raised;
// false once the callback deleted `widget`, whose flag (a member of it) is
// then left alone, as is everything else of it.
bool runGuarded(Widget* widget, bool& running, const __OwnedCallback& callback) {
  // Reached with null only from the focus, blur and value events, which do not stop when the cast
  // to Widget fails. There is nothing to watch then, so the flag is lowered unconditionally.
  if (!widget) {
    Running guard(running);
    callback.run();
    return true;
  }
  const Widget::Watch watch(widget);
  // Declared after the watch so that it is destroyed before it, while the watch can still be
  // asked. Being a destructor, it also lowers the flag when the callback throws.
  struct Lower {
    const Widget::Watch& watch;
    bool& running;
    ~Lower() {
      if (!watch.gone()) running = false;
    }
  } lower{watch, running};
  running = true;
  callback.run();
  // The answer is computed before Lower runs, so it tells of the widget only, not of the flag.
  return !watch.gone();
}

// Paths match only with the same ids in the same order and number: {"a", "b"} differs from both
// {"a"} and {"b", "a"}.
bool sameIds(const IdPath& a, const IdPath& b) { return a == b; }

// The last counted callback has returned: with the toolkit's state, its
// pop-ups decide when what was kept goes; without it nothing of the toolkit
// waits, and it goes now.
void toolkitCallbacksEnded() {
  if (__liveUIGlobals())
    BorderlessPanel::callbacksEnded();
  else
    core::__deleteKeptObjects();
}

// The comma expression installs the hook while this file's statics are initialised and yields true
// just to have a value to store; nothing reads the constant.
[[maybe_unused]] const bool toolkitHookSet = (core::__setCallbacksEndedHook(&toolkitCallbacksEnded), true);

}  // namespace

namespace {

// Counted, inside a host application context when there is a host; the
// run holds the callback (its owner may let go of it meanwhile).
template <class AnyCallback>
void runCounted(AnyCallback* callback) {
  if (!callback || core::__clientCallbacksStopped()) return;
  // Declared before the context so that it is destroyed after it: the host context is left first,
  // and only then does the run stop counting.
  const __CallbackRun scope(callback);
  aip::Illustrator* app = aip::Illustrator::instance();
  // Without a host there is no context to enter, yet the callback still runs and is still counted.
  if (!app) {
    callback->call();
    return;
  }
  // A plug-in shut down by the callback gave its contexts back as it went.
  const aip::AppContextScope context(app);
  callback->call();
}

}  // namespace

void __runInAppContext(core::Callback* callback) { runCounted(callback); }

void __runInAppContext(utils::Callback* callback) { runCounted(callback); }

Widget* currentClickWidget() {
  __UIGlobals* ui = uiGlobals();
  return ui ? ui->clickWidget : nullptr;
}

Widget* currentValueChangingWidget() {
  __UIGlobals* ui = uiGlobals();
  return ui ? ui->valueChangingWidget : nullptr;
}

Widget* currentValueChangedWidget() {
  __UIGlobals* ui = uiGlobals();
  return ui ? ui->valueChangedWidget : nullptr;
}

// --- ClickWidget -------------------------------------------------------------------------

ClickWidget::~ClickWidget() = default;

void ClickWidget::click() {
  // Tested before the source is recorded, so a click nested in this widget's own click callback
  // changes nothing.
  if (clickRunning_) return;
  __UIGlobals* ui = uiGlobals();
  if (!ui) return;
  // The mixin is not derived from Widget but sits beside it in the full class, so only a
  // dynamic_cast can cross over; it gives null when the object is no Widget.
  Widget* widget = dynamic_cast<Widget*>(this);
  // Recorded ahead of the checks below, so currentClickWidget also names a widget that is disabled
  // or has no callback.
  ui->clickWidget = widget;
  if (!widget || !widget->isEnabled() || !click_) return;
  runGuarded(widget, clickRunning_, click_);
}

core::Callback* ClickWidget::clickCallback() const { return click_.get(); }

void ClickWidget::setClickCallback(core::Callback* callback) { click_.replace(callback); }

void ClickWidget::doubleClick() {
  if (doubleClickRunning_) return;
  __UIGlobals* ui = uiGlobals();
  if (!ui) return;
  Widget* widget = dynamic_cast<Widget*>(this);
  ui->doubleClickWidget = widget;
  // When shared, the click callback runs under the double-click flag. The two flags are
  // independent, so a click arriving during a double click is not held back by it, and
  // ui->clickWidget is not updated here.
  const __OwnedCallback& callback = doubleClickShared_ ? click_ : doubleClick_;
  if (!widget || !widget->isEnabled() || !callback) return;
  runGuarded(widget, doubleClickRunning_, callback);
}

core::Callback* ClickWidget::doubleClickCallback() const {
  return doubleClickShared_ ? click_.get() : doubleClick_.get();
}

void ClickWidget::setDoubleClickCallback(core::Callback* callback) {
  // Setting a callback of its own ends the sharing; otherwise doubleClick would go on choosing the
  // click callback.
  doubleClickShared_ = false;
  doubleClick_.replace(callback);
}

void ClickWidget::shareClickCallback(bool shared) {
  doubleClickShared_ = shared;
  // The slot is emptied on sharing, so turning the sharing off later leaves the double click
  // without a callback until one is set.
  if (shared) doubleClick_.reset();
}

void ClickWidget::peerCreated() {}

// --- FocusableWidget and BlurrableWidget ---------------------------------------------------

FocusableWidget::~FocusableWidget() = default;

void FocusableWidget::focused() {
  if (running_) return;
  Widget* widget = dynamic_cast<Widget*>(this);
  // Without the toolkit state there is no record to compare with, so repeated reports each run the
  // callback. Unlike a click, focus does not ask whether the widget is enabled.
  if (__UIGlobals* ui = uiGlobals()) {
    if (ui->focusedWidget == widget) return;
    // Recorded even when no callback is set, because blurred accepts only the widget named here.
    ui->focusedWidget = widget;
  }
  if (!focus_) return;
  runGuarded(widget, running_, focus_);
}

core::Callback* FocusableWidget::focusCallback() const { return focus_.get(); }

void FocusableWidget::setFocusCallback(core::Callback* callback) { focus_.replace(callback); }

void FocusableWidget::peerCreated() {}

BlurrableWidget::~BlurrableWidget() = default;

void BlurrableWidget::blurred() {
  if (running_) return;
  // The held blur below returns before anything is recorded, so it does not use up the widget's
  // one blur; the real one can still run later.
  Widget* widget = dynamic_cast<Widget*>(this);
  // The focus passes to the widget's next control: the widget keeps it.
  if (widget && widget->holdsBlur()) return;
  if (__UIGlobals* ui = uiGlobals()) {
    // One blur per focus: only the focused widget blurs, and only once.
    if (ui->blurredWidget == widget || ui->focusedWidget != widget) return;
    ui->blurredWidget = widget;
  }
  if (!blur_) return;
  runGuarded(widget, running_, blur_);
}

core::Callback* BlurrableWidget::blurCallback() const { return blur_.get(); }

void BlurrableWidget::setBlurCallback(core::Callback* callback) { blur_.replace(callback); }

void BlurrableWidget::peerCreated() {}

// --- Value events ------------------------------------------------------------------------

ValueChangingWidget::~ValueChangingWidget() = default;

void ValueChangingWidget::valueChanging() {
  if (running_) return;
  // The source is recorded when the toolkit state exists, but the callback runs without it too,
  // and for a disabled widget as well.
  if (__UIGlobals* ui = uiGlobals()) ui->valueChangingWidget = dynamic_cast<Widget*>(this);
  if (!valueChanging_) return;
  runGuarded(dynamic_cast<Widget*>(this), running_, valueChanging_);
}

core::Callback* ValueChangingWidget::valueChangingCallback() const { return valueChanging_.get(); }

void ValueChangingWidget::setValueChangingCallback(core::Callback* callback) { valueChanging_.replace(callback); }

void ValueChangingWidget::peerCreated() {}

ValueChangedWidget::~ValueChangedWidget() = default;

void ValueChangedWidget::valueChanged() {
  if (running_) return;
  // Kept apart from the value-changing source and under a flag of its own, so a value-changed
  // event raised inside a value-changing callback still runs.
  if (__UIGlobals* ui = uiGlobals()) ui->valueChangedWidget = dynamic_cast<Widget*>(this);
  if (!valueChanged_) return;
  runGuarded(dynamic_cast<Widget*>(this), running_, valueChanged_);
}

core::Callback* ValueChangedWidget::valueChangedCallback() const { return valueChanged_.get(); }

void ValueChangedWidget::setValueChangedCallback(core::Callback* callback) { valueChanged_.replace(callback); }

void ValueChangedWidget::peerCreated() {}

// --- DroppableWidget and DraggableWidget -----------------------------------------------------

DroppableWidget::~DroppableWidget() = default;

bool DroppableWidget::isDroppable() const { return droppable_; }

// Only stored: dragOver and drop do not consult this flag, so whoever calls them has to ask
// isDroppable first.
void DroppableWidget::setDroppable(bool droppable) { droppable_ = droppable; }

core::Callback* DroppableWidget::dragOverCallback() const { return dragOver_.get(); }

void DroppableWidget::setDragOverCallback(core::Callback* callback) { dragOver_.replace(callback); }

aip::Point DroppableWidget::dragPoint() const { return dragPoint_; }

void DroppableWidget::dragOver(const aip::Point& point) {
  if (dragOverRunning_) return;
  Widget* widget = dynamic_cast<Widget*>(this);
  currentDragOverWidget = widget;
  if (!widget || !widget->isEnabled() || !dragOver_) return;
  // Read only while the callback runs, however it ends; a widget the
  // callback deleted is left alone.
  const Widget::Watch watch(widget);
  // Needs a watch of its own, as the one in runGuarded has ended by the time this runs. The
  // running flag is lowered first, then the point goes back to (0, 0).
  struct Reset {
    const Widget::Watch& watch;
    aip::Point& point;
    ~Reset() {
      if (!watch.gone()) point = aip::Point();
    }
  } reset{watch, dragPoint_};
  dragPoint_ = point;
  runGuarded(widget, dragOverRunning_, dragOver_);
}

core::Callback* DroppableWidget::dropCallback() const { return drop_.get(); }

void DroppableWidget::setDropCallback(core::Callback* callback) { drop_.replace(callback); }

std::string DroppableWidget::droppedText() const { return droppedText_; }

aip::Point DroppableWidget::dropPoint() const { return dropPoint_; }

void DroppableWidget::drop(const std::string& text, const aip::Point& point) {
  if (dropRunning_) return;
  Widget* widget = dynamic_cast<Widget*>(this);
  currentDropWidget = widget;
  if (!widget || !widget->isEnabled() || !drop_) return;
  // Read only while the callback runs, however it ends; a widget the
  // callback deleted is left alone.
  const Widget::Watch watch(widget);
  // Holds references to the members, not copies, so the watch must be asked before either is
  // touched. The early returns above come before any text is stored and leave nothing to clear.
  struct Reset {
    const Widget::Watch& watch;
    std::string& text;
    aip::Point& point;
    ~Reset() {
      if (watch.gone()) return;
      text.clear();
      point = aip::Point();
    }
  } reset{watch, droppedText_, dropPoint_};
  droppedText_ = text;
  dropPoint_ = point;
  runGuarded(widget, dropRunning_, drop_);
}

DraggableWidget::~DraggableWidget() = default;

bool DraggableWidget::isDraggable() const { return draggable_; }

// Only stored here, like the drag text: starting a drag is left to the caller that reads both.
void DraggableWidget::setDraggable(bool draggable) { draggable_ = draggable; }

std::string DraggableWidget::dragData() const { return dragData_; }

void DraggableWidget::setDragData(const std::string& data) { dragData_ = data; }

// --- ReorderableWidget ------------------------------------------------------------------------

ReorderableWidget::~ReorderableWidget() = default;

bool ReorderableWidget::isReorderable() const { return reorderable_; }

// Only stored: neither potentialReorder nor reorder tests it.
void ReorderableWidget::setReorderable(bool reorderable) { reorderable_ = reorderable; }

core::Callback* ReorderableWidget::potentialReorderCallback() const { return potentialReorder_.get(); }

void ReorderableWidget::setPotentialReorderCallback(core::Callback* callback) {
  potentialReorder_.replace(callback);
}

IdPath ReorderableWidget::potentialSource() const { return potentialSource_; }

IdPath ReorderableWidget::potentialTarget() const { return potentialTarget_; }

bool ReorderableWidget::isReorderAccepted() const { return accepted_; }

void ReorderableWidget::setReorderAccepted(bool accepted) { accepted_ = accepted; }

bool ReorderableWidget::potentialReorder(const IdPath& source, const IdPath& target) {
  if (potentialRunning_) return false;
  Widget* widget = dynamic_cast<Widget*>(this);
  // Read before it is overwritten. If another widget asked in between, the two differ and the
  // callback is asked again even for unchanged paths.
  Widget* previous = currentReorderWidget;
  currentReorderWidget = widget;
  if (!widget || !widget->isEnabled()) return false;
  // Nothing new under the pointer: the answer given last still holds.
  if (previous == widget && sameIds(source, potentialSource_) && sameIds(target, potentialTarget_)) return false;
  // Acceptance is the default and must be set before the callback, which refuses by calling
  // setReorderAccepted(false). Example: a move from {"a"} to {"b"} is refused; the same paths
  // again return false and leave the refusal standing, while a target {"c"} starts from accepted
  // again.
  accepted_ = true;
  potentialSource_ = source;
  potentialTarget_ = target;
  if (potentialReorder_) runGuarded(widget, potentialRunning_, potentialReorder_);
  // True means the question was new, not that the move is allowed; isReorderAccepted tells that.
  // No member is touched after the callback, which may have deleted the widget.
  return true;
}

// Leaves accepted_ and currentReorderWidget alone: emptied paths are enough to make the next
// non-empty pair count as new.
void ReorderableWidget::endPotentialReorder() {
  potentialSource_.clear();
  potentialTarget_.clear();
}

core::Callback* ReorderableWidget::reorderCallback() const { return reorder_.get(); }

void ReorderableWidget::setReorderCallback(core::Callback* callback) { reorder_.replace(callback); }

IdPath ReorderableWidget::reorderSource() const { return reorderSource_; }

IdPath ReorderableWidget::reorderTarget() const { return reorderTarget_; }

void ReorderableWidget::reorder(const IdPath& source, const IdPath& target) {
  if (reorderRunning_) return;
  Widget* widget = dynamic_cast<Widget*>(this);
  currentReorderDropWidget = widget;
  if (!widget || !widget->isEnabled() || !reorder_) return;
  reorderSource_ = source;
  reorderTarget_ = target;
  // A false answer means the widget is gone, and the paths with it, so nothing may be cleared.
  if (!runGuarded(widget, reorderRunning_, reorder_)) return;
  endPotentialReorder();
  reorderSource_.clear();
  reorderTarget_.clear();
}

// --- CustomEventsWidget ---------------------------------------------------------------------

CustomEventsWidget::CustomEventsWidget(int32_t ownerType) : ownerType_(ownerType) {}

CustomEventsWidget::~CustomEventsWidget() = default;

bool CustomEventsWidget::isMouseTracking() const { return mouseTracking_; }

bool CustomEventsWidget::isMouseDown() const { return mouseDown_; }

int32_t CustomEventsWidget::lastMouseAction() const { return lastMouseAction_; }

int32_t CustomEventsWidget::lastModifiers() const { return modifiers_; }

// Pixels per point, by which mouseDown and mouseMove divide. At a scale of 1.5 the pixel (150, 75)
// becomes the point (100, 50).
double CustomEventsWidget::scale() {
  Widget* widget = dynamic_cast<Widget*>(this);
  Window* window = widget ? widget->window() : nullptr;
  return window ? windowUIScale(window->nativeView()) : 1.0;
}

bool CustomEventsWidget::mouseDown(const aip::Point& point, int32_t modifiers) {
  const double s = scale();
  downPoint_ = aip::Point(point.x / s, point.y / s);
  currentPoint_ = downPoint_;
  modifiers_ = modifiers;
  // The points and modifiers are stored first so that the hook can read them. Tracking is read
  // only afterwards, so the hook can start a press by calling setMouseTracking(true); the object
  // must outlive the hook. The hook's own answer is not used.
  onMouseDown();
  if (mouseTracking_) {
    mouseDown_ = true;
    lastMouseAction_ = kNoAction;
  }
  return mouseTracking_;
}

bool CustomEventsWidget::mouseMove(const aip::Point& point, int32_t modifiers) {
  const double s = scale();
  currentPoint_ = aip::Point(point.x / s, point.y / s);
  modifiers_ = modifiers;
  if (mouseDown_) {
    // The first move away from the down point turns the press into a drag, and it stays one even
    // if the pointer comes back: from (10, 10) to (12, 10) and back again still ends as a drag.
    if (lastMouseAction_ == kNoAction && (currentPoint_.x != downPoint_.x || currentPoint_.y != downPoint_.y))
      lastMouseAction_ = kDrag;
    return onMouseDrag();
  }
  // A move without a press forgets the last action, so a click or drag can be read only until the
  // pointer next moves freely.
  if (lastMouseAction_ != kNoAction) lastMouseAction_ = kNoAction;
  return onMouseMove();
}

bool CustomEventsWidget::mouseUp(int32_t modifiers) {
  modifiers_ = modifiers;
  if (!mouseDown_) {
    lastMouseAction_ = kClick;
  } else if (lastMouseAction_ == kNoAction) {
    // Covers a press during which no mouseMove noted a drag. The points may still differ, since
    // recordPointer moves the current point without touching the action.
    lastMouseAction_ = (currentPoint_.x == downPoint_.x && currentPoint_.y == downPoint_.y) ? kClick : kDrag;
  }
  // Cleared before the hook, so onMouseUp sees the press as ended while lastMouseAction already
  // tells click from drag.
  mouseDown_ = false;
  return onMouseUp();
}

bool CustomEventsWidget::pressLost(int32_t modifiers) {
  modifiers_ = modifiers;
  // Relies on a drag already noted by mouseMove and does not compare the points. A press that had
  // not moved yields kNoAction, which keeps onMouseUp from taking it for a click.
  lastMouseAction_ = mouseDown_ && lastMouseAction_ == kDrag ? kDrag : kNoAction;
  mouseDown_ = false;
  return onMouseUp();
}

bool CustomEventsWidget::isMouseOver() const { return mouseOver_; }

void CustomEventsWidget::mouseInfo(aip::Point& down, aip::Point& current, aip::Rect& frame) {
  down = downPoint_;
  current = currentPoint_;
  Widget* widget = dynamic_cast<Widget*>(this);
  // An object that is no Widget gets a default rectangle; the two points are filled in either way.
  frame = widget ? widget->frame() : aip::Rect();
}

void CustomEventsWidget::setMouseTracking(bool tracking) { mouseTracking_ = tracking; }

// The defaults answer false, meaning not handled, so a class overrides only the hooks it needs.
bool CustomEventsWidget::onMouseDown() { return false; }
bool CustomEventsWidget::onMouseUp() { return false; }
bool CustomEventsWidget::onMouseMove() { return false; }
bool CustomEventsWidget::onMouseDrag() { return false; }
bool CustomEventsWidget::onDraw() { return false; }

void CustomEventsWidget::setMouseOver(bool over) { mouseOver_ = over; }

void CustomEventsWidget::recordPointer(const aip::Point& point, int32_t modifiers) {
  // Stored as given: the point is already in points, and dividing it by the scale as mouseMove
  // does would shrink it twice.
  currentPoint_ = point;
  modifiers_ = modifiers;
}

}  // namespace pui
}  // namespace qdn
