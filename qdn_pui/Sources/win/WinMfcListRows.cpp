/*
 * Gives the list and tree peers their common drawing, row dragging, text conversion and tree
 * handling as free functions. They keep no state of their own: the caller passes in its drag flag,
 * drag image and rebuilding flag, and silence towards the value and expansion events comes from
 * flags in the toolkit's globals, raised only while a call runs. A drag image from __beginRowDrag
 * belongs to the caller until __endRowDrag or __cancelRowDrag deletes it. Custom draw is a
 * dialogue in stages, where each answer decides whether the control asks for the next one.
 */
#include "WinMfcListRows.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>

#include "WinMfcButton.h"
#include "WinMfcGdiPlusBitmap.h"
#include "WinMfcPixels.h"
#include "WinMfcTheme.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipIllustrator.h"
#include "qdnaipStrings.h"
#include "qdnpuiRaisedFlag.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// The host's darkest background red and the step between its brightness
// levels (32/255): the blend runs from grey 128 at the darkest to 71 one
// step above.
constexpr double kDarkestBackground = 0.2;
constexpr double kBackgroundStep = 0.12549019607843137;

constexpr double kUnfocusedSelection = 0.85;

}  // namespace

aip::Color __listRowBackground(Window* window) {
  // White needs no theme colour, so the window is not looked at in the light theme.
  if (!__isDarkTheme()) return aip::Color(1.0, 1.0, 1.0, 1.0);
  const double r = __themeColor(__themeSurface(window), kBackgroundRole).r;
  aip::Color color(1.0, 1.0, 1.0, 1.0);
  setBlendedGray((r - kDarkestBackground) / kBackgroundStep, r, 128, 71, color);
  return color;
}

aip::Color __listRowFill(Window* window, bool selected, bool focused) {
  if (selected && focused) {
    const COLORREF h = ::GetSysColor(COLOR_HIGHLIGHT);
    // System colours have byte channels while the toolkit's run from 0 to 1: 255 becomes 1.0 and
    // 51 becomes 0.2.
    return aip::Color(GetRValue(h) / 255.0, GetGValue(h) / 255.0, GetBValue(h) / 255.0, 1.0);
  }
  if (selected) return aip::Color(kUnfocusedSelection, kUnfocusedSelection, kUnfocusedSelection, 1.0);
  return __listRowBackground(window);
}

