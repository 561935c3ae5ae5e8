// Host-typed persistent values over the simulated host: stored, saved,
// loaded and recognised again; completed when wrapped; fonts resolved among
// the host's fonts.

#include "qdnaipPersistentValues.h"

#include <AIColor.h>
#include <AICustomColor.h>
#include <AIFont.h>
#include <IAIUnicodeString.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "qdnTestPlugin.h"
#include "qdnaipFont.h"
#include "qdnaipIllustrator.h"
#include "qdnaipPersistent.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipPrefs.h"
#include "qdnjsonText.h"
#include "qdnplatFiles.h"
#include "vhApplication.h"
#include "vhDocument.h"
#include "vhHost.h"

extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {
namespace qdnaipPersistentValuesTest {

using namespace qdn;

class PersistentValuesTest : public qdntest::TestPlugin {
 protected:
  std::unique_ptr<aip::Preferences> load() { return std::unique_ptr<aip::Preferences>(aip::loadPreferences(path)); }
  // The dictionary over the parsed object text.
  static std::unique_ptr<aip::PersistentDictionary> dictionaryOf(const std::string& text) {
    return std::make_unique<aip::PersistentDictionary>(json::parse(text));
  }
  // The compact text of the wrapper's node.
  static std::string textOf(const plat::PersistentData& value) {
    json::Node* node = value.node();
    const std::string text = json::write(node, false, 0);
    json::releaseNode(node);
    return text;
  }
  static size_t fontWrappers() {
    aip::PluginGlobals* globals = aip::existingPluginGlobals();
    return globals ? globals->fonts.size() : 0;
  }

  qdntest::TempDir dir;
  const std::string path = dir.path() + "\\Preferences";
};

// Each kind made from a host value under a key, saved, loaded, recognised
// and read back equal.
TEST_F(PersistentValuesTest, EveryKindComesBackFromTheFileAsItWasStored) {
  struct Row {
    const char* key;
    std::function<void(aip::Preferences&)> store;
    std::function<void(aip::Preferences&)> check;
    const char* stored;  // the member as the file holds it
  };
  const Row rows[] = {
      {"abPoint", [](aip::Preferences& p) { delete p.getOrAddArtboardPoint("abPoint", aip::ArtboardPoint(3, -4.5)); },
       [](aip::Preferences& p) {
         std::unique_ptr<aip::PersistentArtboardPoint> v(p.getArtboardPoint("abPoint"));
         ASSERT_NE(v, nullptr);
         EXPECT_EQ(v->value(), aip::ArtboardPoint(3, -4.5));
       },
       R"({"__abx":3,"__aby":-4.5})"},
      {"abRect",
       [](aip::Preferences& p) {
         delete p.getOrAddArtboardRect("abRect", aip::ArtboardRect(aip::ArtboardPoint(1, 2), aip::Size(-3, 4)));
       },
       [](aip::Preferences& p) {
         std::unique_ptr<aip::PersistentArtboardRect> v(p.getArtboardRect("abRect"));
         ASSERT_NE(v, nullptr);
         EXPECT_EQ(v->value().origin, aip::ArtboardPoint(1, 2));
         EXPECT_EQ(v->value().size.width, -3);
         EXPECT_EQ(v->value().size.height, 4);
       },
       R"({"__aborigin":{"__abx":1,"__aby":2},"__absize":{"__h":4,"__w":-3}})"},
      {"colour", [](aip::Preferences& p) { delete p.getOrAddColor("colour", aip::Color(0.25, 0.5, 1, 0.75)); },
       [](aip::Preferences& p) {
         std::unique_ptr<aip::PersistentColor> v(p.getColor("colour"));
         ASSERT_NE(v, nullptr);
         const aip::Color c = v->value();
         EXPECT_EQ(c.r, 0.25);
         EXPECT_EQ(c.g, 0.5);
         EXPECT_EQ(c.b, 1);
         EXPECT_EQ(c.a, 0.75);
       },
       R"({"__b":1,"__g":0.5,"__o":0.75,"__r":0.25})"},
      {"font",
       [](aip::Preferences& p) {
         aip::Font* serif = aip::Illustrator::instance()->fontNamed("Serif", qdntest::NoRefusal());
         delete p.getOrAddFont("font", serif, 9.5);
         aip::releaseFont(serif);
       },
       [](aip::Preferences& p) {
         std::unique_ptr<aip::PersistentFont> v(p.getFont("font"));
         ASSERT_NE(v, nullptr);
         ASSERT_NE(v->font(), nullptr);
         EXPECT_EQ(v->font()->name(qdntest::NoRefusal()), "Serif");
         EXPECT_EQ(v->size(), 9.5);
       },
       R"({"__face":"Serif","__size":9.5})"},
      {"matrix",
       [](aip::Preferences& p) { delete p.getOrAddMatrix("matrix", aip::TransformMatrix(2, 0.5, -0.5, 3, 10, -20)); },
       [](aip::Preferences& p) {
         std::unique_ptr<aip::PersistentMatrix> v(p.getMatrix("matrix"));
         ASSERT_NE(v, nullptr);
         const aip::TransformMatrix m = v->value();
         EXPECT_EQ(m.a, 2);
         EXPECT_EQ(m.b, 0.5);
         EXPECT_EQ(m.c, -0.5);
         EXPECT_EQ(m.d, 3);
         EXPECT_EQ(m.tx, 10);
         EXPECT_EQ(m.ty, -20);
       },
       R"({"__a":2,"__b":0.5,"__c":-0.5,"__d":3,"__tx":10,"__ty":-20})"},
      {"point", [](aip::Preferences& p) { delete p.getOrAddPoint("point", aip::Point(3, 4)); },
       [](aip::Preferences& p) {
         std::unique_ptr<aip::PersistentPoint> v(p.getPoint("point"));
         ASSERT_NE(v, nullptr);
         EXPECT_EQ(v->value().x, 3.0);
         EXPECT_EQ(v->value().y, 4.0);
       },
       R"({"__x":3,"__y":4})"},
      {"rect", [](aip::Preferences& p) { delete p.getOrAddRect("rect", aip::Rect(-1, 2, -30, -40.5)); },
       [](aip::Preferences& p) {
         std::unique_ptr<aip::PersistentRect> v(p.getRect("rect"));
         ASSERT_NE(v, nullptr);
         const aip::Rect r = v->value();
         EXPECT_EQ(r.origin.x, -1);
         EXPECT_EQ(r.origin.y, 2);
         EXPECT_EQ(r.size.width, -30);
         EXPECT_EQ(r.size.height, -40.5);
       },
       R"({"__origin":{"__x":-1,"__y":2},"__size":{"__h":-40.5,"__w":-30}})"},
      {"size", [](aip::Preferences& p) { delete p.getOrAddSize("size", aip::Size(0.125, 7)); },
       [](aip::Preferences& p) {
         std::unique_ptr<aip::PersistentSize> v(p.getSize("size"));
         ASSERT_NE(v, nullptr);
         EXPECT_EQ(v->value().width, 0.125);
         EXPECT_EQ(v->value().height, 7);
       },
       R"({"__h":7,"__w":0.125})"},
  };
  {
    auto prefs = load();
    for (const Row& row : rows) row.store(*prefs);
    ASSERT_TRUE(prefs->save(path));
  }
  const std::string file = plat::readFile(path);
  EXPECT_NE(file.find("\"__x\":3,"), std::string::npos) << file;  // whole numbers without a fraction
  json::Node* root = json::parse(file);
  ASSERT_NE(root, nullptr);
  json::Node* stored = root->member("Prefs");
  auto prefs = load();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    json::Node* member = stored->member(row.key);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(json::write(member, false, 0), row.stored);
    json::releaseNode(member);
    row.check(*prefs);
  }
  json::releaseNode(stored);
  json::releaseNode(root);
}

TEST_F(PersistentValuesTest, RecognitionAndStandAloneValues) {
  auto dict = dictionaryOf(R"({"ab":{"__abx":"a","__aby":"b"},"colourish":{"__r":0.5,"__g":0,"__b":0,"__o":1},)"
                           R"("n":3})");
  // Artboard point members of another kind read as 0 and cannot be written:
  // the write answers false.
  std::unique_ptr<aip::PersistentArtboardPoint> ab(dict->getArtboardPoint("ab"));
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ(ab->value(), aip::ArtboardPoint(0, 0));
  EXPECT_FALSE(ab->setValue(aip::ArtboardPoint(1, 1)));
  EXPECT_EQ(textOf(*ab), R"({"__abx":"a","__aby":"b"})");
  // A dictionary whose members are a colour's keys is a colour.
  EXPECT_EQ(dict->getTypedDictionary("colourish"), nullptr);
  std::unique_ptr<aip::PersistentColor> colour(dict->getColor("colourish"));
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->value().r, 0.5);
  // A colour under a key holding a number stands alone; the number stays.
  std::unique_ptr<aip::PersistentColor> aside(dict->getOrAddColor("n", aip::Color(1, 0, 0, 1)));
  ASSERT_NE(aside, nullptr);
  EXPECT_EQ(aside->value().r, 1);
  EXPECT_TRUE(aside->setValue(aip::Color(0, 1, 0, 1)));
  EXPECT_EQ(aside->key(), "n");
  EXPECT_EQ(dict->getColor("n"), nullptr);
  json::Node* node = dict->node();
  json::Node* n = node->member("n");
  EXPECT_EQ(n->intValue(), 3);
  json::releaseNode(n);
  json::releaseNode(node);

  // A point inserted at 0 goes before a size, which stays.
  aip::PersistentArray array(json::parse(R"([{"__w":1,"__h":2}])"));
  std::unique_ptr<aip::PersistentPoint> point(array.getOrInsertPoint(0, aip::Point(5, 6)));
  ASSERT_NE(point, nullptr);
  std::unique_ptr<aip::PersistentSize> size(array.getSize(1));
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->value().height, 2);
  EXPECT_EQ(array.getPoint(1), nullptr);
  EXPECT_EQ(textOf(array), R"([{"__x":5,"__y":6},{"__h":2,"__w":1}])");
  // Nothing goes past the end.
  std::unique_ptr<aip::PersistentMatrix> past(array.getOrInsertMatrix(5, aip::TransformMatrix()));
  ASSERT_NE(past, nullptr);
  EXPECT_EQ(array.count(), 2u);
}

