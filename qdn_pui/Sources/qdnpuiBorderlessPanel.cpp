#include "qdnpuiBorderlessPanel.h"

#include <algorithm>
#include <exception>
#include <map>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "WinMfcBorderlessPanel.h"
#include "WinMfcUIScale.h"
#include "WinMfcView.h"
#include "qdnaipIllustrator.h"
#include "qdnaipScheduledCallback.h"
#include "qdnplatTimer.h"
#include "qdnpuiBox.h"
#include "qdnpuiButton.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiColorWell.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiCustomWidget.h"
#include "qdnpuiDialogFrame.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiEntryData.h"
#include "qdnpuiLabel.h"
#include "qdnpuiPanel.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiRaisedFlag.h"
#include "qdnpuiSlider.h"
#include "qdnpuiStepper.h"
#include "qdnpuiTabOrder.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnpuiTreePaths.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWebView.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// The mirrors sit 3 points in from every side of the panel.
constexpr double kMargin = 3.0;
constexpr double kFocusDelay = 0.1;

int rounded(double value) { return static_cast<int>(utils::round(value)); }

using Forward = void (BorderlessPanel::*)();

core::Callback* forwarding(BorderlessPanel* panel, Forward operation) {
  return new core::__Callback<BorderlessPanel>(panel, operation);
}

// The kinds of widget that get a mirror.
bool mirrored(int32_t type) {
  switch (type) {
    case Widget::kBox:
    case Widget::kButton:
    case Widget::kCheckbox:
    case Widget::kColorWell:
    case Widget::kColumnView:
    case Widget::kComboBox:
    case Widget::kCustomWidget:
    case Widget::kHierColumnView:
    case Widget::kHierarchicalView:
    case Widget::kLabel:
    case Widget::kListView:
    case Widget::kPopupMenu:
    case Widget::kRadioButton:
    case Widget::kSlider:
    case Widget::kStepper:
    case Widget::kTextField:
    case Widget::kTextView:
    case Widget::kWebView:
      return true;
    default:
      return false;
  }
}

// Whether the widget is of the class of its type code.
bool castable(Widget* widget) {
  switch (widget->type()) {
    case Widget::kBox: return dynamic_cast<Box*>(widget) != nullptr;
    case Widget::kButton: return dynamic_cast<Button*>(widget) != nullptr;
    case Widget::kCheckbox: return dynamic_cast<Checkbox*>(widget) != nullptr;
    case Widget::kColorWell: return dynamic_cast<ColorWell*>(widget) != nullptr;
    case Widget::kColumnView: return dynamic_cast<ColumnView*>(widget) != nullptr;
    case Widget::kComboBox: return dynamic_cast<ComboBox*>(widget) != nullptr;
    case Widget::kCustomWidget: return dynamic_cast<CustomWidget*>(widget) != nullptr;
    case Widget::kHierColumnView: return dynamic_cast<HierColumnView*>(widget) != nullptr;
    case Widget::kHierarchicalView:
    case Widget::kListView: return dynamic_cast<HierarchicalView*>(widget) != nullptr;
    case Widget::kLabel: return dynamic_cast<Label*>(widget) != nullptr;
    case Widget::kPopupMenu: return dynamic_cast<PopupMenu*>(widget) != nullptr;
    case Widget::kRadioButton: return dynamic_cast<RadioButton*>(widget) != nullptr;
    case Widget::kSlider: return dynamic_cast<Slider*>(widget) != nullptr;
    case Widget::kStepper: return dynamic_cast<Stepper*>(widget) != nullptr;
    case Widget::kTextField: return dynamic_cast<TextField*>(widget) != nullptr;
    case Widget::kTextView: return dynamic_cast<TextView*>(widget) != nullptr;
    case Widget::kWebView: return dynamic_cast<WebView*>(widget) != nullptr;
    default: return false;
  }
}

// Frame, then the margin, text (when asked), enabled, visible, tooltip.
void copyBasicState(Widget* mirror, Widget* source, bool withText) {
  mirror->setFrame(source->frame());
  mirror->offset(kMargin, kMargin);
  if (withText) mirror->setText(source->text());
  mirror->setEnabled(source->isEnabled());
  mirror->setVisible(source->isVisible());
  mirror->setTooltip(source->tooltip());
}

template <class T>
void copyImages(T* mirror, T* source) {
  mirror->setImageIDs(source->imageIDs());
  mirror->setSVGIDs(source->svgIDs());
}

template <class T>
void copyTextStyle(T* mirror, T* source) {
  mirror->setBold(source->isBold());
  mirror->setItalic(source->isItalic());
}

// The source's rows, copied, replace the mirror's (lists and column lists).
template <class List, class Rows>
void copyEntries(List* mirror, List* source) {
  Rows copies;
  if (Rows* rows = source->entries())
    for (auto* entry : *rows)
      if (entry) copies.push_back(entry->clone());
  mirror->clearEntries(true);
  mirror->setEntriesAndUpdate(copies, true);
}
void copyEntries(EntriesWidget* mirror, EntriesWidget* source) { copyEntries<EntriesWidget, EntryVector>(mirror, source); }
void copyEntries(ColumnEntriesWidget* mirror, ColumnEntriesWidget* source) {
  copyEntries<ColumnEntriesWidget, ColumnEntryVector>(mirror, source);
}

// The pixels of `source`'s control from its top-left, `width` x `height`
// pixels, copied into `target` (the mirror's context while it paints, else
// its window's).
void copyPixels(HDC source, CWnd* mirror, HDC target, int width, int height) {
  HWND window = mirror ? mirror->GetSafeHwnd() : nullptr;
  if (!source || (!target && !window)) return;
  HDC dc = target ? target : ::GetWindowDC(window);
  ::BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
  if (!target) ::ReleaseDC(window, dc);
}

// The mirror's frame in pixels, at its UI scale.
void scaledSize(CustomWidget* mirror, int& width, int& height) {
  const double s = mirror->scaleFactor(mirror->window());
  const aip::Rect frame = mirror->nativeFrame();
  width = rounded(s * frame.size.width);
  height = rounded(s * frame.size.height);
}

// A custom widget's mirror: the source's native frame moved by the margin
// (its control moved without repainting), enabled, visible and tooltip, the
// source's pixels and its mouse state.
void syncCustomWidget(CustomWidget* mirror, CustomWidget* source) {
  aip::Rect frame = source->nativeFrame();
  frame.offset(kMargin, kMargin);
  mirror->setNativeFrameQuietly(frame);
  CWnd* peer = mirror->platformWidget();
  mirror->setEnabled(source->isEnabled());
  mirror->setVisible(source->isVisible());
  mirror->setTooltip(source->tooltip());
  CWnd* sourcePeer = source->platformWidget();
  if (peer && peer->GetSafeHwnd() && sourcePeer && sourcePeer->GetSafeHwnd()) {
    int width = 0;
    int height = 0;
    scaledSize(mirror, width, height);
    HDC from = ::GetWindowDC(sourcePeer->GetSafeHwnd());
    copyPixels(from, peer, nullptr, width, height);
    ::ReleaseDC(sourcePeer->GetSafeHwnd(), from);
  }
  mirror->copyMouseState(*source);
}

