// "AI UUID Suite" of the simulated host.

#include <AIUUID.h>

#include <set>

#include "vhDocumentFixture.h"

namespace {

using vhtest::DocumentTest;

// Asks for the identifier of every art in the opened document twice, to show that it is stable,
// and collects the 16 bytes in a set, to show that no two art objects share one.
TEST_F(DocumentTest, EveryArtHasItsOwnLastingIdentifier) {
  const auto* uuids = acquire<AIUUIDSuite>(kAIUUIDSuite, kAIUUIDSuiteVersion);
  ASSERT_NE(uuids, nullptr);
  open();
  std::set<std::vector<uint8_t>> seen;
  for (vhost::Art* a : documents.current()->art()) {
    SCOPED_TRACE(a->name());
    AIUUID first{}, again{};
    ASSERT_EQ(uuids->GetArtUUID(a->handle(), &first), kSPNoError);
    ASSERT_EQ(uuids->GetArtUUID(a->handle(), &again), kSPNoError);
    const std::vector<uint8_t> bytes(first.bytes, first.bytes + 16);
    EXPECT_EQ(bytes, std::vector<uint8_t>(again.bytes, again.bytes + 16));
    EXPECT_EQ(first.bytes[6] >> 4, 4);        // random layout
    EXPECT_EQ(first.bytes[8] & 0xC0, 0x80);  // standard variant
    // insert reports false in its second member when the bytes are already present, so a duplicate
    // fails here, under the name of the art.
    EXPECT_TRUE(seen.insert(bytes).second);
  }
  AIUUID none{};
  EXPECT_EQ(uuids->GetArtUUID(nullptr, &none), kSPBadParameterError);
  // The output pointer is checked as well as the art handle.
  EXPECT_EQ(uuids->GetArtUUID(handle("T1"), nullptr), kSPBadParameterError);
}

}  // namespace
