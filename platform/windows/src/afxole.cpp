// OLE drag and drop: data sources, drop sources, drop targets registered
// per window, and the drag loop.

#include <afxole.h>
#include <winauto.h>

#include <cstring>
#include <map>
#include <mutex>

#include "afxinternal.h"
#include "wintext.h"
#include "winstate.h"

namespace {

// Held just for lookups and edits of the map, not while a target's handlers run. It is not
// recursive, so a handler can call Register or Revoke without locking itself out.
std::mutex gTargetMutex;
// Made on the heap and not deleted, so a target destroyed during program exit can still reach the
// map through Revoke.
std::map<HWND, COleDropTarget*>& targets() {
  static auto* m = new std::map<HWND, COleDropTarget*>;
  return *m;
}

// The drop target for a point's window: the window's own, else its
// nearest ancestor's.
COleDropTarget* targetFor(HWND window, HWND& owner) {
  std::lock_guard<std::mutex> lock(gTargetMutex);
  // GetParent gives the owner for a popup window, so the climb stops at the first window without
  // WS_CHILD. Otherwise a drop over a dialog would land in the target of the window behind it.
  for (HWND h = window; h; h = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr) {
    auto it = targets().find(h);
    if (it != targets().end()) {
      // The owner is the registered window, which may be an ancestor of the one asked about. Hover
      // converts its coordinates to that window.
      owner = h;
      return it->second;
    }
  }
  owner = nullptr;
  return nullptr;
}

// GetKeyState sets the top bit of its SHORT while a key is down, hence the tests for a negative
// value. The state follows the messages the thread has taken, so DoDragDrop sees a button's
// release once its message is read.
DWORD keyState() {
  DWORD keys = 0;
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  return keys;
}

// The caller owns the copy and the source block stays as it was. An empty or invalid block, whose
// size is 0, gives null.
HGLOBAL copyBlock(HGLOBAL block) {
  const SIZE_T size = GlobalSize(block);
  if (!size) return nullptr;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!copy) return nullptr;
  const void* from = GlobalLock(block);
  std::memcpy(GlobalLock(copy), from, size);
  GlobalUnlock(copy);
  GlobalUnlock(block);
  return copy;
}

// The target under the pointer during a drag, and what it answered.
struct Hover {
  COleDropTarget* target = nullptr;
  HWND window = nullptr;
  // Already cut down to what the source allows, so drop() can pass it on unchanged.
  DROPEFFECT effect = DROPEFFECT_NONE;
  // In client coordinates of `window`; drop() uses the point of the last move.
  CPoint point;

  void leave() {
    // Told before the fields are cleared, as the call still needs the window.
    if (target) target->OnDragLeave(CWnd::FromHandle(window));
    target = nullptr;
    window = nullptr;
    effect = DROPEFFECT_NONE;
  }

  // The pointer is at a screen point: enter, go over or leave targets.
  void moveTo(POINT screen, COleDataObject& data, DWORD allowed) {
    HWND owner = nullptr;
    COleDropTarget* next = targetFor(WindowFromPoint(screen), owner);
    if (next != target || owner != window) {
      // The old target hears that the drag left before the new one hears that it entered.
      leave();
      if (!next) return;
      target = next;
      window = owner;
      point = screen;
      ScreenToClient(window, &point);
      // The mask drops effects the source did not offer: with copy and move allowed (1 | 2 = 3),
      // an answer of link (4) gives 4 & 3 = 0, which is DROPEFFECT_NONE.
      effect = target->OnDragEnter(CWnd::FromHandle(window), &data, keyState(), point) & allowed;
      return;
    }
    if (!target) return;
    point = screen;
    ScreenToClient(window, &point);
    effect = target->OnDragOver(CWnd::FromHandle(window), &data, keyState(), point) & allowed;
  }

