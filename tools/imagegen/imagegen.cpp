// The image generator: draws the plug-in's PNG images with cairo and writes
// them, with a resource manifest that lists them, into a folder of the build.
//
//   imagegen OUTPUT_FOLDER
//
// writes OUTPUT_FOLDER/ID.png for every image, OUTPUT_FOLDER/ID.svg for every
// SVG image and OUTPUT_FOLDER/images.rc, whose lines "PNGI ID ID.png" and
// "SVG " ID ID.svg the resource compiler reads (tools/rescomp).
//
// Every picture is drawn in the units of its smallest size (1x) and scaled
// for the larger ones, so that the 1x, 1.5x and 2x images of one picture are
// the same drawing. Cursors are white shapes with a black outline (or black
// shapes with a white one) that stay visible on any background; their hot
// spots (where the pointer acts) are the points the shapes are drawn around.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

using Draw = std::function<void(cairo_t*)>;

struct Image {
  int id;
  int width;   // 1x size, in pixels
  int height;
  double scale;
  Draw draw;
};

std::vector<Image> gImages;

void add(int id, int width, int height, double scale, Draw draw) {
  gImages.push_back(Image{id, width, height, scale, std::move(draw)});
}

// Adds three images of consecutive ids: 1x, 1.5x and 2x of one picture.
void addScaled(int firstId, int size, const Draw& draw) {
  add(firstId, size, size, 1.0, draw);
  add(firstId + 1, size, size, 1.5, draw);
  add(firstId + 2, size, size, 2.0, draw);
}

