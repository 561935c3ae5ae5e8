// GDI objects: the table of live handles, stock objects, pens, brushes and
// regions, selecting objects into contexts and deleting them.

#include <windows.h>
#include <winauto.h>

#include <cstring>
#include <unordered_set>

#include "gdiinternal.h"
#include "winstate.h"

namespace qdnwin::gdi {

namespace {

// A handle is the address of its object, so an incoming handle is looked up in this set before it
// is cast or read. Deleting an object takes its address out first, and a stale handle then looks
// up as null. Each use of the set is made under the GDI lock.
std::unordered_set<const void*>& objects() {
  return qdnwin::lastingObject<std::unordered_set<const void*>, struct LiveGdiObjects>();
}

// Contexts are kept apart from objects, so dc() cannot return a pen and object() cannot return a
// context. The set is allocated once and never freed, so it stays usable while other statics are
// destroyed at exit.
std::unordered_set<const void*>& contexts() {
  static auto* live = new std::unordered_set<const void*>;
  return *live;
}

// A negative width is stored as 0, which Pen::width() reports as 1. The mask drops the top byte of
// the colour, so 0x02FF8040 is kept as 0x00FF8040.
Pen* makePen(UINT style, int width, COLORREF color) {
  auto* p = new Pen;
  p->log.lopnStyle = style;
  p->log.lopnWidth.x = width < 0 ? 0 : width;
  p->log.lopnColor = color & 0x00FFFFFF;
  return p;
}

Brush* makeBrush(UINT style, COLORREF color) {
  auto* b = new Brush;
  b->log.lbStyle = style;
  b->log.lbColor = color & 0x00FFFFFF;
  return b;
}

// The name is copied without its terminator. The zeroed LOGFONTW supplies it, so the face must be
// shorter than lfFaceName.
Font* makeStockFont(const char16_t* face, LONG height, LONG weight) {
  LOGFONTW log{};
  log.lfHeight = height;
  log.lfWeight = weight;
  log.lfCharSet = DEFAULT_CHARSET;
  std::memcpy(log.lfFaceName, face, std::char_traits<char16_t>::length(face) * sizeof(char16_t));
  return newFont(log);
}

// Returns the old object of a state slot, counting the selections.
template <class T>
HGDIOBJ swapSlot(T*& slot, T* object) {
  T* old = slot;
  // The new object is counted before the old one is let go, so selecting the object that is
  // already in the slot takes its count from 1 to 2 and back to 1. The object must not be null.
  ++object->uses;
  slot = object;
  if (old) --old->uses;
  return handleOf(old);
}

}  // namespace

// The lock has to be recursive: SelectObject holds it while dc() and object() take it again.
std::recursive_mutex& mutex() { return qdnwin::lastingObject<std::recursive_mutex, struct GdiObjectsMutex>(); }

// The guard here covers the lookup alone. A caller that goes on to use the pointer needs its own
// guard around both steps, or a DeleteObject on another thread could free the object in between.
Object* object(HGDIOBJ handle) {
  if (!handle) return nullptr;
  Guard guard(mutex());
  return objects().count(handle) ? static_cast<Object*>(handle) : nullptr;
}

HGDIOBJ add(Object* o) {
  Guard guard(mutex());
  // An object that cannot be entered (memory ran out) goes.
  try {
    objects().insert(o);
  } catch (...) {
    delete o;
    throw;
  }
  return o;
}

Dc* dc(HDC handle) {
  if (!handle) return nullptr;
  Guard guard(mutex());
  return contexts().count(handle) ? reinterpret_cast<Dc*>(handle) : nullptr;
}

HDC add(Dc* d) {
  Guard guard(mutex());
  contexts().insert(d);
  return reinterpret_cast<HDC>(d);
}

// Only the handle is forgotten. The context is not freed and the counts of its selected objects
// stay as they are, so both are left to the caller.
void remove(Dc* d) {
  Guard guard(mutex());
  contexts().erase(d);
}

// Each stock object is made on first request and kept, so later calls return the same handle.
// Indexes outside 0 to 17, and 9 and 15 within it, give null.
Object* stockObject(int index) {
  Guard guard(mutex());
  static Object* table[18] = {};
  if (index < 0 || index >= 18 || index == 9 || index == 15) return nullptr;
  if (!table[index]) {
    Object* o = nullptr;
    switch (index) {
      case WHITE_BRUSH: o = makeBrush(BS_SOLID, RGB(255, 255, 255)); break;
      case LTGRAY_BRUSH: o = makeBrush(BS_SOLID, RGB(192, 192, 192)); break;
      case GRAY_BRUSH: o = makeBrush(BS_SOLID, RGB(128, 128, 128)); break;
      case DKGRAY_BRUSH: o = makeBrush(BS_SOLID, RGB(64, 64, 64)); break;
      case BLACK_BRUSH: o = makeBrush(BS_SOLID, RGB(0, 0, 0)); break;
      case NULL_BRUSH: o = makeBrush(BS_NULL, 0); break;
      case WHITE_PEN: o = makePen(PS_SOLID, 0, RGB(255, 255, 255)); break;
      case BLACK_PEN: o = makePen(PS_SOLID, 0, RGB(0, 0, 0)); break;
      case NULL_PEN: o = makePen(PS_NULL, 0, 0); break;
      case OEM_FIXED_FONT:
      case ANSI_FIXED_FONT:
      case SYSTEM_FIXED_FONT: o = makeStockFont(u"Courier", 16, FW_NORMAL); break;
      case ANSI_VAR_FONT: o = makeStockFont(u"MS Sans Serif", 13, FW_NORMAL); break;
      case SYSTEM_FONT:
      case DEVICE_DEFAULT_FONT: o = makeStockFont(u"System", 16, FW_BOLD); break;
      case DEFAULT_GUI_FONT: o = makeStockFont(u"MS Shell Dlg", -11, FW_NORMAL); break;
      default: return nullptr;
    }
    // The flag is set before the object is entered, so it is never listed as an ordinary one. The
    // table slot is filled last because a failed add() deletes the object and throws, and the slot
    // must not keep that pointer.
    o->stock = true;
    add(o);
    table[index] = o;
  }
  return table[index];
}

// Every copy of a state that is kept needs one retain() and later one release(). Without the
// count, DeleteObject could free an object that a saved state still points to.
void retain(const DcState& s) {
  if (s.pen) ++s.pen->uses;
  if (s.brush) ++s.brush->uses;
  if (s.font) ++s.font->uses;
  if (s.bitmap) ++s.bitmap->uses;
}

void release(const DcState& s) {
  if (s.pen) --s.pen->uses;
  if (s.brush) --s.brush->uses;
  if (s.font) --s.font->uses;
  if (s.bitmap) --s.bitmap->uses;
}

COLORREF colorOf(uint32_t p) {
  const uint32_t a = p >> 24;
  uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  // With alpha 128, a stored red of 64 becomes (64 * 255 + 64) / 128 = 128; adding half of the
  // alpha rounds to nearest. Alpha 255 needs no change, and alpha 0 is passed through because it
  // cannot be divided by.
  if (a != 0 && a != 255) {
    r = (r * 255 + a / 2) / a;
    g = (g * 255 + a / 2) / a;
    b = (b * 255 + a / 2) / a;
  }
  // A channel larger than its alpha would come out above 255, so it is cut off there before RGB()
  // narrows it to a byte.
  return RGB(r > 255 ? 255 : r, g > 255 ? 255 : g, b > 255 ? 255 : b);
}

}  // namespace qdnwin::gdi

