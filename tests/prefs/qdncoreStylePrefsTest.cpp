// The style preferences: the objects they write and what they read from
// stored objects, how the typed operations tell them from dictionaries, and
// writes that a stored object cannot take.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "qdnTestCoreRegistry.h"
#include "qdnTestSupport.h"
#include "qdnaipArtColor.h"
#include "qdnaipPersistent.h"
#include "qdncoreArrayPref.h"
#include "qdncoreDictionaryPref.h"
#include "qdncoreNumberPref.h"
#include "qdncorePreferences.h"
#include "qdncoreStringPref.h"
#include "qdncoreStylePrefs.h"

namespace {
namespace qdncoreStylePrefsTest {

using namespace qdn;
using core::PrefData;

// The count is kept as given and not derived from the list, so a test can ask for four dashes with
// two lengths, or for a negative count. The list is written without a bound check, so pass at most
// six lengths, the number sameDash compares.
core::DashStyle dash(int16_t count, std::initializer_list<double> lengths, double offset) {
  core::DashStyle d;
  d.count = count;
  int i = 0;
  for (double length : lengths) d.lengths[i++] = length;
  d.offset = offset;
  return d;
}

// Cap and join are plain integers so that a test can pass one with no named constant, such as 115.
// The other members are fixed at values unlike the defaults, so a member lost on the way shows up
// in a comparison.
core::StrokeStyle stroke(int32_t cap, int32_t join) {
  core::StrokeStyle s;
  s.color = core::ArtColor(0.5);
  s.overprint = true;
  s.width = 2.5;
  s.dash = dash(2, {3, 1}, 0.5);
  s.cap = cap;
  s.join = join;
  s.miterLimit = 4;
  return s;
}

// The art colour members as the host bridge writes them, after "__c1" to
// "__c4".
std::string colour(const char* components, int type) {
  // The expected texts are compared character by character, so the members stand here in the
  // alphabetical order in which they are written.
  return std::string("{") + components +
         R"(,"__customFlags":1,"__customName":"","__customTint":1,"__customType":0,"__type":)" + std::to_string(type) +
         "}";
}
// A default-made colour is written with type 6 and four zero components, while ArtColor(0.5) is
// written with type 0 and its value in the first component.
const std::string kNone = colour(R"("__c1":0,"__c2":0,"__c3":0,"__c4":0)", 6);
const std::string kGrayHalf = colour(R"("__c1":0.5,"__c2":0,"__c3":0,"__c4":0)", 0);

// All six lengths are compared, even those past the count, so a read that leaves a stray value in
// an unused slot fails too.
bool sameDash(const core::DashStyle& a, const core::DashStyle& b) {
  for (int i = 0; i < 6; ++i)
    if (a.lengths[i] != b.lengths[i]) return false;
  return a.count == b.count && a.offset == b.offset;
}

// Numbers are compared exactly, with no tolerance, so a value that loses digits on its way through
// the stored text counts as different.
bool sameStroke(const core::StrokeStyle& a, const core::StrokeStyle& b) {
  return a.color == b.color && a.overprint == b.overprint && a.width == b.width && sameDash(a.dash, b.dash) &&
         a.cap == b.cap && a.join == b.join && a.miterLimit == b.miterLimit;
}

// The registry is a fixture member, so it exists before a test body starts and outlives every
// handle the body declares.
class StylePrefsTest : public ::testing::Test {
 protected:
  qdntest::CoreRegistry registry;
};

TEST_F(StylePrefsTest, EachStyleIsWrittenWithAllItsKeys) {
  // Only two flags are raised, one at the top level and one inside the nested dash map, so the
  // expected text shows that each lands under its own key.
  core::StrokeStyle::Map strokeMap;
  strokeMap.width = true;
  strokeMap.dash.lengths[1] = true;
  core::PathStyle path;
  path.fillPaint = true;
  path.fill.color = core::ArtColor(0.5);
  path.evenOdd = true;
  path.resolution = 300;
  struct Row {
    const char* name;
    // Returns a new object that the loop below takes over and deletes.
    std::function<PrefData*()> make;
    std::string written;
  };
  const Row rows[] = {
      {"dash, count 9",
       [] {
         // A style has room for six lengths, so a count of 9 is written as 6, with all six.
         return new core::DashStylePref(dash(9, {1, 2, 3, 4, 5, 6}, 0), "d");
       },
       R"({"__ct":6,"__lens":[1,2,3,4,5,6],"__off":0})"},
      {"dash, count -3",
       [] {
         // The sign of the count is dropped on writing: -3 becomes 3, and only the lengths 1, 2
         // and 3 are stored.
         return new core::DashStylePref(dash(-3, {1, 2, 3, 4, 5, 6}, 1.5), "d");
       },
       R"({"__ct":3,"__lens":[1,2,3],"__off":1.5})"},
      {"dash map", [] { return new core::DashStyleMapPref(core::DashStyle::Map(), "m"); },
       R"({"__ctKn":false,"__lensKn":[false,false,false,false,false,false],"__offKn":false})"},
      {"fill", [] { return new core::FillStylePref(core::FillStyle(), "f"); },
       R"({"__col":)" + kNone + R"(,"__oprnt":false})"},
      {"fill map", [] { return new core::FillStyleMapPref(core::FillStyle::Map(true), "f"); },
       R"({"__colKn":true,"__oprntKn":true})"},
      {"stroke, round cap, bevel join",
       [] { return new core::StrokeStylePref(stroke(core::StrokeCapRound, core::StrokeJoinBevel), "s"); },
       R"({"__cap":"round","__col":)" + kGrayHalf +
           R"(,"__dash":{"__ct":2,"__lens":[3,1],"__off":0.5},"__jn":"bevel","__ml":4,"__oprnt":true,"__w":2.5})"},
      {"stroke, cap 115", [] { return new core::StrokeStylePref(stroke(115, core::StrokeJoinMiter), "s"); },
       R"({"__cap":"","__col":)" + kGrayHalf +
           R"(,"__dash":{"__ct":2,"__lens":[3,1],"__off":0.5},"__jn":"miter","__ml":4,"__oprnt":true,"__w":2.5})"},
      {"stroke map", [&] { return new core::StrokeStyleMapPref(strokeMap, "s"); },
       R"({"__capKn":false,"__colKn":false,"__dashKn":{"__ctKn":false,"__lensKn":[false,true,false,false,false,)"
       R"(false],"__offKn":false},"__jnKn":false,"__mlKn":false,"__oprntKn":false,"__wKn":true})"},
      {"path", [&] { return new core::PathStylePref(path, "p"); },
       R"({"__eo":true,"__f":{"__col":)" + kGrayHalf +
           R"(,"__oprnt":false},"__res":300,"__s":{"__cap":"butt",)"
           R"("__col":)" +
           kNone +
           R"(,"__dash":{"__ct":0,"__lens":[],"__off":0},"__jn":"miter","__ml":0,)"
           R"("__oprnt":false,"__w":0},"__uf":true,"__us":false})"},
      {"path map", [] { return new core::PathStyleMapPref(core::PathStyle::Map(), "p"); },
       R"({"__eoKn":false,"__fKn":{"__colKn":false,"__oprntKn":false},"__resKn":false,"__sKn":{"__capKn":false,)"
       R"("__colKn":false,"__dashKn":{"__ctKn":false,"__lensKn":[false,false,false,false,false,false],)"
       R"("__offKn":false},"__jnKn":false,"__mlKn":false,"__oprntKn":false,"__wKn":false},"__ufKn":false,)"
       R"("__usKn":false})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<PrefData> made(row.make());
    // Comparing the whole text also pins the key order and the number format, such as 300 without
    // a fraction. Changing either breaks this line even if the values still read back.
    EXPECT_EQ(made->jsonText(), row.written);
    // What is written is taken for the class that wrote it.
    std::unique_ptr<PrefData> read(core::prefDataFromJSON(row.written));
    ASSERT_NE(read, nullptr);
    // The parsed text names no class, so the type has to be recognised from the object's members.
    // A changed key or member kind can therefore make a stored style read as something else.
    EXPECT_EQ(read->dataType(), made->dataType());
  }
  core::DashStylePref named(core::DashStyle(), "name");
  EXPECT_EQ(named.key(), "name");
}

TEST_F(StylePrefsTest, StoredDashStylesReadAsTheirFieldsAllow) {
  struct Row {
    const char* stored;
    core::DashStyle read;
  };
  // In order: missing lengths stay at 0 while the count remains 4; a count of 8 is cut to 6; a
  // negative count is kept but reads no lengths, unlike on writing, where the sign is dropped; a
  // missing count reads as 0 and hides the lengths; a text among the lengths reads as 0 without
  // shifting the 3 after it; and 65537 wraps to 1 in 16 bits (65537 - 65536), while a text offset
  // reads as 0.
  const Row rows[] = {
      {R"({"__ct":4,"__lens":[5,10],"__off":2})", dash(4, {5, 10}, 2)},
      {R"({"__ct":8,"__lens":[1,2,3,4,5,6,7,8],"__off":0})", dash(6, {1, 2, 3, 4, 5, 6}, 0)},
      {R"({"__ct":-2,"__lens":[1,2],"__off":0})", dash(-2, {}, 0)},
      {R"({"__lens":[1,2],"__off":3})", dash(0, {}, 3)},
      {R"({"__ct":3,"__lens":[1,"two",3],"__off":0})", dash(3, {1, 0, 3}, 0)},
      {R"({"__ct":65537,"__lens":[7],"__off":"x"})", dash(1, {7}, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    std::unique_ptr<PrefData> stored(core::prefDataFromJSON(row.stored));
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(sameDash(core::DashStylePref(*stored).value(), row.read));
  }
}

TEST_F(StylePrefsTest, StoredStrokesReadOnlyTheExactCapAndJoinTexts) {
  struct Row {
    const char* cap;
    const char* join;
    int32_t capRead;
    int32_t joinRead;
  };
  // Matching is exact in case and spacing. Any other text falls back to 100, which is butt for a
  // cap and miter for a join.
  const Row rows[] = {
      {"round", "round", 110, 110}, {"proj", "bevel", 120, 120},   {"butt", "miter", 100, 100},
      {"Round", "", 100, 100},      {" round", "BEVEL", 100, 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cap) + "/" + row.join);
    core::StrokeStylePref made(core::StrokeStyle(), "s");
    // The dictionary handle is a second view of the same object, so texts set through it are what
    // made.value() reads below. This puts in texts that the stroke's own setter would not write.
    core::DictionaryPref members(made);
    core::StringPref text;
    ASSERT_TRUE(members.getStringPref("__cap", text));
    text.setValue(row.cap);
    // Reusing the handle points it at the join; the cap text set before stays in the object.
    ASSERT_TRUE(members.getStringPref("__jn", text));
    text.setValue(row.join);
    EXPECT_EQ(made.value().cap, row.capRead);
    EXPECT_EQ(made.value().join, row.joinRead);
  }
  // Going from number to text there is no fallback: an unknown number gives empty text, not "butt"
  // or "miter". A join of -1 is thus stored as "" and comes back as 100.
  const std::pair<int32_t, std::string> caps[] = {{100, "butt"}, {110, "round"}, {120, "proj"}, {115, ""}, {0, ""}};
  for (const auto& cap : caps) EXPECT_EQ(core::__strokeCapText(cap.first), cap.second);
  const std::pair<int32_t, std::string> joins[] = {{100, "miter"}, {110, "round"}, {120, "bevel"}, {-1, ""}};
  for (const auto& join : joins) EXPECT_EQ(core::__strokeJoinText(join.first), join.second);
}

TEST_F(StylePrefsTest, AStoredPathStyleMissingMembersReadsTheirDefaults) {
  // No "__res", and a number where the fill should be.
  core::PathStylePref made(core::PathStyle(), "p");
  core::DictionaryPref members(made);
  PrefData* removed = nullptr;  // each remove deletes what it held
  ASSERT_TRUE(members.remove("__res", removed));
  ASSERT_TRUE(members.remove("__f", removed));
  // Nothing follows to delete the fill from the last remove, so the test does it here.
  delete removed;
  core::NumberPref number;
  // The key was freed just above, so this puts the number 3 where a fill object is expected.
  members.getOrAddIntNumberPref("__f", 3, number);
  const core::PathStyle read = made.value();
  // The default resolution is 800, not zero, so a missing member must not be read as 0.
  EXPECT_EQ(read.resolution, 800);
  EXPECT_EQ(read.fill.color.colorType(), core::ArtColorTypeNone);
  EXPECT_FALSE(read.fill.overprint);
}

TEST_F(StylePrefsTest, AFullPathStyleComesBackFromAFileUnchanged) {
  core::PathStyle path;
  path.fillPaint = true;
  // These components have no exact binary form, so the equality check after loading also tests
  // that enough digits are saved.
  path.fill.color = core::ArtColor(aip::ArtColor(0.1, 0.2, 0.3, 0.4));
  path.fill.overprint = true;
  path.strokePaint = true;
  path.stroke = stroke(core::StrokeCapProjecting, core::StrokeJoinRound);
  // Six lengths fill every slot, leaving none that could match merely by being at its default.
  path.stroke.dash = dash(6, {1, 2, 3, 4, 5, 6}, 0.25);
  path.evenOdd = true;
  path.resolution = 1200;
  qdntest::TempDir dir;
  const std::string file = dir.path() + "\\Preferences";
  {
    // This object is gone before the file is loaded again, so the values found later can only have
    // come from the file.
    core::Preferences prefs;
    // Nothing has been saved under this path yet, and load is still expected to succeed.
    ASSERT_TRUE(prefs.load(file));
    core::PathStylePref stored;
    ASSERT_TRUE(prefs.getOrAddPathStylePref("path", path, stored));
    ASSERT_TRUE(prefs.save(file));
  }
  core::Preferences prefs;
  ASSERT_TRUE(prefs.load(file));
  core::PathStylePref found;
  ASSERT_TRUE(prefs.getPathStylePref("path", found));
  const core::PathStyle read = found.value();
  EXPECT_EQ(read.fillPaint, true);
  EXPECT_TRUE(read.fill.color == path.fill.color);
  EXPECT_EQ(read.fill.overprint, true);
  EXPECT_EQ(read.strokePaint, true);
  EXPECT_TRUE(sameStroke(read.stroke, path.stroke));
  EXPECT_EQ(read.evenOdd, true);
  EXPECT_EQ(read.resolution, 1200);
}

// The gets tell a style from a dictionary; the style form of get-or-add
// refuses a key or index that holds another kind.
TEST_F(StylePrefsTest, StylesAreToldFromDictionariesAndOtherKinds) {
  const std::string stored = R"({"dash":{"__ct":1,"__lens":[2],"__off":0},"n":1})";
  std::unique_ptr<PrefData> held(core::prefDataFromJSON(stored));
  core::DictionaryPref dict(*held);
  core::DictionaryPref plain;
  // A style is stored as a JSON object but is a kind of its own, so the plain dictionary get
  // refuses it.
  EXPECT_FALSE(dict.getDictionaryPref("dash", plain));
  core::DashStylePref found;
  ASSERT_TRUE(dict.getDashStylePref("dash", found));
  EXPECT_EQ(found.value().lengths[0], 2);
  core::DashStyleMapPref map;
  // A dash and its map are separate kinds as well, although both describe the same fields.
  EXPECT_FALSE(dict.getDashStyleMapPref("dash", map));
  core::DashStylePref again;
  // The key already holds a dash, so the default passed in is ignored and the stored one, with
  // length 2, is returned.
  ASSERT_TRUE(dict.getOrAddDashStylePref("dash", core::DashStyle(), again));
  EXPECT_TRUE(again == found);

  // A number: refused in a dictionary, a file and an array, which keep it.
  core::DashStylePref refused;
  EXPECT_FALSE(dict.getOrAddDashStylePref("n", dash(1, {1}, 0), refused));
  EXPECT_TRUE(refused.isEmpty());
  // The refusal must leave the number in place, neither replaced nor removed.
  EXPECT_EQ(dict.jsonText(), R"({"dash":{"__ct":1,"__lens":[2],"__off":0},"n":1})");
  qdntest::TempDir dir;
  core::Preferences prefs;
  ASSERT_TRUE(prefs.load(dir.path() + "\\Preferences"));
  core::NumberPref number;
  ASSERT_TRUE(prefs.getOrAddIntNumberPref("n", 1, number));
  EXPECT_FALSE(prefs.getOrAddDashStylePref("n", core::DashStyle(), refused));
  std::unique_ptr<PrefData> list(core::prefDataFromJSON("[1]"));
  core::ArrayPref array(*list);
  EXPECT_FALSE(array.getOrAddDashStylePref(0, core::DashStyle(), refused));
  EXPECT_EQ(array.jsonText(), "[1]");

  // Absent: added; in an array at the end only.
  core::ArrayPref empty;
  core::DashStylePref appended;
  ASSERT_TRUE(empty.getOrAddDashStylePref(0, dash(1, {4}, 0), appended));
  EXPECT_EQ(empty.jsonText(), R"([{"__ct":1,"__lens":[4],"__off":0}])");
  // The array now has one element, so only index 1 would append; index 3 would leave a gap.
  EXPECT_FALSE(empty.getOrAddDashStylePref(3, core::DashStyle(), refused));
  core::FillStylePref fill;
  ASSERT_TRUE(prefs.getOrAddFillStylePref("fill", core::FillStyle(), fill));
  EXPECT_TRUE(prefs.getFillStylePref("fill", fill));
  core::StrokeStylePref notAStroke;
  EXPECT_FALSE(prefs.getStrokeStylePref("fill", notAStroke));
  // JSON null is kept: the new style stays outside.
  std::unique_ptr<PrefData> withNull(core::prefDataFromJSON(R"({"x":null})"));
  core::DictionaryPref nulls(*withNull);
  core::StrokeStyleMapPref outside;
  // True here means that the handle is usable, not that the dictionary changed. The value is
  // reachable only through this handle.
  ASSERT_TRUE(nulls.getOrAddStrokeStyleMapPref("x", core::StrokeStyle::Map(true), outside));
  EXPECT_TRUE(outside.value().cap);
  EXPECT_EQ(nulls.jsonText(), R"({"x":null})");
}

TEST_F(StylePrefsTest, SettingAStrokeReplacesItsDashAndUpdatesTheRestInPlace) {
  core::StrokeStylePref made(stroke(core::StrokeCapButt, core::StrokeJoinMiter), "s");
  core::DictionaryPref members(made);
  // Both handles are taken before the write, so that the checks below can tell a member updated in
  // place from one that was replaced.
  core::DashStylePref oldDash;
  ASSERT_TRUE(members.getDashStylePref("__dash", oldDash));
  core::NumberPref width;
  ASSERT_TRUE(members.getNumberPref("__w", width));

  core::StrokeStyle next = stroke(core::StrokeCapRound, core::StrokeJoinRound);
  next.width = 7;
  next.dash = dash(1, {9}, 0);
  ASSERT_TRUE(made.setValue(next));
  EXPECT_TRUE(sameStroke(made.value(), next));
  EXPECT_EQ(width.doubleValue(), 7);  // the same member, written
  core::DashStylePref newDash;
  ASSERT_TRUE(members.getDashStylePref("__dash", newDash));
  EXPECT_FALSE(newDash == oldDash);  // a new object
  // The old dash keeps its count of 2, while the stroke now has 1. A dash handle held across
  // setValue therefore shows the former style and has to be fetched again.
  EXPECT_EQ(oldDash.value().count, 2);
}

TEST_F(StylePrefsTest, AnEmptyHandleReadsTheDefaultsAndRefusesWrites) {
  core::FillStylePref fill;
  EXPECT_TRUE(fill.isEmpty());
  // The type comes from the handle's class, not from the data, so it is known even when there is
  // no data.
  EXPECT_EQ(fill.dataType(), core::PrefTypeFillStyle);
  EXPECT_EQ(fill.value().color.colorType(), core::ArtColorTypeNone);
  EXPECT_FALSE(fill.setValue(core::FillStyle()));
  EXPECT_EQ(core::PathStylePref().value().resolution, 800);
  // A style handle over a value of another kind.
  std::unique_ptr<PrefData> number(core::prefDataFromJSON("3"));
  // Building the handle does not check the kind of the value: it reports a dash style over the
  // number 3, and only the write finds that there is no object to fill.
  core::DashStylePref overNumber(*number);
  EXPECT_EQ(overNumber.dataType(), core::PrefTypeDashStyle);
  EXPECT_FALSE(overNumber.setValue(dash(1, {1}, 0)));
  EXPECT_EQ(number->jsonText(), "3");
}

// A member of another JSON kind keeps what it held: the write answers false,
// and the members that could be written are.
TEST_F(StylePrefsTest, AWriteThatAMemberOfAnotherKindCannotTakeAnswersFalse) {
  struct Row {
    const char* name;
    const char* stored;
    // Each row wraps the stored value in the handle class it tests, which lets one loop cover
    // three styles.
    std::function<bool(PrefData&)> write;
    std::string after;
  };
  // Each write goes member by member. In the first row the count becomes 2 and the offset 1,
  // though the lengths remain a text. In the last, every member but the cap is absent and gets
  // added, while the cap keeps its number 1.
  const Row rows[] = {
      {"dash lengths a text", R"({"__ct":1,"__lens":"none","__off":0})",
       [](PrefData& h) {
         return core::DashStylePref(h).setValue(dash(2, {3, 4}, 1));
       },
       R"({"__ct":2,"__lens":"none","__off":1})"},
      {"fill colour a number", R"({"__col":5,"__oprnt":false})",
       [](PrefData& h) {
         core::FillStyle fill;
         fill.overprint = true;
         return core::FillStylePref(h).setValue(fill);
       },
       R"({"__col":5,"__oprnt":true})"},
      {"stroke cap a number", R"({"__cap":1})",
       [](PrefData& h) { return core::StrokeStylePref(h).setValue(stroke(core::StrokeCapRound, 100)); },
       R"({"__cap":1,"__col":)" + kGrayHalf +
           R"(,"__dash":{"__ct":2,"__lens":[3,1],"__off":0.5},"__jn":"miter","__ml":4,"__oprnt":true,"__w":2.5})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<PrefData> stored(core::prefDataFromJSON(row.stored));
    ASSERT_NE(stored, nullptr);
    // False does not mean that nothing changed, so a caller cannot take it as a sign that the old
    // style is intact.
    EXPECT_FALSE(row.write(*stored));
    EXPECT_EQ(stored->jsonText(), row.after);
  }
}

// A nested object read through the adopting constructor shares the record
// already registered for its node.
TEST_F(StylePrefsTest, AdoptingAStoredObjectSharesItsRegisteredRecord) {
  core::StrokeStylePref made(core::StrokeStyle(), "s");
  core::DictionaryPref members(made);
  core::DashStylePref dashHandle;
  // This handle registers the record for the nested dash, and it stays alive while the same node
  // is adopted below.
  ASSERT_TRUE(members.getDashStylePref("__dash", dashHandle));
  plat::PersistentData* nested = core::DictionaryPref(made).__container()->getDictionary("__dash");
  ASSERT_NE(nested, nullptr);
  // The constructor takes the pointer by reference, owns what it points to from here on and sets
  // it to null, so the caller must not delete it.
  core::DashStylePref adopted(nested);
  EXPECT_EQ(nested, nullptr);  // deleted: the registered record has its own
  EXPECT_TRUE(adopted == dashHandle);
  // Equal handles could still have separate records, so the record itself is compared as well.
  EXPECT_EQ(adopted.__record(), dashHandle.__record());

  // The constructor needs a pointer variable it can clear, so null is passed through one; it
  // yields an empty handle.
  plat::PersistentData* none = nullptr;
  core::DashStylePref empty(none);
  EXPECT_TRUE(empty.isEmpty());
}

}  // namespace qdncoreStylePrefsTest
}  // namespace
