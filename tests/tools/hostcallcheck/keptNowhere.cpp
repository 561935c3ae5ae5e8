// keptAnswer with nowhere to keep the refusal does not compile: the refusal
// would be read as a neutral answer at no listed place (clang -verify).
#include <AIDocumentView.h>

#include "qdnaipHostAnswer.h"

bool keptNowhere(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  AIReal zoom = 0;
  return qdn::aip::keptAnswer(views->GetDocumentViewZoom(view, &zoom), nullptr);  // expected-error {{call to deleted function 'keptAnswer'}}
}
