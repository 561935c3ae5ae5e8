// GDI+: graphics on device contexts and images, paths, brushes, pens and
// bitmaps (decoded from PNG streams, taken from GDI bitmaps, or made off
// screen), drawn with anti-aliasing onto the layer's image surfaces.
#pragma once

#include "objidl.h"
#include "wingdi.h"

namespace Gdiplus {

typedef float REAL;
// Alpha is the top byte, then red, green and blue. A COLORREF has red in its lowest byte, so
// opaque red is 0xFFFF0000 here but 0x000000FF there; convert through Color, never by assignment.
typedef DWORD ARGB;
typedef INT PixelFormat;

// Success is 0, so a Status used as a condition is true on failure. Compare with Ok.
enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20
};

// In the mode enums -1 stands outside the modes that can be set, and 0 is the default.
// SmoothingModeAntiAlias8x4 is another name for SmoothingModeAntiAlias, so one switch cannot have
// a case for both.
enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
  SmoothingModeAntiAlias8x4 = SmoothingModeAntiAlias,
  SmoothingModeAntiAlias8x8 = 5
};

// SourceOver blends by the source's alpha; SourceCopy replaces the pixel, alpha included, so a
// transparent source erases what was there.
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };

// In GDI+ whole coordinates name pixel centres with the None mode; Half shifts by half a pixel so
// that they fall on pixel edges, which decides whether an anti-aliased edge is sharp.
enum PixelOffsetMode {
  PixelOffsetModeInvalid = -1,
  PixelOffsetModeDefault = 0,
  PixelOffsetModeHighSpeed = 1,
  PixelOffsetModeHighQuality = 2,
  PixelOffsetModeNone = 3,
  PixelOffsetModeHalf = 4
};

enum InterpolationMode {
  InterpolationModeInvalid = -1,
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7
};

// Take two nested squares drawn in the same direction. A ray from the inner one crosses two edges:
// Alternate sees an even number and leaves a hole, Winding sees a sum of 2, not 0, and fills it.
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };

// A format is packed: the low byte is its index, the next byte the bits per pixel, and the bits
// above are these flags.
#define PixelFormatIndexed 0x00010000
#define PixelFormatGDI 0x00020000
#define PixelFormatAlpha 0x00040000
#define PixelFormatPAlpha 0x00080000
#define PixelFormatCanonical 0x00200000
#define PixelFormatUndefined 0
#define PixelFormatDontCare 0
// 8 | 0x1800 | 0x20000 is 0x00021808; `(format >> 8) & 0xFF` gives back the 24.
#define PixelFormat24bppRGB (8 | (24 << 8) | PixelFormatGDI)
#define PixelFormat32bppRGB (9 | (32 << 8) | PixelFormatGDI)
// Alpha is kept apart from the colour: red at alpha 128 is stored with red 255.
#define PixelFormat32bppARGB (10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical)
// The colour parts are already multiplied by alpha: red at alpha 128 is stored with red 128.
// Reading such pixels as plain ARGB makes translucent edges too dark.
#define PixelFormat32bppPARGB (11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI)

// ---------------------------------------------------------------------------
// Values

class Color {
 public:
  // Unscoped and based on ARGB, so `Color::Red` turns into a Color wherever one is expected. Green
  // is the half-bright 0x008000, and Transparent is white with alpha 0.
  enum : ARGB {
    Black = 0xFF000000,
    White = 0xFFFFFFFF,
    Red = 0xFFFF0000,
    Green = 0xFF008000,
    Blue = 0xFF0000FF,
    Gray = 0xFF808080,
    Transparent = 0x00FFFFFF
  };
  enum { AlphaShift = 24, RedShift = 16, GreenShift = 8, BlueShift = 0 };

