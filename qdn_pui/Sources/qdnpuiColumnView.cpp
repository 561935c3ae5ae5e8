/*
 * Keeps column titles and entry records in lists of its own and mirrors them into a report-style
 * Windows list control. A change of the rows first calls rowsChanging, so that an open cell edit
 * is stored while its row is still there, then alters the records; update afterwards makes the
 * native rows again from them. The selection is read from the control while there is one on the
 * creating thread; it is also held as a pending index and id, which attach applies to a new
 * control. Clicks and edits of cells come back from the peer and run the client's callbacks with
 * the cell's row and column set.
 */
#include "qdnpuiColumnView.h"

#include <algorithm>
#include <cmath>

#include "WinMfcColumnView.h"
#include "WinMfcListRows.h"
#include "qdnaipStrings.h"
#include "qdnpuiFlatEntries.h"
#include "qdnpuiRaisedFlag.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextWidget.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// Rounds to whole pixels: 80 points at scale 1.5 are 120 pixels, 33.5 points are 50.25 and become
// 50.
int pixels(double points, double scale) { return static_cast<int>(utils::round(points * scale)); }

bool pluginAndToolkit() { return uiGlobals() != nullptr; }

}  // namespace

// --- The column entries ------------------------------------------------------------------------

ColumnEntriesWidget::ColumnEntriesWidget(int32_t columnCount)
    : titles_(new ColumnTitleVector), entries_(new ColumnEntryVector) {
  // The number of titles is the column count from here on, with or without a header, so each
  // column needs its entry even while the text is empty.
  for (int32_t c = 0; c < columnCount; ++c) titles_->push_back(std::string());
}

ColumnEntriesWidget::~ColumnEntriesWidget() {
  titles_->clear();
  delete titles_;
  titles_ = nullptr;
  flatentries::releaseRows(entries_, &__UIGlobals::columnEntriesOwned);
}

int32_t ColumnEntriesWidget::indexOfID(const std::string& id) { return flatentries::indexOfID(*entries_, id); }

int32_t ColumnEntriesWidget::currentIndex() { return -1; }

bool ColumnEntriesWidget::setCurrentIndex(int32_t index) {
  // The negative test comes first because the cast would turn -1 into a huge position. With three
  // rows, 0 to 2 pass. A refused index leaves the pending selection as it was.
  if (index < 0 || static_cast<size_t>(index) >= entries_->size()) return false;
  pendingIndex_ = index;
  pendingID_.clear();
  return true;
}

// currentIndex is virtual: in a column view this is the id of the row selected in the control, not
// of the pending one.
std::string ColumnEntriesWidget::currentID() { return flatentries::idAt(*entries_, currentIndex()); }

bool ColumnEntriesWidget::setCurrentEntry(const std::string& id) {
  const int32_t i = indexOfID(id);
  if (i < 0) return false;
  pendingIndex_ = -1;
  setCurrentIndex(i);
  // The id is stored last because setCurrentIndex empties it. Index and id then name the same row,
  // and the id can still find it after rows have moved.
  pendingID_ = id;
  return true;
}

bool ColumnEntriesWidget::showsHeader() const { return showsHeader_; }

int32_t ColumnEntriesWidget::columnCount() const { return static_cast<int32_t>(titles_->size()); }

// Null without a header although the titles exist, so callers must test the result and take the
// number of columns from columnCount.
ColumnTitleVector* ColumnEntriesWidget::columnTitles() { return showsHeader_ ? titles_ : nullptr; }

ColumnEntryVector* ColumnEntriesWidget::entries() { return entries_; }

bool ColumnEntriesWidget::hasEntry(const std::string& id) { return indexOfID(id) >= 0; }

BaseColumnEntryData* ColumnEntriesWidget::entryWithID(const std::string& id) {
  return flatentries::rowWithID(*entries_, id);
}

// The native list is not rebuilt here, so until update runs a live control still shows the old
// rows. Callers that want both use setEntriesAndUpdate.
void ColumnEntriesWidget::setEntries(const ColumnEntryVector& entries, bool deleteOld) {
  rowsChanging();
  flatentries::setRows(*entries_, entries, deleteOld);
}

