/*
 * Forwards calls on a widget handle to the toolkit's hierarchical view behind it, which is looked
 * up afresh on each call and not stored here. Reads go through ask, which returns a given fallback
 * when the handle has no such view, and writes go through tell, which then does nothing. Clearing
 * the selection takes a separate way through __inSettledRows. Callbacks are cloned on the way in,
 * while the getters pass on the pointer the toolkit answers.
 */
#include "qdncoreTreeViewOps.h"

#include "qdncoreSettledRows.h"
#include "qdnpuiHierarchicalView.h"

namespace qdn {
namespace core {
namespace __treeview {

namespace {

// Null stays null, so a setter can hand the toolkit "no callback". The setters call this inside
// the function they give to tell, so no clone is made when there is no view to take it.
Callback* cloned(const Callback* callback) { return callback ? callback->clone() : nullptr; }

// Calls that pass nullptr as the fallback must name R themselves: deduced from nullptr it would be
// std::nullptr_t, which cannot hold the pointer f returns.
template <class R, class F>
R ask(const Widget& handle, R empty, F f) {
  pui::HierarchicalView* view = toolkit(handle);
  return view ? f(view) : empty;
}

// f runs at most once and before tell returns, so a caller's pointer captured in it is used only
// while the call lasts.
template <class F>
void tell(const Widget& handle, F f) {
  if (pui::HierarchicalView* view = toolkit(handle)) f(view);
}

}  // namespace

// The dynamic_cast gives null both for a handle without a toolkit widget and for one whose widget
// is of another class; ask and tell rely on that one test for both cases.
pui::HierarchicalView* toolkit(const Widget& handle) {
  return dynamic_cast<pui::HierarchicalView*>(__toolkitObject(handle));
}

void clearSelection(const Widget& h) {
  // The toolkit view is looked up from the handle passed to the lambda and not captured
  // beforehand. The result of the change has no use here.
  __inSettledRows<pui::HierarchicalView>(h, true, [](Widget& view) {
    toolkit(view)->clearSelection();
    return true;
  });
}
void valueChanged(const Widget& h) {
  tell(h, [](pui::HierarchicalView* v) { v->valueChanged(); });
}
Callback* valueChangedCallback(const Widget& h) {
  return ask<Callback*>(h, nullptr, [](pui::HierarchicalView* v) { return v->valueChangedCallback(); });
}
void setValueChangedCallback(const Widget& h, const Callback* c) {
  tell(h, [c](pui::HierarchicalView* v) { v->setValueChangedCallback(cloned(c)); });
}
Callback* doubleClickCallback(const Widget& h) {
  return ask<Callback*>(h, nullptr, [](pui::HierarchicalView* v) { return v->doubleClickCallback(); });
}
void setDoubleClickCallback(const Widget& h, const Callback* c) {
  tell(h, [c](pui::HierarchicalView* v) { v->setDoubleClickCallback(cloned(c)); });
}
Callback* entryEditedCallback(const Widget& h) {
  return ask<Callback*>(h, nullptr, [](pui::HierarchicalView* v) { return v->editCallback(); });
}
void setEntryEditedCallback(const Widget& h, const Callback* c) {
  tell(h, [c](pui::HierarchicalView* v) { v->setEditCallback(cloned(c)); });
}
pui::BaseTreeEntryData* editedRecord(const Widget& h) {
  return ask<pui::BaseTreeEntryData*>(h, nullptr, [](pui::HierarchicalView* v) { return v->editedEntry(); });
}
// False means either that reordering is off or that there is no view; a caller who must tell them
// apart has to test toolkit(h) first.
bool isReorderable(const Widget& h) {
  return ask<bool>(h, false, [](pui::HierarchicalView* v) { return v->isReorderable(); });
}
void setReorderable(const Widget& h, bool reorderable) {
  tell(h, [reorderable](pui::HierarchicalView* v) { v->setReorderable(reorderable); });
}
Callback* potentialReorderCallback(const Widget& h) {
  return ask<Callback*>(h, nullptr, [](pui::HierarchicalView* v) { return v->potentialReorderCallback(); });
}
void setPotentialReorderCallback(const Widget& h, const Callback* c) {
  tell(h, [c](pui::HierarchicalView* v) { v->setPotentialReorderCallback(cloned(c)); });
}
Path potentialReorderSource(const Widget& h) {
  return ask<Path>(h, Path(), [](pui::HierarchicalView* v) { return v->potentialSource(); });
}
Path potentialReorderTarget(const Widget& h) {
  return ask<Path>(h, Path(), [](pui::HierarchicalView* v) { return v->potentialTarget(); });
}
// Reads the flag that setPotentialReorderGood writes, which the toolkit calls "accepted". Without
// a view the answer is false, the same as for a refused reorder.
bool potentialReorderGood(const Widget& h) {
  return ask<bool>(h, false, [](pui::HierarchicalView* v) { return v->isReorderAccepted(); });
}
void setPotentialReorderGood(const Widget& h, bool good) {
  tell(h, [good](pui::HierarchicalView* v) { v->setReorderAccepted(good); });
}
Callback* reorderCallback(const Widget& h) {
  return ask<Callback*>(h, nullptr, [](pui::HierarchicalView* v) { return v->reorderCallback(); });
}
void setReorderCallback(const Widget& h, const Callback* c) {
  tell(h, [c](pui::HierarchicalView* v) { v->setReorderCallback(cloned(c)); });
}
Path reorderSource(const Widget& h) {
  return ask<Path>(h, Path(), [](pui::HierarchicalView* v) { return v->reorderSource(); });
}
Path reorderTarget(const Widget& h) {
  return ask<Path>(h, Path(), [](pui::HierarchicalView* v) { return v->reorderTarget(); });
}

}  // namespace __treeview
}  // namespace core
}  // namespace qdn