  // The drop: the effect taken, none when refused.
  DROPEFFECT drop(COleDataObject& data) {
    if (!target) return DROPEFFECT_NONE;
    // A refused drop ends as a leave, so the target can take down whatever it shows during a drag.
    if (effect == DROPEFFECT_NONE) {
      leave();
      return DROPEFFECT_NONE;
    }
    // OnDrop stands in for OnDragLeave here. The result is the effect agreed on during the last
    // move, or none when the target returns FALSE.
    const DROPEFFECT result = target->OnDrop(CWnd::FromHandle(window), &data, effect, point) ? effect : DROPEFFECT_NONE;
    target = nullptr;
    return result;
  }
};

}  // namespace

namespace qdnwin::afx {

// A destroyed window takes its drop target's registration with it.
void forgetDropTarget(HWND window) {
  std::lock_guard<std::mutex> lock(gTargetMutex);
  auto it = targets().find(window);
  if (it == targets().end()) return;
  // Register refuses a target that still has a handle, so clearing it lets the same object serve
  // another window.
  it->second->m_hWnd = nullptr;
  targets().erase(it);
}

}  // namespace qdnwin::afx

BOOL AfxOleInit() { return TRUE; }

// --- Data objects and sources ----------------------------------------------------

QDNWIN_REFUSABLE BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, LPFORMATETC) const {
  QDNWIN_CANNOT_FAIL("COleDataObject::IsDataAvailable");
  return m_source && m_source->cachedBlock(format) ? TRUE : FALSE;
}

QDNWIN_REFUSABLE HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, LPFORMATETC) const {
  QDNWIN_CANNOT_FAIL("COleDataObject::GetGlobalData");
  HGLOBAL block = m_source ? m_source->cachedBlock(format) : nullptr;
  // The caller must free what it gets; the block in the cache still belongs to the data source.
  return block ? copyBlock(block) : nullptr;
}

COleDataSource::~COleDataSource() { Empty(); }

// The data source takes the block over and frees it later. A null block is ignored and leaves an
// earlier one for the format in place.
QDNWIN_REFUSABLE void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC) {
  QDNWIN_CANNOT_FAIL("COleDataSource::CacheGlobalData");
  if (!block) return;
  auto it = m_blocks.find(format);
  // Caching the same handle again must not free it, since the map goes on holding it.
  if (it != m_blocks.end() && it->second != block) GlobalFree(it->second);
  m_blocks[format] = block;
}

void COleDataSource::Empty() {
  for (auto& [format, block] : m_blocks) GlobalFree(block);
  m_blocks.clear();
}

// The block is lent: it is good until the format is cached anew or Empty runs.
HGLOBAL COleDataSource::cachedBlock(CLIPFORMAT format) const {
  auto it = m_blocks.find(format);
  return it == m_blocks.end() ? nullptr : it->second;
}

QDNWIN_REFUSABLE DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, LPCRECT, COleDropSource* dropSource) {
  QDNWIN_CANNOT_FAIL("COleDataSource::DoDragDrop");
  COleDropSource standard;
  COleDropSource* source = dropSource ? dropSource : &standard;
  COleDataObject data(this);
  // The drag has the mouse now: whoever held the capture loses it.
  if (GetCapture()) ReleaseCapture();
  Hover hover;
  POINT cursor{};
  GetCursorPos(&cursor);
  // Entering the target under the pointer first gives the drag an effect even if it ends before a
  // message arrives.
  hover.moveTo(cursor, data, effects);
  BOOL escape = FALSE;
  for (;;) {
    // Asked before waiting for a message, so with the standard source a drag begun with no button
    // down drops at once.
    const SCODE go = source->QueryContinueDrag(escape, keyState());
    if (go == DRAGDROP_S_DROP) return hover.drop(data);
    if (go == DRAGDROP_S_CANCEL) {
      hover.leave();
      return DROPEFFECT_NONE;
    }
    source->GiveFeedback(hover.effect);
    // The drag takes the mouse and the keys; everything else goes on.
    MSG msg{};
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT was taken out of the queue here; it is posted again so that the loop outside the
      // drag ends too.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      hover.leave();
      return DROPEFFECT_NONE;
    }
    // Mouse messages are used up here and not dispatched. A button's release needs no case of its
    // own: the next QueryContinueDrag sees it in keyState().
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
      hover.moveTo(msg.pt, data, effects);
      continue;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      if (msg.wParam == VK_ESCAPE) escape = TRUE;
      else hover.moveTo(msg.pt, data, effects);  // a modifier may change the effect
      continue;
    }
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// --- Drop sources -------------------------------------------------------------------