TEST_F(PersistentValuesTest, WrappingCompletesWhatIsMissingAndLeavesTheRest) {
  aip::PersistentMatrix matrix(json::parse(R"({"__a":2,"__b":0,"__c":0,"__d":1,"__tx":5,"other":"x"})"));
  EXPECT_EQ(textOf(matrix), R"({"__a":2,"__b":0,"__c":0,"__d":1,"__tx":5,"__ty":0,"other":"x"})");
  EXPECT_EQ(matrix.value().a, 2);

  aip::PersistentPoint point(json::parse(R"({"__x":1,"__y":2,"z":3})"));
  EXPECT_EQ(textOf(point), R"({"__x":1,"__y":2,"z":3})");

  // A rectangle whose size lacks "__h": the size stands alone, and a write
  // stores the origin and answers false.
  auto dict = dictionaryOf(R"({"r":{"__origin":{"__x":1,"__y":2},"__size":{"__w":5}}})");
  std::unique_ptr<aip::PersistentRect> rect(dict->getRect("r"));
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->value().size.width, 0);
  EXPECT_EQ(rect->value().size.height, 0);
  EXPECT_EQ(rect->value().origin.x, 1);
  EXPECT_FALSE(rect->setValue(aip::Rect(7, 8, 9, 10)));
  EXPECT_EQ(textOf(*rect), R"({"__origin":{"__x":7,"__y":8},"__size":{"__w":5}})");
}

