// MFC dialogs: made from template resources, run modally with the owner
// disabled, ended with EndDialog; OK and Cancel.

#include <afxwin.h>

#include "afxinternal.h"
#include "winstate.h"

// --- Dialogs ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK CDialog::DialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* d = dynamic_cast<CDialog*>(FromHandlePermanent(dialog));
  // TRUE lets Windows give the focus to the first control; FALSE means OnInitDialog has set it. A
  // window with no CDialog object gets TRUE.
  return d ? d->OnInitDialog() : TRUE;
}

QDNWIN_REFUSABLE BOOL CDialog::CreateFromTemplate(HINSTANCE module, LPCWSTR templateName, CWnd* parent) {
  QDNWIN_CAN_FAIL("CDialog::CreateFromTemplate", FALSE, ERROR_NOT_ENOUGH_MEMORY);
  AfxInitPendingApps();
  if (!module || !templateName) return FALSE;
  m_lpszTemplateName = templateName;
  m_hTemplateModule = module;
  if (parent) m_pParentWnd = parent;
  // Ready for a modal run: the loop runs while the flag stays set.
  m_nModalResult = -1;
  // Set before the window is made, because OnInitDialog runs inside the creation and may already
  // call EndDialog; DoModal then finds the flag cleared and skips the loop.
  m_nFlags |= WF_CONTINUEMODAL;
  HWND dialog = nullptr;
  {
    const qdnwin::afx::Creating making(this);
    dialog = ::CreateDialogParamW(module, templateName, parent ? parent->m_hWnd : nullptr, &CDialog::DialogProc, 0);
  }
  return dialog != nullptr;
}

// Must be paired with PostModal, also on failure: this raises the modal count, and PostModal
// lowers it and re-enables the window left in m_hWndTop.
QDNWIN_REFUSABLE HWND CDialog::PreModal() {
  QDNWIN_CANNOT_FAIL("CDialog::PreModal");
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(FALSE);
  return GetSafeOwner_(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &m_hWndTop);
}

QDNWIN_REFUSABLE void CDialog::PostModal() {
  QDNWIN_CANNOT_FAIL("CDialog::PostModal");
  if (m_hWndTop && ::IsWindow(m_hWndTop)) ::EnableWindow(m_hWndTop, TRUE);
  m_hWndTop = nullptr;
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(TRUE);
}

QDNWIN_REFUSABLE INT_PTR CDialog::DoModal() {
  QDNWIN_CAN_FAIL("CDialog::DoModal", -1, ERROR_NOT_ENOUGH_MEMORY);
  HWND owner = PreModal();
  bool made = false;
  if (!m_hWnd) {
    if (!CreateFromTemplate(m_hTemplateModule, m_lpszTemplateName, FromHandle(owner))) {
      PostModal();
      return -1;
    }
    made = true;
  } else {
    // A dialog made before (modeless) runs again from the start.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
  }
  bool ownerDisabled = false;
  if (owner && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    ownerDisabled = true;
  }
  try {
    if (m_nFlags & WF_CONTINUEMODAL) {
      DWORD flags = MLF_SHOWONIDLE;
      if (GetStyle() & DS_NOIDLEMSG) flags |= MLF_NOIDLEMSG;
      RunModalLoop(flags);
    }
    if (m_hWnd)
      SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  } catch (CException* e) {
    // A CException turns the result into -1, but the steps below still run, so the owner is
    // enabled and the modal count restored.
    e->Delete();
    m_nModalResult = -1;
  }
  // Enabled while the dialog still exists; were the dialog destroyed first, with its owner
  // disabled, Windows could activate another program's window.
  if (ownerDisabled) ::EnableWindow(owner, TRUE);
  if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
  // A window that existed before the call is only hidden, so it can be run again.
  if (made) DestroyWindow();
  PostModal();
  return m_nModalResult;
}

QDNWIN_REFUSABLE void CDialog::EndDialog(int result) {
  QDNWIN_CANNOT_FAIL("CDialog::EndDialog");
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(result);
  ::EndDialog(m_hWnd, result);
}

QDNWIN_REFUSABLE void CDialog::OnOK() {
  QDNWIN_CANNOT_FAIL("CDialog::OnOK");
  // Failed validation keeps the dialog open; OnCancel closes without this check.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

QDNWIN_REFUSABLE void CDialog::OnCancel() {
  QDNWIN_CANNOT_FAIL("CDialog::OnCancel");
  EndDialog(IDCANCEL);
}

QDNWIN_REFUSABLE BOOL CDialog::OnInitDialog() {
  QDNWIN_CANNOT_FAIL("CDialog::OnInitDialog");
  return TRUE;
}

// A key pressed in a control reaches the dialog through the pump's climb from that control to its
// top-level window. IsDialogMessageW dispatches what it handles, so TRUE must stop the pump from
// dispatching the key again.
QDNWIN_REFUSABLE BOOL CDialog::PreTranslateMessage(MSG* msg) {
  QDNWIN_CANNOT_FAIL("CDialog::PreTranslateMessage");
  // The dialog keys of the dialog and its controls.
  if (msg && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd)
    return ::IsDialogMessageW(m_hWnd, msg);
  return FALSE;
}

// With lParam 0, wParam picks the direction: 0 is the next control, 1 the previous. With lParam
// TRUE, as in GotoDlgCtrl, wParam is the control's window handle.
void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}
