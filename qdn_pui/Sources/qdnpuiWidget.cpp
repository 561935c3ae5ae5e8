#include "qdnpuiWidget.h"

#include <AIContext.h>

#include <memory>
#include <vector>

#include "WinMfcApp.h"
#include "WinMfcCountedWindow.h"
#include "WinMfcTooltip.h"
#include "WinMfcUIScale.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipLocalizer.h"
#include "qdnaipScheduledCallback.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiDialogFrame.h"
#include "qdnpuiTabOrder.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

const char* const kWidgetIdProperty = "QDN_PUI_WIDGET_ID";
uint8_t controlIdTable[kControlIdSlots] = {};
WinMfcTooltip* tooltipWindow = nullptr;

namespace {

// The library's application object comes with the toolkit.
[[maybe_unused]] const CWinApp& theApp = __qdnpluginApp();

// How long the pointer rests on a widget before its tooltip shows, and how
// far below the pointer the tooltip goes, in points.
constexpr double kTooltipDelay = 1.0;
constexpr double kTooltipDrop = 20.0;
// Where the tooltip text wraps, and the padding around it, in pixels.
constexpr int kTooltipWrapWidth = 300;
constexpr int kTooltipPadWidth = 12;
constexpr int kTooltipPadHeight = 8;
constexpr int kTooltipScreenMargin = 6;

namespace qdnpuiWidgetTooltip {
void fitTooltipWindow(const std::string& text, double x, double y);
}  // namespace qdnpuiWidgetTooltip

// The rectangle of `peer` in the client coordinates of its parent.
RECT rectInParent(CWnd* peer) {
  RECT rect{};
  peer->GetWindowRect(&rect);
  ::MapWindowPoints(nullptr, ::GetParent(peer->GetSafeHwnd()), reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

double roundHalfAway(double value) { return static_cast<double>(utils::round(value)); }

// Shows a pending tooltip when its timer fires. A record whose widget went
// away before the show belongs to this callback from then on: it is freed
// with the callback, which the timer service deletes after running it or
// when it drops it unrun at shutdown. A record whose widget still lives
// stays in the widget's list; if it was never shown it is marked fired so
// the widget frees it.
class TooltipShow : public utils::Callback {
 public:
  explicit TooltipShow(Widget::_TooltipDataWin* record, bool owner = true) : record_(record), owner_(owner) {}
  ~TooltipShow() override {
    if (!owner_ || !record_) return;
    if (!record_->widget)
      delete record_;
    else
      record_->fired = true;
  }
  void call() override { Widget::showTooltip(record_); }
  Callback* clone() const override { return new TooltipShow(record_, false); }

 private:
  Widget::_TooltipDataWin* record_;
  bool owner_;
};

void deletePeer(void* peer) { delete static_cast<CWnd*>(peer); }

// A peer let go of while messages run: it withdraws at once, and its
// window goes as the last message of its own returns; the object itself
// goes with the toolkit's other kept objects.
void withdrawPeer(void* peer) { __letControlGo(static_cast<CWnd*>(peer)); }

}  // namespace

// --- Construction and destruction ------------------------------------------------

Widget::Widget(int32_t type, const aip::Rect& nativeFrame, const std::string& text)
    : type_(type), nativeFrame_(nativeFrame), text_(text), pendingTooltips_(new utils::List<_TooltipDataWin*>) {
  aip::suite(aip::sAIContext, kAIContextSuite, kAIContextSuiteVersion);
}

Widget::Widget(const Widget& other)
    : type_(other.type_),
      nativeFrame_(other.nativeFrame_),
      text_(other.text_),
      typedText_(other.typedText_),
      typedKept_(other.typedKept_),
      frameAdjustment_(other.frameAdjustment_),
      pendingTooltips_(new utils::List<_TooltipDataWin*>) {}

Widget::~Widget() {
  for (Watch* watch = watches_; watch; watch = watch->next_) watch->gone_ = true;
  watches_ = nullptr;
  for (_TooltipDataWin* record : *pendingTooltips_) {
    if (!record) continue;
    if (record->fired)
      delete record;
    else
      record->widget = nullptr;  // its timer frees it
  }
  delete pendingTooltips_;
  pendingTooltips_ = nullptr;
  // The shared tooltip window would paint this widget's text again on its
  // next repaint: it forgets the widget and hides.
  if (tooltipWindow && tooltipWindow->widget() == this) {
    tooltipWindow->setWidget(nullptr);
    if (tooltipWindow->GetSafeHwnd()) tooltipWindow->ShowWindow(SW_HIDE);
  }

  // The peer goes with the widget: what deletes a widget whose control may
  // be handling an event (a client's handle, its window) waits until the
  // callbacks have returned before it deletes the widget. Deleting the peer
  // object first takes its window down once its own handlers are gone, so
  // that no message reaches them while this widget is half destroyed.
  delete peer_;
  peer_ = nullptr;

  if (controlId_ > 0 && controlId_ / 2 < kControlIdSlots) controlIdTable[controlId_ / 2] = 0;

  TabOrder::forgetEverywhere(this);
  tabOrder_ = nullptr;
  BorderlessPanel::forgetSourceWidget(this);
  // Nor may the toolkit state keep it as the widget of its latest event.
  if (__UIGlobals* ui = uiGlobals()) {
    for (Widget* __UIGlobals::*current :
         {&__UIGlobals::clickWidget, &__UIGlobals::doubleClickWidget, &__UIGlobals::valueChangedWidget,
          &__UIGlobals::valueChangingWidget, &__UIGlobals::focusedWidget, &__UIGlobals::blurredWidget,
          &__UIGlobals::currentCellClickWidget, &__UIGlobals::currentCellEditWidget,
          &__UIGlobals::currentExpandWidget, &__UIGlobals::currentMouseEnterWidget,
          &__UIGlobals::currentMouseMoveWidget, &__UIGlobals::currentMouseLeaveWidget,
          &__UIGlobals::currentMouseDownWidget, &__UIGlobals::currentMouseDragWidget,
          &__UIGlobals::currentMouseUpWidget, &__UIGlobals::currentDrawWidget})
      if (ui->*current == this) ui->*current = nullptr;
  }
  // Nor the process-wide sources of drag and drop: a widget made later at
  // this address would be taken for this one.
  for (Widget** current :
       {&currentDragOverWidget, &currentDropWidget, &currentReorderWidget, &currentReorderDropWidget})
    if (*current == this) *current = nullptr;
  // Nor may the window it is in keep listing it.
  if (window_) {
    window_->widgets_->remove(this);
    window_ = nullptr;
  }
}

// The peer while the widget is in a window and the peer's window exists: a
// widget removed from its window keeps its peer object (and, until the
// messages on the stack return, its hidden control), but there is nothing
// left to read or change in it.
CWnd* Widget::livePeer() const { return window_ && peer_ && peer_->GetSafeHwnd() ? peer_ : nullptr; }

// --- Identity ---------------------------------------------------------------------------

int32_t Widget::type() const { return type_; }

CWnd* Widget::platformWidget() const { return peer_; }

Window* Widget::window() const { return window_; }

int16_t Widget::id() { return controlId(); }

int16_t Widget::controlId() {
  if (controlId_ != 0) return controlId_;
  for (int slot = 1; slot < kControlIdSlots; ++slot) {
    if (controlIdTable[slot]) continue;
    controlIdTable[slot] = 1;
    controlId_ = static_cast<int16_t>(2 * slot);
    return controlId_;
  }
  return 0;
}

// --- Geometry ---------------------------------------------------------------------------

aip::Rect Widget::frame() {
  if (window_ && livePeer()) {
    const RECT r = rectInParent(peer_);
    const double s = scaleFactor(window_);
    const aip::Rect pixels(r.left, r.top, r.right - r.left, r.bottom - r.top);
    const aip::Rect points(roundHalfAway(pixels.origin.x / s), roundHalfAway(pixels.origin.y / s),
                           roundHalfAway(pixels.size.width / s), roundHalfAway(pixels.size.height / s));
    return points - frameAdjustment_;
  }
  return nativeFrame_ - frameAdjustment_;
}

void Widget::setFrame(const aip::Rect& frame) {
  nativeFrame_ = frame + frameAdjustment_;
  if (window_ && livePeer()) {
    const double s = scaleFactor(window_);
    peer_->MoveWindow(static_cast<int>(utils::round(s * nativeFrame_.origin.x)),
                      static_cast<int>(utils::round(s * nativeFrame_.origin.y)),
                      static_cast<int>(utils::round(s * nativeFrame_.size.width)),
                      static_cast<int>(utils::round(s * nativeFrame_.size.height)), TRUE);
  }
}

void Widget::setOrigin(const aip::Point& origin) { setPosition(origin); }

void Widget::offset(double dx, double dy) {
  aip::Rect r = frame();
  r.offset(dx, dy);
  setFrame(r);
}

void Widget::setPosition(const aip::Point& position) {
  aip::Rect r = frame();
  r.origin = position;
  setFrame(r);
}

void Widget::setSize(const aip::Size& size) {
  aip::Rect r = frame();
  r.size = size;
  setFrame(r);
}

void Widget::setWidth(double width) {
  aip::Rect r = frame();
  r.size.width = width;
  setFrame(r);
}

void Widget::setHeight(double height) {
  aip::Rect r = frame();
  r.size.height = height;
  setFrame(r);
}

aip::Rect Widget::nativeFrame(Window* window) {
  Window* w = window ? window : window_;
  if (w && livePeer()) {
    const RECT r = rectInParent(peer_);
    const double s = scaleFactor(w);
    return aip::Rect(r.left / s, r.top / s, (r.right - r.left) / s, (r.bottom - r.top) / s);
  }
  return nativeFrame_;
}

double Widget::scaleFactor(Window* window) {
  if (!window) return 1.0;
  // The argument only says whether scaling applies: the scale is always
  // that of the widget's own window.
  return windowUIScale(window_ ? window_->nativeView() : nullptr);
}

void Widget::setFrameAdjustment(const aip::Rect& adjustment) { frameAdjustment_ = adjustment; }

// --- Text -------------------------------------------------------------------------------

bool Widget::onCreatingThread() const { return creatingThread_ == ::GetCurrentThreadId(); }

std::string Widget::text() {
  if (livePeer()) {
    storeTextOf(peer_);
  } else if (typedKept_) {
    text_ = aip::fromWideString(typedText_);
    typedKept_ = false;
  }
  return text_;
}

std::string Widget::shownText() {
  try {
    return text();
  } catch (const ai::Error&) {
    // Refusal: neutral kShownInControl. Only drawn or used to place a
    // selection; the control keeps what the user typed.
    return text_;
  }
}

std::u16string Widget::controlText(CWnd* control) {
  const int length = control->GetWindowTextLength();
  std::vector<WCHAR> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, 0);
  control->GetWindowText(buffer.data(), length + 1);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()));
}

