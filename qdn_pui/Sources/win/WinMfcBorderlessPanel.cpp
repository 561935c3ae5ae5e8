/*
 * Runs a pop-up panel's native dialog and turns its loss of activation into a delayed hide.
 * WM_NCACTIVATE goes through the dialog first; then, for a shown panel that is not modal, it
 * either uses up the panel's ignoreNextDeactivation flag or starts a timer, whose callback hides
 * the panel and its child. Once forgetPanel has run, panel_ is null and neither path touches the
 * panel.
 */
#include "WinMfcBorderlessPanel.h"

#include "WinMfcButton.h"
#include "qdnaipColor.h"
#include "qdnplatTimer.h"
#include "qdnpuiBorderlessPanel.h"

namespace qdn {
namespace pui {

WinMfcBorderlessPanel::WinMfcBorderlessPanel(BorderlessPanel* panel, CWnd* parent)
    : WinMfcModalDialog(nullptr, parent), panel_(panel) {}

WinMfcBorderlessPanel::~WinMfcBorderlessPanel() { forgetPanel(); }

void WinMfcBorderlessPanel::forgetPanel() {
  panel_ = nullptr;
  if (hideTimer_) plat::cancelScheduledCallback(hideTimer_);
  hideTimer_ = 0;
}

INT_PTR WinMfcBorderlessPanel::DoModal() {
  // A run that ended cleared the flag that keeps the loop running.
  m_nFlags |= WF_CONTINUEMODAL;
  return WinMfcModalDialog::DoModal();
}

void WinMfcBorderlessPanel::OnOK() { CDialog::OnOK(); }

void WinMfcBorderlessPanel::OnCancel() { CDialog::OnCancel(); }

void WinMfcBorderlessPanel::paintFrame() {
  HDC dc = ::GetWindowDC(GetSafeHwnd());
  if (!dc) return;
  RECT box{};
  ::GetWindowRect(GetSafeHwnd(), &box);
  // A window device context has its origin at the window's own corner, so a window from 300 to 500
  // across the screen gets a frame from 0 to 200.
  const RECT frame{0, 0, box.right - box.left, box.bottom - box.top};
  const aip::Color colour = __isDarkTheme() ? aip::Color::black() : aip::Color::darkGray();
  __frameRect(dc, frame, colour);
  ::ReleaseDC(GetSafeHwnd(), dc);
}

LRESULT WinMfcBorderlessPanel::PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = WinMfcModalDialog::PeerWindowProc(message, wParam, lParam);
  // Painted after the dialog's own painting, which erases the whole window.
  if (message == WM_PAINT) paintFrame();
  if (message == WM_NCACTIVATE && panel_ && panel_->isShown() && !panel_->isModal()) {
    if (panel_->ignoreNextDeactivation) {
      panel_->ignoreNextDeactivation = false;
    } else if (!wParam && !hideTimer_) {
      // At most one hide is pending: a second deactivation within the delay finds hideTimer_ set
      // and schedules nothing.
      hideTimer_ = plat::scheduleCallback(
          new utils::__Callback<WinMfcBorderlessPanel>(this, &WinMfcBorderlessPanel::deferredHide), kHideDelay);
    }
  }
  return result;
}

void WinMfcBorderlessPanel::deferredHide() {
  // Cleared first, since this timer has fired: the next deactivation can schedule again.
  hideTimer_ = 0;
  BorderlessPanel* panel = panel_;
  if (!panel) return;
  // The flag may have been set during the delay, and then it calls off this hide.
  if (panel->ignoreNextDeactivation) {
    panel->ignoreNextDeactivation = false;
    return;
  }
  const double now = BorderlessPanel::now();
  panel->setLastHideTime(now);
  panel->hide();
  if (BorderlessPanel* child = panel->childPanel()) {
    child->setLastHideTime(now);
    child->hide();
    panel->setChildPanel(nullptr);
  }
}

}  // namespace pui
}  // namespace qdn
