// Device contexts: memory contexts and the contexts the window core makes
// over a window's surface, their attributes, saved states and clipping, and
// the drawing access to their pixels.

#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "gdiinternal.h"
#include "gdisurface.h"
#include "winstate.h"

namespace qdnwin::gdi {

namespace {

// Atomic because setScreenLogPixels() and screenLogPixels() use it without taking the GDI mutex.
std::atomic<int> gLogPixels{96};

// Sets the starting attributes without retaining the stock objects. newDc() retains the state once
// the bitmap is in it too.
void initState(DcState& s) {
  s = DcState{};
  s.pen = static_cast<Pen*>(stockObject(BLACK_PEN));
  s.brush = static_cast<Brush*>(stockObject(WHITE_BRUSH));
  s.font = static_cast<Font*>(stockObject(SYSTEM_FONT));
}

// The 1x1 bitmap a memory context starts with.
Bitmap* defaultBitmap() {
  // Made once, at first use, and shared by the memory contexts made here. Marked `stock`, so
  // RestoreDC does not record a context in its `selectedIn`.
  static Bitmap* b = [] {
    Bitmap* made = newBitmap(1, 1);
    made->bitsPixel = 1;
    made->stock = true;
    add(made);
    return made;
  }();
  return b;
}

// The context has no handle yet. The caller fills in the rest and hands it to enteredContext(),
// which cleans up if that fails.
Dc* newDc(bool memory) {
  // Held until its state is whole: the first context of the process makes
  // the stock objects, which may run out of memory.
  auto d = std::make_unique<Dc>();
  d->memory = memory;
  initState(d->state);
  if (memory) {
    d->state.bitmap = defaultBitmap();
  }
  // Retains the whole state at once, so it must follow the bitmap's assignment; the matching
  // release is in DeleteDC or enteredContext().
  retain(d->state);
  return d.release();
}

// The handle of a new context; a context that cannot be entered (memory
// ran out) goes with what it holds.
HDC enteredContext(Dc* d) {
  try {
    return add(d);
  } catch (...) {
    release(d->state);
    if (d->target) cairo_surface_destroy(d->target);
    delete d;
    throw;
  }
}

}  // namespace

int screenLogPixels() {
  return gLogPixels.load();
}

// The surface is borrowed, not referenced for the caller. A memory context draws on whichever
// bitmap is selected at the moment, so the answer can change between calls.
cairo_surface_t* Dc::surface() const {
  if (!memory) return target;
  return state.bitmap ? state.bitmap->surface : nullptr;
}

// What may be drawn on, in device coordinates: neither the viewport nor the window context's
// origin is included, so callers add those themselves.
RECT Dc::area() const {
  RECT r{};
  if (memory) {
    if (state.bitmap) r = RECT{0, 0, state.bitmap->width, state.bitmap->height};
  } else {
    r = bounds;
  }
  return state.clipped ? intersect(r, state.clip) : r;
}

// ---------------------------------------------------------------------------
// Canvas

Canvas::Canvas(Dc* dc, const RECT* reach) {
  if (!dc) return;
  surface_ = dc->surface();
  if (!surface_) return;
  // Set for memory contexts alone. It is what makes open() load a separate bitmap and the
  // destructor store it back.
  if (dc->memory) bitmap_ = dc->state.bitmap;
  const POINT base = dc->memory ? POINT{0, 0} : dc->origin;
  const RECT area = dc->area();
  clip_ = RECT{area.left + base.x, area.top + base.y, area.right + base.x, area.bottom + base.y};
  // One offset takes logical coordinates to the surface. With origin 100,50 and viewport 10,0 the
  // logical point 5,5 is the surface pixel 115,55. The clip above gets the origin but not the
  // viewport, since area() is in device coordinates.
  dx_ = base.x + dc->state.viewport.x;
  dy_ = base.y + dc->state.viewport.y;
  if (reach) {
    // The corners of `reach` may come in either order. Narrowing the clip this way also limits
    // which held fills open() has to draw.
    const RECT r{std::min(reach->left, reach->right) + dx_, std::min(reach->top, reach->bottom) + dy_,
                 std::max(reach->left, reach->right) + dx_, std::max(reach->top, reach->bottom) + dy_};
    clip_ = intersect(clip_, r);
  }
  open();
}

Canvas::Canvas(cairo_surface_t* surface) {
  surface_ = surface;
  // Practically unlimited; open() cuts it down to the surface. Coordinates on such a canvas are
  // surface coordinates, with no offset.
  clip_ = RECT{0, 0, 0x7FFFFFFF, 0x7FFFFFFF};
  if (surface_) open();
}

void Canvas::open() {
  // Clearing `surface_` turns the canvas into one that draws nothing: inside() fails, and the
  // destructor neither marks nor stores.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface_) != CAIRO_SURFACE_TYPE_IMAGE) {
    surface_ = nullptr;
    return;
  }
  const RECT extent{0, 0, cairo_image_surface_get_width(surface_), cairo_image_surface_get_height(surface_)};
  // From here on the clip lies within the surface. pixel() relies on that, since the clip is all
  // it checks before computing an address.
  clip_ = intersect(clip_, extent);
  // What was held earlier has to reach the pixels before this canvas draws over them or reads
  // them. It comes ahead of taking `data_`, as it draws on the same surface.
  drawHeldFills(surface_, &clip_);
  if (bitmap_ && bitmap_->separate) bitmap_->load();
  cairo_surface_flush(surface_);
  data_ = cairo_image_surface_get_data(surface_);
  stride_ = cairo_image_surface_get_stride(surface_);
}

