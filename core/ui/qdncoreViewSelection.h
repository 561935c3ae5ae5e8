// Not public API: a list or tree view's selection kept on its entry across a
// change of the view's rows. The toolkit stores the selection as a position
// (an index, or an index path), which a row inserted, removed or moved
// before the selected one would leave on another row; the views' handles
// therefore take the selected entry's id (or id path) before the change and
// select it again afterwards. When the selected entry itself went, nothing
// is selected, as when a shown selected row disappears. No callback runs:
// the toolkit selects with its selection reports silenced.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

// The id path that the selected entry at `selected` has once the entry at
// `from` moved to the place `to` (the path of the entry after which it
// lands, whose last id is empty for the first place): unchanged unless the
// selected entry is the moved one or inside it.
inline std::vector<std::string> movedPath(const std::vector<std::string>& selected,
                                          const std::vector<std::string>& from, const std::vector<std::string>& to) {
  if (from.empty() || to.empty() || selected.size() < from.size()) return selected;
  for (size_t i = 0; i < from.size(); ++i)
    if (selected[i] != from[i]) return selected;
  std::vector<std::string> moved(to.begin(), to.end() - 1);
  moved.insert(moved.end(), selected.begin() + static_cast<std::ptrdiff_t>(from.size()) - 1, selected.end());
  return moved;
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

// `keeping` for a tree view's handle, by id path; `toolkitOf` gives the
// handle's toolkit view, `moved` the id path that the selected entry has
// after the change.
template <class View, class ToolkitOf, class Change, class Moved>
auto keepingTreePath(View& view, ToolkitOf toolkitOf, Change change, Moved moved) {
  using Path = std::vector<std::string>;
  return keeping([&view] { return view.selectedIDPath(); },
                 [&view, &moved](const Path& path) { return view.setSelectedIDPath(moved(path)); },
                 [&view, &toolkitOf] { clearTreeSelection(view, toolkitOf(view)); }, change);
}

template <class View, class ToolkitOf, class Change>
auto keepingTreePath(View& view, ToolkitOf toolkitOf, Change change) {
  return keepingTreePath(view, toolkitOf, change, [](const std::vector<std::string>& path) { return path; });
}

}  // namespace __viewselection
}  // namespace core
}  // namespace qdn
