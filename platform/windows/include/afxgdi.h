// The MFC value classes CPoint, CSize and CRect, and the GDI wrappers CDC,
// CGdiObject, CPen, CBrush, CFont, CBitmap and CRgn, as afxwin.h gives them.
// afxwin.h includes this header.
#pragma once

#include <windows.h>

#include <utility>

// Thin value types and handle wrappers that let MFC-style code run on plain Win32 GDI calls. The
// value types add arithmetic to SIZE, POINT and RECT without adding data, so their addresses go
// straight to Win32 functions. Each GDI object class creates a handle and passes it to Attach in
// the shared base. CDC forwards drawing calls to its context handle and takes those objects
// through SelectObject, which answers the previous one so that the caller can select it back. The
// window contexts and the double buffer at the end build on CDC and tie their work to construction
// and destruction.
class CDC;
// A forward declaration is enough because only pointers to CWnd appear below. The full class
// cannot be needed here, since afxwin.h includes this header before it defines CWnd.
class CWnd;

// ---------------------------------------------------------------------------
// Values

class CSize : public tagSIZE {
 public:
  CSize() : tagSIZE{0, 0} {}
  CSize(int x, int y) : tagSIZE{x, y} {}
  CSize(SIZE s) : tagSIZE(s) {}
  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(SIZE s) const { return !(*this == s); }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  void operator+=(SIZE s) { cx += s.cx, cy += s.cy; }
  void operator-=(SIZE s) { cx -= s.cx, cy -= s.cy; }
};

// Holds no members of its own and no virtual functions, so it keeps the layout of POINT.
// CRect::TopLeft and BottomRight depend on that; adding a field or a virtual function here would
// break them.
class CPoint : public tagPOINT {
 public:
  CPoint() : tagPOINT{0, 0} {}
  CPoint(int x0, int y0) : tagPOINT{x0, y0} {}
  CPoint(POINT p) : tagPOINT(p) {}
  // Explicit, so a size turns into a point only where the code asks for it. The overloads for SIZE
  // and POINT below therefore stay distinct.
  explicit CPoint(SIZE s) : tagPOINT{s.cx, s.cy} {}
  void Offset(int dx, int dy) { x += dx, y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }
  void SetPoint(int x0, int y0) { x = x0, y = y0; }
  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  bool operator!=(POINT p) const { return !(*this == p); }
  void operator+=(SIZE s) { Offset(s); }
  void operator-=(SIZE s) { Offset(-s.cx, -s.cy); }
  void operator+=(POINT p) { Offset(p); }
  void operator-=(POINT p) { Offset(-p.x, -p.y); }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  // The difference of two points is a distance, hence a CSize: (30,40) - (10,15) gives 20 by 25.
  // Subtracting a SIZE instead moves the point and gives a CPoint.
  CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
  CPoint operator-() const { return CPoint(-x, -y); }
};