// The cairo context ends first, then the surface is marked as changed, and store() comes last so
// that it copies the finished pixels to the section's bits.
Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (!surface_) return;
  cairo_surface_mark_dirty(surface_);
  if (bitmap_ && bitmap_->separate) bitmap_->store();
}

// Made on first use, so canvases that just plot pixels do without it. The result belongs to the
// canvas, and callers must not destroy it.
cairo_t* Canvas::cairo() {
  if (!ok()) return nullptr;
  if (!cr_) {
    cairo_surface_flush(surface_);
    cr_ = cairo_create(surface_);
    // The clip is in surface coordinates, so it is set before the translation. After that, callers
    // draw in logical coordinates.
    cairo_rectangle(cr_, clip_.left, clip_.top, clip_.right - clip_.left, clip_.bottom - clip_.top);
    cairo_clip(cr_);
    cairo_translate(cr_, dx_, dy_);
  }
  return cr_;
}

bool Canvas::inside(int x, int y) const {
  const int sx = x + dx_, sy = y + dy_;
  return surface_ && sx >= clip_.left && sx < clip_.right && sy >= clip_.top && sy < clip_.bottom;
}

uint32_t* Canvas::pixel(int x, int y) const {
  if (!inside(x, y)) return nullptr;
  // Cairo may still have drawing pending once a context exists; the flush makes the bytes current
  // before they are touched directly.
  if (cr_) cairo_surface_flush(surface_);
  return reinterpret_cast<uint32_t*>(data_ + static_cast<ptrdiff_t>(y + dy_) * stride_) + (x + dx_);
}

void Canvas::plot(int x, int y, COLORREF color) {
  if (uint32_t* p = pixel(x, y)) {
    *p = opaquePixel(color);
    // Tells cairo at once when it shares the surface with direct writes. Without a context the
    // mark in the destructor is enough.
    if (cr_) cairo_surface_mark_dirty(surface_);
  }
}

bool Canvas::read(int x, int y, COLORREF* color) const {
  const uint32_t* p = pixel(x, y);
  if (!p) return false;
  *color = colorOf(cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24 ? (*p | 0xFF000000u) : *p);
  return true;
}

