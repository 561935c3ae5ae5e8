// Every call of a host suite function that answers an error hands its
// answer, as the call itself, to one of the steps below; the build checks it
// (tools/hostcallcheck).
//
// A host answer that the document model acts on. A refusal read as the
// neutral answer (none, 0, false, black, the scale 1.0) would be acted on
// as if the host had said so: where an operation goes on to write, place,
// transform, dispose or answer geometry, the refusal ends the operation,
// with its own failure answer or raised as ai::Error with the host's code.
#pragma once

#include <AITypes.h>
#include <IAIUnicodeString.h>

#include <cstddef>

#include "qdnaipNeutralPlaces.h"

namespace qdn {
namespace aip {

// Raises a host's refusal (any answer but kNoErr) as ai::Error with its code.
inline void raiseRefused(AIErr answer) {
  if (answer != kNoErr) throw ::ai::Error(answer);
}

// Keeps the host's refusal in `result`, when none is kept there yet; true
// when `answer` is no refusal. The refusal is always kept somewhere that is
// read: the caller's own `result`, or a variable that the code reads and
// acts on (raised, or the call's own failure answer). A refusal kept nowhere
// would be a neutral answer outside the list of qdnaipNeutralPlaces.h: that
// form does not compile, and the build's check refuses a null place and a
// kept variable that is never read.
inline bool keptAnswer(AIErr answer, AIErr* result) {
  if (answer != kNoErr && result && *result == kNoErr) *result = answer;
  return answer == kNoErr;
}
bool keptAnswer(AIErr answer, std::nullptr_t nowhere) = delete;

// The answer of `read`, a read that keeps its host's refusal in the place it
// is handed (as keptAnswer does), with that refusal raised as ai::Error.
template <class Read>
auto raisedRead(Read read) {
  AIErr refused = kNoErr;
  auto answer = read(&refused);
  raiseRefused(refused);
  return answer;
}

// True when `answer` is no refusal. On a refusal the caller keeps its
// neutral answer (none, 0, false, the empty text): allowed only where the
// answer is only read and shown, or where what the neutral answer leads to
// changes nothing and answers nothing wrong. `place` names the place in the
// list of qdnaipNeutralPlaces.h, which gives each its reason.
inline bool neutralAnswer(AIErr answer, NeutralPlace place) {
  static_cast<void>(place);
  return answer == kNoErr;
}

}  // namespace aip
}  // namespace qdn