TEST_F(PersistentValuesTest, FontsAreResolvedAmongTheHostsFonts) {
  const size_t before = fontWrappers();
  {
    auto dict = dictionaryOf(R"({"unknown":{"__face":"No Such Face","__size":14},"known":{"__face":"verdana","__size":8}})");
    std::unique_ptr<aip::PersistentFont> unknown(dict->getFont("unknown"));
    ASSERT_NE(unknown, nullptr);
    ASSERT_NE(unknown->font(), nullptr);
    EXPECT_EQ(unknown->font()->name(qdntest::NoRefusal()), "Sans");  // the default font
    EXPECT_EQ(unknown->size(), 14);
    EXPECT_EQ(textOf(*unknown), R"({"__face":"No Such Face","__size":14})");
    std::unique_ptr<aip::PersistentFont> known(dict->getFont("known"));
    ASSERT_NE(known->font(), nullptr);
    EXPECT_EQ(known->font()->name(qdntest::NoRefusal()), "Verdana");

    // A null font stores the default font's name and the size given.
    aip::PersistentFont made(nullptr, 10.5, "f");
    EXPECT_EQ(textOf(made), R"({"__face":"Sans","__size":10.5})");
    EXPECT_FALSE(made.setFont(nullptr));
    EXPECT_TRUE(made.setFontNamed("Tahoma"));
    EXPECT_EQ(made.font()->name(qdntest::NoRefusal()), "Tahoma");
    EXPECT_TRUE(made.setFontNamed("Nothing Like It"));
    EXPECT_EQ(textOf(made), R"({"__face":"Sans","__size":10.5})");
    EXPECT_TRUE(made.setSize(11));
    EXPECT_EQ(made.size(), 11);
  }
  EXPECT_EQ(fontWrappers(), before);
}