void ColumnEntriesWidget::setEntriesAndUpdate(const ColumnEntryVector& entries, bool deleteOld) {
  setEntries(entries, deleteOld);
  update();
}

void ColumnEntriesWidget::clearEntries(bool deleteOld) { setEntriesAndUpdate(ColumnEntryVector(), deleteOld); }

void ColumnEntriesWidget::pushEntry(BaseColumnEntryData* entry) {
  // Runs before the row is examined, so an open edit ends even when the new row is then refused.
  rowsChanging();
  if (flatentries::pushRow(*entries_, entry)) update();
}

BaseColumnEntryData* ColumnEntriesWidget::popEntry() {
  // An empty list returns before rowsChanging, as no row changes.
  if (entries_->empty()) return nullptr;
  rowsChanging();
  // The row leaves the list before update, so the rebuilt control no longer shows it and the
  // caller can own it.
  BaseColumnEntryData* last = flatentries::popRow(*entries_);
  update();
  return last;
}

bool ColumnEntriesWidget::insertEntry(BaseColumnEntryData* entry, const std::string& afterID) {
  rowsChanging();
  if (!flatentries::insertRow(*entries_, entry, afterID)) return false;
  update();
  return true;
}

BaseColumnEntryData* ColumnEntriesWidget::removeEntry(const std::string& id) {
  rowsChanging();
  BaseColumnEntryData* entry = flatentries::removeRow(*entries_, id);
  if (entry) update();
  return entry;
}

bool ColumnEntriesWidget::reorderEntry(const std::string& id, const std::string& afterID) {
  rowsChanging();
  return flatentries::reorderRow(*this, id, afterID);
}

void ColumnEntriesWidget::refreshNativeList() {}

// --- Construction ------------------------------------------------------------------------------

ColumnView::ColumnView(int32_t columnCount, bool showsHeader, const aip::Rect& frame)
    : Widget(kColumnView, frame, std::string()), ColumnEntriesWidget(columnCount), CustomEventsWidget(kColumnView) {
  setShowsHeader(showsHeader);
}

ColumnView::ColumnView(const ColumnView& other)
    : Widget(other),
      ColumnEntriesWidget(other.columnCount()),
      FocusableWidget(),
      BlurrableWidget(),
      ReorderableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kColumnView) {
  // The accessors used below are not const, though they are only used to read here; the cast lets
  // them be called on the source.
  auto& source = const_cast<ColumnView&>(other);
  setShowsHeader(source.showsHeader());
  Widget::setFrame(source.nativeFrame() - frameAdjustment());
  // A source without a header gives null here, so the copy keeps its empty titles; their number is
  // already right from the constructor.
  if (ColumnTitleVector* titles = source.ColumnEntriesWidget::columnTitles()) {
    ColumnTitleVector* own = ColumnEntriesWidget::columnTitles();
    for (size_t c = 0; c < titles->size() && c < own->size(); ++c) own->at(c) = titles->at(c);
  }
  widths_ = source.widths_;
  // A copy keeps the header's refusal of resizing: the flag is part of how
  // the client laid the columns out.
  fixedColumnWidths_ = source.fixedColumnWidths_;
  // Each row is cloned because the lists hold plain pointers: sharing them would leave two views
  // with the same records.
  ColumnEntryVector copies;
  for (BaseColumnEntryData* entry : *source.entries())
    if (entry) copies.push_back(entry->clone());
  setEntries(copies, true);
  refreshNativeList();
  // The copy has no control yet, so the source's selection waits as the pending index until
  // attach. With nothing selected the index is -1, which is refused and leaves the copy without a
  // selection.
  setCurrentIndex(source.currentIndex());
}

// The callbacks go with their owners, once they have returned.
ColumnView::~ColumnView() = default;

ColumnView* ColumnView::clone() const { return new ColumnView(*this); }

ColumnView* ColumnView::cloneView() const { return new ColumnView(*this); }

// --- Selection -----------------------------------------------------------------------------------

