/*
 * Prepares the simulated host before each test and checks afterwards that nothing acquired from it
 * is left over. It also keeps the test plug-in's library mapped for a suite, and opens documents
 * from JSON text.
 */
#include "qdnTestHost.h"

#include <dlfcn.h>

#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"

namespace qdntest {

namespace {
void* gSuitePluginLibrary = nullptr;
}  // namespace

void PluginReferenceTest::SetUpTestSuite() {
  if (!gSuitePluginLibrary) gSuitePluginLibrary = dlopen(VORLANE_TEST_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
}

void PluginReferenceTest::TearDownTestSuite() {
  if (gSuitePluginLibrary) dlclose(gSuitePluginLibrary);
  gSuitePluginLibrary = nullptr;
}

void TestHost::SetUp() {
  host().reset();
  qdn::aip::basicSuite = host().basicSuite();
}

void TestHost::TearDown() {
  // Failures injected by the test must not refuse the releases.
  host().clearFailures();
  qdn::aip::releaseAllSuites();
  // Looked at before the delete below, since the registry holds these records. Releasing all
  // suites must leave no entry in either map.
  if (qdn::aip::PluginGlobals* globals = qdn::aip::existingPluginGlobals()) {
    EXPECT_TRUE(globals->suites.empty());
    for (const auto& count : globals->suiteUseCounts)
      ADD_FAILURE() << "suite count left at the end of the test: \"" << count.first.first << "\" "
                    << count.first.second << " = " << count.second;
  }
  delete qdn::aip::existingPluginGlobals();
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr);
  // Cleared so that the next suite using this fixture opens the library again.
  for (const vhost::SuiteKey& held : host().suitesStillAcquired())
    ADD_FAILURE() << "still acquired at the end of the test: \"" << held.first << "\" " << held.second;
  qdn::aip::basicSuite = nullptr;
  // Comes last, because the check above needs the host's counts as the test left them.
  host().reset();
}

vhost::Document* openDocument(const std::string& json) {
  std::string problem;
  auto document = vhost::readDocumentText(json, "test.json", problem);
  if (!document) {
    ADD_FAILURE() << problem;
    return nullptr;
  }
  return vhost::Documents::instance().open(std::move(document));
}

}  // namespace qdntest
