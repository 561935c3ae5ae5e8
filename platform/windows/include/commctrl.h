// The common controls: the list view ("SysListView32") in report view, the
// header control ("SysHeader32"), custom drawing and image lists with their
// drag image.
#pragma once

#include <windows.h>

// The class names are char16_t literals, so they go to the wide (W) window calls; the unsuffixed
// names are the same strings.
#define WC_LISTVIEWW u"SysListView32"
#define WC_HEADERW u"SysHeader32"
#define WC_LISTVIEW WC_LISTVIEWW
#define WC_HEADER WC_HEADERW

// A COLORREF made by RGB has a zero top byte, so neither of these two values can be mistaken for a
// real colour. Test for them before taking the red, green and blue parts out.
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u
#define ODT_LISTVIEW 102

// --- Custom draw (NM_CUSTOMDRAW) ------------------------------------------------

#define CDDS_PREPAINT 0x00000001
// The stages 1 to 4 are numbers, not flags: CDDS_PREERASE (3) has the bits of both CDDS_PREPAINT
// and CDDS_POSTPAINT. Compare dwDrawStage as a whole.
#define CDDS_POSTPAINT 0x00000002
#define CDDS_PREERASE 0x00000003
#define CDDS_POSTERASE 0x00000004
#define CDDS_ITEM 0x00010000
// An item stage is the item bit plus the plain stage, here 0x00010001. A test with `&
// CDDS_PREPAINT` would therefore also accept the items.
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
// Added to an item stage for one cell of a row: CDDS_ITEMPREPAINT | CDDS_SUBITEM is 0x00030001,
// which a `case CDDS_ITEMPREPAINT` does not match.
#define CDDS_SUBITEM 0x00020000

// What the parent returns from NM_CUSTOMDRAW. The reply to one stage decides which later stages
// are sent, so a handler that wants items must ask for them at CDDS_PREPAINT.
#define CDRF_DODEFAULT 0x00000000
#define CDRF_NEWFONT 0x00000002
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
// The same bit as CDRF_NOTIFYITEMDRAW; the stage being answered tells them apart. At CDDS_PREPAINT
// it asks for the items, at CDDS_ITEMPREPAINT for the cells of that item.
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDRF_NOTIFYPOSTERASE 0x00000040

// Bits of uItemState. They differ from the list view's own states: selected is 1 here but 2 as
// LVIS_SELECTED, so the two sets must not be mixed.
#define CDIS_SELECTED 0x0001
#define CDIS_GRAYED 0x0002
#define CDIS_DISABLED 0x0004
#define CDIS_CHECKED 0x0008
#define CDIS_FOCUS 0x0010

// The NMHDR comes first, so the lParam of WM_NOTIFY can be read as an NMHDR and cast to this type
// once the code is known. The structures that extend this one keep that order.
typedef struct tagNMCUSTOMDRAWINFO {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;  // the row (list view) or the item handle (tree view)
  UINT uItemState;
  LPARAM lItemlParam;
} NMCUSTOMDRAW, *LPNMCUSTOMDRAW;

// --- Header control ---------------------------------------------------------------

#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HIDDEN 0x0008
#define HDS_FULLDRAG 0x0080

// Bits of HDITEM's mask, naming the fields that a message reads or fills. HDI_HEIGHT equals
// HDI_WIDTH because both speak of the one field cxy.
#define HDI_WIDTH 0x0001
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008

// Left is 0 and cannot be found with `&`; mask the two low bits and compare. The text flag is
// separate: right-aligned text is 0x4001.
#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
#define HDF_STRING 0x4000

// A field counts only when its bit is set in mask. When text is read, pszText is the caller's
// buffer and cchTextMax its size in characters.
typedef struct _HDITEMW {
  UINT mask;
  int cxy;
  LPWSTR pszText;
  HBITMAP hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
} HDITEMW, *LPHDITEMW;
typedef HDITEMW HDITEM;

// The caller sets pt, in the header's client coordinates; HDM_HITTEST fills in flags and iItem.
typedef struct _HD_HITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
} HDHITTESTINFO, *LPHDHITTESTINFO;
#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_TORIGHT 0x0800

// Each control has its own message base: list view 0x1000, tree view 0x1100, header 0x1200. The
// offsets have gaps because they are the Windows numbers, so HDM_GETITEMW must stay 0x120B.
#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_INSERTITEMW (HDM_FIRST + 10)
#define HDM_GETITEMW (HDM_FIRST + 11)
#define HDM_SETITEMW (HDM_FIRST + 12)
#define HDM_INSERTITEM HDM_INSERTITEMW
#define HDM_GETITEM HDM_GETITEMW
#define HDM_SETITEM HDM_SETITEMW

