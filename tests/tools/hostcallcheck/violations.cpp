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

// A refusal kept nowhere: the literal null does not compile at all (the
// overload is deleted); a null that is cast is refused by the check.
bool keptNowhere(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  return keptAnswer(views->GetDocumentViewZoom(view, &zoom), static_cast<AIErr*>(nullptr));  // expected-error {{keptAnswer keeps the refusal nowhere}}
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
