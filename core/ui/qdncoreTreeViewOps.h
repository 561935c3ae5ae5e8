// Not public API: what the tree view and the list view handles forward
// alike to the toolkit hierarchical view behind them (the callbacks, the
// edited and expanded entries, and drag reordering). Each answers the
// neutral value for a handle without a toolkit view.
#pragma once

#include <string>
#include <vector>

#include "qdncoreCallback.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace pui {
class HierarchicalView;
class BaseTreeEntryData;
}  // namespace pui

namespace core {
namespace __treeview {

using Path = std::vector<std::string>;

pui::HierarchicalView* toolkit(const Widget& handle);

void clearSelection(const Widget& handle);
void valueChanged(const Widget& handle);
Callback* valueChangedCallback(const Widget& handle);
// Each setter gives the toolkit a clone of the callback (null: none).
void setValueChangedCallback(const Widget& handle, const Callback* callback);
Callback* doubleClickCallback(const Widget& handle);
void setDoubleClickCallback(const Widget& handle, const Callback* callback);
Callback* entryEditedCallback(const Widget& handle);
void setEntryEditedCallback(const Widget& handle, const Callback* callback);
// The toolkit's edited record, while the entry-edited callback runs.
pui::BaseTreeEntryData* editedRecord(const Widget& handle);
bool isReorderable(const Widget& handle);
void setReorderable(const Widget& handle, bool reorderable);
Callback* potentialReorderCallback(const Widget& handle);
void setPotentialReorderCallback(const Widget& handle, const Callback* callback);
Path potentialReorderSource(const Widget& handle);
Path potentialReorderTarget(const Widget& handle);
bool potentialReorderGood(const Widget& handle);
void setPotentialReorderGood(const Widget& handle, bool good);
Callback* reorderCallback(const Widget& handle);
void setReorderCallback(const Widget& handle, const Callback* callback);
Path reorderSource(const Widget& handle);
Path reorderTarget(const Widget& handle);

}  // namespace __treeview
}  // namespace core
}  // namespace qdn
