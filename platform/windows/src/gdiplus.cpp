// GDI+ over cairo: graphics on device contexts and bitmaps, paths, brushes,
// pens, and bitmaps decoded from PNG streams or copied from GDI bitmaps.
//
// Coordinates follow GDI+: with the default pixel offset a pixel's centre
// lies on integer coordinates, so vector drawing is moved by half a pixel
// onto cairo's grid (whose pixel centres lie half-way); images are placed on
// whole pixels.

#include <gdiplus.h>
#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "gdiinternal.h"
#include "winstate.h"

using qdnwin::gdi::Canvas;
using qdnwin::gdi::Guard;
using qdnwin::gdi::mutex;

namespace Gdiplus {

// The points and types run in parallel: entry i of one describes entry i of the other, so they
// must grow together, as addPoint() does. While newFigure is set, the next point opens a figure
// instead of being joined to the last one.
struct GraphicsPath::Data {
  std::vector<PointF> points;
  std::vector<BYTE> types;
  FillMode mode = FillModeAlternate;
  bool newFigure = true;
};

// The record owns its surface and destroys it. Copying the record would destroy the surface twice,
// so cloning an image builds a new record with a surface of its own.
struct Image::Data {
  cairo_surface_t* surface = nullptr;
  PixelFormat format = PixelFormat32bppARGB;
  ~Data() {
    if (surface) cairo_surface_destroy(surface);
  }
};

// Either dc or image names the target, and paint() looks at dc first. Neither is owned: the handle
// is looked up again for each drawing, while the image must outlive the graphics.
struct Graphics::Data {
  HDC dc = nullptr;
  Image* image = nullptr;
  SmoothingMode smoothing = SmoothingModeDefault;
  CompositingMode compositing = CompositingModeSourceOver;
  PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
  InterpolationMode interpolation = InterpolationModeDefault;
};

namespace {

// The distance of a curve's control point from its end point, as a fraction of the radius, with
// which four cubic curves come close to an ellipse.
constexpr double kKappa = 0.5522847498307935;
// The limit on each side of an image made by size. At 16384 by 16384 with four bytes a pixel, the
// surface already takes 1 GiB.
constexpr int kMaxSide = 16384;

bool hasAlpha(PixelFormat f) {
  return f == PixelFormat32bppARGB || f == PixelFormat32bppPARGB;
}

bool knownFormat(PixelFormat f) {
  return f == PixelFormat24bppRGB || f == PixelFormat32bppRGB || hasAlpha(f);
}

// Formats without alpha, the 24-bit one included, are held as cairo RGB24, which uses four bytes a
// pixel. The requested format is remembered separately because the surface alone cannot tell
// 24-bit from 32-bit RGB.
Image::Data* newImage(int width, int height, PixelFormat format) {
  auto* d = new Image::Data;
  d->format = format;
  d->surface = cairo_image_surface_create(hasAlpha(format) ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  return d;
}

void setSource(cairo_t* cr, const Color& c) {
  cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

// The premultiplied pixel at (x, y) of an image surface, or null.
uint32_t* pixelAt(cairo_surface_t* s, int x, int y) {
  // The coordinates are checked before any address is formed, so a caller can pass them unchecked
  // and test for null. The stride is counted in bytes, hence the cast only after the row offset is
  // added.
  if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s)) {
    return nullptr;
  }
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                     static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s)) +
         x;
}

ARGB unpremultiply(uint32_t p, bool opaque) {
  // The top byte of a cairo RGB24 pixel has no defined value, so an opaque format gets alpha 255
  // here instead of whatever the surface holds.
  if (opaque) return p | 0xFF000000u;
  const COLORREF c = qdnwin::gdi::colorOf(p);
  return Color::MakeARGB(BYTE(p >> 24), GetRValue(c), GetGValue(c), GetBValue(c));
}

// ---------------------------------------------------------------------------
// PNG decoding

