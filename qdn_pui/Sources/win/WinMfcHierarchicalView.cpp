#include "WinMfcHierarchicalView.h"

#include <algorithm>
#include <cstdlib>

#include "WinMfcButton.h"
#include "WinMfcListRows.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiTreePaths.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

int whole(double v) { return static_cast<int>(utils::round(v)); }

// Row heights in points at UI scale 1.
constexpr double kDialogRowHeight = 17;
constexpr double kPanelRowHeight = 14;
// The strip at the left edge whose release toggles a row, in points.
constexpr double kToggleStrip = 12;
// How far above and below a point the drop place looks for rows.
constexpr int kDropReach = 7;

bool isDialog(Window* window) {
  const int32_t kind = window ? window->kind() : Window::kBare;
  return kind == Window::kModalDialog || kind == Window::kFloatingDialog;
}

// The previous non-null node before `node` in `list`; null when it is the
// first.
BaseTreeEntryData* previousIn(TreeEntryVector& list, BaseTreeEntryData* node) {
  BaseTreeEntryData* previous = nullptr;
  for (BaseTreeEntryData* n : list) {
    if (n == node) return previous;
    if (n) previous = n;
  }
  return nullptr;
}

size_t countOf(TreeEntryVector& list) {
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](BaseTreeEntryData* n) { return n; }));
}

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcHierarchicalView, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDW, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDA, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITW, OnBeginLabelEdit)
ON_NOTIFY_REFLECT(TVN_ENDLABELEDITW, OnEndLabelEdit)
ON_NOTIFY_REFLECT(TVN_BEGINDRAGW, OnBeginDrag)
ON_NOTIFY_REFLECT(NM_SETFOCUS, OnSetFocusReflect)
ON_NOTIFY_REFLECT(NM_KILLFOCUS, OnKillFocusReflect)
ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

WinMfcHierarchicalView::WinMfcHierarchicalView(HierarchicalView* view) : view_(view) {}

WinMfcHierarchicalView::~WinMfcHierarchicalView() { __endRowDrag(dragImages_); }

void WinMfcHierarchicalView::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (!measure || !view_) return;
  Window* window = view_->window();
  if (!window) return;
  const double s = view_->scaleFactor(window);
  measure->itemHeight = static_cast<UINT>(whole(s * (isDialog(window) ? kDialogRowHeight : kPanelRowHeight)));
}

BaseTreeEntryData* WinMfcHierarchicalView::entryOf(HTREEITEM item) const {
  if (!item) return nullptr;
  TVITEMW record{};
  record.mask = TVIF_HANDLE | TVIF_PARAM;
  record.hItem = item;
  if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record))) return nullptr;
  return reinterpret_cast<BaseTreeEntryData*>(record.lParam);
}

HTREEITEM WinMfcHierarchicalView::itemAt(const CPoint& point) const {
  TVHITTESTINFO hit{};
  hit.pt = point;
  return HitTest(&hit);
}

int WinMfcHierarchicalView::dragImageWidth() const { return dragImages_ ? dragImageWidth_ : 0; }

// --- Drawing -----------------------------------------------------------------------------------

void WinMfcHierarchicalView::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
  const LRESULT answer = draw ? __rowCustomDraw(draw->nmcd, [this, draw] {
    return drawRow(draw->nmcd.hdc, reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec), draw->clrText);
  })
                              : 0;
  if (result) *result = answer;
}

