// The host bridge's dictionaries and arrays: which kind of value a stored
// JSON object is taken for, and the typed getters built on that.

#include "qdnaipPersistent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "qdnTestHost.h"
#include "qdnTestSlots.h"
#include "qdnaipPersistentValues.h"
#include "qdnaipPrefs.h"
#include "qdnjsonText.h"

namespace {
namespace qdnaipPersistentTest {

using namespace qdn;

// Wrapping a font object asks the simulated host for its fonts.
class HostPersistent : public qdntest::TestHost {};

// A dictionary over the parsed object text.
std::unique_ptr<aip::PersistentDictionary> dictionaryOf(const std::string& text) {
  // The text must parse: a failure is reported against the text, but the test goes on and builds
  // the dictionary over a null root. Callers do not release the root themselves once the
  // dictionary has it.
  json::Node* root = json::parse(text);
  EXPECT_NE(root, nullptr) << text;
  return std::make_unique<aip::PersistentDictionary>(root);
}

TEST_F(HostPersistent, ObjectsAreTakenForTheFirstKindWhoseKeysTheyHold) {
  struct Row {
    const char* name;
    std::string json;
    int32_t code;
  };
  // Recognition goes by key names alone, so texts or numbers in place of the usual values do not
  // matter, and neither do extra keys. Where an object holds the keys of several kinds, the first
  // kind tested wins: __abx and __aby beat __x and __y, and a point beats a size. One missing key
  // is enough to fall back to a plain dictionary, as with the art colour that has eight of its
  // nine keys.
  const Row rows[] = {
      {"artboard point", R"({"__abx":1,"__aby":2})", aip::kPersistentArtboardPointCode},
      {"artboard point of texts", R"({"__abx":"a","__aby":"b"})", aip::kPersistentArtboardPointCode},
      {"artboard point before point", R"({"__abx":1,"__aby":2,"__x":3,"__y":4})",
       aip::kPersistentArtboardPointCode},
      {"artboard rect", R"({"__aborigin":{},"__absize":{}})", aip::kPersistentArtboardRectCode},
      {"art colour",
       R"({"__c1":0,"__c2":0,"__c3":0,"__c4":0,"__type":6,"__customFlags":1,"__customName":"","__customTint":1,"__customType":0})",
       aip::kPersistentArtColorCode},
      {"art colour short of a key",
       R"({"__c1":0,"__c2":0,"__c3":0,"__c4":0,"__type":6,"__customFlags":1,"__customName":"","__customTint":1})",
       plat::kPersistentDictionaryCode},
      {"colour", R"({"__r":1,"__g":0,"__b":0,"__o":1})", aip::kPersistentColorCode},
      {"font", R"({"__face":"Sans","__size":12})", aip::kPersistentFontCode},
      {"face without size", R"({"__face":"Sans"})", plat::kPersistentDictionaryCode},
      {"matrix", R"({"__a":1,"__b":0,"__c":0,"__d":1,"__tx":0,"__ty":0})", aip::kPersistentMatrixCode},
      {"point with more", R"({"__x":1,"__y":2,"__w":3,"__h":4,"other":5})", aip::kPersistentPointCode},
      {"rect", R"({"__origin":1,"__size":2})", aip::kPersistentRectCode},
      {"size", R"({"__w":3,"__h":4})", aip::kPersistentSizeCode},
      {"plain", R"({"x":1,"y":2})", plat::kPersistentDictionaryCode},
      {"empty", R"({})", plat::kPersistentDictionaryCode},
      {"array", R"([1,2])", plat::kPersistentArrayCode},
      {"Boolean", R"(true)", plat::kPersistentBoolCode},
      {"number", R"(1.5)", plat::kPersistentNumberCode},
      {"string", R"("x")", plat::kPersistentStringCode},
      {"null", R"(null)", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    json::Node* node = json::parse(row.json);
    ASSERT_NE(node, nullptr);
    // The code is asked for first and the same node is wrapped afterwards, so each row checks that
    // classifying a node and choosing its wrapper class agree. The order matters, as the node is
    // handed to the wrapper in the next step.
    EXPECT_EQ(aip::recognisedTypeCode(node), row.code);
    std::unique_ptr<plat::PersistentData> wrapped(aip::wrapRecognisedNode(node));
    // A null wrapper is counted as code 0, which is what the row with the JSON null expects.
    EXPECT_EQ(wrapped ? wrapped->typeCode() : 0, row.code);
  }
  // This is a null pointer rather than a node holding JSON null. Both functions have to accept it,
  // answering 0 and no wrapper.
  EXPECT_EQ(aip::recognisedTypeCode(nullptr), 0);
  EXPECT_EQ(aip::wrapRecognisedNode(nullptr), nullptr);
}

TEST_F(HostPersistent, KeyTestsAnswerFalseForWhatIsNoObject) {
  // The array's elements spell the keys of a point, but they are elements and not members, so the
  // test for a point must still say no.
  json::Node* array = json::parse(R"(["__x","__y"])");
  EXPECT_FALSE(aip::isPointNode(array));
  EXPECT_FALSE(aip::isPointNode(nullptr));
  EXPECT_FALSE(aip::isArtColorNode(nullptr));
  // No wrapper was made for this node, so the test has to release it itself.
  json::releaseNode(array);
}

TEST_F(HostPersistent, MembersAndElementsAreWrappedByTheirKind) {
  // The list holds one element of each case in turn: a size at 0, a plain dictionary at 1 and an
  // empty array at 2.
  auto dict = dictionaryOf(R"({"list":[{"__w":1,"__h":2},{"a":1},[]],"colourish":{"__r":0,"__g":0,"__b":0,"__o":1},)"
                           R"("plain":{"a":1},"n":3})");
  // The getters hand back wrappers that the caller must delete, which is why each result that is
  // not null goes into a unique_ptr.
  std::unique_ptr<aip::PersistentArray> list(dict->getTypedArray("list"));
  ASSERT_NE(list, nullptr);
  std::unique_ptr<plat::PersistentData> size(list->item(0));
  EXPECT_EQ(size->typeCode(), aip::kPersistentSizeCode);
  std::unique_ptr<aip::PersistentDictionary> element(list->getTypedDictionary(1));
  EXPECT_NE(element, nullptr);
  // Element 0 is a JSON object, but its keys make it a size, so asking for it as a dictionary
  // gives null.
  EXPECT_EQ(list->getTypedDictionary(0), nullptr);
  std::unique_ptr<aip::PersistentArray> inner(list->getTypedArray(2));
  EXPECT_NE(inner, nullptr);
  // The list has three elements, so index 3 is the first one past the end and gives null instead
  // of failing.
  EXPECT_EQ(list->item(3), nullptr);

  // A dictionary whose own members are a colour's keys reads back as a
  // colour, not as a dictionary.
  EXPECT_EQ(dict->getTypedDictionary("colourish"), nullptr);
  EXPECT_EQ(dict->getDictionary("colourish"), nullptr);
  std::unique_ptr<aip::PersistentDictionary> plain(dict->getDictionary("plain"));
  EXPECT_NE(plain, nullptr);
  // A value of another kind and a missing key give the same null, so a caller cannot tell the two
  // apart from this answer.
  EXPECT_EQ(dict->getTypedArray("n"), nullptr);
  EXPECT_EQ(dict->getTypedArray("missing"), nullptr);
}

TEST_F(HostPersistent, GetOrAddMakesTheHostBridgeKindsAndNewValuesOfAnotherKindStandAlone) {
  auto dict = dictionaryOf(R"({"n":3})");
  // The key is missing, so a dictionary is made and stored under it. The returned wrapper works on
  // that stored value, and what is added through it shows in the parent.
  std::unique_ptr<aip::PersistentDictionary> made(dict->getOrAddDictionary("window"));
  ASSERT_NE(made, nullptr);
  // Deleting the returned value frees only the wrapper. The number 5 stays in the dictionary, as
  // the text written below shows.
  delete made->getOrAddInt("left", 5);
  std::unique_ptr<aip::PersistentArray> list(dict->getOrAddTypedArray("list"));
  ASSERT_NE(list, nullptr);
  // The key n already holds the number 3, which is not a dictionary. The stored value is kept, and
  // the caller gets a new dictionary that belongs to no parent, so the x added to it is lost with
  // it.
  std::unique_ptr<aip::PersistentDictionary> aside(dict->getOrAddTypedDictionary("n"));
  ASSERT_NE(aside, nullptr);
  delete aside->getOrAddInt("x", 1);
  // The node handed out here has to be released by the caller, although the dictionary is still
  // alive.
  json::Node* node = dict->node();
  // Members are written in the order of their names, not in the order they were added: n was there
  // first but comes after list. The expected text depends on that.
  EXPECT_EQ(json::write(node, false, 0), R"({"list":[],"n":3,"window":{"left":5}})");
  json::releaseNode(node);
}

TEST_F(HostPersistent, GetOrInsertPutsANewValueBeforeAnElementOfAnotherKind) {
  json::Node* root = json::parse(R"([{"__w":1,"__h":2}])");
  aip::PersistentArray array(root);
  // Index 0 holds a size and not a dictionary, so a new empty dictionary is inserted there and the
  // size moves up to index 1. Nothing is overwritten.
  std::unique_ptr<aip::PersistentDictionary> first(array.getOrInsertTypedDictionary(0));
  ASSERT_NE(first, nullptr);
  // The array now has two elements, so index 2 is just its end and the new array is appended.
  // Index 9 below lies beyond the end of the three elements there are by then, and the array made
  // for it stays outside.
  std::unique_ptr<aip::PersistentArray> last(array.getOrInsertTypedArray(2));
  ASSERT_NE(last, nullptr);
  std::unique_ptr<aip::PersistentArray> past(array.getOrInsertTypedArray(9));
  ASSERT_NE(past, nullptr);  // made, but nothing is inserted past the end
  json::Node* node = array.node();
  // Three elements remain: the inserted dictionary, the size that was moved up and the appended
  // array. Nothing stands for index 9.
  EXPECT_EQ(json::write(node, false, 0), R"([{},{"__h":2,"__w":1},[]])");
  json::releaseNode(node);
}

// The array's own array getters, reached through the platform layer's
// operations, give arrays of this layer: a host-typed value in an existing
// or a newly inserted inner array is recognised at once.
TEST_F(HostPersistent, InnerArraysRecogniseHostTypedValuesThroughThePlatformOperations) {
  struct Row {
    const char* name;
    const char* json;
    // The function takes and returns the platform layer's type, so a row can reach this layer's
    // getters only through virtual calls, as platform code would.
    std::function<plat::PersistentArray*(plat::PersistentArray&)> inner;
  };
  const Row rows[] = {
      {"existing", R"([[]])", [](plat::PersistentArray& a) { return a.getArray(0); }},
      {"got or inserted, existing", R"([[]])", [](plat::PersistentArray& a) { return a.getOrInsertArray(0); }},
      {"got or inserted, new", R"([])", [](plat::PersistentArray& a) { return a.getOrInsertArray(0); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    aip::PersistentArray outer(json::parse(row.json));
    std::unique_ptr<plat::PersistentArray> inner(row.inner(outer));
    ASSERT_NE(inner, nullptr);
    // The static type is the platform's array, so only the cast shows which class was really made.
    // A platform array here would not know the host's kinds of value.
    EXPECT_NE(dynamic_cast<aip::PersistentArray*>(inner.get()), nullptr);
    aip::PersistentPoint added(aip::Point(1, 2), std::string());
    ASSERT_TRUE(inner->add(&added));
    // The point is read back through the same inner wrapper it was added to, without going through
    // the outer array again.
    std::unique_ptr<plat::PersistentData> point(inner->item(0));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->typeCode(), aip::kPersistentPointCode);
    // Fetching the inner array anew from the outer one shows that the point reached the stored
    // values and not just the first wrapper. For the row that starts from an empty array, it also
    // shows that the new inner array was really inserted at index 0.
    std::unique_ptr<aip::PersistentArray> again(outer.getTypedArray(0));
    ASSERT_NE(again, nullptr);
    std::unique_ptr<aip::PersistentPoint> read(again->getPoint(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->value().x, 1);
    EXPECT_EQ(read->value().y, 2);
  }
}

TEST_F(HostPersistent, RemovingAMemberGivesItsRecognisedWrapper) {
  auto dict = dictionaryOf(R"({"at":{"__x":1,"__y":2}})");
  // The removed value lives on in the wrapper, which the caller now owns, while the key is gone
  // from the dictionary. The wrapper is chosen by the value's keys, just as when reading.
  std::unique_ptr<plat::PersistentData> removed(dict->remove("at"));
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->typeCode(), aip::kPersistentPointCode);
  EXPECT_EQ(dict->item("at"), nullptr);
}

// The host array replaces the platform array's array getters in their own
// slots, and its kinds follow the platform array's operations, the typed
// dictionary between the colour and the font.
TEST(HostPersistentTables, TheArraysOperationsComeInTheirOrder) {
  using qdntest::slotOf;
  // Equal slots mean that this getter overrides the platform's one. If its parameters changed, it
  // would get a slot of its own, and calls through the platform type would reach the platform's
  // version again. The cast picks the getter that takes a uint32_t and returns this layer's array.
  EXPECT_EQ(slotOf(static_cast<aip::PersistentArray* (aip::PersistentArray::*)(uint32_t)>(&aip::PersistentArray::getArray)),
            slotOf(&plat::PersistentArray::getArray));
  EXPECT_EQ(slotOf(&aip::PersistentArray::getOrInsertArray), slotOf(&plat::PersistentArray::getOrInsertArray));
  // The expected run starts in the slot right after getOrInsertString, the platform array's last
  // operation. Each kind takes two slots, the getter first and then its inserting partner. Virtual
  // functions get their slots in the order of declaration, so moving one in the class, or adding
  // one between the two layers, breaks this check.
  qdntest::expectSlotsInOrder(slotOf(&plat::PersistentArray::getOrInsertString) + 1,
                              {
                                  QDN_SLOT(aip::PersistentArray, getArtboardPoint),
                                  QDN_SLOT(aip::PersistentArray, getOrInsertArtboardPoint),
                                  QDN_SLOT(aip::PersistentArray, getArtboardRect),
                                  QDN_SLOT(aip::PersistentArray, getOrInsertArtboardRect),
                                  QDN_SLOT(aip::PersistentArray, getArtColor),
                                  QDN_SLOT(aip::PersistentArray, getOrInsertArtColor),
                                  QDN_SLOT(aip::PersistentArray, getColor),
                                  QDN_SLOT(aip::PersistentArray, getOrInsertColor),
                                  QDN_SLOT(aip::PersistentArray, getTypedDictionary),
                                  QDN_SLOT(aip::PersistentArray, getOrInsertTypedDictionary),
                                  QDN_SLOT(aip::PersistentArray, getFont),
                                  QDN_SLOT(aip::PersistentArray, getOrInsertFont),
                                  QDN_SLOT(aip::PersistentArray, getMatrix),
                                  QDN_SLOT(aip::PersistentArray, getOrInsertMatrix),
                                  QDN_SLOT(aip::PersistentArray, getPoint),
                                  QDN_SLOT(aip::PersistentArray, getOrInsertPoint),
                                  QDN_SLOT(aip::PersistentArray, getRect),
                                  QDN_SLOT(aip::PersistentArray, getOrInsertRect),
                                  QDN_SLOT(aip::PersistentArray, getSize),
                                  QDN_SLOT(aip::PersistentArray, getOrInsertSize),
                              });
}

// The host preferences file's typed operations follow the platform file's
// own, the typed dictionary between the colour and the font.
TEST(HostPersistentTables, ThePreferencesFilesOperationsComeInTheirOrder) {
  using qdntest::slotOf;
  // Here the run opens with the typed array pair, which the host array's list does not have: there
  // the array getters sit in the platform's slots, while the preferences file adds new ones behind
  // getOrAddString.
  qdntest::expectSlotsInOrder(slotOf(&plat::Preferences::getOrAddString) + 1,
                              {
                                  QDN_SLOT(aip::Preferences, getTypedArray),
                                  QDN_SLOT(aip::Preferences, getOrAddTypedArray),
                                  QDN_SLOT(aip::Preferences, getArtboardPoint),
                                  QDN_SLOT(aip::Preferences, getOrAddArtboardPoint),
                                  QDN_SLOT(aip::Preferences, getArtboardRect),
                                  QDN_SLOT(aip::Preferences, getOrAddArtboardRect),
                                  QDN_SLOT(aip::Preferences, getArtColor),
                                  QDN_SLOT(aip::Preferences, getOrAddArtColor),
                                  QDN_SLOT(aip::Preferences, getColor),
                                  QDN_SLOT(aip::Preferences, getOrAddColor),
                                  QDN_SLOT(aip::Preferences, getTypedDictionary),
                                  QDN_SLOT(aip::Preferences, getOrAddTypedDictionary),
                                  QDN_SLOT(aip::Preferences, getFont),
                                  QDN_SLOT(aip::Preferences, getOrAddFont),
                                  QDN_SLOT(aip::Preferences, getMatrix),
                                  QDN_SLOT(aip::Preferences, getOrAddMatrix),
                                  QDN_SLOT(aip::Preferences, getPoint),
                                  QDN_SLOT(aip::Preferences, getOrAddPoint),
                                  QDN_SLOT(aip::Preferences, getRect),
                                  QDN_SLOT(aip::Preferences, getOrAddRect),
                                  QDN_SLOT(aip::Preferences, getSize),
                                  QDN_SLOT(aip::Preferences, getOrAddSize),
                              });
}

// The host dictionary's typed dictionaries are the platform dictionary's
// own getDictionary and getOrAddDictionary slots; its kinds follow the
// platform dictionary's operations with no typed dictionary pair among them.
TEST(HostPersistentTables, TheDictionarysOperationsComeInTheirOrder) {
  using qdntest::slotOf;
  // The typed dictionaries come out of the platform's own slots, so code that holds only the
  // platform type also gets a dictionary of this layer.
  EXPECT_EQ(slotOf(&aip::PersistentDictionary::getDictionary), slotOf(&plat::PersistentDictionary::getDictionary));
  EXPECT_EQ(slotOf(&aip::PersistentDictionary::getOrAddDictionary),
            slotOf(&plat::PersistentDictionary::getOrAddDictionary));
  // The answer -1 stands for a function without a slot. These two are not virtual, and making them
  // so would push the later operations out of their places.
  EXPECT_EQ(slotOf(&aip::PersistentDictionary::getTypedDictionary), -1);
  EXPECT_EQ(slotOf(&aip::PersistentDictionary::getOrAddTypedDictionary), -1);
  // With no slots for a typed dictionary pair, getFont follows directly on getOrAddColor. This is
  // where the order differs from the array and the preferences file, so their lists cannot be
  // copied here.
  qdntest::expectSlotsInOrder(slotOf(&plat::PersistentDictionary::getOrAddString) + 1,
                              {
                                  QDN_SLOT(aip::PersistentDictionary, getTypedArray),
                                  QDN_SLOT(aip::PersistentDictionary, getOrAddTypedArray),
                                  QDN_SLOT(aip::PersistentDictionary, getArtboardPoint),
                                  QDN_SLOT(aip::PersistentDictionary, getOrAddArtboardPoint),
                                  QDN_SLOT(aip::PersistentDictionary, getArtboardRect),
                                  QDN_SLOT(aip::PersistentDictionary, getOrAddArtboardRect),
                                  QDN_SLOT(aip::PersistentDictionary, getArtColor),
                                  QDN_SLOT(aip::PersistentDictionary, getOrAddArtColor),
                                  QDN_SLOT(aip::PersistentDictionary, getColor),
                                  QDN_SLOT(aip::PersistentDictionary, getOrAddColor),
                                  QDN_SLOT(aip::PersistentDictionary, getFont),
                                  QDN_SLOT(aip::PersistentDictionary, getOrAddFont),
                                  QDN_SLOT(aip::PersistentDictionary, getMatrix),
                                  QDN_SLOT(aip::PersistentDictionary, getOrAddMatrix),
                                  QDN_SLOT(aip::PersistentDictionary, getPoint),
                                  QDN_SLOT(aip::PersistentDictionary, getOrAddPoint),
                                  QDN_SLOT(aip::PersistentDictionary, getRect),
                                  QDN_SLOT(aip::PersistentDictionary, getOrAddRect),
                                  QDN_SLOT(aip::PersistentDictionary, getSize),
                                  QDN_SLOT(aip::PersistentDictionary, getOrAddSize),
                              });
}

}  // namespace qdnaipPersistentTest
}  // namespace