// The host's font list refused (its count, the wanted font's entry or its
// name) is no font of that name: setFontNamed stores nothing and fails,
// where it used to store the default font; a stored name read with the list
// refused is raised rather than answered as the default font, and found
// once the host answers.
TEST_F(PersistentValuesTest, AFontListTheHostRefusedIsNoUnknownName) {
  vhost::Application::instance().setFonts({"Sans", "Serif", "Verdana", "Sans Bold"}, 0);
  aip::Illustrator::instance()->clearFontMap();
  const struct {
    const char* what;
    int function, after;
  } refusals[] = {{"the count", 0, 0}, {"Verdana's entry", 1, 2}, {"Verdana's name", 48, 2}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    aip::PersistentFont made(nullptr, 10, "f");
    ASSERT_TRUE(made.setFontNamed("Serif"));
    host().failFunction(kAIFontSuite, kAIFontSuiteVersion, refusal.function, qdntest::kRefused, 1, refusal.after);
    EXPECT_FALSE(made.setFontNamed("Verdana"));
    host().clearFailures();
    EXPECT_EQ(textOf(made), R"({"__face":"Serif","__size":10})");
    EXPECT_EQ(made.font()->name(qdntest::NoRefusal()), "Serif");
    EXPECT_TRUE(made.setFontNamed("Verdana"));
    EXPECT_EQ(made.font()->name(qdntest::NoRefusal()), "Verdana");

    auto dict = dictionaryOf(R"({"stored":{"__face":"Verdana","__size":8}})");
    host().failFunction(kAIFontSuite, kAIFontSuiteVersion, refusal.function, qdntest::kRefused, -1,
                        refusal.after + (refusal.function == 48 ? 1 : 0));  // after the default font's name
    std::unique_ptr<aip::PersistentFont> stored(dict->getFont("stored"));
    ASSERT_NE(stored, nullptr);
    try {
      aip::Font* font = stored->font();
      ADD_FAILURE() << "read as " << (font ? font->name(qdntest::NoRefusal()) : "nothing");
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), qdntest::kRefused);
    }
    host().clearFailures();
    ASSERT_NE(stored->font(), nullptr);
    EXPECT_EQ(stored->font()->name(qdntest::NoRefusal()), "Verdana");
  }
}

