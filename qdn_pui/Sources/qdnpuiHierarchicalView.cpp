#include "qdnpuiHierarchicalView.h"

#include "WinMfcButton.h"
#include "WinMfcHierarchicalView.h"
#include "WinMfcListRows.h"
#include "qdnpuiFlatEntries.h"
#include "qdnpuiRaisedFlag.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTreePaths.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

std::string idOf(BaseTreeEntryData* n) { return n->id(); }
std::string valueOf(BaseTreeEntryData* n) { return n->value(); }

// The 1x image id an entry shows in the theme; 0 for none.
int16_t shownImageID(BaseTreeEntryData* entry, bool dark) { return entry->imageIDs()[dark ? 5 : 0]; }

// The native text of the image entries: room for the image the peer draws.
const std::u16string kImageRowText(64, u' ');

}  // namespace

// --- The tree of entries ----------------------------------------------------------------------

HierarchicalEntriesWidget::HierarchicalEntriesWidget() : entries_(new TreeEntryVector) {}

HierarchicalEntriesWidget::~HierarchicalEntriesWidget() {
  flatentries::deleteOwnedRows(*entries_, &__UIGlobals::treeEntriesOwned);
  entries_->clear();
  delete entries_;
  entries_ = nullptr;
}

IndexPath HierarchicalEntriesWidget::currentIndexPath() { return IndexPath(); }

bool HierarchicalEntriesWidget::setCurrentIndexPath(const IndexPath& path) {
  if (!treepaths::atIndexes(*entries_, path)) return false;
  selection_ = path;
  return true;
}

IdPath HierarchicalEntriesWidget::currentIDPath() { return treepaths::keysAt(*entries_, currentIndexPath(), idOf); }

IdPath HierarchicalEntriesWidget::currentValuePath() {
  return treepaths::keysAt(*entries_, currentIndexPath(), valueOf);
}

bool HierarchicalEntriesWidget::setCurrentIDPath(const IdPath& path) {
  if (!treepaths::find(*entries_, path, idOf)) return false;
  selection_.clear();
  return setCurrentIndexPath(treepaths::indexesOf(*entries_, path, idOf));
}

bool HierarchicalEntriesWidget::setCurrentValuePath(const IdPath& path) {
  if (!treepaths::find(*entries_, path, valueOf)) return false;
  selection_.clear();
  return setCurrentIndexPath(treepaths::indexesOf(*entries_, path, valueOf));
}

TreeEntryVector* HierarchicalEntriesWidget::entries() { return entries_; }

bool HierarchicalEntriesWidget::hasEntry(const IdPath& path) { return entryWithIDPath(path) != nullptr; }

BaseTreeEntryData* HierarchicalEntriesWidget::entryWithIDPath(const IdPath& path) {
  return treepaths::findByID(*entries_, path);
}

// The entries are this widget's from the first line: those that memory
// running out kept from the list go at once.
void HierarchicalEntriesWidget::setEntries(const TreeEntryVector& entries, bool deleteOld) {
  size_t taken = 0;
  try {
    if (!standsThroughRowsChanging()) {
      // The view went (an edit's callback deleted it as the edit ended):
      // the entries go as its own went.
      flatentries::deleteOwnedRows(entries, &__UIGlobals::treeEntriesOwned);
      return;
    }
    if (deleteOld) {
      for (BaseTreeEntryData* entry : *entries_) delete entry;
    }
    entries_->clear();
    for (BaseTreeEntryData* entry : entries) {
      entries_->push_back(entry);
      ++taken;
    }
  } catch (...) {
    // Refusal: raised on.
    for (size_t i = taken; i < entries.size(); ++i) delete entries.at(i);
    throw;
  }
}

void HierarchicalEntriesWidget::setEntriesAndUpdate(const TreeEntryVector& entries, bool deleteOld) {
  if (standsThrough([&] { setEntries(entries, deleteOld); })) update();
}

void HierarchicalEntriesWidget::clearEntries(bool deleteOld) { setEntriesAndUpdate(TreeEntryVector(), deleteOld); }

bool HierarchicalEntriesWidget::insertEntry(BaseTreeEntryData* entry, const IdPath& path) {
  if (!standsThroughRowsChanging()) return false;
  // A clash of ids leaves the entry with the caller as every other refusal
  // does: the UI API's records own their entries and would delete it again.
  if (!treepaths::insert(*entries_, entry, path)) return false;
  update();
  return true;
}