QDNWIN_REFUSABLE HGDIOBJ GetStockObject(int index) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("GetStockObject");
  return stockObject(index);
}

QDNWIN_REFUSABLE HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("SelectObject", nullptr, 0);
  Guard guard(mutex());
  Dc* d = dc(hdc);
  Object* o = object(handle);
  if (!d || !o) return nullptr;
  switch (o->kind) {
    case Kind::Pen: return swapSlot(d->state.pen, static_cast<Pen*>(o));
    case Kind::Brush: return swapSlot(d->state.brush, static_cast<Brush*>(o));
    case Kind::Font: return swapSlot(d->state.font, static_cast<Font*>(o));
    case Kind::Bitmap: {
      auto* b = static_cast<Bitmap*>(o);
      if (!d->memory) return nullptr;
      if (!b->stock && b->selectedIn && b->selectedIn != d) return nullptr;  // one context at a time
      // The outgoing bitmap is unmarked before the new one is marked. In the other order,
      // selecting the same bitmap again would leave it without its owner.
      if (d->state.bitmap && d->state.bitmap->selectedIn == d) d->state.bitmap->selectedIn = nullptr;
      if (!b->stock) b->selectedIn = d;
      return swapSlot(d->state.bitmap, b);
    }
    // A region is not kept in the state. It goes to SelectClipRgn, and the value returned is that
    // call's result code cast to a handle, not a previous object to be selected back.
    case Kind::Region: {
      const int kind = SelectClipRgn(hdc, reinterpret_cast<HRGN>(handle));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind));
    }
  }
  return nullptr;
}

