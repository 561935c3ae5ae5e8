// The MFC classes of the common controls: CListCtrl (report view), CHeaderCtrl,
// CSliderCtrl (trackbar).
#pragma once

#include <afxwin.h>
#include <commctrl.h>

// Wraps the common controls in classes whose inline methods pack their arguments into one control
// message, send it through SendMessage and cast the reply back. The window classes declare no data
// members of their own, so rows, columns, tree items and positions are read from the control on
// each call, and the window has to exist first. CImageList differs: it derives from no window
// class, owns an image list handle and calls the ImageList functions directly, including those
// that draw a drag image.
class WINAPI_EXPORT CHeaderCtrl : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
  int InsertItem(int index, HDITEMW* item) {
    return static_cast<int>(SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  // The caller sets item->mask first to choose which fields are filled; for text it also supplies
  // the buffer and its size.
  BOOL GetItem(int index, HDITEMW* item) const {
    return static_cast<BOOL>(SendMessage(HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  BOOL SetItem(int index, HDITEMW* item) {
    return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  BOOL GetItemRect(int index, LPRECT rect) const {
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
};

class WINAPI_EXPORT CListCtrl : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int InsertColumn(int column, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1);
  BOOL DeleteColumn(int column) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column))); }
  int GetColumnWidth(int column) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
  }
  // MAKELPARAM keeps only the low 16 bits of the width, so -1 travels as 0x0000FFFF and reads as
  // negative only when the low word is taken as signed.
  BOOL SetColumnWidth(int column, int width) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
  }
  int InsertItem(int index, LPCWSTR text);
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  BOOL SetItemText(int index, int subItem, LPCWSTR text);
  CString GetItemText(int index, int subItem) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  BOOL SetItemState(int index, UINT state, UINT mask);
  UINT GetItemState(int index, UINT mask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
  }
  // The search begins after `start`, so -1 includes the first row; -1 comes back when nothing
  // matches. To walk the selected rows, pass -1 with LVNI_SELECTED, then feed each result back in
  // as `start`.
  int GetNextItem(int start, int flags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags));
  }
  // Rows below the deleted one move up by one index. To delete rows 2 and 5, take 5 first; after
  // removing 2, the old row 5 is row 4.
  BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index))); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  // The part `code` (LVIR_BOUNDS ...) of a row.
  BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
  // The caller fills info->pt in client coordinates; the result is the row index, or -1 when the
  // point is on no row.
  int HitTest(LVHITTESTINFO* info) const {
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
  }
  BOOL SetBkColor(COLORREF color) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color))); }
  // The zero WPARAM is the mask and means that all extended styles are replaced, so `style` must
  // include the ones to keep. The previous styles are returned.
  DWORD SetExtendedStyle(DWORD style) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
  }
  CHeaderCtrl* GetHeaderCtrl() const;
  CEdit* EditLabel(int index);
  CEdit* GetEditControl() const;
  BOOL EnsureVisible(int index, BOOL partialOK) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOK));
  }
};

// A trackbar ("msctls_trackbar32").
class WINAPI_EXPORT CSliderCtrl : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
  void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
  int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
  void GetRange(int& low, int& high) const {
    low = GetRangeMin();
    high = GetRangeMax();
  }
  // Both ends share one LPARAM, 16 bits each: 0 and 100 become 0x00640000. A limit of 70000
  // (0x11170) would arrive as 0x1170, which is 4464.
  void SetRange(int low, int high, BOOL redraw = FALSE) {
    SendMessage(TBM_SETRANGE, static_cast<WPARAM>(redraw), MAKELPARAM(low, high));
  }
  void SetThumbLength(int length) { SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(length)); }
  int GetThumbLength() const { return static_cast<int>(SendMessage(TBM_GETTHUMBLENGTH)); }
  void GetThumbRect(LPRECT rect) const { SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect)); }
  void GetChannelRect(LPRECT rect) const { SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect)); }
};

// Sole owner of its image list. Copying is deleted because two objects holding one handle would
// both destroy it.
class WINAPI_EXPORT CImageList {
 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  ~CImageList() { DeleteImageList(); }

  // The old list is destroyed before the new one is made, so a failed call leaves the object empty
  // and handles obtained earlier are no longer valid.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow) {
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
  }
  // Clearing the handle lets the destructor run after an explicit call without destroying the list
  // twice; with no list the result is FALSE.
  BOOL DeleteImageList() {
    const BOOL done = m_hImageList ? ImageList_Destroy(m_hImageList) : FALSE;
    m_hImageList = nullptr;
    return done;
  }
  // The handle is lent, not given up: the destructor still destroys it.
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  int Add(CBitmap* image, CBitmap* mask) {
    return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr,
                         mask ? static_cast<HBITMAP>(*mask) : nullptr);
  }
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  // A drag runs BeginDrag, DragEnter, DragMove for each mouse move, DragLeave, then EndDrag. The
  // hot spot is measured from the image's top left corner.
  BOOL BeginDrag(int image, CPoint hotSpot) { return ImageList_BeginDrag(m_hImageList, image, hotSpot.x, hotSpot.y); }
  // The point is relative to the window's top left corner, not its client area; with a null window
  // it is in screen coordinates.
  static BOOL DragEnter(CWnd* lock, CPoint point) {
    return ImageList_DragEnter(lock ? lock->m_hWnd : nullptr, point.x, point.y);
  }
  static BOOL DragMove(CPoint point) { return ImageList_DragMove(point.x, point.y); }
  static BOOL DragLeave(CWnd* lock) { return ImageList_DragLeave(lock ? lock->m_hWnd : nullptr); }
  static void EndDrag() { ImageList_EndDrag(); }

  HIMAGELIST m_hImageList = nullptr;
};

class WINAPI_EXPORT CTreeCtrl : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::CreateEx;
  // Declaring this overload would hide the base class's CreateEx overloads, so the using
  // declaration above brings them back.
  virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  HTREEITEM InsertItem(LPCWSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  BOOL DeleteItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  // `code` picks the relation to follow, and null means there is no such item. To visit the
  // children of an item, start with GetChildItem and repeat GetNextSiblingItem until it returns
  // null.
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
  BOOL Expand(HTREEITEM item, UINT code) {
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
  }
  BOOL SelectItem(HTREEITEM item) {
    return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)));
  }
  CString GetItemText(HTREEITEM item) const;
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  // The message has room for one pointer, so the item handle is passed inside the rectangle's own
  // memory, and the control then overwrites it with the result. On FALSE the rectangle may still
  // hold handle bytes, so its contents must not be used.
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
    if (!rect) return FALSE;
    *reinterpret_cast<HTREEITEM*>(rect) = item;
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(rect)));
  }
  HTREEITEM HitTest(TVHITTESTINFO* info) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
  }
  // Returns the previous colour, unlike the list control's method of this name, which returns
  // success or failure.
  COLORREF SetBkColor(COLORREF color) {
    return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)));
  }
};
