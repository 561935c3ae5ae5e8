// Host fonts: interned wrappers of host font keys.

#include "qdnaipFont.h"

#include <IAIUnicodeString.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnaipPluginGlobals.h"
#include "vhApplication.h"
#include "vhTextEngine.h"

namespace {

using qdn::aip::Font;

// The tests take counted wrappers by font key, by text engine font or as the default font, and
// check them against the simulated host and the plug-in's font registry. Each wrapper answered
// carries a reference that the test gives back with releaseFont, so a wrapper returned twice is
// released twice.
class FontTest : public qdntest::TestHost {
 protected:
  vhost::Application& app() { return vhost::Application::instance(); }
  // Looks only at globals that already exist, so that asking does not create them; with none
  // there, no key counts as registered.
  bool registered(AIFontKey key) {
    qdn::aip::PluginGlobals* globals = qdn::aip::existingPluginGlobals();
    return globals && globals->fonts.contains(key);
  }
};

TEST_F(FontTest, OneWrapperPerKeyReleasedWithItsLastReference) {
  const AIFontKey key = app().fontAt(3);
  Font* first = qdn::aip::fontForKey(key);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->handle(), key);
  EXPECT_EQ(first->refCount(), 1);
  Font* second = qdn::aip::fontForKey(key);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->refCount(), 2);
  EXPECT_EQ(qdn::aip::retainFont(first), first);
  EXPECT_EQ(first->refCount(), 3);

  // Three references are out: two from fontForKey and one from retainFont. Two releases bring the
  // count from 3 to 1, which keeps the key registered; the third ends it.
  qdn::aip::releaseFont(first);
  qdn::aip::releaseFont(first);
  EXPECT_TRUE(registered(key));
  qdn::aip::releaseFont(first);
  EXPECT_FALSE(registered(key));

  // The old entry is gone, so the same key starts again with a count of 1. The pointers first and
  // second must no longer be used here.
  Font* fresh = qdn::aip::fontForKey(key);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->refCount(), 1);
  EXPECT_TRUE(registered(key));
  qdn::aip::releaseFont(fresh);
  EXPECT_FALSE(registered(key));
}

TEST_F(FontTest, NullsMakeNothing) {
  EXPECT_EQ(qdn::aip::fontForKey(nullptr), nullptr);
  EXPECT_EQ(qdn::aip::fontOfTextFont(nullptr), nullptr);
  EXPECT_EQ(qdn::aip::retainFont(nullptr), nullptr);
  qdn::aip::releaseFont(nullptr);
  qdn::aip::PluginGlobals* globals = qdn::aip::existingPluginGlobals();
  // Either state will do: no globals made yet, or globals with an empty registry.
  EXPECT_TRUE(!globals || globals->fonts.empty());
  EXPECT_TRUE(host().calls().empty());
}

TEST_F(FontTest, NamesComeInUtf8AndUpToTheLimit) {
  // The limit is 4095 bytes of name. The entry at index 3 has 4098 and comes back without its
  // "XYZ", equal to the entry at index 2.
  const std::string longest(4095, 'W');
  app().setFonts({"Sans", "Grüne Schrift ☂", longest, longest + "XYZ", ""}, 0);
  struct Row {
    int index;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {0, "Sans"},
      {1, "Grüne Schrift ☂"},
      {2, longest},
      {3, longest},  // cut to the limit
      {4, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    Font* font = qdn::aip::fontForKey(app().fontAt(row.index));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(qdntest::NoRefusal()), row.expected);
    EXPECT_EQ(font->postScriptName(), row.expected);
    qdn::aip::releaseFont(font);
  }
}