// The source's tree, copied deeply, replaces the mirror's; the update that
// follows links the copies to their parents.
template <class View>
void copyTree(View* mirror, View* source) {
  typename std::remove_pointer<decltype(source->entries())>::type copies;
  if (auto* rows = source->entries()) treepaths::cloneAll(*rows, copies);
  mirror->clearEntries(true);
  mirror->setEntriesAndUpdate(copies, true);
}

// Runs `refill`, which replaces the rows of a mirrored list or tree, with
// the mirror's native control kept at the row it was scrolled to: the
// scroll bar is set back with redraw, and the rows follow it (a list
// control scrolls its rows only when told so).
template <class Refill>
void keepingScrollPosition(Widget* mirror, Refill refill) {
  CWnd* peer = mirror->platformWidget();
  HWND rows = peer ? peer->GetSafeHwnd() : nullptr;
  const int scrolled = rows ? ::GetScrollPos(rows, SB_VERT) : 0;
  refill();
  if (!rows) return;
  ::SetScrollPos(rows, SB_VERT, scrolled, TRUE);
  ::SendMessage(rows, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, scrolled), 0);
}

// The source entry at the id path of a mirror's entry; null without one.
template <class View, class Node>
Node* sourceEntry(View* source, Node* mirrorEntry) {
  if (!mirrorEntry || !source->entries()) return nullptr;
  return treepaths::findAlongIDPath(*source->entries(), mirrorEntry->idPath());
}

// The type code a hierarchical view's forwarding checks the current widget
// against: the flat list view is the same class under its own code.
int32_t hierarchicalType(Widget* current) {
  return current && current->type() == Widget::kListView ? Widget::kListView : Widget::kHierarchicalView;
}

// Set when something was kept while a callback ran, for callbacksEnded.
bool retiredWaiting = false;

// The run of deleteRetired that a timer makes.
class RetiredDeletion : public utils::Callback {
 public:
  void call() override { BorderlessPanel::deleteRetired(); }
  utils::Callback* clone() const override { return new RetiredDeletion; }
};

// deleteRetired soon, from the message loop: the control whose event ran
// the callback has returned by then. While a callback runs, its end asks;
// so does the next one's when memory ran out for the timer (it is asked
// from the end of a callback, where nothing may throw; the plug-in's
// shutdown deletes whatever still waits).
void scheduleRetiredDeletion() {
  if (!__callbackRunning()) {
    try {
      plat::scheduleCallback(new RetiredDeletion, 0.0);
      return;
    } catch (const std::bad_alloc&) {
    }
  }
  retiredWaiting = true;
}

// The whole text selected: from 0 over its byte length, which reaches the
// end of any text (the control clips it).
void selectAll(Widget* widget) {
  if (auto* field = dynamic_cast<TextField*>(widget))
    field->setCharSelection(0, static_cast<int32_t>(field->shownText().size()));
  else if (auto* view = dynamic_cast<TextView*>(widget))
    view->setCharSelection(0, static_cast<int32_t>(view->Widget::text().size()));
}

}  // namespace

// --- Construction and destruction ----------------------------------------------------------------

BorderlessPanel::BorderlessPanel(bool isModal, const aip::Point& origin, const aip::Size& size)
    : isModal_(isModal), origin_(origin), size_(size) {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) return;
  ui->borderlessPanels.push_back(this);
  makeWindows(ui);
}

// A window that Windows would not make leaves the panel in part: its
// showing makes it again (makeWhole).
void BorderlessPanel::makeWindows(__UIGlobals* ui) {
  CWnd* parent = (isModal_ && ui->modalRunning) ? CWnd::GetActiveWindow() : CWnd::FromHandle(hostMainWindow());
  auto* peer = new WinMfcBorderlessPanel(this, parent);
  if (!peer->Create(WinMfcBorderlessPanel::kTemplateId, parent) || !peer->GetSafeHwnd()) {
    delete peer;
    return;
  }
  peer_ = peer;
  peer_->ModifyStyle(peer_->GetStyle(), WS_POPUP);
  peer_->SetWindowText(reinterpret_cast<LPCWSTR>(u""));
  __setDialogFont(peer_, font_);

  const double s = windowUIScale(peer_);
  const int width = rounded(size_.width * s);
  const int height = rounded(size_.height * s);
  auto* view = new WinMfcView;
  view->CreateEx(WS_EX_COMPOSITED, nullptr, reinterpret_cast<LPCWSTR>(u""), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                 CRect(1, 1, width - 1, height - 1), peer_, 0);
  window_ = new Window(view);
  window_->setKind(Window::kBorderlessPanel);
  view->setWindow(window_);
  // The one-pixel margin shows the frame the peer paints.
  peer_->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  view->MoveWindow(1, 1, width - 2, height - 2, TRUE);
}

struct BorderlessPanel::Parts {
  Window* window = nullptr;
  WinMfcBorderlessPanel* peer = nullptr;
  CFont font;
  core::__RetiredObjects kept;
  ~Parts() {
    kept.deleteAll();
    __destroyDialogWindows(window, peer, font);
  }
};

BorderlessPanel::~BorderlessPanel() {
  setSourcePanel(nullptr);
  cancelFocusStep();
  if (__UIGlobals* ui = __liveUIGlobals()) {
    ui->borderlessPanels.remove(this);
    // A panel that hides together with this one must not reach it later.
    for (BorderlessPanel* panel : ui->borderlessPanels)
      if (panel && panel->childPanel_ == this) panel->childPanel_ = nullptr;
  }
  if (peer_) {
    peer_->forgetPanel();
    if (watch_ && isModal_) peer_->EndModalLoop(0);
    if (peer_->GetSafeHwnd()) peer_->ShowWindow(SW_HIDE);
  }
  if (watch_) {
    // Deleted while its run or a mirror's event goes on: they keep its
    // windows, and the mirrors kept above, until they have returned.
    auto* parts = new Parts;
    parts->window = window_;
    parts->peer = peer_;
    parts->font.Attach(font_.Detach());
    retired_.handTo(parts->kept);
    window_ = nullptr;
    peer_ = nullptr;
    Watch::ownerGone(watch_, parts);
    return;
  }
  __destroyDialogWindows(window_, peer_, font_);
  peer_ = nullptr;
}

// --- Mirrors -------------------------------------------------------------------------------------

Widget* BorderlessPanel::mirrorOf(Widget* source) const {
  if (!source) return nullptr;
  for (const auto& entry : widgetMap_)
    if (entry.second == source) return entry.first;
  return nullptr;
}

Widget* BorderlessPanel::sourceOf(Widget* mirror) const {
  Widget* source = nullptr;
  return widgetMap_.get(mirror, source) ? source : nullptr;
}

template <class T>
void BorderlessPanel::discard(T* object) {
  if (__callbackRunning()) {
    retired_.retire(object);
    scheduleRetiredDeletion();
  } else {
    delete object;
  }
}

