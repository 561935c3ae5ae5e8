// Not public API: a list or tree view's selection kept on its entry across a
// change of the view's rows. The toolkit stores the selection as a position
// (an index, or an index path), which a row inserted, removed or moved
// before the selected one would leave on another row; the list views'
// handles therefore take the selected entry's id before the change and
// select it again afterwards, and the tree views' handles find the selected
// row itself again. When the selected entry itself went, nothing is
// selected, as when a shown selected row disappears. No callback runs: the
// toolkit selects with its selection reports silenced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qdnpuiTreePaths.h"

namespace qdn {
namespace core {
namespace __viewselection {

// Runs `change` and answers its result; `read` gives the selection's key
// (empty: none), `select` selects by key (false when no row has it), `clear`
// deselects.
template <class Read, class Select, class Clear, class Change>
auto keeping(Read read, Select select, Clear clear, Change change) -> decltype(change()) {
  const auto selected = read();
  auto result = change();
  if (!selected.empty() && !select(selected)) clear();
  return result;
}

// Deselects a view over a tree control, `toolkit` its toolkit view (may be
// null). A rebuild of the control keeps the stored selection (an index
// path) though its item went, and a view without a control has none to
// deselect: the stored path is emptied as well, so that the view answers
// no selection rather than the row now at that place.
template <class View, class Toolkit>
void clearTreeSelection(View& view, Toolkit* toolkit) {
  view.clearSelection();
  if (toolkit) toolkit->storeSelection({});
}

// The index path of the row that shows for the one at `path` (a valid
// path): the row itself, or the outermost collapsed entry on its way, as a
// collapse that hides the selected row moves the selection to the entry
// collapsed. Selecting a hidden row would open its parents again.
template <class Node>
std::vector<int32_t> shownRow(utils::Vector<Node*>& roots, std::vector<int32_t> path) {
  utils::Vector<Node*>* list = &roots;
  for (size_t level = 0; level + 1 < path.size(); ++level) {
    Node* entry = list->at(static_cast<size_t>(path[level]));
    if (!entry->isExpanded()) {
      path.resize(level + 1);
      break;
    }
    list = entry->children();
  }
  return path;
}

// `keeping` for a tree view, `toolkit` its toolkit view (may be null), on
// the selected row itself: wherever the change put that row (a move, an
// entry's own edits of its children and ids, a row inserted or removed
// before it), it is selected there, or, where the program collapsed an
// entry over it, that entry is. Only with `byIDsToo`, a change that
// replaced the rows selects the row that has the selected one's id path.
// The caller keeps the selected row alive until this returns.
template <class Toolkit, class Change>
auto keepingTreeRow(Toolkit* toolkit, bool byIDsToo, Change change) -> decltype(change()) {
  if (!toolkit) return change();
  auto* selected = pui::treepaths::atIndexes(*toolkit->entries(), toolkit->currentIndexPath());
  const std::vector<std::string> ids = byIDsToo && selected ? toolkit->currentIDPath() : std::vector<std::string>();
  auto result = change();
  if (!selected) return result;
  std::vector<int32_t> at;
  if (!pui::treepaths::indexesOfNode(*toolkit->entries(), selected, at) && !ids.empty())
    at = pui::treepaths::indexesOf(*toolkit->entries(), ids, [](decltype(selected) n) { return n->id(); });
  const bool found = !at.empty() && pui::treepaths::atIndexes(*toolkit->entries(), at) &&
                     toolkit->setCurrentIndexPath(shownRow(*toolkit->entries(), at));
  if (!found) {
    toolkit->clearSelection();
    toolkit->storeSelection({});
  }
  return result;
}

}  // namespace __viewselection
}  // namespace core
}  // namespace qdn
