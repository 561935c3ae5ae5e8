/*
 * Keeps two row lists in step: the toolkit view works with bare pointers to rows, while an entry
 * list stored with the widget's shared data holds the handles that keep those rows alive. Changes
 * to the rows first end an open cell edit. Adding and removing build a complete new list and pass
 * it to setEntries, which gives the toolkit the new rows before the old handles go. Column
 * settings, callbacks and most queries go straight to the toolkit view, and the rows it reports as
 * clicked or edited are matched to entries by id.
 */
#include "qdncoreColumnView.h"

#include <algorithm>

#include "qdncoreCoreGlobals.h"
#include "qdncoreSettledRows.h"
#include "qdncoreViewSelection.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiUIGlobals.h"

namespace qdn {
namespace core {

namespace {

pui::ColumnView* toolkitView(const Widget& handle) { return dynamic_cast<pui::ColumnView*>(__toolkitObject(handle)); }

// The new entry is another handle on the same row, not a copy of the row's contents.
std::shared_ptr<ColumnEntry> shared(const ColumnEntry& entry) { return std::make_shared<ColumnEntry>(entry); }

Callback* cloned(const Callback* callback) { return callback ? callback->clone() : nullptr; }

// What the toolkit view answers; `empty` for a handle without one.
template <class R, class F>
R ask(const Widget& handle, R empty, F f) {
  pui::ColumnView* view = toolkitView(handle);
  return view ? f(view) : empty;
}

// Runs `change` on the column view handle to go on with once an open cell
// edit has ended; `stopped` when its callback let the view go.
template <class R, class Change>
R settledColumns(const ColumnView& handle, R stopped, Change change) {
  // A change must work on the handle it is given and not on the caller's `this`, since the
  // callback that runs when the edit ends may have let the original go. For the same reason
  // callers copy reference arguments before they come here. The static_cast requires that the
  // handle passed back is a ColumnView, as the one given is.
  return __inSettledRows<pui::ColumnView>(handle, stopped,
                                          [&](Widget& view) { return change(static_cast<ColumnView&>(view)); });
}

// Runs the change of the view's rows with the selection kept on its row.
template <class Change>
bool keepingColumnSelection(ColumnView& view, Change change) {
  // The selection is remembered by id and not by index, so a selected row that moves from index 1
  // to index 2 can be found again.
  return __viewselection::keeping([&view] { return view.selectedID(); },
                                  [&view](const std::string& id) { return view.selectID(id); },
                                  [&view] { view.clearSelection(); }, change);
}

}  // namespace

// --- Construction and release ------------------------------------------------------------------

ColumnView::ColumnView() {}

ColumnView::ColumnView(const ColumnView& other) : Widget(other) {}

ColumnView::ColumnView(const Rect& frame, const std::vector<std::string>& columnTitles, bool showsHeader,
                       const std::vector<double>& columnWidths) {
  if (!coreGlobals()) return;
  auto* view = new pui::ColumnView(static_cast<int32_t>(columnTitles.size()), showsHeader, frame.syncedImpl());
  // The titles are written in place, and at() needs a slot for each one; the toolkit view was just
  // made with as many columns as there are titles.
  if (pui::ColumnTitleVector* titles = view->columnTitles())
    for (size_t c = 0; c < columnTitles.size(); ++c) titles->at(c) = columnTitles[c];
  view->setColumnWidths(columnWidths);
  __adopt(view);
  // The entry list exists only for a view built here or by duplicate. Without it ownEntries
  // answers null, and the methods that change rows leave the view as it is.
  if (__container && __container->data) __container->data->extra = new ColumnEntryVector;
}

ColumnView::~ColumnView() {
  // The list belongs to the shared container, so only the last handle may delete it; with a count
  // above 1, other handles still use it.
  if (!__container || __container->count > 1 || !__container->data) return;
  auto* list = static_cast<ColumnEntryVector*>(__container->data->extra);
  if (!list) return;
  // The toolkit view forgets the rows before their handles go.
  if (pui::ColumnView* view = toolkitView(*this)) view->setEntries(pui::ColumnEntryVector(), false);
  // The slot is cleared before the list is deleted, so the Widget destructor, which runs next,
  // cannot find a dangling pointer there.
  __container->data->extra = nullptr;
  delete list;
}

Widget* ColumnView::clone() const { return new ColumnView(*this); }

ColumnView& ColumnView::operator=(const ColumnView& other) {
  if (&other != this && other.__container != __container && coreGlobals() && other.__container) {
    // The last handle lets its entries go first, as the destructor does.
    ColumnView leaving(*this);
    __assign(other);
  } else {
    __assign(other);
  }
  return *this;
}

Widget* ColumnView::duplicate() const {
  pui::ColumnView* view = toolkitView(*this);
  if (!view) return nullptr;
  return __duplicateAs<ColumnView>(
      [&] {
        auto* made = new pui::ColumnView(*view);
        // The copied toolkit view is emptied here; its rows are filled in by the second step, from
        // entries of its own.
        made->clearEntries(true);
        return made;
      },
      [&](ColumnView& copy) {
        if (!copy.__container || !copy.__container->data) return;
        // The list must exist before setEntries is called below, which does nothing for a view
        // without one.
        copy.__container->data->extra = new ColumnEntryVector;
        std::vector<ColumnEntry> entries;
        // The rows are rebuilt from their values. Copying the handles would share the rows, and a
        // later setCells on an entry of one view would change the other as well. The client
        // pointers are not carried over: each new row gets an empty list.
        if (const ColumnEntryVector* own = ownEntries())
          for (const auto& entry : *own)
            if (entry)
              entries.emplace_back(entry->id(), entry->cells(), std::vector<void*>(), entry->isEnabled(),
                                   entry->editable());
        copy.setEntries(entries);
      });
}

std::string ColumnView::text() const { return std::string(); }

void ColumnView::setText(const std::string&) {}

// --- Entries ---------------------------------------------------------------------------------------

ColumnEntryVector* ColumnView::ownEntries() const {
  // The slot has no type of its own, so the cast relies on the constructor and duplicate, which
  // store a ColumnEntryVector there.
  return __container && __container->data ? static_cast<ColumnEntryVector*>(__container->data->extra) : nullptr;
}

// The toolkit view receives bare pointers, so the entries passed in must stay alive until other
// rows are sent or the view is cleared. Null entries and empty ones have no toolkit row and are
// left out.
void ColumnView::sendRows(const ColumnEntryVector& entries) {
  pui::ColumnView* view = toolkitView(*this);
  if (!view) return;
  pui::ColumnEntryVector rows;
  for (const auto& entry : entries)
    if (pui::ColumnEntryData* row = entry ? __columnEntryData(*entry) : nullptr) rows.push_back(row);
  view->setEntriesAndUpdate(rows, false);
}

void ColumnView::setEntries(const std::vector<ColumnEntry>& entries) {
  ColumnEntryVector fresh;
  // The handles are copied before the open edit ends, because its callback could change the
  // caller's vector.
  for (const ColumnEntry& entry : entries) fresh.push_back(shared(entry));
  settledColumns(*this, true, [&](ColumnView& view) {
    ColumnEntryVector* own = view.ownEntries();
    if (!own) return true;
    keepingColumnSelection(view, [&] {
      // The old entries are still in the own list at this point, so the rows the toolkit view is
      // letting go of are alive while it switches.
      view.sendRows(fresh);
      return true;
    });
    // After the swap `fresh` holds the old entries. They are released when setEntries returns, by
    // which time the toolkit view points at the new rows.
    own->swap(fresh);
    return true;
  });
}

// This is the live list and not a copy. setEntries swaps its contents, so the pointer stays the
// same and shows the new entries until the last handle deletes the list.
const ColumnEntryVector* ColumnView::entries() const { return ownEntries(); }

bool ColumnView::hasEntry(const std::string& id) const {
  pui::ColumnView* view = toolkitView(*this);
  return view && view->hasEntry(id);
}

// The first match wins. The shared pointer keeps the entry usable even after it has left the view.
std::shared_ptr<ColumnEntry> ColumnView::entryWithID(const std::string& id) const {
  if (const ColumnEntryVector* own = ownEntries())
    for (const auto& entry : *own)
      if (entry && entry->id() == id) return entry;
  return nullptr;
}

namespace {

// The results are handles that share the rows of the list, so a list rebuilt from them keeps the
// same rows; null entries are dropped.
std::vector<ColumnEntry> plain(const ColumnEntryVector& list) {
  std::vector<ColumnEntry> out;
  for (const auto& entry : list)
    if (entry) out.push_back(*entry);
  return out;
}

}  // namespace

bool ColumnView::pushEntry(const ColumnEntry& entry) {
  // The copy keeps the row reachable even if the callback of the ending edit destroys the caller's
  // entry.
  const ColumnEntry pushed(entry);
  return settledColumns(*this, false, [&](ColumnView& view) {
    ColumnEntryVector* own = view.ownEntries();
    // An id the view already has is refused, so that looking a row up by id stays unambiguous.
    if (!own || view.hasEntry(pushed.id())) return false;
    std::vector<ColumnEntry> next = plain(*own);
    next.push_back(pushed);
    view.setEntries(next);
    return true;
  });
}

bool ColumnView::popEntry(ColumnEntry& out) {
  return settledColumns(*this, false, [&](ColumnView& view) {
    ColumnEntryVector* own = view.ownEntries();
    if (!own || own->empty()) return false;
    // The caller's handle takes a share of the row before the list is replaced, so the row
    // outlives its removal from the view.
    if (own->back()) out = *own->back();
    // The step back from end() is valid because an empty list was turned away above.
    std::vector<ColumnEntry> rest = plain(ColumnEntryVector(own->begin(), own->end() - 1));
    view.setEntries(rest);
    return true;
  });
}

bool ColumnView::insertEntryAfterID(const std::string& previousID, const ColumnEntry& entry) {
  const ColumnEntry inserted(entry);
  const std::string afterID = previousID;
  return settledColumns(*this, false, [&](ColumnView& view) {
    ColumnEntryVector* own = view.ownEntries();
    if (!own || !view.hasEntry(afterID) || view.hasEntry(inserted.id())) return false;
    std::vector<ColumnEntry> next;
    bool placed = false;
    // The list is rebuilt in order with the new row right behind its predecessor: inserting b
    // after a into a, c gives a, b, c.
    for (const auto& e : *own) {
      if (!e) continue;
      next.push_back(*e);
      if (!placed && e->id() == afterID) {
        next.push_back(inserted);
        placed = true;
      }
    }
    // The toolkit view knew the predecessor but the own list has no such entry; nothing has been
    // sent yet, so both lists stay as they were.
    if (!placed) return false;
    view.setEntries(next);
    return true;
  });
}

bool ColumnView::removeEntry(const std::string& removedID, ColumnEntry& out) {
  const std::string id = removedID;
  return settledColumns(*this, false, [&](ColumnView& view) {
    ColumnEntryVector* own = view.ownEntries();
    if (!own || own->empty() || !view.hasEntry(id)) return false;
    std::vector<ColumnEntry> rest;
    bool taken = false;
    for (const auto& e : *own) {
      if (!e) continue;
      // Only the first entry with the id is taken out, and `out` then shares its row. When the
      // method answers false, `out` has not been touched.
      if (!taken && e->id() == id) {
        out = *e;
        taken = true;
      } else {
        rest.push_back(*e);
      }
    }
    view.setEntries(rest);
    return true;
  });
}

bool ColumnView::reorderEntry(const std::string& movedID, const std::string& previousID) {
  const std::string id = movedID, afterID = previousID;
  return settledColumns(*this, false, [&](ColumnView& view) {
    pui::ColumnView* toolkit = toolkitView(view);
    // The toolkit view moves the row first and may refuse; the own list is changed only after it
    // has agreed.
    if (!keepingColumnSelection(view, [&] { return toolkit->reorderEntry(id, afterID); })) return false;
    // The own list follows, so that the selection, the cell reports and the
    // next update see the order the user made.
    ColumnEntryVector* own = view.ownEntries();
    // A row placed after itself keeps its position. Going on would erase the very entry that the
    // search below needs as its anchor.
    if (!own || id == afterID) return true;
    auto moving = std::find_if(own->begin(), own->end(), [&id](const auto& e) { return e && e->id() == id; });
    if (moving == own->end()) return true;
    // This share keeps the entry alive across the erase, which destroys the list's own pointer.
    std::shared_ptr<ColumnEntry> entry = *moving;
    own->erase(moving);
    // The target is looked up after the erase, since erasing invalidates iterators from that
    // position on. Moving a after c in a, b, c, d leaves b, c, d, finds c and yields b, c, a, d.
    // An empty afterID puts the row first, and an id that is not found puts it last.
    auto after = afterID.empty() ? own->begin() : std::find_if(own->begin(), own->end(), [&afterID](const auto& e) {
      return e && e->id() == afterID;
    });
    // insert places a row before its iterator, hence the step past the predecessor; end() must not
    // be stepped over.
    if (!afterID.empty() && after != own->end()) ++after;
    own->insert(after, entry);
    return true;
  });
}

void ColumnView::clearEntries() {
  settledColumns(*this, true, [](ColumnView& view) {
    ColumnEntryVector* own = view.ownEntries();
    if (!own) return true;
    // The toolkit view drops its row pointers before the handles that own the rows are cleared.
    toolkitView(view)->clearEntries(false);
    own->clear();
    return true;
  });
}

void ColumnView::update() {
  settledColumns(*this, true, [](ColumnView& view) {
    ColumnEntryVector* own = view.ownEntries();
    if (!own) return true;
    // The selected id is read before the rows are sent again, because replacing them may lose the
    // selection, and it is selected again at the end.
    const std::string selected = view.selectedID();
    view.sendRows(*own);
    // The base class is named explicitly: a plain view.update() would call this method again
    // without end.
    view.Widget::update();
    view.selectID(selected);
    return true;
  });
}

// --- Selection -------------------------------------------------------------------------------------

void ColumnView::clearSelection() {
  settledColumns(*this, true, [](ColumnView& view) {
    toolkitView(view)->clearSelection();
    return true;
  });
}

int32_t ColumnView::selectedIndex() const {
  return ask<int32_t>(*this, -1, [](pui::ColumnView* v) { return v->currentIndex(); });
}

bool ColumnView::selectIndex(int32_t index) {
  return settledColumns(*this, false, [index](ColumnView& view) { return toolkitView(view)->setCurrentIndex(index); });
}

std::string ColumnView::selectedID() const {
  return ask<std::string>(*this, std::string(), [](pui::ColumnView* v) { return v->currentID(); });
}

bool ColumnView::selectID(const std::string& selectedID) {
  const std::string id = selectedID;
  return settledColumns(*this, false, [&](ColumnView& view) { return toolkitView(view)->setCurrentEntry(id); });
}

ColumnEntry* ColumnView::selectedEntry() const {
  const ColumnEntryVector* own = ownEntries();
  const int32_t i = selectedIndex();
  // The toolkit's index is used as a position in the own list, so it is checked against that
  // list's size; -1 means that there is no view or no selection.
  if (!own || i < 0 || static_cast<size_t>(i) >= own->size() || !own->at(static_cast<size_t>(i))) return nullptr;
  // The caller owns the new handle, which shares the row with the view's entry, so changes made
  // through it reach the view's row.
  return new ColumnEntry(*own->at(static_cast<size_t>(i)));
}

// Turns a row the toolkit view reports into a public entry by looking for its id in the own list.
// The pointer must have been a BaseColumnEntryData pointer when it became void, since the cast
// cannot adjust it. The caller owns the result; null means no row or no entry with that id.
ColumnEntry* ColumnView::ownEntryOf(const void* row) const {
  const auto* data = static_cast<const pui::BaseColumnEntryData*>(row);
  const ColumnEntryVector* own = ownEntries();
  if (!data || !own) return nullptr;
  const std::string id = data->id();
  for (const auto& entry : *own)
    if (entry && entry->id() == id) return new ColumnEntry(*entry);
  return nullptr;
}

// --- Columns ----------------------------------------------------------------------------------------

bool ColumnView::hasHeader() const {
  return ask<bool>(*this, false, [](pui::ColumnView* v) { return v->showsHeader(); });
}

uint16_t ColumnView::columnCount() const {
  return ask<uint16_t>(*this, 0, [](pui::ColumnView* v) { return static_cast<uint16_t>(v->columnCount()); });
}

std::vector<std::string> ColumnView::columnNames() const {
  pui::ColumnView* view = toolkitView(*this);
  pui::ColumnTitleVector* titles = view ? view->columnTitles() : nullptr;
  // The titles are copied, so changing the returned vector does not rename any columns.
  return titles ? std::vector<std::string>(titles->begin(), titles->end()) : std::vector<std::string>();
}

std::vector<double> ColumnView::columnWidths() const {
  return ask<std::vector<double>>(*this, std::vector<double>(), [](pui::ColumnView* v) { return v->columnWidths(); });
}

void ColumnView::setColumnWidths(const std::vector<double>& widths) {
  // Column widths do not touch either row list, so the call does not pass through settledColumns.
  if (pui::ColumnView* view = toolkitView(*this)) view->setColumnWidths(widths);
}

bool ColumnView::fixedColumnWidths() const {
  return ask<bool>(*this, false, [](pui::ColumnView* v) { return v->hasFixedColumnWidths(); });
}

void ColumnView::setFixedColumnWidths(bool fixed) {
  if (pui::ColumnView* view = toolkitView(*this)) view->setFixedColumnWidths(fixed);
}

// --- Callbacks ---------------------------------------------------------------------------------------

void ColumnView::valueChanged() {
  if (pui::ColumnView* view = toolkitView(*this)) view->valueChanged();
}

Callback* ColumnView::valueChangedCallback() const {
  // The toolkit view's own pointer is passed on without cloning, unlike in the setter, which hands
  // over a clone and leaves the caller's callback with the caller.
  return ask<Callback*>(*this, nullptr, [](pui::ColumnView* v) { return v->valueChangedCallback(); });
}

void ColumnView::setValueChangedCallback(const Callback* callback) {
  if (pui::ColumnView* view = toolkitView(*this)) view->setValueChangedCallback(cloned(callback));
}

Callback* ColumnView::clickCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::ColumnView* v) { return v->clickCallback(); });
}

