// Part of the test programs whose suites run the framework in the test's own
// process (bridge, runtime, document), so that a suite passes whatever ran
// before it in the process: when a suite ends, what its tests left of the
// framework's, the simulated host's and the Windows layer's process-wide
// state goes back to the process's start, and objects only a test can end
// fail the program, named with the suite that left them.
#include <gtest/gtest.h>

#include <string>

#include "qdnTestProcessState.h"

namespace {

class SuiteEnd : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override { qdntest::recordProcessStateAtStart(); }
  void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
    const std::string left = qdntest::objectsLeft();
    if (!left.empty()) ADD_FAILURE() << "the suite " << suite.name() << " left " << left;
    qdntest::returnProcessStateToStart();
  }
};

const bool gSuiteEndOn = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SuiteEnd);
  return true;
}();

}  // namespace