void Widget::storeTextOf(CWnd* control) {
  // A control that never took the widget's text has none of the widget's
  // to give back.
  if (!onCreatingThread() || (control == peer_ && textMissing_)) return;
  text_ = aip::fromWideString(controlText(control));
  typedKept_ = false;
}

std::u16string Widget::controlTextToGive() const { return typedKept_ ? typedText_ : aip::toWideString(text_); }

CWnd* Widget::editOf(CWnd* control) const { return dynamic_cast<CEdit*>(control); }

void Widget::keepUserInput(CWnd* control) {
  CWnd* edit = control && control->GetSafeHwnd() ? editOf(control) : nullptr;
  if (!edit || !edit->GetSafeHwnd()) return;
  // A control that never took the widget's text has none to give back.
  if (!(control == peer_ && textMissing_) && onCreatingThread()) {
    try {
      storeTextOf(edit);
    } catch (const ai::Error&) {
      // Refusal: neutral kWindowLettingGo. What the user typed is kept as
      // the control held it, converted when the widget's text is read.
      keepTypedText(edit);
    } catch (...) {
      // Refusal: neutral kWindowLettingGo.
    }
  }
  edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&keptSelectionStart_),
                    reinterpret_cast<LPARAM>(&keptSelectionEnd_));
  selectionKept_ = true;
}

