// The tree view ("SysTreeView32"): items in a hierarchy, expanded and
// collapsed by calls, clicks and keys, one selected item (the caret),
// hit tests and item rectangles, custom drawing over items drawn in the
// plain light theme (indentation, dotted lines, +/- buttons), label editing
// (TVM_EDITLABELW, F2, a click on the selected item's label), drags and the
// vertical scroll bar. Notifications go to the parent synchronously, in the
// ANSI or the wide form as the parent asked (WM_NOTIFYFORMAT).

#include <commctrl.h>
#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commonctrl.h"
#include "winstate.h"

using qdnwin::controlData;
using qdnwin::controlStyle;

struct _TREEITEM {
  std::u16string text;
  LPARAM lParam = 0;
  int children = 0;  // TVIF_CHILDREN as given (I_CHILDRENCALLBACK is not kept)
  bool childrenGiven = false;
  UINT state = 0;
  _TREEITEM* parent = nullptr;
  std::vector<_TREEITEM*> kids;
};

namespace {

using Node = _TREEITEM;

constexpr int kIndent = 19;
// The timer that starts editing after a click on the selected item's
// label, unless a double click comes first.
constexpr UINT_PTR kEditTimer = 0x7E11;

struct TreeData {
  Node root;
  std::set<Node*> items;
  Node* caret = nullptr;
  HFONT font = nullptr;
  COLORREF background = RGB(255, 255, 255);
  bool ansi = false;  // the parent wants the ANSI notifications
  bool pressed = false;
  bool dragging = false;
  Node* pressItem = nullptr;
  POINT pressAt{};
  qdnwin::LabelEditor editor;
  Node* editing = nullptr;
  double scale = qdnwin::glyphScale();  // of the buttons and the indentation
  // The selected item whose label was pressed while the tree had the
  // focus: its release starts the edit timer.
  Node* editOnRelease = nullptr;
  Node* editPending = nullptr;
  ~TreeData() {
    for (Node* n : items) delete n;
  }
};

bool hasChildren(const Node* n) { return !n->kids.empty() || (n->childrenGiven && n->children != 0); }

bool expanded(const Node* n) { return (n->state & TVIS_EXPANDED) != 0; }

// The items shown, in order, with their depths.
struct Shown {
  Node* node;
  int level;
};
void collect(Node* parent, int level, std::vector<Shown>& out) {
  for (Node* k : parent->kids) {
    out.push_back({k, level});
    if (expanded(k)) collect(k, level + 1, out);
  }
}
std::vector<Shown> shownTreeRows(TreeData& d) {
  std::vector<Shown> out;
  collect(&d.root, 0, out);
  return out;
}

int indexOf(const std::vector<Shown>& rows, const Node* n) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].node == n) return static_cast<int>(i);
  return -1;
}

int itemHeight(TreeData& d) { return qdnwin::lineHeight(d.font) + 4; }

int indentOf(const TreeData& d) { return qdnwin::glyphPixels(kIndent, d.scale); }

int topIndex(HWND window) { return GetScrollPos(window, SB_VERT); }

int pageRows(HWND window, TreeData& d) {
  RECT client{};
  GetClientRect(window, &client);
  return std::max(1, client.bottom / itemHeight(d));
}

// Whether the control still keeps the record `d`: a handler of a
// notification may have destroyed it.
bool treeAlive(HWND window, const TreeData* d) { return d && controlData<TreeData>(window) == d; }

void endTreeEdit(HWND window, bool keep);

// Ends an open label edit, keeping its text as a loss of the focus does,
// before the rows move under the editor or the selection changes. False
// when the control went while the edit ended.
bool endEditFirst(HWND window) {
  TreeData* d = controlData<TreeData>(window);
  if (d && d->editor.isOpen()) endTreeEdit(window, true);
  return treeAlive(window, d);
}

// The bar's range and page; the bar is shown only while rows overflow. A
// range that moves the first row shown (a taller tree, fewer rows) is a
// scroll, so an open edit ends first. False when the control went while
// the edit ended.
bool updateTreeScrollBar(HWND window, TreeData& d) {
  const int count = static_cast<int>(shownTreeRows(d).size()), page = pageRows(window, d);
  const int top = topIndex(window);
  if (std::clamp(top, 0, std::max(0, count - page)) != top && !endEditFirst(window)) return false;
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, std::max(0, count - 1), static_cast<UINT>(page), 0, 0};
  SetScrollInfo(window, SB_VERT, &si, TRUE);
  qdnwin::showVerticalBar(window, count > page);
  return true;
}

