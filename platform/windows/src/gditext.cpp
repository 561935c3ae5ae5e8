// Fonts and text: GDI fonts over the installed families (through pango and
// fontconfig), with a table of substitutes for the Windows faces, and the
// text calls. Measuring and drawing go through one layout function, so a
// measured rectangle is the rectangle the text is drawn in.

#include <windows.h>
#include <winauto.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gdiinternal.h"
#include "winstate.h"
#include "wintext.h"

namespace qdnwin::gdi {

namespace {

// Turns GDI font requests into pango fonts and uses them to answer the calls that draw and measure
// text. newFont only resolves a face name to a family; realise builds the pango description and
// the metrics at first use, so drawing and measuring take their font from selectedFont. From there
// layOut breaks the text into lines with pixel widths, and drawLines paints those lines through a
// Canvas. The font map, context, family list, substitute table and measured sizes are made once
// and shared, and are reached under mutex(), which inner functions take again, so it has to allow
// nested locking.
std::string lowerCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

PangoFontMap* fontMap() {
  static PangoFontMap* map = [] {
    // Runs inside the same one-time initialiser, so the configuration is loaded before the map
    // exists.
    loadFontConfig();
    return pango_cairo_font_map_new();
  }();
  return map;
}

// The one text context: fixed font options, so that a text measures the same
// whatever surface it is drawn on.
PangoContext* context() {
  static PangoContext* ctx = [] {
    PangoContext* c = pango_font_map_create_context(fontMap());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // With metric hinting off and glyph positions unrounded (below), advances stay fractional and
    // a line is rounded only once, in layOut.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(c, FALSE);
    return c;
  }();
  return ctx;
}

// Installed families by lower-case name.
const std::map<std::string, std::string>& installedFamilies() {
  static const std::map<std::string, std::string> families = [] {
    std::map<std::string, std::string> out;
    PangoFontFamily** list = nullptr;
    int n = 0;
    pango_font_map_list_families(fontMap(), &list, &n);
    // Freed however the filling ends.
    const std::unique_ptr<PangoFontFamily*, void (*)(gpointer)> held(list, g_free);
    for (int i = 0; i < n; ++i) {
      const char* name = pango_font_family_get_name(list[i]);
      // emplace keeps the first entry when two family names differ only in case.
      out.emplace(lowerCase(name), name);
    }
    return out;
  }();
  return families;
}

// Gives the first name that is installed, in the spelling the font map uses, or else `otherwise`,
// which is returned without a check; the callers pass generic names there that fontconfig resolves
// itself.
std::string firstInstalled(std::initializer_list<const char*> names, const char* otherwise) {
  for (const char* n : names) {
    auto it = installedFamilies().find(lowerCase(n));
    if (it != installedFamilies().end()) return it->second;
  }
  return otherwise;
}

// The faces the system's code and Windows name, by the kind of face that
// stands in for them.
std::map<std::string, std::string>& substitutes() {
  static auto* table = [] {
    // Held until filled: a filling that runs out of memory leaves nothing,
    // and the next call fills it again.
    auto t = std::make_unique<std::map<std::string, std::string>>();
    const std::string sans = firstInstalled({"Liberation Sans", "DejaVu Sans"}, "Sans");
    const std::string mono = firstInstalled({"Liberation Mono", "DejaVu Sans Mono"}, "Monospace");
    const std::string serif = firstInstalled({"Liberation Serif", "DejaVu Serif"}, "Serif");
    // The keys have to be lower case, because familyFor and setFontSubstitute lower the face
    // before they touch the table.
    for (const char* f : {"", "tahoma", "ms shell dlg", "ms shell dlg 2", "ms sans serif", "microsoft sans serif",
                          "segoe ui", "system", "arial", "helvetica", "verdana"}) {
      (*t)[f] = sans;
    }
    for (const char* f : {"courier", "courier new", "fixedsys", "terminal", "consolas", "lucida console"}) {
      (*t)[f] = mono;
    }
    for (const char* f : {"times new roman", "times", "georgia"}) (*t)[f] = serif;
    return t.release();
  }();
  return *table;
}

std::string familyFor(const std::string& face) {
  const std::string key = lowerCase(face);
  auto it = substitutes().find(key);
  if (it != substitutes().end()) return it->second;
  auto installed = installedFamilies().find(key);
  if (installed != installedFamilies().end()) return installed->second;
  return substitutes()[""];
}

// The caller owns the description: realise frees its probe itself, and a font's own is freed by
// ~Font.
PangoFontDescription* fontDescription(const std::string& family, int weight, bool italic, int em) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, family.c_str());
  pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
  pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // An absolute size is in device units, not points, so no resolution enters into it: an em of 12
  // is passed as 12 * 1024 pango units.
  pango_font_description_set_absolute_size(d, static_cast<double>(em) * PANGO_SCALE);
  return d;
}

