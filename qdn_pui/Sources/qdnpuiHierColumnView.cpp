/*
 * Shows a tree of rows with several columns as a native tree control below a header control, and
 * keeps rows, selection and widths while there is no control. The list operations first end an
 * open cell edit, then change the rows, then call update(), which makes the native items again;
 * setEntries alone leaves the update to its caller. Ending an edit can run client code that
 * deletes the view, so such steps go through standsThrough, and no member may be touched once it
 * answers false. Frames and widths are in points and become pixels through the UI scale.
 */
#include "qdnpuiHierColumnView.h"

#include <algorithm>
#include <cmath>

#include "WinMfcButton.h"
#include "WinMfcHierColumnView.h"
#include "WinMfcListRows.h"
#include "qdnpuiFlatEntries.h"
#include "qdnpuiRaisedFlag.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextWidget.h"
#include "qdnpuiTreePaths.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

using Row = BaseTreeColumnEntryData;

// The key the treepaths helpers use to match rows against an id path; it reads the row without a
// null test.
std::string rowIdOf(Row* n) { return n->id(); }

int whole(double v) { return static_cast<int>(utils::round(v)); }

// Every item's text: the peer paints the cells, the control only needs a
// wide label.
const std::u16string kRowText(64, u' ');

// Header heights in points at UI scale 1.
constexpr double kPanelHeaderHeight = 17;
constexpr double kDialogHeaderHeight = 19;

}  // namespace

// --- The tree of rows ------------------------------------------------------------------------------

HierColumnEntriesWidget::HierColumnEntriesWidget(int32_t columnCount)
    : titles_(new ColumnTitles), entries_(new TreeColumnEntryVector) {
  // The number of titles is the column count from here on, so each column needs its entry even
  // while the title is empty. A count of zero or less gives no columns.
  for (int32_t i = 0; i < columnCount; ++i) titles_->push_back(std::string());
}

HierColumnEntriesWidget::~HierColumnEntriesWidget() {
  titles_->clear();
  delete titles_;
  // Must run before the vector is cleared, as it finds the rows to delete in it.
  flatentries::deleteOwnedRows(*entries_, &__UIGlobals::treeColumnEntriesOwned);
  entries_->clear();
  delete entries_;
}

IndexPath HierColumnEntriesWidget::currentIndexPath() { return IndexPath(); }

bool HierColumnEntriesWidget::setCurrentIndexPath(const IndexPath& path) {
  // A path that leads to no row is refused before the stored selection is touched.
  if (!treepaths::atIndexes(*entries_, path)) return false;
  selection_ = path;
  return true;
}

// Asks the virtual currentIndexPath(), so a view's own selection is what gets translated into ids.
IdPath HierColumnEntriesWidget::currentIDPath() { return treepaths::keysAt(*entries_, currentIndexPath(), rowIdOf); }

bool HierColumnEntriesWidget::setCurrentIDPath(const IdPath& path) {
  // An unknown path returns here with selection_ unchanged. A known one is turned into positions
  // and passed to the virtual setCurrentIndexPath, which lets a view select the native item as
  // well.
  if (!treepaths::find(*entries_, path, rowIdOf)) return false;
  selection_.clear();
  return setCurrentIndexPath(treepaths::indexesOf(*entries_, path, rowIdOf));
}

bool HierColumnEntriesWidget::showsHeader() const { return showsHeader_; }

int32_t HierColumnEntriesWidget::columnCount() const { return static_cast<int32_t>(titles_->size()); }

// Null while the header is hidden although the titles are still held, so callers must test the
// result; columnCount() counts them either way.
ColumnTitles* HierColumnEntriesWidget::columnTitles() { return showsHeader_ ? titles_ : nullptr; }

TreeColumnEntryVector* HierColumnEntriesWidget::entries() { return entries_; }

bool HierColumnEntriesWidget::hasEntry(const IdPath& path) { return entryWithIDPath(path) != nullptr; }

Row* HierColumnEntriesWidget::entryWithIDPath(const IdPath& path) { return treepaths::findByID(*entries_, path); }

