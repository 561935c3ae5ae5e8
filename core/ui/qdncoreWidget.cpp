/*
 * Implements the handle base class on top of the toolkit's widgets. Handles that share a widget
 * point to one counted container, whose data holds the toolkit widget and whether it is to be
 * deleted with the data. The registry maps widget ids to containers, so that wrapPUIWidget can
 * find the container a widget already has. The last handle to let go takes the registry entry out
 * and deletes the container. The operations look the toolkit widget up through the container and
 * forward to it, or answer a neutral value when there is none.
 */
#include "qdncoreWidget.h"

#include <memory>

#include <typeinfo>

#include "qdncoreBox.h"
#include "qdncoreButton.h"
#include "qdncoreCheckbox.h"
#include "qdncoreColorWell.h"
#include "qdncoreColumnView.h"
#include "qdncoreComboBox.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreHierarchicalColumnView.h"
#include "qdncoreHierarchicalView.h"
#include "qdncoreLabel.h"
#include "qdncoreListView.h"
#include "qdncorePopupMenu.h"
#include "qdncoreRadioButton.h"
#include "qdncoreSlider.h"
#include "qdncoreStepper.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "qdncoreWebView.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiBox.h"
#include "qdnpuiCustomWidget.h"
#include "qdnpuiLabel.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace core {

// Keeps the public type numbers independent of the toolkit's. A toolkit box made as a divider also
// comes out as WidgetTypeBox, and a toolkit type not listed here as WidgetTypeNone. A new widget
// class needs a case here and one in newHandleOf.
WidgetType publicWidgetType(int32_t toolkitType) {
  switch (toolkitType) {
    case pui::Widget::kBox: return WidgetTypeBox;
    case pui::Widget::kButton: return WidgetTypeButton;
    case pui::Widget::kCheckbox: return WidgetTypeCheckbox;
    case pui::Widget::kColumnView: return WidgetTypeColumnView;
    case pui::Widget::kComboBox: return WidgetTypeComboBox;
    case pui::Widget::kColorWell: return WidgetTypeColorWell;
    case pui::Widget::kCustomWidget: return WidgetTypeCustomWidget;
    case pui::Widget::kHierColumnView: return WidgetTypeHierarchicalColumnView;
    case pui::Widget::kHierarchicalView: return WidgetTypeHierarchicalView;
    case pui::Widget::kLabel: return WidgetTypeLabel;
    case pui::Widget::kListView: return WidgetTypeListView;
    case pui::Widget::kPopupMenu: return WidgetTypePopupMenu;
    case pui::Widget::kRadioButton: return WidgetTypeRadioButton;
    case pui::Widget::kSlider: return WidgetTypeSlider;
    case pui::Widget::kStepper: return WidgetTypeStepper;
    case pui::Widget::kTextField: return WidgetTypeTextField;
    case pui::Widget::kTextView: return WidgetTypeTextView;
    case pui::Widget::kWebView: return WidgetTypeWebView;
    default: return WidgetTypeNone;
  }
}

namespace {

// The one test for an empty handle: no container (after __release), a container without data, and
// data without a widget all give null.
pui::Widget* toolkitWidget(const __IntWidgetContainer* container) {
  return container && container->data ? container->data->widget : nullptr;
}

// Boxes, labels and web views take neither focus nor blur callbacks.
bool takesFocusCallbacks(pui::Widget* widget) {
  // Dereferences widget without a test; the callers check for null first.
  const int32_t type = widget->type();
  return type != pui::Widget::kBox && type != pui::Widget::kLabel && type != pui::Widget::kWebView;
}

// While the UI API deletes a toolkit widget, list and tree widgets must not
// delete their rows: the rows made through entry handles belong to those
// handles. The flags are put back as they were.
class KeepEntries {
 public:
  // Guards may nest, as when __release holds one and the deletion inside it makes another. With
  // flags of 1, the outer guard saves 1 and sets 0; the inner one saves 0 and puts 0 back; the
  // outer one then restores 1. Without UI globals the guard does nothing.
  KeepEntries() : globals_(pui::uiGlobals()) {
    if (!globals_) return;
    saved_[0] = globals_->entriesOwned;
    saved_[1] = globals_->columnEntriesOwned;
    saved_[2] = globals_->treeEntriesOwned;
    saved_[3] = globals_->treeColumnEntriesOwned;
    globals_->entriesOwned = globals_->columnEntriesOwned = globals_->treeEntriesOwned =
        globals_->treeColumnEntriesOwned = 0;
  }
  // A copy would write the saved flags a second time when it is destroyed, possibly over values
  // set in between.
  KeepEntries(const KeepEntries&) = delete;
  KeepEntries& operator=(const KeepEntries&) = delete;
  ~KeepEntries() {
    if (!globals_) return;
    globals_->entriesOwned = saved_[0];
    globals_->columnEntriesOwned = saved_[1];
    globals_->treeEntriesOwned = saved_[2];
    globals_->treeColumnEntriesOwned = saved_[3];
  }