// Notification codes count down from an unsigned base that wraps: 0U - 300U is 0xFFFFFED4 and
// HDN_ENDTRACKW, 27 lower, 0xFFFFFEB9. Compare them as unsigned values, as in NMHDR's code.
#define HDN_FIRST (0U - 300U)
#define HDN_ITEMCHANGINGA (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#define HDN_ITEMCLICKA (HDN_FIRST - 2)
#define HDN_DIVIDERDBLCLICKA (HDN_FIRST - 5)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#define HDN_ENDTRACKA (HDN_FIRST - 7)
#define HDN_TRACKA (HDN_FIRST - 8)
// The wide codes lie 20 below their ANSI partners. The unsuffixed names mean the wide ones, so a
// parent that asked for ANSI notifications has to compare with the A names.
#define HDN_ITEMCHANGINGW (HDN_FIRST - 20)
#define HDN_ITEMCHANGEDW (HDN_FIRST - 21)
#define HDN_ITEMCLICKW (HDN_FIRST - 22)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define HDN_BEGINTRACKW (HDN_FIRST - 26)
#define HDN_ENDTRACKW (HDN_FIRST - 27)
#define HDN_TRACKW (HDN_FIRST - 28)
#define HDN_ITEMCHANGED HDN_ITEMCHANGEDW
#define HDN_BEGINTRACK HDN_BEGINTRACKW
#define HDN_ENDTRACK HDN_ENDTRACKW
#define HDN_TRACK HDN_TRACKW
#define HDN_DIVIDERDBLCLICK HDN_DIVIDERDBLCLICKW

// pitem may be null, depending on the notification; check it, then its mask, before reading a
// field.
typedef struct tagNMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;
  HDITEMW* pitem;
} NMHEADERW, *LPNMHEADERW, NMHEADER, *LPNMHEADER;

// --- List view ----------------------------------------------------------------------

#define LVS_ICON 0x0000
// The view is a number in the two low bits, not a flag: LVS_LIST (3) contains LVS_REPORT (1). Test
// `(style & LVS_TYPEMASK) == LVS_REPORT`.
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// Not window styles: they are set with LVM_SETEXTENDEDLISTVIEWSTYLE, not passed to window
// creation.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_FULLROWSELECT 0x00000020

#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008

// Bits for state and stateMask together; a change touches the states named in stateMask. To
// deselect, set LVIS_SELECTED in stateMask and leave it out of state.
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002

#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002

// The wanted part goes in through the rectangle itself: LVM_GETITEMRECT reads this code from its
// left field and then overwrites the field with the result.
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

// LVHT_ONITEMSTATEICON and LVHT_ABOVE are both 0x0008, so `flags & LVHT_ONITEM` is also non-zero
// for a point above the items. Look at iItem as well.
#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002

// Negative, so that LVM_SETCOLUMNWIDTH can tell these requests from a width in pixels.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

// mask says which fields count, and stateMask which bits of state. iSubItem 0 is the item itself;
// columns further right start at 1.
typedef struct tagLVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
} LVITEMW, *LPLVITEMW, LVITEM, *LPLVITEM;

// The mask takes LVCF_ bits, which differ from the item's: text is 0x0004 here and 0x0001 in
// LVIF_TEXT.
typedef struct tagLVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
} LVCOLUMNW, *LPLVCOLUMNW, LVCOLUMN, *LPLVCOLUMN;

typedef struct tagLVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
} LVHITTESTINFO, *LPLVHITTESTINFO;

#define LVM_FIRST 0x1000
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_GETEDITCONTROL (LVM_FIRST + 24)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_GETCOLUMNW (LVM_FIRST + 95)
#define LVM_SETCOLUMNW (LVM_FIRST + 96)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)
#define LVM_SETITEMTEXTW (LVM_FIRST + 116)
#define LVM_EDITLABELW (LVM_FIRST + 118)
#define LVM_GETITEM LVM_GETITEMW
#define LVM_SETITEM LVM_SETITEMW
#define LVM_INSERTITEM LVM_INSERTITEMW
#define LVM_GETCOLUMN LVM_GETCOLUMNW
#define LVM_SETCOLUMN LVM_SETCOLUMNW
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNW
#define LVM_SETITEMTEXT LVM_SETITEMTEXTW
#define LVM_EDITLABEL LVM_EDITLABELW

