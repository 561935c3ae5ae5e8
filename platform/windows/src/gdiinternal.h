// GDI objects, device contexts and drawing access inside the Windows layer.
// Not public API: private to platform/windows/src.
#pragma once

#include <wingdi.h>

#include <cairo.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

typedef struct _PangoFontDescription PangoFontDescription;

namespace qdnwin::gdi {

// One lock guards every GDI object, context and the text engine. The calls
// are made on the user-interface thread; the lock keeps a stray call from
// another thread from corrupting the tables.
std::recursive_mutex& mutex();
using Guard = std::lock_guard<std::recursive_mutex>;

struct Dc;

enum class Kind { Pen = OBJ_PEN, Brush = OBJ_BRUSH, Font = OBJ_FONT, Bitmap = OBJ_BITMAP, Region = OBJ_REGION };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const Kind kind;
  bool stock = false;
  int uses = 0;  // selections in contexts, current and saved; deletion waits for 0
};

struct Pen : Object {
  Pen() : Object(Kind::Pen) {}
  LOGPEN log{};
  bool visible() const { return log.lopnStyle != PS_NULL; }
  int width() const { return log.lopnWidth.x > 1 ? log.lopnWidth.x : 1; }
};

struct Brush : Object {
  Brush() : Object(Kind::Brush) {}
  LOGBRUSH log{};
  bool visible() const { return log.lbStyle != BS_NULL; }
};

struct Region : Object {
  Region() : Object(Kind::Region) {}
  RECT box{};
};

struct Font : Object {
  Font() : Object(Kind::Font) {}
  ~Font() override;
  LOGFONTW log{};
  PangoFontDescription* description = nullptr;
  std::string family;  // the installed family it draws with
  int weight = FW_NORMAL;
  bool italic = false;
  // The metrics below and the description are made when the font is first
  // measured or drawn with (gditext.cpp).
  bool realised = false;
  int em = 0;          // character height in pixels
  int ascent = 0;
  int descent = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int height() const { return ascent + descent; }
};

// A bitmap draws on a cairo RGB24 surface. A DIB section whose pixel memory
// has another layout (24 bits, bottom-up) keeps that memory apart: it is
// copied into the surface before a drawing call and back after it.
struct Bitmap : Object {
  Bitmap() : Object(Kind::Bitmap) {}
  ~Bitmap() override;
  int width = 0;
  int height = 0;
  int bitsPixel = 32;
  cairo_surface_t* surface = nullptr;
  unsigned char* memory = nullptr;  // owned pixel memory (the surface's or the section's)
  bool dib = false;
  BITMAPINFOHEADER header{};
  unsigned char* bits = nullptr;  // the section's pixel memory as the program sees it
  int bitsStride = 0;
  bool separate = false;
  Dc* selectedIn = nullptr;

  void load();   // section memory to surface
  void store();  // surface to section memory
};

struct DcState {
  Pen* pen = nullptr;
  Brush* brush = nullptr;
  Font* font = nullptr;
  Bitmap* bitmap = nullptr;  // memory contexts only
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int polyFillMode = ALTERNATE;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT position{};
  POINT viewport{};
  bool clipped = false;
  RECT clip{};  // device coordinates
};

struct Dc {
  bool memory = true;
  HWND window = nullptr;
  cairo_surface_t* target = nullptr;  // a window context's surface (a reference of its own)
  POINT origin{};                     // where device (0, 0) lies on the target
  RECT bounds{};                      // a window context's drawable area, device coordinates
  int logPixels = 0;                  // 0: the layer's screen setting
  bool holdsFills = false;            // its plain fills wait on the target (see fillRect)
  DcState state;
  std::vector<DcState> saved;

  cairo_surface_t* surface() const;
  // The drawable area in device coordinates, clipping applied.
  RECT area() const;
};