void Widget::keepTypedText(CWnd* edit) noexcept {
  try {
    typedText_ = controlText(edit);
    typedKept_ = true;
  } catch (...) {
    // Refusal: neutral kWindowLettingGo (memory ran out: the text held
    // before stays the widget's).
  }
}

void Widget::giveTextQuietly(const std::u16string& wide) {
  __UIGlobals* ui = uiGlobals();
  if (!ui || !livePeer() || !window_) return;
  // The peers report text changes as the user's unless these are raised.
  const uint8_t changing = ui->suppressValueChanging;
  const uint8_t changed = ui->suppressValueChanged;
  ui->suppressValueChanging = 1;
  ui->suppressValueChanged = 1;
  giveControlText(peer_, wide);
  ui->suppressValueChanging = changing;
  ui->suppressValueChanged = changed;
}

void Widget::setText(const std::string& text) {
  text_ = text;
  typedKept_ = false;
  if (!uiGlobals() || !livePeer() || !window_) return;
  std::u16string wide;
  try {
    wide = aip::toWideString(text);
  } catch (const ai::Error&) {
    // Refusal: neutral kShownInControl.
    // The host refused to convert the text: the peer keeps its own, which
    // is not the widget's. (Memory that ran out goes on to the caller: a
    // window built without the text would be taken for a whole one.)
    textMissing_ = true;
    return;
  }
  giveTextQuietly(wide);
}

