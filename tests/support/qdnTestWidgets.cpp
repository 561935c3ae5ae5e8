/*
 * Puts real button controls behind toolkit widgets and reads back what they show.
 * createPlatformWidget makes a TestPeer inside the window's native view, and the peer turns the
 * messages it receives into calls on the widget it points back to. ContentWindow supplies such a
 * view inside the host's main window, which must exist by then. Tests drive queued messages and
 * timers through pump, pumpInput and advance, and showAndUse runs a test's steps while a window or
 * modal dialog shows.
 */
#include "qdnTestWidgets.h"

#include <winauto.h>

#include "WinMfcUIScale.h"
#include "WinMfcView.h"
#include "qdncoreModalDialog.h"
#include "qdnaipStrings.h"
#include "qdnpuiBasePlugin.h"
#include "qdnpuiTabOrder.h"
#include "vhApplication.h"
#include "vhLoop.h"

namespace qdntest {

// --- TestPeer ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(TestPeer, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void TestPeer::OnLButtonDown(UINT flags, CPoint point) {
  // The button's own handling comes first: it takes the focus, so a first press reports focused
  // before mouseDown.
  CButton::OnLButtonDown(flags, point);
  if (widget_) widget_->mouseDown(qdn::aip::Point(point.x, point.y), qdn::pui::mouseModifiers(flags));
}

void TestPeer::OnLButtonUp(UINT flags, CPoint point) {
  CButton::OnLButtonUp(flags, point);
  if (!widget_) return;
  widget_->mouseUp(qdn::pui::mouseModifiers(flags));
  widget_->click();
}

void TestPeer::OnMouseMove(UINT flags, CPoint point) {
  CButton::OnMouseMove(flags, point);
  mouse_.mouseMove(this, widget_, flags, point);
}

void TestPeer::OnMouseLeave() {
  CButton::OnMouseLeave();
  mouse_.mouseLeave(this, widget_);
}

void TestPeer::OnSetFocus(CWnd* old) {
  CButton::OnSetFocus(old);
  if (widget_) widget_->focused();
}

void TestPeer::OnKillFocus(CWnd* next) {
  CButton::OnKillFocus(next);
  if (widget_) widget_->blurred();
}

void TestPeer::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // Without a widget or a tab order, Tab is handled by the button like any other key.
  qdn::pui::TabOrder* order = widget_ ? widget_->tabOrder() : nullptr;
  if (key != VK_TAB || !order) {
    CButton::OnKeyDown(key, repeat, flags);
    return;
  }
  if (::GetKeyState(VK_SHIFT) & 0x8000)
    order->focusPrevious(widget_);
  else
    order->focusNext(widget_);
}

// Keeps a dialog's keyboard handling from consuming Tab, which would then never reach OnKeyDown.
UINT TestPeer::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

// --- TestWidget ------------------------------------------------------------------------------

TestWidget::TestWidget(const qdn::aip::Rect& frame, const std::string& text, int32_t type,
                       const qdn::aip::Rect& adjustment)
    : Widget(type, frame + adjustment, text), CustomEventsWidget(type) {
  // The base already received the widened frame; this records by how much, so both must use the
  // same adjustment.
  setFrameAdjustment(adjustment);
}

// The copy has no peers counted and its hook counters start at zero; the event bases not named
// here are default-constructed.
TestWidget::TestWidget(const TestWidget& other) : Widget(other), CustomEventsWidget(other.type()) {}

void TestWidget::createPlatformWidget(qdn::pui::Window* window) {
  if (!window) return;
  auto* peer = new TestPeer(this);
  setPlatformWidget(peer);
  const std::u16string caption = qdn::aip::toWideString(storedText());
  // Going through uint16_t stops a negative id from sign-extending: -1 becomes 65535, not
  // 0xFFFFFFFF.
  peer->Create(reinterpret_cast<LPCWSTR>(caption.c_str()), WS_CHILD | WS_VISIBLE | BS_NOTIFY, CRect(0, 0, 1, 1),
               window->nativeView(), static_cast<UINT>(static_cast<uint16_t>(controlId())));
  ++peersMade_;
  updateFont();
  Widget::createPlatformWidget(window);
}

// --- Pictures ------------------------------------------------------------------------------

qdn::pui::ImageIDSet glyphImageIDs() {
  qdn::pui::ImageIDSet ids;
  for (int i = 0; i < qdn::pui::ImageIDSet::kCount; ++i) ids.ids[i] = static_cast<uint16_t>(3000 + i);
  return ids;
}