// Bresenham's line without its end point, so equal points draw nothing. From 0,0 to 3,1 it plots
// 0,0, then 1,0, then 2,1. Parts outside the clip are walked too, but plot() drops them.
void Canvas::line(POINT from, POINT to, COLORREF color) {
  long x = from.x, y = from.y;
  // `dy` is kept negative, so the one error term can be compared with both: `e2 >= dy` steps in x,
  // `e2 <= dx` steps in y, and both together make a diagonal step.
  const long dx = std::labs(static_cast<long>(to.x) - x), dy = -std::labs(static_cast<long>(to.y) - y);
  const long sx = x < to.x ? 1 : -1, sy = y < to.y ? 1 : -1;
  long err = dx + dy;
  while (x != to.x || y != to.y) {
    plot(static_cast<int>(x), static_cast<int>(y), color);
    const long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// The clip given back in logical coordinates, the reverse of the offset that inside() adds.
RECT Canvas::clip() const {
  return RECT{clip_.left - dx_, clip_.top - dy_, clip_.right - dx_, clip_.bottom - dy_};
}

namespace {

// Works in whatever coordinates the cairo context has: logical from Canvas::fill(), surface
// coordinates for held boxes. Antialiasing is off so that edges stay whole pixels.
void fillOn(cairo_t* cr, const RECT& r, COLORREF color) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_set_source_rgb(cr, red(color), green(color), blue(color));
  cairo_fill(cr);
}

}  // namespace

void Canvas::fill(const RECT& r, COLORREF color) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (cairo_t* cr = cairo()) fillOn(cr, r, color);
}

// ---------------------------------------------------------------------------
// Fills and drawings held on a surface