int32_t ColumnView::currentIndex() {
  auto* peer = static_cast<WinMfcColumnView*>(livePeer());
  // The search starts before the first row and gives -1 when none is selected. On another thread
  // the pending index answers instead, since a message to the control would have to wait for the
  // thread that made it.
  if (peer && onCreatingThread()) return peer->GetNextItem(-1, LVNI_SELECTED);
  return pendingIndex_;
}

void ColumnView::clearSelection() {
  pendingIndex_ = -1;
  pendingID_.clear();
  auto* peer = static_cast<WinMfcColumnView*>(livePeer());
  if (!peer || !pluginAndToolkit()) return;
  // Raised until the method returns, so that the change of state below is not reported as the
  // user's choice.
  __RaisedFlag quiet(&__UIGlobals::suppressValueChanged);
  // Item -1 addresses all rows at once; the zero state under this mask takes selection and focus
  // from each.
  peer->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

bool ColumnView::setCurrentIndex(int32_t index) {
  // Clearing comes before the range test, so a refused index leaves nothing selected: asking for 7
  // in a list of five rows returns false and drops the old selection.
  clearSelection();
  // The pending index is stored even when a control exists, and the native row is then set to
  // match it.
  if (!ColumnEntriesWidget::setCurrentIndex(index)) return false;
  auto* peer = static_cast<WinMfcColumnView*>(livePeer());
  if (!peer) return true;
  if (!pluginAndToolkit()) return false;
  __RaisedFlag quiet(&__UIGlobals::suppressValueChanged);
  // The control sends its notifications while this call runs, so the peer is compared with the
  // live one before it is used again.
  peer->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The row selected shows, as a row the user selects does.
  if (peer == livePeer()) peer->EnsureVisible(index, FALSE);
  return true;
}

bool ColumnView::setCurrentEntry(const std::string& id) {
  // The old selection goes before the id is looked up, so an unknown id leaves no row selected.
  clearSelection();
  return ColumnEntriesWidget::setCurrentEntry(id);
}

// --- Columns -------------------------------------------------------------------------------------

std::vector<double> ColumnView::columnWidths() {
  auto* peer = static_cast<WinMfcColumnView*>(livePeer());
  CHeaderCtrl* header = peer ? peer->header() : nullptr;
  // Without a window or a native header there is nothing to measure, and the widths last stored
  // are the answer.
  if (!peer || !window() || !header || !header->GetSafeHwnd()) return widths_;
  const int n = header->GetItemCount();
  const double s = scaleFactor(window());
  std::vector<double> out;
  // 150 pixels at scale 1.5 read as 100 points. Whole pixels limit the precision: 33.5 points were
  // set as 50 pixels and read back as about 33.33.
  for (int c = 0; c < n; ++c) out.push_back(peer->GetColumnWidth(c) / s);
  return out;
}

void ColumnView::setColumnWidths(const std::vector<double>& widths) {
  // Stored before the control is looked for, so widths set early are used when
  // createPlatformWidget makes the columns.
  widths_ = widths;
  auto* peer = static_cast<WinMfcColumnView*>(livePeer());
  CHeaderCtrl* header = peer ? peer->header() : nullptr;
  if (!peer || !window() || !header || !header->GetSafeHwnd()) return;
  const int n = header->GetItemCount();
  if (n < 1) return;
  const double s = scaleFactor(window());
  // Stops at the shorter of the two counts: two widths for three columns leave the third as it is.
  // A width of -80 at scale 1.5 sets 120 pixels.
  for (int c = 0; c < n && static_cast<size_t>(c) < widths.size(); ++c)
    peer->SetColumnWidth(c, static_cast<int16_t>(pixels(std::fabs(widths[static_cast<size_t>(c)]), s)));
}

bool ColumnView::hasFixedColumnWidths() const { return fixedColumnWidths_; }

void ColumnView::setFixedColumnWidths(bool fixed) { fixedColumnWidths_ = fixed; }

double ColumnView::automaticWidth(int32_t column) {
  const int32_t size = fontSize();
  const double height = 1.5 * size;
  // Null without a header, in which case only the cells decide the width.
  const ColumnTitleVector* titles = columnTitles();
  double widest = 0.0;
  if (titles && static_cast<size_t>(column) < titles->size())
    widest = TextWidget::measureTextWidth(titles->at(static_cast<size_t>(column)), height, size);
  for (BaseColumnEntryData* entry : *entries()) {
    if (!entry) continue;
    const std::vector<std::string> values = entry->values();
    // A row may hold fewer values than there are columns; it has no say in the width of those it
    // lacks.
    if (values.size() <= static_cast<size_t>(column)) continue;
    widest = std::max(widest, TextWidget::measureTextWidth(values[static_cast<size_t>(column)], height, size));
  }
  // The extra quarter leaves room around the text: a widest text of 80 points gives a column of
  // 100.
  return 1.25 * widest;
}

void ColumnView::insertNativeColumn(int32_t column, double width, double scale) {
  // Callers must have a live peer, as it is used without a test, and must insert columns in rising
  // order, since each goes in at its own number.
  auto* peer = static_cast<WinMfcColumnView*>(livePeer());
  const ColumnTitleVector* titles = columnTitles();
  // The record below holds only a pointer into this string, so it must live until SendMessage has
  // returned.
  const std::u16string title =
      __rowText16(titles && static_cast<size_t>(column) < titles->size() ? titles->at(static_cast<size_t>(column)) : "");
  LVCOLUMNW record{};
  record.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  record.fmt = LVCFMT_LEFT;
  record.cx = pixels(width, scale);
  record.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(title.c_str()));
  record.iSubItem = column;
  peer->SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&record));
}