bool writeImage(const Image& image, const std::string& path) {
  const int w = static_cast<int>(std::lround(image.width * image.scale));
  const int h = static_cast<int>(std::lround(image.height * image.scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, image.scale, image.scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  image.draw(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

// --- Drawing helpers -------------------------------------------------------------

void rgb(cairo_t* cr, double r, double g, double b, double a = 1.0) { cairo_set_source_rgba(cr, r, g, b, a); }
void black(cairo_t* cr) { rgb(cr, 0, 0, 0); }
void white(cairo_t* cr) { rgb(cr, 1, 1, 1); }

// Strokes the current path as a black line of `width` with a white rim
// around it, and clears the path.
void haloStroke(cairo_t* cr, double width = 1.5) {
  white(cr);
  cairo_set_line_width(cr, width + 2.0);
  cairo_stroke_preserve(cr);
  black(cr);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Fills the current path with white (or black when `solid`) and outlines it
// in the other colour, with a rim of the fill colour outside the outline.
void outlinedShape(cairo_t* cr, bool solid = false) {
  if (solid) white(cr); else black(cr);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke_preserve(cr);
  if (solid) black(cr); else white(cr);
  cairo_fill_preserve(cr);
  if (solid) white(cr); else black(cr);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

// A closed polygon of `points` (x, y pairs), moved by (dx, dy).
void polygon(cairo_t* cr, std::initializer_list<double> points, double dx = 0, double dy = 0) {
  auto it = points.begin();
  cairo_move_to(cr, it[0] + dx, it[1] + dy);
  for (it += 2; it != points.end(); it += 2) cairo_line_to(cr, it[0] + dx, it[1] + dy);
  cairo_close_path(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

void circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Draws `draw` turned by `degrees` around (cx, cy).
void turned(cairo_t* cr, double degrees, double cx, double cy, const Draw& draw) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, degrees * kPi / 180);
  cairo_translate(cr, -cx, -cy);
  draw(cr);
  cairo_restore(cr);
}

// --- Cursor parts ----------------------------------------------------------------

// A crosshair centred on the pixel (9, 9), with a gap in the middle.
void crosshair(cairo_t* cr) {
  const double c = 9.5;
  line(cr, c, 1.5, c, 7);
  line(cr, c, 12, c, 17.5);
  line(cr, 1.5, c, 7, c);
  line(cr, 12, c, 17.5, c);
  haloStroke(cr, 1.0);
}

// The standard pointer with its tip on (x, y): white, or black when `solid`.
void arrow(cairo_t* cr, double x, double y, bool solid = false) {
  polygon(cr, {0, 0, 0, 16, 4, 12.5, 7, 19, 9.5, 18, 6.5, 11.5, 11.5, 11.5}, x, y);
  outlinedShape(cr, solid);
}

// The pointer as an outline only.
void hollowArrow(cairo_t* cr, double x, double y) {
  polygon(cr, {0, 0, 0, 16, 4, 12.5, 7, 19, 9.5, 18, 6.5, 11.5, 11.5, 11.5}, x, y);
  haloStroke(cr, 1.0);
}

// Small marks drawn beside a tool's shape, centred on (x, y).
void plusMark(cairo_t* cr, double x, double y) {
  line(cr, x - 3, y, x + 3, y);
  line(cr, x, y - 3, x, y + 3);
  haloStroke(cr, 1.5);
}
void minusMark(cairo_t* cr, double x, double y) {
  line(cr, x - 3, y, x + 3, y);
  haloStroke(cr, 1.5);
}
void slashMark(cairo_t* cr, double x, double y) {
  line(cr, x - 2.5, y + 3, x + 2.5, y - 3);
  haloStroke(cr, 1.5);
}
void ringMark(cairo_t* cr, double x, double y) {
  circle(cr, x, y, 2.5);
  haloStroke(cr, 1.2);
}
void angleMark(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x - 3, y - 3);
  cairo_line_to(cr, x - 3, y + 3);
  cairo_line_to(cr, x + 3, y + 3);
  haloStroke(cr, 1.5);
}
void asteriskMark(cairo_t* cr, double x, double y) {
  for (int k = 0; k < 3; ++k) {
    const double a = kPi / 2 + k * kPi / 3;
    line(cr, x - 3 * std::cos(a), y - 3 * std::sin(a), x + 3 * std::cos(a), y + 3 * std::sin(a));
  }
  haloStroke(cr, 1.3);
}
void squareOnLineMark(cairo_t* cr, double x, double y) {
  line(cr, x - 4, y + 1, x + 4, y + 1);
  haloStroke(cr, 1.2);
  cairo_rectangle(cr, x - 1.5, y - 0.5, 3, 3);
  outlinedShape(cr, true);
}
void smallArrowMark(cairo_t* cr, double x, double y) {
  polygon(cr, {0, 0, 0, 7, 2, 5.5, 3.5, 8, 4.5, 7.5, 3.2, 5, 5.5, 5}, x - 2.5, y - 4);
  outlinedShape(cr, true);
}
void dotsMark(cairo_t* cr, double x, double y) {
  for (int k = -1; k <= 1; ++k) {
    circle(cr, x + 3.5 * k, y, 1.2);
    outlinedShape(cr, true);
  }
}
void prohibitedMark(cairo_t* cr, double x, double y) {
  circle(cr, x, y, 4);
  line(cr, x - 2.8, y + 2.8, x + 2.8, y - 2.8);
  haloStroke(cr, 1.3);
}

// A crosshair with something drawn around or beside it.
Draw crosshairWith(std::function<void(cairo_t*)> extra) {
  return [extra](cairo_t* cr) {
    crosshair(cr);
    if (extra) extra(cr);
  };
}

// A pen nib whose point is on (1, 1), its body going down and to the right.
void penNib(cairo_t* cr) {
  turned(cr, 45, 1, 1, [](cairo_t* c) {
    // Along +x from the point at (1, 1).
    polygon(c, {1, 1, 9, -3.5, 16, -3.5, 16, 5.5, 9, 5.5});
    outlinedShape(c);
    line(c, 3, 1, 9.5, 1);
    black(c);
    cairo_set_line_width(c, 1);
    cairo_stroke(c);
    circle(c, 10.5, 1, 1.2);
    black(c);
    cairo_fill(c);
  });
}

Draw penWith(std::function<void(cairo_t*, double, double)> mark) {
  return [mark](cairo_t* cr) {
    penNib(cr);
    if (mark) mark(cr, 21, 21);
  };
}

// A tool lying from its working end at (x, y) up and to the right, drawn by
// `shape` along +x from (0, 0) before it is turned into place.
void diagonalTool(cairo_t* cr, double x, double y, const Draw& shape) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -kPi / 4);
  shape(cr);
  cairo_restore(cr);
}

void pencil(cairo_t* cr) {
  diagonalTool(cr, 2, 17, [](cairo_t* c) {
    polygon(c, {0, 0, 5, -2.5, 18, -2.5, 18, 2.5, 5, 2.5});
    outlinedShape(c);
    polygon(c, {0, 0, 2, -1, 2, 1});
    black(c);
    cairo_fill(c);
    line(c, 15, -2.5, 15, 2.5);
    black(c);
    cairo_set_line_width(c, 1);
    cairo_stroke(c);
  });
}

void paintBrush(cairo_t* cr) {
  diagonalTool(cr, 2, 16, [](cairo_t* c) {
    // Bristles, ferrule and handle.
    cairo_move_to(c, 0, 0);
    cairo_curve_to(c, 2, -3, 5, -3, 7, -2.5);
    cairo_line_to(c, 7, 2.5);
    cairo_curve_to(c, 5, 3, 2, 3, 0, 0);
    cairo_close_path(c);
    outlinedShape(c, true);
    cairo_rectangle(c, 7, -2.5, 4, 5);
    outlinedShape(c);
    polygon(c, {11, -1.8, 20, -1.2, 20, 1.2, 11, 1.8});
    outlinedShape(c);
  });
}

void eyedropper(cairo_t* cr, bool filled) {
  diagonalTool(cr, 2, 17, [filled](cairo_t* c) {
    polygon(c, {0, 0, 2, -1.2, 11, -1.8, 11, 1.8, 2, 1.2});
    outlinedShape(c, filled);
    cairo_rectangle(c, 11, -3.5, 2, 7);
    outlinedShape(c, filled);
    roundedRect(c, 13, -2.5, 7, 5, 2.5);
    outlinedShape(c, filled);
  });
}

// A hand with its palm around (11, 11): fingers spread (open) or folded.
void hand(cairo_t* cr, bool open) {
  if (open) {
    const double fingers[][3] = {{5.5, 4, 8}, {8.5, 2, 10}, {11.5, 2.5, 9.5}, {14.5, 4.5, 8}};
    for (const auto& f : fingers) {
      roundedRect(cr, f[0], f[1], 3, f[2] + 4, 1.5);
      outlinedShape(cr);
    }
    turned(cr, -40, 5, 14, [](cairo_t* c) {
      roundedRect(c, 0, 12, 3, 8, 1.5);
      outlinedShape(c);
    });
  } else {
    for (int k = 0; k < 4; ++k) {
      roundedRect(cr, 5.5 + 3 * k, 6.5, 3, 6, 1.5);
      outlinedShape(cr);
    }
  }
  roundedRect(cr, 5, open ? 10 : 9, 12.5, 10, 4);
  outlinedShape(cr);
  // The fingers end where they meet the palm.
  for (int k = 1; k < 4; ++k) {
    line(cr, 5.5 + 3 * k, open ? 10.5 : 9.5, 5.5 + 3 * k, open ? 12 : 11.5);
    black(cr);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// A black arrowhead with a thin white rim, its tip at (x, y), pointing along
// `angle` (radians).
void arrowHead(cairo_t* cr, double x, double y, double angle, double size = 6.0) {
  const double back = angle + kPi;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + size * std::cos(back + 0.38), y + size * std::sin(back + 0.38));
  cairo_line_to(cr, x + size * std::cos(back - 0.38), y + size * std::sin(back - 0.38));
  cairo_close_path(cr);
  white(cr);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke_preserve(cr);
  black(cr);
  cairo_fill(cr);
}

// A double arrow along an arc around (cx, cy) of radius r from angle a0 to
// a1 (radians, a0 < a1), each end with a head pointing away from the arc.
void arcArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1) {
  const double head = 4.5;
  const double trim = (head - 1) / r;  // the arc ends inside the heads
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, a0 + trim, a1 - trim);
  haloStroke(cr, 1.5);
  // Each head points along the arc where it begins, half its length in.
  const double b0 = a0 + head / (2 * r), b1 = a1 - head / (2 * r);
  arrowHead(cr, cx + r * std::cos(a0), cy + r * std::sin(a0), b0 - kPi / 2, head);
  arrowHead(cr, cx + r * std::cos(a1), cy + r * std::sin(a1), b1 + kPi / 2, head);
}

// Curved double arrows for turning, around the hot spot (7, 7): a half
// arc over the top, or a quarter arc around the top-left corner, turned by
// `degrees`.
Draw halfArcArrow(double degrees) {
  return [degrees](cairo_t* cr) {
    turned(cr, degrees, 7.5, 7.5, [](cairo_t* c) { arcArrow(c, 7.5, 11, 7, kPi + 0.2, 2 * kPi - 0.2); });
  };
}
Draw cornerArcArrow(double degrees) {
  return [degrees](cairo_t* cr) {
    turned(cr, degrees, 7.5, 7.5, [](cairo_t* c) { arcArrow(c, 14, 14, 12, kPi + 0.05, 1.5 * kPi - 0.05); });
  };
}

// A straight double arrow through (9, 9) at `degrees` from the horizontal,
// with a bar across its middle when `bar`.
Draw straightDoubleArrow(double degrees, bool bar) {
  return [degrees, bar](cairo_t* cr) {
    turned(cr, degrees, 9.5, 9.5, [bar](cairo_t* c) {
      line(c, 4.5, 9.5, 14.5, 9.5);
      haloStroke(c, 1.5);
      arrowHead(c, 1, 9.5, kPi);
      arrowHead(c, 18, 9.5, 0);
      if (bar) {
        line(c, 8, 4, 8, 15);
        line(c, 11, 4, 11, 15);
        haloStroke(c, 1.2);
      }
    });
  };
}

void watch(cairo_t* cr) {
  roundedRect(cr, 4, 1, 6, 5, 1);
  outlinedShape(cr, true);
  roundedRect(cr, 4, 14, 6, 5, 1);
  outlinedShape(cr, true);
  circle(cr, 7, 10, 5.5);
  outlinedShape(cr);
  line(cr, 7, 10, 7, 6.5);
  line(cr, 7, 10, 9.5, 10);
  black(cr);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void magnifier(cairo_t* cr, int sign) {
  line(cr, 12.5, 12.5, 19, 19);
  white(cr);
  cairo_set_line_width(cr, 5.5);
  cairo_stroke_preserve(cr);
  black(cr);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  circle(cr, 8, 8, 6);
  rgb(cr, 1, 1, 1, 0.6);
  cairo_fill_preserve(cr);
  haloStroke(cr, 1.5);
  if (sign != 0) {
    line(cr, 5.5, 8, 10.5, 8);
    if (sign > 0) line(cr, 8, 5.5, 8, 10.5);
    black(cr);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
  }
}

void addCursors() {
  addScaled(2505, 32, paintBrush);
  addScaled(2538, 32, crosshairWith(nullptr));
  addScaled(2508, 32, crosshairWith([](cairo_t* c) { plusMark(c, 21, 21); }));
  addScaled(2511, 32, crosshairWith([](cairo_t* c) { smallArrowMark(c, 21, 21); }));
  addScaled(2514, 32, crosshairWith([](cairo_t* c) {
              circle(c, 9.5, 9.5, 6.5);
              haloStroke(c, 2.2);
            }));
  addScaled(2517, 32, crosshairWith([](cairo_t* c) {
              const double dash[] = {2.0, 2.0};
              circle(c, 9.5, 9.5, 6.5);
              cairo_set_dash(c, dash, 2, 0);
              haloStroke(c, 1.0);
              cairo_set_dash(c, nullptr, 0, 0);
            }));
  addScaled(2520, 32, crosshairWith([](cairo_t* c) {
              circle(c, 9.5, 9.5, 6.5);
              haloStroke(c, 0.8);
            }));
  addScaled(2523, 32, crosshairWith([](cairo_t* c) { ringMark(c, 21, 21); }));
  addScaled(2526, 32, crosshairWith([](cairo_t* c) { slashMark(c, 21, 21); }));
  addScaled(2529, 32, crosshairWith([](cairo_t* c) { minusMark(c, 21, 21); }));
  addScaled(2532, 32, crosshairWith([](cairo_t* c) { dotsMark(c, 21, 21); }));
  addScaled(2535, 32, crosshairWith([](cairo_t* c) { prohibitedMark(c, 21, 21); }));
  addScaled(2541, 32, crosshairWith([](cairo_t* c) {
              for (int sx : {-1, 1})
                for (int sy : {-1, 1}) {
                  const double x = 9.5 + sx * 8, y = 9.5 + sy * 8;
                  cairo_move_to(c, x - sx * 3, y);
                  cairo_line_to(c, x, y);
                  cairo_line_to(c, x, y - sy * 3);
                }
              haloStroke(c, 1.0);
            }));
  addScaled(2547, 32, [](cairo_t* c) { hollowArrow(c, 1.5, 1.5); });
  addScaled(2544, 32, [](cairo_t* c) {
    hollowArrow(c, 7.5, 7.5);
    hollowArrow(c, 1.5, 1.5);
  });
  addScaled(2556, 32, [](cairo_t* c) { arrow(c, 1.5, 1.5); });
  addScaled(2550, 32, [](cairo_t* c) {
    arrow(c, 1.5, 1.5);
    plusMark(c, 20, 21);
  });
  addScaled(2553, 32, [](cairo_t* c) {
    arrow(c, 1.5, 1.5);
    angleMark(c, 20, 21);
  });
  addScaled(2562, 32, [](cairo_t* c) { eyedropper(c, false); });
  addScaled(2559, 32, [](cairo_t* c) { eyedropper(c, true); });
  addScaled(2565, 32, [](cairo_t* c) { hand(c, false); });
  addScaled(2568, 32, [](cairo_t* c) { hand(c, true); });
  addScaled(2574, 32, [](cairo_t* c) { arrow(c, 1.5, 1.5, true); });
  addScaled(2571, 32, [](cairo_t* c) {
    hollowArrow(c, 6.5, 6.5);
    arrow(c, 1.5, 1.5, true);
  });
  addScaled(2595, 32, penWith(nullptr));
  addScaled(2580, 32, penWith(plusMark));
  addScaled(2577, 32, pencil);
  addScaled(2583, 32, penWith(ringMark));
  addScaled(2586, 32, penWith(slashMark));
  addScaled(2589, 32, penWith(angleMark));
  addScaled(2592, 32, penWith(asteriskMark));
  addScaled(2598, 32, penWith(minusMark));
  addScaled(2601, 32, penWith(squareOnLineMark));
  addScaled(2604, 32, halfArcArrow(0));
  addScaled(2607, 32, cornerArcArrow(0));
  addScaled(2610, 32, cornerArcArrow(90));
  addScaled(2613, 32, halfArcArrow(-90));
  addScaled(2616, 32, halfArcArrow(90));
  addScaled(2619, 32, halfArcArrow(180));
  addScaled(2622, 32, cornerArcArrow(-90));
  addScaled(2625, 32, cornerArcArrow(180));
  addScaled(2628, 32, straightDoubleArrow(45, false));
  addScaled(2631, 32, straightDoubleArrow(0, true));
  addScaled(2634, 32, straightDoubleArrow(-45, false));
  addScaled(2637, 32, straightDoubleArrow(90, true));
  addScaled(2640, 32, [](cairo_t* c) {
    arrow(c, 1.5, 1.5, true);
    angleMark(c, 20, 21);
  });
  addScaled(2643, 32, [](cairo_t* c) { arrow(c, 1.5, 1.5, true); });
  addScaled(2646, 32, watch);
  addScaled(2649, 32, [](cairo_t* c) { magnifier(c, 1); });
  addScaled(2652, 32, [](cairo_t* c) { magnifier(c, 0); });
  addScaled(2655, 32, [](cairo_t* c) { magnifier(c, -1); });
}

// --- Icons ------------------------------------------------------------------------

// The alert icon: an exclamation mark in a rounded amber triangle, 32 units
// square: white on a deeper amber for the light theme, dark on a brighter
// one for the dark theme.
Draw alertIcon(bool dark) {
  return [dark](cairo_t* cr) {
    cairo_move_to(cr, 16, 3);
    cairo_line_to(cr, 30, 28);
    cairo_line_to(cr, 2, 28);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 3);
    if (dark) rgb(cr, 0.98, 0.80, 0.32); else rgb(cr, 0.90, 0.58, 0.05);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    if (dark) rgb(cr, 0.15, 0.12, 0.08); else white(cr);
    roundedRect(cr, 14.5, 10, 3, 11, 1.5);
    cairo_fill(cr);
    circle(cr, 16, 24.5, 1.8);
    cairo_fill(cr);
  };
}

// The panel icon used when a panel gives none: a framed panel with three
// rows, mid-gray so that it reads on both themes; 24 units square.
void defaultPanelIcon(cairo_t* cr) {
  rgb(cr, 0.55, 0.55, 0.55);
  roundedRect(cr, 3, 3, 18, 18, 2.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int k = 0; k < 3; ++k) {
    line(cr, 7, 8.5 + 3.5 * k, 17, 8.5 + 3.5 * k);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// The help panel's icon: a question mark in a ring; 24 units square.
Draw helpIcon(bool dark) {
  return [dark](cairo_t* cr) {
    const double g = dark ? 0.82 : 0.30;
    rgb(cr, g, g, g);
    circle(cr, 12, 12, 9.5);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_move_to(cr, 8.8, 9.3);
    cairo_curve_to(cr, 8.8, 5.8, 15.2, 5.8, 15.2, 9.3);
    cairo_curve_to(cr, 15.2, 11.5, 12, 11.5, 12, 14);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    circle(cr, 12, 17.3, 1.3);
    cairo_fill(cr);
  };
}

// The About box's banner, 300 by 104: the product's name over a text frame
// whose overflow mark is lit.
void banner(cairo_t* cr) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 300, 104);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.13, 0.20, 0.33);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.07, 0.38, 0.47);
  cairo_rectangle(cr, 0, 0, 300, 104);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);

  // A text frame: lines of text, the last cut off by the frame, and the red
  // overflow mark at its bottom right.
  rgb(cr, 1, 1, 1, 0.9);
  cairo_rectangle(cr, 22.5, 22.5, 56, 56);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  const double widths[] = {44, 40, 44, 30, 44};
  for (int k = 0; k < 5; ++k) {
    cairo_rectangle(cr, 29, 30 + 9 * k, widths[k], 3);
    rgb(cr, 1, 1, 1, k < 4 ? 0.85 : 0.35);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 72, 72, 12, 12);
  rgb(cr, 0.90, 0.22, 0.20);
  cairo_fill(cr);
  line(cr, 78, 74.5, 78, 81.5);
  line(cr, 74.5, 78, 81.5, 78);
  white(cr);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);

  white(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 34);
  cairo_move_to(cr, 104, 58);
  cairo_show_text(cr, "Vorlane");
  rgb(cr, 1, 1, 1, 0.75);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  cairo_move_to(cr, 106, 80);
  cairo_show_text(cr, "Overflow finder by Kelmore");
}