// The rows handed to a view that an edit's callback deleted as the edit
// ended go as the view's own rows went.
void HierColumnEntriesWidget::setEntries(const TreeColumnEntryVector& entries, bool deleteOld) {
  // After a false answer the object is gone, so this branch touches nothing but the argument.
  if (!standsThroughRowsChanging()) {
    flatentries::deleteOwnedRows(entries, &__UIGlobals::treeColumnEntriesOwned);
    return;
  }
  // The old rows are deleted before the new pointers are taken, so with deleteOld the new list
  // must hold none of the old rows. Nor may it be the widget's own vector, which is emptied before
  // the copying starts.
  if (deleteOld) {
    for (Row* entry : *entries_) delete entry;
  }
  entries_->clear();
  for (Row* entry : entries) entries_->push_back(entry);
}

void HierColumnEntriesWidget::setEntriesAndUpdate(const TreeColumnEntryVector& entries, bool deleteOld) {
  // setEntries may end an edit whose callback deletes the view, and update() may be called only
  // while the view is still there.
  if (standsThrough([&] { setEntries(entries, deleteOld); })) update();
}

void HierColumnEntriesWidget::clearEntries(bool deleteOld) {
  setEntriesAndUpdate(TreeColumnEntryVector(), deleteOld);
}

bool HierColumnEntriesWidget::insertEntry(Row* entry, const IdPath& path) {
  // The edit ends before the path is resolved, because its callback may change the rows. When the
  // view goes with it, the new row stays with the caller.
  if (!standsThroughRowsChanging()) return false;
  // A clash of ids leaves the row with the caller as every other refusal
  // does: the UI API's records own their rows and would delete it again.
  if (!treepaths::insert(*entries_, entry, path)) return false;
  update();
  return true;
}

// The native rows go with the row: the caller owns it from now on and may
// delete it, and a paint must not reach it through an item left behind.
Row* HierColumnEntriesWidget::removeEntry(const IdPath& path) {
  if (!standsThroughRowsChanging()) return nullptr;
  Row* removed = treepaths::remove(*entries_, path);
  if (removed) update();
  return removed;
}

bool HierColumnEntriesWidget::reorderEntry(const IdPath& source, const IdPath& target) {
  if (!standsThroughRowsChanging()) return false;
  // Equal paths count as done without a look at whether such a row exists.
  if (source == target) return true;
  // A missing path changes nothing; a move that was tried redraws even when
  // the destination refused the row and it went back to its place.
  if (entries_->empty() || !hasEntry(source)) return false;
  // A target that is empty or ends in an empty id names no row to look up, so it passes this test
  // and is left to treepaths::move.
  if (!target.empty() && !target.back().empty() && !hasEntry(target)) return false;
  const bool moved = treepaths::move(*entries_, source, target);
  update();
  return moved;
}

void HierColumnEntriesWidget::relinkParents() { treepaths::relink(*entries_); }

void HierColumnEntriesWidget::linkParent(Row* parent, Row* entry) { treepaths::linkParent(parent, entry); }

void HierColumnEntriesWidget::update() { relinkParents(); }

// --- Construction --------------------------------------------------------------------------------

HierColumnView::HierColumnView(const aip::Rect& frame, int32_t columnCount, bool showsHeader)
    : Widget(kHierColumnView, frame, std::string()),
      HierColumnEntriesWidget(columnCount),
      CustomEventsWidget(kHierColumnView) {
  setShowsHeader(showsHeader);
}

HierColumnView::HierColumnView(const HierColumnView& other)
    : Widget(kHierColumnView, const_cast<HierColumnView&>(other).nativeFrame(), std::string()),
      HierColumnEntriesWidget(const_cast<HierColumnView&>(other).columnCount()),
      FocusableWidget(),
      BlurrableWidget(),
      ReorderableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kHierColumnView) {
  // The readers used below are not const, hence the cast. The callbacks are not among the things
  // copied.
  auto& source = const_cast<HierColumnView&>(other);
  setShowsHeader(source.showsHeader());
  setFrameAdjustment(source.frameAdjustment());
  if (ColumnTitles* titles = source.columnTitles()) {
    // Not null here: the source has titles to give only when it shows its header, and this view
    // took over that setting above. With a hidden header the copy keeps its empty titles, and the
    // column count is still right.
    ColumnTitles* own = columnTitles();
    own->clear();
    for (const std::string& title : *titles) own->push_back(title);
  }
  rebuilding_ = source.rebuilding_;
  widths_ = source.widths_;
  TreeColumnEntryVector copies;
  treepaths::cloneAll(*source.entries(), copies);
  const IndexPath selected = source.currentIndexPath();
  setEntries(copies, true);
  relinkParents();
  // Comes after the rows are in place, since a path is accepted only when it leads to a row.
  setCurrentIndexPath(selected);
}