void ColumnView::addNativeRows() {
  auto* peer = static_cast<WinMfcColumnView*>(livePeer());
  if (!peer) return;
  int item = 0;
  // Gathers the rows in the order of their native items, so that a position in it is also the
  // item's number in the second pass.
  std::vector<BaseColumnEntryData*> rows;
  for (BaseColumnEntryData* entry : *entries()) {
    if (!entry) continue;
    const std::vector<std::string> values = entry->values();
    const std::u16string first = __rowText16(values.empty() ? std::string() : values.front());
    LVITEMW record{};
    record.mask = LVIF_TEXT | LVIF_STATE;
    record.iItem = item++;
    record.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(first.c_str()));
    peer->SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&record));
    rows.push_back(entry);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> values = rows[i]->values();
    // Column 0 got its text with the item itself. A row with two values in a view of four columns
    // fills only columns 0 and 1.
    for (int32_t c = 1; c < columnCount() && static_cast<size_t>(c) < values.size(); ++c) {
      const std::u16string cell = __rowText16(values[static_cast<size_t>(c)]);
      LVITEMW record{};
      record.mask = LVIF_TEXT;
      record.iItem = static_cast<int>(i);
      record.iSubItem = c;
      record.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(cell.c_str()));
      peer->SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&record));
    }
  }
}

// --- Appearance ------------------------------------------------------------------------------------

aip::Color ColumnView::rowBackground(Window* window) { return __listRowBackground(window); }

void ColumnView::applyBackground(Window* window) {
  auto* peer = static_cast<WinMfcColumnView*>(livePeer());
  if (!peer) return;
  peer->SetBkColor(static_cast<COLORREF>(rowBackground(window).packedRGB()));
}

void ColumnView::brightnessChanged() {
  // Without a control nothing is needed: createPlatformWidget sets the background of the theme
  // then in force.
  if (livePeer() && window()) applyBackground(window());
}

std::string ColumnView::text() { return std::string(); }

void ColumnView::setText(const std::string&) {}

// --- The peer ---------------------------------------------------------------------------------------

