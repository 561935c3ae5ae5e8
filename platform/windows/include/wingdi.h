// GDI: device contexts, pens, brushes, fonts, bitmaps and regions, and the
// drawing and text calls the system makes. Every device context draws onto an
// image surface of the layer: a memory context onto the bitmap selected into
// it, a window's context onto the window's surface. Included by windows.h.
#pragma once

#include "winplat.h"

// Base records of the Windows layer. Each group is defined once: where
// winplat.h has one already, it defines the group's macro beside it.
#ifndef QDNWIN_POINT_RECT
#define QDNWIN_POINT_RECT
typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *LPPOINT;
typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;
#endif
typedef struct tagPOINT* PPOINT;
typedef struct tagRECT* PRECT;

#ifndef QDNWIN_SIZE
#define QDNWIN_SIZE
typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *PSIZE, *LPSIZE;
#endif

#ifndef QDNWIN_COLORREF
#define QDNWIN_COLORREF
typedef DWORD COLORREF;
typedef DWORD* LPCOLORREF;
#endif

// GDI handles. A handle of one kind converts to HGDIOBJ as on Windows.
#ifndef QDNWIN_HBRUSH
#define QDNWIN_HBRUSH
DECLARE_WIN_HANDLE(HBRUSH);
#endif
#ifndef QDNWIN_GDI_HANDLES
#define QDNWIN_GDI_HANDLES
DECLARE_WIN_HANDLE(HDC);
DECLARE_WIN_HANDLE(HFONT);
DECLARE_WIN_HANDLE(HPEN);
DECLARE_WIN_HANDLE(HBITMAP);
DECLARE_WIN_HANDLE(HRGN);
DECLARE_WIN_HANDLE(HPALETTE);
typedef void* HGDIOBJ;
#endif

typedef int* LPINT;
typedef const INT* LPCINT;

// ---------------------------------------------------------------------------
// Colours

#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
#define CLR_INVALID 0xFFFFFFFF

// ---------------------------------------------------------------------------
// Objects

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

typedef struct tagLOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
} LOGBRUSH, *LPLOGBRUSH;

WINBASEAPI HGDIOBJ GetStockObject(int index);
WINBASEAPI HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for a handle that is not a live object or is selected into a context.
// Stock objects are never deleted.
WINBASEAPI BOOL DeleteObject(HGDIOBJ object);
WINBASEAPI DWORD GetObjectType(HGDIOBJ object);
WINBASEAPI HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// Fills a LOGPEN, LOGBRUSH, LOGFONTW, BITMAP or DIBSECTION; with a null
// buffer answers the size needed.
WINBASEAPI int GetObjectW(HANDLE object, int size, LPVOID buffer);
#define GetObject GetObjectW

// Only PS_SOLID and PS_NULL pens are drawn as such; other styles draw solid.
WINBASEAPI HPEN CreatePen(int style, int width, COLORREF color);
WINBASEAPI HPEN CreatePenIndirect(const LOGPEN* pen);
WINBASEAPI HBRUSH CreateSolidBrush(COLORREF color);
WINBASEAPI HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// ---------------------------------------------------------------------------
// Fonts

#define LF_FACESIZE 32

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE (0 << 4)
#define FF_ROMAN (1 << 4)
#define FF_SWISS (2 << 4)
#define FF_MODERN (3 << 4)

typedef struct tagLOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *PLOGFONTW, *LPLOGFONTW;
typedef LOGFONTW LOGFONT;
typedef LPLOGFONTW LPLOGFONT;

typedef struct tagTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICW, *PTEXTMETRICW, *LPTEXTMETRICW;
typedef TEXTMETRICW TEXTMETRIC;
typedef LPTEXTMETRICW LPTEXTMETRIC;

// A negative height is the character height (the em) in pixels, a positive
// one the cell height (ascent plus descent), 0 a default size. The face is
// looked up in the layer's font table (winauto::setFontSubstitute) and then
// among the installed families; an unknown face gets the default sans face.
// A face name ending in " Bold" or " Italic" names that style of the family.
WINBASEAPI HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight,
                             DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                             DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                             DWORD pitchAndFamily, LPCWSTR face);
