/*
 * Builds a mouse cursor from a table of built-in kinds and ties its lifetime to an entry in the
 * core registry. The constructor looks the kind up, makes the toolkit cursor and files the
 * container under its id; the destructor undoes this in reverse. A container without data is the
 * empty state, and it is never filed. The query methods go through isEmpty or check the container
 * and data themselves, so they also work on an empty cursor.
 */
#include "qdncoreCursor.h"

#include <array>
#include <memory>

#include "qdncoreCoreGlobals.h"
#include "qdnpuiCursor.h"

namespace qdn {
namespace core {

// Not public API: a built cursor, its toolkit cursor and hot spot.
class __IntCursorData {
 public:
  // Takes ownership of the toolkit cursor passed in.
  __IntCursorData(pui::Cursor* cursor, const Point& hotSpot) : cursor(cursor), hotSpot(hotSpot) {}
  virtual ~__IntCursorData() { delete cursor; }
  // A copy would delete the same toolkit cursor a second time.
  __IntCursorData(const __IntCursorData&) = delete;
  __IntCursorData& operator=(const __IntCursorData&) = delete;

  pui::Cursor* cursor;  // owned
  // Kept beside the toolkit cursor so that hotSpot() can answer without asking it.
  Point hotSpot;
};

// Not public API: the container of a cursor, registered in the core
// registry's cursor map under its id while it holds a cursor.
class __IntCursorContainer {
 public:
  // Every container takes an id, even one that stays empty, so registered ids can have gaps.
  __IntCursorContainer() : id(++lastId) {}
  virtual ~__IntCursorContainer() { delete data; }
  __IntCursorContainer(const __IntCursorContainer&) = delete;
  __IntCursorContainer& operator=(const __IntCursorContainer&) = delete;

  int32_t id;
  // Starts at 1 for the handle that makes the container; the destructor deletes the container when
  // the count falls below 1.
  int32_t refCount = 1;
  __IntCursorData* data = nullptr;  // owned; null when empty

