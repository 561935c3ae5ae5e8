/*
 * Lets MFC finish its own handling of a message and returns that result unchanged, so the toolkit
 * dialog's callbacks follow closing and activation but cannot veto them.
 */
#include "WinMfcFloatingDialog.h"

#include "qdnpuiFloatingDialog.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

BEGIN_MESSAGE_MAP(WinMfcFloatingDialog, CDialog)
END_MESSAGE_MAP()

WinMfcFloatingDialog::WinMfcFloatingDialog(FloatingDialog* dialog, CWnd* parent)
    : __WinMfcCountedWindow<CDialog>(kTemplateId, parent), dialog_(dialog) {}

LRESULT WinMfcFloatingDialog::PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = __WinMfcCountedWindow<CDialog>::PeerWindowProc(message, wParam, lParam);
  // Tested after the base call, so a forgetDialog() made during it counts.
  if (!dialog_) return result;
  if (message == WM_CLOSE) {
    __runInAppContext(dialog_->closeCallback());
  } else if (message == WM_NCACTIVATE && dialog_->isShown()) {
    __runInAppContext(wParam ? dialog_->activateCallback() : dialog_->deactivateCallback());
  }
  return result;
}

}  // namespace pui
}  // namespace qdn