WINBASEAPI HFONT CreateFontIndirectW(const LOGFONTW* font);
#define CreateFont CreateFontW
#define CreateFontIndirect CreateFontIndirectW

// Font enumeration and font files.
#define GREEK_CHARSET 161
#define RUSSIAN_CHARSET 204
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#define LF_FULLFACESIZE 64
#define GDI_ERROR (0xFFFFFFFFL)
typedef struct tagENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
  WCHAR elfScript[LF_FACESIZE];
} ENUMLOGFONTEXW, *LPENUMLOGFONTEXW;
typedef int(CALLBACK* FONTENUMPROCW)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);
// Calls `proc` with an ENUMLOGFONTEXW (as its LOGFONTW), the face's metrics,
// TRUETYPE_FONTTYPE and `param` for each installed font that `font` asks for:
// an empty face name asks for one face (the regular style when there is one)
// of every family, a face name for every style of that family;
// DEFAULT_CHARSET asks for every character set a face covers (Western, and
// Greek and Cyrillic where the face has them), another set for that set
// alone. Families come in alphabetical order. Ends when `proc` answers 0;
// answers what `proc` answered last (0 when nothing was enumerated).
WINBASEAPI int EnumFontFamiliesExW(HDC dc, LPLOGFONTW font, FONTENUMPROCW proc, LPARAM param, DWORD flags);
#define EnumFontFamiliesEx EnumFontFamiliesExW
// The bytes of a table of the font selected into `dc`, read from its font
// file: `table` is the table's four-character tag as it lies in memory (the
// "name" table is 0x656D616E), 0 the whole file. With a null buffer or size
// 0 the table's size in bytes; otherwise the number of bytes copied from
// `offset` on (at most `size`). GDI_ERROR for a bad context, a font without
// a file or without that table, or an offset past its end.
WINBASEAPI DWORD GetFontData(HDC dc, DWORD table, DWORD offset, PVOID buffer, DWORD size);

// ---------------------------------------------------------------------------
// Device contexts

#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define TECHNOLOGY 2
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define DT_RASDISPLAY 1

#define TRANSPARENT 1
#define OPAQUE 2
#define ALTERNATE 1
#define WINDING 2

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR 0

// A memory context over a 1x1 bitmap, drawing into whatever bitmap is then
// selected. The argument is only checked to be null or a context.
WINBASEAPI HDC CreateCompatibleDC(HDC dc);
WINBASEAPI BOOL DeleteDC(HDC dc);
WINBASEAPI int SaveDC(HDC dc);
// A positive level restores that saved state, a negative one counts back
// from the latest (-1 the latest); later saved states are dropped.
WINBASEAPI BOOL RestoreDC(HDC dc, int level);
WINBASEAPI int GetDeviceCaps(HDC dc, int index);

WINBASEAPI COLORREF SetTextColor(HDC dc, COLORREF color);
WINBASEAPI COLORREF GetTextColor(HDC dc);
WINBASEAPI COLORREF SetBkColor(HDC dc, COLORREF color);
WINBASEAPI COLORREF GetBkColor(HDC dc);
WINBASEAPI int SetBkMode(HDC dc, int mode);
WINBASEAPI int GetBkMode(HDC dc);
WINBASEAPI int SetPolyFillMode(HDC dc, int mode);
WINBASEAPI int GetPolyFillMode(HDC dc);
WINBASEAPI UINT SetTextAlign(HDC dc, UINT align);
WINBASEAPI UINT GetTextAlign(HDC dc);

WINBASEAPI BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
WINBASEAPI BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
WINBASEAPI BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);

// Clipping keeps one rectangle: the context's drawable area intersected with
// the rectangles given. Results are region kinds (RGN_ERROR for a bad call).
WINBASEAPI int GetClipBox(HDC dc, LPRECT rect);
WINBASEAPI int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// A null region removes the clipping set by the program.
WINBASEAPI int SelectClipRgn(HDC dc, HRGN region);

