// What the tree peers share (hierarchical view and hierarchical column
// view), for any node type with `id`, `idPath`, `parent` and `children`
// and any view with the tree views' operations: the drop path at a point
// of a tree control, which row the line of a drop goes above, and the rows'
// drag (started from a press the control never sees), the release's
// selection and toggle, the mouse messages and the expansion reports.
#pragma once

#include <afxcmn.h>

#include "WinMfcListRows.h"
#include "WinMfcMouse.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

using DropPath = std::vector<std::string>;

// How far above and below a point the drop place looks for rows, pixels.
constexpr int kTreeDropReach = 7;

// The id path after which a dragged row lands at `point` (client pixels of
// `tree`): the path of the row just above, with an empty last element when
// the row at the point is that row's first child (first among its
// children); empty for nowhere (no row near, or a row under the point
// shorter than the reach). `nodeOf` gives an item's node or null.
template <class Node, class NodeOf>
DropPath __treeDropPath(const CTreeCtrl& tree, const CPoint& point, NodeOf nodeOf) {
  auto itemAt = [&tree](int x, int y) {
    TVHITTESTINFO hit{};
    hit.pt = CPoint(x, y);
    return tree.HitTest(&hit);
  };
  HTREEITEM above = itemAt(point.x, point.y - kTreeDropReach);
  HTREEITEM at = itemAt(point.x, point.y);
  HTREEITEM below = itemAt(point.x, point.y + kTreeDropReach);
  if (!above && !at && !below) return DropPath();
  Node* aboveNode = nodeOf(above);
  Node* atNode = nodeOf(at);
  DropPath aboveSide = aboveNode ? aboveNode->idPath() : DropPath();
  const DropPath atSide = atNode ? atNode->idPath() : DropPath();
  if (at == above) return aboveSide;
  if (at == below) {
    if (atSide.size() == aboveSide.size() + 1) aboveSide.push_back(std::string());
    return aboveSide;
  }
  return DropPath();
}

// Whether the line of a drop at `dropPath` (not empty) goes along the top
// of `node`'s row: the row the dropped one would go before. No row gets it
// when the drop goes last.
template <class Node>
bool __treeDropLineAbove(utils::Vector<Node*>& roots, const DropPath& dropPath, Node* node) {
  auto firstIn = [](utils::Vector<Node*>& list) -> Node* {
    for (Node* n : list)
      if (n) return n;
    return nullptr;
  };
  const std::string& last = dropPath.back();
  Node* parent = node->parent();
  const DropPath parentPath(dropPath.begin(), dropPath.end() - 1);
  if (!last.empty()) {
    // After T: the row whose previous sibling is T.
    if (node->idPath().size() != dropPath.size()) return false;
    utils::Vector<Node*>* siblings = &roots;
    if (dropPath.size() > 1) {
      if (!parent || parent->idPath() != parentPath) return false;
      siblings = parent->children();
    } else if (parent) {
      return false;
    }
    if (std::count_if(siblings->begin(), siblings->end(), [](Node* n) { return n; }) < 2) return false;
    Node* previous = nullptr;
    for (Node* n : *siblings) {
      if (n == node) break;
      if (n) previous = n;
    }
    return previous && previous != node && previous->id() == last;
  }
  // First at the top.
  if (dropPath.size() == 1) return firstIn(roots) == node;
  // First among the children of the path before the empty element.
  if (!parent || parent->idPath() != parentPath) return false;
  return firstIn(*parent->children()) == node;
}

// The drag and release machinery of a tree peer: `tree` is the peer,
// `view` its toolkit view (neither owned).
template <class Node, class View>
class __WinMfcTreeDrag {
 public:
  __WinMfcTreeDrag(CTreeCtrl* tree, View* view) : tree_(tree), view_(view) {}
  ~__WinMfcTreeDrag() { __endRowDrag(images_); }

