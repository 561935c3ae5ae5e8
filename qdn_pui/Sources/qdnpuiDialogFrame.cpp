#include "qdnpuiDialogFrame.h"

#include <AIContext.h>
#include <AIUserInterfaceTheme.h>

#include "WinMfcUIScale.h"
#include "WinMfcView.h"
#include "qdnaipLocalizer.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

int roundedPixels(double value) { return static_cast<int>(utils::round(value)); }

void deleteFramePeer(void* peer) { delete static_cast<CWnd*>(peer); }

}  // namespace

__UIGlobals* __liveUIGlobals() {
  if (!aip::existingPluginGlobals()) return nullptr;
  return uiGlobals();
}

int32_t __dialogFontSize() {
  bool large = false;
  if (largeFontOverride(large)) return large ? 10 : 9;
  const int32_t language = aip::hostUILanguage();
  return (language == 8 || language == 9 || language == 10) ? 10 : 9;
}

void __acquireDialogSuites() {
  aip::suite(aip::sAIContext, kAIContextSuite, kAIContextSuiteVersion);
  aip::suite(aip::sAIUITheme, kAIUIThemeSuite, kAIUIThemeSuiteVersion);
}

aip::Size __dialogOuterSize(CWnd* dialog, double s, const aip::Size& size) {
  RECT outer{}, client{};
  dialog->GetWindowRect(&outer);
  dialog->GetClientRect(&client);
  const double width = s * size.width + ((outer.right - outer.left) - (client.right - client.left));
  const double height = s * size.height + ((outer.bottom - outer.top) - (client.bottom - client.top));
  return aip::Size(width, height);
}

void __setDialogFont(CWnd* peer, CFont& font) {
  PAINTSTRUCT paint{};
  CDC* dc = peer->BeginPaint(&paint);
  const int dpi = (dc && dc->GetSafeHdc()) ? scaledLogPixels(dc->GetSafeHdc()) : 96;
  font.DeleteObject();
  font.CreateFont(-::MulDiv(__dialogFontSize(), dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                  reinterpret_cast<LPCWSTR>(u"Tahoma"));
  peer->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
  peer->EndPaint(&paint);
}

Window* __fillDialog(CWnd* peer, void* container, int32_t kind, const std::string& title, const aip::Size& size,
                     CFont& font) {
  peer->SetWindowText(reinterpret_cast<LPCWSTR>(aip::toWideString(title).c_str()));

  __setDialogFont(peer, font);
  const double s = windowUIScale(peer);

  const int width = roundedPixels(s * size.width);
  const int height = roundedPixels(s * size.height);
  auto* view = new WinMfcView;
  Window* window = nullptr;
  // Memory that runs out on the way takes the view and its window back (the
  // view's native window goes with the dialog's).
  try {
    // A view that Windows would not make (no window handles or desktop heap
    // left) leaves the dialog without its content: its showing makes it
    // again (__dialogWhole).
    if (!view->CreateEx(WS_EX_COMPOSITED, nullptr, reinterpret_cast<LPCWSTR>(u""),
                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, width, height), peer, 0) ||
        !view->GetSafeHwnd()) {
      delete view;
      return nullptr;
    }
    // Names the container for those who look the window up from its view;
    // the toolkit itself finds its dialogs in its own lists, so a property
    // that Windows refused takes nothing from the dialog.
    ::SetPropA(view->GetSafeHwnd(), kWindowIdProperty, static_cast<HANDLE>(container));
    window = new Window(view);
    window->setKind(kind);
    view->setWindow(window);

    // Centred on the primary screen.
    const aip::Size outer = __dialogOuterSize(peer, s, size);
    const double x = ::GetSystemMetrics(SM_CXSCREEN) / 2.0 - outer.width / 2.0;
    const double y = ::GetSystemMetrics(SM_CYSCREEN) / 2.0 - outer.height / 2.0;
    peer->SetWindowPos(nullptr, roundedPixels(x), roundedPixels(y), roundedPixels(outer.width),
                       roundedPixels(outer.height), SWP_NOZORDER);
    view->MoveWindow(0, 0, width, height, TRUE);
  } catch (...) {
    // Refusal: raised on.
    delete window;
    delete view;
    throw;
  }
  return window;
}

