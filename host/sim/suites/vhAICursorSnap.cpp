// "AI Cursor Snap Suite" version 16: snapping tool pointers (vhViews.h).

#include <AICursorSnap.h>

#include "vhSuiteSupport.h"
#include "vhViews.h"

namespace vhost {
namespace {
namespace vhAICursorSnap {

// Tells a plug-in whether snapping is on and snaps a tool's point for a view, both from the state
// held by the Views object.
constexpr const char* kSuite = kAICursorSnapSuite;
constexpr int kVersion = kAICursorSnapSuiteVersion;

ASBoolean snappingOn(AIDocumentViewHandle view) {
  VH_ENTER_VALUE(kSuite, kVersion, 0, false);
  // The flag belongs to Views as a whole, not to one view; the view only has to belong to a
  // document.
  return view && Document::findByView(view) && Views::instance().snapping;
}

AIErr trackPoint(AIDocumentViewHandle view, const AIRealPoint* start, const AIEvent* event, const char* control,
                 AIRealPoint* result) {
  VH_ENTER(kSuite, kVersion, 4);
  // A null event is not refused but handed on to snap as it is.
  if (!Document::findByView(view) || !start || !control || !result) return kSPBadParameterError;
  *result = Views::instance().snap(view, *start, event, control);
  return kSPNoError;
}

AICursorSnapSuite makeSuite() {
  AICursorSnapSuite s{};
  s.SnappingOn = snappingOn;
  s.TrackPoint = trackPoint;
  return s;
}

const AICursorSnapSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAICursorSnap
}  // namespace
}  // namespace vhost