namespace {

// What a surface holds, in the order it was made, in surface coordinates: a
// plain fill of `box`, or a drawing that touches nothing outside `box` and
// is made through a context like the one it was held on.
struct HeldItem {
  RECT box{};
  COLORREF color = 0;
  std::function<void(HDC)> draw;  // empty for a plain fill
  POINT origin{};                 // the context's, for a drawing
  // Copied together with the origin and resolution because the context may be deleted before the
  // drawing is made.
  RECT bounds{};
  int logPixels = 0;
};

// The surface's pixels with these drawn over them are what it shows.
struct HeldFills {
  std::vector<HeldItem> items;
};

// Past this many, a surface's fills are drawn rather than held.
constexpr size_t kMostHeld = 32;

// Its address alone identifies the held items among a surface's user data.
cairo_user_data_key_t gHeldKey;
std::mutex gHeldMutex;         // guards the held items of every surface; nothing is taken while it is held
// Lets drawHeldFills() and dropCovered() leave without the lock when no surface holds anything.
std::atomic<int> gHolding{0};  // surfaces holding items

// Cairo calls this when the user data is removed or the surface is destroyed, which keeps gHolding
// in step. It can run while gHeldMutex is held, as in drawHeldFills(), so it must not lock it.
void forgetHeld(void* data) {
  delete static_cast<HeldFills*>(data);
  gHolding.fetch_sub(1, std::memory_order_relaxed);
}

// Shared edges count as covered, so a fill hides an earlier one of exactly the same box.
bool covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Where a Canvas over the context would draw the rectangle (logical
// coordinates): its surface coordinates, inside the context's area and the
// surface; false when the context draws on no window surface.
bool surfaceBox(const Dc* d, const RECT& rect, RECT& box) {
  if (d->memory || !d->target) return false;
  cairo_surface_t* s = d->target;
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
    return false;
  const RECT area = d->area();
  const RECT extent{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
  const RECT clip = intersect(extent, RECT{area.left + d->origin.x, area.top + d->origin.y,
                                           area.right + d->origin.x, area.bottom + d->origin.y});
  // Same offsets as a Canvas would use: with origin 100,50 and viewport 10,0 the rectangle
  // 0,0,20,20 becomes 110,50,130,70, then is cut to the clip.
  const int dx = d->origin.x + d->state.viewport.x, dy = d->origin.y + d->state.viewport.y;
  // An empty rectangle succeeds with an empty box, which hold() takes as nothing to draw.
  if (rect.right <= rect.left || rect.bottom <= rect.top) {
    box = RECT{};
    return true;
  }
  box = intersect(clip, RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy});
  return true;
}

// The items held on the surface, made when `make`; null when there are none.
// gHeldMutex held.
HeldFills* heldOn(cairo_surface_t* s, bool make) {
  auto* held = static_cast<HeldFills*>(cairo_surface_get_user_data(s, &gHeldKey));
  if (held || !make) return held;
  held = new HeldFills;
  // On failure cairo has not taken the list over, so it is deleted here and gHolding stays as it
  // was.
  if (cairo_surface_set_user_data(s, &gHeldKey, held, forgetHeld) != CAIRO_STATUS_SUCCESS) {
    delete held;
    return nullptr;
  }
  gHolding.fetch_add(1, std::memory_order_relaxed);
  return held;
}

// Adds an item to what a holding context's surface holds; false when it is
// to be drawn instead. An item hides every earlier one that a fill covers.
bool hold(const Dc* d, const RECT& rect, HeldItem item) {
  if (!d->holdsFills) return false;
  if (!surfaceBox(d, rect, item.box)) return false;
  // Nothing of it would be visible, so it counts as dealt with and the caller does not draw it.
  if (isEmpty(item.box)) return true;
  std::lock_guard<std::mutex> lock(gHeldMutex);
  HeldFills* held = heldOn(d->target, true);
  if (!held) return false;
  auto& items = held->items;
  // A drawing may leave parts of its box unpainted, so it hides nothing. This runs before the
  // limit is checked: a fill over the whole surface empties a full list and can itself be held.
  if (!item.draw)
    items.erase(std::remove_if(items.begin(), items.end(), [&](const HeldItem& i) { return covers(item.box, i.box); }),
                items.end());
  // The caller then draws directly, and the Canvas it opens draws what is held underneath first,
  // which keeps the order.
  if (items.size() >= kMostHeld) return false;
  items.push_back(std::move(item));
  return true;
}

// A fill about to be drawn on the surface hides what is held under it.
void dropCovered(const Dc* d, const RECT& rect) {
  if (gHolding.load(std::memory_order_relaxed) == 0) return;
  RECT box{};
  if (!surfaceBox(d, rect, box) || isEmpty(box)) return;
  std::lock_guard<std::mutex> lock(gHeldMutex);
  HeldFills* held = heldOn(d->target, false);
  if (!held) return;
  auto& items = held->items;
  items.erase(std::remove_if(items.begin(), items.end(), [&](const HeldItem& i) { return covers(box, i.box); }),
              items.end());
  // Removing the user data runs forgetHeld(), so an empty list does not keep gHolding above zero.
  if (items.empty()) cairo_surface_set_user_data(d->target, &gHeldKey, nullptr, nullptr);
}

}  // namespace

// Holds the fill if the context allows it. Otherwise it discards the held items the fill would
// hide, so they are not drawn for nothing, and then draws through a canvas limited to the
// rectangle.
void fillRect(Dc* d, const RECT& rect, COLORREF color) {
  if (!d) return;
  HeldItem fill;
  fill.color = color;
  if (hold(d, rect, std::move(fill))) return;
  dropCovered(d, rect);
  // Only what is held under the fill is drawn first; the rest stays held.
  Canvas canvas(d, &rect);
  canvas.fill(rect, color);
}

// False means nothing was held and the caller must draw now. An empty function is refused because
// an empty `draw` marks a plain fill. `draw` later runs on a fresh context, so it has to set the
// pen, colours, viewport and other attributes it needs.
bool holdDrawing(Dc* d, const RECT& reach, std::function<void(HDC)> draw) {
  if (!d || !draw) return false;
  HeldItem item;
  item.draw = std::move(draw);
  item.origin = d->origin;
  item.bounds = d->bounds;
  item.logPixels = d->logPixels;
  return hold(d, reach, std::move(item));
}

void drawHeldFills(cairo_surface_t* surface, const RECT* within) {
  if (!surface || gHolding.load(std::memory_order_relaxed) == 0) return;
  // Items are taken out under the lock and drawn after it is released. Drawing takes the GDI mutex
  // and may open a Canvas on this same surface, which comes back here and must find neither the
  // lock held nor the same items.
  std::vector<HeldItem> due;
  {
    std::lock_guard<std::mutex> lock(gHeldMutex);
    HeldFills* held = heldOn(surface, false);
    if (!held) return;
    // A drawing in the area is drawn whole, after everything held before
    // it: then all that is held is drawn.
    if (within && std::any_of(held->items.begin(), held->items.end(), [&](const HeldItem& i) {
          return i.draw && !isEmpty(intersect(i.box, *within));
        }))
      within = nullptr;
    if (within) {
      // The parts of the fills inside the area are drawn; the rest of each
      // fill, around them, and the drawings outside it stay held in their
      // places in the order.
      std::vector<HeldItem> kept;
      for (HeldItem& item : held->items) {
        const RECT in = intersect(item.box, *within);
        // A drawing that meets the area has already cleared `within`, so those seen here lie
        // outside it and are kept whole.
        if (isEmpty(in) || item.draw) {
          kept.push_back(std::move(item));
          continue;
        }
        HeldItem part;
        part.color = item.color;
        part.box = in;
        due.push_back(part);
        const RECT& box = item.box;
        // The strips above and below take the full width, the left and right ones just the height
        // between. For box 0,0,100,100 and area 20,20,40,40 they are 0,0,100,20, then
        // 0,40,100,100, then 0,20,20,40 and 40,20,100,40. They do not overlap, and empty ones are
        // dropped.
        const RECT around[4] = {{box.left, box.top, box.right, in.top},
                                {box.left, in.bottom, box.right, box.bottom},
                                {box.left, in.top, in.left, in.bottom},
                                {in.right, in.top, box.right, in.bottom}};
        for (const RECT& r : around) {
          if (isEmpty(r)) continue;
          part.box = r;
          kept.push_back(part);
        }
      }
      // Splitting can leave more than kMostHeld items; hold() then refuses new ones until the list
      // is shorter.
      held->items.swap(kept);
    } else {
      due.swap(held->items);
    }
    if (held->items.empty()) cairo_surface_set_user_data(surface, &gHeldKey, nullptr, nullptr);
  }
  if (due.empty()) return;
  cairo_t* cr = nullptr;
  for (HeldItem& item : due) {
    if (!item.draw) {
      // Consecutive fills share one cairo context. Their boxes were cut to the surface when held,
      // so no clip is needed.
      if (!cr) {
        cairo_surface_flush(surface);
        cr = cairo_create(surface);
      }
      fillOn(cr, item.box, item.color);
      continue;
    }
    // Ended and flushed before a drawing, which reaches the same pixels through a context of its
    // own.
    if (cr) {
      cairo_destroy(cr);
      cr = nullptr;
      cairo_surface_flush(surface);
    }
    DrawTarget target;
    target.surface = surface;
    target.origin = item.origin;
    target.bounds = item.bounds;
    target.logPixels = item.logPixels;
    // If no context can be had for the surface, this drawing is skipped and the later items still
    // go ahead.
    if (HDC dc = createTargetDC(target)) {
      item.draw(dc);
      DeleteDC(dc);
    }
  }
  if (cr) cairo_destroy(cr);
  // Leaves the pixels up to date for a caller that reads them directly next.
  cairo_surface_flush(surface);
}

}  // namespace qdnwin::gdi