// Where an item's parts lie on row `row` at depth `level`.
struct Parts {
  RECT row;
  RECT button;  // the cell of the button and the lines
  RECT label;
};
Parts partsOf(HWND window, TreeData& d, const Node* n, int row, int level) {
  RECT client{};
  GetClientRect(window, &client);
  const int height = itemHeight(d);
  const int y = (row - topIndex(window)) * height;
  const int depth = level + ((controlStyle(window) & TVS_LINESATROOT) ? 1 : 0);
  const int x = depth * indentOf(d);
  Parts p;
  p.row = RECT{0, y, client.right, y + height};
  p.button = RECT{x - indentOf(d), y, x, y + height};
  p.label = RECT{x + 2, y, x + 2 + qdnwin::textWidth(d.font, n->text) + 6, y + height};
  return p;
}

Node* valid(TreeData& d, HTREEITEM h) { return d.items.count(h) ? h : nullptr; }

void fillItem(const Node* n, TVITEMW& out) {
  out.hItem = const_cast<Node*>(n);
  if (!n) return;
  out.state = n->state;
  out.lParam = n->lParam;
  out.pszText = nullptr;
}

// Sends a tree notification in the form the parent wants.
LRESULT notifyTree(HWND window, TreeData& d, UINT wide, UINT ansi, NMTREEVIEWW& n) {
  return qdnwin::notifyParent(window, d.ansi ? ansi : wide, n);
}

bool selectTreeItem(HWND window, TreeData& d, Node* n, UINT action);

// Expands, collapses or toggles; `notify` sends the expanding and expanded
// notifications (a call's expansion sends them only until the item has been
// expanded once). False when refused, nothing to do or the control went
// (treeAlive tells which).
bool expand(HWND window, TreeData& d, Node* n, UINT code, bool notify) {
  if (!n) return false;
  code &= 3;
  const bool open = code == TVE_TOGGLE ? !expanded(n) : code == TVE_EXPAND;
  if (open == expanded(n)) return false;
  if (open && !hasChildren(n)) return false;
  const bool tell = notify || !(n->state & TVIS_EXPANDEDONCE);
  NMTREEVIEWW record{};
  record.action = open ? TVE_EXPAND : TVE_COLLAPSE;
  fillItem(n, record.itemNew);
  record.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  if (tell && notifyTree(window, d, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDINGA, record)) return false;
  if (!treeAlive(window, &d) || !valid(d, n)) return false;
  if (open) n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  else n->state &= ~static_cast<UINT>(TVIS_EXPANDED);
  // A collapse that hides the caret moves it to the collapsed item.
  if (!open && d.caret)
    for (Node* p = d.caret->parent; p; p = p->parent)
      if (p == n) {
        if (!selectTreeItem(window, d, n, TVC_UNKNOWN) && (!treeAlive(window, &d) || !valid(d, n))) return false;
        break;
      }
  if (!updateTreeScrollBar(window, d)) return false;
  InvalidateRect(window, nullptr, TRUE);
  fillItem(n, record.itemNew);
  if (tell) notifyTree(window, d, TVN_ITEMEXPANDEDW, TVN_ITEMEXPANDEDA, record);
  return true;
}

// Shows row `top` first. An open label editor would be left over another
// row, so the edit ends first. False when the control went while the edit
// ended.
bool scrollTreeTo(HWND window, int top) {
  TreeData* d = controlData<TreeData>(window);
  if (!d) return false;
  const int count = static_cast<int>(shownTreeRows(*d).size());
  top = std::clamp(top, 0, std::max(0, count - pageRows(window, *d)));
  if (top == topIndex(window)) return true;
  if (!endEditFirst(window)) return false;
  SetScrollPos(window, SB_VERT, top, TRUE);
  InvalidateRect(window, nullptr, TRUE);
  return true;
}

// Expands the item's ancestors and scrolls it into view. False when the
// control went meanwhile.
bool ensureVisible(HWND window, TreeData& d, Node* n) {
  for (Node* p = n ? n->parent : nullptr; p && p != &d.root; p = p->parent)
    if (!expanded(p) && !expand(window, d, p, TVE_EXPAND, false) && !treeAlive(window, &d)) return false;
  if (n && !valid(d, n)) return true;  // a handler of the expansion deleted it
  const std::vector<Shown> rows = shownTreeRows(d);
  const int i = indexOf(rows, n), top = topIndex(window), page = pageRows(window, d);
  if (i < 0) return true;
  if (i < top && !scrollTreeTo(window, i)) return false;
  if (i >= top + page && !scrollTreeTo(window, i - page + 1)) return false;
  InvalidateRect(window, nullptr, TRUE);
  return true;
}