struct Metrics {
  double ascent = 0;
  double descent = 0;
  double charWidth = 0;
};

// Converts pango's units to pixels, keeping the fractions. Without metrics the result stays all
// zero, which realise has to cope with.
Metrics metricsOf(PangoFontDescription* d) {
  Metrics m;
  PangoFontMetrics* fm = pango_context_get_metrics(context(), d, nullptr);
  if (!fm) return m;
  m.ascent = double(pango_font_metrics_get_ascent(fm)) / PANGO_SCALE;
  m.descent = double(pango_font_metrics_get_descent(fm)) / PANGO_SCALE;
  m.charWidth = double(pango_font_metrics_get_approximate_char_width(fm)) / PANGO_SCALE;
  pango_font_metrics_unref(fm);
  return m;
}

// ---------------------------------------------------------------------------
// Layout

struct Layout {
  PangoLayout* layout = nullptr;
  std::vector<int> widths;  // per line, whole pixels
  int lineHeight = 0;
  int ascent = 0;
  ~Layout() {
    if (layout) g_object_unref(layout);
  }
  // The widest line decides; with no lines at all the width is 0.
  int width() const { return widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end()); }
  int height() const { return static_cast<int>(widths.size()) * lineHeight; }
};

// Lays the text out in the font for the DrawText format: prefix characters,
// line ends, word wrapping at `wrapWidth` and ellipsis at `fitWidth`.
void layOut(const Font& font, std::u16string text, UINT format, int wrapWidth, int fitWidth, Layout& out) {
  out.lineHeight = font.height();
  out.ascent = font.ascent;
  // Leaves the layout null and the widths empty; drawText and drawLines test for exactly that.
  if (text.empty()) return;

  const bool single = format & DT_SINGLELINE;
  text.erase(std::remove(text.begin(), text.end(), u'\0'), text.end());
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR LF pair becomes one line end. On a single line both characters are kept and turned into
    // spaces, so "a\r\nb" is laid out with two spaces between the letters.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' && !single) {
      text.erase(i, 1);
    }
    if (text[i] == u'\r' || text[i] == u'\n') text[i] = single ? u' ' : u'\n';
  }

  // Prefix processing: "&x" underlines x, "&&" is one "&".
  long mnemonic = -1;
  if (!(format & DT_NOPREFIX)) {
    std::u16string shown;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'&' && i + 1 < text.size()) {
        ++i;
        // The index counts characters of the shown text, not of the input, and only the first
        // prefix sets it: "Save &As && E&xit" shows "Save As & Exit" with mnemonic 5, the A.
        // DT_HIDEPREFIX still removes the ampersands but marks nothing.
        if (text[i] != u'&' && mnemonic < 0 && !(format & DT_HIDEPREFIX)) mnemonic = long(shown.size());
      } else if (text[i] == u'&') {
        // An ampersand at the very end has nothing to mark and is dropped.
        continue;
      }
      shown += text[i];
    }
    text = shown;
  }
  std::string utf8 = toUtf8(text);
  out.layout = pango_layout_new(context());
  // The description is null until the font is realised, so the font has to come from selectedFont
  // or from realise itself.
  pango_layout_set_font_description(out.layout, font.description);
  pango_layout_set_text(out.layout, utf8.c_str(), static_cast<int>(utf8.size()));
  pango_layout_set_single_paragraph_mode(out.layout, single);

  PangoAttrList* attrs = pango_attr_list_new();
  // A new attribute covers the whole text unless its indexes are set, which is what underlined and
  // struck-out fonts need.
  if (font.log.lfUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.log.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  if (mnemonic >= 0) {
    // Pango counts attribute ranges in UTF-8 bytes, so the text before the letter is converted to
    // find its offset. For "Grö&ße" the mnemonic is 3, but the range is bytes 4 to 6, as ö and ß
    // take two bytes each.
    const std::string before = toUtf8(text.substr(0, size_t(mnemonic)));
    const std::string letter = toUtf8(text.substr(size_t(mnemonic), 1));
    PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    a->start_index = static_cast<guint>(before.size());
    a->end_index = static_cast<guint>(before.size() + letter.size());
    pango_attr_list_insert(attrs, a);
  }
  pango_layout_set_attributes(out.layout, attrs);
  // The list owns the attributes put into it and the layout holds its own reference to the list,
  // so only ours is dropped here.
  pango_attr_list_unref(attrs);

  // Word wrapping wins over an ellipsis when both are asked for, except on a single line, which
  // never wraps.
  if ((format & DT_WORDBREAK) && !single) {
    pango_layout_set_wrap(out.layout, PANGO_WRAP_WORD);
    // At least one pixel: pango takes a negative width as no limit, so an empty or inverted
    // rectangle would otherwise switch wrapping off.
    pango_layout_set_width(out.layout, std::max(1, wrapWidth) * PANGO_SCALE);
  } else if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
    pango_layout_set_ellipsize(out.layout,
                               (format & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END);
    pango_layout_set_width(out.layout, std::max(1, fitWidth) * PANGO_SCALE);
  }

  const int count = pango_layout_get_line_count(out.layout);
  for (int i = 0; i < count; ++i) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(out.layout, i);
    PangoRectangle logical{};
    pango_layout_line_get_extents(line, nullptr, &logical);
    // Rounded up, so that a measured rectangle is not narrower than its text: 41.2 pixels count as
    // 42.
    out.widths.push_back(PANGO_PIXELS_CEIL(logical.width));
  }
}