void BorderlessPanel::clearGroups() {
  // No mirror points at an order that goes. One that is kept (its Tab may
  // be running) still lists its mirrors, as long as they exist.
  for (TabOrder* order : tabOrders_) {
    if (!order) continue;
    for (Widget* widget : order->widgets())
      if (widget && widget->tabOrder() == order) widget->setTabOrder(nullptr);
    discard(order);
  }
  tabOrders_.clear();
  for (RadioButtonGroup* group : radioGroups_) {
    if (!group) continue;
    // One at a time from the front, as each removal changes the list: no
    // copy, as emptying runs from clean-ups that must not fail.
    for (size_t left = group->buttons().size(); left > 0 && !group->buttons().empty(); --left)
      group->remove(group->buttons().front());
    discard(group);
  }
  radioGroups_.clear();
}

void BorderlessPanel::setSourcePanel(Panel* source) {
  // A panel without its windows keeps the source for the showing that
  // makes them.
  sourcePanel_ = source;
  if (!window_) return;
  // The map is emptied first: a mirror that loses the focus as its control
  // goes reports an edit, whose forwarding then finds no mirror. Every
  // mirror is this panel's own, also one whose source widget went first.
  // Emptying makes no allocation: it runs from clean-ups (a source panel's
  // destructor, a release) that must not fail.
  utils::Map<Widget*, Widget*> mirrors;
  mirrors.swap(widgetMap_);
  focusWidget_ = nullptr;
  clearGroups();
  for (size_t left = window_->widgets().size(); left > 0 && !window_->widgets().empty(); --left)
    window_->removeWidget(window_->widgets().front());
  for (const auto& entry : mirrors) discard(entry.first);
  mirrors.clear();

  const utils::List<Widget*>* widgets = source ? source->widgets() : nullptr;
  if (!widgets || widgets->empty()) return;
  for (Widget* widget : *widgets) {
    // The kind decides before anything is made: a clone of a kind without
    // a mirror would be left behind.
    if (!widget || !mirrored(widget->type())) continue;
    Widget* mirror = widget->clone();
    if (!mirror) continue;
    if (!castable(mirror)) {
      delete mirror;
      continue;
    }
    installForwarding(mirror);
    widgetMap_.add(mirror, widget);
  }
  for (const auto& entry : widgetMap_) {
    entry.first->offset(kMargin, kMargin);
    window_->addWidget(entry.first);
  }
  syncFromSource(false);
}

void BorderlessPanel::installForwarding(Widget* mirror) {
  switch (mirror->type()) {
    case Widget::kButton:
      dynamic_cast<Button*>(mirror)->setClickCallback(forwarding(this, &BorderlessPanel::forwardButtonClick));
      break;
    case Widget::kCheckbox:
      dynamic_cast<Checkbox*>(mirror)->setClickCallback(forwarding(this, &BorderlessPanel::forwardCheckboxClick));
      break;
    case Widget::kRadioButton:
      dynamic_cast<RadioButton*>(mirror)->setClickCallback(
          forwarding(this, &BorderlessPanel::forwardRadioButtonClick));
      break;
    case Widget::kLabel:
      dynamic_cast<Label*>(mirror)->setClickCallback(forwarding(this, &BorderlessPanel::forwardLabelClick));
      break;
    case Widget::kColorWell:
      dynamic_cast<ColorWell*>(mirror)->setValueChangedCallback(
          forwarding(this, &BorderlessPanel::forwardColorWellChange));
      break;
    case Widget::kPopupMenu:
      dynamic_cast<PopupMenu*>(mirror)->setValueChangedCallback(
          forwarding(this, &BorderlessPanel::forwardPopupMenuChange));
      break;
    case Widget::kSlider:
      dynamic_cast<Slider*>(mirror)->setValueChangingCallback(
          forwarding(this, &BorderlessPanel::forwardSliderChanging));
      break;
    case Widget::kStepper: {
      auto* stepper = dynamic_cast<Stepper*>(mirror);
      stepper->setUpCallback(forwarding(this, &BorderlessPanel::forwardStepperUp));
      stepper->setDownCallback(forwarding(this, &BorderlessPanel::forwardStepperDown));
      break;
    }
    case Widget::kComboBox: {
      auto* combo = dynamic_cast<ComboBox*>(mirror);
      combo->setValueChangedCallback(forwarding(this, &BorderlessPanel::forwardComboBoxChange));
      combo->setValueChangingCallback(forwarding(this, &BorderlessPanel::forwardComboBoxChanging));
      break;
    }
    case Widget::kColumnView: {
      auto* view = dynamic_cast<ColumnView*>(mirror);
      view->setValueChangedCallback(forwarding(this, &BorderlessPanel::forwardColumnViewChange));
      view->setClickCallback(forwarding(this, &BorderlessPanel::forwardColumnCellClick));
      break;
    }
    case Widget::kHierColumnView: {
      auto* view = dynamic_cast<HierColumnView*>(mirror);
      view->setValueChangedCallback(forwarding(this, &BorderlessPanel::forwardHierColumnViewChange));
      view->setClickCallback(forwarding(this, &BorderlessPanel::forwardHierColumnCellClick));
      view->setExpandCallback(forwarding(this, &BorderlessPanel::forwardHierColumnExpand));
      break;
    }
    case Widget::kHierarchicalView:
    case Widget::kListView: {
      auto* view = dynamic_cast<HierarchicalView*>(mirror);
      view->setValueChangedCallback(forwarding(this, &BorderlessPanel::forwardHierarchicalViewChange));
      view->setExpandCallback(forwarding(this, &BorderlessPanel::forwardHierarchicalExpand));
      break;
    }
    case Widget::kCustomWidget: {
      auto* custom = dynamic_cast<CustomWidget*>(mirror);
      custom->setMouseEnterCallback(forwarding(this, &BorderlessPanel::forwardCustomMouseEnter));
      custom->setMouseMoveCallback(forwarding(this, &BorderlessPanel::forwardCustomMouseMove));
      custom->setMouseLeaveCallback(forwarding(this, &BorderlessPanel::forwardCustomMouseLeave));
      custom->setMouseDownCallback(forwarding(this, &BorderlessPanel::forwardCustomMouseDown));
      custom->setMouseDragCallback(forwarding(this, &BorderlessPanel::forwardCustomMouseDrag));
      custom->setMouseUpCallback(forwarding(this, &BorderlessPanel::forwardCustomMouseUp));
      custom->setDrawCallback(forwarding(this, &BorderlessPanel::forwardCustomDraw));
      break;
    }
    case Widget::kTextField: {
      auto* field = dynamic_cast<TextField*>(mirror);
      field->setValueChangedCallback(forwarding(this, &BorderlessPanel::forwardTextFieldChange));
      field->setValueChangingCallback(forwarding(this, &BorderlessPanel::forwardTextFieldChanging));
      break;
    }
    case Widget::kTextView: {
      auto* view = dynamic_cast<TextView*>(mirror);
      view->setValueChangedCallback(forwarding(this, &BorderlessPanel::forwardTextViewChange));
      view->setValueChangingCallback(forwarding(this, &BorderlessPanel::forwardTextViewChanging));
      break;
    }
    default:
      break;
  }
}

