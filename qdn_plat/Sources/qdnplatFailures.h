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

// Counts, for its lifetime, a way into the plug-in's code on this thread:
// the entry point, the timer procedure, a window procedure, a completion.
class __EnteredPluginCode {
 public:
  __EnteredPluginCode() noexcept;
  ~__EnteredPluginCode();
  __EnteredPluginCode(const __EnteredPluginCode&) = delete;
  __EnteredPluginCode& operator=(const __EnteredPluginCode&) = delete;
  // Whether nothing of the plug-in's code runs below it on this thread:
  // Windows entered it from its own loop.
  bool outermost() const { return outermost_; }

 private:
  bool outermost_;
};

// Runs `body` where Windows enters the plug-in's code (a window procedure,
// a completion) and answers what it answers. Entered from Windows' own
// loop, a failure of it ends here, told, and `failed` is answered. Entered
// while the plug-in's code runs below (it sent the message, or runs the
// loop that dispatched it), a failure goes on to that code, which ends its
// own work whole.
template <class Result, class Body>
Result enteredFromWindows(Result failed, Body&& body) {
  const __EnteredPluginCode entered;
  if (!entered.outermost()) return body();
  try {
    return body();
  } catch (...) {
    tellCurrentFailure();
    return failed;
  }
}

}  // namespace plat
}  // namespace qdn
