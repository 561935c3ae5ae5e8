#include "WinMfcHierarchicalView.h"

#include <algorithm>
#include <cstdlib>

#include "WinMfcButton.h"
#include "WinMfcListRows.h"
#include "WinMfcPixels.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiTreePaths.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// The strip at the left edge whose release toggles a row, in points.
constexpr double kTreeToggleStrip = 12;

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
ON_WM_DESTROY()
END_MESSAGE_MAP()

WinMfcHierarchicalView::WinMfcHierarchicalView(HierarchicalView* view) : view_(view), drag_(this, view) {}

WinMfcHierarchicalView::~WinMfcHierarchicalView() = default;

void WinMfcHierarchicalView::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (!measure || !view_) return;
  Window* window = view_->window();
  if (!window) return;
  measure->itemHeight = static_cast<UINT>(__listRowHeight(window, view_->scaleFactor(window)));
}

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
    __drawRowImage(dc, id, R.left + __wholePixels(2 * s), R.top + __wholePixels(s));
  } else {
    const std::u16string text = __rowText16(entry->value());
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    RECT place{R.left + __wholePixels(2 * s), R.top + __wholePixels(s), __wholePixels((W - 10) * s), R.bottom - __wholePixels(s)};
    ::DrawTextW(dc, text.c_str(), -1, &place, DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SelectObject(dc, oldFont);
  }
  if (drag_.dropLineAbove(entry)) __drawDropLine(dc, R.top, __wholePixels(s * W), s);
  return true;
}

// --- Mouse -----------------------------------------------------------------------------------------

BOOL WinMfcHierarchicalView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (view_ && drag_.mouseMessage(
                   mouse_, message, wParam, lParam, result, kTreeToggleStrip, false, [](const CPoint&) {},
                   [this] { Default(); }, [this](const CPoint& point) { doubleClick(point); }))
    return TRUE;
  return CTreeCtrl::OnWndMsg(message, wParam, lParam, result);
}

void WinMfcHierarchicalView::doubleClick(const CPoint& point) {
  inDoubleClick_ = true;
  // The click before it may have moved the pressed row (its callback brought
  // it to the front): the double click acts on that row where it is now.
  HTREEITEM item = drag_.doubleClickedRow(point);
  if (BaseTreeEntryData* entry = entryOf(item)) {
    if (entry->isEditable()) SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
    else view_->reportDoubleClick();
  }
  inDoubleClick_ = false;
}

// --- Dragging ----------------------------------------------------------------------------------------

void WinMfcHierarchicalView::OnBeginDrag(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
  if (tree) drag_.begin(tree->itemNew.hItem, tree->ptDrag);
}

// A view taken out of its window keeps its peer until it gets another: a
// drag running ends with the tree's window.
void WinMfcHierarchicalView::OnDestroy() {
  drag_.cancel();
  CTreeCtrl::OnDestroy();
}

// --- Selection, expansion and focus ----------------------------------------------------------------

void WinMfcHierarchicalView::OnItemExpanded(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  drag_.expanded(header);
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
  if (allowed && entry) openPath_ = entry->idPath();
}

// While the edit's own end runs (its callback may change the entries) the
// path is cleared already: the edit ends once.
void WinMfcHierarchicalView::endEdit() {
  if (!openPath_.empty() && view_)
    __endEditBeforePress(this, reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL)), view_);
}

void WinMfcHierarchicalView::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  // The text goes to the entry the editor was opened on, found by its id
  // path: the program may have moved it since.
  const IdPath path = std::move(openPath_);
  openPath_.clear();
  auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
  if (!uiGlobals() || !view_ || view_->entries()->empty() || !info || !info->item.pszText) return;
  BaseTreeEntryData* entry = path.empty() ? nullptr : view_->entryWithIDPath(path);
  if (!entry) return;
  // An edit whose text the host refuses to convert is not taken: the row
  // keeps its value (the control its label).
  std::string text;
  if (!__rowText8(reinterpret_cast<const char16_t*>(info->item.pszText), text)) return;
  if (text == entry->value()) return;
  entry->setValue(text);
  if (entryOf(info->item.hItem) == entry) {
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_TEXT;
    item.hItem = info->item.hItem;
    item.pszText = info->item.pszText;
    SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  view_->reportEdit(entry);
}

}  // namespace pui
}  // namespace qdn
