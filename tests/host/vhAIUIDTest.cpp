// "AI UID Suite", "AI UIDREF Suite" and "AI UID Utils Suite" of the
// simulated host: one counted UID per art, counted UIDREFs, and documents
// that take theirs with them when they close.

#include <AIUID.h>

#include "vhDocumentFixture.h"
#include "vhUIDs.h"

namespace {

using vhtest::DocumentTest;

// Follows art to its UID, from the UID to a UIDREF and back to the art, while comparing the host's
// reference counts after each step. The suites hand out counted references that the caller must
// release, and the counts live in one shared store. A document has to be open first, because the
// UIDs belong to its art.
class UIDSuitesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    acquire<AIUIDPoolSuite>(kAIUIDPoolSuite, kAIUIDPoolSuiteVersion);
    uid = acquire<AIUIDSuite>(kAIUIDSuite, kAIUIDSuiteVersion);
    uidref = acquire<AIUIDREFSuite>(kAIUIDREFSuite, kAIUIDREFSuiteVersion);
    utils = acquire<AIUIDUtilsSuite>(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion);
    ASSERT_NE(open(), nullptr);
  }
  vhost::UIDs& uids = vhost::UIDs::instance();
  const AIUIDSuite* uid = nullptr;
  const AIUIDREFSuite* uidref = nullptr;
  const AIUIDUtilsSuite* utils = nullptr;
};

TEST_F(UIDSuitesTest, OneUIDPerArtMadeOnRequestAndEachAnswerCounted) {
  AIUIDRef none = nullptr;
  // With the create flag false, art that has no UID yet answers success and a null reference, not
  // an error.
  ASSERT_EQ(utils->GetArtUID(handle("T1"), false, &none), kSPNoError);
  EXPECT_EQ(none, nullptr);
  AIUIDRef first = nullptr, again = nullptr, other = nullptr;
  ASSERT_EQ(utils->GetArtUID(handle("T1"), true, &first), kSPNoError);
  ASSERT_EQ(utils->GetArtUID(handle("T1"), false, &again), kSPNoError);
  ASSERT_EQ(utils->GetArtUID(handle("T2"), true, &other), kSPNoError);
  EXPECT_EQ(again, first);
  EXPECT_NE(other, first);
  EXPECT_EQ(uids.references(first), 2);
  // Two references to the UID of T1 and one to that of T2 make 3.
  EXPECT_EQ(uids.referencesHeld(), 3);

  AIUIDREFRef ref = nullptr;
  ASSERT_EQ(uid->NewUIDREF(first, &ref), kSPNoError);
  AIArtHandle art = nullptr;
  ASSERT_EQ(utils->GetReferencedArt(ref, &art), kSPNoError);
  EXPECT_EQ(art, handle("T1"));
  AIUIDRef back = nullptr;
  ASSERT_EQ(uidref->GetUID(ref, &back), kSPNoError);
  EXPECT_EQ(back, first);
  // GetUID added the third reference. Making the UIDREF added none, so a UIDREF does not count as
  // a holder of its UID.
  EXPECT_EQ(uids.references(first), 3);
  EXPECT_EQ(uids.references(ref), 1);

  // A disposed art keeps its UID, whose art is then none.
  (void)this->art("T1")->detach();
  // The UIDREF stays valid after its art is gone, so the call succeeds and writes null over the
  // old handle.
  ASSERT_EQ(utils->GetReferencedArt(ref, &art), kSPNoError);
  EXPECT_EQ(art, nullptr);

  EXPECT_EQ(uidref->Release(ref), kSPNoError);
  EXPECT_EQ(uidref->Release(ref), kSPBadParameterError);  // none left to give back
  // Three releases match the two GetArtUID answers and the one from GetUID; a fourth finds nothing
  // to give back.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(uid->Release(first), kSPNoError);
  EXPECT_EQ(uid->Release(first), kSPBadParameterError);
  // The reference to the UID of T2 is left unreleased on purpose, so that closing the document has
  // something to take along.
  EXPECT_EQ(uids.referencesHeld(), 1);
  EXPECT_EQ(uids.uidrefReferencesHeld(), 0);

  // A document that closes takes its UIDs and their references along.
  documents.close(documents.current());
  EXPECT_EQ(uids.referencesHeld(), 0);
  // The document already dropped this reference, so a late release is refused and the count cannot
  // fall below zero.
  EXPECT_EQ(uid->Release(other), kSPBadParameterError);
  EXPECT_TRUE(host.wasCalled(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 0));
  EXPECT_TRUE(host.wasCalled(kAIUIDREFSuite, kAIUIDREFSuiteVersion, 6));
}

TEST_F(UIDSuitesTest, NamesAndInjectedAnswers) {
  AIUIDRef id = nullptr;
  ASSERT_EQ(utils->GetArtUID(handle("T1"), true, &id), kSPNoError);
  uids.setName(id, "Logo_x2122_");
  ai::UnicodeString name;
  ASSERT_EQ(uid->GetName(id, name), kSPNoError);
  EXPECT_EQ(name.getBytes(kAIUTF8CharacterEncoding), "Logo_x2122_");

  host.failFunction(kAIUIDSuite, kAIUIDSuiteVersion, 4, vhtest::kInjected, 1);
  EXPECT_EQ(uid->GetName(id, name), vhtest::kInjected);
  // Unlike an injected failure, this makes the call answer success with a null object, a case a
  // caller that checks only the error code would miss.
  host.answerNull(kAIUIDSuite, kAIUIDSuiteVersion, 6, 1);
  // A non-null start value shows that the null was really written.
  AIUIDREFRef ref = reinterpret_cast<AIUIDREFRef>(1);
  ASSERT_EQ(uid->NewUIDREF(id, &ref), kSPNoError);
  EXPECT_EQ(ref, nullptr);
  host.answerNull(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 0, 1);
  AIUIDRef nothing = nullptr;
  ASSERT_EQ(utils->GetArtUID(handle("T1"), true, &nothing), kSPNoError);
  EXPECT_EQ(nothing, nullptr);
  // The one reference is from the first GetArtUID; the nulled call must not raise the count, as
  // nobody could release it.
  EXPECT_EQ(uids.references(id), 1);  // a null answer hands out nothing
  EXPECT_EQ(utils->GetArtUID(nullptr, true, &nothing), kSPBadParameterError);
  EXPECT_EQ(uid->Release(id), kSPNoError);
}

}  // namespace