// Division that rounds down for negative numbers too, where plain division rounds towards zero; b
// must be positive. Centring a 13 pixel line in 10 pixels gives floorDiv(-3, 2) = -(4 / 2) = -2,
// not -1.
int floorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Draws laid-out lines from (x, top): each line is offset by its alignment
// inside `width`; in opaque mode each line's cell is filled first.
void drawLines(Canvas& canvas, const Dc& d, const Layout& l, int x, int top, int width, UINT align,
               const RECT* clip) {
  cairo_t* cr = canvas.cairo();
  if (!cr || !l.layout) return;
  cairo_save(cr);
  if (clip) {
    cairo_rectangle(cr, clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
    cairo_clip(cr);
  }
  for (size_t i = 0; i < l.widths.size(); ++i) {
    const int w = l.widths[i];
    // A line wider than `width` starts left of x when it is right-aligned or centred, and so
    // overhangs on the left or on both sides.
    const int lx = (align & DT_RIGHT) ? x + width - w : (align & DT_CENTER) ? x + floorDiv(width - w, 2) : x;
    const int ly = top + static_cast<int>(i) * l.lineHeight;
    if (d.state.bkMode == OPAQUE) {
      // Without antialiasing the cell is filled in whole pixels, so neighbouring lines meet
      // without a blended seam.
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_rectangle(cr, lx, ly, w, l.lineHeight);
      canvas.setColor(d.state.bkColor);
      cairo_fill(cr);
    }
    PangoLayoutLine* line = pango_layout_get_line_readonly(l.layout, static_cast<int>(i));
    PangoRectangle logical{};
    pango_layout_line_get_extents(line, nullptr, &logical);
    // The line's own logical offset is taken away so that its left edge falls on lx whatever
    // alignment pango applied. The y coordinate is the baseline, hence the ascent.
    cairo_move_to(cr, lx - double(logical.x) / PANGO_SCALE, ly + l.ascent);
    canvas.setColor(d.state.textColor);
    pango_cairo_show_layout_line(cr, line);
    // Drops the current point left by the move, so that the next line's cell starts from an empty
    // path.
    cairo_new_path(cr);
  }
  // Takes back the clip and the antialias mode along with the rest of the state saved above.
  cairo_restore(cr);
}

// A negative length means the text ends at its null character. A counted text may hold nulls
// inside, which layOut removes.
std::u16string textOf(LPCWSTR text, int length) {
  if (!text) return {};
  if (length < 0) return std::u16string(text);
  return std::u16string(text, static_cast<size_t>(length));
}

// Declared ahead because selectedFont needs it, while its body further down needs layOut.
void realise(Font& f);

// The font selected into the device context, realised.
Font* selectedFont(const Dc& d) {
  // A context with no font selected draws with the stock system font.
  Font* font = d.state.font ? d.state.font : static_cast<Font*>(stockObject(SYSTEM_FONT));
  realise(*font);
  return font;
}

}  // namespace