struct Reader {
  const std::vector<unsigned char>* bytes;
  size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  // A request is met in full or fails, so a truncated file ends as a read error. The position
  // never passes the size, which keeps this unsigned subtraction from wrapping.
  if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// Decodes the stream from its position to its end into an image.
Status decode(IStream* stream, Image::Data** out) {
  *out = nullptr;
  if (!stream) return InvalidParameter;
  std::vector<unsigned char> bytes;
  unsigned char chunk[16384];
  for (;;) {
    ULONG got = 0;
    const HRESULT hr = stream->Read(chunk, sizeof chunk, &got);
    if (FAILED(hr)) return InvalidParameter;
    bytes.insert(bytes.end(), chunk, chunk + got);
    // Either an empty read or S_FALSE, which a stream may return with a last short chunk, ends the
    // input. The chunk is appended before this test so that those last bytes are not lost.
    if (got == 0 || hr == S_FALSE) break;
    // The size is tested after each chunk that is followed by another read, so an endless stream
    // is stopped soon after 256 MiB.
    if (bytes.size() > (size_t(256) << 20)) return OutOfMemory;
  }
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature is compared first, so that data of another kind gives UnknownImageFormat, while
  // a PNG that is damaged further on gives InvalidParameter.
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return UnknownImageFormat;
  // The record is made before the surface, which it then owns at once:
  // memory running out leaves no surface behind.
  auto d = std::make_unique<Image::Data>();
  Reader reader{&bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
  // On failure cairo still returns a surface object, one that carries the error, so the status is
  // read before it is destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    const bool memory = cairo_surface_status(s) == CAIRO_STATUS_NO_MEMORY;
    cairo_surface_destroy(s);
    return memory ? OutOfMemory : InvalidParameter;
  }
  d->surface = s;
  // The format is taken from the surface that cairo chose: RGB24 is reported as 24-bit RGB and
  // everything else as ARGB.
  d->format = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? PixelFormat24bppRGB : PixelFormat32bppARGB;
  *out = d.release();
  return Ok;
}

// ---------------------------------------------------------------------------
// Paths

void addPoint(GraphicsPath::Data& d, REAL x, REAL y, BYTE type) {
  d.points.emplace_back(x, y);
  d.types.push_back(type);
}

// Continues the current figure at (x, y): starts a figure when none is open,
// joins the last point with a line when (x, y) lies elsewhere.
void continueAt(GraphicsPath::Data& d, REAL x, REAL y) {
  // A repeated joining point is not stored twice: adding (0,0)-(10,0) and then (10,0)-(10,10)
  // gives three points, a start and two line ends. The comparison is exact, so a tiny difference
  // adds a short joining line.
  if (d.newFigure || d.points.empty()) {
    addPoint(d, x, y, PathPointTypeStart);
    d.newFigure = false;
  } else if (d.points.back().X != x || d.points.back().Y != y) {
    addPoint(d, x, y, PathPointTypeLine);
  }
}

void closeFigure(GraphicsPath::Data& d) {
  // The close mark is a flag on the figure's last point, beside its type. With no figure open
  // nothing is marked, so closing twice in a row has no further effect.
  if (!d.types.empty() && !d.newFigure) d.types.back() |= PathPointTypeCloseSubpath;
  d.newFigure = true;
}

// The figure is a start point at the right-hand end and four curves of three points each, 13
// points in all. For x 0, y 0, width 100 and height 50 the centre is (50, 25), the start is (100,
// 25), and kx is about 27.6. The last curve ends exactly on the start.
void addEllipseFigure(GraphicsPath::Data& d, REAL x, REAL y, REAL w, REAL h) {
  const REAL rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  const REAL kx = REAL(rx * kKappa), ky = REAL(ry * kKappa);
  // An ellipse is a figure of its own; without this, continueAt() would draw a line to it from a
  // figure left open.
  d.newFigure = true;
  continueAt(d, cx + rx, cy);
  const PointF pts[12] = {{cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry},   {cx - kx, cy + ry},
                          {cx - rx, cy + ky}, {cx - rx, cy},      {cx - rx, cy - ky}, {cx - kx, cy - ry},
                          {cx, cy - ry},      {cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy}};
  for (const PointF& p : pts) addPoint(d, p.X, p.Y, PathPointTypeBezier);
  closeFigure(d);
}

// Replays the stored points as cairo calls. The type is masked first because the close flag shares
// its byte.
void tracePath(cairo_t* cr, const GraphicsPath::Data& d) {
  const size_t n = d.points.size();
  for (size_t i = 0; i < n; ++i) {
    const BYTE type = d.types[i] & PathPointTypePathTypeMask;
    const PointF& p = d.points[i];
    if (type == PathPointTypeStart) {
      cairo_move_to(cr, p.X, p.Y);
    } else if (type == PathPointTypeBezier && i + 2 < n) {
      cairo_curve_to(cr, p.X, p.Y, d.points[i + 1].X, d.points[i + 1].Y, d.points[i + 2].X, d.points[i + 2].Y);
      // The index moves on to the curve's end point, so that the close flag, which sits on that
      // entry, is the one tested below.
      i += 2;
    } else {
      cairo_line_to(cr, p.X, p.Y);
    }
    if (d.types[i] & PathPointTypeCloseSubpath) cairo_close_path(cr);
  }
}

// ---------------------------------------------------------------------------
// Drawing

bool antialiased(SmoothingMode m) {
  return m == SmoothingModeAntiAlias || m == SmoothingModeAntiAlias8x8 || m == SmoothingModeHighQuality;
}

bool halfPixel(PixelOffsetMode m) {
  return m == PixelOffsetModeHalf || m == PixelOffsetModeHighQuality;
}

// Runs `draw` with a cairo context on the graphics' target, set up for its
// modes. `vector` moves the drawing onto cairo's pixel grid.
template <class F>
Status paint(const Graphics::Data* g, bool vector, F draw) {
  // The lock is held from the lookup of the context until the drawing is finished. The canvas is
  // declared after the guard, so it is destroyed first and writes a section's pixels back while
  // the lock is still held.
  Guard guard(mutex());
  std::unique_ptr<Canvas> canvas;
  if (g->dc) {
    qdnwin::gdi::Dc* d = qdnwin::gdi::dc(g->dc);
    // The handle may have been deleted since the graphics was made, so it is tested at each
    // drawing and not just in the constructor.
    if (!d) return InvalidParameter;
    canvas = std::make_unique<Canvas>(d);
  } else if (g->image && g->image->data()) {
    canvas = std::make_unique<Canvas>(g->image->data()->surface);
  } else {
    return InvalidParameter;
  }
  cairo_t* cr = canvas->cairo();
  if (!cr) return Ok;  // nothing visible to draw on
  cairo_save(cr);
  cairo_set_antialias(cr, antialiased(g->smoothing) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(cr, g->compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  // In the default mode, the point (3, 3) is moved to (3.5, 3.5), which is the centre of that
  // pixel for cairo. The half-pixel modes already use cairo's grid, and images pass vector as
  // false to stay on whole pixels.
  if (vector && !halfPixel(g->pixelOffset)) cairo_translate(cr, 0.5, 0.5);
  // The modes are set before the callback runs, so a callback may override them, as Clear() does
  // with the operator. The save and restore around it undo its transforms and settings.
  draw(cr);
  cairo_restore(cr);
  return Ok;
}

template <class Shape>
Status fill(const Graphics::Data* g, const Brush* brush, Shape shape, cairo_fill_rule_t rule) {
  // Only solid brushes are drawn. The cast gives null for a null brush as well as for another
  // kind, so both end as InvalidParameter.
  auto* solid = dynamic_cast<const SolidBrush*>(brush);
  if (!solid) return InvalidParameter;
  Color c;
  solid->GetColor(&c);
  return paint(g, true, [&](cairo_t* cr) {
    shape(cr);
    cairo_set_fill_rule(cr, rule);
    setSource(cr, c);
    cairo_fill(cr);
  });
}

template <class Shape>
Status stroke(const Graphics::Data* g, const Pen* pen, Shape shape) {
  if (!pen) return InvalidParameter;
  Color c;
  pen->GetColor(&c);
  // A width of zero or less draws as one unit, so such a pen still leaves a line.
  const REAL width = pen->GetWidth() > 0 ? pen->GetWidth() : 1.0f;
  return paint(g, true, [&](cairo_t* cr) {
    shape(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setSource(cr, c);
    cairo_stroke(cr);
  });
}

auto rectShape(REAL x, REAL y, REAL w, REAL h) {
  return [=](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); };
}

// An ellipse drawn directly goes through the same figure code as one added to a path, so the two
// have the same outline.
auto ellipseShape(REAL x, REAL y, REAL w, REAL h) {
  return [=](cairo_t* cr) {
    GraphicsPath::Data d;
    addEllipseFigure(d, x, y, w, h);
    tracePath(cr, d);
  };
}

// The callable keeps the pointer, not the points, so it must run while the caller's array is
// alive. That holds here, since paint() calls it before returning.
template <class P>
auto polygonShape(const P* points, INT count, bool close) {
  return [=](cairo_t* cr) {
    // In cairo, a line drawn with no current point just moves there, so the first point needs no
    // case of its own.
    for (INT i = 0; i < count; ++i) cairo_line_to(cr, points[i].X, points[i].Y);
    if (close) cairo_close_path(cr);
  };
}

}  // namespace

// ---------------------------------------------------------------------------
// Start-up

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
  // Start-up sets up no state: it checks its arguments, accepts versions 1 to 3 and hands out the
  // constant token 1. The output structure is not filled in, and shutdown has nothing to undo.
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion < 1 || input->GdiplusVersion > 3) return UnsupportedGdiplusVersion;
  *token = 1;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

// ---------------------------------------------------------------------------
// Brushes and pens

Brush::~Brush() = default;

// Reading the status also resets it, so an error is reported once and a second call gives Ok. The
// pens, paths, images and graphics below do the same.
Status Brush::GetLastStatus() const {
  const Status s = lastResult_;
  lastResult_ = Ok;
  return s;
}

SolidBrush::SolidBrush(const Color& color) : color_(color) {}

Brush* SolidBrush::Clone() const {
  return new SolidBrush(color_);
}

Status SolidBrush::GetColor(Color* color) const {
  if (!color) return lastResult_ = InvalidParameter;
  *color = color_;
  return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
  color_ = color;
  return Ok;
}

Pen::Pen(const Color& color, REAL width) : color_(color), width_(width) {}

Pen::Pen(const Brush* brush, REAL width) : width_(width) {
  // A pen takes nothing but a colour from its brush. With a null brush or one that is not solid,
  // the colour keeps its initial value and the status records the error.
  auto* solid = dynamic_cast<const SolidBrush*>(brush);
  if (solid) solid->GetColor(&color_);
  else lastResult_ = InvalidParameter;
}

Pen* Pen::Clone() const {
  return new Pen(color_, width_);
}

Status Pen::SetColor(const Color& color) {
  color_ = color;
  return Ok;
}

Status Pen::GetColor(Color* color) const {
  if (!color) return lastResult_ = InvalidParameter;
  *color = color_;
  return Ok;
}

Status Pen::SetWidth(REAL width) {
  width_ = width;
  return Ok;
}

REAL Pen::GetWidth() const {
  return width_;
}

Status Pen::GetLastStatus() const {
  const Status s = lastResult_;
  lastResult_ = Ok;
  return s;
}

// ---------------------------------------------------------------------------
// Paths

GraphicsPath::GraphicsPath(FillMode fillMode) : data_(new Data) {
  data_->mode = fillMode;
}

GraphicsPath::~GraphicsPath() {
  delete data_;
}

// The whole record is copied, including whether a figure is open, so adding to the clone continues
// where the source path stood. Later changes to either path do not reach the other.
GraphicsPath* GraphicsPath::Clone() const {
  auto* copy = new GraphicsPath(data_->mode);
  *copy->data_ = *data_;
  return copy;
}

// Records the error for GetLastStatus() and returns it, so a check can fail in one statement. It
// is const because the const getters report errors through it too.
Status GraphicsPath::fail(Status s) const {
  lastResult_ = s;
  return s;
}

// The first point is joined to an open figure and left out when it equals the last point; the
// second is stored even if the line has no length.
Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
  continueAt(*data_, x1, y1);
  addPoint(*data_, x2, y2, PathPointTypeLine);
  return Ok;
}

