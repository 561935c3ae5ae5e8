// The geometry and colour preferences: empty handles, handles of another
// kind, get and get-or-add in a file, a dictionary and an array, what the
// stored objects hold, and writes that a stored object cannot take.

#include "qdncoreHostValuePrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "qdnTestCoreRegistry.h"
#include "qdnTestSupport.h"
#include "qdnaipArtColor.h"
#include "qdncoreArrayPref.h"
#include "qdncoreBoolPref.h"
#include "qdncoreDictionaryPref.h"
#include "qdncorePreferences.h"

namespace {
namespace qdncoreHostValuePrefsTest {

using namespace qdn;
using core::PrefData;

// Puts eight kinds of geometry and colour preference through a file, a dictionary and an array,
// and compares both the values read back and the exact JSON text kept. One template runs the cycle
// for a single kind through member pointers, and a second calls it for the eight kinds, so a
// container test supplies little more than the container and a way to make keys. The remaining
// tests take handles on their own: empty ones, ones over a value of another kind, pairs over one
// object, and writes that succeed only in part. The fixture keeps a core registry alive around
// each test body.
core::ArtboardRect artboardRect(double x, double y, double width, double height) {
  core::ArtboardRect rect;
  rect.origin = core::ArtboardPoint(x, y);
  rect.size = core::Size(width, height);
  return rect;
}

// All six members are assigned, so the result does not depend on what the default constructor
// sets. The arguments run in the same order as the stored keys, from `__a` to `__ty`.
core::TransformMatrix matrix(double a, double b, double c, double d, double tx, double ty) {
  core::TransformMatrix m;
  m.a = a;
  m.b = b;
  m.c = c;
  m.d = d;
  m.tx = tx;
  m.ty = ty;
  return m;
}

// One kind through the typed operations of a container: a get-or-add with a
// default makes the stored object `made`; a second get-or-add with another
// default finds it; a write through the first handle is read by a get as
// `written`; a get of another kind refuses it.
template <class Pref, class Container, class Key, class GetOrAdd, class Get, class Value>
void checkKind(Container& container, Key key, GetOrAdd getOrAdd, Get get, const Value& first, const Value& second,
               const std::string& made, const std::string& written) {
  Pref added;
  // A failed ASSERT returns from this function only. The calling test carries on with its next
  // kind, which is why each call there has its own trace.
  ASSERT_TRUE((container.*getOrAdd)(key, first, added));
  EXPECT_TRUE(added.value() == first);
  EXPECT_EQ(added.jsonText(), made);
  Pref again;
  ASSERT_TRUE((container.*getOrAdd)(key, second, again));
  // Equality here means that both handles stand over the same stored object. It is checked before
  // the write below, so a match of values alone is not mistaken for it.
  EXPECT_TRUE(again == added);
  // The second default must be ignored: the key already holds this kind, so `first` is still the
  // value.
  EXPECT_TRUE(again.value() == first);
  EXPECT_TRUE(added.setValue(second));
  // A fresh handle does the reading, so the new value has to come from the container and not from
  // anything kept in `added`.
  Pref found;
  ASSERT_TRUE((container.*get)(key, found));
  EXPECT_TRUE(found.value() == second);
  EXPECT_EQ(found.jsonText(), written);
  // The key now holds an object, so asking for a Boolean under it must fail rather than convert.
  core::BoolPref flag;
  EXPECT_FALSE(container.getBoolPref(key, flag));
}

// These members sort between `__c4` and `__type`, so the text can be spliced into the middle of an
// expected art colour. The expected texts list keys in sorted order, whatever order the value was
// given in.
const char* const kNoneMembers = R"("__customFlags":1,"__customName":"","__customTint":1,"__customType":0)";

// Every kind in the container, under the keys that `keyAt` gives for 0 to 7.
template <class Container, class Key>
void checkEveryKind(Container& c, std::function<Key(int)> keyAt) {
  using C = Container;
  {
    // Each block has its own braces so that its trace ends with it and does not label the failures
    // of the next kind.
    SCOPED_TRACE("artboard point");
    // The numbers used, such as -4.5 and 0.25, are exact in binary, so both the comparison of
    // values and that of the text can be exact.
    checkKind<core::ArtboardPointPref>(c, keyAt(0), &C::getOrAddArtboardPointPref, &C::getArtboardPointPref,
                                       core::ArtboardPoint(3, -4.5), core::ArtboardPoint(-1, 0.25),
                                       R"({"__abx":3,"__aby":-4.5})", R"({"__abx":-1,"__aby":0.25})");
  }
  {
    SCOPED_TRACE("artboard rectangle");
    // Sorted keys put the height before the width: a size of 3 by 4 is expected as
    // `"__h":4,"__w":3`. The second value has a negative width and height, which must be stored as
    // given and not normalised.
    checkKind<core::ArtboardRectPref>(
        c, keyAt(1), &C::getOrAddArtboardRectPref, &C::getArtboardRectPref, artboardRect(1, 2, 3, 4),
        artboardRect(-5, 6, -7, -8), R"({"__aborigin":{"__abx":1,"__aby":2},"__absize":{"__h":4,"__w":3}})",
        R"({"__aborigin":{"__abx":-5,"__aby":6},"__absize":{"__h":-8,"__w":-7}})");
  }
  {
    SCOPED_TRACE("colour");
    // The constructor takes red, green, blue and opacity, while the text is sorted as b, g, o, r.
    // Four different components in the first value would show up any two that were swapped.
    checkKind<core::ColorPref>(c, keyAt(2), &C::getOrAddColorPref, &C::getColorPref, core::Color(0.25, 0.5, 1, 0.75),
                               core::Color(1, 0, 0.5, 1), R"({"__b":1,"__g":0.5,"__o":0.75,"__r":0.25})",
                               R"({"__b":0.5,"__g":0,"__o":1,"__r":1})");
  }
  {
    SCOPED_TRACE("matrix");
    checkKind<core::TransformMatrixPref>(c, keyAt(3), &C::getOrAddTransformMatrixPref, &C::getTransformMatrixPref,
                                         matrix(2, 0.5, -0.5, 3, 10, -20), matrix(1, 0, 0, -1, 0.5, 7),
                                         R"({"__a":2,"__b":0.5,"__c":-0.5,"__d":3,"__tx":10,"__ty":-20})",
                                         R"({"__a":1,"__b":0,"__c":0,"__d":-1,"__tx":0.5,"__ty":7})");
  }
  {
    SCOPED_TRACE("point");
    // The second point also fixes the number format: 1e6 is written as 1000000, without an
    // exponent.
    checkKind<core::PointPref>(c, keyAt(4), &C::getOrAddPointPref, &C::getPointPref, core::Point(3, 4),
                               core::Point(-0.5, 1e6), R"({"__x":3,"__y":4})", R"({"__x":-0.5,"__y":1000000})");
  }
  {
    SCOPED_TRACE("rectangle");
    // A rectangle is stored as two nested objects, origin and size. The width of -30 and height of
    // -40.5 must come back unchanged.
    checkKind<core::RectPref>(c, keyAt(5), &C::getOrAddRectPref, &C::getRectPref, core::Rect(-1, 2, -30, -40.5),
                              core::Rect(0, 0, 5, 6), R"({"__origin":{"__x":-1,"__y":2},"__size":{"__h":-40.5,"__w":-30}})",
                              R"({"__origin":{"__x":0,"__y":0},"__size":{"__h":6,"__w":5}})");
  }
  {
    SCOPED_TRACE("size");
    checkKind<core::SizePref>(c, keyAt(6), &C::getOrAddSizePref, &C::getSizePref, core::Size(0.125, 7),
                              core::Size(-2, 0), R"({"__h":7,"__w":0.125})", R"({"__h":0,"__w":-2})");
  }  {
    SCOPED_TRACE("art colour");
    // The first colour has four components and is stored with `__type` 1; the second is a single
    // grey value with `__type` 0. Writing grey over the first must also clear the components it
    // does not use: `__c2` to `__c4` go from 0.5, 0.75 and 1 to 0.
    checkKind<core::ArtColorPref>(c, keyAt(7), &C::getOrAddArtColorPref, &C::getArtColorPref,
                                  core::ArtColor(aip::ArtColor(0.25, 0.5, 0.75, 1)), core::ArtColor(0.5),
                                  R"({"__c1":0.25,"__c2":0.5,"__c3":0.75,"__c4":1,)" + std::string(kNoneMembers) +
                                      R"(,"__type":1})",
                                  R"({"__c1":0.5,"__c2":0,"__c3":0,"__c4":0,)" + std::string(kNoneMembers) +
                                      R"(,"__type":0})");
  }

}

std::string keyOf(int index) { return "k" + std::to_string(index); }
// The array is addressed by `uint32_t`, so the plain int counter is converted here to give the key
// type that the array's operations take.
uint32_t indexOf(int index) { return static_cast<uint32_t>(index); }

class HostValuePrefsTest : public ::testing::Test {
 protected:
  // As a fixture member it is built before the test body and destroyed after it, so it outlives
  // the handles that a test holds as locals.
  qdntest::CoreRegistry registry;
};

// An empty handle of the class answers `empty` and refuses a write.
template <class Pref, class Value>
void checkEmpty(const char* name, const Value& empty, const Value& other) {
  SCOPED_TRACE(name);
  Pref handle;
  // The typed read must work with no record behind the handle and give the kind's own default,
  // which is not always all zeros.
  EXPECT_TRUE(handle.value() == empty);
  EXPECT_FALSE(handle.setValue(other));
  // The refused write must not have given the handle a record of its own, so it still counts as
  // empty and has no type and no text.
  EXPECT_TRUE(handle.isEmpty());
  EXPECT_EQ(handle.dataType(), core::PrefTypeNone);
  EXPECT_EQ(handle.jsonText(), "");
}

TEST_F(HostValuePrefsTest, EmptyHandlesAnswerTheirEmptyValueAndRefuseWrites) {
  checkEmpty<core::ArtboardPointPref>("artboard point", core::ArtboardPoint(0, 0), core::ArtboardPoint(1, 1));
  checkEmpty<core::ArtboardRectPref>("artboard rectangle", artboardRect(0, 0, 0, 0), artboardRect(1, 1, 1, 1));
  // The empty colour is black at full opacity, so its last component is 1 and not 0.
  checkEmpty<core::ColorPref>("colour", core::Color(0, 0, 0, 1), core::Color(1, 1, 1, 1));
  // The empty matrix is the identity, so a and d are 1 and the rest are 0.
  checkEmpty<core::TransformMatrixPref>("matrix", matrix(1, 0, 0, 1, 0, 0), matrix(2, 0, 0, 2, 0, 0));
  checkEmpty<core::PointPref>("point", core::Point(0, 0), core::Point(1, 1));
  checkEmpty<core::RectPref>("rectangle", core::Rect(0, 0, 0, 0), core::Rect(1, 1, 1, 1));
  checkEmpty<core::SizePref>("size", core::Size(0, 0), core::Size(1, 1));
  checkEmpty<core::ArtColorPref>("art colour", core::ArtColor(0.0), core::ArtColor::black());
  // The colour type is checked by itself, so an empty art colour has to be grey and not merely
  // compare equal to it.
  EXPECT_EQ(core::ArtColorPref().value().colorType(), core::ArtColorTypeGray);
}

TEST_F(HostValuePrefsTest, AColourHandleOverAPointReadsBlackAndRefusesWrites) {
  std::unique_ptr<PrefData> stored(core::prefDataFromJSON(R"({"__x":1,"__y":2})"));
  ASSERT_NE(stored, nullptr);
  core::ColorPref colour(*stored);
  // The type comes from the stored value, not from the class of the handle, so a colour handle
  // over a point reports a point.
  EXPECT_EQ(colour.dataType(), core::PrefTypePoint);
  EXPECT_TRUE(colour.value() == core::Color(0, 0, 0, 1));
  EXPECT_FALSE(colour.setValue(core::Color(1, 0, 0, 1)));
  // The refused write must leave the point as it was, with no colour members added to it.
  EXPECT_EQ(stored->jsonText(), R"({"__x":1,"__y":2})");
}

TEST_F(HostValuePrefsTest, TheFactoryGivesEachKindItsClass) {
  // The choice rests on the keys present. An extra key does not stop an object from being a point,
  // as the row with `other` shows, but a missing one does: `__x` without `__y` is a plain
  // dictionary.
  const std::pair<const char*, core::PrefType> rows[] = {
      {R"({"__abx":1,"__aby":2})", core::PrefTypeArtboardPoint},
      {R"({"__aborigin":{"__abx":1,"__aby":2},"__absize":{"__w":1,"__h":2}})", core::PrefTypeArtboardRect},
      {R"({"__r":1,"__g":0,"__b":0,"__o":1})", core::PrefTypeColor},
      {R"({"__a":1,"__b":0,"__c":0,"__d":1,"__tx":0,"__ty":0})", core::PrefTypeTransformMatrix},
      {R"({"__x":1,"__y":2,"other":3})", core::PrefTypePoint},
      {R"({"__origin":{"__x":1,"__y":2},"__size":{"__w":1,"__h":2}})", core::PrefTypeRect},
      {R"({"__w":1,"__h":2})", core::PrefTypeSize},
      {R"({"__c1":0,"__c2":0,"__c3":0,"__c4":0,"__type":6,"__customFlags":1,"__customName":"","__customTint":1,)"
       R"("__customType":0})", core::PrefTypeArtColor},
      {R"({"__x":1})", core::PrefTypeDictionary},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    std::unique_ptr<PrefData> made(core::prefDataFromJSON(row.first));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->dataType(), row.second);
  }
}

TEST_F(HostValuePrefsTest, EveryKindIsKeptInAFile) {
  qdntest::TempDir dir;
  core::Preferences prefs;
  ASSERT_TRUE(prefs.load(dir.path() + "\\Preferences"));
  // Key is spelled out because it cannot be deduced from a plain function passed as a
  // `std::function`. The values are read back through the same Preferences object; nothing here
  // saves and reloads the file.
  checkEveryKind<core::Preferences, std::string>(prefs, keyOf);
}

TEST_F(HostValuePrefsTest, EveryKindIsKeptInADictionary) {
  core::DictionaryPref dict;
  // A default-made dictionary preference is usable at once, unlike a default-made point or colour
  // handle, which is empty.
  ASSERT_FALSE(dict.isEmpty());
  checkEveryKind<core::DictionaryPref, std::string>(dict, keyOf);
  // Eight keys for eight kinds: the second get-or-add of each cycle found its entry and added
  // nothing.
  EXPECT_EQ(dict.keys(), (std::vector<std::string>{"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7"}));
}

TEST_F(HostValuePrefsTest, EveryKindIsKeptInAnArray) {
  core::ArrayPref array;
  ASSERT_FALSE(array.isEmpty());
  // The indices rise from 0 to 7, so each kind's first get-or-add is at the current end of the
  // array and appends there. The second, at the same index, finds what was added.
  checkEveryKind<core::ArrayPref, uint32_t>(array, indexOf);
  EXPECT_EQ(array.count(), 8u);
  // An index past the end takes nothing.
  core::PointPref point;
  // With eight elements, index 8 would be the next free place. Index 9 would leave a gap, so the
  // call fails and the handle stays empty.
  EXPECT_FALSE(array.getOrAddPointPref(9, core::Point(1, 1), point));
  EXPECT_TRUE(point.isEmpty());
}

// Where a key holds another kind, a file and a dictionary keep it and the new
// value stands alone; an array puts the new value in front of it.
TEST_F(HostValuePrefsTest, AKeyHoldingAnotherKindKeepsIt) {
  std::unique_ptr<PrefData> stored(core::prefDataFromJSON(R"({"p":{"__w":1,"__h":2}})"));
  core::DictionaryPref dict(*stored);
  core::PointPref point;
  // The call succeeds although `p` holds a size. The handle gets a point of its own that is not in
  // the dictionary, so true does not mean that the value was filed under the key.
  ASSERT_TRUE(dict.getOrAddPointPref("p", core::Point(5, 6), point));
  EXPECT_TRUE(point.value() == core::Point(5, 6));
  EXPECT_TRUE(point.setValue(core::Point(7, 8)));
  // Neither the default 5, 6 nor the later write of 7, 8 reaches the dictionary; the size is still
  // there, and so the get below finds no point.
  EXPECT_EQ(dict.jsonText(), R"({"p":{"__h":2,"__w":1}})");
  EXPECT_FALSE(dict.getPointPref("p", point));

  std::unique_ptr<PrefData> list(core::prefDataFromJSON(R"([{"__w":1,"__h":2}])"));
  core::ArrayPref array(*list);
  // Index 0 holds a size, so the new point is inserted there and the size moves to index 1.
  // Indices noted before such a call may be out of date after it.
  ASSERT_TRUE(array.getOrAddPointPref(0, core::Point(5, 6), point));
  EXPECT_EQ(array.jsonText(), R"([{"__x":5,"__y":6},{"__h":2,"__w":1}])");
  core::SizePref size;
  EXPECT_TRUE(array.getSizePref(1, size));
}

TEST_F(HostValuePrefsTest, TwoPointHandlesOfOneObjectSeeEachOthersWrites) {
  core::DictionaryPref dict;
  core::PointPref first;
  core::PointPref second;
  ASSERT_TRUE(dict.getOrAddPointPref("at", core::Point(1, 2), first));
  ASSERT_TRUE(dict.getPointPref("at", second));
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(first.setValue(core::Point(3, 4)));
  // Each handle must read through to the shared object on every call. One that kept its own copy
  // of the value would still answer 1, 2 here.
  EXPECT_TRUE(second.value() == core::Point(3, 4));
  EXPECT_TRUE(second.setValue(core::Point(-5, 6)));
  EXPECT_TRUE(first.value() == core::Point(-5, 6));
}

// A write that a stored member of another JSON kind cannot take answers
// false; the members that could be stored are stored.
TEST_F(HostValuePrefsTest, AWriteThatAMemberOfAnotherKindCannotTakeAnswersFalse) {
  struct Row {
    const char* name;
    const char* stored;
    // Builds a temporary handle of the row's kind over the stored value and writes through it, so
    // that rows of different kinds can share one table.
    std::function<bool(PrefData&)> write;
    const char* after;
  };
  // In the point row `__x` is text and stays "left", while `__y` becomes 4. In the rectangle row
  // the size lacks `__h`, so that whole object is left alone and only the origin changes. In the
  // last row the origin's `__aby` cannot be written, yet the size after it still is: a failed
  // member does not stop the rest.
  const Row rows[] = {
      {"point", R"({"__x":"left","__y":2})",
       [](PrefData& h) { return core::PointPref(h).setValue(core::Point(3, 4)); }, R"({"__x":"left","__y":4})"},
      {"colour", R"({"__r":0,"__g":0,"__b":0,"__o":[1]})",
       [](PrefData& h) { return core::ColorPref(h).setValue(core::Color(1, 0.5, 0.25, 0.5)); },
       R"({"__b":0.25,"__g":0.5,"__o":[1],"__r":1})"},
      {"matrix", R"({"__a":1,"__b":0,"__c":0,"__d":1,"__tx":0,"__ty":true})",
       [](PrefData& h) { return core::TransformMatrixPref(h).setValue(matrix(2, 0, 0, 2, 5, 6)); },
       R"({"__a":2,"__b":0,"__c":0,"__d":2,"__tx":5,"__ty":true})"},
      {"rectangle, size of another kind", R"({"__origin":{"__x":1,"__y":2},"__size":{"__w":5}})",
       [](PrefData& h) { return core::RectPref(h).setValue(core::Rect(7, 8, 9, 10)); },
       R"({"__origin":{"__x":7,"__y":8},"__size":{"__w":5}})"},
      {"artboard rectangle, origin member of another kind",
       R"({"__aborigin":{"__abx":1,"__aby":"top"},"__absize":{"__w":5,"__h":6}})",
       [](PrefData& h) { return core::ArtboardRectPref(h).setValue(artboardRect(7, 8, 9, 10)); },
       R"({"__aborigin":{"__abx":7,"__aby":"top"},"__absize":{"__h":10,"__w":9}})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<PrefData> stored(core::prefDataFromJSON(row.stored));
    ASSERT_NE(stored, nullptr);
    // False does not mean that nothing changed: the write is not undone, and the text compared
    // next shows the members that were stored.
    EXPECT_FALSE(row.write(*stored));
    EXPECT_EQ(stored->jsonText(), row.after);
  }
}

}  // namespace qdncoreHostValuePrefsTest
}  // namespace