// The name asked with a place for the refusal is ""; the PostScript name,
// asked without one, raises the refusal rather than answer "".
TEST_F(FontTest, AFailedNameIsEmptyWhereItsRefusalIsKeptAndRaisedElsewhere) {
  Font* font = qdn::aip::fontForKey(app().fontAt(0));
  // No number of refusals is given, so the failure stands for both name questions below.
  host().failFunction("AI Font Suite", 6, 48, kSPBadParameterError);
  AIErr refused = kNoErr;
  EXPECT_EQ(font->name(&refused), "");
  EXPECT_EQ(refused, kSPBadParameterError);
  // Forgets the call made by name(), so that the check after the throw can be met by
  // postScriptName's own call alone.
  host().clearLog();
  EXPECT_THROW(font->postScriptName(), ai::Error);
  EXPECT_TRUE(host().wasCalled("AI Font Suite", 6, 48));
  qdn::aip::releaseFont(font);
}

TEST_F(FontTest, TextEngineFontsLeadBackToTheSameWrapper) {
  Font* font = qdn::aip::fontForKey(app().fontAt(5));
  const AITextFontRef textFont = font->textFontRef();
  ASSERT_NE(textFont, nullptr);
  // The text engine's counted font of that key, one reference the caller's.
  vhost::TextEngine& engine = vhost::TextEngine::instance();
  const auto* object = engine.find<vhost::TextEngine::Font>(textFont);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->font, app().fontAt(5));
  // This reference belongs to the text engine's count, apart from the wrapper's, and is given back
  // through engine.release.
  EXPECT_EQ(engine.refCount(textFont), 1);
  Font* back = qdn::aip::fontOfTextFont(textFont);
  EXPECT_EQ(back, font);
  // fontOfTextFont adds a reference even when it finds an existing wrapper, hence the two releases
  // that follow.
  EXPECT_EQ(font->refCount(), 2);
  qdn::aip::releaseFont(back);
  qdn::aip::releaseFont(font);
  engine.release(textFont);

  // A reference the host refuses to look up: raised with the host's code,
  // never read as no font.
  _t_AITextFontOpaque stranger;
  try {
    qdn::aip::fontOfTextFont(&stranger);
    ADD_FAILURE() << "a refused lookup answered";
  } catch (const ai::Error& error) {
    EXPECT_EQ(error.code(), kSPBadParameterError);
  }
  EXPECT_TRUE(host().wasCalled("AI Font Suite", 6, 27));
  // Null is a plain "no font" and raises nothing, unlike the unknown reference above.
  EXPECT_EQ(qdn::aip::fontOfTextFont(nullptr), nullptr);
}

TEST_F(FontTest, TheDefaultFontIsTheHostsSpecialIndex) {
  app().setFonts({"Serif", "Sans", "Mono"}, 2);
  AIErr refused = kNoErr;
  Font* font = qdn::aip::defaultFont(&refused);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->handle(), app().fontAt(2));
  EXPECT_EQ(font->name(&refused), "Mono");
  EXPECT_EQ(refused, kNoErr);
  qdn::aip::releaseFont(font);

  host().failFunction("AI Font Suite", 6, 17, kSPBadParameterError);
  // Reset so that the code checked below must come from this call.
  refused = kNoErr;
  EXPECT_EQ(qdn::aip::defaultFont(&refused), nullptr);
  EXPECT_EQ(refused, kSPBadParameterError);
}

TEST_F(FontTest, FontInformationIsTheHosts) {
  const AIFontKey key = app().fontAt(1);
  // The key points to the host's own font record, so writing here changes what the host will
  // answer.
  key->info.kind = 2;
  key->info.script = 14;
  Font* font = qdn::aip::fontForKey(key);
  AIFontInfo info{};
  // The answer is the caller's own structure, filled in and returned by reference.
  EXPECT_EQ(&font->fontInfo(info), &info);
  EXPECT_EQ(info.kind, 2);
  EXPECT_EQ(info.script, 14);
  qdn::aip::releaseFont(font);
}

TEST_F(FontTest, OrFlagsAddsBits) {
  int32_t flags = 0x11;
  // 0x11 | 0x106 is 0x117: the bits already set stay, and the result is the variable passed in,
  // not a copy.
  int32_t& result = qdn::aip::orFlags(flags, 0x106);
  EXPECT_EQ(&result, &flags);
  EXPECT_EQ(flags, 0x117);
}

}  // namespace