Status GraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2) {
  return AddLine(REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

Status GraphicsPath::AddLine(const Point& a, const Point& b) {
  return AddLine(a.X, a.Y, b.X, b.Y);
}

Status GraphicsPath::AddLine(const PointF& a, const PointF& b) {
  return AddLine(a.X, a.Y, b.X, b.Y);
}

Status GraphicsPath::AddLines(const PointF* points, INT count) {
  if (!points || count < 2) return fail(InvalidParameter);
  // Only the first point may be joined to, or merged with, the open figure. The rest are stored as
  // given, repeated points included.
  continueAt(*data_, points[0].X, points[0].Y);
  for (INT i = 1; i < count; ++i) addPoint(*data_, points[i].X, points[i].Y, PathPointTypeLine);
  return Ok;
}

Status GraphicsPath::AddLines(const Point* points, INT count) {
  if (!points || count < 2) return fail(InvalidParameter);
  // Integer points are converted into a temporary array, which is enough because the other
  // overload copies the values into the path.
  std::vector<PointF> f(points, points + count);
  return AddLines(f.data(), count);
}

QDNWIN_REFUSABLE Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
  QDNWIN_CAN_FAIL("Gdiplus::GraphicsPath::AddBezier", OutOfMemory, 0);
  // The start point goes through continueAt(), so curves that meet share one point: two of them in
  // a row store 1 + 3 + 3 = 7 points. The three that follow must stay together, as tracePath()
  // reads them as a group.
  continueAt(*data_, x1, y1);
  addPoint(*data_, x2, y2, PathPointTypeBezier);
  addPoint(*data_, x3, y3, PathPointTypeBezier);
  addPoint(*data_, x4, y4, PathPointTypeBezier);
  return Ok;
}

QDNWIN_REFUSABLE Status GraphicsPath::AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
  QDNWIN_CAN_FAIL("Gdiplus::GraphicsPath::AddBezier", OutOfMemory, 0);
  return AddBezier(REAL(x1), REAL(y1), REAL(x2), REAL(y2), REAL(x3), REAL(y3), REAL(x4), REAL(y4));
}

