// "AI Array Suite", "AI Dictionary Suite", "AI Dictionary Iterator Suite" and
// "AI Entry Suite" of the simulated host: references handed out and taken
// back, entries that readers consume, keys and iteration, and containers
// gone with their document.

#include <AIArray.h>
#include <AIArt.h>
#include <AIDictionary.h>
#include <AIDocument.h>
#include <AIEntry.h>
#include <AIUID.h>

#include "vhArt.h"
#include "vhContainers.h"
#include "vhDocumentFixture.h"
#include "vhUnicodeStrings.h"

namespace {

// Fixture for the host's arrays, dictionaries and entries, built on the dictionary of path "P".
// Getters of arrays and dictionaries hand out a reference that the caller must release, while an
// entry from Get is used up by the To... call that reads it. Tests act through the suites, then
// look up the host object with find() to check its count.
class AIContainersTest : public vhtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    open(R"({ "name": "D", "layers": [ { "name": "L", "art": [
      { "type": "path", "name": "P", "dictionary": { "n": 4, "list": [true, 2.5], "sub": { "k": "v" }, "-h": 1,
        "raw": { "string8": "abc" } } } ] } ] })");
    AIArtHandle p = art("P")->handle();
    // Takes one reference on the dictionary, the 1 that the first test finds, and TearDown gives
    // it back.
    EXPECT_EQ(artSuite->Dictionary(p, &dictionary), kNoErr);
  }
  void TearDown() override {
    // Comes before the base TearDown, since a dictionary is refused once its document is closed. A
    // test that closes the document sets the member to null to skip this.
    if (dictionary) dictionaries->Release(dictionary);
    DocumentTest::TearDown();
  }

  // Needs a live dictionary, as the result of find() is dereferenced unchecked.
  vhost::Dictionary& hostDictionary() { return *vhost::Dictionary::find(dictionary); }
  AIDictKey key(const char* text) { return dictionaries->Key(text); }

  // The suites are acquired by member initialisers, which run before SetUp, so SetUp can already
  // use artSuite.
  const AIArraySuite* arrays = acquire<AIArraySuite>(kAIArraySuite, kAIArraySuiteVersion);
  const AIDictionarySuite* dictionaries = acquire<AIDictionarySuite>(kAIDictionarySuite, kAIDictionarySuiteVersion);
  const AIDictionaryIteratorSuite* iterators =
      acquire<AIDictionaryIteratorSuite>(kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion);
  const AIEntrySuite* entries = acquire<AIEntrySuite>(kAIEntrySuite, kAIEntrySuiteVersion);
  const AIArtSuite* artSuite = acquire<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion);
  AIDictionaryRef dictionary = nullptr;
};

TEST_F(AIContainersTest, GettersHandOutOneReferenceAndReleasesTakeItBack) {
  EXPECT_EQ(hostDictionary().references(), 1);
  AIArrayRef list = nullptr;
  ASSERT_EQ(dictionaries->GetArrayEntry(dictionary, key("list"), &list), kNoErr);
  AIArrayRef again = nullptr;
  ASSERT_EQ(dictionaries->GetArrayEntry(dictionary, key("list"), &again), kNoErr);
  // Two reads of one key give the same array and not a copy, with one reference counted for each
  // read.
  EXPECT_EQ(list, again);
  EXPECT_EQ(vhost::Array::find(list)->references(), 2);
  AIDictionaryRef sub = nullptr;
  ASSERT_EQ(arrays->Size(list), 2);
  // Item 0 is `true`. The refused getter hands out nothing, so there is nothing to release.
  EXPECT_EQ(arrays->GetDictEntry(list, 0, &sub), kSPBadParameterError);  // a boolean
  ASSERT_EQ(dictionaries->GetDictEntry(dictionary, key("sub"), &sub), kNoErr);
  EXPECT_EQ(vhost::Dictionary::find(sub)->references(), 1);
  EXPECT_EQ(arrays->Release(list), kNoErr);
  EXPECT_EQ(arrays->Release(again), kNoErr);
  EXPECT_EQ(arrays->Release(again), kSPBadParameterError);  // none held
  EXPECT_EQ(dictionaries->Release(sub), kNoErr);
  // With no references left the dictionary can still be found, because its parent holds it: the
  // count tracks callers and not lifetime.
  EXPECT_EQ(vhost::Dictionary::find(sub)->references(), 0);
}