Font::~Font() {
  // Still null for a font that was never measured or drawn with.
  if (description) pango_font_description_free(description);
}

Font* newFont(const LOGFONTW& log) {
  Guard guard(mutex());
  // Held until it is made: memory that runs out on the way loses nothing.
  auto f = std::make_unique<Font>();
  f->log = log;
  // Ends the name whatever the caller left in the last place, as it is read up to its null just
  // below.
  f->log.lfFaceName[LF_FACESIZE - 1] = 0;
  std::string face = toUtf8(std::u16string(f->log.lfFaceName));
  int weight = log.lfWeight > 0 ? log.lfWeight : FW_NORMAL;
  bool italic = log.lfItalic != 0;
  // A face named with its style ("Tahoma Bold") is that style of the family.
  for (bool found = true; found;) {
    found = false;
    const std::string l = lowerCase(face);
    if (endsWith(l, " bold")) {
      // The length found in the lowered copy fits the original too, since lowering works byte by
      // byte. "Tahoma Bold Italic" loses " Italic" in the first round and " Bold" in the second,
      // leaving "Tahoma", bold and italic.
      face.resize(face.size() - 5);
      // Only ever raises the weight: a request for 900 with a face named "... Bold" stays 900.
      weight = std::max(weight, int(FW_BOLD));
      found = true;
    } else if (endsWith(l, " italic")) {
      face.resize(face.size() - 7);
      italic = true;
      found = true;
    }
  }
  // Resolved once, here: a substitute set later applies to fonts made after it. The log keeps the
  // name as asked for, which GetTextFaceW gives back.
  f->family = familyFor(face);
  f->weight = weight;
  f->italic = italic;
  return f.release();
}