bool WinMfcHierarchicalView::drawRow(HDC dc, HTREEITEM item, COLORREF textColor) {
  if (!view_ || !dc) return false;
  Window* window = view_->window();
  if (!window || view_->isRebuilding() || __pluginShuttingDown()) return false;
  const double s = view_->scaleFactor(window);
  const bool dark = __isDarkTheme();
  BaseTreeEntryData* entry = entryOf(item);
  if (!entry) return false;
  RECT R{};
  if (!GetItemRect(item, &R, TRUE)) return false;
  const double W = view_->nativeFrame().size.width;

  const bool selected = treepaths::atIndexes(*view_->entries(), view_->currentIndexPath()) == entry;
  const aip::Color back = __listRowFill(window, selected, selected && view_->hasFocus());
  ::SetTextColor(dc, textColor == CLR_DEFAULT ? ::GetSysColor(COLOR_WINDOWTEXT) : textColor);
  __fillRect(dc, RECT{R.left, R.top, static_cast<LONG>(utils::round(W - 8) * s), R.bottom}, back);
  ::SetBkColor(dc, back.packedRGB());

  if (const int16_t id = __rowImageID(entry->imageIDs(), s, dark)) {
    // The image alone, even when it cannot be read.
    __drawRowImage(dc, id, R.left + whole(2 * s), R.top + whole(s));
  } else {
    const std::u16string text = __rowText16(entry->value());
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    RECT place{R.left + whole(2 * s), R.top + whole(s), whole((W - 10) * s), R.bottom - whole(s)};
    ::DrawTextW(dc, text.c_str(), -1, &place, DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SelectObject(dc, oldFont);
  }
  if (dragging_ && !dropPath_.empty() && dropLineAbove(entry)) __drawDropLine(dc, R.top, whole(s * W), s);
  return true;
}

bool WinMfcHierarchicalView::dropLineAbove(BaseTreeEntryData* entry) {
  TreeEntryVector& roots = *view_->entries();
  const std::string& last = dropPath_.back();
  BaseTreeEntryData* parent = entry->parent();
  if (!last.empty()) {
    // After T: the row whose previous sibling is T.
    if (entry->idPath().size() != dropPath_.size()) return false;
    TreeEntryVector* siblings = &roots;
    if (dropPath_.size() > 1) {
      if (!parent || parent->idPath() != IdPath(dropPath_.begin(), dropPath_.end() - 1)) return false;
      siblings = parent->children();
    } else if (parent) {
      return false;
    }
    if (countOf(*siblings) < 2) return false;
    BaseTreeEntryData* previous = previousIn(*siblings, entry);
    return previous && previous->id() == last;
  }
  if (dropPath_.size() == 1) {
    // First at the top.
    for (BaseTreeEntryData* n : roots)
      if (n) return n == entry;
    return false;
  }
  // First among the children of the path before the empty element.
  if (!parent || parent->idPath() != IdPath(dropPath_.begin(), dropPath_.end() - 1)) return false;
  for (BaseTreeEntryData* n : *parent->children())
    if (n) return n == entry;
  return false;
}

// --- Mouse -----------------------------------------------------------------------------------------

BOOL WinMfcHierarchicalView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!view_) return CTreeCtrl::OnWndMsg(message, wParam, lParam, result);
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const auto flags = static_cast<UINT>(wParam);
  switch (message) {
    case WM_LBUTTONDOWN:
      view_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags));
      // The control never sees the press, so it cannot detect a drag
      // itself: the press is kept here until the pointer moves far enough.
      pressItem_ = itemAt(point);
      pressPoint_ = point;
      if (result) *result = 0;
      return TRUE;
    case WM_LBUTTONUP:
      if (!view_->window()) break;
      release(flags, point);
      if (result) *result = 0;
      return TRUE;
    case WM_LBUTTONDBLCLK:
      doubleClick(point);
      if (result) *result = 0;
      return TRUE;
    case WM_RBUTTONDOWN:
      view_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags));
      break;
    case WM_RBUTTONUP:
      view_->mouseUp(mouseModifiers(flags));
      break;
    case WM_MOUSEMOVE:
      if (view_->window()) move(flags, point);
      break;
    case WM_MOUSELEAVE:
      mouse_.mouseLeave(this, view_);
      break;
    default:
      break;
  }
  return CTreeCtrl::OnWndMsg(message, wParam, lParam, result);
}

void WinMfcHierarchicalView::release(UINT flags, const CPoint& point) {
  pressItem_ = nullptr;
  view_->mouseUp(mouseModifiers(flags));
  Default();
  if (HTREEITEM item = itemAt(point)) {
    SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    // The focus comes to the tree, unless its own label editor holds it
    // (the release that ends a double click which opened the editor).
    const auto editor = reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL));
    if (!editor || ::GetFocus() != editor) view_->focus();
    Window* window = view_->window();
    if (point.x < kToggleStrip * view_->scaleFactor(window)) {
      // The control reports a toggle made by TVM_EXPAND only the first time
      // the item opens: every toggle is reported from here instead.
      const bool before = (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
      toggling_ = true;
      SendMessage(TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(item));
      toggling_ = false;
      const bool after = (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
      if (before != after) view_->reportExpansion(entryOf(item), after);
    }
  }
  if (dragging_) endDrag(point);
}

void WinMfcHierarchicalView::doubleClick(const CPoint& point) {
  inDoubleClick_ = true;
  HTREEITEM item = itemAt(point);
  if (BaseTreeEntryData* entry = entryOf(item)) {
    if (entry->isEditable()) SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
    else view_->reportDoubleClick();
  }
  inDoubleClick_ = false;
}

void WinMfcHierarchicalView::move(UINT flags, const CPoint& point) {
  mouse_.mouseMove(this, view_, flags, point);
  if (!dragging_ && pressItem_ && __startsDrag(flags, pressPoint_, point)) {
    HTREEITEM item = pressItem_;
    pressItem_ = nullptr;
    beginDrag(item, pressPoint_);
  }
  if (!dragging_ || !dragImages_) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  ::ImageList_DragMove(screen.x, screen.y);
  if (dragPath_.empty() || !view_->hasEntry(dragPath_)) return;
  dropPath_.clear();
  const IdPath target = dropPathAtPoint(point);
  if (target.empty()) {
    Invalidate(FALSE);
    return;
  }
  dropPath_ = target;
  if (view_->potentialReorder(dragPath_, dropPath_)) Invalidate(FALSE);
}