LRESULT __headerCustomDraw(const NMCUSTOMDRAW& draw, Window* window) {
  const int32_t surface = __themeSurface(window);
  const DWORD stage = draw.dwDrawStage;
  if (stage != CDDS_PREPAINT && stage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  const aip::Color background = __themeColor(surface, kBackgroundRole);
  HBRUSH brush = ::CreateSolidBrush(background.packedRGB());
  ::FillRect(draw.hdc, &draw.rc, brush);
  ::DeleteObject(brush);
  // Without this answer the control would not ask about the single items, and their titles would
  // keep the default text colour.
  if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  ::SetTextColor(draw.hdc, __themeColor(surface, kTextRole).packedRGB());
  return CDRF_NEWFONT;
}

int16_t __rowImageID(const EntryImageIDs& ids, double scale, bool dark) {
  // Light 1x, 1.5x, 2x, 3x, 4x, then the dark ones.
  const size_t base = dark ? 5 : 0;
  struct Tier {
    size_t slot;
    double above;
  };
  // Tried from the largest down, so a missing size falls back to the next smaller one, never to a
  // larger one or to the other theme. At scale 2.0 in the dark theme 4x and 3x are passed over,
  // then ids[7], ids[6] and ids[5] are tried in turn. The limit of -1.0 lets every real scale
  // reach 1x.
  const Tier tiers[] = {{4, 3.51}, {3, 2.51}, {2, 1.51}, {1, 1.01}, {0, -1.0}};
  for (const Tier& tier : tiers) {
    if (scale <= tier.above) continue;
    if (const int16_t id = ids[base + tier.slot]) return id;
  }
  return 0;
}

bool __drawRowImage(HDC dc, int16_t id, int x, int y) {
  if (id == 0 || !dc) return false;
  CGdiPlusBitmapResource image;
  if (!loadPNGResource(static_cast<uint16_t>(id), &image) || !image.m_pBitmap) return false;
  Gdiplus::Graphics graphics(dc);
  // The size is given in pixels because GDI+ would otherwise scale the image by the resolution
  // stored in it.
  graphics.DrawImage(image.m_pBitmap, x, y, static_cast<INT>(image.m_pBitmap->GetWidth()),
                     static_cast<INT>(image.m_pBitmap->GetHeight()));
  return true;
}

void __drawDropLine(HDC dc, int y, int right, double scale) {
  // The panel colours serve in dialogs too, as no window is passed in to choose by.
  const aip::Color accent = __themeColor(aip::Illustrator::kPanelColors, kAccentRole);
  HPEN pen = ::CreatePen(PS_SOLID, __wholePixels(scale), accent.packedRGB());
  HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, 0, y, nullptr);
  ::LineTo(dc, right, y);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

LRESULT __rowCustomDraw(const NMCUSTOMDRAW& draw, const std::function<bool()>& drawRow) {
  switch (draw.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT: {
      const RECT& r = draw.rc;
      // An empty rectangle fails the area test before drawRow is called, and 0 leaves the control
      // to its default.
      return (r.right - r.left) * (r.bottom - r.top) >= 1 && drawRow() ? CDRF_SKIPDEFAULT : 0;
    }
    default: return 0;
  }
}

bool __startsDrag(UINT flags, const POINT& press, const POINT& point) {
  // Either axis is enough, but the distance must be exceeded: with a system distance of 4, a move
  // of 4 pixels starts nothing and one of 5 does.
  return (flags & MK_LBUTTON) && (std::abs(point.x - press.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                                  std::abs(point.y - press.y) > ::GetSystemMetrics(SM_CYDRAG));
}

CImageList* __beginRowDrag(CWnd* control, const RECT& row, int width, POINT screenPoint) {
  if (!control) return nullptr;
  // A bitmap cannot have a width or height of zero, so an empty row still gets one pixel each way.
  width = std::max(1, width);
  const int height = std::max(1, static_cast<int>(row.bottom - row.top));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = ::GetDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap) {
    HDC source = ::GetDC(control->GetSafeHwnd());
    HDC target = ::CreateCompatibleDC(screen);
    // The bitmap has to be out of the device context again before the image list can take it.
    HGDIOBJ old = ::SelectObject(target, bitmap);
    ::BitBlt(target, 0, 0, width, height, source, row.left, row.top, SRCCOPY);
    ::SelectObject(target, old);
    ::DeleteDC(target);
    ::ReleaseDC(control->GetSafeHwnd(), source);
  }
  ::ReleaseDC(nullptr, screen);
  if (!bitmap) return nullptr;
  auto* images = new CImageList;
  images->Create(width, height, ILC_COLOR24, 1, 0);
  ::ImageList_Add(images->GetSafeHandle(), bitmap, nullptr);
  // The list holds its own copy of the pixels, so the bitmap can be deleted once the drag has
  // begun.
  images->BeginDrag(0, CPoint(8, 8));
  ::ImageList_DragEnter(::GetDesktopWindow(), screenPoint.x, screenPoint.y);
  ::DeleteObject(bitmap);
  return images;
}

void __endRowDrag(CImageList*& images) {
  if (!images) return;
  ::ImageList_DragLeave(::GetDesktopWindow());
  ::ImageList_EndDrag();
  delete images;
  // The caller's own pointer is cleared through the reference, so ending the drag twice does
  // nothing the second time.
  images = nullptr;
}

void __cancelRowDrag(CWnd* control, bool& dragging, CImageList*& images) {
  if (!dragging) return;
  // Cleared before the capture is released: ReleaseCapture notifies the window at once, and its
  // handler must already find no drag.
  dragging = false;
  if (::GetCapture() == control->GetSafeHwnd()) ::ReleaseCapture();
  __endRowDrag(images);
}

bool __endEditBeforePress(CWnd* control, HWND editor, Widget* widget) {
  if (!editor || !::IsWindow(editor)) return true;
  control->SetFocus();
  // The end of the edit may run callbacks that replace the control, so `control` is only compared
  // here and not used any more.
  return widget->shownControl() == control;
}

std::u16string __rowText16(const std::string& text) {
  try {
    return aip::toWideString(text);
  } catch (...) {
    // Refusal: neutral kShownInControl.
    return std::u16string();
  }
}

bool __rowText8(const std::u16string& text, std::string& out) {
  try {
    // The assignment happens only after the conversion has succeeded, so an exception leaves `out`
    // as it was.
    out = aip::fromWideString(text);
    return true;
  } catch (...) {
    // Refusal: failure answer (the edit not taken, the row's value kept).
    return false;
  }
}

bool __pluginShuttingDown() {
  aip::BasePlugin* plugin = aip::BasePlugin::instance();
  return plugin && (plugin->isPreShuttingDown() || plugin->isPreShutDown() || plugin->isShuttingDown() ||
                    plugin->isShutDown());
}

bool __selectTreeItemQuietly(CWnd* tree, const std::vector<int32_t>& path) {
  HTREEITEM item = nullptr;
  for (size_t level = 0; level < path.size(); ++level) {
    // The first index counts among the root items, each later one among the children of the item
    // found so far: {1, 0} is the first child of the second root item. Running out of siblings
    // makes the item null, which ends the walk.
    item = reinterpret_cast<HTREEITEM>(
        tree->SendMessage(TVM_GETNEXTITEM, level == 0 ? TVGN_ROOT : TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
    for (int32_t i = 0; item && i < path[level]; ++i)
      item = reinterpret_cast<HTREEITEM>(tree->SendMessage(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    if (!item) return false;
  }
  TVITEMW record{};
  record.mask = TVIF_HANDLE | TVIF_PARAM;
  record.hItem = item;
  if (!tree->SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record)) || !record.lParam) return false;
  // The tree sends its notifications inside the SendMessage below, so all three flags must be up
  // before it and stay up until the function returns.
  __RaisedFlag quiet(&__UIGlobals::suppressValueChanged);
  // The control opens the collapsed rows around the item so that it shows;
  // the rows record it, but the user expanded nothing to report.
  __RaisedFlag rowsOpened(&__UIGlobals::suppressTreeExpand);
  __RaisedFlag cellRowsOpened(&__UIGlobals::suppressTreeColumnExpand);
  tree->SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  return true;
}

int __listRowHeight(Window* window, double scale) {
  const int32_t kind = window ? window->kind() : Window::kBare;
  const bool dialog = kind == Window::kModalDialog || kind == Window::kFloatingDialog;
  // Points times scale, rounded to whole pixels: at 1.25 a dialog row is 21.25, so 21 pixels. A
  // null window counts as no dialog and gets the 14 points.
  return static_cast<int>(utils::round(scale * (dialog ? 17 : 14)));
}

void __clearTreeSelectionQuietly(CWnd* tree) {
  if (!tree || !uiGlobals()) return;
  __RaisedFlag quiet(&__UIGlobals::suppressValueChanged);
  tree->SendMessage(TVM_SELECTITEM, TVGN_CARET, 0);
}

bool __showTreeSelection(CWnd* tree, const std::vector<int32_t>& path) {
  if (!tree) return true;
  // The quiet selection raises flags in this state, so it must exist first.
  if (!uiGlobals()) return false;
  return __selectTreeItemQuietly(tree, path);
}

void __deleteTreeItems(CWnd* tree, bool& rebuilding) {
  // Kept so that a call made during a larger rebuild does not lower the flag too early.
  const bool was = rebuilding;
  rebuilding = true;
  tree->SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  rebuilding = was;
}

HTREEITEM __insertTreeItem(CWnd* tree, HTREEITEM parent, HTREEITEM previous, std::u16string& text, int textMax,
                           bool hasChildren, void* row) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = previous;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
  insert.item.pszText = text.data();
  insert.item.cchTextMax = textMax;
  // Stated outright, so that the expand button can show before any child has been inserted.
  insert.item.cChildren = hasChildren ? 1 : 0;
  // __selectTreeItemQuietly reads this pointer back and refuses an item where it is null.
  insert.item.lParam = reinterpret_cast<LPARAM>(row);
  return reinterpret_cast<HTREEITEM>(tree->SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

void __rebuildTreeQuietly(CWnd* tree, const std::function<void()>& rebuild) {
  // Read before the rebuild, because deleting and inserting items moves the scroll bar.
  const int position = ::GetScrollPos(tree->GetSafeHwnd(), SB_VERT);
  {
    __RaisedFlag quiet(&__UIGlobals::suppressValueChanged);
    rebuild();
  }
  ::SetScrollPos(tree->GetSafeHwnd(), SB_VERT, position, TRUE);
}

}  // namespace pui
}  // namespace qdn