QDNWIN_REFUSABLE Status GraphicsPath::AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
  QDNWIN_CAN_FAIL("Gdiplus::GraphicsPath::AddBezier", OutOfMemory, 0);
  return AddBezier(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}

QDNWIN_REFUSABLE Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
  QDNWIN_CAN_FAIL("Gdiplus::GraphicsPath::AddBezier", OutOfMemory, 0);
  return AddBezier(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}

Status GraphicsPath::AddRectangle(const RectF& r) {
  // The rectangle starts a figure of its own and stores four points. The fourth side is not
  // stored; it comes from the close flag.
  data_->newFigure = true;
  continueAt(*data_, r.X, r.Y);
  addPoint(*data_, r.X + r.Width, r.Y, PathPointTypeLine);
  addPoint(*data_, r.X + r.Width, r.Y + r.Height, PathPointTypeLine);
  addPoint(*data_, r.X, r.Y + r.Height, PathPointTypeLine);
  closeFigure(*data_);
  return Ok;
}

Status GraphicsPath::AddRectangle(const Rect& r) {
  return AddRectangle(RectF(r));
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
  addEllipseFigure(*data_, x, y, width, height);
  return Ok;
}

Status GraphicsPath::AddEllipse(INT x, INT y, INT width, INT height) {
  return AddEllipse(REAL(x), REAL(y), REAL(width), REAL(height));
}

Status GraphicsPath::AddEllipse(const Rect& r) {
  return AddEllipse(r.X, r.Y, r.Width, r.Height);
}

Status GraphicsPath::AddEllipse(const RectF& r) {
  return AddEllipse(r.X, r.Y, r.Width, r.Height);
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count) {
  if (!points || count < 3) return fail(InvalidParameter);
  // Starting a new figure first makes AddLines() store the first point as a start. Its result
  // needs no check, because three points already satisfy its own test.
  data_->newFigure = true;
  AddLines(points, count);
  closeFigure(*data_);
  return Ok;
}

Status GraphicsPath::AddPolygon(const Point* points, INT count) {
  if (!points || count < 3) return fail(InvalidParameter);
  std::vector<PointF> f(points, points + count);
  return AddPolygon(f.data(), count);
}

Status GraphicsPath::StartFigure() {
  data_->newFigure = true;
  return Ok;
}

QDNWIN_REFUSABLE Status GraphicsPath::CloseFigure() {
  QDNWIN_CAN_FAIL("Gdiplus::GraphicsPath::CloseFigure", OutOfMemory, 0);
  closeFigure(*data_);
  return Ok;
}