// The right and bottom edges lie outside the rectangle, which is why Width is a bare right - left.
// Nothing forces left <= right or top <= bottom: the constructors and SetRect store what they are
// given, and only NormalizeRect puts the edges in order.
class CRect : public tagRECT {
 public:
  CRect() : tagRECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
  CRect(const RECT& r) : tagRECT(r) {}
  // Copies through the pointer without a test, so it must not be null.
  CRect(LPCRECT r) : tagRECT(*r) {}
  // The type of the second argument decides its meaning. With (10,20) and a SIZE of (30,40) the
  // far corner is (40,60); with a POINT of (30,40), as in the next constructor, it is (30,40)
  // itself.
  CRect(POINT p, SIZE s) : tagRECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : tagRECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // Views left and top in place as a point, so writing through the reference moves that corner of
  // this rectangle. It relies on left and top being adjacent in RECT in the order of POINT's x and
  // y, as right and bottom are for BottomRight. The reference lasts only as long as the rectangle.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division drops the fraction towards zero: edges 0 and 5 give 2, while -5 and 0 give
  // -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // Lets a CRect be passed wherever Win32 takes a RECT pointer. The pointer is to this object, so
  // a function that fills the RECT changes the CRect directly.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // Inverted edges count as empty too. IsRectNull is stricter: {5,5,5,9} is empty, as its width is
  // 0, but it is not null.
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Half-open test: {0,0,10,10} contains (0,0) and (9,9) but not (10,10). A rectangle with
  // inverted edges contains no point, so call NormalizeRect first on one made from a mouse drag.
  BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  BOOL EqualRect(LPCRECT r) const {
    return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
  }
  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT r) { *static_cast<RECT*>(this) = *r; }
  void InflateRect(int dx, int dy) { SetRect(left - dx, top - dy, right + dx, bottom + dy); }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // Each argument is how far its own side moves outwards, so left and top are subtracted while
  // right and bottom are added. The LPCRECT overload reads the four fields as such amounts, not as
  // coordinates.
  void InflateRect(int l, int t, int r, int b) { SetRect(left - l, top - t, right + r, bottom + b); }
  void InflateRect(LPCRECT r) { InflateRect(r->left, r->top, r->right, r->bottom); }
  // Deflating is inflating by the negated amounts, with no stop at zero size. Taking 6 from each
  // side of a span 0 to 10 leaves left 6 and right 4, which IsRectEmpty reports as empty.
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void DeflateRect(LPCRECT r) { DeflateRect(r->left, r->top, r->right, r->bottom); }
  void OffsetRect(int dx, int dy) { SetRect(left + dx, top + dy, right + dx, bottom + dy); }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  // The right edge must be moved first, because the shift is measured from the old left. For left
  // 10, right 30 and x 50, right becomes 70 and then left 50, keeping the width of 20; in the
  // other order the shift would come out as 0.
  void MoveToX(int x) { right += x - left, left = x; }
  void MoveToY(int y) { bottom += y - top, top = y; }
  void MoveToXY(int x, int y) { MoveToX(x), MoveToY(y); }
  void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
  void NormalizeRect() {
    // Swaps each axis on its own, so a rectangle inverted only horizontally keeps its top and
    // bottom.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // FALSE, leaving an empty rectangle, when the two do not meet.
  BOOL IntersectRect(LPCRECT a, LPCRECT b) {
    // Takes the larger of the left and top edges and the smaller of the right and bottom ones.
    // {0,0,10,10} with {5,5,20,20} gives {5,5,10,10}. All four values are worked out before
    // SetRect stores any, so `a` or `b` may be this rectangle, as operator&= requires.
    SetRect(a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
            a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom);
    // Rectangles that merely touch do not meet: {0,0,10,10} and {10,0,20,10} give left 10 and
    // right 10. The result is then reset to zeros, so no inverted edges are left for the caller.
    if (IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    return TRUE;
  }
  // The smallest rectangle holding both; empty ones are left out.
  BOOL UnionRect(LPCRECT a, LPCRECT b) {
    // Works on copies because operator|= passes this rectangle as `a`, and the branches below
    // overwrite it.
    const CRect ra(a), rb(b);
    // An empty rectangle must not stretch the result: {0,0,0,0} with {50,50,60,60} gives
    // {50,50,60,60}, not a box reaching back to the origin.
    if (ra.IsRectEmpty()) *this = rb;
    else if (rb.IsRectEmpty()) *this = ra;
    else
      SetRect(ra.left < rb.left ? ra.left : rb.left, ra.top < rb.top ? ra.top : rb.top,
              ra.right > rb.right ? ra.right : rb.right, ra.bottom > rb.bottom ? ra.bottom : rb.bottom);
    // Reached with an empty result only when both inputs were empty; the first branch has then
    // copied the second one, whose edges may be anything, so they are cleared.
    if (IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    return TRUE;
  }

  // Compares the four edges exactly. Two empty rectangles with different edges are therefore not
  // equal.
  bool operator==(const RECT& r) const { return EqualRect(&r) != FALSE; }
  bool operator!=(const RECT& r) const { return !(*this == r); }
  void operator+=(POINT p) { OffsetRect(p); }
  void operator+=(SIZE s) { OffsetRect(s); }
  void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
  void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
  void operator&=(const RECT& r) { IntersectRect(this, &r); }
  void operator|=(const RECT& r) { UnionRect(this, &r); }
  CRect operator+(POINT p) const { CRect c(*this); c.OffsetRect(p); return c; }
  CRect operator-(POINT p) const { CRect c(*this); c.OffsetRect(-p.x, -p.y); return c; }
  CRect operator+(SIZE s) const { CRect c(*this); c.OffsetRect(s); return c; }
  CRect operator-(SIZE s) const { CRect c(*this); c.OffsetRect(-s.cx, -s.cy); return c; }
  CRect operator&(const RECT& r) const { CRect c; c.IntersectRect(this, &r); return c; }
  CRect operator|(const RECT& r) const { CRect c; c.UnionRect(this, &r); return c; }
};

// ---------------------------------------------------------------------------
// GDI objects
//
// A wrapper owns its handle: the destructor deletes it. FromHandle gives the
// wrapper attached to a handle, or a temporary one that the layer deletes
// when the handle is deleted; callers never delete what FromHandle gives.

class WINAPI_EXPORT CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  // Copying is barred because two wrappers would hold the same handle and both would delete it.
  // Pass wrappers by pointer or reference.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  static CGdiObject* FromHandle(HGDIOBJ handle);
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  BOOL Attach(HGDIOBJ handle);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  // Answers the number of bytes stored, 0 on failure. The GetLog... and GetBitmap methods of the
  // derived classes pass this count on, so test it before reading the structure.
  int GetObject(int size, LPVOID buffer) const { return ::GetObjectW(m_hObject, size, buffer); }
  UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
  BOOL CreateStockObject(int index) { return Attach(::GetStockObject(index)); }
  // Compares handles, not what the objects look like: two pens made with the same style and colour
  // differ, while two wrappers without a handle are equal.
  bool operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
  bool operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }

  HGDIOBJ m_hObject = nullptr;
};

