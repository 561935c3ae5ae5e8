// The native side of a toolkit floating dialog: a modeless MFC dialog made
// from dialog template 20 over the host's main window. After its own
// handling it runs the toolkit dialog's close callback for WM_CLOSE and,
// while shown, its activate or deactivate callback for WM_NCACTIVATE.
#pragma once

#include <afxwin.h>

#include "WinMfcCountedWindow.h"

namespace qdn {
namespace pui {

class FloatingDialog;

class WinMfcFloatingDialog : public __WinMfcCountedWindow<CDialog> {
  DECLARE_MESSAGE_MAP()

 public:
  static constexpr UINT kTemplateId = 20;

  // `dialog` is not owned (it owns this peer).
  WinMfcFloatingDialog(FloatingDialog* dialog, CWnd* parent);

  FloatingDialog* dialog() const { return dialog_; }
  // The dialog is going: the messages still to come run none of its
  // callbacks.
  void forgetDialog() { dialog_ = nullptr; }

 protected:
  LRESULT PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  FloatingDialog* dialog_;
};

}  // namespace pui
}  // namespace qdn