Status GraphicsPath::CloseAllFigures() {
  for (size_t i = 0; i < data_->types.size(); ++i) {
    // A figure ends at the last point of the path or just before the next start point. Closing
    // marks each such point; one that is marked already stays the same.
    const bool last = i + 1 == data_->types.size() || (data_->types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
    if (last) data_->types[i] |= PathPointTypeCloseSubpath;
  }
  data_->newFigure = true;
  return Ok;
}

Status GraphicsPath::Reset() {
  const FillMode mode = data_->mode;
  *data_ = Data{};
  data_->mode = mode;
  return Ok;
}

FillMode GraphicsPath::GetFillMode() const {
  return data_->mode;
}

Status GraphicsPath::SetFillMode(FillMode mode) {
  if (mode != FillModeAlternate && mode != FillModeWinding) return fail(InvalidParameter);
  data_->mode = mode;
  return Ok;
}

INT GraphicsPath::GetPointCount() const {
  return static_cast<INT>(data_->points.size());
}

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const {
  // The buffer must hold every point; a smaller one gets none of them rather than a part.
  // GetPointCount() gives the size for this array and for the types.
  if (!points || count < GetPointCount()) return fail(InsufficientBuffer);
  std::copy(data_->points.begin(), data_->points.end(), points);
  return Ok;
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const {
  if (!types || count < GetPointCount()) return fail(InsufficientBuffer);
  std::copy(data_->types.begin(), data_->types.end(), types);
  return Ok;
}

Status GraphicsPath::GetBounds(RectF* bounds) const {
  if (!bounds) return fail(InvalidParameter);
  if (data_->points.empty()) {
    *bounds = RectF();
    return Ok;
  }
  // The bounds of the curves themselves, not of their control points.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  // Cairo needs a surface to create a context, so a 1 by 1 one is enough: the extents of a path
  // depend neither on its size nor on the clip. A pen's width is not included.
  cairo_t* cr = cairo_create(s);
  tracePath(cr, *data_);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  *bounds = RectF(REAL(x1), REAL(y1), REAL(x2 - x1), REAL(y2 - y1));
  return Ok;
}

Status GraphicsPath::GetLastStatus() const {
  const Status s = lastResult_;
  lastResult_ = Ok;
  return s;
}

// ---------------------------------------------------------------------------
// Images

Image::~Image() {
  delete data_;
}

Image* Image::FromStream(IStream* stream, BOOL useEmbeddedColorManagement) {
  return Bitmap::FromStream(stream, useEmbeddedColorManagement);
}

QDNWIN_REFUSABLE UINT Image::GetWidth() {
  QDNWIN_CANNOT_FAIL("Gdiplus::Image::GetWidth");
  // The comma sets the status first and then returns 0. An image whose construction failed has no
  // record, so the getters here test for that before touching the surface.
  if (!data_) return lastResult_ = InvalidParameter, 0;
  return static_cast<UINT>(cairo_image_surface_get_width(data_->surface));
}

QDNWIN_REFUSABLE UINT Image::GetHeight() {
  QDNWIN_CANNOT_FAIL("Gdiplus::Image::GetHeight");
  if (!data_) return lastResult_ = InvalidParameter, 0;
  return static_cast<UINT>(cairo_image_surface_get_height(data_->surface));
}

QDNWIN_REFUSABLE PixelFormat Image::GetPixelFormat() {
  QDNWIN_CANNOT_FAIL("Gdiplus::Image::GetPixelFormat");
  if (!data_) return lastResult_ = InvalidParameter, PixelFormatUndefined;
  return data_->format;
}

QDNWIN_REFUSABLE Status Image::GetLastStatus() const {
  QDNWIN_CANNOT_FAIL("Gdiplus::Image::GetLastStatus");
  const Status s = lastResult_;
  lastResult_ = Ok;
  return s;
}

Image* Image::Clone() {
  if (!data_) return lastResult_ = InvalidParameter, nullptr;
  // The cast requires the object to be a Bitmap, the class that every image made here has. The
  // copy covers the full size in the image's own format.
  return static_cast<Bitmap*>(this)->Clone(0, 0, int(GetWidth()), int(GetHeight()), data_->format);
}

Bitmap::Bitmap(IStream* stream, BOOL) {
  // decode() sets the record to null before anything can fail, so a bad stream leaves an image
  // without data and with the reason in its status.
  lastResult_ = decode(stream, &data_);
}

Bitmap::Bitmap(HBITMAP handle, HPALETTE) {
  Guard guard(mutex());
  qdnwin::gdi::Bitmap* b = qdnwin::gdi::bitmap(handle);
  if (!b || !b->surface) {
    lastResult_ = InvalidParameter;
    return;
  }
  // A section may keep its pixels in separate memory that the program writes to directly. They
  // have to be brought into the surface first, or the copy would show older contents.
  b->load();
  data_ = newImage(b->width, b->height, b->bitsPixel == 24 ? PixelFormat24bppRGB : PixelFormat32bppRGB);
  cairo_t* cr = cairo_create(data_->surface);
  // The source operator replaces the pixels instead of blending them. The new image has its own
  // surface, so the GDI bitmap can be changed or deleted afterwards.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, b->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  // A bad size or format leaves the image without a record, and its later calls then fail with
  // InvalidParameter. Of the formats, just the four in knownFormat() pass.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !knownFormat(format)) {
    lastResult_ = InvalidParameter;
    return;
  }
  data_ = newImage(width, height, format);
}

QDNWIN_REFUSABLE Bitmap* Bitmap::FromStream(IStream* stream, BOOL useEmbeddedColorManagement) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Bitmap::FromStream");
  return new Bitmap(stream, useEmbeddedColorManagement);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette) {
  return new Bitmap(bitmap, palette);
}