bool Widget::giveControlText(CWnd* control, const std::u16string& wide) {
  const HWND handle = control ? control->GetSafeHwnd() : nullptr;
  if (!handle) return false;
  bool held = ::SetWindowTextW(handle, reinterpret_cast<LPCWSTR>(wide.c_str())) != FALSE;
  if (!held) {
    const int length = ::GetWindowTextLengthW(handle);
    std::vector<WCHAR> shown(static_cast<size_t>(length > 0 ? length : 0) + 1, 0);
    ::GetWindowTextW(handle, shown.data(), length + 1);
    held = std::u16string(reinterpret_cast<const char16_t*>(shown.data())) == wide;
  }
  if (control == peer_) textMissing_ = !held;
  return held;
}

bool Widget::isWhole(const Window* window) const {
  return window && window_ == window && peer_ && peer_->GetSafeHwnd() && !textMissing_;
}

// --- State ------------------------------------------------------------------------------

bool Widget::isEnabled() { return livePeer() ? peer_->IsWindowEnabled() != FALSE : enabled_; }

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!livePeer()) return;
  peer_->EnableWindow(enabled ? TRUE : FALSE);
  peer_->Invalidate(FALSE);
}

// A widget taken out of its window keeps its peer object but shows nothing:
// only a widget never attached answers its stored flag.
bool Widget::isVisible() {
  if (livePeer()) return (peer_->GetStyle() & WS_VISIBLE) != 0;
  return peer_ ? false : visible_;
}

