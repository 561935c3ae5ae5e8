#include "WinMfcTextField.h"

#include <cmath>
#include <string>

#include "WinMfcButton.h"
#include "WinMfcDragDrop.h"
#include "WinMfcKeyRouting.h"
#include "WinMfcPixels.h"
#include "WinMfcTheme.h"
#include "WinMfcUIScale.h"
#include "qdnaipIllustrator.h"
#include "qdnaipLocalizer.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipStrings.h"
#include "qdnpuiTextField.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// The theme's colour role of disabled edit text.
constexpr int32_t kDisabledEditTextRole = 50;
// The dark theme's field grey: from 128 at the host's darkest background
// (red 0.2) toward 71, one step per 32/255 of the background's red.
constexpr double kFieldDarkestBackground = 0.2;
constexpr double kFieldBackgroundStep = 0.12549019607843137;

RECT inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// The larger left inset goes with the larger font.
bool largerFont() {
  bool large = false;
  if (largeFontOverride(large)) return large;
  const int32_t language = aip::hostUILanguage();
  return language == 8 || language == 9 || language == 10;
}

}  // namespace

// --- Shared by both edit peers ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(__WinMfcEditBase, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeReflect)
ON_CONTROL_REFLECT(EN_SETFOCUS, OnSetFocusReflect)
ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocusReflect)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_PAINT()
END_MESSAGE_MAP()

__WinMfcEditBase::__WinMfcEditBase(Widget* widget)
    : widget_(widget),
      focusable_(dynamic_cast<FocusableWidget*>(widget)),
      blurrable_(dynamic_cast<BlurrableWidget*>(widget)),
      changing_(dynamic_cast<ValueChangingWidget*>(widget)),
      changed_(dynamic_cast<ValueChangedWidget*>(widget)) {}

__WinMfcEditBase::~__WinMfcEditBase() {
  if (brush_) ::DeleteObject(brush_);
  brush_ = nullptr;
}

double __WinMfcEditBase::scale() const { return widget_ ? widget_->scaleFactor(widget_->window()) : 1.0; }

BOOL __WinMfcEditBase::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!widget_ || !aip::existingPluginGlobals()) return CEdit::OnWndMsg(message, wParam, lParam, result);
  // A control withdrawn from its window (its widget removed, or given a new
  // control) waits hidden to go: the keys still queued for it and the focus
  // it loses are no events of the widget.
  const bool current = widget_->window() && widget_->platformWidget() == this;
  // A value callback run from the message (a key's change or commit, a
  // paste, the focus leaving) may delete the widget, and with it this
  // control: from then on nothing of either is touched.
  const Widget::Watch watch(widget_);
  // A key's last key lasts while the key is handled, the control's own
  // handling (the change it makes) included.
  struct KeyHandled {
    __WinMfcEditBase* peer;
    const Widget::Watch& watch;
    ~KeyHandled() {
      if (peer && !watch.gone()) peer->forgetKey();
    }
  } const keyHandled{current && (message == WM_KEYDOWN || message == WM_CHAR) ? this : nullptr, watch};
  switch (message) {
    case WM_NCCALCSIZE:
      // The first rectangle is the proposed client area; the control's
      // default processing then takes what it needs of the rest.
      if (lParam) shrinkClient(*reinterpret_cast<RECT*>(lParam));
      break;
    case WM_GETDLGCODE:
      if (dialogCode(result)) return TRUE;
      break;
    case WM_KEYDOWN:
      if (current && keyDown(static_cast<UINT>(wParam), result)) return TRUE;
      break;
    case WM_CHAR:
      if (current && character(static_cast<UINT>(wParam), result)) return TRUE;
      break;
    default:
      break;
  }
  LRESULT r = 0;
  const BOOL handled = CEdit::OnWndMsg(message, wParam, lParam, &r);
  if (!handled && !watch.gone()) r = DefWindowProc(message, wParam, lParam);
  if (result) *result = r;
  if (watch.gone()) return TRUE;
  if (message == WM_KILLFOCUS) {
    __UIGlobals* ui = uiGlobals();
    if (changed_ && current && !(ui && ui->suppressValueChanged)) changed_->valueChanged();
  } else if (message == WM_PRINT && wParam) {
    RECT window{};
    GetWindowRect(&window);
    paintBorder(reinterpret_cast<HDC>(wParam), RECT{0, 0, window.right - window.left, window.bottom - window.top});
  }
  return TRUE;
}