TEST_F(AIContainersTest, ReadersConsumeOneReferenceOfTheirEntry) {
  // Entries are counted for the whole host, so the test compares with this starting number.
  const size_t before = vhost::Containers::instance().liveEntries();
  AIEntryRef entry = dictionaries->Get(dictionary, key("n"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entries->GetType(entry), kIntegerType);
  EXPECT_EQ(vhost::Containers::instance().entryReferences(entry), 1);
  // Get gave one reference and this makes two. ToInteger takes one, leaving 1, and the refused
  // ToReal takes the last, which ends the entry.
  ASSERT_EQ(entries->AddRef(entry), kNoErr);
  ASInt32 value = 0;
  ASSERT_EQ(entries->ToInteger(entry, &value), kNoErr);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(vhost::Containers::instance().entryReferences(entry), 1);
  // A reader of another type refuses, and still consumes the reference.
  AIReal real = 0;
  EXPECT_EQ(entries->ToReal(entry, &real), kSPBadParameterError);
  EXPECT_EQ(vhost::Containers::instance().liveEntries(), before);
  // GetType has no error code to return, so an entry that is gone reads as type 0.
  EXPECT_EQ(entries->GetType(entry), 0);
  EXPECT_EQ(entries->Release(entry), kSPBadParameterError);

  AIEntryRef raw = dictionaries->Get(dictionary, key("raw"));
  const char* text = nullptr;
  ASSERT_EQ(entries->ToString(raw, &text), kNoErr);
  // The entry was used up by ToString, but the text can still be read.
  EXPECT_STREQ(text, "abc");
  AIEntryRef sub = dictionaries->Get(dictionary, key("sub"));
  AIDictionaryRef subDictionary = nullptr;
  // Two counts are in play: the entry is consumed, while the dictionary it gave out has a
  // reference of its own to release.
  ASSERT_EQ(entries->ToDict(sub, &subDictionary), kNoErr);
  EXPECT_EQ(vhost::Dictionary::find(subDictionary)->references(), 1);
  dictionaries->Release(subDictionary);
  EXPECT_EQ(vhost::Containers::instance().liveEntries(), before);
}

TEST_F(AIContainersTest, StoresReplaceAppendAndRefuseBeyondTheEnd) {
  AIArrayRef made = nullptr;
  ASSERT_EQ(arrays->CreateArray(&made), kNoErr);
  // An index equal to the size appends and a larger one is refused. On the empty array 1 fails and
  // 0 appends the 5; then 1 appends "x", and 0 replaces 5 with 6.
  EXPECT_EQ(arrays->SetIntegerEntry(made, 1, 5), kSPBadParameterError);
  ASSERT_EQ(arrays->SetIntegerEntry(made, 0, 5), kNoErr);
  ASSERT_EQ(arrays->SetUnicodeStringEntry(made, 1, ai::UnicodeString(u"x")), kNoErr);
  ASSERT_EQ(arrays->SetIntegerEntry(made, 0, 6), kNoErr);
  EXPECT_EQ(arrays->Size(made), 2);
  ASSERT_EQ(dictionaries->SetArrayEntry(dictionary, key("made"), made), kNoErr);
  // The array can still be reached by its own reference after being stored in the dictionary.
  EXPECT_EQ(vhost::Array::find(made)->items.at(0).integer, 6);
  AIArrayRef copy = nullptr;
  ASSERT_EQ(arrays->Clone(made, &copy), kNoErr);
  EXPECT_NE(copy, made);
  // The copy goes from {6, "x"} to {"x", 6}. The same array may be given as both sides of the
  // swap.
  ASSERT_EQ(arrays->SwapEntries(copy, copy, 0, 1), kNoErr);
  EXPECT_EQ(vhost::Array::find(copy)->items.at(1).integer, 6);
  EXPECT_EQ(arrays->SwapEntries(copy, copy, 0, 2), kSPBadParameterError);
  ASSERT_EQ(arrays->DeleteEntry(copy, 0), kNoErr);
  EXPECT_EQ(arrays->Size(copy), 1);
  // The clone has its own items, so deleting one there leaves the original at two.
  EXPECT_EQ(arrays->Size(made), 2);
  arrays->Release(copy);
  arrays->Release(made);
}

TEST_F(AIContainersTest, IterationShowsEveryKeyInOrderAndKeysAreInterned) {
  // Equal texts give the same key, so keys can be compared directly.
  EXPECT_EQ(key("n"), key("n"));
  EXPECT_STREQ(dictionaries->GetKeyString(key("n")), "n");
  EXPECT_EQ(dictionaries->Key(nullptr), nullptr);
  AIDictionaryIterator iterator = nullptr;
  ASSERT_EQ(dictionaries->Begin(dictionary, &iterator), kNoErr);
  std::vector<std::string> keys;
  for (; !iterators->AtEnd(iterator); iterators->Next(iterator))
    keys.push_back(dictionaries->GetKeyString(iterators->GetKey(iterator)));
  // Sorted by character and not in JSON order: "-" comes before the letters, so "-h" moves from
  // fourth place to first.
  EXPECT_EQ(keys, (std::vector<std::string>{"-h", "list", "n", "raw", "sub"}));
  EXPECT_EQ(iterators->GetKey(iterator), nullptr);
  EXPECT_EQ(iterators->Release(iterator), kNoErr);
  // A released iterator counts as being at its end, so a loop like the one above would stop at
  // once.
  EXPECT_TRUE(iterators->AtEnd(iterator));
  EXPECT_TRUE(dictionaries->IsKnown(dictionary, key("-h")));
  // Deleting a key that is not there is no error.
  ASSERT_EQ(dictionaries->DeleteEntry(dictionary, key("absent")), kNoErr);
}

TEST_F(AIContainersTest, ContainersOfAClosedDocumentAnswerErrors) {
  AIArrayRef list = nullptr;
  ASSERT_EQ(dictionaries->GetArrayEntry(dictionary, key("list"), &list), kNoErr);
  AIEntryRef entry = dictionaries->Get(dictionary, key("n"));
  // Stored in no dictionary, yet it belongs to the document that was current and goes with it.
  AIArrayRef made = nullptr;
  ASSERT_EQ(arrays->CreateArray(&made), kNoErr);
  documents.close(documents.current());
  EXPECT_EQ(dictionaries->Release(dictionary), kSPBadParameterError);
  EXPECT_EQ(arrays->Release(list), kSPBadParameterError);
  EXPECT_EQ(arrays->Release(made), kSPBadParameterError);
  // Size returns the number itself, so a dead array shows as 0 and not as an error code.
  EXPECT_EQ(arrays->Size(list), 0);
  EXPECT_EQ(entries->Release(entry), kSPBadParameterError);
  EXPECT_EQ(dictionaries->SetIntegerEntry(dictionary, key("n"), 1), kSPBadParameterError);
  EXPECT_EQ(arrays->CreateArray(&made), kNoDocumentErr);
  // Keeps TearDown from releasing a dictionary that is already gone.
  dictionary = nullptr;
}

// The last argument limits each failure to one call. How it shows depends on the return type: Size
// gives 0, Get null and GetType 0, and the next call works again.
TEST_F(AIContainersTest, InjectedFailuresReachEveryKind) {
  host.failFunction(kAIArraySuite, kAIArraySuiteVersion, 5, kSPBadParameterError, 1);
  AIArrayRef list = nullptr;
  ASSERT_EQ(dictionaries->GetArrayEntry(dictionary, key("list"), &list), kNoErr);
  EXPECT_EQ(arrays->Size(list), 0);
  EXPECT_EQ(arrays->Size(list), 2);
  host.failFunction(kAIDictionarySuite, kAIDictionarySuiteVersion, 24, kSPBadParameterError, 1);
  EXPECT_EQ(dictionaries->Get(dictionary, key("n")), nullptr);
  host.failFunction(kAIEntrySuite, kAIEntrySuiteVersion, 2, kSPBadParameterError, 1);
  AIEntryRef entry = arrays->Get(list, 0);
  EXPECT_EQ(entries->GetType(entry), 0);
  EXPECT_EQ(entries->GetType(entry), kBooleanType);
  // GetType does not consume the entry, so it must be released here.
  entries->Release(entry);
  arrays->Release(list);
}

// Follows an identifier from art to reference to entry and back, then does the same from a
// reference written in the JSON.
TEST_F(AIContainersTest, EntriesReferToIdentifiersOfArt) {
  open(R"({ "name": "U", "layers": [ { "name": "L", "art": [
    { "type": "path", "name": "Q", "uid": "Quill", "dictionary": { "to": { "art": "R" } } },
    { "type": "path", "name": "R" } ] } ] })");
  const AIUIDUtilsSuite* utils = acquire<AIUIDUtilsSuite>(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion);
  const AIUIDSuite* uids = acquire<AIUIDSuite>(kAIUIDSuite, kAIUIDSuiteVersion);
  const AIUIDREFSuite* uidrefs = acquire<AIUIDREFSuite>(kAIUIDREFSuite, kAIUIDREFSuiteVersion);
  AIUIDRef quill = nullptr;
  ASSERT_EQ(utils->GetArtUID(art("Q")->handle(), 1, &quill), kNoErr);
  ai::UnicodeString name;
  ASSERT_EQ(uids->GetName(quill, name), kNoErr);
  EXPECT_EQ(vhost::stringText(name), "Quill");
  AIUIDREFRef ref = nullptr;
  ASSERT_EQ(uids->NewUIDREF(quill, &ref), kNoErr);
  AIEntryRef entry = entries->FromUIDREF(ref);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entries->GetType(entry), kUIDREFType);
  AIUIDREFRef back = nullptr;
  ASSERT_EQ(entries->ToUIDREF(entry, &back), kNoErr);  // the entry's last reference
  AIArtHandle found = nullptr;
  ASSERT_EQ(utils->GetReferencedArt(back, &found), kNoErr);
  EXPECT_EQ(found, art("Q")->handle());
  // ToUIDREF handed out a reference of its own, so `back` and `ref` are both released.
  uidrefs->Release(back);
  uidrefs->Release(ref);
  uids->Release(quill);
  // A document's reference to art reads as a reference to its identifier.
  AIDictionaryRef d = nullptr;
  ASSERT_EQ(artSuite->Dictionary(art("Q")->handle(), &d), kNoErr);
  // "to" names path R, which comes later in the JSON and is given no uid there, yet the reference
  // still leads to it.
  AIEntryRef to = dictionaries->Get(d, key("to"));
  ASSERT_EQ(entries->ToUIDREF(to, &back), kNoErr);
  ASSERT_EQ(utils->GetReferencedArt(back, &found), kNoErr);
  EXPECT_EQ(found, art("R")->handle());
  uidrefs->Release(back);
  dictionaries->Release(d);
  EXPECT_EQ(entries->FromUIDREF(nullptr), nullptr);
}

}  // namespace
