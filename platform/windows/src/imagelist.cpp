// Image lists and the drag image. Images are kept as surfaces of their own;
// the drag image, while shown, is drawn over the picture of the top-level
// window of its locked window (drawDragImage, called as pictures are made).

#include <commctrl.h>
#include <windows.h>

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "gdiinternal.h"
#include "winstate.h"

namespace {

// Keeps image lists in one process-wide table, and a single drag image that floats over a window.
// ImageList_Create hands out a list's address as its handle, and listOf looks a handle up in the
// table before use. A drag runs from ImageList_BeginDrag through DragEnter, DragMove and DragLeave
// to EndDrag; these record state, and drawDragImage does the painting. One mutex guards lists and
// drag state; it isn't recursive and drawDragImage takes it, so redraws are asked for after it is
// released.
struct ImageList {
  int cx = 0;
  int cy = 0;
  size_t capacity = 0;
  int grow = 0;
  std::vector<cairo_surface_t*> images;
  ~ImageList() {
    for (cairo_surface_t* s : images) cairo_surface_destroy(s);
  }
};

struct Drag {
  cairo_surface_t* image = nullptr;  // a reference of its own
  POINT hot{};
  HWND lock = nullptr;
  POINT at{};
  bool shown = false;
};

std::mutex& lists() {
  static std::mutex m;
  return m;
}
std::vector<std::unique_ptr<ImageList>>& allLists() {
  static std::vector<std::unique_ptr<ImageList>> l;
  return l;
}
Drag& drag() {
  static Drag d;
  return d;
}

// The list of a handle, or null. Lock of lists() held.
ImageList* listOf(HIMAGELIST handle) {
  for (const auto& l : allLists())
    if (reinterpret_cast<HIMAGELIST>(l.get()) == handle) return l.get();
  return nullptr;
}

void redrawLocked() {
  if (HWND lock = drag().lock) RedrawWindow(lock, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace

QDNWIN_REFUSABLE HIMAGELIST ImageList_Create(int cx, int cy, UINT, int initial, int grow) {
  QDNWIN_CAN_FAIL("ImageList_Create", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  if (cx <= 0 || cy <= 0 || initial < 0) return nullptr;
  auto list = std::make_unique<ImageList>();
  list->cx = cx;
  list->cy = cy;
  // An initial size of 0 still has room for one image; a grow of 0 or less fixes that capacity.
  list->capacity = static_cast<size_t>(std::max(initial, 1));
  list->grow = std::max(grow, 0);
  std::lock_guard<std::mutex> lock(lists());
  allLists().push_back(std::move(list));
  // The table holds pointers, so this address stays valid while the vector grows or other lists
  // are erased.
  return reinterpret_cast<HIMAGELIST>(allLists().back().get());
}

QDNWIN_REFUSABLE BOOL ImageList_Destroy(HIMAGELIST handle) {
  QDNWIN_CANNOT_FAIL("ImageList_Destroy");
  std::lock_guard<std::mutex> lock(lists());
  auto& l = allLists();
  auto it = std::find_if(l.begin(), l.end(), [&](const auto& p) { return reinterpret_cast<HIMAGELIST>(p.get()) == handle; });
  if (it == l.end()) return FALSE;
  // Gives up the list's surfaces, but an image being dragged lives on through the drag's own
  // reference.
  l.erase(it);
  return TRUE;
}

QDNWIN_REFUSABLE int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP) {
  QDNWIN_CAN_FAIL("ImageList_Add", -1, ERROR_NOT_ENOUGH_MEMORY);
  std::vector<cairo_surface_t*> cut;
  int cx = 0, cy = 0;
  {
    std::lock_guard<std::mutex> lock(lists());
    ImageList* list = listOf(handle);
    if (!list) return -1;
    cx = list->cx;
    cy = list->cy;
  }
  {
    using namespace qdnwin::gdi;
    Guard guard(mutex());
    Bitmap* b = bitmap(image);
    if (!b || !b->surface) return -1;
    b->load();
    cairo_surface_flush(b->surface);
    // Cuts the bitmap into whole images side by side: a width of 100 with cx 32 gives x = 0, 32
    // and 64, and the last 4 columns are left out.
    for (int x = 0; x + cx <= b->width; x += cx) {
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
      cairo_t* cr = cairo_create(s);
      cairo_set_source_surface(cr, b->surface, -x, 0);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cr);
      cairo_destroy(cr);
      cut.push_back(s);
    }
  }
  std::lock_guard<std::mutex> lock(lists());
  // Looked up again because the lock was released during the cutting, and the list may have been
  // destroyed since.
  ImageList* list = listOf(handle);
  // A fixed list of capacity 4 holding 3 has room for 1, so a cut of 2 is refused whole. A list
  // that is gone has room 0, which makes the test below return before list is used.
  const size_t room = list ? (list->grow > 0 ? SIZE_MAX : list->capacity - std::min(list->capacity, list->images.size())) : 0;
  if (cut.empty() || cut.size() > room) {
    for (cairo_surface_t* s : cut) cairo_surface_destroy(s);
    return -1;
  }
  const int first = static_cast<int>(list->images.size());
  // The list takes over the surfaces' references here.
  list->images.insert(list->images.end(), cut.begin(), cut.end());
  return first;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  std::lock_guard<std::mutex> lock(lists());
  ImageList* list = listOf(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

QDNWIN_REFUSABLE BOOL ImageList_BeginDrag(HIMAGELIST handle, int index, int hotX, int hotY) {
  QDNWIN_CANNOT_FAIL("ImageList_BeginDrag");
  std::lock_guard<std::mutex> lock(lists());
  ImageList* list = listOf(handle);
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  Drag& d = drag();
  if (d.image) cairo_surface_destroy(d.image);
  // Clears the window and the shown flag too, so nothing is drawn until ImageList_DragEnter.
  d = Drag{};
  d.image = cairo_surface_reference(list->images[static_cast<size_t>(index)]);
  d.hot = POINT{hotX, hotY};
  return TRUE;
}

QDNWIN_REFUSABLE BOOL ImageList_DragEnter(HWND lockWindow, int x, int y) {
  QDNWIN_CANNOT_FAIL("ImageList_DragEnter");
  {
    std::lock_guard<std::mutex> lock(lists());
    Drag& d = drag();
    if (!d.image) return FALSE;
    d.lock = lockWindow ? lockWindow : GetDesktopWindow();
    d.at = POINT{x, y};
    d.shown = true;
  }
  redrawLocked();
  return TRUE;
}

QDNWIN_REFUSABLE BOOL ImageList_DragMove(int x, int y) {
  QDNWIN_CANNOT_FAIL("ImageList_DragMove");
  {
    std::lock_guard<std::mutex> lock(lists());
    Drag& d = drag();
    if (!d.image) return FALSE;
    d.at = POINT{x, y};
  }
  redrawLocked();
  return TRUE;
}

QDNWIN_REFUSABLE BOOL ImageList_DragLeave(HWND) {
  QDNWIN_CANNOT_FAIL("ImageList_DragLeave");
  {
    std::lock_guard<std::mutex> lock(lists());
    // Image, window and position are kept, so a later ImageList_DragEnter can show the drag again.
    drag().shown = false;
  }
  redrawLocked();
  return TRUE;
}

QDNWIN_REFUSABLE void ImageList_EndDrag(void) {
  QDNWIN_CANNOT_FAIL("ImageList_EndDrag");
  HWND was = nullptr;
  {
    std::lock_guard<std::mutex> lock(lists());
    Drag& d = drag();
    if (d.image) cairo_surface_destroy(d.image);
    // Saved before the reset, which clears the window that still has to be redrawn without the
    // image.
    was = d.lock;
    d = Drag{};
  }
  if (was) RedrawWindow(was, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

namespace qdnwin {

void drawDragImage(State& s, cairo_t* cr, const WindowState& w) {
  std::lock_guard<std::mutex> lock(lists());
  const Drag& d = drag();
  if (!d.image || !d.shown || !d.lock) return;
  const WindowState* locked = s.window(d.lock);
  if (!locked || topLevelOf(s, d.lock) != w.handle) return;
  const POINT lockOrigin = windowOrigin(s, *locked), origin = windowOrigin(s, w);
  // The drag position counts from the locked window's origin, the picture from w's. With origins
  // at x 110 and 100, at.x 30 and hot.x 5, the image goes to 110 - 100 + 30 - 5 = 35.
  cairo_set_source_surface(cr, d.image, lockOrigin.x - origin.x + d.at.x - d.hot.x,
                           lockOrigin.y - origin.y + d.at.y - d.hot.y);
  cairo_paint(cr);
}

}  // namespace qdnwin