QDNWIN_REFUSABLE SCODE COleDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
  QDNWIN_CANNOT_FAIL("COleDropSource::QueryContinueDrag");
  // Escape is tested first, so it cancels even when the buttons are up by then.
  if (escapePressed) return DRAGDROP_S_CANCEL;
  // Either button keeps the drag going. With just Shift held the state is MK_SHIFT, neither button
  // bit is set, and the drag drops.
  if (!(keyState & (MK_LBUTTON | MK_RBUTTON))) return DRAGDROP_S_DROP;
  return S_OK;
}

QDNWIN_REFUSABLE SCODE COleDropSource::GiveFeedback(DROPEFFECT) {
  QDNWIN_CANNOT_FAIL("COleDropSource::GiveFeedback");
  return DRAGDROP_S_USEDEFAULTCURSORS;
}

QDNWIN_REFUSABLE BOOL COleDropSource::OnBeginDrag(CWnd*) {
  QDNWIN_CANNOT_FAIL("COleDropSource::OnBeginDrag");
  return TRUE;
}

// --- Drop targets -------------------------------------------------------------------

COleDropTarget::~COleDropTarget() { Revoke(); }

QDNWIN_REFUSABLE BOOL COleDropTarget::Register(CWnd* window) {
  QDNWIN_CAN_FAIL("COleDropTarget::Register", FALSE, ERROR_NOT_ENOUGH_MEMORY);
  HWND h = window ? window->GetSafeHwnd() : nullptr;
  // One target serves one window at a time; it must be revoked before it is registered elsewhere.
  if (!h || !IsWindow(h) || m_hWnd) return FALSE;
  std::lock_guard<std::mutex> lock(gTargetMutex);
  // A window keeps its first target; a second registration fails and changes nothing.
  if (targets().count(h)) return FALSE;
  targets()[h] = this;
  m_hWnd = h;
  return TRUE;
}

// Also run by the destructor, and a second call does nothing.
QDNWIN_REFUSABLE void COleDropTarget::Revoke() {
  QDNWIN_CANNOT_FAIL("COleDropTarget::Revoke");
  std::lock_guard<std::mutex> lock(gTargetMutex);
  if (!m_hWnd) return;
  auto it = targets().find(m_hWnd);
  if (it != targets().end() && it->second == this) targets().erase(it);
  m_hWnd = nullptr;
}

// The base class refuses drags. As the effect stays none, Hover::drop does not get as far as
// OnDrop unless a derived class answers otherwise.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

QDNWIN_REFUSABLE void COleDropTarget::OnDragLeave(CWnd*) {
  QDNWIN_CANNOT_FAIL("COleDropTarget::OnDragLeave");
}

// --- Automation -------------------------------------------------------------------

namespace winauto {

// The point is in client coordinates of `window`, but the target is looked up from the window on
// top at that place on the screen.
DWORD dropText(HWND window, int x, int y, const std::string& text) {
  const std::u16string wide = qdnwin::toUtf16(text);
  // One unit more for the terminating zero: "ab" takes 3 units, 6 bytes.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(char16_t));
  if (!block) return DROPEFFECT_NONE;
  std::memcpy(GlobalLock(block), wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
  GlobalUnlock(block);
  COleDataSource source;
  // From here the block belongs to `source`, which frees it on the early return below as well.
  source.CacheGlobalData(CF_UNICODETEXT, block);
  COleDataObject data(&source);
  POINT screen{x, y};
  if (!ClientToScreen(window, &screen)) return DROPEFFECT_NONE;
  // From outside the program: the drag enters at the point, moves over it
  // and drops there.
  Hover hover;
  const DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  hover.moveTo(screen, data, allowed);
  // On the same target the second call becomes OnDragOver, whose answer replaces the one from
  // OnDragEnter.
  hover.moveTo(screen, data, allowed);
  return hover.drop(data);
}

}  // namespace winauto