QDNWIN_REFUSABLE Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format) {
  QDNWIN_CAN_FAIL("Gdiplus::Bitmap::Clone", nullptr, 0);
  // The area must lie wholly inside the image; it is refused rather than cut to fit. The width and
  // height are read only after the record is known to exist.
  if (!data_ || !knownFormat(format) || width <= 0 || height <= 0 || x < 0 || y < 0 ||
      x + width > int(GetWidth()) || y + height > int(GetHeight())) {
    lastResult_ = InvalidParameter;
    return nullptr;
  }
  auto* copy = new Bitmap;
  copy->data_ = newImage(width, height, format);
  cairo_surface_flush(data_->surface);
  cairo_t* cr = cairo_create(copy->data_->surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The source is shifted by the negated corner, so its pixel (x, y) lands on (0, 0) of the copy.
  // The copy's own size cuts off the rest.
  cairo_set_source_surface(cr, data_->surface, -x, -y);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

QDNWIN_REFUSABLE Bitmap* Bitmap::Clone(const Rect& r, PixelFormat format) {
  QDNWIN_CAN_FAIL("Gdiplus::Bitmap::Clone", nullptr, 0);
  return Clone(r.X, r.Y, r.Width, r.Height, format);
}

QDNWIN_REFUSABLE Bitmap* Bitmap::Clone(const RectF& r, PixelFormat format) {
  QDNWIN_CAN_FAIL("Gdiplus::Bitmap::Clone", nullptr, 0);
  // Each value is rounded by itself, halves away from zero: X 1.5 with Width 2.4 becomes 2 and 2.
  // The limits are then checked on the rounded values.
  return Clone(int(std::lround(r.X)), int(std::lround(r.Y)), int(std::lround(r.Width)), int(std::lround(r.Height)),
               format);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) {
  if (!data_ || !color) return lastResult_ = InvalidParameter;
  // Cairo may have drawing pending, so it is flushed before the pixel memory is read directly.
  cairo_surface_flush(data_->surface);
  const uint32_t* p = pixelAt(data_->surface, x, y);
  if (!p) return lastResult_ = InvalidParameter;
  color->SetValue(unpremultiply(*p, !hasAlpha(data_->format)));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (!data_) return lastResult_ = InvalidParameter;
  cairo_surface_flush(data_->surface);
  uint32_t* p = pixelAt(data_->surface, x, y);
  if (!p) return lastResult_ = InvalidParameter;
  // Without an alpha channel the given alpha is ignored and the colour is stored at full strength.
  const uint32_t a = hasAlpha(data_->format) ? color.GetA() : 255;
  // The surface holds colours multiplied by alpha, rounded to nearest: 200 at alpha 128 gives
  // (25600 + 127) / 255 = 100.
  auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
  *p = (a << 24) | (pre(color.GetR()) << 16) | (pre(color.GetG()) << 8) | pre(color.GetB());
  // The pixel was written behind cairo's back, so cairo is told to drop anything it has cached of
  // the surface.
  cairo_surface_mark_dirty(data_->surface);
  return Ok;
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* out) {
  if (!out) return lastResult_ = InvalidParameter;
  *out = nullptr;
  if (!data_) return lastResult_ = InvalidParameter;
  const int w = int(GetWidth()), h = int(GetHeight());
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  // A negative height asks for rows from the top down. With 32 bits a pixel there is no padding
  // either, so pixel (x, y) lies at byte (y * w + x) * 4.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section) return lastResult_ = OutOfMemory;
  Guard guard(mutex());
  cairo_surface_flush(data_->surface);
  const double ba = background.GetA() / 255.0;
  auto* row = static_cast<unsigned char*>(bits);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color c(unpremultiply(*pixelAt(data_->surface, x, y), !hasAlpha(data_->format)));
      const double a = c.GetA() / 255.0;
      // The image is laid over the background. With source 200 at alpha 0.5 and an opaque
      // background of 100, outA is 1 and the channel is 200 * 0.5 + 100 * 0.5 = 150.
      const double outA = a + ba * (1 - a);
      auto mix = [&](BYTE src, BYTE bg) {
        // Dividing by outA stores the colour without alpha multiplied in. When both alphas are 0
        // there is nothing to divide by, and the background's channel is used.
        return outA > 0 ? BYTE(std::lround((src * a + bg * ba * (1 - a)) / outA)) : bg;
      };
      unsigned char* px = row + (static_cast<ptrdiff_t>(y) * w + x) * 4;
      px[0] = mix(c.GetB(), background.GetB());
      px[1] = mix(c.GetG(), background.GetG());
      px[2] = mix(c.GetR(), background.GetR());
      px[3] = BYTE(std::lround(outA * 255));
    }
  }
  qdnwin::gdi::Bitmap* b = qdnwin::gdi::bitmap(section);
  // The loop wrote straight into the section's memory, so its surface is marked as changed. The
  // handle then belongs to the caller; this image keeps no link to it.
  cairo_surface_mark_dirty(b->surface);
  *out = section;
  return Ok;
}

// ---------------------------------------------------------------------------
// Graphics

Graphics::Graphics(HDC dc) : data_(new Data) {
  data_->dc = dc;
  // A constructor cannot return a status, so a bad handle is recorded here for GetLastStatus().
  // The object still exists, and each drawing on it fails the same way.
  if (!qdnwin::gdi::dc(dc)) lastResult_ = InvalidParameter;
}

Graphics::Graphics(Image* image) : data_(new Data) {
  // The image is kept as a plain pointer and drawn on directly, so the drawing shows in the image
  // itself at once.
  data_->image = image;
  if (!image || !image->data()) lastResult_ = InvalidParameter;
}

Graphics::~Graphics() {
  delete data_;
}

Graphics* Graphics::FromHDC(HDC dc) {
  return new Graphics(dc);
}

Graphics* Graphics::FromImage(Image* image) {
  return new Graphics(image);
}

Status Graphics::done(Status s) const {
  // A success does not overwrite an earlier error, so a caller can make a series of drawings and
  // ask once at the end whether one failed.
  if (s != Ok) lastResult_ = s;
  return s;
}

Status Graphics::GetLastStatus() const {
  const Status s = lastResult_;
  lastResult_ = Ok;
  return s;
}