  // A default colour is opaque black, not transparent.
  Color() : argb_(Black) {}
  Color(BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(255, r, g, b)) {}
  // Alpha comes first: Color(128, 255, 0, 0) is half-transparent red. The form with three values
  // is opaque.
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(a, r, g, b)) {}
  // Not explicit, so a plain number converts silently. Color(0xFF0000) has alpha 0 and is
  // invisible; an opaque red needs 0xFFFF0000.
  Color(ARGB argb) : argb_(argb) {}

  // The cast to BYTE drops the parts above the wanted one: for 0x80FF4020 the green shift leaves
  // 0x80FF40, and the cast 0x40.
  BYTE GetA() const { return BYTE(argb_ >> AlphaShift); }
  BYTE GetR() const { return BYTE(argb_ >> RedShift); }
  BYTE GetG() const { return BYTE(argb_ >> GreenShift); }
  BYTE GetB() const { return BYTE(argb_ >> BlueShift); }
  BYTE GetAlpha() const { return GetA(); }
  BYTE GetRed() const { return GetR(); }
  BYTE GetGreen() const { return GetG(); }
  BYTE GetBlue() const { return GetB(); }
  ARGB GetValue() const { return argb_; }
  void SetValue(ARGB argb) { argb_ = argb; }
  // A COLORREF has no alpha, so the result is always opaque.
  void SetFromCOLORREF(COLORREF c) { argb_ = MakeARGB(255, GetRValue(c), GetGValue(c), GetBValue(c)); }
  // Drops alpha, so a translucent colour sent through a COLORREF and back comes out opaque.
  COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }

  // Each byte is widened to ARGB before the shift; as a plain int, 255 << 24 would not fit in the
  // signed type. MakeARGB(255, 18, 52, 86) gives 0xFF123456.
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (ARGB(a) << AlphaShift) | (ARGB(r) << RedShift) | (ARGB(g) << GreenShift) | (ARGB(b) << BlueShift);
  }

 private:
  ARGB argb_;
};

class Point {
 public:
  Point() : X(0), Y(0) {}
  Point(INT x, INT y) : X(x), Y(y) {}
  INT X, Y;
};

class PointF {
 public:
  PointF() : X(0), Y(0) {}
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  // Implicit, so a Point can stand where a PointF is wanted; where both overloads exist, the exact
  // Point one is chosen. A float holds whole numbers exactly up to 16,777,216.
  PointF(const Point& p) : X(REAL(p.X)), Y(REAL(p.Y)) {}
  REAL X, Y;
};

class Size {
 public:
  Size() : Width(0), Height(0) {}
  Size(INT w, INT h) : Width(w), Height(h) {}
  INT Width, Height;
};

class SizeF {
 public:
  SizeF() : Width(0), Height(0) {}
  SizeF(REAL w, REAL h) : Width(w), Height(h) {}
  REAL Width, Height;
};

// Holds a size, not a far corner as the Windows RECT does: Rect(10, 20, 30, 40) ends at 40 and 60.
// Subtract left and top when converting from a RECT.
class Rect {
 public:
  Rect() : X(0), Y(0), Width(0), Height(0) {}
  Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
  INT GetLeft() const { return X; }
  INT GetTop() const { return Y; }
  INT GetRight() const { return X + Width; }
  INT GetBottom() const { return Y + Height; }
  // A negative size counts as empty too; nothing here turns it round.
  BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
  // Left and top are inside, right and bottom are not: Rect(0, 0, 10, 10) contains (9, 9) but not
  // (10, 10). An empty rectangle contains no point.
  BOOL Contains(INT x, INT y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
  INT X, Y, Width, Height;
};

class RectF {
 public:
  RectF() : X(0), Y(0), Width(0), Height(0) {}
  RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
  RectF(const Rect& r) : X(REAL(r.X)), Y(REAL(r.Y)), Width(REAL(r.Width)), Height(REAL(r.Height)) {}
  REAL GetLeft() const { return X; }
  REAL GetTop() const { return Y; }
  REAL GetRight() const { return X + Width; }
  REAL GetBottom() const { return Y + Height; }
  REAL X, Y, Width, Height;
};

// ---------------------------------------------------------------------------
// Start-up. The layer needs no start-up; the calls answer Ok so that code
// written for Windows runs unchanged.

struct GdiplusStartupInput {
  // Fills in version 1 and no callback, so callers can pass a default-made object as it is.
  GdiplusStartupInput() : GdiplusVersion(1), DebugEventCallback(nullptr), SuppressBackgroundThread(FALSE), SuppressExternalCodecs(FALSE) {}
  UINT GdiplusVersion;
  void* DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
};

struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

WINAPI_EXPORT Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
WINAPI_EXPORT void GdiplusShutdown(ULONG_PTR token);

// ---------------------------------------------------------------------------
// Brushes and pens

class WINAPI_EXPORT Brush {
 public:
  // Virtual because brushes are handled and deleted through Brush pointers, such as the one Clone
  // returns.
  virtual ~Brush();
  // Gives a new brush that the caller deletes; this copies a brush without knowing its kind.
  virtual Brush* Clone() const = 0;
  Status GetLastStatus() const;

 protected:
  // Protected, as is the copy constructor, so a bare Brush cannot be made or sliced off a derived
  // one.
  Brush() = default;
  Brush(const Brush&) = default;
  // Mutable so that const methods such as GetColor can record their result as well.
  mutable Status lastResult_ = Ok;
};

class WINAPI_EXPORT SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color);
  Brush* Clone() const override;
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);

 private:
  Color color_;
};

