// The document files of the simulated host: what is read, and the one-line
// problem given for each kind of bad file.

#include "vhDocumentReader.h"
#include "vhStory.h"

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
       "d.json: colour: unknown key (a document has name, scale, artboards, layers, characterStyles, paragraphStyles, textFocus, textSelection)"},
      {"unknown key quoted", R"({"name": "A", "layers": [{"name": "L"}], "we ird": 1})",
       "d.json: [\"we ird\"]: unknown key (a document has name, scale, artboards, layers, characterStyles, paragraphStyles, textFocus, textSelection)"},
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
  EXPECT_EQ(vhost::utf8Of(path.story->text()), "Free map inside every copy!");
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
  EXPECT_EQ(a->textFrame()->story->frames, (std::vector<Art*>{a, b, c}));
  EXPECT_EQ(b->textFrame()->story, a->textFrame()->story);
  EXPECT_EQ(c->textFrame()->story, a->textFrame()->story);
  EXPECT_EQ(vhost::utf8Of(b->textFrame()->story->text()), "story");
}

TEST(DocumentReader, LeftOutKeysTakeTheirDefaults) {
  auto document = read(withArt(R"({"type": "text", "kind": "area", "name": "T"}, {"type": "group", "name": "G"})"));
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(document->artboards().size(), 1u);
  EXPECT_EQ(document->artboards()[0].name, "Artboard 1");
  EXPECT_EQ(document->artboards()[0].bounds.height, 792);
  const TextFrame& t = *document->findArt("T")->textFrame();
  EXPECT_EQ(t.story->text(), u"");
  EXPECT_EQ(t.font, "Sans");
  EXPECT_EQ(t.size, 12);
  EXPECT_FALSE(t.capacity.has_value());
  EXPECT_EQ(document->findArt("T")->attributes(), 0u);
  EXPECT_TRUE(document->findArt("G")->children().empty());
  EXPECT_TRUE(document->layers()[0]->editable());
  EXPECT_TRUE(document->layers()[0]->visible());
}