void BorderlessPanel::syncFromSource(bool resize) {
  // What the copying itself makes the mirrors report (a rebuilt tree
  // reports the nested rows it opens again) is not the user's doing.
  struct Syncing {
    bool& flag;
    bool was;
    ~Syncing() { flag = was; }
  } syncing{syncing_, syncing_};
  syncing_ = true;
  clearGroups();
  // Ordered by the identity of the source widgets.
  std::map<TabOrder*, std::map<Widget*, Widget*>> orders;
  std::map<RadioButtonGroup*, std::map<Widget*, RadioButton*>> groups;
  for (const auto& entry : widgetMap_) {
    Widget* mirror = entry.first;
    Widget* source = entry.second;
    if (!mirror || !source || mirror->type() != source->type()) continue;
    if (!castable(mirror) || !castable(source)) continue;
    if (TabOrder* order = source->tabOrder()) orders[order][source] = mirror;
    switch (source->type()) {
      case Widget::kBox:
        copyBasicState(mirror, source, true);
        break;
      case Widget::kButton: {
        auto* m = dynamic_cast<Button*>(mirror);
        auto* s = dynamic_cast<Button*>(source);
        copyBasicState(m, s, true);
        m->setStyle(s->style());
        copyImages<ImageWidget>(m, s);
        break;
      }
      case Widget::kCheckbox: {
        auto* m = dynamic_cast<Checkbox*>(mirror);
        copyBasicState(m, source, true);
        m->setState(dynamic_cast<Checkbox*>(source)->state());
        break;
      }
      case Widget::kColorWell: {
        auto* m = dynamic_cast<ColorWell*>(mirror);
        copyBasicState(m, source, false);
        m->setColor(dynamic_cast<ColorWell*>(source)->color());
        break;
      }
      case Widget::kColumnView: {
        auto* m = dynamic_cast<ColumnView*>(mirror);
        auto* s = dynamic_cast<ColumnView*>(source);
        keepingScrollPosition(m, [&] {
          copyBasicState(m, s, false);
          copyEntries(m, s);
          m->setColumnWidths(s->columnWidths());
          m->setFixedColumnWidths(s->hasFixedColumnWidths());
          m->setCurrentIndex(s->currentIndex());
        });
        break;
      }
      case Widget::kHierColumnView: {
        auto* m = dynamic_cast<HierColumnView*>(mirror);
        auto* s = dynamic_cast<HierColumnView*>(source);
        copyBasicState(m, s, false);
        copyTree(m, s);
        m->setColumnWidths(s->columnWidths());
        m->setFixedColumnWidths(s->hasFixedColumnWidths());
        m->setCurrentIndexPath(s->currentIndexPath());
        break;
      }
      case Widget::kHierarchicalView:
      case Widget::kListView: {
        auto* m = dynamic_cast<HierarchicalView*>(mirror);
        auto* s = dynamic_cast<HierarchicalView*>(source);
        keepingScrollPosition(m, [&] {
          copyBasicState(m, s, false);
          copyTree(m, s);
          m->setCurrentIndexPath(s->currentIndexPath());
        });
        break;
      }
      case Widget::kCustomWidget:
        syncCustomWidget(dynamic_cast<CustomWidget*>(mirror), dynamic_cast<CustomWidget*>(source));
        break;
      case Widget::kLabel: {
        auto* m = dynamic_cast<Label*>(mirror);
        auto* s = dynamic_cast<Label*>(source);
        copyBasicState(m, s, true);
        copyTextStyle(m, s);
        copyImages<ImageWidget>(m, s);
        // The pop-up panel first: setting it drops the label's other links.
        m->setPopupPanel(s->popupPanel());
        if (s->linkedTextField()) {
          Widget* field = mirrorOf(s->linkedTextField());
          if (field && field->type() == Widget::kTextField) m->setLinkedTextField(dynamic_cast<TextField*>(field));
        } else if (s->linkedTextView()) {
          Widget* view = mirrorOf(s->linkedTextView());
          if (view && view->type() == Widget::kTextView) m->setLinkedTextView(dynamic_cast<TextView*>(view));
        }
        break;
      }
      case Widget::kPopupMenu: {
        auto* m = dynamic_cast<PopupMenu*>(mirror);
        auto* s = dynamic_cast<PopupMenu*>(source);
        copyBasicState(m, s, false);
        copyEntries(m, s);
        m->setCurrentEntry(s->currentID());
        break;
      }
      case Widget::kRadioButton: {
        auto* m = dynamic_cast<RadioButton*>(mirror);
        auto* s = dynamic_cast<RadioButton*>(source);
        copyBasicState(m, s, true);
        m->setState(s->state());
        copyImages<ImageWidget>(m, s);
        if (RadioButtonGroup* group = s->group()) groups[group][s] = m;
        break;
      }
      case Widget::kSlider: {
        auto* m = dynamic_cast<Slider*>(mirror);
        copyBasicState(m, source, false);
        m->setValue(dynamic_cast<Slider*>(source)->value());
        break;
      }
      case Widget::kStepper:
        copyBasicState(mirror, source, false);
        break;
      case Widget::kComboBox: {
        auto* m = dynamic_cast<ComboBox*>(mirror);
        auto* s = dynamic_cast<ComboBox*>(source);
        copyBasicState(m, s, false);
        copyEntries(m, s);
        m->setCurrentValue(s->currentValue());
        break;
      }
      case Widget::kTextField: {
        auto* m = dynamic_cast<TextField*>(mirror);
        copyBasicState(m, source, true);
        copyTextStyle(m, dynamic_cast<TextField*>(source));
        break;
      }
      case Widget::kTextView: {
        auto* m = dynamic_cast<TextView*>(mirror);
        copyBasicState(m, source, true);
        copyTextStyle(m, dynamic_cast<TextView*>(source));
        break;
      }
      case Widget::kWebView: {
        auto* m = dynamic_cast<WebView*>(mirror);
        copyBasicState(m, source, false);
        m->navigate(dynamic_cast<WebView*>(source)->currentURL());
        break;
      }
      default:
        break;
    }
  }
  if (resize) fitToSource();
  for (const auto& group : groups) {
    auto* mirrors = new RadioButtonGroup;
    for (const auto& member : group.second) mirrors->add(member.second);
    radioGroups_.push_back(mirrors);
  }
  for (const auto& order : orders) {
    auto* mirrors = new TabOrder;
    for (const auto& member : order.second) mirrors->pushBack(member.second);
    tabOrders_.push_back(mirrors);
  }
}

void BorderlessPanel::fitToSource() {
  if (!sourcePanel_) return;
  const aip::Point place = origin();
  const aip::Size content = sourcePanel_->frame().size;
  setSize(aip::Size(content.width + 2 * kMargin, content.height + 2 * kMargin));
  setOrigin(place);
}

