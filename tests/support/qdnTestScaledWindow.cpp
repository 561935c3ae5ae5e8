/*
 * Keeps one top-level window whose activation follows a change of the screen's pixels per inch,
 * and compares the count of live cursors at both ends of its life.
 */
#include "qdnTestScaledWindow.h"

#include <gtest/gtest.h>
#include <winauto.h>

namespace qdntest {

namespace {

constexpr const char16_t* kClass = u"ScaledTestWindow";

}  // namespace

ScaledWindow::ScaledWindow() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = kClass;
  RegisterClassExW(&wc);
  // The baseline for the destructor's check, so cursors that were already alive are not counted as
  // left behind.
  cursorsBefore_ = winauto::liveCursors();
}

ScaledWindow::~ScaledWindow() {
  close();
  SetCursor(nullptr);
  winauto::setScreenLogPixels(96);
  EXPECT_EQ(winauto::liveCursors(), cursorsBefore_) << "cursors left behind";
}

void ScaledWindow::activateAt(double scale) {
  // A scale of 1.5 gives 144; fractions are cut off.
  winauto::setScreenLogPixels(static_cast<int>(scale * 96));
  if (!window_)
    window_ = CreateWindowExW(0, kClass, u"Tool", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
  SetActiveWindow(window_);
  EXPECT_EQ(GetActiveWindow(), window_);
}

void ScaledWindow::close() {
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

}  // namespace qdntest