// Named styles, styled paragraphs and runs, the text focus and the text
// selection, each read from its own key.
TEST(DocumentReader, ReadsStylesStyledTextFocusAndSelection) {
  auto document = read(R"({"name": "D",
    "characterStyles": [{"name": "Loud", "features": {"fontSize": 18, "fillColor": {"cmyk": [0, 1, 1, 0]},
                                                      "syntheticBold": true}}],
    "paragraphStyles": [{"name": "Body", "features": {"spaceBefore": 6, "justification": 2,
                         "tabStops": [{"type": 2, "position": 72, "leader": ".", "decimal": ","}],
                         "defaultCharFeatures": {"font": "Serif"}}}],
    "textFocus": "B",
    "textSelection": [{"frame": "B", "start": 1, "end": 3}, {"frame": "A", "start": 0, "end": 0}],
    "layers": [{"name": "L", "art": [
      {"type": "text", "kind": "area", "name": "A", "size": 9, "next": "B", "paragraphs": [
        {"style": "Body", "text": "Head"},
        {"features": {"firstLineIndent": 12.5}, "runs": [
          {"text": "ab", "style": "Loud", "kern": 40},
          {"text": "cd", "features": {"fontSize": 11, "lineDashArray": [2, 1], "strokeColor": "none",
                                      "language": 7, "tracking": -20}}]},
        {"text": ""}]},
      {"type": "text", "kind": "area", "name": "B", "size": 9}]}]})");
  ASSERT_NE(document, nullptr);
  const vhost::Story& story = *document->findArt("A")->textFrame()->story;
  EXPECT_EQ(story.text(), u"Head\rabcd\r");
  EXPECT_EQ(document->findArt("B")->textFrame()->story.get(), &story);
  ASSERT_EQ(story.paragraphs().size(), 3u);
  EXPECT_EQ(document->textStyles()->charStyles.size(), 2u);
  EXPECT_EQ(document->textStyles()->charStyles[1].name, "Loud");

  EXPECT_EQ(story.paragraphAttributes(0).style, 1);
  EXPECT_EQ(std::get<double>(story.paraValue(0, vhost::kSpaceBefore)), 6);
  EXPECT_EQ(std::get<int32_t>(story.paraValue(0, vhost::kJustification)), 2);
  const auto stops = std::get<std::vector<vhost::TabStop>>(story.paraValue(0, vhost::kTabStops));
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0], (vhost::TabStop{2, 72, u".", u','}));
  EXPECT_EQ(std::get<std::string>(story.charValue(0, vhost::kFont)), "Serif") << "the paragraph's default";
  EXPECT_EQ(std::get<double>(story.charValue(0, vhost::kFontSize)), 9) << "the frame's size, local";
  EXPECT_EQ(std::get<double>(story.paraValue(1, vhost::kFirstLineIndent)), 12.5);
  EXPECT_EQ(story.paragraphAttributes(2).style, 0) << "the empty last paragraph";

  EXPECT_EQ(story.charAttributes(5).style, 1);
  EXPECT_EQ(story.charAttributes(5).kern, 40);
  EXPECT_EQ(std::get<double>(story.charValue(5, vhost::kFontSize)), 9) << "the frame's size over the style's";
  EXPECT_TRUE(std::get<bool>(story.charValue(5, vhost::kSyntheticBold)));
  const auto fill = std::get<vhost::TextColour>(story.charValue(5, vhost::kFillColor));
  EXPECT_EQ(fill.model, vhost::TextColour::Model::CMYK);
  EXPECT_EQ(fill.values[1], 1);
  EXPECT_EQ(std::get<double>(story.charValue(7, vhost::kFontSize)), 11);
  EXPECT_EQ(std::get<std::vector<double>>(story.charValue(7, vhost::kLineDashArray)), (std::vector<double>{2, 1}));
  EXPECT_EQ(std::get<vhost::TextColour>(story.charValue(7, vhost::kStrokeColor)).model,
            vhost::TextColour::Model::None);
  EXPECT_EQ(std::get<int32_t>(story.charValue(7, vhost::kLanguage)), 7);
  EXPECT_EQ(std::get<int32_t>(story.charValue(7, vhost::kTracking)), -20);

  EXPECT_EQ(document->textFocus().get(), &story);
  ASSERT_EQ(document->textSelection().size(), 2u);
  EXPECT_EQ(document->textSelection()[0]->story().get(), &story);
  EXPECT_EQ(document->textSelection()[0]->start, 1);
  EXPECT_EQ(document->textSelection()[0]->end, 3);
  EXPECT_EQ(document->textSelection()[1]->end, 0);
}