void BorderlessPanel::forgetSource(Panel* source) {
  if (!source) return;
  forEachListed([source](BorderlessPanel* panel) {
    if (panel->sourcePanel_ == source) panel->setSourcePanel(nullptr);
  });
}

void BorderlessPanel::forgetSourceWidget(Widget* source) {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui || !source) return;
  for (BorderlessPanel* panel : ui->borderlessPanels) {
    if (!panel) continue;
    for (auto& entry : panel->widgetMap_)
      if (entry.second == source) entry.second = nullptr;
  }
}

// --- Showing and hiding --------------------------------------------------------------------------

void BorderlessPanel::makeWhole() {
  __UIGlobals* ui = __liveUIGlobals();
  auto whole = [this] {
    return peer_ && peer_->GetSafeHwnd() && window_ && __contentWhole(window_, window_->widgets());
  };
  if (!ui || whole()) return;
  // The mirrors are made anew in the new windows, from the source.
  Panel* source = sourcePanel_;
  setSourcePanel(nullptr);
  if (peer_) peer_->forgetPanel();
  __destroyDialogWindows(window_, peer_, font_);
  peer_ = nullptr;
  makeWindows(ui);
  setOrigin(origin_);
  setSourcePanel(source);
  if (!whole()) throw __WindowNotMade();
}

void BorderlessPanel::show(Widget* sourceWidget) {
  makeWhole();
  if (!peer_) return;
  focusWidget_ = mirrorOf(sourceWidget);
  cancelFocusStep();
  focusTimer_ = aip::scheduleCallback(new utils::__Callback<BorderlessPanel>(this, &BorderlessPanel::focusStep),
                                      kFocusDelay);
  if (isModal_) {
    // Its opener may let it go while the loop runs: it is deleted after.
    // The opener's message that opened it is below the loop on the stack,
    // counted where it entered the opener's window: what goes meanwhile
    // (the opener among it) goes once that message has returned.
    modalRun_ = true;
    Watch run(watch_);
    run.run = true;
    // A run that fails ends as any other; the failure goes on to the caller.
    std::exception_ptr failure;
    try {
      peer_->DoModal();
    } catch (...) {
      // Refusal: raised on.
      failure = std::current_exception();
    }
    if (run.gone) {
      // Deleted during the run: only what it left to the run is touched.
      __deleteAfterCallbacks(run.parts, Watch::deleteParts);
    } else {
      modalRun_ = false;
      if (released_) scheduleRetiredDeletion();
    }
    if (failure) std::rethrow_exception(failure);
  } else if (peer_->GetSafeHwnd()) {
    peer_->ShowWindow(SW_SHOW);
  }
}

void BorderlessPanel::focusStep() {
  focusTimer_ = 0;
  Widget* widget = focusWidget_;
  focusWidget_ = nullptr;
  // Like every step the toolkit takes a while after an event, it acts only
  // on a widget whose control shows: the panel may have hidden, or the
  // widget left it, meanwhile.
  if (!widget || !castable(widget) || !widget->shownControl()) return;
  if (widget->type() == Widget::kComboBox) {
    auto* combo = dynamic_cast<ComboBox*>(widget);
    combo->setSelection(0, static_cast<int32_t>(combo->text().size()));
  } else if (widget->type() == Widget::kTextField || widget->type() == Widget::kTextView)
    selectAll(widget);
  else
    widget->focus();
}

// The focus step holds the panel without owning it.
void BorderlessPanel::cancelFocusStep() {
  if (focusTimer_) plat::cancelScheduledCallback(focusTimer_);
  focusTimer_ = 0;
}

void BorderlessPanel::hide() {
  cancelFocusStep();
  focusWidget_ = nullptr;
  if (!peer_) return;
  if (isModal_)
    peer_->EndModalLoop(0);
  else if (peer_->GetSafeHwnd())
    peer_->ShowWindow(SW_HIDE);
}

bool BorderlessPanel::isShown() const { return peer_ && peer_->GetSafeHwnd() && peer_->IsWindowVisible(); }

// Each walk has a bit of its own, from the outermost on, so that a walk run
// inside another's visit does not mark the outer one's panels; walks nested
// deeper than the bits share the last.
template <class Visit>
void BorderlessPanel::forEachListed(Visit visit) {
  static int walking = 0;
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) return;
  const uint32_t bit = uint32_t{1} << std::min(walking, 31);
  for (BorderlessPanel* panel : ui->borderlessPanels)
    if (panel) panel->walksVisited_ &= ~bit;
  // The walk ends however a visit ends.
  struct Walking {
    Walking() { ++walking; }
    ~Walking() { --walking; }
  } const walk;
  for (;;) {
    // The list as it is now: the visit before may have changed it.
    BorderlessPanel* next = nullptr;
    for (BorderlessPanel* panel : ui->borderlessPanels)
      if (panel && !(panel->walksVisited_ & bit)) {
        next = panel;
        break;
      }
    if (!next) break;
    next->walksVisited_ |= bit;
    visit(next);
    ui = __liveUIGlobals();
    if (!ui) break;
  }
}

// A road of clean-up (a tool picked, the plug-in ending): it walks the list
// without making anything, and a panel whose hiding runs out of memory
// stays as it was while the others are hidden all the same (the window
// goes with its panel).
void BorderlessPanel::hideAll() {
  forEachListed([](BorderlessPanel* panel) {
    if (!panel->peer_) return;
    try {
      panel->hide();
    } catch (const std::bad_alloc&) {
    }
  });
}

bool BorderlessPanel::openedFrom(const BorderlessPanel* panel, HWND window) {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui || !window) return false;
  // Up the chain of openers; a chain longer than the list goes round.
  HWND opener = panel->openerWindow_;
  for (size_t hops = 0; opener && hops <= ui->borderlessPanels.size(); ++hops) {
    if (opener == window) return true;
    const BorderlessPanel* openerPanel = nullptr;
    for (const BorderlessPanel* listed : ui->borderlessPanels)
      if (listed && listed->peer_ && listed->peer_->GetSafeHwnd() == opener) {
        openerPanel = listed;
        break;
      }
    if (!openerPanel) return false;
    opener = openerPanel->openerWindow_;
  }
  return false;
}

void BorderlessPanel::hideOpenedFrom(HWND window) {
  if (!window) return;
  forEachListed([window](BorderlessPanel* panel) {
    if (panel->peer_ && openedFrom(panel, window)) panel->hide();
  });
}

bool BorderlessPanel::isListed(const BorderlessPanel* panel) {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui || !panel) return false;
  for (BorderlessPanel* listed : ui->borderlessPanels)
    if (listed == panel) return true;
  return false;
}

void BorderlessPanel::release(BorderlessPanel*& popup, bool hideFirst) {
  BorderlessPanel* panel = popup;
  popup = nullptr;
  if (!isListed(panel)) return;
  panel->handBackActivation();
  if (__callbackRunning() || panel->modalRun_) {
    panel->retire();
    return;
  }
  if (hideFirst)
    panel->hide();
  else
    panel->setSourcePanel(nullptr);
  delete panel;
}