void Widget::setVisible(bool visible) {
  visible_ = visible;
  if (!livePeer()) return;
  peer_->ShowWindow(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
  // Hiding a control ends the leave notification Windows was asked for: a
  // pointer over it leaves it now, as the user sees, so that it comes in
  // again when the control shows (a custom widget's leave and enter run).
  auto* events = dynamic_cast<CustomEventsWidget*>(this);
  if (!visible && events && events->isMouseOver()) peer_->PostMessage(WM_MOUSELEAVE);
}

bool Widget::hasFocus() { return livePeer() && ::GetFocus() == peer_->GetSafeHwnd(); }

void Widget::focus() {
  if (livePeer()) peer_->SetFocus();
}

CWnd* Widget::shownControl() const {
  CWnd* peer = livePeer();
  return peer && peer->IsWindowVisible() ? peer : nullptr;
}

void Widget::focusShownControl() {
  if (CWnd* peer = shownControl()) peer->SetFocus();
}

void Widget::blur() {
  if (HWND main = hostMainWindow()) ::SetFocus(main);
}

void Widget::update() {
  if (livePeer()) peer_->Invalidate(FALSE);
}

TabOrder* Widget::tabOrder() const { return tabOrder_; }

void Widget::setTabOrder(TabOrder* tabOrder) { tabOrder_ = tabOrder; }

std::string Widget::tooltip() const { return tooltip_; }

void Widget::setTooltip(const std::string& tooltip) {
  tooltip_ = tooltip;
  if (!tooltipWindow || tooltipWindow->widget() != this || !tooltipWindow->GetSafeHwnd() ||
      !tooltipWindow->IsWindowVisible())
    return;
  if (tooltip_.empty()) {
    tooltipWindow->ShowWindow(SW_HIDE);
    return;
  }
  // The showing tooltip takes the new text where it stands.
  CRect shown;
  tooltipWindow->GetWindowRect(&shown);
  qdnpuiWidgetTooltip::fitTooltipWindow(tooltip_, shown.left, shown.top);
}

// --- Fonts ------------------------------------------------------------------------------

int32_t Widget::fontSize() {
  const bool dialog = window_ && (window_->kind() == Window::kModalDialog || window_->kind() == Window::kFloatingDialog);
  const int32_t normal = dialog ? 9 : 7;
  bool large = false;
  if (largeFontOverride(large)) return large ? normal + 1 : normal;
  // The host languages that the localizer gives its Japanese and Chinese
  // texts need the larger size.
  const int32_t language = aip::hostUILanguage();
  return (language == 8 || language == 9 || language == 10) ? normal + 1 : normal;
}

void Widget::updateFont() {
  if (!window_ || !livePeer()) return;
  PAINTSTRUCT paint{};
  CDC* dc = peer_->BeginPaint(&paint);
  const int dpi = dc ? scaledLogPixels(dc->GetSafeHdc()) : 96;
  font_.DeleteObject();
  font_.CreateFont(-::MulDiv(fontSize(), dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                   reinterpret_cast<LPCWSTR>(u"Tahoma"));
  peer_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_.GetSafeHandle()), TRUE);
  peer_->EndPaint(&paint);
}

// --- Attachment and the peer --------------------------------------------------------------

void Widget::attach(Window* window) {
  if (!window) return;
  window_ = window;
  // A widget whose peer could not be made (memory ran out) is in no window:
  // the window may go before it does.
  try {
    createPlatformWidget(window);
  } catch (...) {
    // Refusal: raised on.
    window_ = nullptr;
    // The control made before the failure goes with it.
    letControlGo();
    throw;
  }
}

void Widget::detach() {}

void Widget::brightnessChanged() { update(); }

void Widget::setPlatformWidget(CWnd* peer) {
  if (peer_ == peer) return;
  // The new peer is the widget's first, so that nothing that fails in
  // letting the old one go can leave it unowned.
  CWnd* old = peer_;
  // What the user gave the old control passes on. A control withdrawn from
  // the widget gave it at its withdrawal: a value the program set since
  // then is the later one, and stays.
  auto* withdrawable = dynamic_cast<__WinMfcWithdrawable*>(old);
  if (window_ && !(withdrawable && withdrawable->isWithdrawn())) keepUserInput(old);
  peer_ = peer;
  // The new control is given the widget's text as it is made.
  textMissing_ = false;
  if (!old || !old->GetSafeHwnd()) {
    __deleteAfterCallbacks(old, deletePeer, withdrawPeer);
    return;
  }
  keepFocusFrom(old);
  // The focus passes to the new control: the widget keeps it, and no blur
  // runs for the move (restoreKeptFocus runs a held one when the new
  // control cannot take it).
  const bool handing = handingFocusOver_;
  handingFocusOver_ = focusKeptIn_ != nullptr;
  try {
    __deleteAfterCallbacks(old, deletePeer, withdrawPeer);
  } catch (...) {
    // Refusal: raised on.
    handingFocusOver_ = handing;
    throw;
  }
  handingFocusOver_ = handing;
}