// Makes `n` (or none) the caret. An open label edit ends first, as a click
// on another item ends it. False when refused, or when the control or the
// item went meanwhile.
bool selectTreeItem(HWND window, TreeData& d, Node* n, UINT action) {
  if (n == d.caret) return true;
  if (!endEditFirst(window) || (n && !valid(d, n))) return false;
  if (n == d.caret) return true;
  NMTREEVIEWW record{};
  record.action = action;
  fillItem(d.caret, record.itemOld);
  fillItem(n, record.itemNew);
  record.itemOld.mask = record.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  if (notifyTree(window, d, TVN_SELCHANGINGW, TVN_SELCHANGINGA, record)) return false;
  if (!treeAlive(window, &d) || (n && !valid(d, n))) return false;
  if (d.caret) d.caret->state &= ~static_cast<UINT>(TVIS_SELECTED);
  d.caret = n;
  if (n) {
    n->state |= TVIS_SELECTED;
    if (!ensureVisible(window, d, n)) return false;
  }
  InvalidateRect(window, nullptr, TRUE);
  fillItem(d.caret, record.itemNew);
  notifyTree(window, d, TVN_SELCHANGEDW, TVN_SELCHANGEDA, record);
  return true;
}

// Whether `n` is `ancestor` or lies under it.
bool isWithin(const Node* n, const Node* ancestor) {
  for (; n; n = n->parent)
    if (n == ancestor) return true;
  return false;
}

// Removes the item and its subtree; an edit of one of them has ended
// before (TVM_DELETEITEM).
void removeNode(TreeData& d, Node* n) {
  for (Node* k : std::vector<Node*>(n->kids)) removeNode(d, k);
  if (d.caret == n) d.caret = nullptr;
  if (d.pressItem == n) d.pressItem = nullptr;
  if (d.editOnRelease == n) d.editOnRelease = nullptr;
  if (d.editPending == n) d.editPending = nullptr;
  auto& siblings = n->parent->kids;
  siblings.erase(std::find(siblings.begin(), siblings.end(), n));
  d.items.erase(n);
  delete n;
}

Node* treeHitTest(HWND window, TreeData& d, POINT p, UINT& flags) {
  RECT client{};
  GetClientRect(window, &client);
  flags = TVHT_NOWHERE;
  if (p.y < 0) {
    flags = TVHT_ABOVE;
    return nullptr;
  }
  if (p.x < 0) flags = TVHT_TOLEFT;
  if (p.x >= client.right) flags = TVHT_TORIGHT;
  if (flags != TVHT_NOWHERE) return nullptr;
  const std::vector<Shown> rows = shownTreeRows(d);
  const int row = topIndex(window) + p.y / itemHeight(d);
  if (row >= static_cast<int>(rows.size())) return nullptr;  // below the last item
  const Shown& s = rows[static_cast<size_t>(row)];
  const Parts parts = partsOf(window, d, s.node, row, s.level);
  if (p.x >= parts.label.right) flags = TVHT_ONITEMRIGHT;
  else if (p.x >= parts.label.left) flags = TVHT_ONITEMLABEL;
  else if (p.x >= parts.button.left && p.x < parts.button.right && (controlStyle(window) & TVS_HASBUTTONS) &&
           hasChildren(s.node) && parts.button.left >= 0)
    flags = TVHT_ONITEMBUTTON;
  else flags = TVHT_ONITEMINDENT;
  return s.node;
}

// --- Painting --------------------------------------------------------------------

void dotted(HDC dc, int x1, int y1, int x2, int y2) {
  const COLORREF gray = RGB(160, 160, 160);
  if (x1 == x2)
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); y += 2) SetPixel(dc, x1, y, gray);
  else
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += 2) SetPixel(dc, x, y1, gray);
}

// A box of 9 pixels at scale 1 with a minus, or a plus when closed, its
// size and strokes in proportion at other scales.
void drawButton(HDC dc, const RECT& cell, bool open, double scale) {
  const int cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
  const int g = std::max(1, qdnwin::glyphPixels(1, scale));
  const int half = qdnwin::glyphPixels(4, scale), arm = qdnwin::glyphPixels(2, scale);
  const RECT box{cx - half, cy - half, cx + half + g, cy + half + g};
  qdnwin::fillSolid(dc, box, RGB(145, 145, 145));
  qdnwin::fillSolid(dc, RECT{box.left + g, box.top + g, box.right - g, box.bottom - g}, RGB(255, 255, 255));
  qdnwin::fillSolid(dc, RECT{cx - arm, cy, cx + arm + g, cy + g}, RGB(0, 0, 0));
  if (!open) qdnwin::fillSolid(dc, RECT{cx, cy - arm, cx + g, cy + arm + g}, RGB(0, 0, 0));
}