// The pop-up's owner is the host's main window, which takes the activation
// from a pop-up that goes while it has it, and comes to the front, over the
// window the pop-up was opened from: that window gets it back instead.
void BorderlessPanel::handBackActivation() {
  HWND popup = peer_ ? peer_->GetSafeHwnd() : nullptr;
  HWND back = openerWindow_;
  if (!popup || !back || back == popup || ::GetActiveWindow() != popup) return;
  // (A modal run's owner is disabled: the run hands it back as it ends.)
  if (::IsWindow(back) && ::IsWindowVisible(back) && ::IsWindowEnabled(back)) ::SetActiveWindow(back);
}

// The mirrors stay in place (one of their controls may be handling the
// event), but stand for no source any more: nothing forwards or copies.
void BorderlessPanel::retire() {
  released_ = true;
  hide();
  cancelFocusStep();
  sourcePanel_ = nullptr;
  focusWidget_ = nullptr;
  childPanel_ = nullptr;
  for (auto& entry : widgetMap_) entry.second = nullptr;
  scheduleRetiredDeletion();
}

void BorderlessPanel::callbacksEnded() {
  if (!retiredWaiting && !core::__keptObjectsWaiting()) return;
  retiredWaiting = false;
  scheduleRetiredDeletion();
}

void BorderlessPanel::deleteRetired() {
  if (__callbackRunning()) {
    retiredWaiting = true;
    return;
  }
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) {
    core::__deleteKeptObjects();
    return;
  }
  // Its run comes from a plain timer, yet a host panel's deletion calls the
  // host, which wants an application context around such calls.
  aip::Illustrator* app = aip::Illustrator::instance();
  std::optional<aip::AppContextScope> context;
  if (app) context.emplace(app);
  // The walk makes nothing, and takes the list as each deletion leaves it (a
  // panel may take another with it: a mirrored label's own pop-up).
  forEachListed([](BorderlessPanel* panel) {
    panel->retired_.deleteAll();
    if (panel->released_ && !panel->modalRun_) delete panel;
  });
  core::__deleteKeptObjects();
}

std::vector<BorderlessPanel*> BorderlessPanel::holdAllOpen() {
  std::vector<BorderlessPanel*> held;
  if (__UIGlobals* ui = __liveUIGlobals())
    for (BorderlessPanel* panel : ui->borderlessPanels) {
      if (!panel || panel->ignoreNextDeactivation) continue;
      panel->ignoreNextDeactivation = true;
      held.push_back(panel);
    }
  return held;
}

void BorderlessPanel::endHold(const std::vector<BorderlessPanel*>& held) {
  // A panel may have gone while the picker ran.
  for (BorderlessPanel* panel : held)
    if (isListed(panel)) panel->ignoreNextDeactivation = false;
}

void BorderlessPanel::toggleFrom(Widget* opener, Panel* source, BorderlessPanel*& popup, const aip::Point& offset,
                                 bool hideOthers, Widget* focus) {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui || !opener || !source) return;
  if (!isListed(popup)) popup = nullptr;
  if (popup) {
    // The click that closed the panel by taking its activation does not
    // open it again.
    if (popup->isShown() || now() < popup->lastHideTime() + kReopenGuard) {
      popup->hide();
      return;
    }
  }
  CWnd* peer = opener->platformWidget();
  Window* owner = opener->window();
  // A dialog or panel that left the screen (a modal one's run ended, or it
  // went, in the opener's own click) gets none: nothing would close it.
  if (owner && owner->kind() > Window::kBare &&
      !(peer && peer->GetSafeHwnd() && ::IsWindowVisible(::GetAncestor(peer->GetSafeHwnd(), GA_ROOT))))
    return;
  if (peer && peer->GetSafeHwnd() && owner) {
    const aip::Size content = source->frame().size;
    const aip::Size size(content.width + 2 * kMargin, content.height + 2 * kMargin);
    if (popup)
      popup->setSize(size);
    else
      popup = new BorderlessPanel(owner->kind() == Window::kModalDialog, aip::Point(0, 0), size);
    // The offset is in points; the opener's rectangle in screen pixels.
    RECT place{};
    peer->GetWindowRect(&place);
    const double s = windowUIScale(peer);
    popup->setOrigin(aip::Point(place.left + offset.x * s, place.top + offset.y * s));
    popup->openerWindow_ = ::GetAncestor(peer->GetSafeHwnd(), GA_ROOT);
  }

  BorderlessPanel* parent = nullptr;
  if (owner && owner->kind() == Window::kBorderlessPanel) {
    for (BorderlessPanel* panel : ui->borderlessPanels) {
      if (panel && panel->isShown() && panel->window() == owner) {
        parent = panel;
        break;
      }
    }
  }
  if (parent) {
    // Showing the pop-up takes the activation from the panel it opens from.
    parent->ignoreNextDeactivation = true;
  } else if (hideOthers) {
    const std::vector<BorderlessPanel*> panels(ui->borderlessPanels.begin(), ui->borderlessPanels.end());
    for (BorderlessPanel* panel : panels)
      if (panel && panel->isShown()) panel->hide();
  }
  if (!popup) return;
  // The opener may go while a modal panel runs, and `popup` with it.
  BorderlessPanel* panel = popup;
  panel->setSourcePanel(source);
  panel->show(focus);
  // A modal one may have been deleted during its run.
  if (isListed(panel)) panel->setChildPanel(parent);
}

void BorderlessPanel::pressedIn(Window* window) {
  if (window && window->kind() != Window::kBorderlessPanel) hideAll();
}

double BorderlessPanel::now() {
  FILETIME time{};
  ::GetSystemTimeAsFileTime(&time);
  const uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  // 100-ns ticks since 1601; 11644473600 s lie between 1601 and 1970.
  const uint64_t unixTicks = ticks - 116444736000000000ULL;
  const uint64_t seconds = unixTicks / 10000000ULL;
  const uint64_t micros = (unixTicks % 10000000ULL) / 10ULL;
  return static_cast<double>(seconds) + static_cast<double>(micros) / 1e6;
}

// --- Geometry ------------------------------------------------------------------------------------

aip::Point BorderlessPanel::origin() const {
  if (!peer_ || !peer_->GetSafeHwnd()) return origin_;
  RECT r{};
  peer_->GetWindowRect(&r);
  return aip::Point(r.left, r.top);
}