// The native items go with the entry: the caller owns it from now on and
// may delete it, and a paint must not reach it through an item left behind.
BaseTreeEntryData* HierarchicalEntriesWidget::removeEntry(const IdPath& path) {
  if (!standsThroughRowsChanging()) return nullptr;
  BaseTreeEntryData* removed = treepaths::remove(*entries_, path);
  if (removed) update();
  return removed;
}

bool HierarchicalEntriesWidget::reorderEntry(const IdPath& source, const IdPath& target) {
  if (!standsThroughRowsChanging()) return false;
  if (source == target) return true;
  if (entries_->empty() || !hasEntry(source)) return false;
  if (!target.empty() && !target.back().empty() && !hasEntry(target)) return false;
  const bool moved = treepaths::move(*entries_, source, target);
  update();
  return moved;
}

void HierarchicalEntriesWidget::relinkParents() { treepaths::relink(*entries_); }

void HierarchicalEntriesWidget::linkParent(BaseTreeEntryData* parent, BaseTreeEntryData* entry) {
  treepaths::linkParent(parent, entry);
}

void HierarchicalEntriesWidget::update() { relinkParents(); }

// --- Construction ----------------------------------------------------------------------------------

HierarchicalView::HierarchicalView(const aip::Rect& frame, int32_t type)
    : Widget(type, frame, std::string()), CustomEventsWidget(type) {}

HierarchicalView::HierarchicalView(const HierarchicalView& other)
    : Widget(other.type(), const_cast<HierarchicalView&>(other).nativeFrame(), std::string()),
      HierarchicalEntriesWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ReorderableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(other.type()) {
  auto& source = const_cast<HierarchicalView&>(other);
  setFrameAdjustment(source.frameAdjustment());
  rebuilding_ = source.rebuilding_;
  TreeEntryVector copies;
  treepaths::cloneAll(*source.entries(), copies);
  const IndexPath selected = source.currentIndexPath();
  setEntries(copies, true);
  relinkParents();
  setCurrentIndexPath(selected);
}

// The callbacks go with their owners, once they have returned.
HierarchicalView::~HierarchicalView() = default;

HierarchicalView* HierarchicalView::clone() const { return new HierarchicalView(*this); }

HierarchicalView* HierarchicalView::cloneView() const { return new HierarchicalView(*this); }

// --- Selection ---------------------------------------------------------------------------------------

IndexPath HierarchicalView::currentIndexPath() { return selection(); }

void HierarchicalView::clearSelection() { __clearTreeSelectionQuietly(livePeer()); }

bool HierarchicalView::setCurrentIndexPath(const IndexPath& path) {
  clearSelection();
  return HierarchicalEntriesWidget::setCurrentIndexPath(path) && __showTreeSelection(livePeer(), path);
}

bool HierarchicalView::setCurrentIDPath(const IdPath& path) {
  clearSelection();
  return HierarchicalEntriesWidget::setCurrentIDPath(path);
}

bool HierarchicalView::setCurrentValuePath(const IdPath& path) {
  clearSelection();
  return HierarchicalEntriesWidget::setCurrentValuePath(path);
}

IdPath HierarchicalView::currentValuePath() {
  const bool dark = __isDarkTheme();
  return treepaths::keysAt(*entries(), currentIndexPath(), [dark](BaseTreeEntryData* n) {
    const int16_t id = shownImageID(n, dark);
    return id != 0 ? std::to_string(id) : n->value();
  });
}

std::string HierarchicalView::text() {
  const IdPath path = currentValuePath();
  return path.empty() ? std::string() : path.back();
}

void HierarchicalView::setText(const std::string&) {}

// --- Callbacks -----------------------------------------------------------------------------------------

core::Callback* HierarchicalView::expandCallback() const { return expandCallback_.get(); }
void HierarchicalView::setExpandCallback(core::Callback* callback) { expandCallback_.replace(callback); }
BaseTreeEntryData* HierarchicalView::expandedEntry() const { return expandedEntry_; }
core::Callback* HierarchicalView::doubleClickCallback() const { return doubleClickCallback_.get(); }
void HierarchicalView::setDoubleClickCallback(core::Callback* callback) {
  doubleClickCallback_.replace(callback);
}
core::Callback* HierarchicalView::editCallback() const { return editCallback_.get(); }
void HierarchicalView::setEditCallback(core::Callback* callback) { editCallback_.replace(callback); }
BaseTreeEntryData* HierarchicalView::editedEntry() const { return editedEntry_; }