 private:
  pui::__UIGlobals* globals_;
  uint8_t saved_[4] = {1, 1, 1, 1};
};

void deleteToolkitWidget(void* widget) {
  // Has its own guard although __release holds one: the deletion may be put off until callbacks
  // are done, when the guard in __release is already gone.
  const KeepEntries keep;
  // The pointer must have been a pui::Widget* when it became void*; one converted from a derived
  // class pointer might not cast back to the right address.
  delete static_cast<pui::Widget*>(widget);
}

// A label's or custom widget's pop-up leaves the screen with the widget's
// record, as the widget's deletion would take it.
void withdrawToolkitWidget(void* widget) {
  auto* toolkit = static_cast<pui::Widget*>(widget);
  // Widgets of the other classes match neither cast and are left as they are.
  if (auto* label = dynamic_cast<pui::Label*>(toolkit))
    label->setPopupPanel(nullptr);
  else if (auto* custom = dynamic_cast<pui::CustomWidget*>(toolkit))
    custom->setPopupPanel(nullptr);
}

}  // namespace

// A callback of the widget may be running: its event still uses the widget.
__IntWidgetData::~__IntWidgetData() {
  // Data made by wrapPUIWidget does not own its widget, so it goes without touching the toolkit's
  // object.
  if (owns) pui::__deleteAfterCallbacks(widget, deleteToolkitWidget, withdrawToolkitWidget);
}

// --- Construction and release ------------------------------------------------------

Widget::Widget() : __container(new __IntWidgetContainer) {}

// The fresh container is replaced by the other handle's in __share. It stays only when the other
// handle has no container, and the copy is then a valid empty handle.
Widget::Widget(const Widget& other) : __container(new __IntWidgetContainer) { __share(other); }

Widget::~Widget() { __release(); }

void Widget::__adopt(pui::Widget* toolkit) {
  // The toolkit widget is this handle's from the start: when memory runs
  // out on the way it goes, and the handle keeps what it had.
  std::unique_ptr<pui::Widget> owned(toolkit);
  CoreGlobals* registry = coreGlobals();
  // Leaving here deletes the toolkit widget through `owned`, so a caller can pass a new widget
  // without checking whether it was taken.
  if (!registry || !__container || !toolkit) return;
  // From here the data owns the widget, so `owned` lets go right after. If a later step throws,
  // the data's destructor disposes of the widget; with both as owners it would be deleted twice.
  std::unique_ptr<__IntWidgetData> data(new __IntWidgetData(toolkit, true));
  owned.release();
  // The registry key is the id cut to 16 bits: an id of -1 gives 65535, not 4294967295. __release
  // and wrapPUIWidget cut it in the same way; a different conversion in one of them would miss the
  // entry.
  const uint32_t id = static_cast<uint16_t>(toolkit->id());
  // An entry already under this id is removed first, so that the id leads to this container.
  registry->widgets.erase(id);
  registry->widgets.add(id, __container);
  // The data is exchanged inside the container, so the handles that share it all see the new
  // widget. The old data goes only after the registry calls that might throw.
  delete __container->data;
  __container->data = data.release();
}

void Widget::__share(const Widget& other) {
  if (!__container || !other.__container || other.__container == __container) return;
  // Deletes this handle's container without looking at its count, so no other handle may share it.
  // That holds in the copy constructor, where it has just been made; __assign is the way for a
  // handle already in use.
  delete __container;
  __container = other.__container;
  ++__container->count;
}

// The count is given back with or without the registry: a handle that
// outlives the plug-in (its registry is out of reach from then on, and its
// map is never read again) still deletes the container when it is the last.
void Widget::__release() {
  // A handle already released has no container, so a second call does nothing.
  if (!__container) return;
  CoreGlobals* registry = coreGlobals();
  // Must live until after the container is deleted below, since that can delete the toolkit widget
  // and, with the flags set, its rows.
  KeepEntries keep;
  // A count of 2 drops to 1 and the container stays for the other handle; a count of 1 drops to 0
  // and it is deleted.
  if (--__container->count < 1) {
    pui::Widget* widget = toolkitWidget(__container);
    // The id has to be read while the widget still exists, so the registry entry goes before the
    // container.
    if (registry && widget) registry->widgets.erase(static_cast<uint16_t>(widget->id()));
    delete __container;
  }
  __container = nullptr;
}