void BorderlessPanel::setOrigin(const aip::Point& origin) {
  origin_ = origin;
  if (peer_ && peer_->GetSafeHwnd())
    peer_->SetWindowPos(nullptr, rounded(origin.x), rounded(origin.y), 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void BorderlessPanel::setSize(const aip::Size& size) {
  size_ = size;
  applySize(size);
}

void BorderlessPanel::applySize(const aip::Size& size) {
  if (!peer_ || !peer_->GetSafeHwnd()) return;
  CWnd* view = window_ ? window_->nativeView() : nullptr;
  const double s = windowUIScale(view ? view : peer_);
  const int width = rounded(size.width * s);
  const int height = rounded(size.height * s);
  peer_->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (view && view->GetSafeHwnd()) view->MoveWindow(1, 1, width - 2, height - 2, TRUE);
}

// --- Re-theming ----------------------------------------------------------------------------------

void BorderlessPanel::adjustBrightnessAll() {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) return;
  for (BorderlessPanel* panel : ui->borderlessPanels) {
    if (!panel || !panel->window_) continue;
    // The panel's frame is drawn in the theme too.
    if (panel->peer_ && panel->peer_->GetSafeHwnd()) panel->peer_->InvalidateRect(nullptr, FALSE);
    __rethemeWindow(panel->window_);
  }
}

// --- Forwarding ----------------------------------------------------------------------------------

bool BorderlessPanel::forwarded(Widget* current, int32_t type, Widget*& mirror, Widget*& source) const {
  if (syncing_ || !current || current->type() != type) return false;
  if (!widgetMap_.get(current, source)) return false;
  mirror = current;
  return source && source->type() == type && castable(mirror) && castable(source);
}

bool BorderlessPanel::stillMirrors(Widget* mirror, Widget* source) const {
  Widget* now = nullptr;
  return !released_ && widgetMap_.get(mirror, now) && now == source;
}

void BorderlessPanel::forwardButtonClick() {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(currentClickWidget(), Widget::kButton, mirror, source)) return;
  dynamic_cast<Button*>(source)->click();
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardCheckboxClick() {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(currentClickWidget(), Widget::kCheckbox, mirror, source)) return;
  auto* box = dynamic_cast<Checkbox*>(source);
  box->setState(dynamic_cast<Checkbox*>(mirror)->state());
  box->click();
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardRadioButtonClick() {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(currentClickWidget(), Widget::kRadioButton, mirror, source)) return;
  auto* button = dynamic_cast<RadioButton*>(source);
  button->setState(dynamic_cast<RadioButton*>(mirror)->state());
  button->click();
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardLabelClick() {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(currentClickWidget(), Widget::kLabel, mirror, source)) return;
  auto* label = dynamic_cast<Label*>(source);
  // A label with a pop-up opens its own nested panel from the mirror.
  if (label->popupPanel()) return;
  label->click();
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardColorWellChange() {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(currentValueChangedWidget(), Widget::kColorWell, mirror, source)) return;
  auto* well = dynamic_cast<ColorWell*>(source);
  well->setColor(dynamic_cast<ColorWell*>(mirror)->color());
  well->valueChanged();
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardPopupMenuChange() {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(currentValueChangedWidget(), Widget::kPopupMenu, mirror, source)) return;
  auto* menu = dynamic_cast<PopupMenu*>(source);
  menu->setCurrentIndex(dynamic_cast<PopupMenu*>(mirror)->currentIndex());
  menu->valueChanged();
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardSliderChanging() {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(currentValueChangingWidget(), Widget::kSlider, mirror, source)) return;
  auto* slider = dynamic_cast<Slider*>(source);
  slider->setValue(dynamic_cast<Slider*>(mirror)->value());
  slider->valueChanging();
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardStepper(bool up) {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(currentClickWidget(), Widget::kStepper, mirror, source)) return;
  auto* stepper = dynamic_cast<Stepper*>(source);
  core::Callback* callback = up ? stepper->upCallback() : stepper->downCallback();
  if (callback) {
    // The client's callback asks which stepper it runs for.
    if (__UIGlobals* ui = __liveUIGlobals()) ui->clickWidget = source;
    __runInAppContext(callback);
  }
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardStepperUp() { forwardStepper(true); }
void BorderlessPanel::forwardStepperDown() { forwardStepper(false); }

// A combo box with free text (no row chosen) keeps its edit selection
// across the refresh.
void BorderlessPanel::forwardComboBox(bool changing) {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(changing ? currentValueChangingWidget() : currentValueChangedWidget(), Widget::kComboBox, mirror,
                 source))
    return;
  auto* m = dynamic_cast<ComboBox*>(mirror);
  auto* s = dynamic_cast<ComboBox*>(source);
  if (!changing) s->setCurrentIndex(m->currentIndex());
  s->setCurrentValue(m->currentValue());
  // The source's callback reads the user's key as its own edit tells it.
  s->setLastKey(m->lastKey());
  s->setLastKeyModifiers(m->lastKeyModifiers());
  if (changing)
    s->valueChanging();
  else
    s->valueChanged();
  int32_t start = 0;
  int32_t length = 0;
  if (watch.gone || !stillMirrors(mirror, source)) return;
  const bool keep = m->currentIndex() < 0 && m->selection(start, length);
  syncFromSource(true);
  if (keep) m->setSelection(start, length);
}

void BorderlessPanel::forwardComboBoxChange() { forwardComboBox(false); }
void BorderlessPanel::forwardComboBoxChanging() { forwardComboBox(true); }

// A change refreshes every mirror; a change in progress only the source,
// with the mirror's caret put back where the user types.
void BorderlessPanel::forwardText(Widget* current, int32_t type, bool changing) {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(current, type, mirror, source)) return;
  auto* mirrorField = dynamic_cast<TextField*>(mirror);
  auto* sourceField = dynamic_cast<TextField*>(source);
  auto* mirrorView = dynamic_cast<TextView*>(mirror);
  auto* sourceView = dynamic_cast<TextView*>(source);
  int32_t start = 0;
  int32_t length = 0;
  if (changing && mirror->hasFocus()) {
    if (mirrorField) mirrorField->charSelection(start, length);
    if (mirrorView) mirrorView->charSelection(start, length);
  }
  if (mirrorField && sourceField) {
    sourceField->setLastKey(mirrorField->lastKey());
    sourceField->setLastKeyModifiers(mirrorField->lastKeyModifiers());
    sourceField->setText(mirrorField->text());
    if (changing)
      sourceField->valueChanging();
    else
      sourceField->valueChanged();
  } else if (mirrorView && sourceView) {
    sourceView->setLastKey(mirrorView->lastKey());
    sourceView->setText(mirrorView->text());
    if (changing)
      sourceView->valueChanging();
    else
      sourceView->valueChanged();
  }
  if (watch.gone || !stillMirrors(mirror, source)) return;
  if (!changing) {
    syncFromSource(true);
    return;
  }
  // Not into a mirror the callback hid (with its panel): it takes no keys.
  if (!mirror->shownControl()) return;
  if (mirrorField) mirrorField->setCharSelection(start, length);
  if (mirrorView) mirrorView->setCharSelection(start, length);
}

void BorderlessPanel::forwardTextFieldChange() { forwardText(currentValueChangedWidget(), Widget::kTextField, false); }
void BorderlessPanel::forwardTextFieldChanging() {
  forwardText(currentValueChangingWidget(), Widget::kTextField, true);
}
void BorderlessPanel::forwardTextViewChange() { forwardText(currentValueChangedWidget(), Widget::kTextView, false); }
void BorderlessPanel::forwardTextViewChanging() {
  forwardText(currentValueChangingWidget(), Widget::kTextView, true);
}