void ColumnView::setClickCallback(const Callback* callback) {
  if (pui::ColumnView* view = toolkitView(*this)) view->setClickCallback(cloned(callback));
}

Callback* ColumnView::doubleClickCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::ColumnView* v) { return v->doubleClickCallback(); });
}

void ColumnView::setDoubleClickCallback(const Callback* callback) {
  if (pui::ColumnView* view = toolkitView(*this)) view->setDoubleClickCallback(cloned(callback));
}

ColumnEntry* ColumnView::clickedEntry() const {
  // Each call that finds the row makes a new handle, which the caller must delete.
  return ask<ColumnEntry*>(*this, nullptr, [this](pui::ColumnView* v) { return ownEntryOf(v->clickedEntry()); });
}

int32_t ColumnView::clickedColumn() const {
  return ask<int32_t>(*this, -1, [](pui::ColumnView* v) { return v->clickedColumn(); });
}

Callback* ColumnView::cellEditCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::ColumnView* v) { return v->editCallback(); });
}

void ColumnView::setCellEditCallback(const Callback* callback) {
  if (pui::ColumnView* view = toolkitView(*this)) view->setEditCallback(cloned(callback));
}

ColumnEntry* ColumnView::editedEntry() const {
  // Like clickedEntry, this gives a new handle found by the row's id, so it stays usable after the
  // toolkit view has moved on to another edit.
  return ask<ColumnEntry*>(*this, nullptr, [this](pui::ColumnView* v) { return ownEntryOf(v->editedEntry()); });
}

