#include "WinMfcModalDialog.h"

#include <exception>

#include "qdnpuiModalDialog.h"
#include "qdnpuiWidget.h"

namespace qdn {
namespace pui {

BEGIN_MESSAGE_MAP(WinMfcModalDialog, CDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

WinMfcModalDialog::WinMfcModalDialog(ModalDialog* dialog, CWnd* parent)
    : __WinMfcCountedWindow<CDialog>(kTemplateId, parent), dialog_(dialog) {}

namespace {
namespace WinMfcModalDialogSteps {

// Runs one step of a modal run's ending; what it throws is kept in
// `failure` (the first one only) and the steps after it run all the same.
template <class Step>
void endingStep(std::exception_ptr& failure, Step step) {
  try {
    step();
  } catch (...) {
    // Refusal: raised on.
    if (!failure) failure = std::current_exception();
  }
}

}  // namespace WinMfcModalDialogSteps
}  // namespace

INT_PTR WinMfcModalDialog::DoModal() {
  using WinMfcModalDialogSteps::endingStep;
  // PreModal enters the application's modal state, finds the owner and
  // remembers the top-level window that it disables for the run.
  HWND owner = PreModal();
  bool ownerDisabled = false;
  CWnd* mainWindow = nullptr;
  bool mainDisabled = false;
  // The loop clears the flag that keeps it running when it ends; the saved
  // flags put it back, so that the next show runs the loop again.
  const UINT savedFlags = m_nFlags;
  // Whatever ends the run (memory running out in a painting or in one of
  // the dialog's callbacks among others), the windows disabled for it are
  // enabled again and the modal state ends, so that the host goes on and
  // the dialog runs again on the next show; an exception other than MFC's
  // then goes on to the caller, which tells it.
  std::exception_ptr failure;
  try {
    if (owner && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner)) {
      ::EnableWindow(owner, FALSE);
      ownerDisabled = true;
    }
    mainWindow = AfxGetMainWnd();
    if (mainWindow && mainWindow->GetSafeHwnd() && mainWindow->IsFrameWnd() && mainWindow->IsWindowEnabled()) {
      mainWindow->EnableWindow(FALSE);
      mainDisabled = true;
    }

    preselectText();

    if (m_nFlags & WF_CONTINUEMODAL) {
      DWORD flags = MLF_SHOWONIDLE;
      if (GetStyle() & DS_NOIDLEMSG) flags |= MLF_NOIDLEMSG;
      RunModalLoop(flags);
    }
  } catch (CException* e) {
    e->Delete();
    m_nModalResult = -1;
  } catch (...) {
    // Refusal: raised on.
    failure = std::current_exception();
    m_nModalResult = -1;
  }

  endingStep(failure, [&] {
    if (GetSafeHwnd())
      SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  });
  endingStep(failure, [&] {
    if (mainDisabled) mainWindow->EnableWindow(TRUE);
  });
  endingStep(failure, [&] {
    if (ownerDisabled) ::EnableWindow(owner, TRUE);
  });
  endingStep(failure, [&] {
    if (owner && GetSafeHwnd() && ::GetActiveWindow() == GetSafeHwnd()) ::SetActiveWindow(owner);
  });
  endingStep(failure, [&] { PostModal(); });
  m_nFlags = savedFlags;
  if (failure) std::rethrow_exception(failure);
  return m_nModalResult;
}

void WinMfcModalDialog::OnOK() {
  if (dialog_) dialog_->defaultPressed();
  CDialog::OnOK();
}

void WinMfcModalDialog::OnCancel() {
  if (dialog_) dialog_->cancelPressed();
  CDialog::OnCancel();
}

void WinMfcModalDialog::preselectText() {
  if (!dialog_) return;
  for (Widget* widget : dialog_->widgets()) {
    if (!widget) continue;
    const int32_t type = widget->type();
    if (type != Widget::kTextField && type != Widget::kComboBox) continue;
    if (!widget->isEnabled()) continue;
    CWnd* peer = widget->platformWidget();
    // Without a live control there is nothing to focus: the walk ends.
    if (!peer || !peer->GetSafeHwnd()) return;
    // A field the client hid takes no keys (the dialog itself does not show
    // yet): the next one is chosen.
    if (!(peer->GetStyle() & WS_VISIBLE)) continue;
    const int length = static_cast<int>(widget->shownText().size());
    peer->SetFocus();
    // The focus callback may have made the field's control again (or taken
    // it away): the selection goes to the control it has now, unless that
    // is hidden (the dialog itself may not show yet).
    peer = widget->window() ? widget->platformWidget() : nullptr;
    if (!peer || !peer->GetSafeHwnd() || !(peer->GetStyle() & WS_VISIBLE)) return;
    if (type == Widget::kTextField) {
      // The control clips the end of the selection to its text.
      peer->SendMessage(EM_SETSEL, 0, length);
      peer->SendMessage(EM_SCROLLCARET);
    } else {
      peer->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, length));
    }
    return;
  }
}

}  // namespace pui
}  // namespace qdn