// The search glyph of image buttons and labels, 20 units square: a lens
// over three lines of text, in the glyph colour of its theme and state.
struct GlyphColor {
  double r, g, b;
};
constexpr GlyphColor kGlyphLight{0.27, 0.27, 0.27};
constexpr GlyphColor kGlyphDark{0.85, 0.85, 0.85};
constexpr GlyphColor kGlyphLightRollover{0.08, 0.45, 0.90};
constexpr GlyphColor kGlyphDarkRollover{0.40, 0.70, 1.00};

Draw searchGlyph(GlyphColor color) {
  return [color](cairo_t* cr) {
    rgb(cr, color.r, color.g, color.b);
    cairo_set_line_width(cr, 1.5);
    for (int k = 0; k < 3; ++k) {
      line(cr, 2, 4 + 3.5 * k, k == 2 ? 6 : 8, 4 + 3.5 * k);
      cairo_stroke(cr);
    }
    circle(cr, 12, 9, 4.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    line(cr, 15.3, 12.3, 18.5, 15.5);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  };
}

// The same glyph as SVG text.
std::string searchGlyphSvg(GlyphColor color) {
  char fill[32];
  std::snprintf(fill, sizeof fill, "rgb(%d,%d,%d)", static_cast<int>(std::lround(color.r * 255)),
                static_cast<int>(std::lround(color.g * 255)), static_cast<int>(std::lround(color.b * 255)));
  const std::string c = fill;
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" height=\"100%\" viewBox=\"0 0 20 20\">"
         "<g fill=\"none\" stroke=\"" + c + "\" stroke-linecap=\"round\">"
         "<path d=\"M2 4H8M2 7.5H8M2 11H6\" stroke-width=\"1.5\"/>"
         "<circle cx=\"12\" cy=\"9\" r=\"4.5\" stroke-width=\"2\"/>"
         "<path d=\"M15.3 12.3L18.5 15.5\" stroke-width=\"2.5\"/></g></svg>";
}

struct SvgImage {
  int id;
  std::string text;
};

std::vector<SvgImage> gSvgImages;

// The images of image buttons and labels: PNG ids 3000 to 3019 (light,
// dark, light rollover, dark rollover, each at 1x, 1.5x, 2x, 3x and 4x) and
// SVG ids 3100 to 3103 (the same four cases).
void addGlyphs() {
  const GlyphColor colors[] = {kGlyphLight, kGlyphDark, kGlyphLightRollover, kGlyphDarkRollover};
  const double scales[] = {1.0, 1.5, 2.0, 3.0, 4.0};
  for (int variant = 0; variant < 4; ++variant) {
    for (int step = 0; step < 5; ++step) add(3000 + variant * 5 + step, 20, 20, scales[step], searchGlyph(colors[variant]));
    gSvgImages.push_back(SvgImage{3100 + variant, searchGlyphSvg(colors[variant])});
  }
}

void addIcons() {
  // Alerts: light 200, 201, 202; dark 210, 211, 212.
  addScaled(200, 32, alertIcon(false));
  addScaled(210, 32, alertIcon(true));
  // Panels without an icon of their own.
  addScaled(2501, 24, defaultPanelIcon);
  // The help panel: light 1x 20000, 1.5x 20002, 2x 20001; dark 1x 20005,
  // 1.5x 20007, 2x 20006.
  for (const auto& [base, dark] : {std::pair<int, bool>{20000, false}, std::pair<int, bool>{20005, true}}) {
    add(base, 24, 24, 1.0, helpIcon(dark));
    add(base + 2, 24, 24, 1.5, helpIcon(dark));
    add(base + 1, 24, 24, 2.0, helpIcon(dark));
  }
  add(16500, 300, 104, 1.0, banner);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: imagegen OUTPUT_FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  addCursors();
  addIcons();
  addGlyphs();
  std::ofstream manifest(folder + "/images.rc");
  manifest << "; Generated by imagegen. Do not edit.\n";
  for (const Image& image : gImages) {
    const std::string file = std::to_string(image.id) + ".png";
    if (!writeImage(image, folder + "/" + file)) {
      std::cerr << "imagegen: cannot write " << folder << "/" << file << "\n";
      return 1;
    }
    manifest << "PNGI " << image.id << " " << file << "\n";
  }
  for (const SvgImage& image : gSvgImages) {
    const std::string file = std::to_string(image.id) + ".svg";
    std::ofstream out(folder + "/" + file);
    out << image.text;
    if (!out) {
      std::cerr << "imagegen: cannot write " << folder << "/" << file << "\n";
      return 1;
    }
    manifest << "\"SVG \" " << image.id << " " << file << "\n";
  }
  cairo_debug_reset_static_data();
  return manifest ? 0 : 1;
}