int32_t ColumnView::editedColumn() const {
  return ask<int32_t>(*this, -1, [](pui::ColumnView* v) { return v->editedColumn(); });
}

bool ColumnView::isReorderable() const {
  return ask<bool>(*this, false, [](pui::ColumnView* v) { return v->isReorderable(); });
}

void ColumnView::setReorderable(bool reorderable) {
  if (pui::ColumnView* view = toolkitView(*this)) view->setReorderable(reorderable);
}

Callback* ColumnView::potentialReorderCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::ColumnView* v) { return v->potentialReorderCallback(); });
}

void ColumnView::setPotentialReorderCallback(const Callback* callback) {
  if (pui::ColumnView* view = toolkitView(*this)) view->setPotentialReorderCallback(cloned(callback));
}

std::vector<std::string> ColumnView::potentialReorderSource() const {
  return ask<std::vector<std::string>>(*this, std::vector<std::string>(),
                                       [](pui::ColumnView* v) { return v->potentialSource(); });
}

std::vector<std::string> ColumnView::potentialReorderTarget() const {
  return ask<std::vector<std::string>>(*this, std::vector<std::string>(),
                                       [](pui::ColumnView* v) { return v->potentialTarget(); });
}

bool ColumnView::potentialReorderGood() const {
  // This is the toolkit view's accepted flag under its public name, the one
  // setPotentialReorderGood writes; without a view the answer is false.
  return ask<bool>(*this, false, [](pui::ColumnView* v) { return v->isReorderAccepted(); });
}

void ColumnView::setPotentialReorderGood(bool good) {
  if (pui::ColumnView* view = toolkitView(*this)) view->setReorderAccepted(good);
}

Callback* ColumnView::reorderCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::ColumnView* v) { return v->reorderCallback(); });
}

void ColumnView::setReorderCallback(const Callback* callback) {
  if (pui::ColumnView* view = toolkitView(*this)) view->setReorderCallback(cloned(callback));
}

std::vector<std::string> ColumnView::reorderSource() const {
  // An empty list also stands for a handle without a toolkit view, so it does not by itself show
  // that a view exists.
  return ask<std::vector<std::string>>(*this, std::vector<std::string>(),
                                       [](pui::ColumnView* v) { return v->reorderSource(); });
}

std::vector<std::string> ColumnView::reorderTarget() const {
  return ask<std::vector<std::string>>(*this, std::vector<std::string>(),
                                       [](pui::ColumnView* v) { return v->reorderTarget(); });
}

}  // namespace core
}  // namespace qdn
