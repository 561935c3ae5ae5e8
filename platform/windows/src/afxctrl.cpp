// The MFC controls (buttons, static text, edit fields) and the device
// contexts of a window.

#include <afxwin.h>

#include <string>

#include "winstate.h"

// --- Controls -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButton, CWnd)
END_MESSAGE_MAP()

QDNWIN_REFUSABLE BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CButton::Create", ERROR_NOT_ENOUGH_MEMORY)) {
    PostNcDestroy();
    return FALSE;
  }
  return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
}

QDNWIN_REFUSABLE void CButton::DrawItem(LPDRAWITEMSTRUCT) {
  QDNWIN_CANNOT_FAIL("CButton::DrawItem");
}

// The parent hands a control's own notifications back to it here. WM_DRAWITEM goes to DrawItem and
// is reported as handled; a derived class draws by overriding DrawItem, whose version here does
// nothing.
QDNWIN_REFUSABLE BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  QDNWIN_CANNOT_FAIL("CButton::OnChildNotify");
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (result) *result = TRUE;
  return TRUE;
}

BEGIN_MESSAGE_MAP(CStatic, CWnd)
END_MESSAGE_MAP()

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}

BEGIN_MESSAGE_MAP(CEdit, CWnd)
END_MESSAGE_MAP()

QDNWIN_REFUSABLE BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CEdit::Create", ERROR_NOT_ENOUGH_MEMORY)) {
    PostNcDestroy();
    return FALSE;
  }
  return CWnd::Create(WC_EDIT, nullptr, style, rect, parent, id);
}

BEGIN_MESSAGE_MAP(CComboBox, CWnd)
END_MESSAGE_MAP()

QDNWIN_REFUSABLE BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CComboBox::Create", ERROR_NOT_ENOUGH_MEMORY)) {
    PostNcDestroy();
    return FALSE;
  }
  return CWnd::Create(WC_COMBOBOX, nullptr, style, rect, parent, id);
}

QDNWIN_REFUSABLE void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {
  QDNWIN_CANNOT_FAIL("CComboBox::DrawItem");
}

QDNWIN_REFUSABLE void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {
  QDNWIN_CANNOT_FAIL("CComboBox::MeasureItem");
}

QDNWIN_REFUSABLE BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  QDNWIN_CANNOT_FAIL("CComboBox::OnChildNotify");
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  } else if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  } else {
    return CWnd::OnChildNotify(message, wParam, lParam, result);
  }
  if (result) *result = TRUE;
  return TRUE;
}

QDNWIN_REFUSABLE void CComboBox::GetLBText(int index, CStringW& text) const {
  QDNWIN_CANNOT_FAIL("CComboBox::GetLBText");
  const int length = GetLBTextLen(index);
  // A negative length means there is no such entry; the text is emptied rather than left at its
  // old value.
  if (length < 0) {
    text = CStringW();
    return;
  }
  // One more than the length, for the terminator the copy writes: for "abc" the length is 3, the
  // buffer takes 4 and is cut back to 3.
  std::u16string buffer(static_cast<size_t>(length) + 1, u'\0');
  GetLBText(index, buffer.data());
  buffer.resize(static_cast<size_t>(length));
  text = CStringW(buffer.c_str());
}

void CEdit::GetSel(int& start, int& end) const {
  DWORD a = 0, b = 0;
  // The positions come back through pointers because the packed return value has only 16 bits for
  // each. Equal values mean a caret with nothing selected.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  start = static_cast<int>(a);
  end = static_cast<int>(b);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  // Start 0 with end -1 selects all the text, and start -1 drops the selection. EM_SETSEL does not
  // scroll, so the caret is brought into view separately.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}

// --- The contexts of a window -------------------------------------------------------

CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
  // A null window gives the context of the whole screen. After a throw here the destructor does
  // not run, so nothing is released that was never obtained.
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

// Detach empties the object before the CDC destructor runs, which would otherwise call DeleteDC on
// a context that has to go back through ReleaseDC.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
  // BeginPaint also validates the update region, so a WM_PAINT handler needs it even when it draws
  // nothing, or the message keeps coming.
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
  // The returned handle can be dropped: EndPaint takes the context from m_ps.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}