namespace {

// Measures a font the first time it is measured or drawn with, as Windows
// realises a logical font when it is first used rather than when it is made.
void realise(Font& font) {
  if (font.realised) return;
  Guard guard(mutex());
  Font* f = &font;
  const LOGFONTW& log = f->log;
  const int weight = f->weight;
  const bool italic = f->italic;
  f->realised = true;

  // What a font of these properties measures is the same for the life of
  // the process (its font map does not change): measured once, as Windows
  // keeps a realised font, since pango's metrics take a shaping pass each.
  struct Measured {
    int em, ascent, descent, aveCharWidth, maxCharWidth;
  };
  using Key = std::tuple<std::string, int, bool, LONG>;
  static std::map<Key, Measured> measured;
  // Everything the description is built from is in the key. Underline and strike-out are left out,
  // as they do not change the sizes kept here.
  const Key key{f->family, weight, italic, log.lfHeight};
  if (const auto known = measured.find(key); known != measured.end()) {
    const Measured& m = known->second;
    f->em = m.em;
    // Only the numbers are shared: each font gets a description of its own, since ~Font frees it.
    f->description = fontDescription(f->family, weight, italic, f->em);
    f->ascent = m.ascent;
    f->descent = m.descent;
    f->aveCharWidth = m.aveCharWidth;
    f->maxCharWidth = m.maxCharWidth;
    return;
  }

  int em = 0;
  if (log.lfHeight < 0) {
    // A negative height gives the em directly: -12 is an em of 12 pixels.
    em = -log.lfHeight;
  } else {
    // A cell height: find the em whose ascent plus descent give it.
    const int cell = log.lfHeight > 0 ? log.lfHeight : 16;
    // Measured at a large em, so that rounding hardly touches the ratio of cell to em. If ascent
    // plus descent come to 1150 at em 1000, the ratio is 1.15 and a cell of 16 gives 16 / 1.15 =
    // 13.9, so an em of 14.
    PangoFontDescription* probe = fontDescription(f->family, weight, italic, 1000);
    const Metrics m = metricsOf(probe);
    pango_font_description_free(probe);
    const double ratio = (m.ascent + m.descent) / 1000.0;
    // Without metrics the ratio is 0, and the cell height itself serves as the em.
    em = ratio > 0 ? static_cast<int>(std::lround(cell / ratio)) : cell;
  }
  f->em = std::clamp(em, 1, 4096);
  f->description = fontDescription(f->family, weight, italic, f->em);
  const Metrics m = metricsOf(f->description);
  // Rounded up so that glyphs fit their cell, less a small tolerance that keeps a hair over a
  // whole number from costing a pixel: 12.005 gives 12, 12.3 gives 13.
  f->ascent = static_cast<int>(std::ceil(m.ascent - 0.01));
  f->descent = static_cast<int>(std::ceil(m.descent - 0.01));
  // A line height of 0 would put all lines on top of each other, so the em stands in when there
  // are no metrics.
  if (f->height() <= 0) {
    f->ascent = f->em;
    f->descent = 0;
  }
  f->aveCharWidth = std::max(1, static_cast<int>(std::lround(m.charWidth)));
  Layout w;
  // The width of a "W" stands for the widest character. layOut reads the description, ascent and
  // descent, so this has to come after they are set.
  layOut(*f, u"W", DT_SINGLELINE | DT_NOPREFIX, 0, 0, w);
  f->maxCharWidth = std::max(f->aveCharWidth, w.width());
  measured.emplace(key, Measured{f->em, f->ascent, f->descent, f->aveCharWidth, f->maxCharWidth});
}

}  // namespace

// Lays the text out, then either writes its size into the rectangle (DT_CALCRECT) or draws it
// there, and returns a height. The rectangle's width is the limit for both wrapping and ellipsis.
int drawText(Dc* d, const std::u16string& text, RECT* rect, UINT format) {
  Font* font = selectedFont(*d);
  const int width = rect->right - rect->left;
  Layout l;
  layOut(*font, text, format, width, width, l);
  if (l.widths.empty()) {
    // An empty single line is still one line high.
    const int lineHeight = (format & DT_SINGLELINE) ? font->height() : 0;
    if (format & DT_CALCRECT) {
      rect->right = rect->left;
      rect->bottom = rect->top + lineHeight;
    }
    return lineHeight;
  }
  const int height = l.height();
  // Measuring ends here, before a Canvas is made, and moves only the right and bottom edges.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + l.width();
    rect->bottom = rect->top + height;
    return height;
  }
  int top = rect->top;
  // Vertical placement applies to single lines only; wrapped text starts at the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) top = rect->top + floorDiv(rect->bottom - rect->top - l.lineHeight, 2);
    else if (format & DT_BOTTOM) top = rect->bottom - l.lineHeight;
  }
  const RECT* clip = (format & DT_NOCLIP) ? nullptr : rect;
  Canvas canvas(d, clip);
  drawLines(canvas, *d, l, rect->left, top, width, format & (DT_CENTER | DT_RIGHT), clip);
  const bool fromTop = !(format & DT_SINGLELINE) || !(format & (DT_VCENTER | DT_BOTTOM));
  // For a centred or bottom line the height counts from the top of the rectangle to the bottom of
  // the text: a 16 pixel line centred in 20 starts 2 down and returns 18.
  return fromTop ? height : top - rect->top + height;
}

}  // namespace qdnwin::gdi

