// The host's arrays, dictionaries and entries through their public handles
// and the bridge's shared wrappers: typed round trips, the host's entry
// types, hidden keys, the host references that wrappers hold and give back,
// and handles that outlive their document.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <AIDocument.h>

#include "qdnDocumentFixture.h"
#include "qdnaipIllustratorContainers.h"
#include "qdncoreArt.h"
#include "qdncoreHostContainers.h"
#include "vhArt.h"
#include "vhContainers.h"
#include "vhDictionary.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhReport.h"

namespace {

using qdn::core::ai::Array;
using qdn::core::ai::Dictionary;
using qdn::core::ai::Entry;

// Exercises the public Array, Dictionary and Entry handles on the dictionary of art A, and
// compares their answers with what the host's own containers hold. The Dictionary comes from the
// public art handle; arrays, nested dictionaries and entries are then read out of it into handles
// the test declares. Handles of one host container share one wrapper with one host reference,
// given back when the last of them goes, so tests close their handles in blocks and count
// references afterwards. Refusals are staged by suite, version and function number, to show what a
// failed host call leaves behind.
constexpr const char* kDocument = R"({
  "name": "Values",
  "layers": [ { "name": "Layer 1", "art": [
    { "type": "path", "name": "A", "bounds": [0, 0, 10, 10], "dictionary": {
        "flag": true, "count": 7, "ratio": 0.5, "name": "Anna", "raw": { "string8": "bytes" },
        "list": [1, 2, [3]], "nested": { "inner": 1 }, "-hidden": 5,
        "binary": { "entryType": 7 }, "uid": { "entryType": 17 }, "symbol": { "entryType": 21 },
        "ref": { "art": "B" } } },
    { "type": "path", "name": "B", "bounds": [20, 0, 10, 10] } ] } ] })";

// Suite names as the test host knows them. With a version and a function number they pick the
// function whose calls are counted or refused.
constexpr const char* kArraySuite = "AI Array Suite";
constexpr const char* kDictionarySuite = "AI Dictionary Suite";

// The base SetUp runs first, since it readies the host that `open` needs, and the base TearDown
// runs last, after the wrapper registries have been looked at.
class HostContainersTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kDocument);
    // The baseline for the leak test, taken before a test has made any handle.
    entriesAtStart = vhost::Containers::instance().liveEntries();
  }
  void TearDown() override {
    // Handles in a test body are locals and already gone here, so a wrapper still registered has a
    // count that was never given back.
    qdn::aip::PluginGlobals* globals = qdn::aip::pluginGlobals();
    EXPECT_TRUE(globals->arrays.empty()) << "array wrappers left behind";
    EXPECT_TRUE(globals->dictionaries.empty()) << "dictionary wrappers left behind";
    EXPECT_TRUE(globals->entries.empty()) << "entry wrappers left behind";
    DocumentFixture::TearDown();
  }

  // The art's dictionary through the public art handle.
  static std::unique_ptr<Dictionary> dictionaryOf(const std::string& art) {
    // The art handle is a temporary that ends with this statement, while the dictionary handle
    // lives on. The caller owns the returned pointer, which is null when the art handle is empty.
    return std::unique_ptr<Dictionary>(qdn::core::Art(handle(art)).dictionary());
  }
  // Goes to the host's object directly, so a test can check a write without relying on the handles
  // that made it.
  static vhost::Dictionary& hostDictionary(const std::string& art) { return hostArt(art)->dictionary(); }
  // Makes no handle, so looking at the reference count does not change it. The key "list" must
  // still be there.
  static vhost::Array& hostList() { return *hostDictionary("A").entries().at("list").array; }
  // A new array stored in A's dictionary under "made".
  static Array madeArray() {
    // A default Array has no host array behind it and takes no values; cloning it is how a new,
    // empty host array is made.
    Array array = Array().clone();
    EXPECT_TRUE(dictionaryOf("A")->setArray("made", array));
    return array;
  }

  vhost::Document* document = nullptr;
  size_t entriesAtStart = 0;
};