void Widget::__assign(const Widget& other) {
  // Unlike __share, assignment needs the registry: without it the handle keeps what it had. A
  // handle that has no container cannot be given one here either.
  if (&other == this || !coreGlobals() || !__container || !other.__container) return;
  if (other.__container == __container) return;
  // Counted before the old container is released, so the new one is held throughout.
  ++other.__container->count;
  __release();
  __container = other.__container;
}

// Assigning through the base class shares as the class's own assignment
// does when both handles are of one class; a button never becomes a label.
Widget& Widget::operator=(const Widget& other) {
  // The exact classes are compared, not whether one derives from the other. Assigning a Divider
  // handle to a Box handle through Widget& therefore changes nothing, and nothing reports it.
  if (typeid(*this) == typeid(other)) __assign(other);
  return *this;
}

namespace {

// A new empty handle of the public class of the toolkit widget; null for a
// type without one. A toolkit box is a Divider when it is made as one.
Widget* newHandleOf(pui::Widget* widget) {
  switch (widget->type()) {
    case pui::Widget::kBox: {
      auto* box = dynamic_cast<pui::Box*>(widget);
      if (!box) return nullptr;
      // The cast gives both branches of the conditional a common type, Widget*.
      return box->isDivider() ? static_cast<Widget*>(new Divider) : new Box;
    }
    case pui::Widget::kButton: return new Button;
    case pui::Widget::kCheckbox: return new Checkbox;
    case pui::Widget::kColorWell: return new ColorWell;
    case pui::Widget::kColumnView: return new ColumnView;
    case pui::Widget::kComboBox: return new ComboBox;
    case pui::Widget::kCustomWidget: return new CustomWidget;
    case pui::Widget::kHierColumnView: return new HierarchicalColumnView;
    case pui::Widget::kHierarchicalView: return new HierarchicalView;
    case pui::Widget::kLabel: return new Label;
    case pui::Widget::kListView: return new ListView;
    case pui::Widget::kPopupMenu: return new PopupMenu;
    case pui::Widget::kRadioButton: return new RadioButton;
    case pui::Widget::kSlider: return new Slider;
    case pui::Widget::kStepper: return new Stepper;
    case pui::Widget::kTextField: return new TextField;
    case pui::Widget::kTextView: return new TextView;
    case pui::Widget::kWebView: return new WebView;
    default: return nullptr;
  }
}

}  // namespace

// Gives the caller a new empty handle and, separately, the container that belongs to the widget;
// the two are not joined here and the count is not raised. With no registry or no widget both
// outputs stay untouched, while a toolkit type without a public class sets handle to null.
bool wrapPUIWidget(pui::Widget* widget, Widget*& handle, __IntWidgetContainer*& container) {
  CoreGlobals* registry = coreGlobals();
  if (!registry || !widget) return false;
  handle = newHandleOf(widget);
  // Tested before the container is looked up, so that an unknown type leaves no container behind.
  if (!handle) return false;
  // A registered widget gets its existing container back, so a new handle can share its data with
  // the handles already there. A null entry counts as not registered.
  if (registry->widgets.get(static_cast<uint16_t>(widget->id()), container) && container) return true;
  container = new __IntWidgetContainer;
  // No handle holds the new container yet, so the count starts at 0 and the caller has to count
  // the handle it attaches. The container is not entered in the registry here.
  container->count = 0;
  // The false marks the widget as not owned: it belongs to the toolkit side and outlives this
  // data.
  container->data = new __IntWidgetData(widget, false);
  return true;
}

pui::Widget* __toolkitObject(const Widget& widget) { return toolkitWidget(widget.__container); }

// --- Operations ----------------------------------------------------------------------

CWnd* Widget::platformWidget() const {
  pui::Widget* widget = toolkitWidget(__container);
  return widget ? widget->platformWidget() : nullptr;
}

bool Widget::isEmpty() const { return !toolkitWidget(__container); }