// ---------------------------------------------------------------------------
// Contexts over a window's surface

namespace qdnwin {

HDC createTargetDC(const DrawTarget& target) {
  if (!target.surface || cairo_surface_get_type(target.surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  gdi::Guard guard(gdi::mutex());
  gdi::Dc* d = gdi::newDc(false);
  // The context takes its own reference, so the caller may let go of the surface while the handle
  // lives. DeleteDC gives it back.
  d->target = cairo_surface_reference(target.surface);
  d->origin = target.origin;
  d->bounds = target.bounds;
  d->window = target.window;
  d->logPixels = target.logPixels;
  d->holdsFills = target.holdFills;
  // Entered last, when the fields are complete; if that throws, enteredContext() also drops the
  // surface reference.
  return gdi::enteredContext(d);
}

HWND targetWindow(HDC hdc) {
  gdi::Guard guard(gdi::mutex());
  gdi::Dc* d = gdi::dc(hdc);
  return d && !d->memory ? d->window : nullptr;
}

// The new surface belongs to the caller. Sizes outside 1 to 16384 give null, and the whole surface
// is painted with the colour.
cairo_surface_t* createSurface(int width, int height, COLORREF fill) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, gdi::red(fill), gdi::green(fill), gdi::blue(fill));
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

}  // namespace qdnwin

// ---------------------------------------------------------------------------
// Creation and saved states

QDNWIN_REFUSABLE HDC CreateCompatibleDC(HDC hdc) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("CreateCompatibleDC", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  Guard guard(mutex());
  // Null is allowed and means no model context, but a handle that is not a context is refused.
  if (hdc && !dc(hdc)) return nullptr;
  Dc* d = newDc(true);
  if (Dc* like = dc(hdc)) d->logPixels = like->logPixels;
  return enteredContext(d);
}

QDNWIN_REFUSABLE BOOL DeleteDC(HDC hdc) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("DeleteDC");
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return FALSE;
  remove(d);
  forgetHandle(d);
  // Done while the state still holds the bitmap. The comparison leaves the mark alone if it names
  // another context.
  if (d->state.bitmap && d->state.bitmap->selectedIn == d) d->state.bitmap->selectedIn = nullptr;
  release(d->state);
  // SaveDC retained each saved state separately, so each one is released too.
  for (const DcState& s : d->saved) release(s);
  if (d->target) cairo_surface_destroy(d->target);
  delete d;
  return TRUE;
}