QDNWIN_REFUSABLE HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  QDNWIN_CAN_FAIL("CreateFontW", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  LOGFONTW log{};
  log.lfHeight = height;
  log.lfWidth = width;
  log.lfEscapement = escapement;
  log.lfOrientation = orientation;
  log.lfWeight = weight;
  log.lfItalic = italic ? 1 : 0;
  log.lfUnderline = underline ? 1 : 0;
  log.lfStrikeOut = strikeOut ? 1 : 0;
  log.lfCharSet = static_cast<BYTE>(charSet);
  log.lfOutPrecision = static_cast<BYTE>(outPrecision);
  log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  log.lfQuality = static_cast<BYTE>(quality);
  log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (face) {
    // Stops one short of the array, so the zeroed structure keeps its closing null even for a
    // longer name.
    for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i) log.lfFaceName[i] = face[i];
  }
  return CreateFontIndirectW(&log);
}

QDNWIN_REFUSABLE HFONT CreateFontIndirectW(const LOGFONTW* log) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("CreateFontIndirectW", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  if (!log || qdnwin::injectedFailure("CreateFontIndirectW")) return nullptr;
  return static_cast<HFONT>(add(newFont(*log)));
}

QDNWIN_REFUSABLE int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("DrawTextW", 0, 0);
  Guard guard(mutex());
  Dc* d = dc(hdc);
  // A null text is accepted only with a length of exactly 0; -1 would have to read it.
  if (!d || !rect || (!text && length != 0)) return 0;
  return drawText(d, textOf(text, length), rect, format);
}

QDNWIN_REFUSABLE int DrawTextExW(HDC hdc, LPWSTR text, int length, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("DrawTextExW", 0, 0);
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d || !rect || (!text && length != 0)) return 0;
  if (params && params->cbSize != sizeof(DRAWTEXTPARAMS)) return 0;
  const std::u16string s = textOf(text, length);
  if (!params) return drawText(d, s, rect, format);
  // The margins narrow the rectangle used for wrapping, alignment and clipping alike.
  RECT inner{rect->left + params->iLeftMargin, rect->top, rect->right - params->iRightMargin, rect->bottom};
  const int result = drawText(d, s, &inner, format);
  if (format & DT_CALCRECT) {
    // The right margin is added back, and the left one is already in inner.left: with left 10,
    // margins 4 and 6 and a text 50 wide, inner ends at 64 and the caller's rectangle at 70.
    rect->right = inner.right + params->iRightMargin;
    rect->bottom = inner.bottom;
  }
  params->uiLengthDrawn = static_cast<UINT>(s.size());
  return result;
}