  Node* entryOf(HTREEITEM item) const {
    if (!item) return nullptr;
    TVITEMW record{};
    record.mask = TVIF_HANDLE | TVIF_PARAM;
    record.hItem = item;
    if (!tree_->SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record))) return nullptr;
    return reinterpret_cast<Node*>(record.lParam);
  }
  HTREEITEM itemAt(const CPoint& point) const {
    TVHITTESTINFO hit{};
    hit.pt = point;
    return tree_->HitTest(&hit);
  }
  DropPath dropPathAtPoint(const CPoint& point) const {
    return __treeDropPath<Node>(*tree_, point, [this](HTREEITEM item) { return entryOf(item); });
  }
  // Whether the drop line goes along the top of `node`'s row now.
  bool dropLineAbove(Node* node) const {
    return dragging_ && !dropPath_.empty() && __treeDropLineAbove(*view_->entries(), dropPath_, node);
  }

  bool isDragging() const { return dragging_; }
  const DropPath& dropPath() const { return dropPath_; }
  int dragImageWidth() const { return images_ ? imageWidth_ : 0; }

  // A left press: the control never sees it, so a drag is detected here
  // until the release. The pressed row is kept by its id path: what runs
  // before the drag starts (the press's click callback) may move, remove or
  // rebuild the rows, and a rebuilt item's handle may name another row.
  void press(const CPoint& point) {
    const Node* entry = entryOf(itemAt(point));
    pressPath_ = entry ? entry->idPath() : DropPath();
    clickPath_ = pressPath_;
    pressPoint_ = point;
  }
  // The row a double click at `point` acts on: the row the press before it
  // landed on, where that row is now (the press's click callback may have
  // moved it; null once it is gone), else the row under the pointer.
  HTREEITEM doubleClickedRow(const CPoint& point) const {
    return clickPath_.empty() ? itemAt(point) : rowAgain(itemAt(point), clickPath_);
  }
  // A move: starts a drag past the system's drag distance from the press,
  // then follows the pointer and offers the drop place; false once the
  // potential-reorder callback deleted the view (nothing of it, nor of this
  // peer, touched after).
  bool move(UINT flags, const CPoint& point) {
    if (!dragging_ && !pressPath_.empty() && __startsDrag(flags, pressPoint_, point)) {
      // The pressed row where it is now, or nothing once it is gone.
      HTREEITEM item = rowAgain(itemAt(pressPoint_), pressPath_);
      pressPath_.clear();
      if (item) begin(item, pressPoint_);
    }
    if (!dragging_ || !images_) return true;
    CPoint screen = point;
    tree_->ClientToScreen(&screen);
    ::ImageList_DragMove(screen.x, screen.y);
    if (dragPath_.empty() || !view_->hasEntry(dragPath_)) return true;
    dropPath_.clear();
    const DropPath target = dropPathAtPoint(point);
    if (target.empty()) {
      tree_->Invalidate(FALSE);
      return true;
    }
    dropPath_ = target;
    bool ran = false;
    if (!view_->standsThrough([&] { ran = view_->potentialReorder(dragPath_, dropPath_); })) return false;
    if (ran) tree_->Invalidate(FALSE);
    return true;
  }
  // TVN_BEGINDRAGW, or a press dragged far enough: a picture of the row as
  // wide as the view at the UI scale follows the pointer.
  void begin(HTREEITEM item, const CPoint& point) {
    dragging_ = false;
    Node* entry = view_ && view_->isReorderable() && !view_->entries()->empty() ? entryOf(item) : nullptr;
    if (!entry) return;
    dragPath_ = entry->idPath();
    RECT R{};
    tree_->GetItemRect(item, &R, TRUE);
    Window* window = view_->window();
    const double s = window ? view_->scaleFactor(window) : 1.0;
    CPoint at = point;
    tree_->ClientToScreen(&at);
    __endRowDrag(images_);
    imageWidth_ = static_cast<int>(utils::round(view_->frame().size.width * s));
    images_ = __beginRowDrag(tree_, R, imageWidth_, at);
    if (!images_) return;
    dragging_ = true;
    dropPath_ = dragPath_;
    tree_->SetCapture();
  }
  // The tree's window goes (WM_DESTROY): a drag running ends without a drop,
  // its picture off the screen, and a press watched for a drag is
  // forgotten. The view may have taken the tree out of its window from the
  // drag's own callback; no release comes to this tree any more.
  void cancel() {
    pressPath_.clear();
    if (dragging_ && view_) view_->endPotentialReorder();
    __cancelRowDrag(tree_, dragging_, images_);
  }
  // The release after the control's own handling: selects and focuses the
  // pressed row where it is now (the row under the pointer for a release
  // of no press here), toggles it within `strip` points of the left edge
  // (reporting every toggle), and ends a drag.
  void release(const CPoint& point, double strip) {
    const DropPath pressed = pressPath_;
    pressPath_.clear();
    if (dragging_) {
      // A release that ends a drag drops the row first; then the row
      // dragged is selected where the drop (the client's reorder) put it,
      // the entry it is or else the row of its id path, and without it the
      // selection stays as it was. Where the program collapsed a row over
      // it meanwhile, the collapsed row is selected: selecting a hidden row
      // would open its parents, an expansion the user never made. The row
      // under the pointer is only where it was dropped: nothing opens or
      // closes there. A release outside the tree drops nothing and selects
      // nothing.
      const Node* dragged = view_->entryWithIDPath(dragPath_);
      CPoint screen = point;
      tree_->ClientToScreen(&screen);
      const bool overTree = ::WindowFromPoint(screen) == tree_->GetSafeHwnd();
      if (!end(point) || !overTree || view_->shownControl() != tree_) return;
      HTREEITEM item = itemOf(dragged);
      if (HTREEITEM again = item ? nullptr : rowAgain(nullptr, dragPath_)) item = again;
      if (item) selectReleased(shownRow(item));
      return;
    }
    if (HTREEITEM item = pressed.empty() ? itemAt(point) : rowAgain(itemAt(point), pressed)) {
      const Node* clicked = entryOf(item);
      const DropPath path = clicked ? clicked->idPath() : DropPath();
      // The program may have collapsed a row over the pressed one while
      // the button was down: that row is selected, and nothing hidden
      // toggles.
      selectReleased(shownRow(item));
      // A tree let go of toggles nothing more.
      const bool current = view_->shownControl() == tree_;
      HTREEITEM row =
          current && point.x < strip * view_->scaleFactor(view_->window()) ? rowAgain(itemAt(point), path) : nullptr;
      if (row && shownRow(row) == row) {
        // The control reports a toggle made by TVM_EXPAND only the first
        // time the item opens: every toggle is reported from here instead.
        const bool before = (tree_->GetItemState(row, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        toggling_ = true;
        tree_->SendMessage(TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(row));
        toggling_ = false;
        const bool after = (tree_->GetItemState(row, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        if (before != after) view_->reportExpansion(entryOf(row), after);
      }
    }
  }
  // Selects the row a release ends on, as the user's selection, and gives
  // the focus to the tree, unless its own label editor holds it (the
  // release that ends a double click which opened the editor). The
  // selection's callback may have taken the view out, made its control
  // again or hidden its window: the focus goes to the control the view has
  // now, while it shows.
  void selectReleased(HTREEITEM item) {
    tree_->SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    const auto editor = reinterpret_cast<HWND>(tree_->SendMessage(TVM_GETEDITCONTROL));
    if (!editor || ::GetFocus() != editor) view_->focusShownControl();
  }
  // The mouse messages of the tree peer, reported to the view, its moves
  // and leaves through `mouse`. A left press (which the control never
  // sees) ends an open label edit first, then starts the drag's watch and
  // runs `pressed(point)`; a left
  // release, while the view has a window (and the toolkit state, with
  // `releaseNeedsToolkit`), lets the control have it first through
  // `controlFirst()`, then goes to `release` with `strip`; a double click
  // goes to `doubleClicked(point)`. Those are taken whole: true, *result 0,
  // as is a move whose drag's callback deleted the view. False for what
  // goes on to the control.
  template <class Pressed, class ControlFirst, class DoubleClicked>
  bool mouseMessage(__WinMfcMouseReporter& mouse, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result,
                    double strip, bool releaseNeedsToolkit, Pressed pressed, ControlFirst controlFirst,
                    DoubleClicked doubleClicked) {
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const auto flags = static_cast<UINT>(wParam);
    switch (message) {
      case WM_CAPTURECHANGED:
        // Another window took the pointer (the tree disabled or hidden, a
        // dialog come up): the drag ends without a drop.
        if (dragging_) {
          cancel();
          tree_->Invalidate(FALSE);
        }
        break;
      case WM_LBUTTONDOWN:
        if (__endEditBeforePress(tree_, reinterpret_cast<HWND>(tree_->SendMessage(TVM_GETEDITCONTROL)), view_)) {
          view_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags));
          press(point);
          pressed(point);
        }
        if (result) *result = 0;
        return true;
      case WM_LBUTTONUP:
        if (!view_->window() || (releaseNeedsToolkit && !uiGlobals())) break;
        view_->mouseUp(mouseModifiers(flags));
        controlFirst();
        release(point, strip);
        if (result) *result = 0;
        return true;
      case WM_LBUTTONDBLCLK:
        // The second press of a double click: its release, like the
        // first's, goes to the row pressed first.
        pressPath_ = clickPath_;
        doubleClicked(point);
        if (result) *result = 0;
        return true;
      case WM_RBUTTONDOWN:
        view_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags));
        break;
      case WM_RBUTTONUP:
        view_->mouseUp(mouseModifiers(flags));
        break;
      case WM_MOUSEMOVE:
        if (!view_->window()) break;
        mouse.mouseMove(tree_, view_, flags, point);
        if (!move(flags, point)) {
          if (result) *result = 0;
          return true;
        }
        break;
      case WM_MOUSELEAVE:
        mouse.mouseLeave(tree_, view_);
        break;
      default:
        break;
    }
    return false;
  }
  // TVN_ITEMEXPANDED: the row's flag and the view's report, except for the
  // toggles the release reports itself.
  void expanded(NMHDR* header) {
    auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
    if (!view_ || !tree || toggling_ || !uiGlobals()) return;
    view_->reportExpansion(reinterpret_cast<Node*>(tree->itemNew.lParam), tree->action == TVE_EXPAND);
  }

 private:
  // A row found again by its id path once a callback may have rebuilt the
  // items (a mirror refreshed from its source, a click callback): `item`
  // (a row under the pointer) when it still has the path, else the row of
  // that path; null for none.
  HTREEITEM rowAgain(HTREEITEM item, const DropPath& path) const {
    if (const Node* entry = entryOf(item))
      if (entry->idPath() == path) return item;
    return path.empty() ? nullptr : itemOf(view_->entryWithIDPath(path));
  }
  // The row that shows for `item`: the item itself, or the outermost
  // collapsed row on its way.
  HTREEITEM shownRow(HTREEITEM item) const {
    HTREEITEM shown = item;
    for (HTREEITEM parent = tree_->GetParentItem(item); parent; parent = tree_->GetParentItem(parent))
      if (!(tree_->GetItemState(parent, TVIS_EXPANDED) & TVIS_EXPANDED)) shown = parent;
    return shown;
  }
  // The item whose parameter is `node`, searched depth first; null for
  // none.
  HTREEITEM itemOf(const Node* node) const {
    if (!node) return nullptr;
    std::vector<HTREEITEM> pending{reinterpret_cast<HTREEITEM>(tree_->SendMessage(TVM_GETNEXTITEM, TVGN_ROOT, 0))};
    while (!pending.empty()) {
      HTREEITEM item = pending.back();
      pending.pop_back();
      if (!item) continue;
      if (entryOf(item) == node) return item;
      pending.push_back(
          reinterpret_cast<HTREEITEM>(tree_->SendMessage(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))));
      pending.push_back(
          reinterpret_cast<HTREEITEM>(tree_->SendMessage(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))));
    }
    return nullptr;
  }

  // Ends the drag and drops the row; false once the reorder callback
  // deleted the view (nothing of it, nor of this peer, touched after).
  bool end(const CPoint& point) {
    // No drag runs as the pointer goes back: its loss is this end's own.
    dragging_ = false;
    ::ReleaseCapture();
    __endRowDrag(images_);
    CPoint screen = point;
    tree_->ClientToScreen(&screen);
    if (::WindowFromPoint(screen) == tree_->GetSafeHwnd() && view_->isReorderable() && view_->isReorderAccepted() &&
        !view_->entries()->empty() && !dragPath_.empty()) {
      if (Node* entry = view_->entryWithIDPath(dragPath_)) {
        const DropPath source = entry->idPath();
        const DropPath target = dropPathAtPoint(point);
        if (!target.empty() && !view_->standsThrough([&] { view_->reorder(source, target); })) return false;
      }
    }
    view_->endPotentialReorder();
    tree_->Invalidate(FALSE);
    return true;
  }

  CTreeCtrl* tree_;
  View* view_;
  CImageList* images_ = nullptr;
  int imageWidth_ = 0;
  bool dragging_ = false;
  DropPath dragPath_;
  DropPath dropPath_;
  DropPath pressPath_;  // the pressed row's, until the release or the drag
  DropPath clickPath_;  // the last left press's row's, past its release
  CPoint pressPoint_;
  bool toggling_ = false;
};

}  // namespace pui
}  // namespace qdn
