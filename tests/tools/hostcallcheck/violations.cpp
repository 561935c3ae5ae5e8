// Host calls that break the rule of qdnaipHostAnswer.h, each marked with
// the error the check gives (clang -verify reads the marks).
#include <AIDocumentView.h>

#include "qdnaipHostAnswer.h"

using qdn::aip::keptAnswer;
using qdn::aip::neutralAnswer;
using qdn::aip::NeutralPlace;
using qdn::aip::raiseRefused;

AIErr store(AIErr answer);
using ZoomFunction = AIErr (*)(AIDocumentViewHandle, AIReal*);
void keep(ZoomFunction function);

double dropped(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  views->GetDocumentViewZoom(view, &zoom);  // expected-error {{the answer of host call 'AIDocumentViewSuite::GetDocumentViewZoom' is not handed directly}}
  return zoom;
}

bool comparedByHand(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  if (views->GetDocumentViewZoom(view, &zoom) != kNoErr) return false;  // expected-error {{'AIDocumentViewSuite::GetDocumentViewZoom' is not handed directly}}
  const AIErr answer = views->SetDocumentViewZoom(view, zoom * 2);  // expected-error {{'AIDocumentViewSuite::SetDocumentViewZoom' is not handed directly}}
  return answer == kNoErr;
}

void handedOnAfterStoring(const AIDocumentViewSuite* views) {
  ASInt32 count = 0;
  const AIErr answer = views->CountDocumentViews(&count);  // expected-error {{'AIDocumentViewSuite::CountDocumentViews' is not handed directly}}
  raiseRefused(answer);
  store(views->CountDocumentViews(&count));  // expected-error {{'AIDocumentViewSuite::CountDocumentViews' is not handed directly}}
  raiseRefused(store(views->CountDocumentViews(&count)));  // expected-error {{'AIDocumentViewSuite::CountDocumentViews' is not handed directly}}
}

void takenAsAValue(const AIDocumentViewSuite* views) {
  keep(views->GetDocumentViewZoom);  // expected-error {{host function 'AIDocumentViewSuite::GetDocumentViewZoom' answers an error and is used other than called}}
}

bool placeNotListed(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  return neutralAnswer(views->GetDocumentViewZoom(view, &zoom), static_cast<NeutralPlace>(0));  // expected-error {{neutralAnswer keeps a neutral answer only at a place that NeutralPlace names}}
}

// In a macro the use is reported where the macro is used.
#define ZOOM_OF(views, view, zoom) (views)->GetDocumentViewZoom((view), (zoom))
void inAMacro(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  ZOOM_OF(views, view, &zoom);  // expected-error {{'AIDocumentViewSuite::GetDocumentViewZoom' is not handed directly}}
}

// A suite function reached through a member pointer is a host call too.
using ZoomMember = AIErr (*const AIDocumentViewSuite::*)(AIDocumentViewHandle, AIReal*);
bool throughAMemberPointer(const AIDocumentViewSuite* views, AIDocumentViewHandle view, ZoomMember get) {
  AIReal zoom = 0;
  raiseRefused((views->*get)(view, &zoom));
  return (views->*get)(view, &zoom) == kNoErr;  // expected-error {{'AIDocumentViewSuite::* (a member pointer)' is not handed directly}}
}

// A member pointer whose type waits on a template's arguments: found in
// the instantiation.
template <class T>
T readThrough(const AIDocumentViewSuite* views, AIDocumentViewHandle view,
              AIErr (*AIDocumentViewSuite::*get)(AIDocumentViewHandle, T*)) {
  T value{};
  (views->*get)(view, &value);  // expected-error {{'AIDocumentViewSuite::* (a member pointer)' is not handed directly}}
  return value;
}
AIReal zoomReadThrough(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  return readThrough(views, view, &AIDocumentViewSuite::GetDocumentViewZoom);
}

// A refusal kept nowhere: the literal null does not compile at all (the
// overload is deleted); a null that is cast is refused by the check.
bool keptNowhere(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  return keptAnswer(views->GetDocumentViewZoom(view, &zoom), static_cast<AIErr*>(nullptr));  // expected-error {{a null keep place keeps the refusal nowhere}}
}

// A refusal kept in a variable that nothing reads, whether the step's own
// answer is used (a neutral read outside the list) or discarded.
double keptUnread(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  AIErr refused = kNoErr;
  if (!keptAnswer(views->GetDocumentViewZoom(view, &zoom), &refused)) return 0;  // expected-error {{the refusal kept in 'refused' is never read}}
  AIErr dropped = kNoErr;
  keptAnswer(views->SetDocumentViewZoom(view, zoom * 2), &dropped);  // expected-error {{the refusal kept in 'dropped' is never read}}
  keptAnswer(views->SetDocumentViewZoom(view, zoom), &dropped);
  return zoom;
}

// A host call through a suite type that is a template parameter: found in
// the instantiation.
template <typename Suite>
double zoomThrough(const Suite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  views->GetDocumentViewZoom(view, &zoom);  // expected-error {{the answer of host call 'AIDocumentViewSuite::GetDocumentViewZoom' is not handed directly}}
  return zoom;
}
double zoomOfTheSuite(const AIDocumentViewSuite* views, AIDocumentViewHandle view) { return zoomThrough(views, view); }

