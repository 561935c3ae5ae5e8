// "AI Isolation Mode" of the simulated host.

#include <AIDocument.h>
#include <AIIsolationMode.h>

#include "vhDocumentFixture.h"

namespace {

using vhtest::DocumentTest;

// Follows isolation mode through its states: no document, a document without isolation, art
// isolated, and that art deleted. No isolation is a successful answer with null art, while having
// no document is an error.
TEST_F(DocumentTest, IsolationModeAnswersTheIsolatedArt) {
  const auto* isolation = acquire<AIIsolationModeSuite>(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion);
  ASSERT_NE(isolation, nullptr);
  // A non-null marker, so the null found later must have been written by a call.
  AIArtHandle isolated = reinterpret_cast<AIArtHandle>(1);
  EXPECT_FALSE(isolation->IsInIsolationMode());
  EXPECT_EQ(isolation->GetIsolatedArtAndParents(&isolated, nullptr), kNoDocumentErr);

  vhost::Document* d = open();
  EXPECT_FALSE(isolation->IsInIsolationMode());
  EXPECT_EQ(isolation->GetIsolatedArtAndParents(&isolated, nullptr), kSPNoError);
  EXPECT_EQ(isolated, nullptr);

  d->setIsolatedArt(art("G"));
  EXPECT_TRUE(isolation->IsInIsolationMode());
  EXPECT_EQ(isolation->GetIsolatedArtAndParents(&isolated, nullptr), kSPNoError);
  EXPECT_EQ(isolated, handle("G"));
  int parents = 0;
  // Only a null second argument is accepted; asking for the parents is refused.
  EXPECT_EQ(isolation->GetIsolatedArtAndParents(&isolated, &parents), kSPBadParameterError);

  // Deleting the isolated art ends isolation.
  art("G")->detach();
  EXPECT_FALSE(isolation->IsInIsolationMode());
}

}  // namespace