 private:
  static inline int32_t lastId = 0;
};

namespace {

// One kind: its first "PNGI" id (1x; 1.5x and 2x follow) and its hot spot
// in 1x pixels.
struct CursorKind {
  uint32_t kind;
  // The image ids do not follow the order of the kinds (kind 20 starts at 2538, kind 30 at 2508),
  // so they have to be listed, not computed.
  uint16_t firstImage;
  int16_t hotX, hotY;
  const char* picture;
};

constexpr CursorKind kKinds[] = {
    {10, 2505, 2, 16, "paint brush"},
    {20, 2538, 9, 9, "crosshair"},
    {30, 2508, 9, 9, "crosshair with a plus sign"},
    {40, 2511, 9, 9, "crosshair with a small arrow"},
    {50, 2514, 9, 9, "crosshair in a bold circle"},
    {60, 2517, 9, 9, "crosshair in a dashed circle"},
    {70, 2520, 9, 9, "crosshair in a thin circle"},
    {80, 2523, 9, 9, "crosshair with a small circle"},
    {90, 2526, 9, 9, "crosshair with a short slash"},
    {100, 2529, 9, 9, "crosshair with a minus sign"},
    {110, 2532, 9, 9, "crosshair with three dots"},
    {120, 2535, 9, 9, "crosshair with a prohibition sign"},
    {130, 2541, 9, 9, "crosshair inside four corner marks"},
    {140, 2547, 1, 1, "hollow arrow"},
    {150, 2544, 1, 1, "two hollow arrows"},
    {160, 2556, 1, 1, "arrow"},
    {170, 2550, 1, 1, "arrow with a plus sign"},
    {180, 2553, 1, 1, "arrow with a small angle mark"},
    {190, 2562, 2, 17, "hollow eyedropper"},
    {200, 2559, 2, 17, "filled eyedropper"},
    {210, 2565, 11, 11, "closed hand"},
    {220, 2568, 11, 11, "open hand"},
    {230, 2574, 1, 1, "solid black arrow"},
    {240, 2571, 1, 1, "solid black arrow over a hollow arrow"},
    {250, 2595, 1, 1, "pen nib"},
    {260, 2580, 1, 1, "pen nib with a plus sign"},
    {270, 2577, 2, 17, "pencil"},
    {280, 2583, 1, 1, "pen nib with a small circle"},
    {290, 2586, 1, 1, "pen nib with a short slash"},
    {300, 2589, 1, 1, "pen nib with a small angle mark"},
    {310, 2592, 1, 1, "pen nib with an asterisk"},
    {320, 2598, 1, 1, "pen nib with a minus sign"},
    {330, 2601, 1, 1, "pen nib with a small square on a line"},
    {340, 2604, 7, 7, "curved double arrow over the top"},
    {350, 2607, 7, 7, "curved double arrow around a top-left corner"},
    {360, 2610, 7, 7, "curved double arrow around a top-right corner"},
    {370, 2613, 7, 7, "curved double arrow along the left side"},
    {380, 2616, 7, 7, "curved double arrow along the right side"},
    {390, 2619, 7, 7, "curved double arrow under the bottom"},
    {400, 2622, 7, 7, "curved double arrow around a bottom-left corner"},
    {410, 2625, 7, 7, "curved double arrow around a bottom-right corner"},
    {420, 2628, 9, 9, "diagonal double arrow, top left to bottom right"},
    {430, 2631, 9, 9, "horizontal double arrow with a bar"},
    {440, 2634, 9, 9, "diagonal double arrow, bottom left to top right"},
    {450, 2637, 9, 9, "vertical double arrow with a bar"},
    {460, 2640, 1, 1, "solid black arrow with a small angle mark"},
    {470, 2643, 1, 1, "solid black arrow"},
    {480, 2646, 7, 10, "wrist watch"},
    {490, 2649, 8, 8, "magnifier with a plus sign"},
    {500, 2652, 8, 8, "magnifier"},
    {510, 2655, 8, 8, "magnifier with a minus sign"},
};

// Linear search for an exact match: 10 finds the first row, while 15 or 520 gives null and so an
// empty cursor.
const CursorKind* findKind(uint32_t kind) {
  for (const CursorKind& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

}  // namespace

Cursor::Cursor(uint32_t kind) : container_(new __IntCursorContainer) {
  CoreGlobals* globals = coreGlobals();
  const CursorKind* found = findKind(kind);
  // The container already exists here, so an empty cursor still has an id, but no data and no
  // registry entry.
  if (!globals || !found) return;
  const Point hotSpot(found->hotX, found->hotY);
  // Kind 140 gives 2547, 2548, 2549, 0, 0: three consecutive images, with the remaining two sizes
  // left at 0.
  const std::array<uint16_t, pui::Cursor::kSizes> ids = {
      found->firstImage, static_cast<uint16_t>(found->firstImage + 1), static_cast<uint16_t>(found->firstImage + 2),
      0, 0};
  container_->data = new __IntCursorData(new pui::Cursor(ids, hotSpot.syncedImpl()), hotSpot);
  // Filed only once its data is set, so a lookup in the map does not meet a half-built cursor.
  globals->cursors.add(static_cast<uint32_t>(container_->id), container_);
}

Cursor::~Cursor() {
  // Without the registry (before start-up, after shutdown) a registered
  // cursor is left to the registry's map; one that no map holds (made
  // empty) has no other holder and goes.
  CoreGlobals* globals = coreGlobals();
  if (!container_) return;
  if (!globals) {
    if (!container_->data) delete container_;
    container_ = nullptr;
    return;
  }
  // Goes from 1 to 0 for a handle that is the sole holder.
  if (--container_->refCount < 1) {
    __IntCursorContainer* registered = nullptr;
    const uint32_t key = static_cast<uint32_t>(container_->id);
    // An empty cursor has no entry to find, and the pointer comparison keeps another container's
    // entry from being erased. The entry goes before the delete, so the map is not left with a
    // dangling pointer.
    if (globals->cursors.get(key, registered) && registered == container_) globals->cursors.erase(key);
    delete container_;
  }
  container_ = nullptr;
}

// The tests run from the outside in, each guarding the dereference after it.
bool Cursor::isEmpty() const { return !container_ || !container_->data || !container_->data->cursor; }

void Cursor::set() const {
  if (!isEmpty()) container_->data->cursor->set();
}

Point Cursor::hotSpot() const { return isEmpty() ? Point(0, 0) : container_->data->hotSpot; }

// Identity counts, not appearance: two cursors both made with kind 40 have different ids and are
// unequal, while two empty ones are equal despite their different ids.
bool Cursor::operator==(const Cursor& other) const {
  if (!container_ || !other.container_) return !container_ && !other.container_;
  if (container_->data) return other.container_->data && container_->id == other.container_->id;
  return !other.container_->data;
}

bool Cursor::operator!=(const Cursor& other) const { return !(*this == other); }

// 0 means no container, since the count hands out ids from 1.
int32_t Cursor::id() const { return container_ ? container_->id : 0; }

}  // namespace core
}  // namespace qdn
