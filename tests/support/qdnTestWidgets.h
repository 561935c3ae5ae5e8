// Toolkit widgets for tests: a widget class of the tests' own with a small
// peer (a button control that reports the mouse, the focus and the Tab key
// as the toolkit's peers do), a content window inside the host's main
// window, and the fixture that runs them with the user-interface plug-in
// layer in the test's own process.
#pragma once

#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>

#include "WinMfcImageWidget.h"
#include "WinMfcMouse.h"
#include "qdnTestPicture.h"
#include "qdnTestPlugin.h"
#include "qdncoreCallback.h"
#include "qdnutilsContainers.h"
#include "qdncoreWidget.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {
class WinMfcView;
}  // namespace pui
}  // namespace qdn

namespace qdntest {

class TestWidget;

// The peer of a TestWidget: a button control (class "Button") made with
// the widget's control id. A left press reports mouseDown, a release
// mouseUp and then click; moves and leaves go through the shared mouse
// reporting; focus changes report focused and blurred; Tab and Shift-Tab
// move the focus through the widget's tab order.
class TestPeer : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  explicit TestPeer(TestWidget* widget) : widget_(widget) {}

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg UINT OnGetDlgCode();

 private:
  TestWidget* widget_;
  qdn::pui::__WinMfcMouseReporter mouse_;
};

// A widget with every event family a button has, and a value-changed one.
// `type` and `adjustment` choose which class it stands for (a Button-like
// adjustment widens the native frame by 2 points).
class TestWidget : public qdn::pui::Widget,
                   public qdn::pui::ClickWidget,
                   public qdn::pui::FocusableWidget,
                   public qdn::pui::BlurrableWidget,
                   public qdn::pui::ValueChangedWidget,
                   public qdn::pui::DroppableWidget,
                   public qdn::pui::ReorderableWidget,
                   public qdn::pui::CustomEventsWidget {
 public:
  TestWidget(const qdn::aip::Rect& frame, const std::string& text, int32_t type = kButton,
             const qdn::aip::Rect& adjustment = qdn::aip::Rect(0, 0, 2, 0));
  TestWidget(const TestWidget& other);

  Widget* clone() const override { return new TestWidget(*this); }
  void createPlatformWidget(qdn::pui::Window* window) override;

  // How many peers the widget made.
  int peersMade() const { return peersMade_; }

  // Counts of the hooks, and the hook answers.
  int downs = 0, ups = 0, moves = 0, drags = 0;
  bool onMouseDown() override { return ++downs, true; }
  bool onMouseUp() override { return ++ups, true; }
  bool onMouseMove() override { return ++moves, true; }
  bool onMouseDrag() override { return ++drags, true; }

 private:
  int peersMade_ = 0;
};

// A public handle class over TestWidget, made as every widget class is: the
// three constructors, clone, duplicate and its own assignment.
class TestHandle : public qdn::core::Widget {
 public:
  TestHandle() = default;
  TestHandle(const TestHandle& other) : Widget(other) {}
  TestHandle(const std::string& text, int32_t type);
  Widget* clone() const override { return new TestHandle(*this); }
  Widget* duplicate() const override;
  TestHandle& operator=(const TestHandle& other) {
    __assign(other);
    return *this;
  }
  using Widget::operator=;
};

// The plug-in's image set 3000 to 3019: a search glyph, light, dark, light
// rollover and dark rollover, each at 1x, 1.5x, 2x, 3x and 4x.
qdn::pui::ImageIDSet glyphImageIDs();
// 0xRRGGBB of a colour as GDI paints it (each channel times 255, truncated).
uint32_t paintedRGB(const qdn::aip::Color& color);
// 0xRRGGBB of the window's picture at a point of its client area.
uint32_t pixelAt(HWND window, int x, int y);
// The native control of a widget handle; null when it has none.
HWND peerOf(const qdn::core::Widget& widget);
// Whether the window with the keyboard focus is `control` or inside it (an
// editable combo box keeps the focus in its edit field).
bool focusIn(HWND control);
// Runs what waits in the simulated host's message loop, as the host's own
// loop does between the user's acts.
void pump();
// Dispatches the messages waiting for this thread as a bare message loop
// does: a quit message among them is taken and nothing else happens to it
// (the host's loop does not see it).
void pumpInput();
// Shows the window and runs `use` while it shows: a modal dialog's inside
// its modal run, shown from a menu command as the product shows its
// dialogs, which ends after it.
void showAndUse(qdn::core::Window& window, bool modal, const std::function<void()>& use);

// A callback of the public API that runs a function.
class FunctionCallback : public qdn::core::Callback {
 public:
  explicit FunctionCallback(std::function<void()> function) : function_(std::move(function)) {}
  void call() override { function_(); }
  Callback* clone() const override { return new FunctionCallback(function_); }

 private:
  std::function<void()> function_;
};

// Platform work (a scheduled callback's) that runs a function.
class PlatformFunction : public qdn::utils::Callback {
 public:
  explicit PlatformFunction(std::function<void()> function) : function_(std::move(function)) {}
  void call() override { function_(); }
  Callback* clone() const override { return new PlatformFunction(function_); }

 private:
  std::function<void()> function_;
};

// A callback of the public API that counts its calls and its deletion into
// counters that outlive it, as CountingCallback does; clones count into the
// same counters.
class CountingUICallback : public qdn::core::Callback {
 public:
  explicit CountingUICallback(CountingCallback::Counts& counts) : counts_(counts) {}
  ~CountingUICallback() override { ++counts_.deletions; }
  void call() override { ++counts_.calls; }
  Callback* clone() const override { return new CountingUICallback(counts_); }

 private:
  CountingCallback::Counts& counts_;
};

// What a container does for its widgets, in the host's main window: a
// content view of `width` x `height` points (times the UI scale) at (0, 0),
// tagged with "QDN_PUI_WINDOW_ID" (the address of this object, standing for
// the container), and the toolkit window over it.
class ContentWindow {
 public:
  ContentWindow(double width, double height, int32_t kind = qdn::pui::Window::kPanel);
  ~ContentWindow();
  ContentWindow(const ContentWindow&) = delete;
  ContentWindow& operator=(const ContentWindow&) = delete;

  qdn::pui::Window* window() const { return window_; }
  HWND view() const;

 private:
  qdn::pui::WinMfcView* view_ = nullptr;
  qdn::pui::Window* window_ = nullptr;
};

// The user-interface plug-in layer in the test's own process; the
// simulated host's message loop is pumped and its clock advanced by the
// tests.
class UIToolkitTest : public TestPlugin {
 protected:
  qdn::aip::BasePlugin* makePlugin(SPPluginRef pluginRef) override;
  void TearDown() override;

  // Makes `scale` the host's UI scale. The plug-in reads it once, when it
  // is made, so the plug-in is made again.
  void setUIScale(double scale);
  // Dispatches what waits for the user-interface thread.
  void pump();
  // Moves the host's clock on by `ms`, dispatching timers that fall due.
  void advance(uint64_t ms);
  // The window's rectangle in its parent's client coordinates.
  static RECT rectInParent(HWND window);
};

}  // namespace qdntest