QDNWIN_REFUSABLE BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT*) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("ExtTextOutW");
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d || (!text && count > 0)) return FALSE;
  // Filled before the text and even when there is none, so a call with a count of 0 can be used to
  // paint a rectangle.
  if ((options & ETO_OPAQUE) && rect) fillRect(d, *rect, d->state.bkColor);
  if (count == 0) return TRUE;
  Canvas canvas(d);
  const Font* font = selectedFont(*d);
  Layout l;
  // No prefix handling here: an ampersand is drawn as it stands.
  layOut(*font, std::u16string(text, count), DT_SINGLELINE | DT_NOPREFIX, 0, 0, l);
  const UINT align = d->state.textAlign;
  // The position kept in the context replaces the coordinates passed in.
  if (align & TA_UPDATECP) {
    x = d->state.position.x;
    y = d->state.position.y;
  }
  const int w = l.width();
  int left = x;
  // TA_CENTER contains the bit of TA_RIGHT, so the whole value is compared first; the same holds
  // for TA_BASELINE and TA_BOTTOM below.
  if ((align & TA_CENTER) == TA_CENTER) left = x - w / 2;
  else if (align & TA_RIGHT) left = x - w;
  int top = y;
  if ((align & TA_BASELINE) == TA_BASELINE) top = y - font->ascent;
  else if (align & TA_BOTTOM) top = y - font->height();
  drawLines(canvas, *d, l, left, top, w, 0, (options & ETO_CLIPPED) ? rect : nullptr);
  if (align & TA_UPDATECP) {
    // The position moves to the far end of the text, so that the next call carries on there: right
    // by the width, left for right-aligned text, and not at all for centred text.
    if ((align & TA_CENTER) != TA_CENTER) d->state.position.x = (align & TA_RIGHT) ? x - w : x + w;
  }
  return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  // A negative count is refused before the cast, which would make it a huge one.
  return count >= 0 ? ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr) : FALSE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d || !size || count < 0 || (!text && count > 0)) return FALSE;
  const Font* font = selectedFont(*d);
  Layout l;
  layOut(*font, std::u16string(text ? text : u"", static_cast<size_t>(count)), DT_SINGLELINE | DT_NOPREFIX, 0, 0, l);
  size->cx = l.width();
  // The height is the font's, so an empty text measures 0 wide but a full line high.
  size->cy = font->height();
  return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW tm) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d || !tm) return FALSE;
  const Font* f = selectedFont(*d);
  const int dpi = d->logPixels > 0 ? d->logPixels : screenLogPixels();
  const bool mono = f->family.find("Mono") != std::string::npos;
  *tm = TEXTMETRICW{};
  tm->tmHeight = f->height();
  tm->tmAscent = f->ascent;
  tm->tmDescent = f->descent;
  // What the cell has beyond the em: a height of 17 with an em of 14 leaves 3.
  tm->tmInternalLeading = std::max(0, f->height() - f->em);
  tm->tmAveCharWidth = f->aveCharWidth;
  tm->tmMaxCharWidth = f->maxCharWidth;
  tm->tmWeight = f->log.lfWeight > 0 ? f->log.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = dpi;
  tm->tmDigitizedAspectY = dpi;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = f->log.lfItalic;
  tm->tmUnderlined = f->log.lfUnderline;
  tm->tmStruckOut = f->log.lfStrikeOut;
  // The low bits say "variable pitch, vector, TrueType" (the pitch bit is
  // set for a variable-pitch font).
  tm->tmPitchAndFamily = static_cast<BYTE>(mono ? (0x06 | FF_MODERN) : (0x07 | FF_SWISS));
  tm->tmCharSet = f->log.lfCharSet;
  return TRUE;
}

int GetTextFaceW(HDC hdc, int count, LPWSTR face) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return 0;
  const std::u16string name(selectedFont(*d)->log.lfFaceName);
  // Without a buffer the answer is the room needed, closing null included; with one it is the
  // characters copied, without the null.
  if (!face) return static_cast<int>(name.size()) + 1;
  if (count <= 0) return 0;
  // A longer name is cut to fit: "Tahoma" with a count of 4 gives "Tah" and returns 3.
  const size_t n = std::min(name.size(), static_cast<size_t>(count - 1));
  std::memcpy(face, name.data(), n * sizeof(WCHAR));
  face[n] = 0;
  return static_cast<int>(n);
}

namespace winauto {

// An empty family removes the entry, after which the face resolves as an installed family or to
// the fallback. Existing fonts keep the family they were made with.
void setFontSubstitute(const std::string& face, const std::string& family) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  if (family.empty()) substitutes().erase(lowerCase(face));
  else substitutes()[lowerCase(face)] = family;
}

// Expects a bare face name: style words such as " Bold" are split off in newFont, not here.
std::string fontSubstitute(const std::string& face) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  return familyFor(face);
}

// Gives the family newFont settled on, or an empty string when the handle is not a font.
std::string fontFamily(HFONT handle) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  const Font* f = font(handle);
  return f ? f->family : std::string();
}

}  // namespace winauto