void HierarchicalView::reportExpansion(BaseTreeEntryData* entry, bool expanded) {
  __UIGlobals* ui = uiGlobals();
  if (!entry || !ui) return;
  entry->setExpanded(expanded);
  if (!expandCallback_ || ui->suppressTreeExpand) return;
  ui->currentExpandWidget = this;
  expandedEntry_ = entry;
  if (standsThrough([this] { expandCallback_.run(); })) expandedEntry_ = nullptr;
}

void HierarchicalView::reportDoubleClick() { doubleClickCallback_.run(); }

void HierarchicalView::reportEdit(BaseTreeEntryData* entry) {
  __UIGlobals* ui = uiGlobals();
  editedEntry_ = entry;
  // The callback may delete the view.
  if (editCallback_ && ui && !standsThrough([&] {
        ui->currentCellEditWidget = this;
        editCallback_.run();
      }))
    return;
  editedEntry_ = nullptr;
}

// --- The native tree -------------------------------------------------------------------------------------

aip::Color HierarchicalView::treeBackgroundColor(Window* window) { return __listRowBackground(window); }

void HierarchicalView::brightnessChanged() {
  CWnd* peer = livePeer();
  if (!peer || !window()) return;
  peer->SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(treeBackgroundColor(window()).packedRGB()));
}

void HierarchicalView::fillChildren(HTREEITEM parent, TreeEntryVector& list, bool dark) {
  CWnd* peer = livePeer();
  HTREEITEM previous = TVI_FIRST;
  for (BaseTreeEntryData* entry : list) {
    if (!entry) continue;
    const bool image = shownImageID(entry, dark) != 0;
    std::u16string text = image ? kImageRowText : __rowText16(entry->value());
    HTREEITEM item = __insertTreeItem(peer, parent, previous, text, image ? 65 : static_cast<int>(text.size()) + 1,
                                      !entry->children()->empty(), entry);
    if (!item) continue;
    previous = item;
    fillChildren(item, *entry->children(), dark);
    // A rebuild shows the expansions the entries keep; it reports none of
    // them, at any depth.
    if (entry->isExpanded()) {
      __RaisedFlag quiet(&__UIGlobals::suppressTreeExpand);
      peer->SendMessage(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }
  }
}

void HierarchicalView::rebuildTree() {
  CWnd* peer = livePeer();
  if (!peer || !uiGlobals()) return;
  __deleteTreeItems(peer, rebuilding_);
  fillChildren(TVI_ROOT, *entries(), __isDarkTheme());
}

bool HierarchicalEntriesWidget::standsThroughRowsChanging() {
  return standsThrough([this] { rowsChanging(); });
}

// An open label edit ends as a press elsewhere ends it, its text stored
// into the entry it was opened on while that entry is still where it was.
void HierarchicalView::rowsChanging() {
  if (auto* peer = static_cast<WinMfcHierarchicalView*>(livePeer())) peer->endEdit();
}

void HierarchicalView::update() {
  // The items are made again: an open edit is stored first, before the
  // rebuild touches them (its callback may take the control away, or
  // delete the view).
  if (!standsThroughRowsChanging()) return;
  relinkParents();
  CWnd* peer = livePeer();
  if (!peer || !uiGlobals()) return;
  __rebuildTreeQuietly(peer, [this] { rebuildTree(); });
}

void HierarchicalView::createPlatformWidget(Window* window) {
  if (!window) return;
  // A control made again shows the row the user selected in the last.
  const bool again = platformWidget() != nullptr;
  auto* peer = new WinMfcHierarchicalView(this);
  setPlatformWidget(peer);
  const RECT rect = __pixelRect(nativeFrame(window), 1.0);
  peer->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                   TVS_SHOWSELALWAYS,
               rect, window->nativeView(), static_cast<UINT>(controlId()));
  if (!livePeer()) return;
  peer->SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(treeBackgroundColor(window).packedRGB()));
  const IndexPath selected = selection();
  rebuildTree();
  storeSelection(selected);
  if (again && !selected.empty()) __showTreeSelection(peer, selected);
  updateFont();
  Widget::createPlatformWidget(window);
}

}  // namespace pui
}  // namespace qdn
