// The clipboard: one per process (the host and the plug-in share it), with
// data held in global memory blocks that it owns.

#include <windows.h>
#include <winauto.h>

#include <cstring>
#include <map>
#include <mutex>

#include "winstate.h"
#include "wintext.h"

namespace {

// Keeps one process-wide clipboard as a map from format number to global memory block, with a
// mutex that the functions below take around their use of it. A program thread opens it, empties
// it, sets or gets data and closes it; emptying, setting, getting and closing are refused unless
// the calling thread is the one that opened it. Blocks in the map belong to the clipboard until
// they are replaced or the map is emptied. The winauto functions at the end read, replace or clear
// the contents directly, without opening first.
struct Clipboard {
  std::mutex mutex;
  bool open = false;
  DWORD openThread = 0;
  HWND openWindow = nullptr;
  HWND owner = nullptr;
  std::map<UINT, HANDLE> data;
  std::map<std::u16string, UINT> formats;  // registered names, case ignored
  UINT nextFormat = 0xC000;
};

// Allocated on first use and never deleted, so it outlives the destructors of static objects that
// may still call in at exit.
Clipboard& board() {
  static auto* c = new Clipboard;
  return *c;
}

// Lock held: whether the calling thread has the clipboard open.
bool openedByMe(const Clipboard& c) {
  return c.open && c.openThread == qdnwin::currentThreadId();
}

// The caller holds the lock and decides what becomes of the owner. Clearing the map right after
// the frees leaves no entry naming a freed block.
void freeAll(Clipboard& c) {
  for (auto& [format, block] : c.data) GlobalFree(block);
  c.data.clear();
}

}  // namespace

QDNWIN_REFUSABLE BOOL OpenClipboard(HWND owner) {
  QDNWIN_CAN_FAIL("OpenClipboard", FALSE, ERROR_ACCESS_DENIED);
  if (qdnwin::injectedFailure("OpenClipboard")) return FALSE;
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  // The thread that has it open may open it again, which only replaces the window. Opens are not
  // counted, so a single close ends them.
  if (c.open && !openedByMe(c)) {
    qdnwin::setLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  c.open = true;
  c.openThread = qdnwin::currentThreadId();
  c.openWindow = owner;
  return TRUE;
}

QDNWIN_REFUSABLE BOOL CloseClipboard(void) {
  QDNWIN_CAN_FAIL("CloseClipboard", FALSE, ERROR_CLIPBOARD_NOT_OPEN);
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!openedByMe(c)) return FALSE;
  c.open = false;
  c.openWindow = nullptr;
  return TRUE;
}

QDNWIN_REFUSABLE BOOL EmptyClipboard(void) {
  QDNWIN_CAN_FAIL("EmptyClipboard", FALSE, ERROR_CLIPBOARD_NOT_OPEN);
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!openedByMe(c)) {
    qdnwin::setLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  freeAll(c);
  // Ownership passes to the window named at opening, here and not in OpenClipboard.
  c.owner = c.openWindow;
  return TRUE;
}

// Data may be set by the thread that has the clipboard open, also when it
// was opened without a window (the owner then stays null).
QDNWIN_REFUSABLE HANDLE SetClipboardData(UINT format, HANDLE data) {
  QDNWIN_CAN_FAIL("SetClipboardData", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!openedByMe(c) || format == 0 || !data || GlobalSize(data) == 0) {
    qdnwin::setLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto it = c.data.find(format);
  // Setting the same handle again must not free it, or the map would keep a freed block.
  if (it != c.data.end() && it->second != data) GlobalFree(it->second);
  c.data[format] = data;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!openedByMe(c)) return nullptr;
  auto it = c.data.find(format);
  // The handle stays the clipboard's: it is good only until its format is replaced or the contents
  // are freed.
  return it == c.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.data.count(format) ? TRUE : FALSE;
}

int CountClipboardFormats(void) {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  return static_cast<int>(c.data.size());
}

HWND GetClipboardOwner(void) {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.owner;
}

UINT RegisterClipboardFormatW(LPCWSTR name) {
  if (!name || !name[0]) return 0;
  return qdnwin::failsWithoutMemory(UINT{0}, [&] {
    Clipboard& c = board();
    std::lock_guard<std::mutex> lock(c.mutex);
    // A name already known, in whatever case, keeps its first number; the counter moves only for a
    // new one, so the first two names get 0xC000 and 0xC001.
    auto [it, added] = c.formats.emplace(qdnwin::foldCase(name), c.nextFormat);
    if (added) ++c.nextFormat;
    return it->second;
  });
}

namespace winauto {

std::string clipboardText() {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto it = c.data.find(CF_UNICODETEXT);
  if (it == c.data.end()) return {};
  const SIZE_T size = GlobalSize(it->second);
  const auto* text = static_cast<const char16_t*>(GlobalLock(it->second));
  if (!text) return {};
  std::u16string value;
  // Stops at the terminator or the block's end, whichever comes first: a 10-byte block yields at
  // most 5 units.
  for (SIZE_T i = 0; i < size / 2 && text[i]; ++i) value += text[i];
  GlobalUnlock(it->second);
  return qdnwin::toUtf8(value);
}

void setClipboardText(const std::string& text) {
  const std::u16string wide = qdnwin::toUtf16(text);
  // One unit more for the terminator: "ab" takes 6 bytes.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(char16_t));
  if (!block) return;
  std::memcpy(GlobalLock(block), wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
  GlobalUnlock(block);
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  // The old contents go only once the new block is filled, so a failed allocation leaves the
  // clipboard as it was.
  freeAll(c);
  c.owner = nullptr;
  c.data[CF_UNICODETEXT] = block;
}

void clearClipboard() {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.mutex);
  freeAll(c);
  c.owner = nullptr;
  // Ends an opening by whichever thread holds it, so that another thread can open it next.
  c.open = false;
}

}  // namespace winauto