class WINAPI_EXPORT Pen {
 public:
  explicit Pen(const Color& color, REAL width = 1.0f);
  // The pen has fields for a colour and a width but none for a brush, so it holds no reference to
  // the brush it was made from.
  Pen(const Brush* brush, REAL width = 1.0f);
  Pen* Clone() const;
  Status SetColor(const Color& color);
  Status GetColor(Color* color) const;
  Status SetWidth(REAL width);
  REAL GetWidth() const;
  Status GetLastStatus() const;

 private:
  Color color_;
  REAL width_;
  mutable Status lastResult_ = Ok;
};

// ---------------------------------------------------------------------------
// Paths

enum PathPointType {
  // The low three bits are the kind, 0x80 a flag on a figure's last point. A curve is a start
  // point followed by three points of type 3; if it closes its figure, the last has type 0x83.
  // Mask before comparing.
  PathPointTypeStart = 0,
  PathPointTypeLine = 1,
  PathPointTypeBezier = 3,
  PathPointTypePathTypeMask = 0x07,
  PathPointTypeCloseSubpath = 0x80
};

class WINAPI_EXPORT GraphicsPath {
 public:
  explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
  ~GraphicsPath();
  // A copy would put one Data pointer into two objects that both destroy it; use Clone for a
  // second path.
  GraphicsPath(const GraphicsPath&) = delete;
  GraphicsPath& operator=(const GraphicsPath&) = delete;
  GraphicsPath* Clone() const;

  // Segments join the figure's last point with a line when they start
  // elsewhere, as figures do on Windows.
  Status AddLine(INT x1, INT y1, INT x2, INT y2);
  // Whole-number and REAL forms exist side by side, so the arguments must agree: AddLine(0, 0,
  // 1.5f, 2) is ambiguous and does not compile, nor does a call with doubles. Write every value as
  // a float.
  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  Status AddLine(const Point& a, const Point& b);
  Status AddLine(const PointF& a, const PointF& b);
  Status AddLines(const Point* points, INT count);
  Status AddLines(const PointF* points, INT count);
  Status AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
  // The first and last points are the curve's ends; the two between are control points that pull
  // it and usually do not lie on it.
  Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
  Status AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4);
  Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
  // Closed figures of their own.
  Status AddRectangle(const Rect& rect);
  Status AddRectangle(const RectF& rect);
  // The ellipse is given by its bounding box, not by centre and radii.
  Status AddEllipse(INT x, INT y, INT width, INT height);
  Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
  Status AddEllipse(const Rect& rect);
  Status AddEllipse(const RectF& rect);
  Status AddPolygon(const Point* points, INT count);
  Status AddPolygon(const PointF* points, INT count);

  // Begins a new figure and leaves the current one open, so the next segment is not joined to it.
  // CloseFigure instead draws the line back to the figure's first point.
  Status StartFigure();
  Status CloseFigure();
  Status CloseAllFigures();
  // In GDI+ this also sets the fill mode back to FillModeAlternate, so set another mode again
  // afterwards.
  Status Reset();
  FillMode GetFillMode() const;
  Status SetFillMode(FillMode mode);
  // Ask for the count first and size both arrays by it; point i of GetPathPoints has its type at
  // index i of GetPathTypes.
  INT GetPointCount() const;
  Status GetPathPoints(PointF* points, INT count) const;
  Status GetPathTypes(BYTE* types, INT count) const;
  Status GetBounds(RectF* bounds) const;
  Status GetLastStatus() const;

  // Declared but not defined here, so its layout can change without touching the code that
  // includes this header.
  struct Data;
  const Data* data() const { return data_; }

 private:
  Status fail(Status s) const;
  Data* data_;
  mutable Status lastResult_ = Ok;
};

// ---------------------------------------------------------------------------
// Images

class WINAPI_EXPORT Image {
 public:
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  // The caller owns the returned image. Check GetLastStatus before use, since a pointer alone does
  // not show that decoding worked.
  static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  UINT GetWidth();
  UINT GetHeight();
  PixelFormat GetPixelFormat();
  Status GetLastStatus() const;
  Image* Clone();

  struct Data;
  // Const, yet it gives a writable Data: a const Image does not protect its pixels.
  Data* data() const { return data_; }

 protected:
  Image() = default;
  // Starts null and stays so until a constructor or factory sets it; code that takes data() has to
  // allow for that.
  Data* data_ = nullptr;
  mutable Status lastResult_ = Ok;
};