QDNWIN_REFUSABLE Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::SetSmoothingMode", OutOfMemory, 0);
  // The range test relies on the order of the enumerators, with the two named ones as its ends. A
  // refused mode leaves the current one in place.
  if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8) return done(InvalidParameter);
  data_->smoothing = mode;
  return Ok;
}

SmoothingMode Graphics::GetSmoothingMode() const {
  return data_->smoothing;
}

QDNWIN_REFUSABLE Status Graphics::SetCompositingMode(CompositingMode mode) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::SetCompositingMode");
  if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy) return done(InvalidParameter);
  data_->compositing = mode;
  return Ok;
}

CompositingMode Graphics::GetCompositingMode() const {
  return data_->compositing;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode) {
  if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf) return done(InvalidParameter);
  data_->pixelOffset = mode;
  return Ok;
}

PixelOffsetMode Graphics::GetPixelOffsetMode() const {
  return data_->pixelOffset;
}

// The mode only takes effect in DrawImage(), where it picks the filter for an image that is scaled
// or placed off the pixel grid.
Status Graphics::SetInterpolationMode(InterpolationMode mode) {
  if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic) return done(InvalidParameter);
  data_->interpolation = mode;
  return Ok;
}

InterpolationMode Graphics::GetInterpolationMode() const {
  return data_->interpolation;
}

QDNWIN_REFUSABLE Status Graphics::Clear(const Color& color) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::Clear");
  return done(paint(data_, false, [&](cairo_t* cr) {
    // Clearing replaces the pixels, alpha included, whatever the compositing mode is: a
    // transparent colour really empties the target instead of leaving it unchanged. The canvas
    // clip still limits the area.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    setSource(cr, color);
    cairo_paint(cr);
  }));
}

QDNWIN_REFUSABLE Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::FillRectangle");
  // A single rectangle does not cross itself, so either fill rule would give the same area.
  return done(fill(data_, brush, rectShape(x, y, width, height), CAIRO_FILL_RULE_WINDING));
}

QDNWIN_REFUSABLE Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::FillRectangle");
  return FillRectangle(brush, REAL(x), REAL(y), REAL(width), REAL(height));
}

QDNWIN_REFUSABLE Status Graphics::FillRectangle(const Brush* brush, const Rect& r) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::FillRectangle");
  // Overload resolution picks the integer or the real version from the type of the rectangle's
  // members, and both end in the real one.
  return FillRectangle(brush, r.X, r.Y, r.Width, r.Height);
}

QDNWIN_REFUSABLE Status Graphics::FillRectangle(const Brush* brush, const RectF& r) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::FillRectangle");
  return FillRectangle(brush, r.X, r.Y, r.Width, r.Height);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  return done(stroke(data_, pen, rectShape(x, y, width, height)));
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
  return DrawRectangle(pen, REAL(x), REAL(y), REAL(width), REAL(height));
}

Status Graphics::DrawRectangle(const Pen* pen, const Rect& r) {
  return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& r) {
  return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height);
}

QDNWIN_REFUSABLE Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::FillEllipse", OutOfMemory, 0);
  return done(fill(data_, brush, ellipseShape(x, y, width, height), CAIRO_FILL_RULE_WINDING));
}

QDNWIN_REFUSABLE Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::FillEllipse", OutOfMemory, 0);
  return FillEllipse(brush, REAL(x), REAL(y), REAL(width), REAL(height));
}

QDNWIN_REFUSABLE Status Graphics::FillEllipse(const Brush* brush, const Rect& r) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::FillEllipse", OutOfMemory, 0);
  return FillEllipse(brush, r.X, r.Y, r.Width, r.Height);
}

QDNWIN_REFUSABLE Status Graphics::FillEllipse(const Brush* brush, const RectF& r) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::FillEllipse", OutOfMemory, 0);
  return FillEllipse(brush, r.X, r.Y, r.Width, r.Height);
}

QDNWIN_REFUSABLE Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawEllipse", OutOfMemory, 0);
  return done(stroke(data_, pen, ellipseShape(x, y, width, height)));
}

QDNWIN_REFUSABLE Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawEllipse", OutOfMemory, 0);
  return DrawEllipse(pen, REAL(x), REAL(y), REAL(width), REAL(height));
}

QDNWIN_REFUSABLE Status Graphics::DrawEllipse(const Pen* pen, const Rect& r) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawEllipse", OutOfMemory, 0);
  return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height);
}

QDNWIN_REFUSABLE Status Graphics::DrawEllipse(const Pen* pen, const RectF& r) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawEllipse", OutOfMemory, 0);
  return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height);
}

QDNWIN_REFUSABLE Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::FillPolygon");
  if (!points || count < 3) return done(InvalidParameter);
  return done(fill(data_, brush, polygonShape(points, count, true),
                   mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD));
}

QDNWIN_REFUSABLE Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::FillPolygon");
  if (!points || count < 3) return done(InvalidParameter);
  return done(fill(data_, brush, polygonShape(points, count, true),
                   mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD));
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count) {
  // Two points are enough for an outline, while a filled polygon needs three to have an area.
  if (!points || count < 2) return done(InvalidParameter);
  return done(stroke(data_, pen, polygonShape(points, count, true)));
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count) {
  if (!points || count < 2) return done(InvalidParameter);
  return done(stroke(data_, pen, polygonShape(points, count, true)));
}

QDNWIN_REFUSABLE Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::DrawLine");
  const PointF points[2] = {{x1, y1}, {x2, y2}};
  // A line is an open polygon of two points. The local array is still alive when the shape reads
  // it, since the drawing is finished before this returns.
  return done(stroke(data_, pen, polygonShape(points, 2, false)));
}

QDNWIN_REFUSABLE Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::DrawLine");
  return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