// --- Column views --------------------------------------------------------------------------------

void BorderlessPanel::forwardColumnViewChange() {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(currentValueChangedWidget(), Widget::kColumnView, mirror, source)) return;
  auto* s = dynamic_cast<ColumnView*>(source);
  s->setCurrentIndex(dynamic_cast<ColumnView*>(mirror)->currentIndex());
  s->valueChanged();
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardColumnCellClick() {
  Watch watch(watch_);
  __UIGlobals* ui = uiGlobals();
  if (!ui) return;
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(ui->currentCellClickWidget, Widget::kColumnView, mirror, source)) return;
  auto* m = dynamic_cast<ColumnView*>(mirror);
  auto* s = dynamic_cast<ColumnView*>(source);
  // The source's first row with the clicked row's id; the source's report
  // resets its clicked row and column after its callback.
  BaseColumnEntryData* clicked = m->clickedEntry() ? s->entryWithID(m->clickedEntry()->id()) : nullptr;
  s->reportCellClick(clicked, m->clickedColumn());
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

// --- Tree views --------------------------------------------------------------------------------

template <class View>
void BorderlessPanel::forwardTreeChange(int32_t type) {
  Watch watch(watch_);
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(currentValueChangedWidget(), type, mirror, source)) return;
  auto* s = dynamic_cast<View*>(source);
  s->setCurrentIndexPath(dynamic_cast<View*>(mirror)->currentIndexPath());
  s->valueChanged();
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardHierColumnViewChange() { forwardTreeChange<HierColumnView>(Widget::kHierColumnView); }
void BorderlessPanel::forwardHierarchicalViewChange() {
  forwardTreeChange<HierarchicalView>(hierarchicalType(currentValueChangedWidget()));
}

void BorderlessPanel::forwardHierColumnCellClick() {
  Watch watch(watch_);
  __UIGlobals* ui = uiGlobals();
  if (!ui) return;
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(ui->currentCellClickWidget, Widget::kHierColumnView, mirror, source)) return;
  auto* m = dynamic_cast<HierColumnView*>(mirror);
  auto* s = dynamic_cast<HierColumnView*>(source);
  // The source's report resets its clicked entry and column afterwards.
  s->reportCellClick(sourceEntry(s, m->clickedEntry()), m->clickedColumn());
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

template <class View>
void BorderlessPanel::forwardTreeExpand(int32_t type) {
  Watch watch(watch_);
  __UIGlobals* ui = uiGlobals();
  if (!ui) return;
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(ui->currentExpandWidget, type, mirror, source)) return;
  auto* m = dynamic_cast<View*>(mirror);
  auto* s = dynamic_cast<View*>(source);
  auto* expanded = m->expandedEntry();
  if (auto* entry = sourceEntry(s, expanded)) {
    entry->setExpanded(expanded->isExpanded());
    {
      // The redraw reopens the open rows without reporting them: the one
      // expansion to report is the user's, below.
      __RaisedFlag tree(&__UIGlobals::suppressTreeExpand);
      __RaisedFlag columns(&__UIGlobals::suppressTreeColumnExpand);
      s->update();
    }
    // Runs the callback with the entry as the source's expanded one and
    // resets it afterwards.
    s->reportExpansion(entry, expanded->isExpanded());
  } else if (core::Callback* callback = s->expandCallback()) {
    ui->currentExpandWidget = s;
    __runInAppContext(callback);
  }
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardHierColumnExpand() { forwardTreeExpand<HierColumnView>(Widget::kHierColumnView); }
void BorderlessPanel::forwardHierarchicalExpand() {
  __UIGlobals* ui = uiGlobals();
  forwardTreeExpand<HierarchicalView>(hierarchicalType(ui ? ui->currentExpandWidget : nullptr));
}

// --- Custom widgets ------------------------------------------------------------------------------

void BorderlessPanel::forwardCustom(Widget* __UIGlobals::*current, bool (CustomWidget::*handling)()) {
  Watch watch(watch_);
  __UIGlobals* ui = uiGlobals();
  if (!ui) return;
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(ui->*current, Widget::kCustomWidget, mirror, source)) return;
  auto* s = dynamic_cast<CustomWidget*>(source);
  s->copyMouseState(*dynamic_cast<CustomWidget*>(mirror));
  (s->*handling)();
  if (!watch.gone && stillMirrors(mirror, source)) syncFromSource(true);
}

void BorderlessPanel::forwardCustomMouseEnter() {
  forwardCustom(&__UIGlobals::currentMouseEnterWidget, &CustomWidget::mouseEntered);
}
void BorderlessPanel::forwardCustomMouseMove() {
  forwardCustom(&__UIGlobals::currentMouseMoveWidget, &CustomWidget::onMouseMove);
}
void BorderlessPanel::forwardCustomMouseLeave() {
  forwardCustom(&__UIGlobals::currentMouseLeaveWidget, &CustomWidget::mouseLeft);
}
void BorderlessPanel::forwardCustomMouseDown() {
  forwardCustom(&__UIGlobals::currentMouseDownWidget, &CustomWidget::onMouseDown);
}
void BorderlessPanel::forwardCustomMouseDrag() {
  forwardCustom(&__UIGlobals::currentMouseDragWidget, &CustomWidget::onMouseDrag);
}
void BorderlessPanel::forwardCustomMouseUp() {
  forwardCustom(&__UIGlobals::currentMouseUpWidget, &CustomWidget::onMouseUp);
}

void BorderlessPanel::forwardCustomDraw() {
  Watch watch(watch_);
  __UIGlobals* ui = uiGlobals();
  if (!ui) return;
  Widget* mirror = nullptr;
  Widget* source = nullptr;
  if (!forwarded(ui->currentDrawWidget, Widget::kCustomWidget, mirror, source)) return;
  auto* m = dynamic_cast<CustomWidget*>(mirror);
  auto* s = dynamic_cast<CustomWidget*>(source);
  s->copyMouseState(*m);
  CWnd* sourcePeer = s->platformWidget();
  if (s->isDrawing() || !s->drawCallback() || !sourcePeer || !sourcePeer->GetSafeHwnd()) return;
  // The source draws into its own control (onDraw resets its colour, records
  // it as the draw widget and runs its callback), which is then copied.
  HWND window = sourcePeer->GetSafeHwnd();
  HDC dc = ::GetWindowDC(window);
  s->setDrawingContext(dc);
  s->onDraw();
  if (!watch.gone && stillMirrors(mirror, source)) {
    int width = 0;
    int height = 0;
    scaledSize(m, width, height);
    copyPixels(dc, m->platformWidget(), m->drawingContext(), width, height);
  }
  ::ReleaseDC(window, dc);
  s->setDrawingContext(nullptr);
}

}  // namespace pui
}  // namespace qdn
