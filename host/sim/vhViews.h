// The simulated host's document views, as plug-ins see them through "AI
// Document View Suite", "AI Cursor Snap Suite" and "AI Annotator Suite":
// what each view shows and how its pixels map to the document, the snapping
// of tool pointers, and the annotation redraws plug-ins asked for.
#pragma once

#include <AIDocumentView.h>
#include <AITool.h>

#include <string>
#include <vector>

namespace vhost {

// What a view shows: a part of the document in document coordinates (y up)
// at a zoom (window pixels per document unit), the zoom level the user chose,
// the display mode (0 .. 4) and the rotation of the view about a point.
struct ViewState {
  AIRealRect bounds{0, 0, 800, -600};
  double zoom = 1.0;
  double zoomLevel = 1.0;
  ASInt32 mode = 0;
  double rotation = 0;             // degrees
  AIRealPoint rotationPoint{0, 0};  // document coordinates (y up)
};

class Views {
 public:
  static Views& instance();

  // The state of a view: a document's view keeps its own (Document::viewState);
  // another view not met before shows the default part.
  ViewState& state(AIDocumentViewHandle view);
  // The window pixel of a view that shows a document point: its distance
  // from the view's top-left corner times the zoom, each coordinate rounded
  // half away from zero.
  AIPoint viewPoint(AIDocumentViewHandle view, const AIRealPoint& point);
  // The document point that a window pixel shows (the inverse of viewPoint).
  AIRealPoint documentPoint(AIDocumentViewHandle view, const AIPoint& pixel);
  // The centre of a view's bounds; setting it moves the bounds, keeping
  // their size.
  AIRealPoint center(AIDocumentViewHandle view);
  void setCenter(AIDocumentViewHandle view, const AIRealPoint& center);
  // Sets a view's zoom: the bounds keep their centre and change their size
  // by the ratio of the old zoom to the new one.
  void setZoom(AIDocumentViewHandle view, double zoom);

  // --- Cursor snapping -------------------------------------------------------------
  // Whether snapping to art and guides is on (every view; on by default).
  bool snapping = true;
  // The grid the pointer snaps to when a snap asks for the grid ("G" in its
  // control text); 0: no grid.
  double gridSpacing = 0;
  // One snap a plug-in asked for.
  struct Snap {
    AIDocumentViewHandle view = nullptr;
    AIRealPoint start{};
    bool hadEvent = false;
    AIEvent event{};
    std::string control;
    AIRealPoint result{};
  };
  // Snaps `start` as the control text asks: to the grid when it holds "G"
  // and there is a grid, else not at all. Records the snap.
  AIRealPoint snap(AIDocumentViewHandle view, const AIRealPoint& start, const AIEvent* event, const char* control);
  const std::vector<Snap>& snaps() const { return snaps_; }

  // --- Annotation redraws ------------------------------------------------------------
  struct Invalidation {
    AIDocumentViewHandle view = nullptr;
    AIRect rect{};
  };
  void invalidate(AIDocumentViewHandle view, const AIRect& rect) { invalidations_.push_back({view, rect}); }
  const std::vector<Invalidation>& invalidations() const { return invalidations_; }
  void clearInvalidations() { invalidations_.clear(); }

  // Forgets every view's state, snap and redraw, and turns snapping back on
  // without a grid (Host::reset).
  void reset();

 private:
  Views();

  std::vector<std::pair<AIDocumentViewHandle, ViewState>> states_;
  std::vector<Snap> snaps_;
  std::vector<Invalidation> invalidations_;
};

}  // namespace vhost
