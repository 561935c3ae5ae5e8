// Every place of the framework where a host refusal is read as the neutral
// answer (none, 0, false, the empty text) and not as a failure: the one list
// of them, each with its reason. A place is allowed only where the answer is
// only read and shown, or where what the neutral answer leads to changes
// nothing and answers nothing wrong; everywhere else the refusal is raised or
// fails the call (raiseRefused, keptAnswer: qdnaipHostAnswer.h). The step
// neutralAnswer() takes one of these names, and the build's check
// (tools/hostcallcheck) accepts no other value.
#pragma once

namespace qdn {
namespace aip {

enum class NeutralPlace {
  // The check's own example (tests/tools/hostcallcheck): a count only shown.
  kCheckExample,
};

}  // namespace aip
}  // namespace qdn