int SaveDC(HDC hdc) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return 0;
  d->saved.push_back(d->state);
  // The copy on the stack needs its own hold on the pen, brush, font and bitmap, as the current
  // state may drop them. The depth returned is the level RestoreDC takes.
  retain(d->state);
  return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return FALSE;
  const int count = static_cast<int>(d->saved.size());
  // Positive levels count from the oldest state, negative ones from the newest. With three saved,
  // 2 gives index 1, -1 gives index 2, -3 gives index 0, and -4 is refused.
  const int index = level > 0 ? level - 1 : count + level;
  if (level == 0 || index < 0 || index >= count) return FALSE;
  Bitmap* before = d->state.bitmap;
  release(d->state);
  // The hold that SaveDC took passes to the current state, so this entry is not released; just the
  // newer ones are. The resize drops all of them from the stack.
  d->state = d->saved[static_cast<size_t>(index)];
  for (int i = index + 1; i < count; ++i) release(d->saved[static_cast<size_t>(i)]);
  d->saved.resize(static_cast<size_t>(index));
  if (before != d->state.bitmap) {
    if (before && before->selectedIn == d) before->selectedIn = nullptr;
    // A stock bitmap is shared between contexts, so no single one is recorded for it.
    if (d->state.bitmap && !d->state.bitmap->stock) d->state.bitmap->selectedIn = d;
  }
  return TRUE;
}

QDNWIN_REFUSABLE int GetDeviceCaps(HDC hdc, int index) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("GetDeviceCaps");
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return 0;
  const int dpi = d->logPixels > 0 ? d->logPixels : screenLogPixels();
  cairo_surface_t* s = d->surface();
  // The full size of the bitmap or window area; clipping does not reduce it.
  const int width = d->memory ? (s ? cairo_image_surface_get_width(s) : 0) : d->bounds.right - d->bounds.left;
  const int height = d->memory ? (s ? cairo_image_surface_get_height(s) : 0) : d->bounds.bottom - d->bounds.top;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case HORZRES: return width;
    case VERTRES: return height;
    // Millimetres from pixels, at 25.4 to the inch, scaled by ten to stay in integers: 1920 pixels
    // at 96 dpi give 1920 * 254 / 960 = 508.
    case HORZSIZE: return MulDiv(width, 254, dpi * 10);
    case VERTSIZE: return MulDiv(height, 254, dpi * 10);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case RASTERCAPS: return 0x0001;  // RC_BITBLT
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// Attributes

