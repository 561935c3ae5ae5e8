// The document files of the simulated host: what is read, and the one-line
// problem given for each kind of bad file.

#include "vhDocumentReader.h"

#include <gtest/gtest.h>

#include "qdnTestSupport.h"

namespace {

using vhost::Art;
using vhost::Document;
using vhost::TextFrame;

// A document of one layer holding `art` (JSON of the art list's entries).
std::string withArt(const std::string& art) {
  return R"({"name": "D", "layers": [{"name": "L", "art": [)" + art + "]}]}";
}

std::string problemOf(const std::string& text) {
  std::string problem;
  auto document = vhost::readDocumentText(text, "d.json", problem);
  EXPECT_EQ(document, nullptr) << "accepted: " << text;
  return problem;
}

std::unique_ptr<Document> read(const std::string& text) {
  std::string problem;
  auto document = vhost::readDocumentText(text, "d.json", problem);
  EXPECT_NE(document, nullptr) << problem;
  return document;
}

TEST(DocumentReader, NamesTheFileTheKeyPathAndTheProblemOfEachBadFile) {
  struct Row {
    const char* what;
    std::string text;
    std::string problem;
  };
  const Row rows[] = {
      // Malformed text: the line of the fault.
      {"stray word", "{\n  \"name\": \"Bad\",\n  oops\n}", "d.json:3: malformed JSON"},
      {"trailing comma", "{\n  \"name\": \"A\",\n  \"layers\": [],\n}", "d.json:4: malformed JSON"},
      {"empty file", "", "d.json:1: malformed JSON"},
      {"text after the document", "{\"name\": \"A\"}\n{}", "d.json:2: malformed JSON"},
      {"not an object", "[1, 2]", "d.json: a document is a JSON object, got an array"},
      {"key given twice", R"({"name": "A", "name": "B", "layers": []})", "d.json: name: the key is given twice"},
      {"key given twice deep inside",
       withArt(R"({"type": "path", "name": "P"}, {"type": "path", "name": "Q", "hidden": true, "hidden": false})"),
       "d.json: layers[0].art[1].hidden: the key is given twice"},
      // Unknown keys.
      {"unknown document key", R"({"name": "A", "layers": [{"name": "L"}], "colour": 1})",
       "d.json: colour: unknown key (a document has name, scale, artboards, layers)"},
      {"unknown key quoted", R"({"name": "A", "layers": [{"name": "L"}], "we ird": 1})",
       "d.json: [\"we ird\"]: unknown key (a document has name, scale, artboards, layers)"},
      {"unknown layer key", R"({"name": "A", "layers": [{"name": "L", "hidden": true}]})",
       "d.json: layers[0].hidden: unknown key (a layer has name, locked, visible, art)"},
      {"key of another art type", withArt(R"({"type": "group", "name": "G", "text": "x"})"),
       "d.json: layers[0].art[0].text: unknown key (a group art object has type, name, bounds, locked, "
       "hidden, selected, art)"},
      {"unknown artboard key", R"({"name": "A", "artboards": [{"name": "B", "bounds": [0, 0, 1, 1], "x": 0}],
         "layers": [{"name": "L"}]})",
       "d.json: artboards[0].x: unknown key (an artboard has name, bounds)"},
      // Missing fields.
      {"no name", R"({"layers": [{"name": "L"}]})", "d.json: name: missing key"},
      {"no layers", R"({"name": "A"})", "d.json: layers: missing key"},
      {"no layer name", R"({"name": "A", "layers": [{"locked": true}]})", "d.json: layers[0].name: missing key"},
      {"no art type", withArt(R"({"name": "X"})"), "d.json: layers[0].art[0].type: missing key"},
      {"no art name", withArt(R"({"type": "path"})"), "d.json: layers[0].art[0].name: missing key"},
      {"no text kind", withArt(R"({"type": "text", "name": "T"})"), "d.json: layers[0].art[0].kind: missing key"},
      {"no artboard bounds", R"({"name": "A", "artboards": [{"name": "B"}], "layers": [{"name": "L"}]})",
       "d.json: artboards[0].bounds: missing key"},
      // Wrong types.
      {"name a number", R"({"name": 7, "layers": []})", "d.json: name: expected a string, got a number"},
      {"layers an object", R"({"name": "A", "layers": {}})", "d.json: layers: expected an array, got an object"},
      {"locked a string", R"({"name": "A", "layers": [{"name": "L", "locked": "yes"}]})",
       "d.json: layers[0].locked: expected true or false, got a string"},
      {"art a number", withArt("3"), "d.json: layers[0].art[0]: expected an object, got a number"},
      {"art list an object", R"({"name": "A", "layers": [{"name": "L", "art": {}}]})",
       "d.json: layers[0].art: expected an array, got an object"},
      {"size a string", withArt(R"({"type": "text", "kind": "area", "name": "T", "size": "big"})"),
       "d.json: layers[0].art[0].size: expected a number, got a string"},
      {"capacity not whole", withArt(R"({"type": "text", "kind": "area", "name": "T", "capacity": 2.5})"),
       "d.json: layers[0].art[0].capacity: expected a whole number, got 2.5"},
      {"hidden null", withArt(R"({"type": "path", "name": "P", "hidden": null})"),
       "d.json: layers[0].art[0].hidden: expected true or false, got null"},
      {"bounds of three", withArt(R"({"type": "path", "name": "P", "bounds": [0, 0, 1]})"),
       "d.json: layers[0].art[0].bounds: expected 4 numbers [left, top, width, height], got an array of 3 values"},
      {"bounds a string", withArt(R"({"type": "path", "name": "P", "bounds": "0 0 1 1"})"),
       "d.json: layers[0].art[0].bounds: expected 4 numbers [left, top, width, height], got a string"},
      // Values out of range.
      {"no layer", R"({"name": "A", "layers": []})", "d.json: layers: a document has at least one layer"},
      {"no artboard", R"({"name": "A", "artboards": [], "layers": [{"name": "L"}]})",
       "d.json: artboards: a document has at least one artboard"},
      {"scale 0", R"({"name": "A", "scale": 0, "layers": [{"name": "L"}]})", "d.json: scale: must be greater than 0"},
      {"empty name", R"({"name": "", "layers": [{"name": "L"}]})", "d.json: name: must not be empty"},
      {"name with a line break", withArt(R"({"type": "path", "name": "P\nQ"})"),
       "d.json: layers[0].art[0].name: must not contain line breaks or other control characters"},
      {"unknown art type", withArt(R"({"type": "circle", "name": "X"})"),
       "d.json: layers[0].art[0].type: unknown art type \"circle\" (the types are \"group\", \"path\", "
       "\"compound-path\", \"placed\", \"raster\", \"plugin-group\", \"mesh\", \"text\", \"symbol\", \"foreign\", "
       "\"legacy-text\")"},
      {"unknown text kind", withArt(R"({"type": "text", "kind": "box", "name": "T"})"),
       "d.json: layers[0].art[0].kind: expected \"point\", \"area\" or \"path\", got \"box\""},
      {"size 0", withArt(R"({"type": "text", "kind": "area", "name": "T", "size": 0})"),
       "d.json: layers[0].art[0].size: must be greater than 0"},
      {"negative capacity", withArt(R"({"type": "text", "kind": "area", "name": "T", "capacity": -1})"),
       "d.json: layers[0].art[0].capacity: must be 0 .. 1000000000"},
      {"point text capacity", withArt(R"({"type": "text", "kind": "point", "name": "T", "capacity": 3})"),
       "d.json: layers[0].art[0].capacity: point text has no capacity"},
      {"negative width", withArt(R"({"type": "path", "name": "P", "bounds": [0, 0, -1, 5]})"),
       "d.json: layers[0].art[0].bounds: width and height must be 0 or more"},
      {"name used twice", withArt(R"({"type": "path", "name": "P"}, {"type": "group", "name": "G", "art": [
         {"type": "path", "name": "P"}]})"),
       "d.json: layers[0].art[1].art[0].name: the name \"P\" is also used at layers[0].art[0]"},
      {"compound path holding text", withArt(R"({"type": "compound-path", "name": "C", "art": [
         {"type": "text", "kind": "area", "name": "T"}]})"),
       "d.json: layers[0].art[0].art[0].type: a compound path holds paths only"},
      // Threads of text frames.
      {"next names nothing", withArt(R"({"type": "text", "kind": "area", "name": "A", "next": "Z"})"),
       "d.json: layers[0].art[0].next: no art is named \"Z\""},
      {"next names a path", withArt(R"({"type": "text", "kind": "area", "name": "A", "next": "P"},
         {"type": "path", "name": "P"})"),
       "d.json: layers[0].art[0].next: \"P\" (at layers[0].art[1]) is not a text frame"},
      {"next names itself", withArt(R"({"type": "text", "kind": "area", "name": "A", "next": "A"})"),
       "d.json: layers[0].art[0].next: a frame cannot continue in itself"},
      {"next from point text", withArt(R"({"type": "text", "kind": "point", "name": "A", "next": "B"},
         {"type": "text", "kind": "area", "name": "B"})"),
       "d.json: layers[0].art[0].next: point text cannot continue in another frame"},
      {"next into point text", withArt(R"({"type": "text", "kind": "area", "name": "A", "next": "B"},
         {"type": "text", "kind": "point", "name": "B"})"),
       "d.json: layers[0].art[0].next: \"B\" is point text, which holds no continuation"},
      {"continuation with text", withArt(R"({"type": "text", "kind": "area", "name": "A", "text": "a", "next": "B"},
         {"type": "text", "kind": "area", "name": "B", "text": "b"})"),
       "d.json: layers[0].art[1].text: a frame that continues a story holds no text of its own (the story's text "
       "is on its first frame)"},
      {"two frames into one", withArt(R"({"type": "text", "kind": "area", "name": "A", "next": "C"},
         {"type": "text", "kind": "area", "name": "B", "next": "C"}, {"type": "text", "kind": "area", "name": "C"})"),
       "d.json: layers[0].art[1].next: \"C\" already continues the story of \"A\""},
      {"frames in a loop", withArt(R"({"type": "text", "kind": "area", "name": "A", "next": "B"},
         {"type": "text", "kind": "path", "name": "B", "next": "A"})"),
       "d.json: layers[0].art[0].next: the frames continue in a loop"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(problemOf(row.text), row.problem);
  }
}