// The callbacks go with their owners, once they have returned.
HierColumnView::~HierColumnView() = default;

HierColumnView* HierColumnView::clone() const { return new HierColumnView(*this); }

HierColumnView* HierColumnView::cloneView() const { return new HierColumnView(*this); }

// --- Selection -------------------------------------------------------------------------------------

IndexPath HierColumnView::currentIndexPath() { return selection(); }

void HierColumnView::clearSelection() { __clearTreeSelectionQuietly(livePeer()); }

bool HierColumnView::setCurrentIndexPath(const IndexPath& path) {
  // The native selection is cleared before the path is checked, so a refused path does not bring
  // it back. The tree is asked to show the path only once the base has accepted and stored it.
  clearSelection();
  return HierColumnEntriesWidget::setCurrentIndexPath(path) && __showTreeSelection(livePeer(), path);
}

bool HierColumnView::setCurrentIDPath(const IdPath& path) {
  // For a known path the base calls setCurrentIndexPath above, which clears again and shows the
  // row; this call matters for an unknown path, where the base returns early.
  clearSelection();
  return HierColumnEntriesWidget::setCurrentIDPath(path);
}

// --- Callbacks -------------------------------------------------------------------------------------------

core::Callback* HierColumnView::clickCallback() const { return clickCallback_.get(); }
void HierColumnView::setClickCallback(core::Callback* callback) { clickCallback_.replace(callback); }
core::Callback* HierColumnView::doubleClickCallback() const { return doubleClickCallback_.get(); }
void HierColumnView::setDoubleClickCallback(core::Callback* callback) {
  doubleClickCallback_.replace(callback);
}
core::Callback* HierColumnView::expandCallback() const { return expandCallback_.get(); }
void HierColumnView::setExpandCallback(core::Callback* callback) { expandCallback_.replace(callback); }
core::Callback* HierColumnView::editCallback() const { return editCallback_.get(); }
void HierColumnView::setEditCallback(core::Callback* callback) { editCallback_.replace(callback); }
Row* HierColumnView::clickedEntry() const { return clickedEntry_; }
int32_t HierColumnView::clickedColumn() const { return clickedColumn_; }
Row* HierColumnView::expandedEntry() const { return expandedEntry_; }
Row* HierColumnView::editedEntry() const { return editedEntry_; }
int32_t HierColumnView::editedColumn() const { return editedColumn_; }

void HierColumnView::reportCellClick(Row* entry, int32_t column) {
  if (__UIGlobals* ui = uiGlobals())
    __reportCell(this, clickCallback_, clickedEntry_, clickedColumn_, ui->currentCellClickWidget, entry, column);
}

// Shares the clicked row, the clicked column and the toolkit's current click widget with the
// single click, so client code reads both in the same way; edits have fields of their own.
void HierColumnView::reportCellDoubleClick(Row* entry, int32_t column) {
  if (__UIGlobals* ui = uiGlobals())
    __reportCell(this, doubleClickCallback_, clickedEntry_, clickedColumn_, ui->currentCellClickWidget, entry, column);
}

void HierColumnView::reportCellEdit(Row* entry, int32_t column) {
  if (__UIGlobals* ui = uiGlobals())
    __reportCell(this, editCallback_, editedEntry_, editedColumn_, ui->currentCellEditWidget, entry, column);
}

void HierColumnView::reportExpansion(Row* entry, bool expanded) {
  __UIGlobals* ui = uiGlobals();
  if (!entry || !ui) return;
  // Stored even when nothing is reported, because fillChildren opens the items again from this
  // flag.
  entry->setExpanded(expanded);
  if (!expandCallback_ || ui->suppressTreeColumnExpand) return;
  ui->currentExpandWidget = this;
  expandedEntry_ = entry;
  // The row can be read through expandedEntry() while the callback runs. It is reset only if the
  // view outlived the callback, since otherwise the member is gone too.
  if (standsThrough([this] { expandCallback_.run(); })) expandedEntry_ = nullptr;
}

// --- Geometry ------------------------------------------------------------------------------------------

int HierColumnView::headerHeight(Window* window) {
  // No window counts as a bare one and gets the dialog height. At UI scale 2 a panel's header is
  // 34 pixels high and a dialog's 38.
  const int32_t kind = window ? window->kind() : Window::kBare;
  const bool panel = kind == Window::kBorderlessPanel || kind == Window::kPanel || kind == Window::kControlBar;
  return whole((panel ? kPanelHeaderHeight : kDialogHeaderHeight) * scaleFactor(window));
}