LRESULT treeCustomDraw(HWND window, DWORD stage, HDC dc, const RECT& r, Node* n, int level, COLORREF& text, COLORREF& back) {
  NMTVCUSTOMDRAW cd{};
  cd.nmcd.dwDrawStage = stage;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = r;
  cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(n);
  cd.nmcd.uItemState = n && (n->state & TVIS_SELECTED) ? CDIS_SELECTED : 0;
  cd.nmcd.lItemlParam = n ? n->lParam : 0;
  cd.clrText = text;
  cd.clrTextBk = back;
  cd.iLevel = level;
  const LRESULT answer = qdnwin::notifyParent(window, NM_CUSTOMDRAW, cd);
  text = cd.clrText;
  back = cd.clrTextBk;
  return answer;
}

void drawItem(HWND window, TreeData& d, HDC dc, const Shown& s, int row, COLORREF text, COLORREF back) {
  const DWORD style = controlStyle(window);
  const Parts p = partsOf(window, d, s.node, row, s.level);
  const int midY = (p.row.top + p.row.bottom) / 2;
  const bool rootLines = (style & TVS_LINESATROOT) != 0;
  if ((style & TVS_HASLINES) && (s.level > 0 || rootLines)) {
    const int x = (p.button.left + p.button.right) / 2;
    const bool last = s.node->parent->kids.back() == s.node;
    const bool first = s.node->parent == &d.root && s.node->parent->kids.front() == s.node;
    dotted(dc, x, first ? midY : p.row.top, x, last ? midY : p.row.bottom);
    dotted(dc, x, midY, p.button.right, midY);
    // The lines of the ancestors that have later siblings.
    int ax = x - indentOf(d);
    for (Node* a = s.node->parent; a && a != &d.root; a = a->parent, ax -= indentOf(d))
      if (a->parent->kids.back() != a && (a->parent != &d.root || rootLines)) dotted(dc, ax, p.row.top, ax, p.row.bottom);
  }
  if ((style & TVS_HASBUTTONS) && hasChildren(s.node) && (s.level > 0 || rootLines))
    drawButton(dc, p.button, expanded(s.node), d.scale);
  const bool focused = GetFocus() == window;
  const bool selected = (s.node->state & TVIS_SELECTED) && (focused || (style & TVS_SHOWSELALWAYS));
  const RECT selection = (style & TVS_FULLROWSELECT) ? p.row : p.label;
  if (selected) qdnwin::fillSolid(dc, selection, focused ? GetSysColor(COLOR_HIGHLIGHT) : RGB(217, 217, 217));
  else if (back != CLR_DEFAULT) qdnwin::fillSolid(dc, p.label, back);
  const COLORREF ink = selected && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                       : text != CLR_DEFAULT ? text
                                             : GetSysColor(COLOR_WINDOWTEXT);
  qdnwin::drawCellText(dc, d.font, s.node->text, RECT{p.label.left + 3, p.label.top, p.label.right, p.label.bottom}, ink);
}

void paintTree(HWND window, TreeData& d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  qdnwin::fillSolid(dc, client, d.background);
  COLORREF text = CLR_DEFAULT, back = CLR_DEFAULT;
  const LRESULT whole = treeCustomDraw(window, CDDS_PREPAINT, dc, client, nullptr, 0, text, back);
  if (!(whole & CDRF_SKIPDEFAULT)) {
    const std::vector<Shown> rows = shownTreeRows(d);
    const int top = topIndex(window), last = std::min(static_cast<int>(rows.size()), top + pageRows(window, d) + 1);
    for (int i = top; i < last; ++i) {
      const Shown& s = rows[static_cast<size_t>(i)];
      const RECT r = partsOf(window, d, s.node, i, s.level).row;
      COLORREF itemText = CLR_DEFAULT, itemBack = CLR_DEFAULT;
      LRESULT answer = CDRF_DODEFAULT;
      if (whole & CDRF_NOTIFYITEMDRAW)
        answer = treeCustomDraw(window, CDDS_ITEMPREPAINT, dc, r, s.node, s.level, itemText, itemBack);
      if (!(answer & CDRF_SKIPDEFAULT)) drawItem(window, d, dc, s, i, itemText, itemBack);
      if (answer & CDRF_NOTIFYPOSTPAINT) treeCustomDraw(window, CDDS_ITEMPOSTPAINT, dc, r, s.node, s.level, itemText, itemBack);
    }
  }
  if (whole & CDRF_NOTIFYPOSTPAINT) treeCustomDraw(window, CDDS_POSTPAINT, dc, client, nullptr, 0, text, back);
  EndPaint(window, &ps);
}