TEST(DocumentReader, RefusesValuesNestedTooDeepToRead) {
  // Art nests as its JSON does: a limit on the nesting keeps the reading of
  // hostile files within the stack.
  const std::string deep = R"({"name": "A", "layers": )" + std::string(300, '[') + std::string(300, ']') + "}";
  std::string path = "layers";
  for (int i = 0; i < 198; ++i) path += "[0]";
  EXPECT_EQ(problemOf(deep), "d.json: " + path + ": objects and arrays are nested more than 200 deep");

  std::string groups = R"({"type": "path", "name": "P"})";
  for (int i = 0; i < 90; ++i)
    groups = R"({"type": "group", "name": "G)" + std::to_string(i) + R"(", "art": [)" + groups + "]}";
  EXPECT_NE(read(withArt(groups)), nullptr);
}

TEST(DocumentReader, AFileThatCannotBeReadIsNamed) {
  qdntest::TempDir dir;
  std::string problem;
  EXPECT_EQ(vhost::readDocumentFile(dir.path() + "/none.json", problem), nullptr);
  EXPECT_EQ(problem, dir.path() + "/none.json: cannot read the file");
}

TEST(DocumentReader, ReadsLayersArtAndTheirStateInOrder) {
  std::string problem;
  auto document = vhost::readDocumentFile(VORLANE_SOURCE_DIR "/examples/magazine.json", problem);
  ASSERT_NE(document, nullptr) << problem;
  EXPECT_EQ(document->name(), "Magazine");
  EXPECT_EQ(document->scale(), 1.0);
  ASSERT_EQ(document->artboards().size(), 2u);
  EXPECT_EQ(document->artboards()[1].name, "Page 2");
  EXPECT_EQ(document->artboards()[1].bounds.left, 655);

  const auto layers = document->layers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[1]->title(), "Notes");
  EXPECT_FALSE(layers[1]->editable());
  EXPECT_FALSE(layers[1]->visible());
  EXPECT_TRUE(layers[0]->editable() && layers[0]->visible());

  std::vector<std::string> names;
  for (Art* art : document->art()) names.push_back(art->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Masthead", "Feature", "Feature column 1", "Feature column 2",
                                             "Badge curve", "Editor's note", "Logo", "Logo ring", "Logo hole",
                                             "Barcode", "Cover photo"}));

  Art* badge = document->findArt("Badge curve");
  EXPECT_EQ(badge->attributes(), kArtSelected | kArtFullySelected);
  EXPECT_EQ(document->findArt("Editor's note")->attributes(), kArtHidden);
  EXPECT_EQ(document->findArt("Cover photo")->attributes(), kArtLocked);
  EXPECT_EQ(document->findArt("Logo")->type(), kCompoundPathArt);
  EXPECT_EQ(document->findArt("Barcode")->type(), kSymbolArt);
  EXPECT_EQ(document->findArt("Feature")->parent(), layers[0]->group());

  const TextFrame& path = *badge->textFrame();
  EXPECT_EQ(path.kind, TextFrame::Kind::Path);
  EXPECT_EQ(path.text, "Free map inside every copy!");
  EXPECT_EQ(path.size, 14);
  EXPECT_EQ(path.capacity, 20);
  const vhost::Box& box = badge->box();
  EXPECT_EQ((std::vector<double>{box.left, box.top, box.width, box.height}),
            (std::vector<double>{420, 700, 120, 120}));
}