void ColumnView::createPlatformWidget(Window* window) {
  if (!window) return;
  auto* peer = new WinMfcColumnView(this);
  setPlatformWidget(peer);
  // Owner drawing lets the peer paint the cells, label editing allows in-place edits, and the
  // selection stays visible when the focus goes elsewhere. Header titles do not act as buttons.
  DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                LVS_EDITLABELS | LVS_OWNERDRAWFIXED | LVS_NOSORTHEADER;
  if (!showsHeader()) style |= LVS_NOCOLUMNHEADER;
  // The frame is converted with a factor of 1, whereas the column widths below are points and take
  // the window's scale.
  const RECT rect = __pixelRect(nativeFrame(window), 1.0);
  peer->Create(style, rect, window->nativeView(), static_cast<UINT>(controlId()));
  // Creating the window can leave no live peer; the columns and rows must not be sent to it then.
  if (!livePeer()) return;
  peer->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  applyBackground(window);
  const double s = scaleFactor(window);
  for (int32_t c = 0; c < columnCount(); ++c) {
    // Stored widths win and the rest are measured: widths of 80 and -120 in a view of three
    // columns give 80, 120 and an automatic third.
    const double width = static_cast<size_t>(c) < widths_.size() ? std::fabs(widths_[static_cast<size_t>(c)])
                                                                 : automaticWidth(c);
    insertNativeColumn(c, width, s);
  }
  addNativeRows();
  updateFont();
  Widget::createPlatformWidget(window);
}

void ColumnView::attach(Window* window) {
  // Copies are taken because selecting empties the pending fields first; setCurrentEntry given
  // pendingID_ itself would search for an empty id.
  const int32_t index = pendingIndex_;
  const std::string id = pendingID_;
  Widget::attach(window);
  // A selection made while there was no native list shows once it exists.
  if (!id.empty() && hasEntry(id)) {
    // The id goes before the index because rows may have moved meanwhile: "c" chosen at position 2
    // is found at 3 after a row was put in at the front.
    setCurrentEntry(id);
  } else if (index >= 0) {
    // Reached when the selection was made by index, or when the row with the id is gone; an index
    // past the end selects nothing.
    setCurrentIndex(index);
  }
}

void ColumnView::keepUserInput(CWnd* control) {
  ColumnEntriesWidget::keepUserInput(control);
  auto* list = dynamic_cast<WinMfcColumnView*>(control);
  // The control passed in is asked, not the live peer. If it cannot be asked, the pending
  // selection stays as it was.
  if (!list || !list->GetSafeHwnd() || !onCreatingThread()) return;
  // The row the user selected shows in the control the view gets next (a
  // callback of the selection may lay the form out again).
  // Both change or neither (the identifier's copy may fail).
  const int32_t index = list->GetNextItem(-1, LVNI_SELECTED);
  std::string id = index >= 0 ? currentID() : std::string();
  pendingIndex_ = index;
  pendingID_ = std::move(id);
}

// An open cell edit ends as a press elsewhere ends it, its text stored
// into its row while that row is still where the edit found it.
void ColumnView::rowsChanging() {
  if (auto* peer = static_cast<WinMfcColumnView*>(livePeer())) peer->endEdit();
}

void ColumnView::update() {
  refreshNativeList();
  auto* peer = static_cast<WinMfcColumnView*>(livePeer());
  if (!peer || !window()) return;
  // The rows are made again: an open edit is stored first.
  rowsChanging();
  // Storing the edit may run the client's edit callback, after which this control may be gone or
  // replaced.
  if (peer != livePeer()) return;
  // Read before the columns are deleted, as the widths the user has set exist only in the control.
  const std::vector<double> widths = columnWidths();
  if (widths.empty()) return;
  // The rows made again show from the row shown first before, as a tree
  // view's rebuild keeps its place.
  const int top = static_cast<int>(peer->SendMessage(LVM_GETTOPINDEX));
  peer->DeleteAllItems();
  // Deletes from the last column down so that the remaining numbers do not shift: with three
  // columns, 2 and then 1. Column 0 stays and is only given its title again.
  for (int c = static_cast<int>(widths.size()) - 1; c >= 1; --c) peer->DeleteColumn(c);
  const ColumnTitleVector* titles = columnTitles();
  const std::u16string first = __rowText16(titles && !titles->empty() ? titles->at(0) : std::string());
  LVCOLUMNW column0{};
  // Format, width and subitem are read first and written back together with the new title, so
  // column 0 keeps its width.
  column0.mask = LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
  peer->SendMessage(LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column0));
  column0.mask |= LVCF_TEXT;
  column0.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(first.c_str()));
  peer->SendMessage(LVM_SETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column0));
  const double s = scaleFactor(window());
  // The widths survive the way through points: 50 pixels at scale 1.5 are about 33.33 points,
  // which round to 50 again.
  for (int32_t c = 1; c < columnCount() && static_cast<size_t>(c) < widths.size(); ++c)
    insertNativeColumn(c, widths[static_cast<size_t>(c)], s);
  addNativeRows();
  showFrom(top);
}