// A stored font whose face is no text is made from the host's default font;
// with that refused, reading the member raises, and the dictionary or array
// it was read from is let go whole once its wrapper goes (the sanitizer
// build's leak check sees a reference left behind).
TEST_F(PersistentValuesTest, AMemberWhoseMakingRaisesLeavesItsContainerToGo) {
  const struct {
    const char* what;
    std::function<plat::PersistentData*()> read;
  } rows[] = {
      {"a dictionary's member",
       [] {
         std::unique_ptr<aip::PersistentDictionary> dict = dictionaryOf(R"({"stored":{"__face":5,"__size":8}})");
         return dict->item("stored");
       }},
      {"an array's element",
       [] {
         aip::PersistentArray array(json::parse(R"([{"__face":5,"__size":8}])"));
         return array.item(0);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    host().failFunction(kAIFontSuite, kAIFontSuiteVersion, 17, qdntest::kRefused, -1);
    try {
      std::unique_ptr<plat::PersistentData> read(row.read());
      ADD_FAILURE() << "read a font the host's default font was refused for";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), qdntest::kRefused);
    }
    host().clearFailures();
  }
  if (__lsan_do_recoverable_leak_check) EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "leaked (the report above)";
}

// Art colours of every kind, stored in a file, saved, loaded and read back:
// the members written and the colour read. Custom colours are read back as
// the current document's custom colours of the stored name and definition.
TEST_F(PersistentValuesTest, ArtColoursOfEveryKindComeBackFromTheFile) {
  vhost::Document* document = qdntest::openDocument(R"({"name": "Custom", "layers": [{"name": "L"}],
    "customColors": [{"name": "Sea", "rgb": [0, 0.5, 1], "flags": 7},
                     {"name": "Ink", "cmyk": [0.125, 0.25, 0.5, 0.75], "flags": 6},
                     {"name": "Clay", "lab": [64, 32, -64], "flags": 2}]})");
  ASSERT_NE(document, nullptr);
  auto custom = [&](size_t index, double tint) {
    AIColor record;
    std::memset(&record, 0, sizeof record);
    record.kind = kAICustomColorKind;
    record.c.custom = {document->customColors()[index]->handle(), tint};
    return aip::ArtColor(record);
  };
  AIColor pattern;
  std::memset(&pattern, 0, sizeof pattern);
  pattern.kind = kAIPatternColorKind;
  const auto members = [](const char* c, int type, int flags, const char* name, const char* tint, int customType) {
    return "{" + std::string(c) + ",\"__customFlags\":" + std::to_string(flags) + ",\"__customName\":\"" + name +
           "\",\"__customTint\":" + tint + ",\"__customType\":" + std::to_string(customType) +
           ",\"__type\":" + std::to_string(type) + "}";
  };
  struct Row {
    const char* name;
    aip::ArtColor colour;
    std::string stored;
    aip::ArtColor expected;  // what reading it back gives
  };
  const Row rows[] = {
      {"gray", aip::ArtColor(0.25), members(R"("__c1":0.25,"__c2":0,"__c3":0,"__c4":0)", 0, 1, "", "1", 0),
       aip::ArtColor(0.25)},
      {"rgb", aip::ArtColor::fromRGB(1, 0.5, 0.25), members(R"("__c1":1,"__c2":0.5,"__c3":0.25,"__c4":0)", 5, 1, "", "1", 0),
       aip::ArtColor::fromRGB(1, 0.5, 0.25)},
      {"cmyk", aip::ArtColor(0.1, 0.2, 0.3, 0.4),
       members(R"("__c1":0.1,"__c2":0.2,"__c3":0.3,"__c4":0.4)", 1, 1, "", "1", 0), aip::ArtColor(0.1, 0.2, 0.3, 0.4)},
      {"lab", aip::ArtColor::fromLab(50, -20, 30),
       members(R"("__c1":50,"__c2":-20,"__c3":30,"__c4":0)", 64217, 1, "", "1", 0), aip::ArtColor::fromLab(50, -20, 30)},
      {"hsb", aip::ArtColor::fromHSB(2, 0.5, 0.75),
       members(R"("__c1":2,"__c2":0.5,"__c3":0.75,"__c4":0)", 64231, 1, "", "1", 0),
       aip::ArtColor::fromHSB(2, 0.5, 0.75)},
      {"custom rgb", custom(0, 0.5), members(R"("__c1":0,"__c2":0.5,"__c3":1,"__c4":0)", 3, 7, "Sea", "0.5", 1),
       custom(0, 0.5)},
      {"custom cmyk", custom(1, 1), members(R"("__c1":0.125,"__c2":0.25,"__c3":0.5,"__c4":0.75)", 3, 6, "Ink", "1", 0),
       custom(1, 1)},
      {"custom lab", custom(2, 0.25), members(R"("__c1":64,"__c2":32,"__c3":-64,"__c4":0)", 3, 2, "Clay", "0.25", 2),
       custom(2, 0.25)},
      {"pattern", aip::ArtColor(pattern), members(R"("__c1":0,"__c2":0,"__c3":0,"__c4":0)", 2, 1, "", "1", 0),
       aip::ArtColor()},
      {"none", aip::ArtColor(), members(R"("__c1":0,"__c2":0,"__c3":0,"__c4":0)", 6, 1, "", "1", 0), aip::ArtColor()},
  };
  {
    auto prefs = load();
    for (const Row& row : rows) {
      std::unique_ptr<aip::PersistentArtColor> made(prefs->getOrAddArtColor(row.name, row.colour));
      ASSERT_NE(made, nullptr);
      EXPECT_TRUE(made->value() == row.expected) << row.name;
    }
    ASSERT_TRUE(prefs->save(path));
  }
  const size_t customColours = document->customColors().size();
  auto prefs = load();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<aip::PersistentArtColor> read(prefs->getArtColor(row.name));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(textOf(*read), row.stored);
    const aip::ArtColor colour = read->value();
    EXPECT_EQ(colour.colorType(), row.expected.colorType());
    EXPECT_TRUE(colour == row.expected);
    EXPECT_EQ(colour.tint(), row.expected.tint());
    EXPECT_EQ(colour.customFlags(), row.expected.customFlags());
  }
  // Each custom colour read is the document's own: it makes none.
  EXPECT_EQ(document->customColors().size(), customColours);
  EXPECT_EQ(document->customColors().size(), 3u);
}