// The three ranges defined here do not meet: list view codes run from -100 to -176, header codes
// from -300 and tree view codes from -400.
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_BEGINLABELEDITW (LVN_FIRST - 75)
#define LVN_ENDLABELEDITW (LVN_FIRST - 76)

// For a state change compare both states: the item has just become selected when uNewState has
// LVIS_SELECTED and uOldState has not. uChanged holds LVIF_ bits.
typedef struct tagNMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
} NMLISTVIEW, *LPNMLISTVIEW;

// At LVN_ENDLABELEDITW a null item.pszText means that the user cancelled the edit.
typedef struct tagLVDISPINFOW {
  NMHDR hdr;
  LVITEMW item;
} NMLVDISPINFOW, *LPNMLVDISPINFOW;

// In/out: the handler changes clrText and clrTextBk in place before it returns. iSubItem has a
// meaning in the stages with CDDS_SUBITEM.
typedef struct tagNMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iSubItem;
} NMLVCUSTOMDRAW, *LPNMLVCUSTOMDRAW;

#define ListView_GetHeader(w) reinterpret_cast<HWND>(SendMessageW((w), LVM_GETHEADER, 0, 0))

// --- Image lists ----------------------------------------------------------------------

DECLARE_WIN_HANDLE(HIMAGELIST);

// The colour values are the bit depth itself (0x18 is 24, 0x20 is 32), which leaves bit 0 free for
// the mask: 24 bits with a mask is 0x0019.
#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020

// A list of images of one size, copied from bitmaps; `grow` is how many more
// it takes once the `initial` ones are used (0: none).
WINBASEAPI HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
WINBASEAPI BOOL ImageList_Destroy(HIMAGELIST list);
// Adds the bitmap (cut into images of the list's width); the index of the
// first image added, -1 when the list is full or the bitmap bad.
WINBASEAPI int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
WINBASEAPI int ImageList_GetImageCount(HIMAGELIST list);

// The drag image: one image of a list, drawn over the windows under it
// (their pictures show it) while shown. Positions are relative to the
// locked window's top-left corner; the hot spot is the image's point that
// follows them.
WINBASEAPI BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int hotX, int hotY);
// A drag runs in this order: ImageList_BeginDrag, DragEnter, DragMove for each mouse move,
// DragLeave, ImageList_EndDrag. DragLeave takes the same window as DragEnter.
WINBASEAPI BOOL ImageList_DragEnter(HWND lock, int x, int y);
WINBASEAPI BOOL ImageList_DragMove(int x, int y);
WINBASEAPI BOOL ImageList_DragLeave(HWND lock);
WINBASEAPI void ImageList_EndDrag(void);

// --- Tree view ---------------------------------------------------------------------------

#define WC_TREEVIEWW u"SysTreeView32"
#define WC_TREEVIEW WC_TREEVIEWW

// A handle to an incomplete type: callers can keep, compare and hand it back, but not look inside.
typedef struct _TREEITEM* HTREEITEM;
// Markers instead of real items. The negative number is widened to pointer size, giving
// 0xFFFFFFFFFFFF0000 on a 64-bit system, far from any real item's address. The root goes into
// hParent, the other three into hInsertAfter.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))

#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_NOTOOLTIPS 0x0080
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOHSCROLL 0x8000

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040

#define TVIS_SELECTED 0x0002
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040

// Commands, not flags: toggle (3) contains the bits of both others, so compare for equality.
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003

// Relations for TVM_GETNEXTITEM. TVGN_CARET is the selected item; it and TVGN_DROPHILITE are also
// used with TVM_SELECTITEM to set what they name.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

// Unlike the list view's flags, each place has its own bit, so `flags & TVHT_ONITEM` (0x0046) is
// enough to tell a hit on an item from a point above it.
#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

// What changed the selection, given in NMTREEVIEW's action; for the expanding notifications the
// same field holds a TVE_ value.
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

typedef struct tagTVITEMW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
} TVITEMW, *LPTVITEMW, TVITEM, *LPTVITEM;

typedef struct tagTVINSERTSTRUCTW {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  TVITEMW item;
} TVINSERTSTRUCTW, *LPTVINSERTSTRUCTW, TVINSERTSTRUCT;

typedef struct tagTVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
} TVHITTESTINFO, *LPTVHITTESTINFO;

