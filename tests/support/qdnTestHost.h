// The fixture of tests that run the system's host bridge beside the
// simulated host, in the test's own process.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "vhDocument.h"
#include "vhHost.h"

namespace qdntest {

// The keep place of a host read the test needs answered (`app->fontNamed(
// "Serif", qdntest::NoRefusal())`): the test fails when the host's refusal
// was kept in it, at the end of the statement.
class NoRefusal {
 public:
  NoRefusal() = default;
  NoRefusal(const NoRefusal&) = delete;
  NoRefusal& operator=(const NoRefusal&) = delete;
  ~NoRefusal() { EXPECT_EQ(refused_, 0) << "the host refused a read the test needs"; }
  operator int32_t*() { return &refused_; }

 private:
  int32_t refused_ = 0;
};

// Before each test: the simulated host is reset (no failures, counts or log)
// and the system's basic suite pointer is the host's basic suite, as the
// entry point would have set it. After each test: every suite the system
// still holds is released, the registry is deleted, and the test fails when
// the host still counts an acquisition.
class TestHost : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  vhost::Host& host() { return vhost::Host::instance(); }
};

// The base of fixtures whose tests have the host load "Vorlane Test.aip" only
// for its plug-in reference (the library's own code does not run): the suite
// keeps the library mapped from its first test to its last, so that each
// test's load and unload is a count rather than a new mapping and relocation
// of the whole library, which would dominate a test's time in the sanitizer
// build.
class PluginReferenceTest : public TestHost {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
};

// Reads a document in the simulated host's format from `json` and opens it
// (it becomes current); null, with a test failure naming the problem, when
// the text is refused.
vhost::Document* openDocument(const std::string& json);

}  // namespace qdntest
