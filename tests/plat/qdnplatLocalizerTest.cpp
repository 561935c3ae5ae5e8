// Localised text tables.

#include "qdnplatLocalizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace qdnplatLocalizerTest {

using qdn::plat::Locale;
using qdn::plat::Localizer;

// Exercises a table that files texts by key and then by numeric locale. A lookup takes the text of
// the locale asked for and, when that locale has no entry, the text of the table's default locale;
// with neither it answers an empty string. Each test fills a table of its own whose default starts
// as kDefault, so nothing carries over from one test to the next.
const Locale kDefault = 210;

TEST(LocalizerTest, LookupFallsBackToTheDefaultLocaleOnly) {
  Localizer table(kDefault);
  table.addString("OK", kDefault, "OK");
  table.addString("OK", 300, "Okay");
  table.addString("Blank", 300, "");
  // Stored so that a wrong fallback would show: if the empty text for 300 counted as missing, the
  // lookup would answer "not this".
  table.addString("Blank", kDefault, "not this");
  table.addString("Only300", 300, "x");

  struct Row {
    const char* name;
    const char* key;
    Locale locale;
    const char* expected;
  };
  const std::vector<Row> rows = {
      {"own text", "OK", 300, "Okay"},
      {"default locale asked directly", "OK", kDefault, "OK"},
      {"no text: the default locale's", "OK", 470, "OK"},
      {"an empty own text does not fall back", "Blank", 300, ""},
      {"key never added", "Cancel", kDefault, ""},
      {"no own text and none for the default", "Only300", 470, ""},
      {"keys are case-sensitive", "ok", kDefault, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(table.lookup(row.key, row.locale), row.expected);
  }
}

TEST(LocalizerTest, AddingTwiceKeepsTheSecondTextAsTheOnlyEntry) {
  Localizer table(kDefault);
  table.addString("Yes", 140, "Ja");
  table.addString("Yes", 140, "Jawohl");
  EXPECT_EQ(table.lookup("Yes", 140), "Jawohl");
  // The lookup alone could not tell a replaced text from a second entry that hides the first; the
  // size of the inner map can.
  Localizer::LocaleTexts* texts = table.stringsForKey("Yes");
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts->size(), 1u);
}

TEST(LocalizerTest, RemovingTheDefaultTextEndsTheFallback) {
  Localizer table(kDefault);
  table.addString("No", kDefault, "No");
  table.addString("No", 240, "Non");
  EXPECT_TRUE(table.removeString("No", kDefault));
  EXPECT_EQ(table.lookup("No", 300), "");
  EXPECT_EQ(table.lookup("No", 240), "Non");
}

TEST(LocalizerTest, RemovingWhatIsNotStoredAnswersFalseAndKeepsTheKey) {
  Localizer table(kDefault);
  EXPECT_FALSE(table.removeString("Never", kDefault));
  EXPECT_EQ(table.stringsForKey("Never"), nullptr);

  table.addString("Known", 100, "x");
  // Kept across the removals below, to show that the key goes on with the very same inner map and
  // not with a new one.
  Localizer::LocaleTexts* texts = table.stringsForKey("Known");
  EXPECT_FALSE(table.removeString("Known", 110));
  EXPECT_EQ(table.lookup("Known", 100), "x");
  // The inner map outlives its last text.
  EXPECT_TRUE(table.removeString("Known", 100));
  EXPECT_EQ(table.stringsForKey("Known"), texts);
  EXPECT_TRUE(texts->empty());
  EXPECT_FALSE(table.removeString("Known", 100));
}

TEST(LocalizerTest, ChangingTheDefaultLocaleChangesOnlyLaterFallbacks) {
  Localizer table(kDefault);
  EXPECT_EQ(table.defaultLocale(), kDefault);
  table.addString("Cancel", kDefault, "Cancel");
  table.addString("Cancel", 240, "Annuler");
  EXPECT_EQ(table.lookup("Cancel", 300), "Cancel");
  table.setDefaultLocale(240);
  EXPECT_EQ(table.defaultLocale(), 240);
  // Locale 300 has no text of its own, so its answer moves from 210's to 240's, while 210 still
  // finds its own.
  EXPECT_EQ(table.lookup("Cancel", 300), "Annuler");
  EXPECT_EQ(table.lookup("Cancel", kDefault), "Cancel");
  EXPECT_EQ(table.stringsForKey("Cancel")->size(), 2u);
}

// A table that records the removals its own operations make.
class RecordingLocalizer : public Localizer {
 public:
  RecordingLocalizer() : Localizer(kDefault) {}
  // Notes the call and then lets the base do the removal, so the table behaves as usual while its
  // calls are recorded.
  bool removeString(const std::string& key, Locale locale) override {
    removals.push_back(key + "/" + std::to_string(locale));
    return Localizer::removeString(key, locale);
  }
  std::vector<std::string> removals;
};

TEST(LocalizerTest, ReplacingATextGoesThroughTheSubclassRemoval) {
  RecordingLocalizer table;
  table.addString("OK", 300, "OK");
  // A first text has nothing to replace, so no removal may be recorded yet.
  EXPECT_TRUE(table.removals.empty());
  table.addString("OK", 300, "オーケー");
  EXPECT_EQ(table.removals, std::vector<std::string>{"OK/300"});
  EXPECT_EQ(table.lookup("OK", 300), "オーケー");
}

}  // namespace qdnplatLocalizerTest
}  // namespace
