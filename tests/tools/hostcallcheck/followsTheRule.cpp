// Host calls that follow the rule of qdnaipHostAnswer.h: the check reports
// nothing (clang -verify).
// expected-no-diagnostics
#include <AIArt.h>
#include <AIDocumentView.h>

#include <functional>

#include "qdnaipHostAnswer.h"

using qdn::aip::keptAnswer;
using qdn::aip::neutralAnswer;
using qdn::aip::NeutralPlace;
using qdn::aip::raiseRefused;

double raised(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  raiseRefused(views->GetDocumentViewZoom(view, &zoom));
  return zoom;
}

bool failed(const AIDocumentViewSuite* views, AIDocumentViewHandle view, AIErr* result) {
  AIReal zoom = 0;
  if (!keptAnswer((views->GetDocumentViewZoom(view, &zoom)), result)) return false;
  return keptAnswer(views->SetDocumentViewZoom(view, zoom * 2), result);
}

// The answer, or a fixed code where there is no suite to ask.
void raisedOrMissing(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  raiseRefused(views ? views->SetDocumentViewZoom(view, 2) : kSPSuiteNotFoundError);
}

int shown(const AIDocumentViewSuite* views) {
  ASInt32 count = 0;
  // A presence test of a suite function is no call.
  if (!views->CountDocumentViews || views->CountDocumentViews == nullptr) return 0;
  neutralAnswer(views->CountDocumentViews(&count), NeutralPlace::kThemeColor);
  return count;
}

// A function that answers a value rather than an error is outside the rule.
bool valueOnly(const AIArtSuite* art, AIArtHandle handle) { return art->IsValid(handle, false); }

// A refusal kept in a variable that the code reads: the call's own failure.
bool keptAndRead(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  AIErr refused = kNoErr;
  keptAnswer(views->GetDocumentViewZoom(view, &zoom), &refused);
  return refused == kNoErr && zoom > 0;
}

// A template over the suite type that follows the rule in its instantiation.
template <typename Suite>
double zoomThrough(const Suite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  raiseRefused(views->GetDocumentViewZoom(view, &zoom));
  return zoom;
}
double zoomOfTheSuite(const AIDocumentViewSuite* views, AIDocumentViewHandle view) { return zoomThrough(views, view); }

// A member pointer whose type waits on a template's arguments, its answer
// handed to a step in every instantiation.
template <class T>
T readThrough(const AIDocumentViewSuite* views, AIDocumentViewHandle view,
              AIErr (*AIDocumentViewSuite::*get)(AIDocumentViewHandle, T*)) {
  T value{};
  raiseRefused((views->*get)(view, &value));
  return value;
}
AIReal zoomReadThrough(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  return readThrough(views, view, &AIDocumentViewSuite::GetDocumentViewZoom);
}

// A helper that keeps its answer into its caller's place, handed on by the
// place it was handed, and a refusal kept in a static that the code reads.
bool zoomInto(const AIDocumentViewSuite* views, AIDocumentViewHandle view, AIReal* zoom, AIErr* result) {
  return keptAnswer(views->GetDocumentViewZoom(view, zoom), result);
}
bool doubled(const AIDocumentViewSuite* views, AIDocumentViewHandle view, AIErr* result) {
  AIReal zoom = 0;
  return zoomInto(views, view, &zoom, result) && keptAnswer(views->SetDocumentViewZoom(view, zoom * 2), result);
}
AIErr firstRefusal = kNoErr;
double zoomOrLast(const AIDocumentViewSuite* views, AIDocumentViewHandle view, bool own, AIErr* result) {
  AIReal zoom = 0;
  AIErr refused = kNoErr;
  zoomInto(views, view, &zoom, own ? &refused : result);
  keptAnswer(views->SetDocumentViewZoom(view, zoom), &firstRefusal);
  raiseRefused(firstRefusal);
  return refused == kNoErr ? zoom : 0;
}

// A kept refusal read before it is overwritten, and one overwritten in a
// branch the keep does not lead to, or before the keep in a loop that asks
// again.
double readThenOverwritten(const AIDocumentViewSuite* views, AIDocumentViewHandle view, bool again) {
  AIReal zoom = 0;
  AIErr refused = kNoErr;
  keptAnswer(views->GetDocumentViewZoom(view, &zoom), &refused);
  if (refused != kNoErr) return 0;
  refused = kNoErr;
  AIErr other = kNoErr;
  if (again)
    keptAnswer(views->SetDocumentViewZoom(view, zoom), &other);
  else
    other = kSPSuiteNotFoundError;
  for (int asked = 0; asked < 2; ++asked) {
    refused = kNoErr;
    if (keptAnswer(views->SetDocumentViewZoom(view, zoom * 2), &refused)) break;
  }
  raiseRefused(other);
  return refused == kNoErr ? zoom : 0;
}

// A refusal kept in a member that the code reads.
struct ZoomState {
  AIReal zoom = 0;
  AIErr refused = kNoErr;
};
double keptInAMemberAndRead(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  ZoomState state;
  keptAnswer(views->GetDocumentViewZoom(view, &state.zoom), &state.refused);
  raiseRefused(state.refused);
  return state.zoom;
}

// Keep places handed through std::function, std::invoke and std::bind: the
// address of what keeps the refusal, read afterwards.
double placesThroughTheLibrary(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  AIErr refused = kNoErr;
  const std::function<bool(const AIDocumentViewSuite*, AIDocumentViewHandle, AIReal*, AIErr*)> into = zoomInto;
  into(views, view, &zoom, &refused);
  std::invoke(zoomInto, views, view, &zoom, &refused);
  std::bind(&zoomInto, views, view, &zoom, &refused)();
  raiseRefused(refused);
  return zoom;
}