CWnd* HierColumnView::liveHeader() {
  // The cast relies on createPlatformWidget, which makes the peer of this class. Null means that
  // there is no header to measure or move, and callers then fall back on the stored or base
  // values.
  auto* peer = static_cast<WinMfcHierColumnView*>(livePeer());
  CWnd* header = peer && window() ? peer->header() : nullptr;
  return header && header->GetSafeHwnd() ? header : nullptr;
}

namespace {

// The header's rectangle in its parent's client pixels; false when it has
// no parent.
bool headerRect(CWnd* header, RECT& rect) {
  HWND parent = ::GetParent(header->GetSafeHwnd());
  if (!parent) return false;
  // GetWindowRect answers in screen pixels; the mapping then treats the rectangle as two points,
  // its top-left and bottom-right corners.
  header->GetWindowRect(&rect);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rect), 2);
  return true;
}

}  // namespace

void HierColumnView::setFrame(const aip::Rect& frame) {
  // The base stores the frame (and moves the tree there first).
  Widget::setFrame(frame);
  Window* w = window();
  CWnd* header = liveHeader();
  if (!header) return;
  const aip::Rect native = frame + frameAdjustment();
  const double s = scaleFactor(w);
  const int d = headerHeight(w);
  const int x = whole(native.origin.x * s), y = whole(native.origin.y * s);
  const int width = whole(native.size.width * s), height = whole(native.size.height * s);
  // The tree starts on the header's last pixel row, and the header lies one pixel inside the tree
  // at either side. In a panel at scale 1, a frame at y 10, 200 wide and 100 high gives a header
  // at y 10, 198 wide and 17 high, and a tree at y 26, 83 high.
  const int treeY = showsHeader() ? y + d - 1 : y;
  const int treeHeight = showsHeader() ? height - d : height;
  livePeer()->MoveWindow(x, treeY, width, treeHeight, TRUE);
  header->MoveWindow(x + 1, y, width - 2, d, TRUE);
}

aip::Rect HierColumnView::frame() {
  CWnd* header = liveHeader();
  RECT r{};
  if (!header || !showsHeader() || !headerRect(header, r)) return Widget::frame();
  const double s = scaleFactor(window());
  const aip::Rect base = Widget::frame();
  // setFrame put the header one pixel to the right of the frame, which the - 1 takes back. Below,
  // the two heights are added because setFrame split the whole between header and tree, and the
  // larger width wins because the header is two pixels narrower.
  const aip::Rect top((r.left - 1) / s, r.top / s, (r.right - r.left) / s, (r.bottom - r.top) / s);
  return aip::Rect(top.origin.x, top.origin.y, std::max(top.size.width, base.size.width),
                   top.size.height + base.size.height) -
         frameAdjustment();
}

aip::Rect HierColumnView::nativeFrame(Window* window) {
  const aip::Rect base = Widget::nativeFrame(window);
  // A given window goes before the widget's own, so the view can be measured for a window it is
  // not attached to yet.
  Window* w = window ? window : this->window();
  auto* peer = static_cast<WinMfcHierColumnView*>(livePeer());
  CWnd* header = peer && w ? peer->header() : nullptr;
  RECT r{};
  if (!header || !header->GetSafeHwnd() || !showsHeader() || !headerRect(header, r)) return base;
  const double s = scaleFactor(w);
  const aip::Rect top(r.left / s, r.top / s, (r.right - r.left) / s, (r.bottom - r.top) / s);
  // The left edge comes from the base and not from the header, so the one-pixel correction of
  // frame() is not needed here.
  return aip::Rect(base.origin.x, top.origin.y, std::max(top.size.width, base.size.width),
                   top.size.height + base.size.height);
}

void HierColumnView::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
  auto* peer = static_cast<WinMfcHierColumnView*>(livePeer());
  CWnd* header = peer ? peer->header() : nullptr;
  if (!header || !header->GetSafeHwnd()) return;
  // The header is placed beside the tree in the same parent, not inside it, so disabling the tree
  // does not reach it.
  header->EnableWindow(enabled ? TRUE : FALSE);
  header->Invalidate(FALSE);
}