bool __WinMfcEditBase::dialogCode(LRESULT*) { return false; }
bool __WinMfcEditBase::keyDown(UINT, LRESULT*) { return false; }
bool __WinMfcEditBase::character(UINT, LRESULT*) { return false; }

BOOL __WinMfcEditBase::OnChangeReflect() {
  __UIGlobals* ui = uiGlobals();
  if (changing_ && !(ui && ui->suppressValueChanging)) changing_->valueChanging();
  // The parent does not see the change.
  return TRUE;
}

void __WinMfcEditBase::OnSetFocusReflect() {
  if (focusable_) focusable_->focused();
}

void __WinMfcEditBase::OnKillFocusReflect() {
  if (blurrable_) blurrable_->blurred();
}

aip::Color __WinMfcEditBase::background() const {
  const bool dark = __isDarkTheme();
  const int32_t surface = __themeSurface(widget_);
  aip::Color color(1.0, 1.0, 1.0, 1.0);
  if (dark) {
    const double x = __themeColor(surface, kBackgroundRole).r;
    setBlendedGray((x - kFieldDarkestBackground) / kFieldBackgroundStep, x, 128, 71, color);
  }
  if (widget_ && !widget_->isEnabled()) color.darken(dark ? 0.25 : 0.17);
  return color;
}

HBRUSH __WinMfcEditBase::CtlColor(CDC* dc, UINT) {
  if (!widget_ || !dc) return nullptr;
  const aip::Color color = background();
  if (!widget_->isEnabled())
    dc->SetTextColor(__themeColor(__themeSurface(widget_), kDisabledEditTextRole).packedRGB());
  if (brush_) ::DeleteObject(brush_);
  brush_ = ::CreateSolidBrush(color.packedRGB());
  dc->SetBkColor(color.packedRGB());
  return brush_;
}

BOOL __WinMfcEditBase::OnEraseBkgnd(CDC*) { return TRUE; }

void __WinMfcEditBase::OnMouseMove(UINT, CPoint) {
  if (widget_) {
    Widget::scheduleTooltip(widget_);
    if (!hover_) {
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, GetSafeHwnd(), HOVER_DEFAULT};
      ::TrackMouseEvent(&track);
    }
    hover_ = true;
  }
  Default();
}

void __WinMfcEditBase::OnMouseLeave() {
  hover_ = false;
  if (widget_) Widget::cancelTooltip(widget_);
  Default();
}

void __WinMfcEditBase::OnPaint() {
  Default();
  if (!widget_) return;
  // The border goes over the whole window, its non-client room included.
  HDC dc = ::GetWindowDC(GetSafeHwnd());
  if (!dc) return;
  RECT box{};
  ::GetClipBox(dc, &box);
  paintBorder(dc, box);
  ::ReleaseDC(GetSafeHwnd(), dc);
}