#define TV_FIRST 0x1100
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETEDITCONTROL (TV_FIRST + 15)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
// A wParam of TRUE drops the text being edited, FALSE keeps it.
#define TVM_ENDEDITLABELNOW (TV_FIRST + 22)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_INSERTITEMW (TV_FIRST + 50)
#define TVM_GETITEMW (TV_FIRST + 62)
#define TVM_SETITEMW (TV_FIRST + 63)
#define TVM_EDITLABELW (TV_FIRST + 65)
#define TVM_INSERTITEM TVM_INSERTITEMW
#define TVM_GETITEM TVM_GETITEMW
#define TVM_SETITEM TVM_SETITEMW

// Here the wide codes lie 49 below the ANSI ones, not 20 as in the header: TVN_SELCHANGEDA is
// -402, TVN_SELCHANGEDW -451.
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_BEGINDRAGA (TVN_FIRST - 7)
#define TVN_SELCHANGINGW (TVN_FIRST - 50)
#define TVN_SELCHANGEDW (TVN_FIRST - 51)
#define TVN_ITEMEXPANDINGW (TVN_FIRST - 54)
#define TVN_ITEMEXPANDEDW (TVN_FIRST - 55)
#define TVN_BEGINDRAGW (TVN_FIRST - 56)
#define TVN_BEGINLABELEDITW (TVN_FIRST - 59)
#define TVN_ENDLABELEDITW (TVN_FIRST - 60)

// A selection change uses both items, an expansion or a drag itemNew; ptDrag belongs to the drag.
typedef struct tagNMTREEVIEWW {
  NMHDR hdr;
  UINT action;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag;
} NMTREEVIEWW, *LPNMTREEVIEWW, NMTREEVIEW, *LPNMTREEVIEW;

typedef struct tagTVDISPINFOW {
  NMHDR hdr;
  TVITEMW item;
} NMTVDISPINFOW, *LPNMTVDISPINFOW;

typedef struct tagNMTVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iLevel;
} NMTVCUSTOMDRAW, *LPNMTVCUSTOMDRAW;

// Asked of a control's parent (WM_NOTIFYFORMAT, NF_QUERY): NFR_ANSI makes
// the control send the ANSI forms of its notifications.
#define NFR_ANSI 1
// NFR_ values are answers, NF_ values questions: the control asks its parent with NF_QUERY, and
// the parent sends NF_REQUERY to make the control ask again.
#define NFR_UNICODE 2
#define NF_QUERY 3
#define NF_REQUERY 4

// --- Trackbar ("msctls_trackbar32") -----------------------------------------------
// A horizontal (or, with TBS_VERT, vertical) bar with a thumb the user drags
// or moves by clicks in the channel and by the arrow, page, Home and End
// keys; each move is reported to the parent as WM_HSCROLL (WM_VSCROLL) with
// one of the TB_ codes and the control as lParam. The range starts 0..100.

#define TRACKBAR_CLASSW u"msctls_trackbar32"
#define TRACKBAR_CLASS TRACKBAR_CLASSW

// The names with value 0 are the defaults and cannot be tested with `&`. TBS_TOP and TBS_LEFT
// share a bit; TBS_VERT decides which of them it means.
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
#define TBS_HORZ 0x0000
#define TBS_TOP 0x0004
#define TBS_BOTTOM 0x0000
#define TBS_LEFT 0x0004
#define TBS_RIGHT 0x0000
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBS_ENABLESELRANGE 0x0020
#define TBS_FIXEDLENGTH 0x0040
#define TBS_NOTHUMB 0x0080
#define TBS_TOOLTIPS 0x0100
#define TBS_REVERSED 0x0200
#define TBS_TRANSPARENTBKGND 0x1000

// Numbers from WM_USER up have a meaning per window class, so send these to a trackbar and nothing
// else.
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)
// Packs both ends into the 16-bit halves of lParam; a wider range needs TBM_SETRANGEMIN and
// TBM_SETRANGEMAX.
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)
#define TBM_GETCHANNELRECT (WM_USER + 26)
#define TBM_SETTHUMBLENGTH (WM_USER + 27)
#define TBM_GETTHUMBLENGTH (WM_USER + 28)

// The code is the low word of wParam. The high word holds the position for the two thumb codes;
// for the others ask with TBM_GETPOS.
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// dwItemSpec of a trackbar's item stages of custom draw.
#define TBCD_TICS 0x0001
// Numbers, not bits: the channel (3) would pass a bit test for the thumb (2).
#define TBCD_THUMB 0x0002
#define TBCD_CHANNEL 0x0003
