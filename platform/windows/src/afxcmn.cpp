// The MFC classes of the common controls.

#include <afxcmn.h>

#include <map>
#include <memory>

#include "winstate.h"

// Wraps the header, slider, list and tree controls of Windows as CWnd classes. Each Create
// supplies the window class name and leaves the rest to CWnd. The other methods hold no data of
// their own: they send the control a message, often with a structure filled for it, and take the
// answer from the reply or the structure. The windows a list makes for itself, its header and
// label editor, are turned into objects by controlFromHandle.
BEGIN_MESSAGE_MAP(CHeaderCtrl, CWnd)
END_MESSAGE_MAP()

QDNWIN_REFUSABLE BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CHeaderCtrl::Create", ERROR_NOT_ENOUGH_MEMORY)) {
    // PostNcDestroy is where an MFC window class may delete itself, so nothing after it may touch
    // the object. The other Create methods here follow the same rule.
    PostNcDestroy();
    return FALSE;
  }
  return CWnd::Create(WC_HEADERW, nullptr, style, rect, parent, id);
}

BEGIN_MESSAGE_MAP(CSliderCtrl, CWnd)
END_MESSAGE_MAP()

QDNWIN_REFUSABLE BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CSliderCtrl::Create", ERROR_NOT_ENOUGH_MEMORY)) {
    PostNcDestroy();
    return FALSE;
  }
  return CWnd::Create(TRACKBAR_CLASSW, nullptr, style, rect, parent, id);
}

BEGIN_MESSAGE_MAP(CListCtrl, CWnd)
END_MESSAGE_MAP()

QDNWIN_REFUSABLE BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CListCtrl::Create", ERROR_NOT_ENOUGH_MEMORY)) {
    PostNcDestroy();
    return FALSE;
  }
  return CWnd::Create(WC_LISTVIEWW, nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width) {
  LVCOLUMNW c{};
  // The width is sent only when it is not negative: with width -1 the mask is LVCF_FMT | LVCF_TEXT
  // and the control ignores cx.
  c.mask = LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0);
  c.fmt = format;
  c.cx = width;
  c.pszText = const_cast<LPWSTR>(heading);
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)));
}

// Gives the index the item really got, which in a sorted list can differ from the one asked for,
// or -1 on failure; use it for later calls on the row.
int CListCtrl::InsertItem(int index, LPCWSTR text) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<LPWSTR>(text);
  return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCWSTR text) {
  LVITEMW item{};
  item.iSubItem = subItem;
  item.pszText = const_cast<LPWSTR>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const {
  // The buffer holds 1023 characters and a terminator, so longer text is cut. It starts zeroed, so
  // a request that stores nothing gives an empty string.
  WCHAR buffer[1024] = {};
  LVITEMW item{};
  item.iSubItem = subItem;
  item.pszText = buffer;
  item.cchTextMax = 1024;
  SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return CString(buffer);
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(data);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  // A failed request leaves the zeroed lParam, so 0 can mean either a stored 0 or no such item.
  return static_cast<DWORD_PTR>(item.lParam);
}

// Only the bits in mask change: state LVIS_SELECTED with mask LVIS_SELECTED | LVIS_FOCUSED selects
// the item and takes its focus away. An index of -1 applies to every item.
QDNWIN_REFUSABLE BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  QDNWIN_CANNOT_FAIL("CListCtrl::SetItemState");
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
  if (!rect) return FALSE;
  // LVM_GETITEMRECT reads from left which part of the item is wanted, then overwrites the
  // rectangle, so the code has to be stored before the send.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

namespace {

// The object of class `Control` for a control window: the one that owns the
// window when it is of that class, else a wrapper of that class kept for the
// window's handle (it owns nothing and never destroys the window).
template <class Control>
Control* controlFromHandle(HWND window) {
  if (!window || !::IsWindow(window)) return nullptr;
  if (auto* owner = dynamic_cast<Control*>(CWnd::FromHandlePermanent(window))) return owner;
  // Each Control type has its own map. Entries stay in it, so asking again for the same handle
  // reuses the wrapper made the first time.
  static std::map<HWND, std::unique_ptr<Control>> wrappers;
  std::unique_ptr<Control>& wrapper = wrappers[window];
  if (!wrapper) wrapper = std::make_unique<Control>();
  wrapper->m_hWnd = window;
  return wrapper.get();
}

}  // namespace

QDNWIN_REFUSABLE CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  QDNWIN_CANNOT_FAIL("CListCtrl::GetHeaderCtrl");
  return controlFromHandle<CHeaderCtrl>(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)));
}

// The control makes its edit window only when editing starts; if it does not, the null handle
// gives a null pointer.
CEdit* CListCtrl::EditLabel(int index) {
  return controlFromHandle<CEdit>(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELW, static_cast<WPARAM>(index))));
}

CEdit* CListCtrl::GetEditControl() const {
  return controlFromHandle<CEdit>(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)));
}

BEGIN_MESSAGE_MAP(CTreeCtrl, CWnd)
END_MESSAGE_MAP()

QDNWIN_REFUSABLE BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CTreeCtrl::Create", ERROR_NOT_ENOUGH_MEMORY)) {
    PostNcDestroy();
    return FALSE;
  }
  return CWnd::Create(WC_TREEVIEWW, nullptr, style, rect, parent, id);
}

QDNWIN_REFUSABLE BOOL CTreeCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CTreeCtrl::CreateEx", ERROR_NOT_ENOUGH_MEMORY)) {
    PostNcDestroy();
    return FALSE;
  }
  return CWnd::CreateEx(exStyle, WC_TREEVIEWW, nullptr, style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW in{};
  in.hParent = parent;
  in.hInsertAfter = after;
  in.item.mask = TVIF_TEXT;
  in.item.pszText = const_cast<LPWSTR>(text);
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  WCHAR buffer[1024] = {};
  TVITEMW tv{};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = buffer;
  tv.cchTextMax = 1024;
  SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  return CString(buffer);
}

QDNWIN_REFUSABLE UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  QDNWIN_CANNOT_FAIL("CTreeCtrl::GetItemState");
  TVITEMW tv{};
  tv.mask = TVIF_STATE;
  tv.hItem = item;
  tv.stateMask = mask;
  SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  // The mask goes to the control and is not applied again here, so test the wanted bits in the
  // result. A failed request gives 0.
  return tv.state;
}