// --- Label editing ---------------------------------------------------------------

NMTVDISPINFOW editRecord(Node* n, LPWSTR text) {
  NMTVDISPINFOW info{};
  info.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
  info.item.hItem = n;
  info.item.pszText = text;
  info.item.lParam = n->lParam;
  info.item.state = n->state;
  return info;
}

// Opens the editor over the item's label unless the parent refuses
// (TVN_BEGINLABELEDITW answered non-zero); the editor or null.
HWND beginTreeEdit(HWND window, TreeData& d, Node* n) {
  d.editPending = nullptr;
  KillTimer(window, kEditTimer);
  if (!n || !(controlStyle(window) & TVS_EDITLABELS)) return nullptr;
  if (!endEditFirst(window) || !valid(d, n) || !ensureVisible(window, d, n) || !valid(d, n)) return nullptr;
  std::u16string text = n->text;
  if (!d.editor.create(window, text, d.font, endTreeEdit)) return nullptr;
  d.editing = n;
  NMTVDISPINFOW info = editRecord(n, text.data());
  const LRESULT refused = qdnwin::notifyParent(window, TVN_BEGINLABELEDITW, info);
  if (!treeAlive(window, &d)) return nullptr;
  if (refused != 0 || !valid(d, n)) {
    d.editing = nullptr;
    d.editor.discard();
    return nullptr;
  }
  const std::vector<Shown> rows = shownTreeRows(d);
  const int i = indexOf(rows, n);
  if (i < 0) {
    d.editing = nullptr;
    d.editor.discard();
    return nullptr;
  }
  d.editor.show(partsOf(window, d, n, i, rows[static_cast<size_t>(i)].level).label);
  return d.editor.window();
}

// Ends the edit: TVN_ENDLABELEDITW with the text when kept (null when
// dropped); a non-zero answer to a kept text makes it the item's label.
void endTreeEdit(HWND window, bool keep) {
  TreeData* d = controlData<TreeData>(window);
  if (!d || !d->editor.isOpen() || !d->editing) return;
  Node* n = d->editing;
  d->editing = nullptr;  // once: the editor's focus loss below comes back here
  std::u16string text = d->editor.text();
  NMTVDISPINFOW info = editRecord(n, keep ? text.data() : nullptr);
  const LRESULT accepted = qdnwin::notifyParent(window, TVN_ENDLABELEDITW, info);
  d = controlData<TreeData>(window);
  if (!d) return;
  if (keep && accepted && valid(*d, n)) {
    n->text = text;
    InvalidateRect(window, nullptr, TRUE);
  }
  d->editor.close(window);
}

// --- Messages ------------------------------------------------------------------------

Node* nextItem(HWND window, TreeData& d, Node* from, UINT code) {
  switch (code) {
    case TVGN_ROOT: return d.root.kids.empty() ? nullptr : d.root.kids.front();
    case TVGN_CARET: return d.caret;
    case TVGN_FIRSTVISIBLE: {
      const std::vector<Shown> rows = shownTreeRows(d);
      const int top = topIndex(window);
      return top < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(top)].node : nullptr;
    }
    case TVGN_LASTVISIBLE: {
      const std::vector<Shown> rows = shownTreeRows(d);
      return rows.empty() ? nullptr : rows.back().node;
    }
    default: break;
  }
  if (!from) return nullptr;
  switch (code) {
    case TVGN_CHILD: return from->kids.empty() ? nullptr : from->kids.front();
    case TVGN_PARENT: return from->parent == &d.root ? nullptr : from->parent;
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      const auto& s = from->parent->kids;
      const auto it = std::find(s.begin(), s.end(), from);
      if (code == TVGN_NEXT) return it + 1 < s.end() ? *(it + 1) : nullptr;
      return it > s.begin() ? *(it - 1) : nullptr;
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      const std::vector<Shown> rows = shownTreeRows(d);
      const int i = indexOf(rows, from) + (code == TVGN_NEXTVISIBLE ? 1 : -1);
      if (indexOf(rows, from) < 0 || i < 0 || i >= static_cast<int>(rows.size())) return nullptr;
      return rows[static_cast<size_t>(i)].node;
    }
    default: return nullptr;
  }
}