// Scrolls the list so that row `top` shows first, or as near as the rows
// allow: the row a page below it is brought into view from the top.
void ColumnView::showFrom(int top) {
  auto* peer = static_cast<WinMfcColumnView*>(livePeer());
  // A list just filled already starts at row 0, so only a later row needs scrolling.
  if (!peer || top <= 0) return;
  const int count = peer->GetItemCount();
  // At least 1, because a list too low for one whole row reports 0 and the sum below would then
  // aim at the row above.
  const int page = std::max(1, static_cast<int>(peer->SendMessage(LVM_GETCOUNTPERPAGE)));
  // With 100 rows, a page of 10 and top 40, row 49 is brought into view and 40 to 49 show. With
  // only 45 rows the target is the last one, 44, and the list starts at 35.
  if (count > 0) peer->EnsureVisible(std::min(count - 1, top + page - 1), FALSE);
}

// --- Cell callbacks ----------------------------------------------------------------------------------

core::Callback* ColumnView::clickCallback() const { return clickCallback_.get(); }

core::Callback* ColumnView::doubleClickCallback() const { return doubleClickCallback_.get(); }

core::Callback* ColumnView::editCallback() const { return editCallback_.get(); }

void ColumnView::setClickCallback(core::Callback* callback) { clickCallback_.replace(callback); }

void ColumnView::setDoubleClickCallback(core::Callback* callback) { doubleClickCallback_.replace(callback); }

void ColumnView::setEditCallback(core::Callback* callback) { editCallback_.replace(callback); }

BaseColumnEntryData* ColumnView::clickedEntry() const { return clickedEntry_; }

int32_t ColumnView::clickedColumn() const { return clickedColumn_; }

BaseColumnEntryData* ColumnView::editedEntry() const { return editedEntry_; }

int32_t ColumnView::editedColumn() const { return editedColumn_; }

// The references choose which pair of fields and which source are set, so one body serves click,
// double-click and edit.
void ColumnView::reportCell(const __OwnedCallback& callback, BaseColumnEntryData*& entryField, int32_t& columnField,
                            Widget*& sourceField, BaseColumnEntryData* entry, int32_t column) {
  entryField = entry;
  columnField = column;
  if (callback) {
    // Recorded before the callback runs, so that the client's code can find the view it was called
    // for.
    sourceField = this;
    callback.run();
  }
  // The row pointer is good only during the callback: the client may remove or delete the row
  // later, so it is not kept.
  entryField = nullptr;
  columnField = -1;
}

void ColumnView::reportCellClick(BaseColumnEntryData* entry, int32_t column) {
  if (__UIGlobals* ui = uiGlobals())
    reportCell(clickCallback_, clickedEntry_, clickedColumn_, ui->currentCellClickWidget, entry, column);
}

// Shares the clicked fields and the source with a single click; only the callback differs.
void ColumnView::reportCellDoubleClick(BaseColumnEntryData* entry, int32_t column) {
  if (__UIGlobals* ui = uiGlobals())
    reportCell(doubleClickCallback_, clickedEntry_, clickedColumn_, ui->currentCellClickWidget, entry, column);
}

// Edits have fields and a source of their own, so reporting one leaves the clicked cell untouched.
void ColumnView::reportCellEdit(BaseColumnEntryData* entry, int32_t column) {
  if (__UIGlobals* ui = uiGlobals())
    reportCell(editCallback_, editedEntry_, editedColumn_, ui->currentCellEditWidget, entry, column);
}

}  // namespace pui
}  // namespace qdn