class WINAPI_EXPORT Bitmap : public Image {
 public:
  // Decodes a PNG image from the stream's position to its end; the stream
  // may go as soon as the constructor returns. A stream that holds no PNG
  // image gives a bitmap with the status UnknownImageFormat.
  explicit Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  // A copy of the GDI bitmap's pixels (24bppRGB for a 24-bit section,
  // 32bppRGB otherwise).
  Bitmap(HBITMAP bitmap, HPALETTE palette);
  // An off-screen bitmap, transparent black where it has alpha, black
  // otherwise.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);

  // A new bitmap of the area in the format; null when the area is not inside
  // the bitmap or the format is not one of the four above.
  Bitmap* Clone(const Rect& rect, PixelFormat format);
  // The last numbers are a size, not a far corner. The Clone overloads in this class hide Image's
  // Clone without arguments, so a whole copy has to be called through an Image pointer or as
  // Image::Clone.
  Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format);
  Bitmap* Clone(const RectF& rect, PixelFormat format);
  // The colour comes back through the pointer; the return value only says whether that worked.
  Status GetPixel(INT x, INT y, Color* color);
  Status SetPixel(INT x, INT y, const Color& color);
  // A new 32-bit top-down DIB section of the bitmap composed over the
  // background colour (its alpha kept where the bitmap is transparent).
  Status GetHBITMAP(const Color& background, HBITMAP* bitmap);

 private:
  // An empty bitmap with null data, for the class itself and its friend Image to fill in.
  Bitmap() = default;
  friend class Image;
};

// ---------------------------------------------------------------------------
// Graphics

class WINAPI_EXPORT Graphics {
 public:
  // Draws onto the context's surface, clipped as the context is.
  explicit Graphics(HDC dc);
  // Draws into the image (a Bitmap).
  explicit Graphics(Image* image);
  ~Graphics();
  // Not copyable, since two objects would hold and destroy the same Data.
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  static Graphics* FromHDC(HDC dc);
  static Graphics* FromImage(Image* image);

  // The modes stay in force for later drawing. To change one for a while, read it with its getter
  // first and set it back afterwards.
  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const;
  Status SetCompositingMode(CompositingMode mode);
  CompositingMode GetCompositingMode() const;
  Status SetPixelOffsetMode(PixelOffsetMode mode);
  PixelOffsetMode GetPixelOffsetMode() const;
  Status SetInterpolationMode(InterpolationMode mode);
  InterpolationMode GetInterpolationMode() const;

  // Replaces the pixels rather than blending, so clearing with a transparent colour really empties
  // a bitmap that has alpha.
  Status Clear(const Color& color);
  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status FillRectangle(const Brush* brush, const Rect& rect);
  Status FillRectangle(const Brush* brush, const RectF& rect);
  // The outline is centred on the edge, so in GDI+ a one-pixel pen with width 10 from x = 0 also
  // touches column 10. To stay inside an area of 10 pixels, pass 9; FillRectangle takes 10.
  Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  Status DrawRectangle(const Pen* pen, const Rect& rect);
  Status DrawRectangle(const Pen* pen, const RectF& rect);
  Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status FillEllipse(const Brush* brush, const Rect& rect);
  Status FillEllipse(const Brush* brush, const RectF& rect);
  Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
  Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  Status DrawEllipse(const Pen* pen, const Rect& rect);
  Status DrawEllipse(const Pen* pen, const RectF& rect);
  // The last point is joined to the first without being repeated. The fill rule is an argument
  // here, while FillPath takes it from the path.
  Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode = FillModeAlternate);
  Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode = FillModeAlternate);
  Status DrawPolygon(const Pen* pen, const Point* points, INT count);
  Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawLine(const Pen* pen, const Point& a, const Point& b);
  Status DrawLine(const Pen* pen, const PointF& a, const PointF& b);
  Status FillPath(const Brush* brush, const GraphicsPath* path);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);

  // Images are drawn at their pixel size unless a size is given.
  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, REAL x, REAL y);
  Status DrawImage(Image* image, const Point& point);
  Status DrawImage(Image* image, const PointF& point);
  // Scales the image into the given size; the interpolation mode decides how the pixels between
  // are made.
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
  Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
  Status DrawImage(Image* image, const Rect& rect);
  Status DrawImage(Image* image, const RectF& rect);

  Status GetLastStatus() const;

  struct Data;

 private:
  Status done(Status s) const;
  Data* data_;
  // Mutable because `done` and GetLastStatus are const.
  mutable Status lastResult_ = Ok;
};

}  // namespace Gdiplus