class WINAPI_EXPORT CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor has no result, so that of Attach is dropped. Where a failure must be noticed,
  // default-construct the pen and test what CreatePen returns; the same goes for the CBrush
  // constructor that takes a colour.
  CPen(int style, int width, COLORREF color) { Attach(::CreatePen(style, width, color)); }
  // The static_cast does not check the kind of object, so the handle must really be a pen's. The
  // FromHandle methods of the other GDI classes have the same precondition.
  static CPen* FromHandle(HPEN pen) { return static_cast<CPen*>(CGdiObject::FromHandle(pen)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  BOOL CreatePenIndirect(LPLOGPEN pen) { return Attach(::CreatePenIndirect(pen)); }
  int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }
};

class WINAPI_EXPORT CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { Attach(::CreateSolidBrush(color)); }
  static CBrush* FromHandle(HBRUSH brush) { return static_cast<CBrush*>(CGdiObject::FromHandle(brush)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
  int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }
};

class WINAPI_EXPORT CFont : public CGdiObject {
 public:
  static CFont* FromHandle(HFONT font) { return static_cast<CFont*>(CGdiObject::FromHandle(font)); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  BOOL CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCWSTR face) {
    return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, face));
  }
  // A font of the face at tenths of a point for the context's (or the
  // screen's) pixels per inch.
  BOOL CreatePointFont(int tenthsOfPoint, LPCWSTR face, CDC* dc = nullptr);
  int GetLogFont(LOGFONTW* font) const { return GetObject(sizeof(LOGFONTW), font); }
};