WINBASEAPI HRGN CreateRectRgn(int left, int top, int right, int bottom);
WINBASEAPI HRGN CreateRectRgnIndirect(const RECT* rect);
WINBASEAPI int GetRgnBox(HRGN region, LPRECT rect);

// ---------------------------------------------------------------------------
// Drawing. Rectangles cover left..right-1 and top..bottom-1; lines leave out
// their end point; pens of width 1 draw single pixels.

#define PT_CLOSEFIGURE 0x01
#define PT_LINETO 0x02
#define PT_BEZIERTO 0x04
#define PT_MOVETO 0x06

WINBASEAPI int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
WINBASEAPI int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
WINBASEAPI BOOL DrawFocusRect(HDC dc, const RECT* rect);
WINBASEAPI BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
WINBASEAPI BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
WINBASEAPI BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
WINBASEAPI BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
WINBASEAPI BOOL LineTo(HDC dc, int x, int y);
WINBASEAPI BOOL Polyline(HDC dc, const POINT* points, int count);
WINBASEAPI BOOL Polygon(HDC dc, const POINT* points, int count);
WINBASEAPI BOOL PolyDraw(HDC dc, const POINT* points, const BYTE* types, int count);
// The colour set, or -1 (as a COLORREF) outside the drawable area.
WINBASEAPI COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
WINBASEAPI COLORREF GetPixel(HDC dc, int x, int y);

// ---------------------------------------------------------------------------
// Text

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

typedef struct tagDRAWTEXTPARAMS {
  UINT cbSize;
  int iTabLength;
  int iLeftMargin;
  int iRightMargin;
  UINT uiLengthDrawn;
} DRAWTEXTPARAMS, *LPDRAWTEXTPARAMS;

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// Text is laid out with the context's font, one line per tmHeight pixels;
// measuring (DT_CALCRECT, GetTextExtentPoint32W) and drawing share the same
// layout, so what is measured is what is drawn. A length of -1 means a
// zero-terminated text. The result is the height of the text, or with
// DT_VCENTER or DT_BOTTOM the offset from the rectangle's top to the bottom
// of the text; 0 for a bad call.
WINBASEAPI int DrawTextW(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format);
WINBASEAPI int DrawTextExW(HDC dc, LPWSTR text, int length, LPRECT rect, UINT format,
                           LPDRAWTEXTPARAMS params);
// One line at (x, y) by the text alignment; ETO_OPAQUE fills the rectangle
// with the background colour first, ETO_CLIPPED clips to it. Advances given
// in `dx` are not used.
WINBASEAPI BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                            UINT count, const INT* dx);
WINBASEAPI BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
WINBASEAPI BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
WINBASEAPI BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
// The face name of the selected font as it was asked for.
WINBASEAPI int GetTextFaceW(HDC dc, int count, LPWSTR face);
#define DrawText DrawTextW
#define DrawTextEx DrawTextExW
#define ExtTextOut ExtTextOutW
#define TextOut TextOutW
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define GetTextMetrics GetTextMetricsW
#define GetTextFace GetTextFaceW

// ---------------------------------------------------------------------------
// Bitmaps

#define BI_RGB 0
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0

#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define NOTSRCCOPY 0x00330008
#define DSTINVERT 0x00550009
#define PATCOPY 0x00F00021
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

typedef struct tagDIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;

// A 32-bit colour bitmap (a 0 size gives 1x1), black at first.
WINBASEAPI HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 24- or 32-bit BI_RGB sections, top-down (negative height) or bottom-up.
// `bits` receives the pixel memory, rows padded to four bytes, which drawing
// on the section changes and which the program may change itself.
WINBASEAPI HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                   HANDLE section, DWORD offset);
WINBASEAPI BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                       int sourceY, DWORD rop);
WINBASEAPI BOOL GdiFlush(void);

// ---------------------------------------------------------------------------
// Arithmetic

// number * numerator / denominator rounded half away from zero; -1 when the
// denominator is 0 or the result does not fit.
WINBASEAPI int MulDiv(int number, int numerator, int denominator);

// The memory blocks and the streams the drawing code reads images from (on
// Windows they come with windows.h through winbase.h and ole2.h).
#include "winglobal.h"
#include "objbase.h"