void keyDown(HWND window, TreeData& d, WPARAM key) {
  const std::vector<Shown> rows = shownTreeRows(d);
  if (rows.empty()) return;
  const int at = std::max(0, indexOf(rows, d.caret));
  const int last = static_cast<int>(rows.size()) - 1, page = pageRows(window, d);
  auto go = [&](int i) { selectTreeItem(window, d, rows[static_cast<size_t>(std::clamp(i, 0, last))].node, TVC_BYKEYBOARD); };
  Node* n = d.caret;
  switch (key) {
    case VK_UP: go(d.caret ? at - 1 : 0); break;
    case VK_DOWN: go(d.caret ? at + 1 : 0); break;
    case VK_HOME: go(0); break;
    case VK_END: go(last); break;
    case VK_PRIOR: go(at - (page - 1)); break;
    case VK_NEXT: go(at + (page - 1)); break;
    case VK_LEFT:
      if (!n) break;
      if (expanded(n)) expand(window, d, n, TVE_COLLAPSE, true);
      else if (n->parent != &d.root) selectTreeItem(window, d, n->parent, TVC_BYKEYBOARD);
      break;
    case VK_RIGHT:
      if (!n || !hasChildren(n)) break;
      if (!expanded(n)) expand(window, d, n, TVE_EXPAND, true);
      else if (!n->kids.empty()) selectTreeItem(window, d, n->kids.front(), TVC_BYKEYBOARD);
      break;
    case VK_ADD:
      if (n) expand(window, d, n, TVE_EXPAND, true);
      break;
    case VK_SUBTRACT:
      if (n) expand(window, d, n, TVE_COLLAPSE, true);
      break;
    case VK_F2:
      if (n) beginTreeEdit(window, d, n);
      break;
    default: break;
  }
}

