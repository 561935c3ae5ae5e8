/*
 * Finds rows and cells of native controls through window messages and drags them with simulated
 * mouse input. Label lookups share one walk over the rows, and the rectangles they yield give the
 * drag its coordinates. A drag ends by emptying the message queue, so what the drop posted has
 * been handled when the helper returns.
 */
#include "qdnTestTreeRows.h"

#include <winauto.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qdntest {

HWND treeControlIn(HWND window, size_t index) {
  std::vector<HWND> trees = winauto::findControls(window, "SysTreeView32");
  // Ordered by screen position, so the index does not depend on the order in which the controls
  // were found.
  std::sort(trees.begin(), trees.end(), [](HWND a, HWND b) {
    RECT ra{}, rb{};
    ::GetWindowRect(a, &ra);
    ::GetWindowRect(b, &rb);
    return ra.left < rb.left;
  });
  return index < trees.size() ? trees[index] : nullptr;
}

namespace {

std::string rowText(HWND tree, HTREEITEM row) {
  char16_t buffer[80] = {};
  TVITEMW item{};
  item.mask = TVIF_HANDLE | TVIF_TEXT;
  item.hItem = row;
  item.pszText = reinterpret_cast<LPWSTR>(buffer);
  // The size includes the terminating zero, so a label longer than 79 UTF-16 units is cut and its
  // full text will not match.
  item.cchTextMax = 80;
  ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return winauto::utf8(buffer);
}

// Calls `visit` with each row from the top one shown down until it answers
// true; answers that row, or null.
template <class Visit>
HTREEITEM walkFromTop(HWND tree, Visit visit) {
  // Starts at the row at the top of the view, so rows scrolled off above it are not visited.
  for (auto i = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)); i;
       i = reinterpret_cast<HTREEITEM>(
           ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(i))))
    if (visit(i)) return i;
  return nullptr;
}

}  // namespace

HTREEITEM treeRowNamed(HWND tree, const std::string& text) {
  // When several rows carry the same label, the uppermost wins.
  return walkFromTop(tree, [&](HTREEITEM row) { return rowText(tree, row) == text; });
}

std::vector<std::string> treeRowsFromTop(HWND tree) {
  std::vector<std::string> rows;
  walkFromTop(tree, [&](HTREEITEM row) {
    rows.push_back(rowText(tree, row));
    // Never accepting a row makes the walk go on to the last one.
    return false;
  });
  return rows;
}

RECT treeLabelOf(HWND tree, const std::string& text) {
  // The message takes the item in the rectangle's first bytes.
  RECT r{};
  const HTREEITEM item = treeRowNamed(tree, text);
  // On a 64-bit build the handle fills both `left` and `top`; the reply then overwrites them.
  std::memcpy(&r, &item, sizeof item);
  ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  return r;
}

namespace {

void runPosted() {
  MSG msg{};
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace

void dragTreeRow(HWND tree, const std::string& from, const std::string& over, int dy) {
  // Both rectangles are read before the press, while the rows are still where the drag has not
  // touched them.
  const RECT a = treeLabelOf(tree, from), b = treeLabelOf(tree, over);
  winauto::mouseDown(tree, a.left + 5, a.top + 3);
  // A first move 15 pixels up from the press, so that the control takes it for a drag and not a
  // click.
  winauto::mouseMove(tree, a.left + 5, a.top - 12);
  winauto::mouseMove(tree, b.left + 5, b.top + dy);
  winauto::mouseUp(tree, b.left + 5, b.top + dy);
  runPosted();
}

void dragAndReleaseOutside(HWND control, POINT from, POINT over) {
  winauto::mouseDown(control, from.x, from.y);
  winauto::mouseMove(control, over.x, over.y);
  winauto::mouseUp(control, 900, 900);
  runPosted();
}

POINT listCellCentre(HWND list, int row, int column) {
  RECT r{};
  // The message reads `left` as the code for the part of the row wanted, then overwrites it with
  // the result.
  r.left = LVIR_BOUNDS;
  ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
  RECT item{};
  ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  // Across comes from the header and down from the row: a column from 100 to 160 and a row from 20
  // to 38 give (130, 29). The header's pixels match the list's only while the list is not scrolled
  // sideways.
  return POINT{(item.left + item.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace qdntest