class WINAPI_EXPORT CBitmap : public CGdiObject {
 public:
  static CBitmap* FromHandle(HBITMAP bitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap)); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
};

class WINAPI_EXPORT CRgn : public CGdiObject {
 public:
  static CRgn* FromHandle(HRGN region) { return static_cast<CRgn*>(CGdiObject::FromHandle(region)); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
  BOOL CreateRectRgn(int left, int top, int right, int bottom) { return Attach(::CreateRectRgn(left, top, right, bottom)); }
  BOOL CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
  // The result is the kind of region (empty, one rectangle or complex) and 0 on an error; the
  // bounding box itself goes into `rect`.
  int GetRgnBox(LPRECT rect) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), rect); }
};

// ---------------------------------------------------------------------------
// Device contexts

class WINAPI_EXPORT CDC {
 public:
  CDC() = default;
  // Deletes an attached context (the window kinds release theirs instead).
  virtual ~CDC();
  // Not copyable for the same reason as CGdiObject: the handle has one owner, which disposes of it
  // once.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  static CDC* FromHandle(HDC dc);
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  BOOL Attach(HDC dc);
  HDC Detach();
  virtual BOOL DeleteDC();
  BOOL CreateCompatibleDC(CDC* dc);
  // Answers the number of the saved state, 0 on failure. Give it to RestoreDC to return to that
  // state, or -1 for the most recent one; restoring also drops states saved after it.
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int level) { return ::RestoreDC(m_hDC, level); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

  // Selection answers the object selected before (a temporary wrapper when
  // it has none of its own), or null.
  CGdiObject* SelectObject(CGdiObject* object);
  // The cast up to CGdiObject picks the general overload; without it this method would call itself
  // without end. The cast back fits because GDI answers the previous object of the same kind, here
  // a pen.
  CPen* SelectObject(CPen* pen) { return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pen))); }
  CBrush* SelectObject(CBrush* brush) { return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(brush))); }
  CFont* SelectObject(CFont* font) { return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(font))); }
  CBitmap* SelectObject(CBitmap* bitmap) {
    return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(bitmap)));
  }
  // Regions differ from the other kinds: the result is the kind of the clip region, not the
  // previous object. GDI clips with a copy, so the region may be deleted afterwards, and a null
  // region removes the clipping.
  int SelectObject(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }
  CGdiObject* SelectStockObject(int index);
  CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }

  COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }

  CPoint SetViewportOrg(int x, int y) {
    // The CPoint starts as (0,0), so a call that fails without writing to it answers (0,0), which
    // looks the same as a real origin there. Keep the answer to put the origin back after drawing.
    CPoint old;
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
  }
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const {
    CPoint p;
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
  }
  // Moves relative to the present origin and answers the one before: from (10,10), an offset of
  // (5,0) sets (15,10) and answers (10,10).
  CPoint OffsetViewportOrg(int dx, int dy) {
    CPoint old;
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return old;
  }

  int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
  // Can only narrow the clipping. To widen it again, bracket the drawing with SaveDC and
  // RestoreDC, or select another clip region.
  int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  int SelectClipRgn(CRgn* region) { return SelectObject(region); }

  CPoint MoveTo(int x, int y) {
    CPoint old;
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
  }
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  // Draws from the current position with the selected pen, leaves out the end pixel, and makes the
  // end the new current position. A chain of calls after one MoveTo thus joins up.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  CPoint GetCurrentPosition() const {
    CPoint p;
    ::GetCurrentPositionEx(m_hDC, &p);
    return p;
  }
  COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
  COLORREF SetPixel(POINT p, COLORREF color) { return ::SetPixel(m_hDC, p.x, p.y, color); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }
  // Paints with the given brush, whatever brush is selected, and leaves out the right and bottom
  // edges. Rectangle and Ellipse, by contrast, use the selected pen and brush.
  void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
  void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
  // As in MFC, the fill leaves the colour as the context's background colour.
  void FillSolidRect(LPCRECT rect, COLORREF color) {
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
  }
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // Turns position and size into edges: x 10, y 20, cx 30, cy 40 become {10,20,40,60}. The
    // background colour changes here as well, since the other overload does the fill.
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
  }
  // Drawn by XOR, so a second call with the same rectangle removes it. Calls must be paired, with
  // nothing painted over the rectangle between them.
  void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
  BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  BOOL PolyDraw(const POINT* points, const BYTE* types, int count) { return ::PolyDraw(m_hDC, points, types, count); }

  // A length of -1 means that the text ends at its null character. With DT_CALCRECT nothing is
  // drawn and `rect` is changed to fit the text, so pass a copy if the original is still needed.
  int DrawText(LPCWSTR text, int length, LPRECT rect, UINT format) {
    return ::DrawTextW(m_hDC, text, length, rect, format);
  }
  // The text is not const because DT_MODIFYSTRING together with an ellipsis flag writes the
  // shortened text back. The buffer must then be writable, with room for the added characters.
  int DrawTextEx(LPWSTR text, int length, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
    return ::DrawTextExW(m_hDC, text, length, rect, format, params);
  }
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT count, LPINT dx) {
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text, count, dx);
  }
  BOOL TextOut(int x, int y, LPCWSTR text, int count) { return ::TextOutW(m_hDC, x, y, text, count); }
  CSize GetTextExtent(LPCWSTR text, int count) const {
    // Measures with the font selected at the time, so select the font before asking. `count` is a
    // real number of characters; -1 does not stand for null-terminated text here. The size starts
    // as 0 by 0, which is the answer if the call fails without writing.
    CSize s;
    ::GetTextExtentPoint32W(m_hDC, text, count, &s);
    return s;
  }
  BOOL GetTextMetrics(LPTEXTMETRICW metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop) {
    // A null source suits raster operations that read no source, such as PATCOPY or BLACKNESS.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rop);
  }

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
};