// Registry of live handles.
Object* object(HGDIOBJ handle);
template <class T>
T* objectOf(HGDIOBJ handle, Kind kind) {
  Object* o = object(handle);
  return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline Pen* pen(HGDIOBJ h) { return objectOf<Pen>(h, Kind::Pen); }
inline Brush* brush(HGDIOBJ h) { return objectOf<Brush>(h, Kind::Brush); }
inline Font* font(HGDIOBJ h) { return objectOf<Font>(h, Kind::Font); }
inline Bitmap* bitmap(HGDIOBJ h) { return objectOf<Bitmap>(h, Kind::Bitmap); }
inline Region* region(HGDIOBJ h) { return objectOf<Region>(h, Kind::Region); }
HGDIOBJ add(Object* object);
inline HGDIOBJ handleOf(Object* o) { return o; }
Dc* dc(HDC handle);
HDC add(Dc* dc);
void remove(Dc* dc);
Object* stockObject(int index);

// Selection counts of the objects a state holds.
void retain(const DcState& state);
void release(const DcState& state);

// Objects made by the layer itself.
Bitmap* newBitmap(int width, int height);
Font* newFont(const LOGFONTW& log);  // gditext.cpp
// Called when a handle goes away, so that wrappers kept for it go too.
void forgetHandle(const void* handle);

int screenLogPixels();

inline RECT intersect(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}
inline bool isEmpty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

inline double red(COLORREF c) { return GetRValue(c) / 255.0; }
inline double green(COLORREF c) { return GetGValue(c) / 255.0; }
inline double blue(COLORREF c) { return GetBValue(c) / 255.0; }
inline uint32_t opaquePixel(COLORREF c) {
  return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
// The colour of a surface pixel, un-premultiplied.
COLORREF colorOf(uint32_t pixel);

// Drawing access to a surface in logical coordinates of a context (or the
// surface's own pixels), clipped to the drawable area. Opening it brings a
// section's memory into its surface; closing it writes the drawing back.
class Canvas {
 public:
  // `reach`, when given, is all that the drawing may touch (logical
  // coordinates): the canvas is clipped to it.
  explicit Canvas(Dc* dc, const RECT* reach = nullptr);
  explicit Canvas(cairo_surface_t* surface);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool ok() const { return surface_ && !isEmpty(clip_); }
  // A cairo context in logical coordinates, clipped; null when not ok.
  cairo_t* cairo();
  void setColor(COLORREF c) { cairo_set_source_rgb(cairo(), red(c), green(c), blue(c)); }

  // Pixels in logical coordinates; writes outside the clip are dropped.
  void plot(int x, int y, COLORREF color);
  bool read(int x, int y, COLORREF* color) const;
  bool inside(int x, int y) const;
  uint32_t* pixel(int x, int y) const;  // null outside the clip
  // A one-pixel line that leaves out its end point.
  void line(POINT from, POINT to, COLORREF color);
  // Fills the rectangle (logical coordinates) with a plain colour.
  void fill(const RECT& rect, COLORREF color);
  // The clip in logical coordinates.
  RECT clip() const;
  POINT offset() const { return POINT{dx_, dy_}; }

 private:
  void open();
  Bitmap* bitmap_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int dx_ = 0;  // logical to surface
  int dy_ = 0;
  RECT clip_{};  // surface coordinates
  unsigned char* data_ = nullptr;
  int stride_ = 0;
};

// Fills the rectangle (logical coordinates) with a plain colour. A context
// that holds its fills (one over a window off the screen, which is often
// erased only to be measured on and may never be shown) keeps the fill on
// its surface as a rectangle and a colour instead of drawing it; the fills
// held on a surface are drawn, in order, before anything else draws on it
// or reads it, so that its pixels are always as if they had been drawn.
void fillRect(Dc* dc, const RECT& rect, COLORREF color);
// Holds a drawing that touches nothing outside `reach` (logical coordinates)
// on a holding context's surface, as its fills are held: it is made, in its
// place among them, through a context like this one in its initial state
// once something draws over that area or reads it, so it must set all the
// context's state it uses and carry its own values. False when the context
// does not hold: the caller draws at once.
bool holdDrawing(Dc* dc, const RECT& reach, std::function<void(HDC)> draw);
// Draws the fills held on the surface, or their parts inside `within`
// (surface coordinates), the rest staying held. Every use of a surface's
// pixels outside a Canvas calls it first (a Canvas does, for its clip).
void drawHeldFills(cairo_surface_t* surface, const RECT* within = nullptr);

// Makes the system's font configuration the process's current one, once, as
// fontconfig's own initialisation would, but without also reading the
// folder of configuration templates, which only describes the files that a
// user may turn on and takes no part in matching (gdifonts.cpp). When it
// cannot, fontconfig initialises itself when first used.
void loadFontConfig();

// Text drawing and measuring through the text engine (gditext.cpp).
int drawText(Dc* dc, const std::u16string& text, RECT* rect, UINT format);

}  // namespace qdnwin::gdi