namespace {

// Runs `f` on the context with the GDI mutex held, or answers `failed` for an unknown handle. The
// lock covers the lookup and the use together, so the context cannot be deleted in between by a
// call that takes the mutex.
template <class T, class F>
T withDc(HDC hdc, T failed, F f) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  return d ? f(*d) : failed;
}

// Sets a field of the context's state, answering the value it had.
template <class T>
T exchangeState(HDC hdc, T failed, T qdnwin::gdi::DcState::*field, T value) {
  using namespace qdnwin::gdi;
  return withDc(hdc, failed, [&](Dc& d) { return std::exchange(d.state.*field, value); });
}

template <class T>
T readState(HDC hdc, T failed, T qdnwin::gdi::DcState::*field) {
  using namespace qdnwin::gdi;
  return withDc(hdc, failed, [&](Dc& d) { return d.state.*field; });
}

}  // namespace

QDNWIN_REFUSABLE COLORREF SetTextColor(HDC hdc, COLORREF color) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("SetTextColor", CLR_INVALID, 0);
  // Dropping the high byte also keeps a stored colour from equalling CLR_INVALID, so the old value
  // returned later cannot be mistaken for failure.
  return exchangeState(hdc, COLORREF(CLR_INVALID), &DcState::textColor, color & 0x00FFFFFF);
}

COLORREF GetTextColor(HDC hdc) {
  using namespace qdnwin::gdi;
  return readState(hdc, COLORREF(CLR_INVALID), &DcState::textColor);
}

QDNWIN_REFUSABLE COLORREF SetBkColor(HDC hdc, COLORREF color) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("SetBkColor", CLR_INVALID, 0);
  return exchangeState(hdc, COLORREF(CLR_INVALID), &DcState::bkColor, color & 0x00FFFFFF);
}

COLORREF GetBkColor(HDC hdc) {
  using namespace qdnwin::gdi;
  return readState(hdc, COLORREF(CLR_INVALID), &DcState::bkColor);
}

QDNWIN_REFUSABLE int SetBkMode(HDC hdc, int mode) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("SetBkMode", 0, 0);
  // Other modes answer 0, the same as a bad handle, and leave the state unchanged.
  return mode == TRANSPARENT || mode == OPAQUE ? exchangeState(hdc, 0, &DcState::bkMode, mode) : 0;
}

int GetBkMode(HDC hdc) {
  using namespace qdnwin::gdi;
  return readState(hdc, 0, &DcState::bkMode);
}

int SetPolyFillMode(HDC hdc, int mode) {
  using namespace qdnwin::gdi;
  return mode == ALTERNATE || mode == WINDING ? exchangeState(hdc, 0, &DcState::polyFillMode, mode) : 0;
}

int GetPolyFillMode(HDC hdc) {
  using namespace qdnwin::gdi;
  return readState(hdc, 0, &DcState::polyFillMode);
}

UINT SetTextAlign(HDC hdc, UINT align) {
  using namespace qdnwin::gdi;
  return exchangeState(hdc, UINT(0xFFFFFFFF), &DcState::textAlign, align);
}

UINT GetTextAlign(HDC hdc) {
  using namespace qdnwin::gdi;
  return readState(hdc, UINT(0xFFFFFFFF), &DcState::textAlign);
}

QDNWIN_REFUSABLE BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("SetViewportOrgEx");
  return withDc(hdc, BOOL(FALSE), [&](Dc& d) {
    if (previous) *previous = d.state.viewport;
    // Replaces the origin rather than adding to it. The clip is kept in device coordinates, so it
    // does not move along.
    d.state.viewport = POINT{x, y};
    return TRUE;
  });
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
  using namespace qdnwin::gdi;
  if (!origin) return FALSE;
  return withDc(hdc, BOOL(FALSE), [&](Dc& d) {
    *origin = d.state.viewport;
    return TRUE;
  });
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
  using namespace qdnwin::gdi;
  return withDc(hdc, BOOL(FALSE), [&](Dc& d) {
    if (previous) *previous = d.state.viewport;
    d.state.viewport.x += dx;
    d.state.viewport.y += dy;
    return TRUE;
  });
}