TEST(DocumentReader, ThreadsFramesIntoOneStory) {
  auto document = read(withArt(R"(
    {"type": "text", "kind": "area", "name": "A", "text": "story", "next": "B"},
    {"type": "group", "name": "G", "art": [{"type": "text", "kind": "path", "name": "B", "next": "C"}]},
    {"type": "text", "kind": "area", "name": "C"})"));
  ASSERT_NE(document, nullptr);
  Art* a = document->findArt("A");
  Art* b = document->findArt("B");
  Art* c = document->findArt("C");
  EXPECT_EQ(a->textFrame()->previous, nullptr);
  EXPECT_EQ(a->textFrame()->next, b);
  EXPECT_EQ(b->textFrame()->previous, a);
  EXPECT_EQ(b->textFrame()->next, c);
  EXPECT_EQ(c->textFrame()->previous, b);
  EXPECT_EQ(c->textFrame()->next, nullptr);
  EXPECT_EQ(b->textFrame()->text, "");
}

TEST(DocumentReader, LeftOutKeysTakeTheirDefaults) {
  auto document = read(withArt(R"({"type": "text", "kind": "area", "name": "T"}, {"type": "group", "name": "G"})"));
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(document->artboards().size(), 1u);
  EXPECT_EQ(document->artboards()[0].name, "Artboard 1");
  EXPECT_EQ(document->artboards()[0].bounds.height, 792);
  const TextFrame& t = *document->findArt("T")->textFrame();
  EXPECT_EQ(t.text, "");
  EXPECT_EQ(t.font, "Sans");
  EXPECT_EQ(t.size, 12);
  EXPECT_FALSE(t.capacity.has_value());
  EXPECT_EQ(document->findArt("T")->attributes(), 0u);
  EXPECT_TRUE(document->findArt("G")->children().empty());
  EXPECT_TRUE(document->layers()[0]->editable());
  EXPECT_TRUE(document->layers()[0]->visible());
}

TEST(DocumentReader, EveryArtTypeIsRead) {
  struct Row {
    const char* type;
    ASInt16 host;
  };
  const Row rows[] = {{"group", kGroupArt},   {"path", kPathArt},       {"compound-path", kCompoundPathArt},
                      {"placed", kPlacedArt}, {"raster", kRasterArt},   {"plugin-group", kPluginGroupArt},
                      {"mesh", kMeshArt},     {"symbol", kSymbolArt},   {"foreign", kForeignArt},
                      {"legacy-text", kLegacyTextArt}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    auto document = read(withArt(std::string(R"({"type": ")") + row.type + R"(", "name": "X"})"));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->findArt("X")->type(), row.host);
  }
}

}  // namespace