// The contexts of a window. Their constructors take the window's context
// (GetDC, GetWindowDC, BeginPaint) and their destructors give it back; both
// come with the window classes.
class WINAPI_EXPORT CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
  ~CClientDC() override;

 protected:
  // Kept because Win32 ReleaseDC takes the window as well as the context. The release has to
  // happen in the derived destructor, which runs before ~CDC; a context still attached by then
  // would be deleted instead.
  HWND m_hWnd = nullptr;
};

class WINAPI_EXPORT CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* window);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

// For use while handling WM_PAINT, since BeginPaint also validates the window's update region.
// Elsewhere CClientDC is the one to use.
class WINAPI_EXPORT CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;

  // Public so that painting code can read rcPaint, the part that needs redrawing. EndPaint takes
  // the same structure, so leave its contents alone.
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};

// Double buffering: drawing goes to a memory context of the rectangle's size
// (in the context's coordinates) and is copied to the context when the
// object goes.
class WINAPI_EXPORT CMemDC {
 public:
  CMemDC(CDC& dc, const CRect& rect);
  virtual ~CMemDC();
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  // Draw only through this context. It is the original one when no buffer is in use, so callers
  // need no separate path, but drawing directly to the original while buffering would be covered
  // by the final copy.
  CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dcOriginal; }
  bool IsMemDC() const { return m_bMemDC != FALSE; }
  bool IsVistaDC() const { return false; }

 protected:
  // A reference, not an owner: the context given to the constructor must outlive this object,
  // which copies to it on destruction.
  CDC& m_dcOriginal;
  CDC m_dcMem;
  CBitmap m_bmp;
  // The bitmap that was selected before m_bmp, to be selected back. Members are destroyed in
  // reverse order, so m_bmp goes before m_dcMem, and GDI does not delete a bitmap that is still
  // selected in a context.
  CBitmap* m_pOldBmp = nullptr;
  CRect m_rect;
  BOOL m_bMemDC = FALSE;
};