LRESULT CALLBACK treeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TreeData* d = controlData<TreeData>(window);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(new TreeData));
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_CREATE: {
      HWND parent = GetParent(window);
      d->ansi = parent && SendMessageW(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(window), NF_QUERY) == NFR_ANSI;
      updateTreeScrollBar(window, *d);
      return 0;
    }
    case WM_NCDESTROY:
      delete d;
      SetWindowLongPtrW(window, 0, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (d) paintTree(window, *d);
      else DefWindowProcW(window, message, wParam, lParam);
      return 0;
    case WM_SIZE:
      if (d) updateTreeScrollBar(window, *d);
      return 0;
    case WM_SETFONT:
      if (d) d->font = reinterpret_cast<HFONT>(wParam);
      if (d) updateTreeScrollBar(window, *d);
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return qdnwin::focusChanged(window, message);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (!d) return 0;
      d->editPending = nullptr;
      KillTimer(window, kEditTimer);
      keyDown(window, *d, wParam);
      return 0;
    case WM_VSCROLL: {
      int top = 0;
      if (d && qdnwin::scrolledTop(wParam, topIndex(window), pageRows(window, *d), static_cast<int>(shownTreeRows(*d).size()), top))
        scrollTreeTo(window, top);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!d) return 0;
      const bool hadFocus = GetFocus() == window;
      // Taking the focus ends an open edit, whose handler may destroy the tree.
      if (!hadFocus) SetFocus(window);
      if (!treeAlive(window, d)) return 0;
      UINT flags = 0;
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      Node* n = treeHitTest(window, *d, p, flags);
      // A press on the label of the item already selected, in a tree that
      // had the focus, edits the label once released (a double click
      // instead cancels that).
      d->editOnRelease = message == WM_LBUTTONDOWN && hadFocus && n && n == d->caret && (flags & TVHT_ONITEMLABEL) &&
                                 (controlStyle(window) & TVS_EDITLABELS)
                             ? n
                             : nullptr;
      // Any later press (a double click too) forgets an edit still waiting.
      d->editPending = nullptr;
      KillTimer(window, kEditTimer);
      d->pressed = message == WM_LBUTTONDOWN;
      d->dragging = false;
      d->pressItem = n;
      d->pressAt = p;
      if (!n) return 0;
      if (flags & TVHT_ONITEMBUTTON) {
        expand(window, *d, n, TVE_TOGGLE, true);
        return 0;
      }
      if ((flags & TVHT_ONITEM) || (controlStyle(window) & TVS_FULLROWSELECT)) selectTreeItem(window, *d, n, TVC_BYMOUSE);
      if (!treeAlive(window, d) || !valid(*d, n)) return 0;
      if (message == WM_LBUTTONDBLCLK) {
        if (!qdnwin::notifyParent(window, NM_DBLCLK) && (flags & TVHT_ONITEM) && treeAlive(window, d) && valid(*d, n))
          expand(window, *d, n, TVE_TOGGLE, true);
      } else {
        qdnwin::notifyParent(window, NM_CLICK);
      }
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!d || !d->pressed || d->dragging || !(wParam & MK_LBUTTON) || !d->pressItem) return 0;
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (!qdnwin::pastDragDistance(d->pressAt, p)) return 0;
      d->dragging = true;
      d->editOnRelease = nullptr;
      if (controlStyle(window) & TVS_DISABLEDRAGDROP) return 0;
      NMTREEVIEWW record{};
      record.action = TVC_BYMOUSE;
      fillItem(d->pressItem, record.itemNew);
      record.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
      record.ptDrag = d->pressAt;
      notifyTree(window, *d, TVN_BEGINDRAGW, TVN_BEGINDRAGA, record);
      return 0;
    }
    case WM_LBUTTONUP:
      if (!d) return 0;
      d->pressed = false;
      if (d->editOnRelease && !d->dragging) {
        d->editPending = d->editOnRelease;
        SetTimer(window, kEditTimer, GetDoubleClickTime(), nullptr);
      }
      d->editOnRelease = nullptr;
      return 0;
    case WM_TIMER:
      if (wParam != kEditTimer) return DefWindowProcW(window, message, wParam, lParam);
      KillTimer(window, kEditTimer);
      if (d && d->editPending && valid(*d, d->editPending)) beginTreeEdit(window, *d, d->editPending);
      return 0;

    case TVM_EDITLABELW:
      return d ? reinterpret_cast<LRESULT>(beginTreeEdit(window, *d, valid(*d, reinterpret_cast<HTREEITEM>(lParam)))) : 0;
    case TVM_GETEDITCONTROL:
      return d ? reinterpret_cast<LRESULT>(d->editor.window()) : 0;
    case TVM_ENDEDITLABELNOW:
      if (!d || !d->editor.isOpen()) return FALSE;
      endTreeEdit(window, wParam == 0);
      return TRUE;

    case TVM_INSERTITEMW: {
      const auto* in = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
      if (!d || !in) return 0;
      Node* parent = in->hParent == TVI_ROOT || !in->hParent ? &d->root : valid(*d, in->hParent);
      if (!parent) return 0;
      auto n = std::make_unique<Node>();
      if ((in->item.mask & TVIF_TEXT) && in->item.pszText) n->text = in->item.pszText;
      if (in->item.mask & TVIF_PARAM) n->lParam = in->item.lParam;
      if (in->item.mask & TVIF_CHILDREN) {
        n->children = in->item.cChildren;
        n->childrenGiven = true;
      }
      if (in->item.mask & TVIF_STATE) n->state = in->item.state & in->item.stateMask & ~static_cast<UINT>(TVIS_SELECTED);
      n->parent = parent;
      auto& kids = parent->kids;
      auto at = kids.end();
      if (in->hInsertAfter == TVI_FIRST) at = kids.begin();
      else if (in->hInsertAfter != TVI_LAST && in->hInsertAfter != TVI_SORT && in->hInsertAfter) {
        const auto after = std::find(kids.begin(), kids.end(), in->hInsertAfter);
        if (after != kids.end()) at = after + 1;
      }
      Node* made = n.release();
      kids.insert(at, made);
      d->items.insert(made);
      updateTreeScrollBar(window, *d);
      InvalidateRect(window, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(made);
    }
    case TVM_DELETEITEM: {
      if (!d) return FALSE;
      const auto h = reinterpret_cast<HTREEITEM>(lParam);
      Node* n = h == TVI_ROOT || !h ? &d->root : valid(*d, h);
      if (!n) return FALSE;
      // An edit of a deleted item is dropped; another ends keeping its text
      // when the deletion scrolls the rows back to the top. Either ends
      // before anything changes, as its handler may destroy the tree.
      if (d->editor.isOpen() && d->editing) {
        const bool dropped = isWithin(d->editing, n);
        if (dropped || topIndex(window) != 0) endTreeEdit(window, !dropped);
        if (!treeAlive(window, d)) return FALSE;
        if (n != &d->root && !valid(*d, n)) return TRUE;  // the handler deleted it
      }
      for (Node* k : std::vector<Node*>(n == &d->root ? n->kids : std::vector<Node*>{n})) removeNode(*d, k);
      SetScrollPos(window, SB_VERT, 0, FALSE);
      updateTreeScrollBar(window, *d);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case TVM_GETCOUNT:
      return d ? static_cast<LRESULT>(d->items.size()) : 0;
    case TVM_GETINDENT:
      return d ? indentOf(*d) : kIndent;
    case TVM_GETITEMW: {
      auto* out = reinterpret_cast<TVITEMW*>(lParam);
      Node* n = d && out ? valid(*d, out->hItem) : nullptr;
      if (!n) return FALSE;
      if (out->mask & TVIF_TEXT) qdnwin::copyText(n->text, out->pszText, out->cchTextMax);
      if (out->mask & TVIF_PARAM) out->lParam = n->lParam;
      if (out->mask & TVIF_STATE) out->state = n->state & out->stateMask;
      if (out->mask & TVIF_CHILDREN) out->cChildren = n->childrenGiven ? n->children : (n->kids.empty() ? 0 : 1);
      return TRUE;
    }
    case TVM_SETITEMW: {
      const auto* in = reinterpret_cast<const TVITEMW*>(lParam);
      Node* n = d && in ? valid(*d, in->hItem) : nullptr;
      if (!n) return FALSE;
      if ((in->mask & TVIF_TEXT) && in->pszText) n->text = in->pszText;
      if (in->mask & TVIF_PARAM) n->lParam = in->lParam;
      if (in->mask & TVIF_CHILDREN) {
        n->children = in->cChildren;
        n->childrenGiven = true;
      }
      if (in->mask & TVIF_STATE) {
        const UINT mask = in->stateMask & ~static_cast<UINT>(TVIS_SELECTED);
        n->state = (n->state & ~mask) | (in->state & mask);
      }
      updateTreeScrollBar(window, *d);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case TVM_GETNEXTITEM:
      return d ? reinterpret_cast<LRESULT>(nextItem(window, *d, valid(*d, reinterpret_cast<HTREEITEM>(lParam)),
                                                    static_cast<UINT>(wParam)))
               : 0;
    case TVM_EXPAND:
      return d && expand(window, *d, valid(*d, reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam), false);
    case TVM_SELECTITEM: {
      if (!d || (wParam & 0xFF) != TVGN_CARET) return FALSE;
      const auto h = reinterpret_cast<HTREEITEM>(lParam);
      Node* n = h ? valid(*d, h) : nullptr;
      if (h && !n) return FALSE;
      return selectTreeItem(window, *d, n, TVC_UNKNOWN);
    }
    case TVM_ENSUREVISIBLE: {
      Node* n = d ? valid(*d, reinterpret_cast<HTREEITEM>(lParam)) : nullptr;
      if (n) ensureVisible(window, *d, n);
      return n != nullptr;
    }
    case TVM_GETVISIBLECOUNT:
      return d ? pageRows(window, *d) : 0;
    case TVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!d || !r) return FALSE;
      Node* n = valid(*d, *reinterpret_cast<HTREEITEM*>(r));
      const std::vector<Shown> rows = shownTreeRows(*d);
      const int i = n ? indexOf(rows, n) : -1;
      if (i < 0) return FALSE;  // not shown: inside a collapsed item
      const Parts p = partsOf(window, *d, n, i, rows[static_cast<size_t>(i)].level);
      *r = wParam ? p.label : p.row;
      return TRUE;
    }
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!d || !info) return 0;
      info->hItem = treeHitTest(window, *d, info->pt, info->flags);
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SETBKCOLOR: {
      if (!d) return 0;
      const COLORREF old = d->background;
      d->background = lParam == static_cast<LPARAM>(-1) ? RGB(255, 255, 255) : static_cast<COLORREF>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

namespace qdnwin {

WNDPROC treeViewProcedure() { return treeProc; }

}  // namespace qdnwin

namespace {

// The middle of an item's label (or, with `button`, of its +/- button), in
// the tree's client coordinates; false when the item is not shown or has
// no button.
bool itemPoint(HWND tree, HTREEITEM item, bool button, POINT& out) {
  // The item goes in the rectangle's first bytes (copied: the two types
  // may not alias).
  RECT label{};
  std::memcpy(&label, &item, sizeof item);
  if (!SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label))) return false;
  out = POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
  if (!button) return true;
  out.x = label.left - 2 - static_cast<int>(SendMessageW(tree, TVM_GETINDENT, 0, 0)) / 2;
  TVHITTESTINFO hit{};
  hit.pt = out;
  SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  return hit.hItem == item && (hit.flags & TVHT_ONITEMBUTTON);
}

}  // namespace

namespace winauto {

bool clickTreeItem(HWND tree, HTREEITEM item) {
  POINT p{};
  return qdnwin::clickItemAt(tree, itemPoint(tree, item, false, p), p, false);
}

bool doubleClickTreeItem(HWND tree, HTREEITEM item) {
  POINT p{};
  return qdnwin::clickItemAt(tree, itemPoint(tree, item, false, p), p, true);
}

bool clickTreeButton(HWND tree, HTREEITEM item) {
  POINT p{};
  return qdnwin::clickItemAt(tree, itemPoint(tree, item, true, p), p, false);
}

bool editTreeLabel(HWND tree, HTREEITEM item, const std::string& utf8) {
  return qdnwin::typeLabelEdit(clickTreeItem(tree, item), utf8);
}

}  // namespace winauto
