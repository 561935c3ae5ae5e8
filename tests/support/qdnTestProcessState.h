// The process-wide state that the framework, the simulated host and the
// Windows layer keep from one test to the next when a test program runs the
// framework in its own process.
#pragma once

#include <string>

namespace qdntest {

// Records the state a process starts with (the Windows layer's clock); called
// once, before the first suite.
void recordProcessStateAtStart();

// Answers what a test left that only its own code can end: objects that
// stand for the plug-in or the host application, a plug-in library the host
// still has loaded. Empty when nothing is left.
std::string objectsLeft();

// Returns the rest of that state to what the process started with: the host
// bridge's registry and the suites it holds, whether suites may be acquired
// (a plug-in's shutdown closes them), the scheduled callbacks still pending,
// the simulated host (its documents, application settings, failures, counts
// and log), and the Windows layer's refusals, clock and folders.
void returnProcessStateToStart();

}  // namespace qdntest