// Two empty handles are equal, and an empty one never equals a full one. Full handles compare by
// widget id and not by container, so handles with separate containers over one widget are still
// equal.
bool Widget::operator==(const Widget& other) const {
  if (!__container) return !other.__container;
  if (!other.__container) return false;
  if (!__container->data) return !other.__container->data;
  if (!other.__container->data) return false;
  pui::Widget* mine = __container->data->widget;
  pui::Widget* theirs = other.__container->data->widget;
  if (!mine || !theirs) return !mine && !theirs;
  return mine->id() == theirs->id();
}

bool Widget::operator!=(const Widget& other) const { return !(*this == other); }

int32_t Widget::type() const {
  pui::Widget* widget = toolkitWidget(__container);
  return widget ? publicWidgetType(widget->type()) : WidgetTypeNone;
}

// Read from the shared data and not asked of the toolkit widget, so handles that share a container
// give the same window.
Window* Widget::window() const { return __container && __container->data ? __container->data->window : nullptr; }

Rect Widget::frame() const {
  pui::Widget* widget = toolkitWidget(__container);
  // The cast selects the Rect constructor that takes the toolkit's geo::Rect.
  return widget ? Rect(static_cast<const geo::Rect&>(widget->frame())) : Rect();
}

void Widget::setFrame(const Rect& frame) {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->setFrame(frame.syncedImpl());
}

void Widget::offset(double dx, double dy) {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->offset(dx, dy);
}

std::string Widget::text() const {
  pui::Widget* widget = toolkitWidget(__container);
  return widget ? widget->text() : std::string();
}

void Widget::setText(const std::string& text) {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->setText(text);
}

bool Widget::isEnabled() const {
  pui::Widget* widget = toolkitWidget(__container);
  return widget && widget->isEnabled();
}

void Widget::setEnabled(bool enabled) {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->setEnabled(enabled);
}

bool Widget::isVisible() const {
  pui::Widget* widget = toolkitWidget(__container);
  return widget && widget->isVisible();
}

void Widget::setVisible(bool visible) {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->setVisible(visible);
}

void Widget::setPosition(const Point& origin) {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->setPosition(aip::Point(origin.x, origin.y));
}

void Widget::setSize(const Size& size) {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->setSize(aip::Size(size.width, size.height));
}

void Widget::setWidth(double width) {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->setWidth(width);
}

void Widget::setHeight(double height) {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->setHeight(height);
}

bool Widget::hasFocus() const {
  pui::Widget* widget = toolkitWidget(__container);
  return widget && widget->hasFocus();
}

void Widget::focus() {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->focus();
}

Callback* Widget::focusCallback() const {
  pui::Widget* widget = toolkitWidget(__container);
  // The type is tested as well as the class: a box, label or web view answers null even if its
  // toolkit class would pass the cast below.
  if (!widget || !takesFocusCallbacks(widget)) return nullptr;
  auto* focusable = dynamic_cast<pui::FocusableWidget*>(widget);
  return focusable ? focusable->focusCallback() : nullptr;
}

void Widget::setFocusCallback(const Callback& callback) {
  pui::Widget* widget = toolkitWidget(__container);
  if (!widget || !takesFocusCallbacks(widget)) return;
  // The clone is made only when the widget can take it, so a refused call allocates nothing. The
  // callback comes by reference, so there is no null to pass for removing one.
  if (auto* focusable = dynamic_cast<pui::FocusableWidget*>(widget)) focusable->setFocusCallback(callback.clone());
}

void Widget::blur() {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->blur();
}

Callback* Widget::blurCallback() const {
  pui::Widget* widget = toolkitWidget(__container);
  if (!widget || !takesFocusCallbacks(widget)) return nullptr;
  // Blur has a toolkit interface of its own, apart from FocusableWidget, but the same type test
  // guards both.
  auto* blurrable = dynamic_cast<pui::BlurrableWidget*>(widget);
  return blurrable ? blurrable->blurCallback() : nullptr;
}

void Widget::setBlurCallback(const Callback& callback) {
  pui::Widget* widget = toolkitWidget(__container);
  if (!widget || !takesFocusCallbacks(widget)) return;
  // As with focus, the toolkit gets a clone, so the caller's callback object stays the caller's.
  if (auto* blurrable = dynamic_cast<pui::BlurrableWidget*>(widget)) blurrable->setBlurCallback(callback.clone());
}

std::string Widget::tooltip() const {
  pui::Widget* widget = toolkitWidget(__container);
  return widget ? widget->tooltip() : std::string();
}

void Widget::setTooltip(const std::string& tooltip) {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->setTooltip(tooltip);
}

void Widget::update() {
  if (pui::Widget* widget = toolkitWidget(__container)) widget->update();
}

}  // namespace core
}  // namespace qdn