QDNWIN_REFUSABLE Status Graphics::DrawLine(const Pen* pen, const Point& a, const Point& b) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::DrawLine");
  return DrawLine(pen, a.X, a.Y, b.X, b.Y);
}

QDNWIN_REFUSABLE Status Graphics::DrawLine(const Pen* pen, const PointF& a, const PointF& b) {
  QDNWIN_CANNOT_FAIL("Gdiplus::Graphics::DrawLine");
  return DrawLine(pen, a.X, a.Y, b.X, b.Y);
}

QDNWIN_REFUSABLE Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::FillPath", OutOfMemory, 0);
  if (!path) return done(InvalidParameter);
  // The path's record is used by reference without a copy, which works because the drawing is done
  // before the call returns. The fill rule comes from the path, not from the graphics.
  const GraphicsPath::Data& d = *path->data();
  return done(fill(data_, brush, [&](cairo_t* cr) { tracePath(cr, d); },
                   d.mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD));
}

QDNWIN_REFUSABLE Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawPath", OutOfMemory, 0);
  if (!path) return done(InvalidParameter);
  const GraphicsPath::Data& d = *path->data();
  return done(stroke(data_, pen, [&](cairo_t* cr) { tracePath(cr, d); }));
}

QDNWIN_REFUSABLE Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawImage", OutOfMemory, 0);
  if (!image || !image->data()) return done(InvalidParameter);
  // An image cannot be drawn onto itself, as its surface would be read and written in the same
  // operation.
  if (image == data_->image) return done(ObjectBusy);
  cairo_surface_t* source = image->data()->surface;
  const double iw = cairo_image_surface_get_width(source), ih = cairo_image_surface_get_height(source);
  // A zero size draws nothing and counts as success. It has to leave here because a scale of 0
  // cannot be inverted and would put the cairo context into an error state.
  if (width == 0 || height == 0) return Ok;
  const InterpolationMode mode = data_->interpolation;
  return done(paint(data_, false, [&](cairo_t* cr) {
    cairo_surface_flush(source);
    // Moving comes before scaling, so that x and y stay in target units. An image 16 wide drawn at
    // width 32 has a scale of 2, and its column 8 lands at x + 16.
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / iw, height / ih);
    cairo_set_source_surface(cr, source, 0, 0);
    // The filter and the extend mode belong to the pattern that setting the source has just
    // created, so they can be set only after it.
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // An image at its own size on whole coordinates needs no interpolation, so its pixels are
    // copied unchanged whatever the mode. A 16 by 16 image at (3, 4) qualifies; at (3.5, 4) it
    // does not.
    const bool exact = iw == width && ih == height && x == std::floor(x) && y == std::floor(y);
    cairo_pattern_set_filter(pattern, exact || mode == InterpolationModeNearestNeighbor ? CAIRO_FILTER_NEAREST
                                      : mode == InterpolationModeHighQualityBicubic    ? CAIRO_FILTER_BEST
                                                                                        : CAIRO_FILTER_GOOD);
    // When a filter samples past the border, the edge pixels are repeated. Otherwise transparent
    // surroundings would mix in and a scaled image would get faded edges.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // The rectangle is given in the image's own pixels, since the scale already maps it to the
    // requested width and height. It also keeps the repeated edge pixels from filling the rest of
    // the target.
    cairo_rectangle(cr, 0, 0, iw, ih);
    cairo_fill(cr);
  }));
}

QDNWIN_REFUSABLE Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawImage", OutOfMemory, 0);
  return DrawImage(image, REAL(x), REAL(y), REAL(width), REAL(height));
}

QDNWIN_REFUSABLE Status Graphics::DrawImage(Image* image, const Rect& r) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawImage", OutOfMemory, 0);
  return DrawImage(image, r.X, r.Y, r.Width, r.Height);
}

QDNWIN_REFUSABLE Status Graphics::DrawImage(Image* image, const RectF& r) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawImage", OutOfMemory, 0);
  return DrawImage(image, r.X, r.Y, r.Width, r.Height);
}

QDNWIN_REFUSABLE Status Graphics::DrawImage(Image* image, REAL x, REAL y) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawImage", OutOfMemory, 0);
  if (!image || !image->data()) return done(InvalidParameter);
  // Without a size, the image's pixel width and height are used. The image is checked first
  // because both are read from it before the full version can test it.
  return DrawImage(image, x, y, REAL(image->GetWidth()), REAL(image->GetHeight()));
}

QDNWIN_REFUSABLE Status Graphics::DrawImage(Image* image, INT x, INT y) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawImage", OutOfMemory, 0);
  return DrawImage(image, REAL(x), REAL(y));
}

QDNWIN_REFUSABLE Status Graphics::DrawImage(Image* image, const Point& p) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawImage", OutOfMemory, 0);
  return DrawImage(image, p.X, p.Y);
}

QDNWIN_REFUSABLE Status Graphics::DrawImage(Image* image, const PointF& p) {
  QDNWIN_CAN_FAIL("Gdiplus::Graphics::DrawImage", OutOfMemory, 0);
  return DrawImage(image, p.X, p.Y);
}

}  // namespace Gdiplus

namespace winauto {

bool savePng(Gdiplus::Bitmap& bitmap, const std::string& path) {
  Gdiplus::Image::Data* d = bitmap.data();
  // A bitmap whose construction failed has no record and gives false, as does a file that cannot
  // be written.
  if (!d) return false;
  cairo_surface_flush(d->surface);
  return cairo_surface_write_to_png(d->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace winauto
