// "AI Matching Art Suite" and "AI MdMemory Suite" of the simulated host.

#include <AIArt.h>
#include <AIDocument.h>
#include <AILayer.h>
#include <AIMatchingArt.h>
#include <AIMdMemory.h>

#include "vhDocumentFixture.h"

namespace {

using vhtest::DocumentTest;

// Checks searches for art by type and attributes, over the whole document or inside one art. An
// answer is a host memory handle to an array of art handles, which the caller must give back
// through the memory suite; that is why both suites are acquired together. The helpers read the
// names, dispose of the array and return plain strings, so most tests compare lists. The last
// tests handle the array themselves, to check who owns it and what failures leave behind.
class MatchingArtSuiteTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    matching = acquire<AIMatchingArtSuite>(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
    memory = acquire<AIMdMemorySuite>(kAIMdMemorySuite, kAIMdMemorySuiteVersion);
    ASSERT_TRUE(matching && memory);
  }

  // The names of the matches, with the host's array given back.
  std::vector<std::string> names(AIArtHandle** matches, ASInt32 count) {
    std::vector<std::string> out;
    for (ASInt32 i = 0; i < count; ++i) out.push_back(nameOf((*matches)[i]));
    EXPECT_EQ(memory->DisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches)), kSPNoError);
    return out;
  }

  // Passes the specs as an array with its length and expects success. The count starts at -1, so
  // an answer without a count would not pass for an empty one.
  std::vector<std::string> inDocument(const std::vector<AIMatchingArtSpec>& specs) {
    AIArtHandle** matches = nullptr;
    ASInt32 count = -1;
    EXPECT_EQ(matching->GetMatchingArt(specs.data(), static_cast<ASInt16>(specs.size()), &matches, &count),
              kSPNoError);
    return names(matches, count);
  }

  const AIMatchingArtSuite* matching = nullptr;
  const AIMdMemorySuite* memory = nullptr;
};