void HierColumnView::setVisible(bool visible) {
  Widget::setVisible(visible);
  auto* peer = static_cast<WinMfcHierColumnView*>(livePeer());
  CWnd* header = peer ? peer->header() : nullptr;
  if (!header || !header->GetSafeHwnd()) return;
  // Making the view visible must not bring back a header that is switched off, and showing it must
  // not activate it.
  header->ShowWindow(visible && showsHeader() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// --- Column widths ----------------------------------------------------------------------------------

std::vector<double> HierColumnView::columnWidths() {
  CWnd* header = liveHeader();
  // Without a header the widths last set are the answer; with one, its items are read, so widths
  // changed on screen count.
  if (!header) return widths_;
  const double s = scaleFactor(window());
  const auto n = static_cast<int>(header->SendMessage(HDM_GETITEMCOUNT));
  std::vector<double> out;
  for (int i = 0; i < n; ++i) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    const bool read = header->SendMessage(HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) != 0;
    // A column that cannot be read still gets an entry, which keeps the later widths at their own
    // positions. An item of 150 pixels at scale 1.5 reads as 100.
    out.push_back(read ? item.cxy / s : 0.0);
  }
  return out;
}

void HierColumnView::setColumnWidths(const std::vector<double>& widths) {
  // Stored before the header is looked for, so widths set without a control are used by the next
  // one made.
  widths_ = widths;
  CWnd* header = liveHeader();
  if (!header) return;
  const auto n = static_cast<int>(header->SendMessage(HDM_GETITEMCOUNT));
  const double s = scaleFactor(window());
  // Stops at the shorter of the two: columns beyond the list keep their width, and surplus widths
  // are only stored.
  for (int i = 0; i < n && static_cast<size_t>(i) < widths.size(); ++i) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    if (!header->SendMessage(HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) continue;
    // The sign is dropped, so -80 at scale 1.5 becomes 120 pixels, as createPlatformWidget also
    // does with stored widths.
    item.cxy = whole(std::fabs(s * widths[static_cast<size_t>(i)]));
    header->SendMessage(HDM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
}

bool HierColumnView::hasFixedColumnWidths() const { return fixedColumnWidths_; }

void HierColumnView::setFixedColumnWidths(bool fixed) { fixedColumnWidths_ = fixed; }

double HierColumnView::automaticWidth(int32_t column) {
  const int32_t size = fontSize();
  // The widest text gets a quarter more as room: with font size 12 the texts are measured at a
  // height of 18, and a widest text of 80 makes a column of 100. With a hidden header the title
  // does not count, and with no text at all the width is 0.
  const double height = 1.5 * size;
  const ColumnTitles* titles = columnTitles();
  double widest = 0.0;
  if (titles && static_cast<size_t>(column) < titles->size())
    widest = TextWidget::measureTextWidth(titles->at(static_cast<size_t>(column)), height, size);
  // Top-level rows only: children are not measured.
  for (Row* entry : *entries()) {
    if (!entry) continue;
    const std::vector<std::string> values = entry->values();
    if (values.size() <= static_cast<size_t>(column)) continue;
    widest = std::max(widest, TextWidget::measureTextWidth(values[static_cast<size_t>(column)], height, size));
  }
  return 1.25 * widest;
}

// --- The native tree ---------------------------------------------------------------------------------

std::string HierColumnView::text() { return std::string(); }

// A text set on the view is neither stored nor handed to the control.
void HierColumnView::setText(const std::string&) {}

void HierColumnView::brightnessChanged() {
  CWnd* peer = livePeer();
  if (!peer || !window()) return;
  // The control keeps the background colour it was given, so a new brightness needs a new message;
  // createPlatformWidget sends the same one to a new control.
  peer->SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(__listRowBackground(window()).packedRGB()));
}

void HierColumnView::fillChildren(HTREEITEM parent, TreeColumnEntryVector& list, bool topLevel) {
  CWnd* peer = livePeer();
  // Each item is inserted behind the one made before it, which keeps the order of the rows;
  // TVI_FIRST serves until a first item exists.
  HTREEITEM previous = TVI_FIRST;
  for (Row* entry : list) {
    if (!entry) continue;
    std::u16string text = kRowText;
    HTREEITEM item = __insertTreeItem(peer, parent, previous, text, 65, !entry->children()->empty(), entry);
    // A row without an item is left out with everything below it, and the next row goes behind the
    // last item that was made.
    if (!item) continue;
    previous = item;
    // The children go in before the item is opened, because a tree control does not expand an item
    // that has none.
    fillChildren(item, *entry->children(), false);
    if (!entry->isExpanded()) continue;
    // Top-level expansions a rebuild makes are not reported; the control
    // reports a nested one only when its parent is open already.
    if (topLevel) {
      __RaisedFlag quiet(&__UIGlobals::suppressTreeColumnExpand);
      peer->SendMessage(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    } else {
      peer->SendMessage(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }
  }
}

void HierColumnView::rebuildTree() {
  CWnd* peer = livePeer();
  if (!peer || !uiGlobals()) return;
  // The items carry pointers to the rows, so the old ones go before new ones are made. The
  // selection is not looked after here; createPlatformWidget saves it around its call.
  __deleteTreeItems(peer, rebuilding_);
  fillChildren(TVI_ROOT, *entries(), true);
}

bool HierColumnEntriesWidget::standsThroughRowsChanging() {
  // Calls the virtual hook, so the base's list operations end the edit that the view has open.
  // After a false answer the caller must return without touching a member.
  return standsThrough([this] { rowsChanging(); });
}

// An open cell edit ends as a press elsewhere ends it, its text stored
// into the row it was opened on while that row is still where it was.
void HierColumnView::rowsChanging() {
  if (auto* peer = static_cast<WinMfcHierColumnView*>(livePeer())) peer->endEdit();
}

void HierColumnView::update() {
  // The items are made again: an open edit is stored first, before the
  // rebuild touches them (its callback may take the control away, or
  // delete the view).
  if (!standsThroughRowsChanging()) return;
  // Relinking comes before the test for a control, as the parent links are needed without one too.
  // The peer is read only now, because the edit's callback may have taken the former one away.
  relinkParents();
  CWnd* peer = livePeer();
  if (!peer || !uiGlobals()) return;
  __rebuildTreeQuietly(peer, [this] { rebuildTree(); });
}

void HierColumnView::createPlatformWidget(Window* window) {
  if (!window) return;
  const double s = scaleFactor(window);
  const int d = headerHeight(window);
  // A control made again shows the row the user selected in the last.
  const bool again = platformWidget() != nullptr;
  auto* peer = new WinMfcHierColumnView(this, d);
  // From here on platformWidget() answers the new peer, which is why `again` had to be read
  // before.
  setPlatformWidget(peer);
  aip::Rect rect = nativeFrame(window);
  if (showsHeader()) {
    rect.origin.y += d - 1;
    rect.size.height -= d;
  }
  peer->CreateEx(0,
                 WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                     TVS_SHOWSELALWAYS | TVS_NOTOOLTIPS | TVS_FULLROWSELECT | TVS_NOHSCROLL,
                 __pixelRect(rect, 1.0), window->nativeView(), static_cast<UINT>(controlId()));
  // When Windows makes no control, nothing below runs, the base's part included.
  if (!livePeer()) return;
  peer->SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(__listRowBackground(window).packedRGB()));
  // Read before the items are made and stored back afterwards, so that nothing the filling does to
  // the stored selection lasts.
  const IndexPath selected = selection();
  rebuildTree();
  storeSelection(selected);
  // Only a replacement control is made to show the path here; for a first one it is just kept.
  if (again && !selected.empty()) __showTreeSelection(peer, selected);
  updateFont();
  if (CWnd* header = peer->header(); header && header->GetSafeHwnd()) {
    if (!showsHeader()) header->ShowWindow(SW_HIDE);
    const ColumnTitles* titles = columnTitles();
    for (int32_t i = 0; i < columnCount(); ++i) {
      // Columns without a stored width are measured: with one stored width of 120 and three
      // columns, the first gets 120 points and the other two their automatic width.
      const double w = static_cast<size_t>(i) < widths_.size() ? std::fabs(widths_[static_cast<size_t>(i)])
                                                               : automaticWidth(i);
      // Held in a variable because the item points into this text until the insert message has
      // returned. The index is in range, since the column count is the number of titles.
      std::u16string title = titles ? __rowText16(titles->at(static_cast<size_t>(i))) : std::u16string();
      HDITEMW item{};
      item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
      item.fmt = HDF_STRING;
      item.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(title.c_str()));
      item.cxy = whole(w * s);
      header->SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // Must follow updateFont(), so that the font read from the tree and given to the header is the
    // current one.
    header->SendMessage(WM_SETFONT, peer->SendMessage(WM_GETFONT), TRUE);
  }
  // Comes last, when the control has its items and its header has its columns.
  Widget::createPlatformWidget(window);
}

}  // namespace pui
}  // namespace qdn