// --- Dragging ----------------------------------------------------------------------------------------

void WinMfcHierarchicalView::OnBeginDrag(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
  if (tree) beginDrag(tree->itemNew.hItem, tree->ptDrag);
}

void WinMfcHierarchicalView::beginDrag(HTREEITEM item, const CPoint& point) {
  dragging_ = false;
  BaseTreeEntryData* entry = view_ && view_->isReorderable() && !view_->entries()->empty() ? entryOf(item) : nullptr;
  if (!entry) return;
  dragPath_ = entry->idPath();
  RECT R{};
  GetItemRect(item, &R, TRUE);
  Window* window = view_->window();
  const double s = window ? view_->scaleFactor(window) : 1.0;
  CPoint at = point;
  ClientToScreen(&at);
  __endRowDrag(dragImages_);
  // The whole row at the control's own scale.
  dragImageWidth_ = whole(view_->frame().size.width * s);
  dragImages_ = __beginRowDrag(this, R, dragImageWidth_, at);
  if (!dragImages_) return;
  dragging_ = true;
  dropPath_ = dragPath_;
  SetCapture();
}

void WinMfcHierarchicalView::endDrag(const CPoint& point) {
  ::ReleaseCapture();
  dragging_ = false;
  __endRowDrag(dragImages_);
  CPoint screen = point;
  ClientToScreen(&screen);
  if (::WindowFromPoint(screen) == GetSafeHwnd() && view_->isReorderable() && view_->isReorderAccepted() &&
      !view_->entries()->empty() && !dragPath_.empty()) {
    if (BaseTreeEntryData* entry = view_->entryWithIDPath(dragPath_)) {
      const IdPath source = entry->idPath();
      const IdPath target = dropPathAtPoint(point);
      if (!target.empty()) view_->reorder(source, target);
    }
  }
  Invalidate(FALSE);
}

IdPath WinMfcHierarchicalView::dropPathAtPoint(const CPoint& point) {
  HTREEITEM above = itemAt(CPoint(point.x, point.y - kDropReach));
  HTREEITEM at = itemAt(point);
  HTREEITEM below = itemAt(CPoint(point.x, point.y + kDropReach));
  if (!above && !at && !below) return IdPath();
  BaseTreeEntryData* aboveEntry = entryOf(above);
  BaseTreeEntryData* atEntry = entryOf(at);
  IdPath aboveSide = aboveEntry ? aboveEntry->idPath() : IdPath();
  const IdPath atSide = atEntry ? atEntry->idPath() : IdPath();
  if (at == above) return aboveSide;
  if (at == below) {
    if (atSide.size() == aboveSide.size() + 1) aboveSide.push_back(std::string());
    return aboveSide;
  }
  return IdPath();
}

// --- Selection, expansion and focus ----------------------------------------------------------------

void WinMfcHierarchicalView::OnItemExpanded(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
  if (!view_ || !tree || toggling_ || !uiGlobals()) return;
  view_->reportExpansion(reinterpret_cast<BaseTreeEntryData*>(tree->itemNew.lParam), tree->action == TVE_EXPAND);
}

void WinMfcHierarchicalView::OnSelChanged(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
  __UIGlobals* ui = uiGlobals();
  if (!view_ || !tree || !ui) return;
  view_->storeSelection(IndexPath());
  auto* entry = reinterpret_cast<BaseTreeEntryData*>(tree->itemNew.lParam);
  if (!view_->isRebuilding() && entry) view_->storeSelection(treepaths::indexesUpward(*view_->entries(), entry));
  if (!ui->suppressValueChanged) view_->valueChanged();
}

void WinMfcHierarchicalView::OnSetFocusReflect(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  if (view_) view_->focused();
}

void WinMfcHierarchicalView::OnKillFocusReflect(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  if (view_) view_->blurred();
}

// --- Label editing ---------------------------------------------------------------------------------

void WinMfcHierarchicalView::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
  BaseTreeEntryData* entry = info ? entryOf(info->item.hItem) : nullptr;
  // Only a double click on an editable entry edits: F2 and the control's
  // own click on a selected item are refused.
  const bool allowed = inDoubleClick_ && !(entry && !entry->isEditable());
  if (result) *result = allowed ? 0 : 1;
}

void WinMfcHierarchicalView::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
  if (!uiGlobals() || !view_ || view_->entries()->empty() || !info || !info->item.pszText) return;
  BaseTreeEntryData* entry = entryOf(info->item.hItem);
  if (!entry) return;
  const std::string text = __rowText8(reinterpret_cast<const char16_t*>(info->item.pszText));
  if (text == entry->value()) return;
  entry->setValue(text);
  TVITEMW item{};
  item.mask = TVIF_HANDLE | TVIF_TEXT;
  item.hItem = info->item.hItem;
  item.pszText = info->item.pszText;
  SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  view_->reportEdit(entry);
}

}  // namespace pui
}  // namespace qdn