TEST(DocumentReader, NamesTheFaultOfEachTextKey) {
  struct Row {
    const char* what;
    std::string text;
    std::string problem;
  };
  auto styled = [](const std::string& keys) {
    return R"({"name": "D", )" + keys + R"(, "layers": [{"name": "L", "art": [
      {"type": "text", "kind": "area", "name": "A", "text": "abc"}, {"type": "path", "name": "P"}]}]})";
  };
  auto paragraphs = [](const std::string& list) {
    return withArt(R"({"type": "text", "kind": "area", "name": "A", "paragraphs": )" + list + "}");
  };
  const Row rows[] = {
      {"character styles not a list", styled(R"("characterStyles": {})"),
       "d.json: characterStyles: expected an array, got an object"},
      {"style without a name", styled(R"("characterStyles": [{"features": {}}])"),
       "d.json: characterStyles[0].name: missing key"},
      {"Normal defined again", styled(R"("paragraphStyles": [{"name": "Normal"}])"),
       "d.json: paragraphStyles[0].name: the style \"Normal\" is defined twice"},
      {"unknown character attribute", styled(R"("characterStyles": [{"name": "S", "features": {"weight": 3}}])"),
       "d.json: characterStyles[0].features.weight: unknown character attribute"},
      {"paragraph attribute in a character style",
       styled(R"("characterStyles": [{"name": "S", "features": {"spaceBefore": 3}}])"),
       "d.json: characterStyles[0].features.spaceBefore: unknown character attribute"},
      {"wrong kind", styled(R"("characterStyles": [{"name": "S", "features": {"ligature": 1}}])"),
       "d.json: characterStyles[0].features.ligature: expected true or false, got a number"},
      {"size out of range", styled(R"("characterStyles": [{"name": "S", "features": {"fontSize": 0}}])"),
       "d.json: characterStyles[0].features.fontSize: must be 0.1 .. 1296.0"},
      {"enumeration out of range", styled(R"("paragraphStyles": [{"name": "S", "features": {"justification": 7}}])"),
       "d.json: paragraphStyles[0].features.justification: must be 0 .. 6"},
      {"tracking not whole", styled(R"("characterStyles": [{"name": "S", "features": {"tracking": 1.5}}])"),
       "d.json: characterStyles[0].features.tracking: expected a whole number, got 1.5"},
      {"unknown font", styled(R"("characterStyles": [{"name": "S", "features": {"font": "Comic"}}])"),
       "d.json: characterStyles[0].features.font: the host has no font named \"Comic\""},
      {"unknown colour model", styled(R"("characterStyles": [{"name": "S", "features": {"fillColor": {"lab": 1}}}])"),
       "d.json: characterStyles[0].features.fillColor.lab: unknown colour model (the models are gray, rgb and cmyk)"},
      {"colour out of range", styled(R"("characterStyles": [{"name": "S", "features": {"fillColor": {"rgb": [0, 2, 0]}}}])"),
       "d.json: characterStyles[0].features.fillColor.rgb[1]: must be 0.0 .. 1.0"},
      {"dash of seven", styled(R"("characterStyles": [{"name": "S", "features": {"lineDashArray": [1,1,1,1,1,1,1]}}])"),
       "d.json: characterStyles[0].features.lineDashArray: a dash pattern has at most 6 lengths"},
      {"tab stop of an unknown type",
       styled(R"("paragraphStyles": [{"name": "S", "features": {"tabStops": [{"type": 4, "position": 9}]}}])"),
       "d.json: paragraphStyles[0].features.tabStops[0].type: must be 0 .. 3"},
      {"tab stop with an unknown key",
       styled(R"("paragraphStyles": [{"name": "S", "features": {"tabStops": [{"position": 9, "align": 1}]}}])"),
       "d.json: paragraphStyles[0].features.tabStops[0].align: unknown key (a tab stop has type, position, leader, "
       "decimal)"},
      {"language out of range", styled(R"("characterStyles": [{"name": "S", "features": {"language": 63}}])"),
       "d.json: characterStyles[0].features.language: must be 0 .. 62"},
      {"default character features of a paragraph attribute",
       styled(R"("paragraphStyles": [{"name": "S", "features": {"defaultCharFeatures": {"endIndent": 1}}}])"),
       "d.json: paragraphStyles[0].features.defaultCharFeatures.endIndent: unknown character attribute"},
      {"focus on no frame", styled(R"("textFocus": "Z")"), "d.json: textFocus: no text frame is named \"Z\""},
      {"focus on a path", styled(R"("textFocus": "P")"), "d.json: textFocus: no text frame is named \"P\""},
      {"selection past the story", styled(R"("textSelection": [{"frame": "A", "start": 1, "end": 4}])"),
       "d.json: textSelection[0].end: must be 1 .. 3"},
      {"selection backwards", styled(R"("textSelection": [{"frame": "A", "start": 2, "end": 1}])"),
       "d.json: textSelection[0].end: must be 2 .. 3"},
      {"selection without a frame", styled(R"("textSelection": [{"start": 0, "end": 1}])"),
       "d.json: textSelection[0].frame: missing key"},
      {"text and paragraphs", withArt(R"({"type": "text", "kind": "area", "name": "A", "text": "a", "paragraphs": []})"),
       "d.json: layers[0].art[0].paragraphs: a frame gives either \"text\" or \"paragraphs\""},
      {"no paragraphs", paragraphs("[]"), "d.json: layers[0].art[0].paragraphs: a story has at least one paragraph"},
      {"a break inside a run", paragraphs(R"([{"runs": [{"text": "a\rb"}]}])"),
       "d.json: layers[0].art[0].paragraphs[0].runs[0].text: a run holds no paragraph break (paragraphs are "
       "separate entries)"},
      {"a break inside a paragraph's text", paragraphs(R"([{"text": "a\r\nb"}])"),
       "d.json: layers[0].art[0].paragraphs[0].text: a run holds no paragraph break (paragraphs are separate "
       "entries)"},
      {"text and runs", paragraphs(R"([{"text": "a", "runs": []}])"),
       "d.json: layers[0].art[0].paragraphs[0].runs: a paragraph gives either \"text\" or \"runs\""},
      {"unknown paragraph style", paragraphs(R"([{"style": "Body", "text": "a"}])"),
       "d.json: layers[0].art[0].paragraphs[0].style: no paragraph style is named \"Body\""},
      {"unknown character style", paragraphs(R"([{"runs": [{"text": "a", "style": "Loud"}]}])"),
       "d.json: layers[0].art[0].paragraphs[0].runs[0].style: no character style is named \"Loud\""},
      {"run without text", paragraphs(R"([{"runs": [{"kern": 3}]}])"),
       "d.json: layers[0].art[0].paragraphs[0].runs[0].text: missing key"},
      {"kern not a number", paragraphs(R"([{"runs": [{"text": "a", "kern": "tight"}]}])"),
       "d.json: layers[0].art[0].paragraphs[0].runs[0].kern: expected a number, got a string"},
      {"unknown paragraph key", paragraphs(R"([{"text": "a", "align": 1}])"),
       "d.json: layers[0].art[0].paragraphs[0].align: unknown key (a paragraph has style, features, text, runs)"},
      {"a continuing frame with paragraphs",
       withArt(R"({"type": "text", "kind": "area", "name": "A", "text": "a", "next": "B"},
         {"type": "text", "kind": "area", "name": "B", "paragraphs": [{"text": "b"}]})"),
       "d.json: layers[0].art[1].paragraphs: a frame that continues a story holds no text of its own (the story's "
       "text is on its first frame)"},
      {"a continuing frame of another size",
       withArt(R"({"type": "text", "kind": "area", "name": "A", "text": "a", "size": 10, "next": "B"},
         {"type": "text", "kind": "area", "name": "B", "size": 11})"),
       "d.json: layers[0].art[1].size: differs from the size of the story's first frame (the size travels with the "
       "text)"},
      {"points on area text", withArt(R"({"type": "text", "kind": "area", "name": "A", "points": [[0, 0], [1, 1]]})"),
       "d.json: layers[0].art[0].points: only path text runs along points"},
      {"a path of one point", withArt(R"({"type": "text", "kind": "path", "name": "A", "points": [[0, 0]]})"),
       "d.json: layers[0].art[0].points: a path has at least 2 points"},
      {"a point of three numbers",
       withArt(R"({"type": "text", "kind": "path", "name": "A", "points": [[0, 0], [1, 2, 3]]})"),
       "d.json: layers[0].art[0].points[1]: expected 2 numbers [x, y]"},
      {"a continuing frame of another font",
       withArt(R"({"type": "text", "kind": "area", "name": "A", "text": "a", "next": "B"},
         {"type": "text", "kind": "area", "name": "B", "font": "Serif"})"),
       "d.json: layers[0].art[1].font: differs from the font of the story's first frame (the font travels with the "
       "text)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(problemOf(row.text), row.problem);
  }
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
