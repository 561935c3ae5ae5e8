// "AI Document View Suite": the views of the current document.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIDocumentViewSuite "AI Document View Suite"
#define kAIDocumentViewSuiteVersion 16

// How a view draws the art: 0 preview, 1 outline, 2 .. 4 the host's other
// display modes.
typedef ASInt32 AIDocumentViewMode;

// Points, rectangles and zooms are in document coordinates (y up) unless a
// function says otherwise. Functions 54 and 55 take and give points in the
// user's units: document coordinates multiplied by the document's scale
// factor (AIDocument.h), which the host applies itself.
struct AIDocumentViewSuite {
  // 0: the part of the document that `view` shows (top above bottom).
  AIErr (*GetDocumentViewBounds)(AIDocumentViewHandle view, AIRealRect* bounds);
  // 1, 2: the document point at the centre of the view; setting it scrolls
  // the view (its bounds keep their size).
  AIErr (*GetDocumentViewCenter)(AIDocumentViewHandle view, AIRealPoint* center);
  AIErr (*SetDocumentViewCenter)(AIDocumentViewHandle view, const AIRealPoint* center);
  // 3: the zoom level the user chose for the view.
  AIErr (*GetDocumentViewZoomLevel)(AIDocumentViewHandle view, AIReal* level);
  // 4, 5: window pixels per document unit; setting it keeps the centre and
  // grows or shrinks the bounds by the ratio of the zooms.
  AIErr (*GetDocumentViewZoom)(AIDocumentViewHandle view, AIReal* zoom);
  AIErr (*SetDocumentViewZoom)(AIDocumentViewHandle view, AIReal zoom);
  // 6: sets the zoom level (a positive number).
  AIErr (*SetDocumentViewZoomLevel)(AIDocumentViewHandle view, AIReal level);
  // 7: the window pixel of `view` that shows the document point `point`.
  AIErr (*ArtworkPointToViewPoint)(AIDocumentViewHandle view, const AIRealPoint* point, AIPoint* viewPoint);
  // 8: the document point that the window pixel `viewPoint` shows.
  AIErr (*ViewPointToArtworkPoint)(AIDocumentViewHandle view, const AIPoint* viewPoint, AIRealPoint* point);
  // 9: the number of views of the current document.
  AIErr (*CountDocumentViews)(ASInt32* count);
  // 10: the view at `index` (0 is the frontmost).
  AIErr (*GetNthDocumentView)(ASInt32 index, AIDocumentViewHandle* view);
  void* reserved11[2];
  // 13, 14: the display mode (AIDocumentViewMode, 0 .. 4).
  AIErr (*SetDocumentViewMode)(AIDocumentViewHandle view, AIDocumentViewMode mode);
  AIErr (*GetDocumentViewMode)(AIDocumentViewHandle view, AIDocumentViewMode* mode);
  void* reserved15[36];
  // 51: turns the view by `degrees` (counter-clockwise) about `point`.
  AIErr (*SetDocumentViewRotation)(AIDocumentViewHandle view, const AIRealPoint* point, AIReal degrees);
  // 52: the point the view turns about and its angle in degrees.
  AIErr (*GetDocumentViewRotation)(AIDocumentViewHandle view, AIRealPoint* point, AIReal* degrees);
  // 53: turns the view back to an angle of 0.
  AIErr (*ResetDocumentViewRotation)(AIDocumentViewHandle view);
  // 54, 55: as 7 and 8 for points in the user's units.
  AIErr (*ArtworkPointToViewPointUnscaled)(AIDocumentViewHandle view, const AIRealPoint* point, AIPoint* viewPoint);
  AIErr (*ViewPointToArtworkPointUnscaled)(AIDocumentViewHandle view, const AIPoint* viewPoint, AIRealPoint* point);
};
SP_SUITE_FUNCTION(AIDocumentViewSuite, GetDocumentViewBounds, 0);
SP_SUITE_FUNCTION(AIDocumentViewSuite, GetDocumentViewCenter, 1);
SP_SUITE_FUNCTION(AIDocumentViewSuite, SetDocumentViewCenter, 2);
SP_SUITE_FUNCTION(AIDocumentViewSuite, GetDocumentViewZoomLevel, 3);
SP_SUITE_FUNCTION(AIDocumentViewSuite, GetDocumentViewZoom, 4);
SP_SUITE_FUNCTION(AIDocumentViewSuite, SetDocumentViewZoom, 5);
SP_SUITE_FUNCTION(AIDocumentViewSuite, SetDocumentViewZoomLevel, 6);
SP_SUITE_FUNCTION(AIDocumentViewSuite, ArtworkPointToViewPoint, 7);
SP_SUITE_FUNCTION(AIDocumentViewSuite, ViewPointToArtworkPoint, 8);
SP_SUITE_FUNCTION(AIDocumentViewSuite, CountDocumentViews, 9);
SP_SUITE_FUNCTION(AIDocumentViewSuite, GetNthDocumentView, 10);
SP_SUITE_FUNCTION(AIDocumentViewSuite, SetDocumentViewMode, 13);
SP_SUITE_FUNCTION(AIDocumentViewSuite, GetDocumentViewMode, 14);
SP_SUITE_FUNCTION(AIDocumentViewSuite, SetDocumentViewRotation, 51);
SP_SUITE_FUNCTION(AIDocumentViewSuite, GetDocumentViewRotation, 52);
SP_SUITE_FUNCTION(AIDocumentViewSuite, ResetDocumentViewRotation, 53);
SP_SUITE_FUNCTION(AIDocumentViewSuite, ArtworkPointToViewPointUnscaled, 54);
SP_SUITE_FUNCTION(AIDocumentViewSuite, ViewPointToArtworkPointUnscaled, 55);
