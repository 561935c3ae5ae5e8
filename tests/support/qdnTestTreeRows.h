// The rows of a native tree control as a test finds and drags them: by the
// text of their label, among the rows shown.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <string>
#include <vector>

#include "testentryshape.h"

namespace qdntest {

// The tree controls in `window`, from left to right: the one at `index`;
// null past the last.
HWND treeControlIn(HWND window, size_t index);
// The row whose label is `text`, among the rows shown; null for none.
HTREEITEM treeRowNamed(HWND tree, const std::string& text);
// The labels of the rows from the top one shown down, the rows of the
// expanded ones included.
std::vector<std::string> treeRowsFromTop(HWND tree);
// The label rectangle of that row, in the tree's client pixels.
RECT treeLabelOf(HWND tree, const std::string& text);
// Drags the row `from` and releases it `dy` pixels below the top of the
// row `over`, then runs the posted messages.
void dragTreeRow(HWND tree, const std::string& from, const std::string& over, int dy);
// "a(b c)" for a tree entry handle a (of either kind) with children b and
// c, as the client's entries hold them.
using vtp::entryShape;
// "a[a1 a2] b" for a toolkit's list of tree entries (of either kind): the
// ids, each entry's children in brackets; "<null>" for a null entry.
template <class List>
std::string toolkitShape(List& list) {
  std::string out;
  for (auto* e : list) {
    if (!out.empty()) out += " ";
    out += e ? e->id() : "<null>";
    if (e && !e->children()->empty()) out += "[" + toolkitShape(*e->children()) + "]";
  }
  return out;
}
// Presses at `from` in a list or tree control, moves straight to `over`
// (a row drag starts there) and releases far outside the control, then
// runs the posted messages.
void dragAndReleaseOutside(HWND control, POINT from, POINT over);
// The middle of a cell of a native list control (row, column under the
// header), in the list's client pixels.
POINT listCellCentre(HWND list, int row, int column);

}  // namespace qdntest
