// The native side of a toolkit modal dialog: an MFC dialog made from dialog
// template 20 over the host's window, run modally by the toolkit's show.
// Enter and Escape (the dialog's OK and Cancel commands) press the toolkit
// dialog's default and cancel handling, and end the run whatever those do.
#pragma once

#include <afxwin.h>

#include "WinMfcCountedWindow.h"

namespace qdn {
namespace pui {

class ModalDialog;

class WinMfcModalDialog : public __WinMfcCountedWindow<CDialog> {
  DECLARE_MESSAGE_MAP()

 public:
  // The template every toolkit dialog starts from.
  static constexpr UINT kTemplateId = 20;

  // `dialog` is not owned (it owns this peer); `parent` is the owner of the
  // dialog's window.
  WinMfcModalDialog(ModalDialog* dialog, CWnd* parent);

  // The toolkit dialog; null once it let go of the peer.
  ModalDialog* dialog() const { return dialog_; }
  // The toolkit dialog goes before its peer (deleted during its run).
  void forgetDialog() { dialog_ = nullptr; }

  // --- Overridden from CDialog --------------------------------------------------
  // Runs the dialog modally with its owner (and the application's main
  // frame) disabled; the window is hidden, not destroyed, at the end, so
  // the same peer runs again on the next show. Answers the MFC result, -1
  // when an MFC exception ended the run. Any other exception that ends it
  // goes on to the caller once the disabled windows are enabled again and
  // the modal state has ended.
  INT_PTR DoModal() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // Gives the keyboard focus to the first enabled text field or combo box
  // of the toolkit dialog, with its whole text selected.
  void preselectText();

  ModalDialog* dialog_;
};

}  // namespace pui
}  // namespace qdn
