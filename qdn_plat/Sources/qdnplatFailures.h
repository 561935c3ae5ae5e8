// Where Windows enters the plug-in's code on its own: the timer procedure of
// the hidden window (delayed work, and the results that worker threads hand
// back through it), the window procedures of the toolkit's windows and the
// completions of the embedded browser. No exception may go on from there
// into Windows' frames, and nothing above them would tell it: a failure ends
// at that boundary and is told by the failure teller, which the plug-in's
// base layer sets to the one its entry point tells a failed message with.
#pragma once

namespace qdn {
namespace plat {

// Tells the exception being handled (called from a handler only).
using FailureTeller = void (*)();

// Sets the teller (null: failures end at their boundary untold); answers the
// one it replaces. Safe from any thread.
FailureTeller setFailureTeller(FailureTeller teller);

// Tells the exception being handled through the teller. Called from a
// handler at a boundary; nothing it meets in turn goes further.
void tellCurrentFailure() noexcept;

// Runs `body` at a boundary: answers what it answers, or `failed` once a
// failure of it has been told.
template <class Result, class Body>
Result enteredFromWindows(Result failed, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    tellCurrentFailure();
    return failed;
  }
}

}  // namespace plat
}  // namespace qdn