bool Widget::holdsBlur() {
  if (!handingFocusOver_) return false;
  blurHeld_ = true;
  return true;
}

void Widget::restoreKeptSelection() {
  CWnd* peer = livePeer();
  CWnd* edit = peer ? editOf(peer) : nullptr;
  if (!selectionKept_ || !edit || !edit->GetSafeHwnd()) return;
  edit->SendMessage(EM_SETSEL, keptSelectionStart_, static_cast<LPARAM>(keptSelectionEnd_));
}

void Widget::withdrawFromWindow() {
  CWnd* peer = peer_ && peer_->GetSafeHwnd() ? peer_ : nullptr;
  if (!peer) return;
  keepUserInput(peer);
  keepFocusFrom(peer);
  letControlGo();
}

void Widget::letControlGo() {
  CWnd* peer = peer_ && peer_->GetSafeHwnd() ? peer_ : nullptr;
  if (!peer) return;
  // What the withdrawal runs (the blur of a focused control, which may
  // add the widget to a window again) waits to be deleted until it is
  // over.
  const __CallbackRun withdrawal;
  __letControlGo(peer);
}

namespace {
namespace qdnpuiWidgetTooltip {

// Makes the process's tooltip window unless it stands. A window that
// Windows would not make is made again by the next tooltip's showing.
void makeTooltipWindow() {
  if (tooltipWindow && tooltipWindow->GetSafeHwnd()) return;
  CWnd* parent = CWnd::FromHandle(hostMainWindow());
  if (!tooltipWindow) tooltipWindow = new WinMfcTooltip(parent);
  tooltipWindow->Create(WinMfcTooltip::kTemplateId, parent);
  if (tooltipWindow->GetSafeHwnd()) {
    ::SetWindowLongPtrW(tooltipWindow->GetSafeHwnd(), GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP));
    tooltipWindow->SetWindowText(reinterpret_cast<LPCWSTR>(u""));
    tooltipWindow->ShowWindow(SW_HIDE);
  }
}


// Sizes the tooltip window to `text`, measured as the window paints it
// (wrapped at a fixed width, growing in height), with its top left at x, y
// (kept on the screen).
void fitTooltipWindow(const std::string& text, double x, double y) {
  // Measure the text as the tooltip window paints it: wrapped at a fixed
  // width, growing in height.
  RECT measured = {0, 0, kTooltipWrapWidth, 10};
  std::u16string wide;
  try {
    wide = aip::toWideString(text);
  } catch (...) {
    // Refusal: neutral kShownInControl.
    wide.clear();
  }
  HWND tip = tooltipWindow->GetSafeHwnd();
  if (HDC dc = ::GetDC(tip)) {
    HFONT font = ::CreateFontW(-::MulDiv(8, scaledLogPixels(dc), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH, reinterpret_cast<LPCWSTR>(u"Tahoma"));
    HGDIOBJ old = ::SelectObject(dc, font);
    ::DrawTextW(dc, reinterpret_cast<LPCWSTR>(wide.c_str()), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::ReleaseDC(tip, dc);
    ::DeleteObject(font);
  }
  const int width = (measured.right - measured.left) + kTooltipPadWidth;
  const int height = (measured.bottom - measured.top) + kTooltipPadHeight;
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  if (x + width >= screenWidth) x = screenWidth - width - kTooltipScreenMargin;
  tooltipWindow->MoveWindow(static_cast<int>(utils::round(x)), static_cast<int>(utils::round(y)), width, height,
                            TRUE);
}

}  // namespace qdnpuiWidgetTooltip
}  // namespace

void Widget::createPlatformWidget(Window* window) {
  if (!tooltipWindow) qdnpuiWidgetTooltip::makeTooltipWindow();
  creatingThread_ = ::GetCurrentThreadId();
  if (!window) return;
  if (livePeer()) {
    ::SetPropA(peer_->GetSafeHwnd(), kWidgetIdProperty, static_cast<HANDLE>(this));
    // A press the widget's earlier control took goes on here.
    __takePressOver(peer_->GetSafeHwnd(), static_cast<HANDLE>(this));
  }
  if (typedKept_)
    giveTextQuietly(typedText_);
  else
    setText(text_);
  // The stored frame: the peer may have been made at a provisional
  // rectangle, and reading it back would keep that.
  setFrame(nativeFrame_ - frameAdjustment_);
  setEnabled(enabled_);
  setVisible(visible_);
  setTooltip(tooltip_);
  restoreKeptSelection();
  restoreKeptFocus();
}

namespace {
namespace qdnpuiWidgetFocus {

// The control and every window it lies in, short of its top-level window,
// are shown.
bool showsInItsWindow(HWND control) {
  for (HWND window = control; window; window = ::GetParent(window)) {
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    if (!(style & WS_CHILD)) return true;
    if (!(style & WS_VISIBLE)) return false;
  }
  return false;
}

}  // namespace qdnpuiWidgetFocus
}  // namespace

void Widget::keepFocusFrom(CWnd* peer) {
  const HWND control = peer ? peer->GetSafeHwnd() : nullptr;
  const HWND focus = ::GetFocus();
  if (!control || !focus || (focus != control && !::IsChild(control, focus))) return;
  focusKeptIn_ = ::GetActiveWindow();
}

void Widget::restoreKeptFocus() {
  const HWND active = focusKeptIn_;
  focusKeptIn_ = nullptr;
  // The focus went nowhere with the old control; a window activated since,
  // or a control focused since, keeps what it took. A control hidden in its
  // window takes no keys; the window itself may not show yet (a modal
  // dialog focuses its first field before its run shows it), and the old
  // control held the focus in it all the same.
  const bool blurHeld = blurHeld_;
  blurHeld_ = false;
  CWnd* peer = livePeer();
  if (active && !::GetFocus() && ::GetActiveWindow() == active && peer &&
      qdnpuiWidgetFocus::showsInItsWindow(peer->GetSafeHwnd()) && peer->IsWindowEnabled()) {
    peer->SetFocus();
  }
  const HWND focus = ::GetFocus();
  const bool focused = peer && focus && (focus == peer->GetSafeHwnd() || ::IsChild(peer->GetSafeHwnd(), focus));
  if (focused) {
    // The widget holds the focus again: the user's next leave is a blur of
    // it, whatever blurred on the way here.
    if (__UIGlobals* ui = uiGlobals()) {
      ui->focusedWidget = this;
      if (ui->blurredWidget == this) ui->blurredWidget = nullptr;
    }
    return;
  }
  if (blurHeld) {
    if (auto* blurrable = dynamic_cast<BlurrableWidget*>(this)) blurrable->blurred();
  }
}

// --- Tooltips -------------------------------------------------------------------------------

void Widget::dropPendingTooltips() {
  for (auto it = pendingTooltips_->begin(); it != pendingTooltips_->end();) {
    _TooltipDataWin* record = *it;
    if (!record || record->fired) {
      delete record;
      it = pendingTooltips_->erase(it);
    } else {
      ++it;
    }
  }
  for (_TooltipDataWin* record : *pendingTooltips_) record->cancelled = true;
}

void Widget::scheduleTooltip(Widget* widget) {
  if (!widget) return;
  const double s = windowUIScale(widget->window_ ? widget->window_->nativeView() : nullptr);
  widget->dropPendingTooltips();
  if (widget->tooltip_.empty() || (tooltipWindow && tooltipWindow->IsWindowVisible())) return;
  // The record is held here until the widget's list holds it, and its call
  // until it is scheduled (a call let go of unscheduled marks it fired, for
  // the widget to delete).
  std::unique_ptr<_TooltipDataWin> record(new _TooltipDataWin);
  record->position = cursorScreenPosition();
  record->position.y += kTooltipDrop * s;
  record->widget = widget;
  std::unique_ptr<TooltipShow> show(new TooltipShow(record.get()));
  widget->pendingTooltips_->push_back(record.get());
  record.release();
  aip::scheduleCallback(show.release(), kTooltipDelay);
}

void Widget::cancelTooltip(Widget* widget) {
  if (!widget) return;
  widget->dropPendingTooltips();
  if (tooltipWindow && tooltipWindow->IsWindowVisible()) tooltipWindow->ShowWindow(SW_HIDE);
}

// The widget's control shows, and the pointer rests on it (or on a window
// inside it) with nothing above it there.
bool Widget::showsUnderPointer() const {
  CWnd* control = shownControl();
  if (!control) return false;
  CURSORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetCursorInfo(&info)) return false;
  const HWND under = ::WindowFromPoint(info.ptScreenPos);
  const HWND window = control->GetSafeHwnd();
  return under && (under == window || ::IsChild(window, under));
}