void __destroyDialogWindows(Window*& window, CWnd* peer, CFont& font) {
  CWnd* view = window ? window->nativeView() : nullptr;
  delete window;
  window = nullptr;
  delete view;
  if (peer) {
    if (peer->GetSafeHwnd()) peer->DestroyWindow();
    // A callback of the container (its close box) may be deleting it: the
    // peer's own handling of that message is still on the stack.
    __deleteAfterCallbacks(peer, deleteFramePeer);
  }
  font.DeleteObject();
}

bool __dialogWhole(CWnd* peer, Window* window, const utils::List<Widget*>& widgets) {
  return peer && peer->GetSafeHwnd() && __contentWhole(window, widgets);
}

bool __contentWhole(Window* window, const utils::List<Widget*>& widgets) {
  if (!window) return false;
  CWnd* view = window->nativeView();
  if (!view || !view->GetSafeHwnd()) return false;
  for (Widget* widget : widgets)
    if (widget && !widget->isWhole(window)) return false;
  return true;
}

void __makeDialogWhole(CWnd* peer, Window*& window, const utils::List<Widget*>& widgets, const std::string& title,
                       const std::function<CWnd*()>& remake) {
  // A title Windows would not set leaves the dialog in part as a window
  // it would not make does: it would show as another one.
  auto whole = [&] { return __dialogWhole(peer, window, widgets) && __dialogTitle(peer, title) == title; };
  if (whole()) return;
  peer = remake();
  if (window)
    for (Widget* widget : widgets) window->addWidget(widget);
  if (!whole()) throw __WindowNotMade();
}

__WindowNotMade::__WindowNotMade() : std::runtime_error("a window could not be made") {}

void __addDialogWidget(utils::List<Widget*>& listed, Window* window, Widget* widget) {
  if (!widget) return;
  const bool wasListed = listed.contains(widget);
  if (!wasListed) listed.push_back(widget);
  try {
    if (window) window->addWidget(widget);
  } catch (...) {
    // Refusal: raised on.
    if (!wasListed) listed.remove(widget);
    throw;
  }
}

std::string __dialogTitle(CWnd* peer, const std::string& stored) {
  if (!peer || !peer->GetSafeHwnd()) return stored;
  const int length = peer->GetWindowTextLength();
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  const int copied = peer->GetWindowText(reinterpret_cast<LPWSTR>(&text[0]), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return aip::fromWideString(text);
}

void __setDialogTitle(CWnd* peer, const std::string& title) {
  if (peer && peer->GetSafeHwnd()) peer->SetWindowText(reinterpret_cast<LPCWSTR>(aip::toWideString(title).c_str()));
}

aip::Size __dialogClientSize(CWnd* peer, const aip::Size& stored) {
  if (!peer || !peer->GetSafeHwnd()) return stored;
  RECT client{};
  peer->GetClientRect(&client);
  const double s = windowUIScale(peer);
  return aip::Size((client.right - client.left) / s, (client.bottom - client.top) / s);
}

void __resizeDialog(CWnd* peer, Window* window, const aip::Size& size) {
  if (!peer || !peer->GetSafeHwnd()) return;
  const double s = windowUIScale(peer);
  const aip::Size outer = __dialogOuterSize(peer, s, size);
  peer->SetWindowPos(nullptr, 0, 0, roundedPixels(outer.width), roundedPixels(outer.height),
                     SWP_NOMOVE | SWP_NOZORDER);
  if (window && window->nativeView())
    window->nativeView()->MoveWindow(0, 0, roundedPixels(s * size.width), roundedPixels(s * size.height), TRUE);
}

void __rethemeWindow(Window* window) {
  if (!window) return;
  // Every widget shows the new theme at its next paint, whatever its kind:
  // the view and each control in it (its child windows, to any depth) are
  // painted again, not the view's background alone.
  if (CWnd* view = window->nativeView())
    if (view->GetSafeHwnd()) view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  window->brightnessChanged();
}

}  // namespace pui
}  // namespace qdn