QDNWIN_REFUSABLE BOOL DeleteObject(HGDIOBJ handle) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("DeleteObject", FALSE, 0);
  Guard guard(mutex());
  Object* o = object(handle);
  if (!o) return FALSE;
  // Deleting a stock object reports success and leaves it alive. An object still selected in a
  // current or saved state is refused, as those states hold plain pointers to it.
  if (o->stock) return TRUE;
  if (o->uses > 0) return FALSE;
  objects().erase(o);
  forgetHandle(o);
  delete o;
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  if (Dc* d = dc(reinterpret_cast<HDC>(handle))) return d->memory ? OBJ_MEMDC : OBJ_DC;
  Object* o = object(handle);
  return o ? static_cast<DWORD>(o->kind) : 0;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_PEN: return handleOf(d->state.pen);
    case OBJ_BRUSH: return handleOf(d->state.brush);
    case OBJ_FONT: return handleOf(d->state.font);
    case OBJ_BITMAP: return handleOf(d->state.bitmap);
    default: return nullptr;
  }
}

int GetObjectW(HANDLE handle, int size, LPVOID buffer) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Object* o = object(handle);
  if (!o || size < 0) return 0;
  // Without a buffer the answer is the size needed; with one that is too small, nothing is written
  // and the answer is 0.
  auto give = [&](const void* data, int bytes) {
    if (!buffer) return bytes;
    if (size < bytes) return 0;
    std::memcpy(buffer, data, static_cast<size_t>(bytes));
    return bytes;
  };
  switch (o->kind) {
    case Kind::Pen: return give(&static_cast<Pen*>(o)->log, sizeof(LOGPEN));
    case Kind::Brush: return give(&static_cast<Brush*>(o)->log, sizeof(LOGBRUSH));
    case Kind::Font: return give(&static_cast<Font*>(o)->log, sizeof(LOGFONTW));
    case Kind::Region: return 0;
    case Kind::Bitmap: {
      auto* b = static_cast<Bitmap*>(o);
      DIBSECTION ds{};
      ds.dsBm.bmWidth = b->width;
      ds.dsBm.bmHeight = b->height;
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = static_cast<WORD>(b->bitsPixel);
      // Rows are rounded up to whole 16-bit words: 5 pixels of 24 bits are 120 bits, (120 + 15) /
      // 16 = 8 words, 16 bytes. A section replaces this with its own stride below.
      ds.dsBm.bmWidthBytes = ((b->width * b->bitsPixel + 15) / 16) * 2;
      if (b->dib) {
        ds.dsBm.bmWidthBytes = b->bitsStride;
        ds.dsBm.bmBits = b->bits;
        ds.dsBmih = b->header;
        // A section gives the full DIBSECTION to a size query or a large enough buffer. A smaller
        // buffer falls through and gets just the BITMAP part, with the section's stride and bits
        // pointer in it.
        if (!buffer || size >= static_cast<int>(sizeof(DIBSECTION))) return give(&ds, sizeof(DIBSECTION));
      }
      return give(&ds.dsBm, sizeof(BITMAP));
    }
  }
  return 0;
}

QDNWIN_REFUSABLE HPEN CreatePen(int style, int width, COLORREF color) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("CreatePen", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  return static_cast<HPEN>(add(makePen(static_cast<UINT>(style), width, color)));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

QDNWIN_REFUSABLE HBRUSH CreateSolidBrush(COLORREF color) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("CreateSolidBrush", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  return static_cast<HBRUSH>(add(makeBrush(BS_SOLID, color)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  using namespace qdnwin::gdi;
  // Only solid and null brushes can be made; other styles are refused here rather than drawn as
  // something else.
  if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) return nullptr;
  return static_cast<HBRUSH>(add(makeBrush(brush->lbStyle, brush->lbColor)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  using namespace qdnwin::gdi;
  auto* r = new Region;
  // Swapped corners are put in order, so (10, 20, 2, 5) becomes {2, 5, 10, 20}. A box without area
  // is stored as all zeros, so all empty regions compare alike.
  r->box = RECT{left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
                top < bottom ? bottom : top};
  if (isEmpty(r->box)) r->box = RECT{0, 0, 0, 0};
  return static_cast<HRGN>(add(r));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int GetRgnBox(HRGN handle, LPRECT rect) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Region* r = region(handle);
  if (!r || !rect) return RGN_ERROR;
  *rect = r->box;
  return isEmpty(r->box) ? NULLREGION : SIMPLEREGION;
}

namespace winauto {

size_t gdiObjectCount() {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  // Contexts and objects are added together. Stock objects are left out because they are created
  // on demand and stay, so they would look like growth.
  size_t n = contexts().size();
  for (const void* o : objects()) {
    if (!static_cast<const Object*>(o)->stock) ++n;
  }
  return n;
}

}  // namespace winauto
