// The suites that the document model acquires without calling them yet.

#include <gtest/gtest.h>

#include "vhHost.h"

namespace {

// The host is one shared instance, so leftovers of earlier tests would still count in the last
// check. The reset comes first for that reason.
TEST(AcquiredOnlySuites, EverySuiteTheArtObjectsAcquireIsOffered) {
  vhost::Host& host = vhost::Host::instance();
  host.reset();
  const std::pair<const char*, int> suites[] = {
      {"AI Art Suite", 21},           {"AI Art Style Suite", 8},      {"AI Blend Style Suite", 5},
      {"AI Group Suite", 5},          {"AI Symbol Suite", 8},         {"AI Expand Suite", 4},
      {"AI Isolation Mode", 6},       {"AI Matching Art Suite", 7},   {"AI MdMemory Suite", 3},
      {"AI Pattern Suite", 10},       {"AI Transform Art Suite", 3},  {"AI UUID Suite", 3},
      {"AI Mask Suite", 5},           {"AI Mesh Suite", 6},           {"AI PathConstruction Suite", 5},
      {"AI Placed Suite", 11},        {"AI Raster Suite", 10},        {"AI Path Style Suite", 14},
      {"AI Gradient Suite", 10},      {"AI Document View Suite", 16}, {"AI Layer Suite", 13},
      {"AI Document Suite", 21},      {"AI Artboard Suite", 9},       {"AI Document List Suite", 12},
  };
  for (const auto& [name, version] : suites) {
    SCOPED_TRACE(name);
    // Null again for each row, so a table found after the call was put there by this row's acquire
    // and not by the one before.
    const void* table = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(name, version, &table), kSPNoError);
    EXPECT_NE(table, nullptr);
    host.basicSuite()->ReleaseSuite(name, version);
  }
  // Holds only when the loop's releases, given the same name and version as the acquires, leave
  // nothing behind in the host's record.
  EXPECT_TRUE(host.suitesStillAcquired().empty());
}

}  // namespace