// A helper that keeps its host answer into its caller's place.
bool zoomInto(const AIDocumentViewSuite* views, AIDocumentViewHandle view, AIReal* zoom, AIErr* result) {
  return keptAnswer(views->GetDocumentViewZoom(view, zoom), result);
}
// Its keep place defaults to no null.
bool zoomOrNot(const AIDocumentViewSuite* views, AIDocumentViewHandle view, AIErr* result = nullptr);  // expected-error {{the keep place 'result' defaults to null}}

// A null handed to a helper's keep place, as a literal, a cast or one side
// of a choice, or through a pointer variable that may hold one.
double nullToAHelper(const AIDocumentViewSuite* views, AIDocumentViewHandle view, bool own) {
  AIReal zoom = 0;
  AIErr refused = kNoErr;
  zoomInto(views, view, &zoom, nullptr);  // expected-error {{a null keep place keeps the refusal nowhere}}
  zoomInto(views, view, &zoom, static_cast<AIErr*>(0));  // expected-error {{a null keep place keeps the refusal nowhere}}
  zoomInto(views, view, &zoom, own ? &refused : nullptr);  // expected-error {{a null keep place keeps the refusal nowhere}}
  AIErr* place = nullptr;
  zoomInto(views, view, &zoom, place);  // expected-error {{a keep place through the pointer variable 'place'}}
  keptAnswer(views->GetDocumentViewZoom(view, &zoom), place);  // expected-error {{a keep place through the pointer variable 'place'}}
  return refused == kNoErr ? zoom : 0;
}

// A refusal kept in a static or a global that nothing reads.
AIErr lastRefusal = kNoErr;
void keptInAGlobal(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  static AIErr refusedOnce = kNoErr;
  keptAnswer(views->SetDocumentViewZoom(view, 2), &refusedOnce);  // expected-error {{the refusal kept in 'refusedOnce' is never read}}
  keptAnswer(views->SetDocumentViewZoom(view, 3), &lastRefusal);  // expected-error {{the refusal kept in 'lastRefusal' is never read}}
}

// A kept refusal whose only read is a cast to void.
void keptAndCastAway(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIErr refused = kNoErr;
  keptAnswer(views->SetDocumentViewZoom(view, 2), &refused);  // expected-error {{the refusal kept in 'refused' is never read}}
  static_cast<void>(refused);
  AIErr ignored = kNoErr;
  keptAnswer(views->SetDocumentViewZoom(view, 3), &ignored);  // expected-error {{the refusal kept in 'ignored' is never read}}
  (void)ignored;
}

// (The library's callables, for the forms below.)
#include <functional>

// A kept refusal overwritten before anything reads it: in the next
// statement, in a later one, and in the branch the refusal leads to.
double overwritten(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  AIErr refused = kNoErr;
  keptAnswer(views->GetDocumentViewZoom(view, &zoom), &refused);
  refused = kNoErr;  // expected-error {{the refusal kept in 'refused' is overwritten before it is read}}
  AIErr later = kNoErr;
  keptAnswer(views->SetDocumentViewZoom(view, zoom * 2), &later);
  zoom *= 2;
  later = kSPSuiteNotFoundError;  // expected-error {{the refusal kept in 'later' is overwritten before it is read}}
  AIErr branch = kNoErr;
  if (!keptAnswer(views->SetDocumentViewZoom(view, zoom), &branch)) branch = kNoErr;  // expected-error {{the refusal kept in 'branch' is overwritten before it is read}}
  raiseRefused(later);
  raiseRefused(branch);
  return refused == kNoErr ? zoom : 0;
}

// A refusal kept in a member of a struct that nothing reads.
struct ZoomState {
  AIReal zoom = 0;
  AIErr refused = kNoErr;
};
double keptInAMember(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  ZoomState state;
  keptAnswer(views->GetDocumentViewZoom(view, &state.zoom), &state.refused);  // expected-error {{the refusal kept in 'refused' is never read}}
  return state.zoom;
}

// A keep place answered by a function: it can answer a null, or a place
// that nothing reads.
AIErr* placeOf(ZoomState& state);
void keptWhereAFunctionSays(const AIDocumentViewSuite* views, AIDocumentViewHandle view, ZoomState& state) {
  keptAnswer(views->GetDocumentViewZoom(view, &state.zoom), placeOf(state));  // expected-error {{a keep place answered by a call of 'placeOf'}}
  zoomInto(views, view, &state.zoom, placeOf(state));  // expected-error {{a keep place answered by a call of 'placeOf'}}
}

// A null keep place handed through std::function, std::invoke and
// std::bind, whose own parameter types have lost the name AIErr.
double nullThroughTheLibrary(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  const std::function<bool(const AIDocumentViewSuite*, AIDocumentViewHandle, AIReal*, AIErr*)> into = zoomInto;
  into(views, view, &zoom, nullptr);  // expected-error {{a null keep place keeps the refusal nowhere}}
  std::invoke(zoomInto, views, view, &zoom, nullptr);  // expected-error {{a null keep place keeps the refusal nowhere}}
  std::invoke(into, views, view, &zoom, nullptr);  // expected-error {{a null keep place keeps the refusal nowhere}}
  auto bound = std::bind(&zoomInto, views, view, &zoom, nullptr);  // expected-error {{a null keep place keeps the refusal nowhere}}
  bound();
  const auto lambda = [](AIReal* value, AIErr* result) { return result && value; };
  std::invoke(lambda, &zoom, nullptr);  // expected-error {{a null keep place keeps the refusal nowhere}}
  return zoom;
}