// A stored custom colour read again and again: the document's custom colour
// of that name and definition serves every read; one is made only when the
// document has none, and then serves the later reads.
TEST_F(PersistentValuesTest, ReadingAStoredCustomColourReusesTheDocumentsOwn) {
  const auto sea = [](const char* c1, int flags) {
    return std::string(R"({"c":{"__c1":)") + c1 + R"(,"__c2":0.5,"__c3":1,"__c4":0,"__customFlags":)" +
           std::to_string(flags) + R"(,"__customName":"Sea","__customTint":0.5,"__customType":1,"__type":3}})";
  };
  struct Row {
    const char* name;
    const char* document;  // the document's custom colours
    std::string stored;
    size_t made;  // custom colours the reads add to the document
  };
  const Row rows[] = {
      {"same name and definition", R"([{"name": "Sea", "rgb": [0, 0.5, 1], "flags": 7}])", sea("0", 7), 0},
      {"none yet", "[]", sea("0", 7), 1},
      {"other values", R"([{"name": "Sea", "rgb": [0.25, 0.5, 1], "flags": 7}])", sea("0", 7), 1},
      {"other flags", R"([{"name": "Sea", "rgb": [0, 0.5, 1], "flags": 3}])", sea("0", 7), 1},
      {"other name", R"([{"name": "Lake", "rgb": [0, 0.5, 1], "flags": 7}])", sea("0", 7), 1},
      {"other model", R"([{"name": "Sea", "cmyk": [0, 0.5, 1, 0], "flags": 7}])", sea("0", 7), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vhost::Document* document = qdntest::openDocument(std::string(R"({"name": "Sea", "layers": [{"name": "L"}],)") +
                                                      R"("customColors": )" + row.document + "}");
    ASSERT_NE(document, nullptr);
    const size_t before = document->customColors().size();
    auto dict = dictionaryOf(row.stored);
    AICustomColorHandle first = nullptr;
    for (int read = 0; read < 10; ++read) {
      std::unique_ptr<aip::PersistentArtColor> colour(dict->getArtColor("c"));
      ASSERT_NE(colour, nullptr);
      const aip::ArtColor value = colour->value();
      ASSERT_EQ(value.colorType(), aip::ArtColorTypeCustomRGB);
      EXPECT_EQ(value.customName(), "Sea");
      EXPECT_EQ(value.tint(), 0.5);
      EXPECT_EQ(value.customFlags(), 7);
      if (read == 0) first = value.record().c.custom.color;
      EXPECT_EQ(value.record().c.custom.color, first);
    }
    // Asking the member for another kind wraps it all the same.
    EXPECT_EQ(std::unique_ptr<aip::PersistentPoint>(dict->getPoint("c")), nullptr);
    EXPECT_EQ(document->customColors().size(), before + row.made);
    if (row.made == 0) {
      EXPECT_EQ(first, document->customColors().front()->handle());
    }
  }
}

// A custom colour whose definition the host refuses is no "custom CMYK,
// black": storing it answers false and leaves the stored colour as it was;
// and a read whose search of the document's custom colours the host refuses
// makes no second colour of the user's name.
TEST_F(PersistentValuesTest, ACustomColourTheHostWillNotDefineIsNeitherStoredNorMadeTwice) {
  vhost::Document* document = qdntest::openDocument(
      R"({"name": "Sea", "layers": [{"name": "L"}], "customColors": [{"name": "Sea", "rgb": [0, 0.5, 1], "flags": 7}]})");
  ASSERT_NE(document, nullptr);
  AIColor record{};
  record.kind = kAICustomColorKind;
  record.c.custom = {document->customColors()[0]->handle(), 0.5};
  const aip::ArtColor sea(record);
  const SPErr refused = SPFourCC("FAIL");
  std::unique_ptr<aip::PersistentArtColor> colour(new aip::PersistentArtColor(aip::ArtColor(0.25), "c"));
  const std::string before = textOf(*colour);
  vhost::Host& host = vhost::Host::instance();
  host.failFunction(kAICustomColorSuite, kAICustomColorSuiteVersion, 2, refused, 1);
  EXPECT_FALSE(colour->setValue(sea));
  EXPECT_EQ(textOf(*colour), before);
  EXPECT_TRUE(colour->value() == aip::ArtColor(0.25));
  EXPECT_EQ(document->customColors().size(), 1u);

  // Nor is a new value made of it: the refusal is raised.
  for (int function : {2, 4}) {
    host.failFunction(kAICustomColorSuite, kAICustomColorSuiteVersion, function, refused, 1);
    EXPECT_THROW(aip::PersistentArtColor(sea, "d"), ai::Error);
    host.clearFailures();
  }

  ASSERT_TRUE(colour->setValue(sea));
  const std::string stored = textOf(*colour);
  // Counting the custom colours, taking one, its definition, its name: a
  // read refused on the way raises, never the plain colour without its name
  // (a process colour that a write back would put in the spot colour's
  // place); the next read asks again.
  for (int function : {6, 7, 2, 4}) {
    for (int nth = 0; nth < 2; ++nth) {
      SCOPED_TRACE(std::to_string(function) + " refused at call " + std::to_string(nth + 1));
      auto dict = dictionaryOf(R"({"c":)" + stored + "}");
      std::unique_ptr<aip::PersistentArtColor> read(dict->getArtColor("c"));
      ASSERT_NE(read, nullptr);
      host.failFunction(kAICustomColorSuite, kAICustomColorSuiteVersion, function, refused, 1, nth);
      try {
        const aip::ArtColor value = read->value();
        EXPECT_EQ(value.colorType(), aip::ArtColorTypeCustomRGB) << "answered only as the host's";
        EXPECT_EQ(value.customName(), "Sea");
      } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), refused);
      }
      host.clearFailures();
      EXPECT_EQ(read->value().customName(), "Sea");
      EXPECT_EQ(document->customColors().size(), 1u) << "a second custom colour of the user's name";
    }
  }
  // A stored colour the document has none of, which the host refuses to
  // make: raised, not read as the plain colour.
  auto dict = dictionaryOf(R"({"c":)" + stored + "}");
  document->customColors().front()->name = "Lake";
  std::unique_ptr<aip::PersistentArtColor> unmade(dict->getArtColor("c"));
  host.failFunction(kAICustomColorSuite, kAICustomColorSuiteVersion, 0, refused, 1);
  EXPECT_THROW(unmade->value(), ai::Error);
  host.clearFailures();
  EXPECT_EQ(document->customColors().size(), 1u);
  EXPECT_EQ(unmade->value().customName(), "Sea");
}