TEST_F(HostContainersTest, TypedValuesRoundTripThroughADictionaryAndAnArray) {
  auto d = dictionaryOf("A");
  ASSERT_NE(d, nullptr);
  Array a = madeArray();
  // Reads the array back from the dictionary, so the writes below go through the handle of the
  // stored one.
  ASSERT_TRUE(d->getArray("made", a));
  Array inner = Array().clone();
  ASSERT_TRUE(inner.setInteger(0, 42));
  Dictionary nestedIn;
  ASSERT_TRUE(d->getDictionary("nested", nestedIn));

  ASSERT_TRUE(d->setBool("b", true));
  ASSERT_TRUE(d->setInteger("i", -12));
  ASSERT_TRUE(d->setReal("r", 2.25));
  ASSERT_TRUE(d->setString("s", "Grüße"));
  ASSERT_TRUE(d->setArray("a", inner));
  ASSERT_TRUE(d->setDictionary("d", nestedIn));
  // A write at the index equal to the size appends, so the indices must run up from 0 without a
  // gap. After index 5 the size is 6, and a write at 7 would leave a hole and is refused.
  ASSERT_TRUE(a.setBool(0, false));
  ASSERT_TRUE(a.setInteger(1, 9));
  ASSERT_TRUE(a.setReal(2, -0.5));
  ASSERT_TRUE(a.setString(3, "text"));
  ASSERT_TRUE(a.setArray(4, inner));
  ASSERT_TRUE(a.setDictionary(5, nestedIn));
  EXPECT_FALSE(a.setBool(7, true));  // past the end
  EXPECT_EQ(a.size(), 6u);

  bool b = false;
  int64_t i = 0;
  double r = 0;
  std::string s;
  Array gotArray;
  Dictionary gotDictionary;
  EXPECT_TRUE(d->getBool("b", b) && b);
  EXPECT_TRUE(d->getInteger("i", i));
  EXPECT_EQ(i, -12);
  EXPECT_TRUE(d->getReal("r", r));
  EXPECT_EQ(r, 2.25);
  EXPECT_TRUE(d->getString("s", s));
  EXPECT_EQ(s, "Grüße");
  ASSERT_TRUE(d->getArray("a", gotArray));
  // Equal handles mean the same host array: storing `inner` did not copy it.
  EXPECT_TRUE(gotArray == inner);
  EXPECT_TRUE(gotArray.getInteger(0, i));
  EXPECT_EQ(i, 42);
  ASSERT_TRUE(d->getDictionary("d", gotDictionary));
  EXPECT_TRUE(gotDictionary == nestedIn);
  EXPECT_TRUE(gotDictionary.getInteger("inner", i));
  EXPECT_EQ(i, 1);

  // Set to the opposite of the stored value first: a failed read leaves the variable alone, and a
  // false left over from before would look like a good answer.
  b = true;
  EXPECT_TRUE(a.getBool(0, b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(a.getInteger(1, i));
  EXPECT_EQ(i, 9);
  EXPECT_TRUE(a.getReal(2, r));
  EXPECT_EQ(r, -0.5);
  EXPECT_TRUE(a.getString(3, s));
  EXPECT_EQ(s, "text");
  Array fromArray;
  ASSERT_TRUE(a.getArray(4, fromArray));
  EXPECT_TRUE(fromArray == inner);
  Dictionary fromArrayDictionary;
  ASSERT_TRUE(a.getDictionary(5, fromArrayDictionary));
  EXPECT_TRUE(fromArrayDictionary == nestedIn);
  Entry entry;
  ASSERT_TRUE(a.getEntry(3, entry));
  EXPECT_EQ(entry.type(), qdn::core::ai::EntryTypeString);
  // An entry moves between containers.
  ASSERT_TRUE(d->setEntry("copied", entry));
  // The array had six entries, so the appended one is read back at index 6. The same entry handle
  // serves both stores, so storing it does not use it up.
  ASSERT_TRUE(a.appendEntry(entry));
  EXPECT_TRUE(d->getString("copied", s));
  EXPECT_EQ(s, "text");
  EXPECT_TRUE(a.getString(6, s));
  EXPECT_EQ(s, "text");
}

TEST_F(HostContainersTest, TypeReportsEveryHostEntryType) {
  // Gives the entry a host type with no public counterpart, to reach the answer 0 in the last row.
  hostDictionary("A").entries()["odd"].type = 9;
  auto d = dictionaryOf("A");
  struct Row {
    const char* key;
    int32_t type;
  };
  // Public type numbers by key. Different host types can share one: "name" and the string8 "raw"
  // both answer 40, and "uid" and the art reference "ref" both answer 310.
  const Row rows[] = {{"flag", 10},  {"count", 20},  {"ratio", 30}, {"name", 40},   {"raw", 40},  {"binary", 50},
                      {"nested", 60}, {"list", 70},  {"symbol", 130}, {"uid", 310}, {"ref", 310}, {"odd", 0}};
  for (const Row& row : rows) {
    Entry entry;
    ASSERT_TRUE(d->getEntry(row.key, entry)) << row.key;
    EXPECT_EQ(entry.type(), row.type) << row.key;
  }
  std::string text;
  EXPECT_TRUE(d->getString("raw", text));
  EXPECT_EQ(text, "bytes");
  // An empty entry answers 0 just as the unmapped type does, so 0 alone does not say that there is
  // no entry.
  EXPECT_EQ(Entry().type(), 0);
  EXPECT_TRUE(Entry().isEmpty());
}

TEST_F(HostContainersTest, AReadOfTheWrongTypeAnswersFalseAndLeavesTheOutValue) {
  auto d = dictionaryOf("A");
  // Starting values that differ from what the dictionary holds, so that a write to the out value
  // on a failed read would show.
  int64_t i = 77;
  bool b = true;
  double r = 3;
  std::string s = "kept";
  Array array;
  Dictionary dictionary;
  EXPECT_FALSE(d->getInteger("flag", i));
  EXPECT_FALSE(d->getBool("count", b));
  // Numbers are not converted: "count" is the integer 7, and reading it as a real fails and leaves
  // 3.
  EXPECT_FALSE(d->getReal("count", r));
  EXPECT_FALSE(d->getString("count", s));
  EXPECT_FALSE(d->getArray("nested", array));
  EXPECT_FALSE(d->getDictionary("list", dictionary));
  EXPECT_FALSE(d->getInteger("absent", i));
  EXPECT_EQ(i, 77);
  EXPECT_TRUE(b);
  EXPECT_EQ(r, 3);
  EXPECT_EQ(s, "kept");
  // The container handles are left empty as well, not aimed at the container of the other kind.
  EXPECT_TRUE(array == Array());
  EXPECT_TRUE(dictionary == Dictionary());
  Entry entry;
  ASSERT_TRUE(d->getEntry("flag", entry));
  EXPECT_FALSE(entry.asInteger(i));
  EXPECT_EQ(i, 77);
}

TEST_F(HostContainersTest, IntegersKeepTheirLow32BitsAndRealsTheFloatRange) {
  auto d = dictionaryOf("A");
  auto& entries = hostDictionary("A").entries();
  struct IntegerRow {
    int64_t written;
    long long stored;
  };
  // The host stores 32 bits. 4294967297 is 2^32 + 1, whose low half is 1; 0x80000000 has just the
  // sign bit set and becomes INT32_MIN; -1 fits and stays.
  for (const IntegerRow& row : {IntegerRow{4294967297LL, 1}, IntegerRow{-1, -1}, IntegerRow{0x80000000LL, INT32_MIN}}) {
    ASSERT_TRUE(d->setInteger("i", row.written));
    EXPECT_EQ(entries.at("i").integer, row.stored) << row.written;
  }
  // The largest finite float, written as a double. Infinities and 1e300 are held to it with their
  // sign, and NaN is stored as 0, so what reaches the host is a finite float.
  constexpr double kLargest = 3.4028234663852886e38;
  const double inf = std::numeric_limits<double>::infinity();
  struct RealRow {
    double written;
    double stored;
  };
  for (const RealRow& row : {RealRow{std::nan(""), 0}, RealRow{inf, kLargest}, RealRow{-inf, -kLargest},
                             RealRow{1e300, kLargest}, RealRow{-1.5, -1.5}}) {
    ASSERT_TRUE(d->setReal("r", row.written));
    EXPECT_EQ(entries.at("r").real, row.stored) << row.written;
  }
  Array a = madeArray();
  // The array setters apply the same limits as the dictionary's.
  ASSERT_TRUE(a.setInteger(0, 4294967297LL));
  ASSERT_TRUE(a.setReal(1, -inf));
  int64_t i = 0;
  double r = 0;
  EXPECT_TRUE(a.getInteger(0, i));
  EXPECT_EQ(i, 1);
  EXPECT_TRUE(a.getReal(1, r));
  EXPECT_EQ(r, -kLargest);
}

TEST_F(HostContainersTest, KeysBeginningWithAMinusAreTheHostsOwn) {
  auto d = dictionaryOf("A");
  int64_t i = 0;
  Entry entry;
  Array array;
  // Cleared so that the count below covers just the calls on refused keys.
  host().clearLog();
  EXPECT_FALSE(d->hasKey("-hidden"));
  EXPECT_FALSE(d->hasKey(""));
  EXPECT_FALSE(d->getInteger("-hidden", i));
  EXPECT_FALSE(d->getEntry("-hidden", entry));
  EXPECT_FALSE(d->getArray("-hidden", array));
  EXPECT_FALSE(d->setInteger("-hidden", 1));
  EXPECT_FALSE(d->setString("-new", "x"));
  EXPECT_FALSE(d->removeKey("-hidden"));
  // Function 11 removes a key. No call to it means that neither removeKey nor the setters, which
  // remove the old key before they write, got as far as the host.
  EXPECT_EQ(host().callCount(kDictionarySuite, 10, 11), 0u);
  EXPECT_TRUE(d->hasKey("count"));
  const std::vector<std::string> keys = d->keys();
  // Eleven of the twelve keys, in alphabetical order; "-hidden" is left out.
  EXPECT_EQ(keys, (std::vector<std::string>{"binary", "count", "flag", "list", "name", "nested", "ratio", "raw",
                                             "ref", "symbol", "uid"}));
  EXPECT_TRUE(d->clear());
  EXPECT_TRUE(d->keys().empty());
  // clear() removes what keys() lists, so the host's own entry survives with its value 5.
  ASSERT_EQ(hostDictionary("A").entries().size(), 1u);
  EXPECT_EQ(hostDictionary("A").entries().at("-hidden").integer, 5);
  // Only the host's own key is left: nothing to clear.
  EXPECT_TRUE(d->clear());
  // A dictionary without entries also clears with true: false is kept for a failure or an empty
  // handle.
  auto empty = dictionaryOf("B");
  EXPECT_TRUE(empty->clear());
}

TEST_F(HostContainersTest, AWriteWhoseKeyTheHostWillNotRemoveLeavesTheOldValue) {
  auto d = dictionaryOf("A");
  // The last argument limits the refusal to one call. A setter removes the old entry before it
  // writes the new one, and a refused removal must stop it there, with 7 still stored.
  host().failFunction(kDictionarySuite, 10, 11, kSPBadParameterError, 1);
  EXPECT_FALSE(d->setInteger("count", 8));
  EXPECT_EQ(hostDictionary("A").entries().at("count").integer, 7);
  // This refusal is used up by clear(), so the setInteger after it goes through and stores 8.
  host().failFunction(kDictionarySuite, 10, 11, kSPBadParameterError, 1);
  EXPECT_FALSE(d->clear());
  EXPECT_TRUE(d->setInteger("count", 8));
  EXPECT_EQ(hostDictionary("A").entries().at("count").integer, 8);
}

TEST_F(HostContainersTest, ContainersReadTwiceShareOneWrapperAndOneHostReference) {
  auto d = dictionaryOf("A");
  vhost::Dictionary& nested = *hostDictionary("A").entries().at("nested").dictionary;
  {
    Dictionary first;
    Dictionary second;
    ASSERT_TRUE(d->getDictionary("nested", first));
    ASSERT_TRUE(d->getDictionary("nested", second));
    EXPECT_TRUE(first == second);
    // Two handles but one reference: the second read finds the existing wrapper and returns the
    // extra reference the host handed out.
    EXPECT_EQ(nested.references(), 1);
  }
  // The last handle has gone and its reference with it. The dictionary that contains "nested" does
  // not figure in this count.
  EXPECT_EQ(nested.references(), 0);
  // An array already wrapped: the host's extra reference goes back, and the
  // handle outlives the temporaries that made it.
  Array kept;
  {
    Array first;
    ASSERT_TRUE(d->getArray("list", first));
    EXPECT_EQ(hostList().references(), 1);
    Array again;
    ASSERT_TRUE(d->getArray("list", again));
    EXPECT_EQ(hostList().references(), 1);
    // Assignment shares the wrapper, so the count stays at 1 when `first` and `again` go at the
    // end of the block; without that share it would fall to 0.
    kept = again;
  }
  EXPECT_EQ(hostList().references(), 1);
  EXPECT_EQ(kept.size(), 3u);
  // Through an entry too.
  Entry entry;
  // An entry leads to the same wrapper as a direct read, so the two ways can be mixed without
  // adding host references.
  ASSERT_TRUE(d->getEntry("list", entry));
  Array viaEntry;
  ASSERT_TRUE(entry.asArray(viaEntry));
  EXPECT_TRUE(viaEntry == kept);
  EXPECT_EQ(hostList().references(), 1);
  Entry nestedEntry;
  Dictionary viaNested;
  Dictionary direct;
  ASSERT_TRUE(d->getDictionary("nested", direct));
  ASSERT_TRUE(d->getEntry("nested", nestedEntry));
  ASSERT_TRUE(nestedEntry.asDictionary(viaNested));
  EXPECT_TRUE(viaNested == direct);
  EXPECT_EQ(nested.references(), 1);
}

TEST_F(HostContainersTest, SwapsOfEqualOrOutOfRangeIndicesAskNoHost) {
  auto d = dictionaryOf("A");
  Array list;
  ASSERT_TRUE(d->getArray("list", list));
  host().clearLog();
  // The list has three entries, so 3 is the first index out of range; it is tried on either side.
  // These swaps answer false before any host call, as the count of 0 shows.
  EXPECT_FALSE(list.swapEntries(1, 1));
  EXPECT_FALSE(list.swapEntries(0, 3));
  EXPECT_FALSE(list.swapEntries(3, 0));
  EXPECT_EQ(host().callCount(kArraySuite, 6, 11), 0u);
  ASSERT_TRUE(list.swapEntries(0, 1));
  int64_t i = 0;
  EXPECT_TRUE(list.getInteger(0, i));
  // [1, 2, [3]] has become [2, 1, [3]].
  EXPECT_EQ(i, 2);
  EXPECT_TRUE(list.removeEntry(2));
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(list.size(), 0u);
  EXPECT_FALSE(Array().swapEntries(0, 1));
}

TEST_F(HostContainersTest, ClonesAreNewHostArrays) {
  Array empty = Array().clone();
  EXPECT_NE(empty.arrayRef(), nullptr);
  EXPECT_EQ(empty.size(), 0u);
  // Equality compares the host array behind the handles, not the contents: two new arrays are
  // unequal though both are empty.
  EXPECT_TRUE(empty != Array().clone());
  auto d = dictionaryOf("A");
  Array list;
  ASSERT_TRUE(d->getArray("list", list));
  Array copy = list.clone();
  EXPECT_TRUE(copy != list);
  EXPECT_EQ(copy.size(), 3u);
  // A copy the host refused is no empty array: the empty handle, which no
  // store takes, so that the user's array is never replaced by nothing.
  host().failFunction(kArraySuite, 6, 3, kSPBadParameterError, 1);
  Array refused = list.clone();
  EXPECT_EQ(refused.arrayRef(), nullptr);
  // Storing the empty handle is refused before the old value is touched, so "list" still has its
  // three entries. A clone should therefore be checked before it is relied on.
  EXPECT_FALSE(d->setArray("list", refused));
  Array kept;
  ASSERT_TRUE(d->getArray("list", kept));
  EXPECT_EQ(kept.size(), 3u);
}

TEST_F(HostContainersTest, EveryHostReferenceIsGivenBackWhenTheHandlesGo) {
  vhost::Dictionary& dictionary = hostDictionary("A");
  vhost::Dictionary& nested = *dictionary.entries().at("nested").dictionary;
  // Taken before the first handle, as the figure the count must return to.
  const int dictionaryAtStart = dictionary.references();
  {
    auto d = dictionaryOf("A");
    // Repeated so that a reference lost on one read adds up, while `d` keeps the outer
    // dictionary's wrapper alive across the rounds.
    for (int round = 0; round < 3; ++round) {
      Array list;
      Dictionary inner;
      Entry entry;
      std::string text;
      ASSERT_TRUE(d->getArray("list", list));
      ASSERT_TRUE(d->getDictionary("nested", inner));
      ASSERT_TRUE(d->getEntry("list", entry));
      // Reads into a handle that already holds this array: the assignment must release the old
      // share without dropping the wrapper's last one.
      ASSERT_TRUE(entry.asArray(list));
      ASSERT_TRUE(d->getEntry("nested", entry));
      ASSERT_TRUE(entry.asDictionary(inner));
      ASSERT_TRUE(d->getString("name", text));
      Array sub;
      ASSERT_TRUE(list.getArray(2, sub));
      // Puts the same array under a second key. From the second round on, the store replaces an
      // entry that already refers to it.
      ASSERT_TRUE(d->setArray("copy", list));
    }
    // Checked while `d` is still alive, to prove that the handles do hold references and that the
    // equality after the block means something.
    EXPECT_GT(dictionary.references(), dictionaryAtStart);
  }
  EXPECT_EQ(dictionary.references(), dictionaryAtStart);
  EXPECT_EQ(nested.references(), 0);
  EXPECT_EQ(hostList().references(), 0);
  // "copy" is still in the dictionary, yet the count is back at its start: it covers entries
  // handed out, not those lying in a container.
  EXPECT_EQ(vhost::Containers::instance().liveEntries(), entriesAtStart);
}

// A store the host refuses leaves the entry's reference with the plug-in,
// which gives it back; handles let go of while the host refuses to say
// which document is current give theirs back all the same (it did not say
// that none is: nothing closed). The host's holdings are as before.
TEST_F(HostContainersTest, HostRefusalsLeaveNoHostReferenceBehind) {
  const SPErr refused = SPFourCC("FAIL");
  // One host function to refuse and the call that runs into it. `run` must answer false, which the
  // loop expects of each row.
  struct Row {
    const char* refused;
    const char* suite;
    int version;
    int function;
    // Runs with the function refused; answers what the call answered.
    std::function<bool(Array& list, Entry& entry, std::unique_ptr<Dictionary>& dictionary)> run;
  };
  const Row rows[] = {
      {"an array's appended entry", kArraySuite, 6, 38,
       [](Array& list, Entry& entry, std::unique_ptr<Dictionary>&) { return list.appendEntry(entry); }},
      {"an array's entry stored", kArraySuite, 6, 21,
       [](Array& list, Entry& entry, std::unique_ptr<Dictionary>&) { return list.setEntry(0, entry); }},
      {"a dictionary's entry stored", kDictionarySuite, 10, 25,
       [](Array&, Entry& entry, std::unique_ptr<Dictionary>& dictionary) {
         return dictionary->setEntry("stored", entry);
       }},
      {"the current document, as the handles go", kAIDocumentSuite, kAIDocumentSuiteVersion, 20,
       [](Array& list, Entry& entry, std::unique_ptr<Dictionary>& dictionary) {
         // Lets go of the three handles while the host refuses to name the current document. Their
         // release needs that answer, and a refusal must not be taken for a closed document, or
         // the references would be kept.
         list = Array();
         entry = Entry();
         dictionary.reset();
         // There is no result to report here; false just meets the loop's expectation.
         return false;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.refused);
    // Taken outside the block, so that the comparison after it sees the host once the handles have
    // gone.
    const qdntest::HostHoldings before = qdntest::HostHoldings::now();
    {
      auto dictionary = dictionaryOf("A");
      Array list;
      Entry entry;
      ASSERT_TRUE(dictionary->getArray("list", list));
      ASSERT_TRUE(dictionary->getEntry("count", entry));
      // Set after the reads, which need a working host. With no call count given, the refusal
      // stands until clearFailures.
      host().failFunction(row.suite, row.version, row.function, refused);
      EXPECT_FALSE(row.run(list, entry, dictionary));
      // Cleared inside the block: in the first three rows the handles then go with the host
      // answering again, while the last row has already dropped them under the refusal.
      host().clearFailures();
    }
    EXPECT_EQ(qdntest::HostHoldings::now(), before);
  }
}

// A client's get-or-create over what the user stored: a read of a
// container or value that is there, refused by the host, is raised; it is
// never answered as nothing there, which the get-or-create would write its
// new value over. Nothing there, or a value of another kind, stays false.
TEST_F(HostContainersTest, ARefusedReadOfAStoredValueIsRaisedAndAGetOrCreateLeavesItAsItWas) {
  const SPErr refused = SPFourCC("FAIL");
  using GetOrCreate = std::function<bool(Dictionary&, const std::string&)>;
  // A stored value under `key`, the host function that its read depends on, and a get-or-create
  // that would reach that function.
  struct Row {
    const char* what;
    const char* key;
    const char* suite;
    int version;
    int function;
    GetOrCreate getOrCreate;
  };
  const GetOrCreate dictionary = [](Dictionary& d, const std::string& key) {
    Dictionary inner;
    Dictionary made;
    return d.getDictionary(key, inner) || d.setDictionary(key, made);
  };
  // The || is what makes a wrong false costly: the new empty array would be written over the
  // stored one. An exception from the read skips the write.
  const GetOrCreate array = [](Dictionary& d, const std::string& key) {
    Array inner;
    return d.getArray(key, inner) || d.setArray(key, Array().clone());
  };
  const GetOrCreate integer = [](Dictionary& d, const std::string& key) {
    int64_t value = 0;
    return d.getInteger(key, value) || d.setInteger(key, 1);
  };
  const GetOrCreate real = [](Dictionary& d, const std::string& key) {
    double value = 0;
    return d.getReal(key, value) || d.setReal(key, 1);
  };
  const GetOrCreate text = [](Dictionary& d, const std::string& key) {
    std::string value;
    return d.getString(key, value) || d.setString(key, "new");
  };
  const GetOrCreate flag = [](Dictionary& d, const std::string& key) {
    bool value = false;
    return d.getBool(key, value) || d.setBool(key, false);
  };
  // Takes no key, since its path is fixed: "list" and then index 2, the nested [3]. The outer read
  // must succeed, so that the refusal falls on the array's own getter.
  const GetOrCreate listed = [](Dictionary& d, const std::string&) {
    Array list;
    Array inner;
    return d.getArray("list", list) && (list.getArray(2, inner) || list.setArray(2, Array().clone()));
  };
  // Containers are refused in the suite of the container they are read from, and plain values in
  // the entry suite, because these are read through an entry.
  const Row rows[] = {
      {"a dictionary", "nested", kDictionarySuite, 10, 38, dictionary},
      {"an array", "list", kDictionarySuite, 10, 40, array},
      {"an array in an array", "list", kArraySuite, 6, 34, listed},
      {"an integer", "count", "AI Entry Suite", 7, 5, integer},
      {"a real", "ratio", "AI Entry Suite", 7, 7, real},
      {"a text", "name", "AI Entry Suite", 7, 53, text},
      {"a Boolean", "flag", "AI Entry Suite", 7, 3, flag},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The document's contents as text, so that a write anywhere in it would show, not just one
    // under the row's key.
    const std::vector<std::string> before = vhost::detailLines(*document);
    {
      auto d = dictionaryOf("A");
      // Refuses a single call: if the read did answer false, the write after it would succeed and
      // the comparison below would catch it.
      host().failFunction(row.suite, row.version, row.function, refused, 1);
      try {
        row.getOrCreate(*d, row.key);
        ADD_FAILURE() << "a refused read answered as nothing there";
      } catch (const ai::Error& error) {
        // The error carries the host's own code, unchanged, so a client can tell which failure it
        // was.
        EXPECT_EQ(error.code(), refused);
      }
      host().clearFailures();
    }
    EXPECT_EQ(vhost::detailLines(*document), before) << "the stored value written over";
  }
  // Nothing there, or a value of another kind: none, refused or not.
  auto d = dictionaryOf("A");
  Dictionary inner;
  Array list;
  // No call count here, so both getters are refused throughout the four reads below.
  host().failFunction(kDictionarySuite, 10, 38, refused);
  host().failFunction(kDictionarySuite, 10, 40, refused);
  // Answers false without raising, although the getter would refuse: presence and kind are settled
  // before the container is fetched. "count" is there but is an integer, so it too is none.
  EXPECT_FALSE(d->getDictionary("absent", inner));
  EXPECT_FALSE(d->getDictionary("count", inner));
  EXPECT_FALSE(d->getArray("absent", list));
  EXPECT_FALSE(d->getArray("nested", list));
  host().clearFailures();
}

TEST_F(HostContainersTest, HandlesThatOutliveTheirDocumentEndWithoutACrash) {
  // The first round closes the fixture's document and leaves none open. The second opens a
  // document of its own and then another in its place, so the old handles meet a current document
  // that is not theirs.
  for (int closing = 0; closing < 2; ++closing) {
    SCOPED_TRACE(closing == 0 ? "no document open" : "another document open");
    if (closing == 1) document = open(kDocument);
    auto d = dictionaryOf("A");
    Array list;
    Entry entry;
    ASSERT_TRUE(d->getArray("list", list));
    ASSERT_TRUE(d->getEntry("nested", entry));
    vhost::Documents::instance().close(document);
    if (closing == 1) open(R"({ "name": "Other", "layers": [ { "name": "L" } ] })");
    int64_t i = 0;
    // Handles of a closed document answer as empty ones do: reads and writes fail, the size is 0
    // and the type is 0. They are destroyed at the end of the round, after their document, and
    // TearDown checks that their wrappers went too.
    EXPECT_FALSE(d->getInteger("count", i));
    EXPECT_FALSE(d->setInteger("count", 1));
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(entry.type(), 0);
    d->clear();  // the host gives no keys: nothing to remove
  }
}

TEST_F(HostContainersTest, DumpLinesShowWhatWasWritten) {
  // B starts without entries, so its dump line holds just the two values written here.
  auto d = dictionaryOf("B");
  ASSERT_TRUE(d->setInteger("n", 3));
  ASSERT_TRUE(d->setString("t", "x"));
  bool found = false;
  // Looks for the whole line, which fixes the format as well: the art's name, then the keys in
  // order, with the integer bare and the string in quotes.
  for (const std::string& line : vhost::detailLines(*document))
    if (line == R"(dictionary: B {"n":3,"t":"x"})") found = true;
  EXPECT_TRUE(found);
}

TEST_F(HostContainersTest, EmptyHandlesAnswerNeutrally) {
  Array array;
  Dictionary dictionary;
  Entry entry;
  // A value that no call here would produce, checked at the end to show that the failed reads left
  // it alone.
  int64_t i = 5;
  EXPECT_EQ(array.arrayRef(), nullptr);
  EXPECT_EQ(array.size(), 0u);
  EXPECT_FALSE(array.getInteger(0, i));
  EXPECT_FALSE(array.setInteger(0, 1));
  EXPECT_FALSE(array.clear());
  EXPECT_EQ(dictionary.dictionaryRef(), nullptr);
  EXPECT_FALSE(dictionary.hasKey("a"));
  EXPECT_FALSE(dictionary.setBool("a", true));
  EXPECT_FALSE(dictionary.clear());
  EXPECT_TRUE(dictionary.keys().empty());
  EXPECT_FALSE(entry.asInteger(i));
  EXPECT_EQ(i, 5);
  EXPECT_TRUE(array == Array());
  auto d = dictionaryOf("A");
  // A live dictionary refuses empty handles too, so a failed read or clone cannot be stored by
  // mistake.
  EXPECT_FALSE(d->setArray("x", array));
  EXPECT_FALSE(d->setDictionary("x", dictionary));
  EXPECT_FALSE(d->setEntry("x", entry));
  // An empty art handle gives a null pointer, not an empty Dictionary, so callers must check it
  // before use.
  EXPECT_EQ(qdn::core::Art().dictionary(), nullptr);
}

}  // namespace