void Widget::showTooltip(_TooltipDataWin* record) {
  if (!record) return;
  const bool fired = record->fired;
  record->fired = true;
  if (fired || record->cancelled || !record->widget) return;
  // A widget taken out of its window, or hidden with it, or one the pointer
  // left without its control hearing of it, shows no tooltip; one made
  // again where the pointer rests shows its own.
  if (!record->widget->showsUnderPointer()) return;
  // The text is read again: one emptied since the pointer came to rest (by
  // the widget's click, by the program) shows nothing, not an empty box.
  if (record->widget->tooltip_.empty()) return;
  // A tooltip window that Windows would not make is made now, or the
  // showing fails as a whole and is told.
  qdnpuiWidgetTooltip::makeTooltipWindow();
  if (!tooltipWindow->GetSafeHwnd()) throw __WindowNotMade();
  Widget* widget = record->widget;
  tooltipWindow->setWidget(widget);

  qdnpuiWidgetTooltip::fitTooltipWindow(widget->tooltip_, record->position.x, record->position.y);
  tooltipWindow->ShowWindow(SW_SHOWNOACTIVATE);
}

void __windowLeavesSight(HWND window) noexcept {
  if (!window || !tooltipWindow || !tooltipWindow->GetSafeHwnd() || !tooltipWindow->IsWindowVisible()) return;
  const Widget* widget = tooltipWindow->widget();
  CWnd* peer = widget ? widget->platformWidget() : nullptr;
  const HWND control = peer ? peer->GetSafeHwnd() : nullptr;
  if (!control || (control != window && !::IsChild(window, control))) return;
  tooltipWindow->ShowWindow(SW_HIDE);
}

// --- Free functions -------------------------------------------------------------------------

bool largeFontOverride(bool& large) {
  __UIGlobals* ui = uiGlobals();
  if (!ui) return false;
  large = ui->largeFont;
  return ui->fontSizeOverride;
}

HWND hostMainWindow() {
  const AIContextSuite* context = aip::suite(aip::sAIContext, kAIContextSuite, kAIContextSuiteVersion);
  AIWindowRef window = nullptr;
  if (!context || !aip::neutralAnswer(context->GetPlatformAppWindow(&window), aip::NeutralPlace::kHostMainWindow))
    return nullptr;
  return static_cast<HWND>(window);
}

aip::Point cursorScreenPosition() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetCursorInfo(&info)) return aip::Point();
  return aip::Point(info.ptScreenPos.x, info.ptScreenPos.y);
}

}  // namespace pui
}  // namespace qdn
