// The font preference over the simulated host's fonts: empty handles, get and
// get-or-add, faces the host does not have and sizes that are missing.

#include "qdncoreFontPref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "qdnTestCorePlugin.h"
#include "qdnaipFont.h"
#include "qdnaipIllustrator.h"
#include "qdnaipPersistentValues.h"
#include "qdncoreArrayPref.h"
#include "qdncoreDictionaryPref.h"
#include "qdncoreFont.h"
#include "qdncoreHostValuePrefs.h"
#include "qdnjsonText.h"
#include "vhHost.h"

namespace {
namespace qdncoreFontPrefTest {

using namespace qdn;

class FontPrefTest : public qdntest::CorePlugin {
 protected:
  // The public font of the host's font of that name.
  static core::Font hostFont(const std::string& name) {
    aip::Font* found = aip::Illustrator::instance()->fontNamed(name, qdntest::NoRefusal());
    core::Font font(found);
    aip::releaseFont(found);
    return font;
  }
  static std::string nameOf(const core::FontPref& pref) {
    std::unique_ptr<core::Font> font = pref.font();
    return font ? font->name() : std::string("none");
  }
};

TEST_F(FontPrefTest, AnEmptyHandleHasNoFontAndSizeZero) {
  core::FontPref empty;
  EXPECT_EQ(empty.font(), nullptr);
  EXPECT_EQ(empty.fontSize(), 0.0);
  EXPECT_FALSE(empty.setFont(hostFont("Serif")));
  EXPECT_FALSE(empty.setFontSize(10));
  EXPECT_EQ(empty.dataType(), core::PrefTypeNone);
  // A handle over a point behaves as empty.
  std::unique_ptr<core::PrefData> point(core::prefDataFromJSON(R"({"__x":1,"__y":2})"));
  core::FontPref other(*point);
  EXPECT_EQ(other.font(), nullptr);
  EXPECT_EQ(other.fontSize(), 0.0);
  EXPECT_FALSE(other.setFontSize(3));
  EXPECT_EQ(other.dataType(), core::PrefTypePoint);
}

TEST_F(FontPrefTest, AFontAndItsSizeAreKeptInADictionaryAndAnArray) {
  core::DictionaryPref dict;
  core::FontPref face;
  ASSERT_TRUE(dict.getOrAddFontPref("face", hostFont("Serif"), 9.5, face));
  EXPECT_EQ(nameOf(face), "Serif");
  EXPECT_EQ(face.fontSize(), 9.5);
  EXPECT_EQ(face.jsonText(), R"({"__face":"Serif","__size":9.5})");
  EXPECT_TRUE(face.setFont(hostFont("Verdana")));
  EXPECT_TRUE(face.setFontSize(11));
  core::FontPref found;
  ASSERT_TRUE(dict.getFontPref("face", found));
  EXPECT_EQ(nameOf(found), "Verdana");
  EXPECT_EQ(found.fontSize(), 11);
  EXPECT_FALSE(found.setFont(core::Font()));
  EXPECT_EQ(found.dataType(), core::PrefTypeFont);

  // An empty font stores the host's default font.
  core::ArrayPref array;
  ASSERT_TRUE(array.getOrAddFontPref(0, core::Font(), 14, face));
  EXPECT_EQ(array.jsonText(), R"([{"__face":"Sans","__size":14}])");
  core::PointPref point;
  EXPECT_FALSE(array.getPointPref(0, point));
}

TEST_F(FontPrefTest, StoredFacesAndSizesAreReadAsTheHostHasThem) {
  struct Row {
    const char* stored;
    const char* font;
    double size;
  };
  const Row rows[] = {
      {R"({"__face":"No Such Face","__size":14})", "Sans", 14},
      {R"({"__face":"Serif"})", "Serif", 12},
      {R"({"__face":"verdana","__size":8})", "Verdana", 8},
      {R"({"__face":7,"__size":8})", "Sans", 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    // The stored object as the host bridge wraps it (an object without
    // "__size" is no font to the containers' key tests).
    std::unique_ptr<core::PrefData> stored(
        core::prefDataFromPersistent(new aip::PersistentFont(json::parse(row.stored))));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->dataType(), core::PrefTypeFont);
    core::FontPref font(*stored);
    EXPECT_EQ(nameOf(font), row.font);
    EXPECT_EQ(font.fontSize(), row.size);
  }
  // Read from a dictionary, a face the host does not have is its default
  // font with the stored size.
  std::unique_ptr<core::PrefData> stored(core::prefDataFromJSON(R"({"f":{"__face":"Gone","__size":7.5}})"));
  core::DictionaryPref dict(*stored);
  core::FontPref font;
  ASSERT_TRUE(dict.getFontPref("f", font));
  EXPECT_EQ(nameOf(font), "Sans");
  EXPECT_EQ(font.fontSize(), 7.5);
  EXPECT_EQ(font.jsonText(), R"({"__face":"Gone","__size":7.5})");
}

// A face or size member of another JSON kind keeps its value: the write
// answers false.
TEST_F(FontPrefTest, AMemberOfAnotherKindRefusesItsWrite) {
  std::unique_ptr<core::PrefData> stored(core::prefDataFromJSON(R"({"f":{"__face":7,"__size":"big"}})"));
  core::DictionaryPref dict(*stored);
  core::FontPref font;
  ASSERT_TRUE(dict.getFontPref("f", font));
  EXPECT_FALSE(font.setFont(hostFont("Serif")));
  EXPECT_FALSE(font.setFontSize(10));
  EXPECT_EQ(dict.jsonText(), R"({"f":{"__face":7,"__size":"big"}})");
}

// Each host function a font's storing calls, refused at each of its calls
// alone: raised, or false, with the stored values as they were, or the
// clean answer and values; never a font stored without its name.
TEST_F(FontPrefTest, AFontWhoseNameTheHostRefusesIsNeverStored) {
  const SPErr refused = SPFourCC("FAIL");
  const core::Font tahoma = hostFont("Tahoma");
  struct Row {
    const char* what;
    std::function<bool(core::DictionaryPref&, core::FontPref&)> store;
  };
  const Row rows[] = {
      {"a font set", [&](core::DictionaryPref&, core::FontPref& saved) { return saved.setFont(tahoma); }},
      {"a new value of a font",
       [&](core::DictionaryPref& dict, core::FontPref&) {
         core::FontPref made;
         return dict.getOrAddFontPref("new", tahoma, 10, made);
       }},
      {"a new value of the default font",
       [&](core::DictionaryPref& dict, core::FontPref&) {
         core::FontPref made;
         return dict.getOrAddFontPref("new", core::Font(), 10, made);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The user's saved font, and the clean answer.
    auto run = [&](bool& answer) {
      core::DictionaryPref dict;
      core::FontPref saved;
      EXPECT_TRUE(dict.getOrAddFontPref("saved", hostFont("Serif"), 9.5, saved));
      const std::string before = dict.jsonText();
      host().clearLog();
      answer = row.store(dict, saved);
      return std::make_pair(before, dict.jsonText());
    };
    bool cleanAnswer = false;
    const auto [before, clean] = run(cleanAnswer);
    EXPECT_TRUE(cleanAnswer);
    EXPECT_NE(clean, before);
    std::vector<std::pair<vhost::SuiteCall, size_t>> called;
    for (const vhost::SuiteCall& call : host().calls())
      if (std::find_if(called.begin(), called.end(), [&](const auto& seen) { return seen.first == call; }) ==
          called.end())
        called.emplace_back(call, host().callCount(call.suite, call.version, call.function));
    EXPECT_FALSE(called.empty());
    for (const auto& [call, calls] : called) {
      for (size_t nth = 0; nth < calls; ++nth) {
        SCOPED_TRACE(call.suite + "/" + std::to_string(call.function) + " call " + std::to_string(nth + 1));
        core::DictionaryPref dict;
        core::FontPref saved;
        ASSERT_TRUE(dict.getOrAddFontPref("saved", hostFont("Serif"), 9.5, saved));
        host().failFunction(call.suite, call.version, call.function, refused, 1, static_cast<int>(nth));
        bool answer = false;
        bool raised = false;
        try {
          answer = row.store(dict, saved);
        } catch (const ai::Error& error) {
          raised = true;
          EXPECT_EQ(error.code(), refused);
        }
        host().clearFailures();
        if (raised || !answer) {
          EXPECT_EQ(dict.jsonText(), before);
          EXPECT_EQ(nameOf(saved), "Serif");
        } else {
          EXPECT_EQ(dict.jsonText(), clean);
        }
      }
    }
  }
}

}  // namespace qdncoreFontPrefTest
}  // namespace
