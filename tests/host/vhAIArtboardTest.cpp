// "AI Artboard Suite" of the simulated host.

#include <AIArtboard.h>
#include <AIDocument.h>

#include "vhDocumentFixture.h"

namespace {

using vhtest::DocumentTest;

class ArtboardSuiteTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    artboards = acquire<AIArtboardSuite>(kAIArtboardSuite, kAIArtboardSuiteVersion);
    ASSERT_NE(artboards, nullptr);
  }
  const AIArtboardSuite* artboards = nullptr;
};

TEST_F(ArtboardSuiteTest, AListCountsTheArtboardsAndKnowsTheActiveOne) {
  vhost::Document* d = open(R"({"name": "D", "layers": [{"name": "L"}], "artboards": [
    {"name": "One", "bounds": [0, 0, 100, 100]}, {"name": "Two", "bounds": [200, 0, 100, 100]}]})");
  d->setActiveArtboard(1);
  AIArtboardListRef list = nullptr;
  ASSERT_EQ(artboards->GetArtboardList(&list), kSPNoError);
  ASInt32 count = 0;
  ASInt32 active = -1;
  EXPECT_EQ(artboards->GetCount(list, &count), kSPNoError);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(artboards->GetActive(list, &active), kSPNoError);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(d->artboardListsOutstanding(), 1u);
  EXPECT_EQ(artboards->ReleaseArtboardList(list), kSPNoError);
  EXPECT_EQ(d->artboardListsOutstanding(), 0u);
  // A list given back, or of a closed document, is refused.
  EXPECT_EQ(artboards->GetCount(list, &count), kSPBadParameterError);
  EXPECT_EQ(artboards->ReleaseArtboardList(list), kSPBadParameterError);
  ASSERT_EQ(artboards->GetArtboardList(&list), kSPNoError);
  documents.close(d);
  EXPECT_EQ(artboards->GetActive(list, &active), kSPBadParameterError);
}

TEST_F(ArtboardSuiteTest, NeedsADocument) {
  AIArtboardListRef list = nullptr;
  EXPECT_EQ(artboards->GetArtboardList(&list), kNoDocumentErr);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(artboards->GetArtboardList(nullptr), kSPBadParameterError);
}

}  // namespace