// Making a custom colour outright still makes a new one each time.
TEST_F(PersistentValuesTest, MakingACustomColourMakesANewOneEachTime) {
  vhost::Document* document = qdntest::openDocument(R"({"name": "Sea", "layers": [{"name": "L"}]})");
  ASSERT_NE(document, nullptr);
  for (int i = 0; i < 2; ++i) {
    aip::ArtColor colour = aip::ArtColor::fromRGB(0, 0.5, 1);
    colour.makeCustom("Sea", 1, 7);
    EXPECT_EQ(colour.colorType(), aip::ArtColorTypeCustomRGB);
  }
  EXPECT_EQ(document->customColors().size(), 2u);
}

TEST_F(PersistentValuesTest, AnArtColourMemberOfAnotherKindKeepsItsValueAndTheWriteAnswersFalse) {
  auto dict = dictionaryOf(R"({"c":{"__c1":"x","__c2":0,"__c3":0,"__c4":0,"__type":0,"__customFlags":1,)"
                           R"("__customName":"","__customTint":1,"__customType":0}})");
  std::unique_ptr<aip::PersistentArtColor> colour(dict->getArtColor("c"));
  ASSERT_NE(colour, nullptr);
  // A gray whose level stands alone reads 0.
  EXPECT_TRUE(colour->value() == aip::ArtColor(0.0));
  EXPECT_FALSE(colour->setValue(aip::ArtColor::fromRGB(0.5, 0.25, 1)));
  EXPECT_EQ(textOf(*colour), R"({"__c1":"x","__c2":0.25,"__c3":1,"__c4":0,"__customFlags":1,"__customName":"",)"
                             R"("__customTint":1,"__customType":0,"__type":5})");
  // A new value under a key of another kind stands alone; an array inserts.
  EXPECT_EQ(dict->getColor("c"), nullptr);
  aip::PersistentArray array(json::parse("[1]"));
  std::unique_ptr<aip::PersistentArtColor> inserted(array.getOrInsertArtColor(0, aip::ArtColor(0.5)));
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(array.count(), 2u);
  std::unique_ptr<aip::PersistentArtColor> found(array.getArtColor(0));
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->value() == aip::ArtColor(0.5));
  EXPECT_EQ(array.getArtColor(1), nullptr);
}

}  // namespace qdnaipPersistentValuesTest
}  // namespace