void __WinMfcEditBase::paintBorder(HDC dc, const RECT& r) {
  if (!widget_ || !dc) return;
  const aip::Color fill = background();
  const aip::Color accent = __themeColor(aip::Illustrator::kPanelColors, kAccentRole);
  __ControlColors colors;
  themeControlColors(kPanelSurface, kControlNormal, colors);
  __frameRect(dc, inset(r, 1), colors.frame);
  const int w = bandWidth(scale());
  const RECT in = inset(r, 2);
  __fillRect(dc, RECT{in.left, in.top, in.right, in.top + w}, fill);
  __fillRect(dc, RECT{in.left, in.bottom - w, in.right, in.bottom}, fill);
  __fillRect(dc, RECT{in.left, in.top, in.left + w, in.bottom}, fill);
  __fillRect(dc, RECT{in.right - w, in.top, in.right, in.bottom}, fill);
  // The outer ring blends with the surface around the control.
  __frameRect(dc, r, colors.base);
  if (widget_->hasFocus()) __frameRect(dc, inset(r, 1), accent);
}

// --- The text field's peer ---------------------------------------------------------------------

WinMfcTextField::WinMfcTextField(TextField* field) : __WinMfcEditBase(field), field_(field) {}

WinMfcTextField::~WinMfcTextField() {
  // The target would otherwise stay registered for a window that is gone
  // and outlive its field.
  if (dropTarget_) dropTarget_->Revoke();
  delete dropTarget_;
  dropTarget_ = nullptr;
}

BOOL WinMfcTextField::create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  created_ = false;
  const BOOL created = CEdit::Create(style, rect, parent, id);
  created_ = created != FALSE;
  if (dropTarget_) dropTarget_->Revoke();
  delete dropTarget_;
  dropTarget_ = new WinMfcDragDropTarget;
  // The field's droppable flag decides whether a drop is taken.
  dropTarget_->registerFor(field_);
  return created;
}

void WinMfcTextField::shrinkClient(RECT& client) {
  if (!field_) return;
  const double s = scale();
  // The measuring context is the window's own: a begin-paint outside
  // WM_PAINT would validate a repaint that is due away.
  HWND window = GetSafeHwnd();
  HDC dc = ::GetDC(window);
  int textHeight = 0;
  if (dc) {
    HFONT font = ::CreateFontW(-::MulDiv(field_->fontSize(), scaledLogPixels(dc), 72), 0, 0, 0, FW_NORMAL, FALSE,
                               FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH, reinterpret_cast<LPCWSTR>(u"Tahoma"));
    HGDIOBJ old = ::SelectObject(dc, font);
    // The control's text once it was made, the field's before.
    std::u16string text;
    if (created_) {
      text.resize(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1);
      text.resize(static_cast<size_t>(::GetWindowTextW(window, reinterpret_cast<LPWSTR>(&text[0]),
                                                       static_cast<int>(text.size()))));
    } else {
      try {
        text = aip::toWideString(field_->keptText());
      } catch (...) {
        // Refusal: neutral kShownInControl.
        text.clear();
      }
    }
    RECT measured{0, 0, 0, 0};
    ::DrawTextExW(dc, reinterpret_cast<LPWSTR>(&text[0]), static_cast<int>(text.size()), &measured,
                  DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX, nullptr);
    textHeight = measured.bottom - measured.top;
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::ReleaseDC(window, dc);
  }
  const int d = (client.bottom - client.top - textHeight) / 2;
  const double g = largerFont() ? 4.0 : 3.0;
  client.left += __wholePixels(g * s);
  client.top += d;
  client.right -= __wholePixels(3.0 * s);
  client.bottom -= d;
}

int WinMfcTextField::bandWidth(double s) const { return static_cast<int>(std::ceil((s > 2.01 ? 4.0 : 3.0) * s)); }

bool WinMfcTextField::dialogCode(LRESULT* result) {
  // The dialog manager passes Tab, Enter and Escape on to the field.
  if (result) *result = DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB;
  return true;
}

bool WinMfcTextField::keyDown(UINT key, LRESULT* result) {
  return __routeEditKeyDown(field_, GetSafeHwnd(), key, result);
}

bool WinMfcTextField::character(UINT ch, LRESULT* result) { return __routeEditCharacter(field_, ch, result); }

void WinMfcTextField::forgetKey() { __forgetLastKey(field_); }

}  // namespace pui
}  // namespace qdn
