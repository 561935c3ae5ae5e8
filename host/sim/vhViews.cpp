/*
 * Keeps one display state per view and converts between document coordinates, where y grows
 * upward, and window pixels, where y grows downward. The conversions, centring and zooming go
 * through state(), which asks the owning document first and falls back to a local list. Snapping
 * uses only the shared grid spacing and logs each request. A host reset clears the local list and
 * the logs.
 */
#include "vhViews.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "vhDocument.h"
#include "vhHost.h"

namespace vhost {

namespace {

// Rounded to the nearest pixel; past what a pixel coordinate holds, the
// nearest end of its range (and 0 for no number).
int32_t roundHalfAway(double x) {
  // NaN must go first: it fails both range tests below and would reach the cast, which is
  // undefined for values an int32_t cannot hold.
  if (std::isnan(x)) return 0;
  const double r = std::round(x);
  if (r <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (r >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(r);
}

// With spacing 5, 13 becomes 2.6, then 3, then 15. The spacing must not be zero; snap() checks
// that.
double toGrid(double x, double spacing) { return std::round(x / spacing) * spacing; }

}  // namespace

Views& Views::instance() {
  // Never deleted, so the `this` held by the reset hook stays valid.
  static Views* views = new Views;
  return *views;
}

Views::Views() { Host::instance().addResetHook([this] { reset(); }); }

void Views::reset() {
  states_.clear();
  snaps_.clear();
  invalidations_.clear();
  snapping = true;
  gridSpacing = 0;
}

ViewState& Views::state(AIDocumentViewHandle view) {
  if (Document* document = Document::findByView(view)) return document->viewState(view);
  for (auto& [handle, state] : states_)
    if (handle == view) return state;
  // Adding an entry can move the others, so a reference from an earlier call may dangle once a new
  // view is met.
  states_.emplace_back(view, ViewState{});
  return states_.back().second;
}

AIPoint Views::viewPoint(AIDocumentViewHandle view, const AIRealPoint& point) {
  const ViewState& s = state(view);
  return AIPoint{roundHalfAway((point.h - s.bounds.left) * s.zoom), roundHalfAway((s.bounds.top - point.v) * s.zoom)};
}

AIRealPoint Views::documentPoint(AIDocumentViewHandle view, const AIPoint& pixel) {
  const ViewState& s = state(view);
  return AIRealPoint{s.bounds.left + pixel.h / s.zoom, s.bounds.top - pixel.v / s.zoom};
}

AIRealPoint Views::center(AIDocumentViewHandle view) {
  const AIRealRect& b = state(view).bounds;
  return AIRealPoint{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

void Views::setCenter(AIDocumentViewHandle view, const AIRealPoint& center) {
  AIRealRect& b = state(view).bounds;
  const double halfWidth = (b.right - b.left) / 2;
  const double halfHeight = (b.top - b.bottom) / 2;
  b = AIRealRect{center.h - halfWidth, center.v + halfHeight, center.h + halfWidth, center.v - halfHeight};
}

void Views::setZoom(AIDocumentViewHandle view, double zoom) {
  ViewState& s = state(view);
  // Taken before the bounds change; the view is already listed by now, so `s` stays valid.
  const AIRealPoint middle = center(view);
  // Going from zoom 1 to 2 halves the default 800 by 600 part to 400 by 300, still centred on
  // (400, -300).
  const double ratio = s.zoom / zoom;
  const double halfWidth = (s.bounds.right - s.bounds.left) / 2 * ratio;
  const double halfHeight = (s.bounds.top - s.bounds.bottom) / 2 * ratio;
  s.bounds = AIRealRect{middle.h - halfWidth, middle.v + halfHeight, middle.h + halfWidth, middle.v - halfHeight};
  s.zoom = zoom;
}

AIRealPoint Views::snap(AIDocumentViewHandle view, const AIRealPoint& start, const AIEvent* event,
                        const char* control) {
  Snap snap;
  snap.view = view;
  snap.start = start;
  snap.hadEvent = event != nullptr;
  if (event) snap.event = *event;
  // A null control text is kept as empty and so asks for no grid.
  snap.control = control ? control : "";
  snap.result = start;
  if (gridSpacing > 0 && snap.control.find('G') != std::string::npos)
    snap.result = AIRealPoint{toGrid(start.h, gridSpacing), toGrid(start.v, gridSpacing)};
  snaps_.push_back(snap);
  return snap.result;
}

}  // namespace vhost