uint32_t paintedRGB(const qdn::aip::Color& color) {
  // Swaps red and blue: packed 0x00332211 gives 0x112233, directly comparable with pixelAt.
  const uint32_t packed = color.packedRGB();  // 0x00BBGGRR
  return ((packed & 0xFF) << 16) | (packed & 0xFF00) | ((packed >> 16) & 0xFF);
}

uint32_t pixelAt(HWND window, int x, int y) { return winauto::windowPixel(window, x, y) & 0xFFFFFF; }

HWND peerOf(const qdn::core::Widget& widget) {
  CWnd* peer = widget.platformWidget();
  return peer ? peer->GetSafeHwnd() : nullptr;
}

bool focusIn(HWND control) {
  const HWND focus = ::GetFocus();
  return control && focus && (focus == control || ::IsChild(control, focus));
}

void pump() { vhost::Loop::instance().pump(); }

void pumpInput() {
  MSG msg{};
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// --- ContentWindow ------------------------------------------------------------------------------

ContentWindow::ContentWindow(double width, double height, int32_t kind) {
  CWnd* parent = CWnd::FromHandle(vhost::Application::instance().mainWindow());
  const double s = qdn::pui::windowUIScale(parent);
  view_ = new qdn::pui::WinMfcView;
  // Adding 0.5 rounds to the nearest pixel: 101 points at scale 1.5 make 151.5, so 152 pixels.
  view_->CreateEx(WS_EX_COMPOSITED, nullptr, reinterpret_cast<LPCWSTR>(u""), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                  CRect(0, 0, static_cast<int>(width * s + 0.5), static_cast<int>(height * s + 0.5)), parent, 0);
  ::SetPropA(view_->GetSafeHwnd(), qdn::pui::kWindowIdProperty, static_cast<HANDLE>(this));
  window_ = new qdn::pui::Window(view_);
  window_->setKind(kind);
  view_->setWindow(window_);
}

ContentWindow::~ContentWindow() {
  // The toolkit window was built over the view, so it goes first.
  delete window_;
  delete view_;
}

HWND ContentWindow::view() const { return view_->GetSafeHwnd(); }

// --- UIToolkitTest ------------------------------------------------------------------------------

qdn::aip::BasePlugin* UIToolkitTest::makePlugin(SPPluginRef pluginRef) {
  return new qdn::pui::BasePlugin(pluginRef, "Vorlane Test");
}

void UIToolkitTest::TearDown() {
  TestPlugin::TearDown();
  // Keys, resolution and screen size are set outside the fixture, so values left here would carry
  // into the next test.
  winauto::releaseAllKeys();
  winauto::setScreenLogPixels(96);
  winauto::setScreenSize(0, 0);
}

void UIToolkitTest::setUIScale(double scale) {
  vhost::Application::instance().setUIScale(scale);
  // The new scale must be set before makePlugin runs. Pointers to the former plug-in must not be
  // kept across this call.
  deletePlugin();
  plugin = makePlugin(host().pluginRef());
}

void UIToolkitTest::pump() { qdntest::pump(); }

void UIToolkitTest::advance(uint64_t ms) { vhost::Loop::instance().advance(ms); }

RECT UIToolkitTest::rectInParent(HWND window) {
  // The rectangle is mapped as two corner points, from the screen to the parent.
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

TestHandle::TestHandle(const std::string& text, int32_t type) {
  __adopt(new TestWidget(qdn::aip::Rect(10, 20, 80, 22), text, type));
}

qdn::core::Widget* TestHandle::duplicate() const {
  // Unlike clone, which copies the handle, this copies the TestWidget itself; a handle without one
  // yields null. The caller owns the result.
  auto* widget = dynamic_cast<TestWidget*>(qdn::core::__toolkitObject(*this));
  if (!widget) return nullptr;
  auto* copy = new TestHandle;
  copy->__adopt(new TestWidget(*widget));
  return copy;
}

void showAndUse(qdn::core::Window& window, bool modal, const std::function<void()>& use) {
  if (!modal) {
    window.show();
    use();
    return;
  }
  // A modal request with a window that is no ModalDialog throws std::bad_cast here.
  auto& dialog = dynamic_cast<qdn::core::ModalDialog&>(window);
  // Must be installed before show, which runs the modal loop. Steps run on call 0 only, but each
  // call dismisses the dialog.
  winauto::setModalHandler([&](HWND, int call) {
    if (call == 0) use();
    dialog.dismiss();
  });
  FunctionCallback command([&] { dialog.show(); });
  qdn::core::__runCounted(&command);
  // The handler refers to this function's locals, so it must not outlive the call.
  winauto::setModalHandler(nullptr);
}

}  // namespace qdntest