// ---------------------------------------------------------------------------
// Clipping

namespace {

// Clipping here is a single rectangle, so COMPLEXREGION cannot occur.
int regionKind(const qdnwin::gdi::Dc& d) {
  using namespace qdnwin::gdi;
  return isEmpty(d.area()) ? NULLREGION : SIMPLEREGION;
}

}  // namespace

QDNWIN_REFUSABLE int GetClipBox(HDC hdc, LPRECT rect) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("GetClipBox", RGN_ERROR, 0);
  if (!rect) return RGN_ERROR;
  return withDc(hdc, int(RGN_ERROR), [&](Dc& d) {
    RECT a = d.area();
    if (isEmpty(a)) a = RECT{0, 0, 0, 0};
    *rect = RECT{a.left - d.state.viewport.x, a.top - d.state.viewport.y, a.right - d.state.viewport.x,
                 a.bottom - d.state.viewport.y};
    return regionKind(d);
  });
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  using namespace qdnwin::gdi;
  return withDc(hdc, int(RGN_ERROR), [&](Dc& d) {
    // Stored in device coordinates, so a later change of the viewport leaves the clip in place:
    // left 5 with viewport 10 is kept as 15.
    const RECT r{left + d.state.viewport.x, top + d.state.viewport.y, right + d.state.viewport.x,
                 bottom + d.state.viewport.y};
    d.state.clip = d.state.clipped ? intersect(d.state.clip, r) : r;
    // `clipped` stays true with this zero rectangle, so an empty clip lets nothing through instead
    // of meaning no clip.
    if (isEmpty(d.state.clip)) d.state.clip = RECT{0, 0, 0, 0};
    d.state.clipped = true;
    return regionKind(d);
  });
}

int SelectClipRgn(HDC hdc, HRGN handle) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return RGN_ERROR;
  if (!handle) {
    d->state.clipped = false;
    return regionKind(*d);
  }
  Region* r = region(handle);
  if (!r) return RGN_ERROR;
  d->state.clipped = true;
  // Replaces the earlier clip instead of intersecting with it. The box is copied, so the context
  // does not depend on the region afterwards.
  d->state.clip = r->box;  // region coordinates are device coordinates
  return regionKind(*d);
}

// ---------------------------------------------------------------------------
// Arithmetic

QDNWIN_REFUSABLE int MulDiv(int number, int numerator, int denominator) {
  QDNWIN_CANNOT_FAIL("MulDiv");
  if (denominator == 0) return -1;
  // The product is taken in 64 bits, where two ints cannot overflow it.
  const long long product = static_cast<long long>(number) * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  const unsigned long long p = static_cast<unsigned long long>(product < 0 ? -product : product);
  const unsigned long long q = static_cast<unsigned long long>(denominator < 0 ? -static_cast<long long>(denominator)
                                                                             : denominator);
  // Adding half the divisor to the magnitudes rounds halves away from zero: 5 * 1 / 2 is (5 + 1) /
  // 2 = 3, and -5 gives -3.
  const unsigned long long r = (p + q / 2) / q;
  // The negative side reaches one further, to -2147483648. Beyond the range the answer is -1,
  // which is also a possible true result.
  if (r > 0x7FFFFFFFull + (negative ? 1 : 0)) return -1;
  return negative ? static_cast<int>(-static_cast<long long>(r)) : static_cast<int>(r);
}

namespace winauto {

void setScreenLogPixels(int dpi) {
  using namespace qdnwin::gdi;
  // Values outside 24 to 960 select 96, so passing 0 restores the default.
  gLogPixels.store(dpi >= 24 && dpi <= 960 ? dpi : 96);
}

int screenLogPixels() {
  return qdnwin::gdi::screenLogPixels();
}

}  // namespace winauto