TEST_F(MatchingArtSuiteTest, FindsArtOfEveryLayerInDocumentOrder) {
  ASSERT_NE(open(), nullptr);
  // In a spec the third field is the mask of attributes to look at and the fourth the values they
  // must have. Mask kArtHidden with value kArtHidden finds hidden art, with value 0 visible art,
  // and mask 0 accepts both. In the row with mask kArtLocked, the selected bit in the value is
  // ignored, so unselected paths match.
  struct Row {
    const char* what;
    std::vector<AIMatchingArtSpec> specs;
    std::vector<std::string> names;
  };
  const Row rows[] = {
      {"text frames, locked and hidden ones too", {{kTextFrameArt, 0, 0, 0}}, {"T1", "T2", "T3"}},
      {"any art, layers' group arts left out", {{kAnyArt, 0, 0, 0}},
       {"G", "T1", "P1", "T2", "C", "C1", "C2", "T3"}},
      {"several specs: document order, each art once",
       {{kTextFrameArt, 0, 0, 0}, {kGroupArt, 0, 0, 0}, {kTextFrameArt, 0, kArtHidden, kArtHidden}},
       {"G", "T1", "T2", "T3"}},
      {"hidden text frames", {{kTextFrameArt, 0, kArtHidden, kArtHidden}}, {"T3"}},
      {"visible text frames", {{kTextFrameArt, 0, kArtHidden, 0}}, {"T1", "T2"}},
      {"selected art", {{kAnyArt, 0, kArtSelected, kArtSelected}}, {"T2"}},
      {"values outside the mask do not count", {{kPathArt, 0, kArtLocked, kArtSelected}}, {"P1", "C1", "C2"}},
      {"no match", {{kMeshArt, 0, 0, 0}}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(inDocument(row.specs), row.names);
  }
}

TEST_F(MatchingArtSuiteTest, FindsTheArtInsideAnArtButNotTheArtItself) {
  ASSERT_NE(open(), nullptr);
  const AIMatchingArtSpec any{kAnyArt, 0, 0, 0};
  struct Row {
    const char* within;
    std::vector<std::string> names;
  };
  // T1 has nothing inside it, so its answer is an empty list and not an error.
  for (const Row& row : {Row{"G", {"T1", "P1"}}, Row{"C", {"C1", "C2"}}, Row{"T1", {}}}) {
    SCOPED_TRACE(row.within);
    AIArtHandle** matches = nullptr;
    ASInt32 count = -1;
    ASSERT_EQ(matching->GetMatchingArtFromArt(handle(row.within), &any, 1, &matches, &count), kSPNoError);
    EXPECT_EQ(names(matches, count), row.names);
  }
}

TEST_F(MatchingArtSuiteTest, FindsTheArtOfSublayersWhereTheyStand) {
  vhost::Document* document = open();
  ASSERT_NE(document, nullptr);
  vhost::Layer* top = document->layers()[0];
  vhost::Layer* sub = document->insertLayer(top, kPlaceInsideOnBottom, "Sub");
  sub->group()->insert(std::make_unique<vhost::Art>(kTextFrameArt, "S1"), 0);
  // S1 comes before T3 because the sublayer stands at the bottom of Top, ahead of everything in
  // Bottom.
  EXPECT_EQ(inDocument({{kTextFrameArt, 0, 0, 0}}), (std::vector<std::string>{"T1", "T2", "S1", "T3"}));

  const AIMatchingArtSpec text{kTextFrameArt, 0, 0, 0};
  AIArtHandle** matches = nullptr;
  ASInt32 count = 0;
  // A layer's group art can be searched like other art. The search goes down into the sublayer but
  // leaves out T3, which is in Bottom.
  ASSERT_EQ(matching->GetMatchingArtFromArt(top->group()->handle(), &text, 1, &matches, &count), kSPNoError);
  EXPECT_EQ(names(matches, count), (std::vector<std::string>{"T1", "T2", "S1"}));
}

TEST_F(MatchingArtSuiteTest, RefusesBadRequestsAndWorksOnlyWithADocument) {
  const AIMatchingArtSpec text{kTextFrameArt, 0, 0, 0};
  AIArtHandle** matches = nullptr;
  ASInt32 count = 0;
  EXPECT_EQ(matching->GetMatchingArt(&text, 1, &matches, &count), kNoDocumentErr);
  // Opened only now, since the call above needs there to be no document. From here on each refusal
  // is due to the arguments.
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(matching->GetMatchingArt(nullptr, 1, &matches, &count), kSPBadParameterError);
  EXPECT_EQ(matching->GetMatchingArt(&text, 0, &matches, &count), kSPBadParameterError);
  EXPECT_EQ(matching->GetMatchingArt(&text, 1, nullptr, &count), kSPBadParameterError);
  EXPECT_EQ(matching->GetMatchingArtFromArt(nullptr, &text, 1, &matches, &count), kSPBadParameterError);
  // None of the refused calls wrote a handle, so there is nothing to give back.
  EXPECT_EQ(matches, nullptr);
}

TEST_F(MatchingArtSuiteTest, EachAnswerIsOneHandleToGiveBackOnce) {
  ASSERT_NE(open(), nullptr);
  // Compared as a difference, because the count belongs to a shared instance and need not start at
  // 0.
  const size_t before = vhost::Objects::instance().liveMemoryHandles();
  const AIMatchingArtSpec mesh{kMeshArt, 0, 0, 0};
  AIArtHandle** matches = nullptr;
  ASInt32 count = -1;
  ASSERT_EQ(matching->GetMatchingArt(&mesh, 1, &matches, &count), kSPNoError);
  EXPECT_EQ(count, 0);
  // No match still gives a real handle, which counts as live until it is disposed of.
  ASSERT_NE(matches, nullptr);
  EXPECT_EQ(vhost::Objects::instance().liveMemoryHandles(), before + 1);
  const auto handle = reinterpret_cast<AIMdMemoryHandle>(matches);
  EXPECT_EQ(memory->DisposeHandle(handle), kSPNoError);
  // A second disposal is refused with an error, as is null, and neither changes the live count.
  EXPECT_EQ(memory->DisposeHandle(handle), kSPBadParameterError);
  EXPECT_EQ(memory->DisposeHandle(nullptr), kSPBadParameterError);
  EXPECT_EQ(vhost::Objects::instance().liveMemoryHandles(), before);
}

TEST_F(MatchingArtSuiteTest, InjectedFailuresAndNullAnswersGiveNoHandle) {
  ASSERT_NE(open(), nullptr);
  const AIMatchingArtSpec text{kTextFrameArt, 0, 0, 0};
  AIArtHandle** matches = nullptr;
  ASInt32 count = -1;
  // Makes GetMatchingArt, function 1 of the suite, fail for one call; the next call no longer
  // returns FAIL.
  host.failFunction(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, 1, SPFourCC("FAIL"), 1);
  EXPECT_EQ(matching->GetMatchingArt(&text, 1, &matches, &count), SPFourCC("FAIL"));
  EXPECT_EQ(matches, nullptr);
  host.answerNull(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, 1, 1);
  // Success with a null handle differs from an empty match, which has a handle. A caller must
  // check the pointer as well as the error code before reading or disposing.
  EXPECT_EQ(matching->GetMatchingArt(&text, 1, &matches, &count), kSPNoError);
  EXPECT_EQ(matches, nullptr);
  EXPECT_EQ(count, 0);
}

}  // namespace
