// SVG documents rendered into a device context with librsvg: what the
// layer's HTML view draws when a page holding an SVG image is captured.

#include <windows.h>
#include <winauto.h>

#include <librsvg/rsvg.h>

#include "gdiinternal.h"

namespace {

// A handle over the document, or null. It has no base file: the document
// cannot reach other files or the network.
RsvgHandle* open(const std::string& svg) {
  if (svg.empty()) return nullptr;
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (error) g_error_free(error);
  return handle;
}

}  // namespace

namespace winauto {

bool svgSize(const std::string& svg, double* width, double* height) {
  if (!width || !height) return false;
  RsvgHandle* handle = open(svg);
  if (!handle) return false;
  const bool ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, width, height);
  g_object_unref(handle);
  return ok;
}

bool drawSvg(HDC hdc, const std::string& svg, const RECT& box) {
  using namespace qdnwin::gdi;
  if (box.right <= box.left || box.bottom <= box.top) return false;
  RsvgHandle* handle = open(svg);
  if (!handle) return false;
  GError* error = nullptr;
  bool ok = false;
  {
    Guard guard(mutex());
    Canvas canvas(dc(hdc));
    if (cairo_t* cr = canvas.cairo()) {
      cairo_save(cr);
      const RsvgRectangle viewport{double(box.left), double(box.top), double(box.right - box.left),
                                   double(box.bottom - box.top)};
      ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
      cairo_restore(cr);
    }
  }
  if (error) g_error_free(error);
  g_object_unref(handle);
  return ok;
}

}  // namespace winauto
