// The document files of the simulated host: what is read, and the one-line
// problem given for each kind of bad file.

#include "vhDocumentReader.h"
#include "vhStory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "qdnTestSupport.h"

namespace {

using vhost::Art;
using vhost::Document;
using vhost::TextFrame;

// A document of one layer holding `art` (JSON of the art list's entries).
std::string withArt(const std::string& art) {
  // The text goes in as the whole list, so its first entry is at layers[0].art[0] in the expected
  // key paths. An argument of 3 gives "art": [3], which is how a wrong entry type is tested.
  return R"({"name": "D", "layers": [{"name": "L", "art": [)" + art + "]}]}";
}

// A document of one layer holding `art` with more document keys before it.
std::string withKeys(const std::string& keys, const std::string& art = "") {
  // A comma stands on both sides of the keys, so they must not be empty and must not bring a comma
  // of their own at the end. An empty string would leave two commas in a row, and the test would
  // then see malformed JSON instead of the fault it is after.
  return R"({"name": "D", )" + keys + R"(, "layers": [{"name": "L", "art": [)" + art + "]}]}";
}

// Expected messages contain this list word for word, so the order counts as well as the names. A
// key added to the reader's document keys has to be added here at the same place.
const std::string kDocumentKeys =
    "name, scale, artboards, activeArtboard, views, layers, currentLayer, isolated, dictionary, customColors, "
    "gradients, patterns, symbols, artStyles, characterStyles, paragraphStyles, textFocus, textSelection";
// Shared by layers and sublayers. The expected message for a sublayer puts "type, " in front,
// since a sublayer stands in an art list and has to say what it is.
const std::string kLayerKeys = "name, locked, visible, color, preview, printed, dimPlacedImages, art";
// The keys common to the art types. The rows append what a type adds: ", art, clip" for a group,
// ", segments, closed, guide" for a path.
const std::string kArtKeys =
    "type, name, bounds, locked, hidden, selected, uid, blend, opacity, knockout, clipMask, dictionary, fill, "
    "stroke, strokeWidth, dash, dashOffset, cap, join, miterLimit, evenOdd, overprintFill, overprintStroke, style";

// Serves the tests of refused text. When the text is accepted, the check here fails and prints it
// whole, and the returned string is then compared by the caller as usual. The name "d.json" is a
// label for the messages, which is why the expected problems start with it.
std::string problemOf(const std::string& text) {
  std::string problem;
  auto document = vhost::readDocumentText(text, "d.json", problem);
  EXPECT_EQ(document, nullptr) << "accepted: " << text;
  return problem;
}

// A failed read is recorded without ending the test, because the ASSERT macros return void and
// cannot stand in a function that returns a value. Callers therefore have to assert that the
// result is not null before they use it.
std::unique_ptr<Document> read(const std::string& text) {
  std::string problem;
  auto document = vhost::readDocumentText(text, "d.json", problem);
  EXPECT_NE(document, nullptr) << problem;
  return document;
}

// The whole message is compared, not a part of it. Two forms occur: malformed text gives the file
// and a line, as in "d.json:3: malformed JSON", while text that parses gives the file and a key
// path, as in "d.json: layers[0].art[0].bounds: ...".
TEST(DocumentReader, NamesTheFileTheKeyPathAndTheProblemOfEachBadFile) {
  struct Row {
    // Goes into the failure trace and is not given to the reader. A row can be renamed freely.
    const char* what;
    // A std::string and not a pointer, as many rows are put together by withArt or withKeys when
    // the table is made.
    std::string text;
    // Also a std::string, because the unknown-key messages are joined from the key lists above.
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
       "d.json: colour: unknown key (a document has " + kDocumentKeys + ")"},
      {"unknown key quoted", R"({"name": "A", "layers": [{"name": "L"}], "we ird": 1})",
       "d.json: [\"we ird\"]: unknown key (a document has " + kDocumentKeys + ")"},
      {"unknown layer key", R"({"name": "A", "layers": [{"name": "L", "hidden": true}]})",
       "d.json: layers[0].hidden: unknown key (a layer has " + kLayerKeys + ")"},
      {"key of another art type", withArt(R"({"type": "group", "name": "G", "text": "x"})"),
       "d.json: layers[0].art[0].text: unknown key (a group art object has " + kArtKeys + ", art, clip)"},
      {"unknown artboard key", R"({"name": "A", "artboards": [{"name": "B", "bounds": [0, 0, 1, 1], "x": 0}],
         "layers": [{"name": "L"}]})",
       "d.json: artboards[0].x: unknown key (an artboard has name, bounds, rulerOrigin, flagA, flagB, color)"},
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
      // Sublayers, views, identifiers, dictionaries, blending and paths.
      {"unknown key of a path", withArt(R"({"type": "path", "name": "P", "shadow": true})"),
       "d.json: layers[0].art[0].shadow: unknown key (a path art object has " + kArtKeys +
           ", segments, closed, guide)"},
      {"unknown key of a sublayer", withArt(R"({"type": "layer", "name": "S", "clip": true})"),
       "d.json: layers[0].art[0].clip: unknown key (a sublayer has type, " + kLayerKeys + ")"},
      {"unknown key of a view", withKeys(R"("views": [{"zoom": 2, "pan": 1}])"),
       "d.json: views[0].pan: unknown key (a view has bounds, zoom, zoomLevel, mode, rotation, rotationPoint)"},
      {"unknown key of a segment", withArt(R"({"type": "path", "name": "P", "segments": [{"p": [0, 0], "q": 1}]})"),
       "d.json: layers[0].art[0].segments[0].q: unknown key (a segment has p, in, out, corner)"},
      {"opacity a string", withArt(R"({"type": "path", "name": "P", "opacity": "half"})"),
       "d.json: layers[0].art[0].opacity: expected a number, got a string"},
      {"dictionary an array", withArt(R"({"type": "path", "name": "P", "dictionary": [1]})"),
       "d.json: layers[0].art[0].dictionary: expected an object, got an array"},
      {"uid a number", withArt(R"({"type": "path", "name": "P", "uid": 3})"),
       "d.json: layers[0].art[0].uid: expected a string, got a number"},
      {"one uid name twice", withArt(R"({"type": "path", "name": "P", "uid": "u"},
         {"type": "group", "name": "G", "art": [{"type": "path", "name": "Q", "uid": "u"}]})"),
       "d.json: layers[0].art[1].art[0].uid: the identifier name \"u\" is also used at layers[0].art[0].uid"},
      {"reference naming no art", withKeys(R"("dictionary": {"list": [1, {"art": "Nobody"}]})"),
       "d.json: dictionary.list[1].art: no art is named \"Nobody\""},
      {"reference naming no art deep in an art's dictionary",
       withArt(R"({"type": "path", "name": "P", "dictionary": {"a": {"b": {"art": "Q"}}}})"),
       "d.json: layers[0].art[0].dictionary.a.b.art: no art is named \"Q\""},
      {"reference a number", withArt(R"({"type": "path", "name": "P", "dictionary": {"a": {"art": 1}}})"),
       "d.json: layers[0].art[0].dictionary.a.art: expected a string, got a number"},
      {"dictionary value null", withKeys(R"("dictionary": {"a": null})"),
       "d.json: dictionary.a: expected true, false, a number, a string, an array or an object, got null"},
      {"dictionary integer past 32 bits", withKeys(R"("dictionary": {"a": 4294967296})"),
       "d.json: dictionary.a: must be -2147483648 .. 2147483647"},
      {"string8 a number", withKeys(R"("dictionary": {"a": {"string8": 8}})"),
       "d.json: dictionary.a.string8: expected a string, got a number"},
      {"entry type without a value of its own", withKeys(R"("dictionary": {"a": {"entryType": 8}})"),
       "d.json: dictionary.a.entryType: expected 7, 17 or 21, got 8"},
      {"sublayer inside a compound path", withArt(R"({"type": "compound-path", "name": "C", "art": [
         {"type": "layer", "name": "S"}]})"),
       "d.json: layers[0].art[0].art[0].type: a sublayer can only be in a layer's art list"},
      {"sublayer inside a group", withArt(R"({"type": "layer", "name": "S", "art": [
         {"type": "group", "name": "G", "art": [{"type": "layer", "name": "T"}]}]})"),
       "d.json: layers[0].art[0].art[0].art[0].type: a sublayer can only be in a layer's art list"},
      {"sublayer in a result", withArt(R"({"type": "plugin-group", "name": "G", "result": [
         {"type": "layer", "name": "S"}]})"),
       "d.json: layers[0].art[0].result[0].type: a sublayer can only be in a layer's art list"},
      {"segment of three numbers", withArt(R"({"type": "path", "name": "P", "segments": [[0, 0], [1, 2, 3]]})"),
       "d.json: layers[0].art[0].segments[1]: expected 2 numbers [x, y], got an array of 3 values"},
      {"segment without its anchor", withArt(R"({"type": "path", "name": "P", "segments": [{"in": [0, 0]}]})"),
       "d.json: layers[0].art[0].segments[0].p: missing key"},
      {"blend 16", withArt(R"({"type": "path", "name": "P", "blend": 16})"),
       "d.json: layers[0].art[0].blend: must be 0 .. 15"},
      {"blend not whole", withArt(R"({"type": "path", "name": "P", "blend": 1.5})"),
       "d.json: layers[0].art[0].blend: expected a whole number, got 1.5"},
      {"opacity 1.5", withArt(R"({"type": "path", "name": "P", "opacity": 1.5})"),
       "d.json: layers[0].art[0].opacity: must be 0 .. 1"},
      {"knockout maybe", withArt(R"({"type": "path", "name": "P", "knockout": "maybe"})"),
       "d.json: layers[0].art[0].knockout: expected \"off\", \"on\" or \"inherited\", got \"maybe\""},
      {"view mode 5", withKeys(R"("views": [{"mode": 1}, {"mode": 5}])"), "d.json: views[1].mode: must be 0 .. 4"},
      {"no view", withKeys(R"("views": [])"), "d.json: views: a document has at least one view"},
      {"zoom 0", withKeys(R"("views": [{"zoom": 0}])"), "d.json: views[0].zoom: must be greater than 0"},
      {"current layer naming no layer", withKeys(R"("currentLayer": "Nowhere")"),
       "d.json: currentLayer: no layer is named \"Nowhere\""},
      {"isolated naming no art", withKeys(R"("isolated": "Nothing")"), "d.json: isolated: no art is named \"Nothing\""},
      {"active artboard past the last", withKeys(R"("activeArtboard": 1)"), "d.json: activeArtboard: must be 0 .. 0"},
      {"layer colour of two", R"({"name": "A", "layers": [{"name": "L", "color": [1, 2]}]})",
       "d.json: layers[0].color: expected 3 numbers [red, green, blue], got an array of 2 values"},
      {"layer colour past 16 bits", R"({"name": "A", "layers": [{"name": "L", "color": [1, 2, 65536]}]})",
       "d.json: layers[0].color[2]: must be 0 .. 65535"},
      {"ruler origin a number", R"({"name": "A", "artboards": [{"name": "B", "bounds": [0, 0, 1, 1],
         "rulerOrigin": 0}], "layers": [{"name": "L"}]})",
       "d.json: artboards[0].rulerOrigin: expected 2 numbers [x, y], got a number"},
      // Paint and definitions.
      {"unknown custom colour", withArt(R"({"type": "path", "name": "P", "fill": {"custom": "Nope"}})"),
       "d.json: layers[0].art[0].fill.custom: no custom colour is named \"Nope\""},
      {"unknown gradient", withArt(R"({"type": "path", "name": "P", "stroke": {"gradient": "Nope"}})"),
       "d.json: layers[0].art[0].stroke.gradient: no gradient is named \"Nope\""},
      {"unknown pattern", withArt(R"({"type": "path", "name": "P", "fill": {"pattern": "Nope"}})"),
       "d.json: layers[0].art[0].fill.pattern: no pattern is named \"Nope\""},
      {"a symbol is no pattern", withKeys(R"("symbols": [{"name": "S"}])",
                                          R"({"type": "path", "name": "P", "fill": {"pattern": "S"}})"),
       "d.json: layers[0].art[0].fill.pattern: no pattern is named \"S\""},
      {"unknown symbol", withArt(R"({"type": "symbol", "name": "S", "symbol": "Nope"})"),
       "d.json: layers[0].art[0].symbol: no symbol is named \"Nope\""},
      {"unknown style", withArt(R"({"type": "path", "name": "P", "style": "Nope"})"),
       "d.json: layers[0].art[0].style: no art style is named \"Nope\""},
      {"gradient of one stop", withKeys(R"("gradients": [{"name": "G", "stops": [{"position": 0, "color": "none"}]}])"),
       "d.json: gradients[0].stops: a gradient has two stops at least, got 1"},
      {"stop at 101", withKeys(R"("gradients": [{"name": "G", "stops": [{"position": 0, "color": "none"},
         {"position": 101, "color": "none"}]}])"),
       "d.json: gradients[0].stops[1].position: must be 0 .. 100"},
      {"stop painted with a gradient", withKeys(R"("gradients": [{"name": "G", "stops": [
         {"position": 0, "color": {"gradient": "G"}}, {"position": 100, "color": "none"}]}])"),
       "d.json: gradients[0].stops[0].color: expected \"none\" or an object with \"gray\", \"rgb\", \"cmyk\" or "
       "\"custom\", got an object without them"},
      {"cmyk of three", withArt(R"({"type": "path", "name": "P", "fill": {"cmyk": [0, 0, 1]}})"),
       "d.json: layers[0].art[0].fill.cmyk: expected 4 numbers [cyan, magenta, yellow, black], got an array of 3 "
       "values"},
      {"rgb past 1", withArt(R"({"type": "path", "name": "P", "fill": {"rgb": [0, 2, 1]}})"),
       "d.json: layers[0].art[0].fill.rgb[1]: must be 0 .. 1"},
      {"lab of four", withKeys(R"("customColors": [{"name": "C", "lab": [50, 0, 0, 1]}])"),
       "d.json: customColors[0].lab: expected 3 numbers [L, a, b], got an array of 4 values"},
      {"custom colour of two models", withKeys(R"("customColors": [{"name": "C", "lab": [50, 0, 0],
         "rgb": [1, 1, 1]}])"),
       "d.json: customColors[0]: a custom colour is defined by one of \"rgb\", \"cmyk\" or \"lab\""},
      {"tint 2", withKeys(R"("customColors": [{"name": "C", "rgb": [1, 0, 0]}])",
                          R"({"type": "path", "name": "P", "fill": {"custom": "C", "tint": 2}})"),
       "d.json: layers[0].art[0].fill.tint: must be 0 .. 1"},
      {"kind 40", withKeys(R"("symbols": [{"name": "S", "kind": 40}])"),
       "d.json: symbols[0].kind: expected 10, 20 or 30, got 40"},
      {"symbol on a group", withArt(R"({"type": "group", "name": "G", "symbol": "S"})"),
       "d.json: layers[0].art[0].symbol: only a symbol instance shows a symbol"},
      {"pattern name twice", withKeys(R"("patterns": [{"name": "T"}, {"name": "T"}])"),
       "d.json: patterns[1].name: the pattern name \"T\" is also used at patterns[0].name"},
      {"art style name twice", withKeys(R"("artStyles": [{"name": "S"}, {"flags": 1}, {"name": "S"}])"),
       "d.json: artStyles[2].name: the art style name \"S\" is also used at artStyles[0].name"},
      {"cap square", withArt(R"({"type": "path", "name": "P", "cap": "square"})"),
       "d.json: layers[0].art[0].cap: expected \"butt\", \"round\" or \"projecting\", got \"square\""},
      {"dash of seven", withArt(R"({"type": "path", "name": "P", "dash": [1, 2, 3, 4, 5, 6, 7]})"),
       "d.json: layers[0].art[0].dash: a dash has at most 6 lengths, got 7"},
      {"colour a word", withArt(R"({"type": "path", "name": "P", "stroke": "red"})"),
       "d.json: layers[0].art[0].stroke: expected \"none\" or an object, got \"red\""},
      {"gray with a tint", withArt(R"({"type": "path", "name": "P", "fill": {"gray": 1, "tint": 0}})"),
       "d.json: layers[0].art[0].fill.tint: unknown key (a gray colour has gray)"},
      {"parser tests of three", withKeys(R"("artStyles": [{"parserTests": [true, true, false]}])"),
       "d.json: artStyles[0].parserTests: expected 4 booleans, got an array of 3 values"},
      {"sublayer in a definition", withKeys(R"("patterns": [{"name": "T", "art": [{"type": "layer", "name": "S"}]}])"),
       "d.json: patterns[0].art[0].type: a sublayer can only be in a layer's art list"},
      {"clip on a path", withArt(R"({"type": "path", "name": "P", "clip": true})"),
       "d.json: layers[0].art[0].clip: unknown key (a path art object has " + kArtKeys +
           ", segments, closed, guide)"},
  };
  // Where two places clash, the later one is reported and the earlier one is quoted: the second
  // "P" is at layers[0].art[1].art[0], and the message points back to layers[0].art[0]. Two frames
  // that continue in "C" are reported at the second claimant. The active artboard row gives no
  // artboards, so the single default one makes the allowed range 0 .. 0.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A non-fatal check, so one changed message does not hide the rows after it. Rewording a
    // message of the reader means changing its row here.
    EXPECT_EQ(problemOf(row.text), row.problem);
  }
}

TEST(DocumentReader, RefusesValuesNestedTooDeepToRead) {
  // Art nests as its JSON does: a limit on the nesting keeps the reading of
  // hostile files within the stack.
  const std::string deep = R"({"name": "A", "layers": )" + std::string(300, '[') + std::string(300, ']') + "}";
  // The path of the fault is shown cut short.
  std::string path = "layers";
  // The part shown is 120 characters long: 6 of "layers" and 38 times the 3 of "[0]". The ellipsis
  // comes after these and is not counted among them.
  for (int i = 0; i < 38; ++i) path += "[0]";
  // The brackets are balanced, so this is well-formed JSON, and layers[0] is an array where an
  // object is expected. The depth is still what gets reported, so it is found before the type of
  // the entry is judged.
  EXPECT_EQ(problemOf(deep), "d.json: " + path + "\u2026: objects and arrays are nested more than 200 deep");

  // The innermost entry. The loop below wraps it from the inside out, one group at a time.
  std::string groups = R"({"type": "path", "name": "P"})";
  // Each group adds two levels, its object and its art array, so 90 groups make 180. withArt adds
  // four around them (document, layer list, layer, art list) and the path object one more: 185 in
  // all, under the limit of 200. The number in the name keeps the groups apart, because a name
  // used twice is refused.
  for (int i = 0; i < 90; ++i)
    groups = R"({"type": "group", "name": "G)" + std::to_string(i) + R"(", "art": [)" + groups + "]}";
  // The counterpart of the refusal above: nesting that is deep but within the limit has to be
  // read, so the limit cannot be lowered much without failing here.
  EXPECT_NE(read(withArt(groups)), nullptr);
}

TEST(DocumentReader, AFileThatCannotBeReadIsNamed) {
  // A new directory of the test's own, so the file asked for cannot be there by chance.
  qdntest::TempDir dir;
  std::string problem;
  EXPECT_EQ(vhost::readDocumentFile(dir.path() + "/none.json", problem), nullptr);
  // The path is repeated as it was passed in, directory included, followed by the reason. There is
  // no line and no key path, since no text was read.
  EXPECT_EQ(problem, dir.path() + "/none.json: no such file");
}

// The expected values belong to examples/magazine.json, so an edit of that example can break this
// test although the reader has not changed.
TEST(DocumentReader, ReadsLayersArtAndTheirStateInOrder) {
  std::string problem;
  // The source directory macro has to expand to a string literal, as it is joined to the path by
  // placing the two side by side.
  auto document = vhost::readDocumentFile(VORLANE_SOURCE_DIR "/examples/magazine.json", problem);
  ASSERT_NE(document, nullptr) << problem;
  EXPECT_EQ(document->name(), "Magazine");
  EXPECT_EQ(document->scale(), 1.0);
  // Asserted, not just expected: the next lines index entry 1, which would be out of bounds in a
  // shorter list.
  ASSERT_EQ(document->artboards().size(), 2u);
  EXPECT_EQ(document->artboards()[1].name, "Page 2");
  EXPECT_EQ(document->artboards()[1].bounds.left, 655);

  // The top layers come in the order of the file, so the title at index 1 shows that the order was
  // kept.
  const auto layers = document->layers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[1]->title(), "Notes");
  EXPECT_FALSE(layers[1]->editable());
  EXPECT_FALSE(layers[1]->visible());
  // The contrast to the layer above: a reader that marked every layer as not editable or hidden
  // would pass the two lines before and fail here.
  EXPECT_TRUE(layers[0]->editable() && layers[0]->visible());

  // The names are gathered into one vector and compared at once, so missing art, extra art and a
  // wrong order all fail, and the failure prints both lists.
  std::vector<std::string> names;
  for (Art* art : document->art()) names.push_back(art->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Masthead", "Feature", "Feature column 1", "Feature column 2",
                                             "Badge curve", "Editor's note", "Logo", "Logo ring", "Logo hole",
                                             "Barcode", "Cover photo"}));

  Art* badge = document->findArt("Badge curve");
  // The attributes are a set of bits compared for equality, so a further bit would fail too.
  // Selected art that is not hidden or locked carries both the selected and the fully selected
  // bit.
  EXPECT_EQ(badge->attributes(), kArtSelected | kArtFullySelected);
  EXPECT_EQ(document->findArt("Editor's note")->attributes(), kArtHidden);
  EXPECT_EQ(document->findArt("Cover photo")->attributes(), kArtLocked);
  EXPECT_EQ(document->findArt("Logo")->type(), kCompoundPathArt);
  EXPECT_EQ(document->findArt("Barcode")->type(), kSymbolArt);
  // Art directly in a layer has the layer's group art as its parent, not null. Code that climbs
  // through parents meets that group before it leaves the layer.
  EXPECT_EQ(document->findArt("Feature")->parent(), layers[0]->group());

  // Dereferenced without a check: this art must be a text frame, and only text art should be asked
  // this way.
  const TextFrame& path = *badge->textFrame();
  EXPECT_EQ(path.kind, TextFrame::Kind::Path);
  // The story keeps its text as UTF-16, so it is converted before the comparison with a plain
  // literal.
  EXPECT_EQ(vhost::utf8Of(path.story->text()), "Free map inside every copy!");
  EXPECT_EQ(path.size, 14);
  // The capacity is optional. Comparing it with a number fails both when the number differs and
  // when there is none, so no separate check for a value is needed.
  EXPECT_EQ(path.capacity, 20);
  // A box is left, top, width and height as the file gives them, with y growing downwards. The
  // bounds of a view, in the next test, are four edges with y growing upwards instead.
  const vhost::Box& box = badge->box();
  EXPECT_EQ((std::vector<double>{box.left, box.top, box.width, box.height}),
            (std::vector<double>{420, 700, 120, 120}));
}

// Like the test before it, this one is tied to an example file, here examples/catalogue.json. It
// goes through the document part by part, and the lookups by name rely on art names being unique.
TEST(DocumentReader, ReadsSublayersViewsIdentifiersDictionariesBlendingAndPaths) {
  std::string problem;
  auto document = vhost::readDocumentFile(VORLANE_SOURCE_DIR "/examples/catalogue.json", problem);
  ASSERT_NE(document, nullptr) << problem;

  // Sublayers sit in their parent's art list at their place.
  const auto top = document->layers();
  ASSERT_EQ(top.size(), 2u);
  // The pointer leads into the document, which owns the layers, so it is usable as long as the
  // document lives, here to the end of the test.
  vhost::Layer* copy = top[0];
  const auto subs = copy->sublayers();
  // One sublayer short and the uses of subs[1] below would read past the end, hence an assertion.
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[0]->title(), "Prices");
  // A sublayer is present in its parent's art list through its own group art. Here it is at index
  // 1, so something else comes first, while in the list of sublayers it is at 0. The two indices
  // must not be mixed.
  EXPECT_EQ(copy->group()->children()[1].get(), subs[0]->group());
  EXPECT_EQ(subs[0]->parent(), copy);
  // The current layer is a sublayer, so its name has to be looked up below the top level as well.
  EXPECT_EQ(document->currentLayer(), subs[0]);
  // The top of the range: 65535 is read, and the table of bad files shows that 65536 is refused.
  EXPECT_EQ(copy->color().red, 65535);
  EXPECT_EQ(subs[0]->color().green, 32768);
  EXPECT_FALSE(subs[0]->printed());
  // This sublayer has its states switched away from those of the layer that holds it.
  vhost::Layer* drafts = subs[1];
  EXPECT_FALSE(drafts->visible());
  EXPECT_FALSE(drafts->editable());
  EXPECT_FALSE(drafts->preview());
  EXPECT_TRUE(drafts->dimPlacedImages());
  // The parent is checked for the opposite states, so a reader that stored one layer's flags on
  // another would be found out.
  EXPECT_TRUE(copy->preview() && copy->printed() && !copy->dimPlacedImages());

  // Artboards and views.
  const vhost::Artboard& back = document->artboards()[1];
  EXPECT_EQ(back.rulerOrigin.h, 460);
  EXPECT_EQ(back.rulerOrigin.v, 595);
  // Both flags are set on the second artboard, and the line below looks at the first one to show
  // that they were not spread over the list.
  EXPECT_TRUE(back.flagA && back.flagB);
  EXPECT_FALSE(document->artboards()[0].flagA);
  // Counted from 0, so 1 is the second artboard.
  EXPECT_EQ(document->activeArtboard(), 1);
  const auto views = document->views();
  ASSERT_EQ(views.size(), 2u);
  const vhost::ViewState first = document->viewState(views[0]);
  // Four edges and not a size: 920 wide from -20 to 900, and 640 high from 10 down to -630. The
  // bottom is less than the top because y grows upwards here.
  EXPECT_EQ((std::vector<double>{first.bounds.left, first.bounds.top, first.bounds.right, first.bounds.bottom}),
            (std::vector<double>{-20, 10, 900, -630}));
  // Zoom and zoom level are two values that may differ, 0.75 and 0.5 here. Equal numbers would not
  // show whether one had been stored in place of the other.
  EXPECT_EQ(first.zoom, 0.75);
  EXPECT_EQ(first.zoomLevel, 0.5);
  EXPECT_EQ(first.mode, 2);
  EXPECT_EQ(first.rotation, 15);
  EXPECT_EQ(first.rotationPoint.h, 440);
  // Negative for the same reason as the bottom edge: the point lies below the origin in a space
  // where y grows upwards.
  EXPECT_EQ(first.rotationPoint.v, -310);
  // The plug-ins' view suite answers what the file gives.
  EXPECT_EQ(vhost::Views::instance().state(views[1]).bounds.right, 880);
  EXPECT_EQ(document->viewState(views[1]).zoomLevel, 1);

  // Identifiers, blending, clipping.
  Art* frame = document->findArt("Cover frame");
  EXPECT_EQ(frame->uidName(), "frame");
  // Art without an identifier name gives an empty string, so callers tell the two apart by
  // emptiness.
  EXPECT_EQ(document->findArt("Offer card")->uidName(), "");
  // The highest mode that is accepted; the table of bad files has 16 refused with "must be 0 ..
  // 15".
  EXPECT_EQ(frame->blendMode(), 15);
  EXPECT_EQ(frame->opacity(), 0.25);
  // The three knockout settings are spread over three art objects, so each is read once from the
  // file: inherited here, on and off below.
  EXPECT_EQ(frame->knockout(), vhost::kKnockoutInherited);
  EXPECT_EQ(document->findArt("Offer card")->knockout(), vhost::kKnockoutOn);
  EXPECT_EQ(document->findArt("Cover title")->knockout(), vhost::kKnockoutOff);
  EXPECT_TRUE(document->findArt("Offer card")->isClipGroup());
  // Exactly this one bit. The mask is marked on the path itself, while the group that it clips is
  // marked separately, as the line above shows.
  EXPECT_EQ(document->findArt("Card mask")->attributes(), kArtIsClipMask);
  // Compared as pointers: the document refers to the art object itself and does not keep a name or
  // a copy.
  EXPECT_EQ(document->isolatedArt(), document->findArt("Offer card"));

  // Paths: segments, and a box from the curves when no bounds are given.
  const vhost::PathData& swoosh = *document->findArt("Card swoosh")->path();
  // The segments are indexed right after this, so a wrong count has to end the test here.
  ASSERT_EQ(swoosh.segments.size(), 2u);
  EXPECT_TRUE(swoosh.guide);
  EXPECT_FALSE(swoosh.closed);
  EXPECT_FALSE(swoosh.segments[0].corner);
  EXPECT_EQ(swoosh.segments[0].in.h, 30);  // a handle not given lies on the anchor
  // Segment points keep the file's direction, y growing downwards, so this value is positive. View
  // bounds and gradient origins are turned over, and the sign must be watched when points are
  // passed between them.
  EXPECT_EQ(swoosh.segments[0].out.v, 420);
  EXPECT_TRUE(swoosh.segments[1].corner);
  const vhost::Box curve = document->findArt("Card swoosh")->box();
  // The curve bulges 40 / sqrt(3) above and below its ends, short of its handles.
  EXPECT_EQ(curve.left, 30);
  EXPECT_EQ(curve.width, 360);
  // One handle is 80 above the first end (420 against 500) and the other as far below the second.
  // The distance from the line is then 240 t (1 - t)(1 - 2t), greatest where t is (1 - 1/sqrt(3))
  // / 2, which gives 40 / sqrt(3), about 23.09. The box so runs from about 476.91 to 523.09, not
  // from 420 to 580.
  EXPECT_NEAR(curve.top, 500 - 40 / std::sqrt(3.0), 1e-9);
  // A tolerance is needed here and in the line above, as the extremes come from a square root. The
  // left edge and the width lie at the end points and are compared exactly.
  EXPECT_NEAR(curve.height, 80 / std::sqrt(3.0), 1e-9);
  const vhost::PathData& mask = *document->findArt("Card mask")->path();
  EXPECT_TRUE(mask.closed && mask.segments[2].corner);
  // Tests the outgoing handle of a corner point. The index 2 relies on the path having three
  // segments at least, which is not asserted here.
  EXPECT_EQ(mask.segments[2].out.h, 390);
  EXPECT_EQ(frame->box().width, 400);  // given bounds win

  // A plug-in group's result art lies outside the layers.
  Art* logo = document->findArt("Back logo");
  // Asserted first because the result is null for art that has none, and the following lines go
  // through the pointer.
  ASSERT_NE(logo->result(), nullptr);
  ASSERT_EQ(logo->result()->children().size(), 1u);
  EXPECT_EQ(logo->result()->firstChild()->name(), "Back logo outline");
  // The search by name covers the layers' art and not the results of plug-in groups, so the name
  // just read through the group is not found from the document.
  EXPECT_EQ(document->findArt("Back logo outline"), nullptr);

  // Dictionaries: each value with its host entry type.
  const auto& entries = document->dictionary().entries();
  // Pairs a dictionary key with the number of the host's entry type that the value has to be
  // stored as.
  struct Row {
    const char* key;
    int type;
  };
  const Row rows[] = {{"edition", 1},  {"proof", 2}, {"bleed", 3},   {"title", 26},   {"code", 4},
                      {"pages", 6},    {"print", 5}, {"cover", 18},  {"-hidden", 2},  {"palette", 17}};
  // Equal counts, together with the lookup of each key below, mean that the dictionary holds these
  // entries and no others. A key added to the example needs a row.
  ASSERT_EQ(entries.size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    // Ends the test with the key in the trace. Without it the at() in the next line would throw
    // for a missing key.
    ASSERT_EQ(entries.count(row.key), 1u);
    EXPECT_EQ(entries.at(row.key).type, row.type);
  }
  // The type says which member holds the value: type 1 is read from integer, 3 from real, 4 from
  // text, 18 from art, 6 from array and 5 from dictionary. Reading another member than the one of
  // the type gives nothing useful.
  EXPECT_EQ(entries.at("edition").integer, 7);
  EXPECT_EQ(entries.at("bleed").real, 8.5);
  EXPECT_EQ(entries.at("code").text, "AC-07");
  // A reference to art is stored as the handle of that art, not as the name written in the file.
  EXPECT_EQ(entries.at("cover").art, frame->handle());
  EXPECT_EQ(entries.at("pages").array->items.at(2).text, "back");
  EXPECT_EQ(entries.at("print").dictionary->entries().at("copies").integer, 500);
  // The dictionary of an art object works as the document's does, with references that lead to art
  // elsewhere in the document.
  EXPECT_EQ(frame->dictionary().entries().at("partner").art, logo->handle());
}

// Definitions such as colours, gradients and patterns are lists of the document, and paint refers
// to them by handle. The test therefore compares handles, which shows that paint was tied to the
// definition itself and not to a look-alike.
TEST(DocumentReader, ReadsPaintAndTheDefinitionsItNames) {
  std::string problem;
  auto document = vhost::readDocumentFile(VORLANE_SOURCE_DIR "/examples/catalogue.json", problem);
  ASSERT_NE(document, nullptr) << problem;
  using vhost::Paint;

  // The list keeps the order of the file, and the test reaches into it by index, so the count is
  // asserted first.
  ASSERT_EQ(document->customColors().size(), 3u);
  const vhost::CustomColor& fog = *document->customColors()[2];
  EXPECT_EQ(fog.kind, vhost::CustomColor::kLab);
  // The three values are in the order L, a, b, so index 1 is a. It may be negative, unlike the
  // parts of an RGB colour, which are held to 0 .. 1.
  EXPECT_EQ(fog.values[1], -2.5);
  EXPECT_EQ(fog.flags, 65535);
  EXPECT_EQ(document->customColors()[0]->kind, vhost::CustomColor::kCMYK);

  const vhost::Gradient& dusk = *document->gradients()[0];
  EXPECT_EQ(dusk.type, vhost::Gradient::kRadial);
  // The lines below read stops 0 to 2. The reader itself only asks for two, so the third has to be
  // asserted.
  ASSERT_EQ(dusk.stops.size(), 3u);
  EXPECT_EQ(dusk.stops[0].color.kind, Paint::kCustom);
  // The stop holds the handle of the first custom colour. Two definitions with the same values
  // would still have different handles.
  EXPECT_EQ(dusk.stops[0].color.custom, document->customColors()[0]->handle());
  EXPECT_EQ(dusk.stops[0].color.values[0], 0.25);
  EXPECT_EQ(dusk.stops[1].midpoint, 35);
  EXPECT_EQ(dusk.stops[1].opacity, 0.5);
  // A stop may be "none" and is still counted as a stop. What it may not be is another gradient,
  // which the table of bad files covers.
  EXPECT_EQ(dusk.stops[2].color.kind, Paint::kNone);
  EXPECT_EQ(document->gradients()[1]->type, vhost::Gradient::kLinear);

  // Gradient paint: the origin as the host keeps it (y up).
  Art* mask = document->findArt("Card mask");
  // Fill is optional and is empty for art that names none, so it has to be checked before it is
  // dereferenced.
  ASSERT_TRUE(mask->fill().has_value());
  const Paint& fill = *mask->fill();
  EXPECT_EQ(fill.kind, Paint::kGradient);
  EXPECT_EQ(fill.gradient, dusk.handle());
  EXPECT_EQ(fill.gradientStyle.origin.h, 210);
  // The vertical part is negative because it is turned over on reading: 490 below the top of the
  // page becomes -490. The horizontal part keeps its sign.
  EXPECT_EQ(fill.gradientStyle.origin.v, -490);
  EXPECT_EQ(fill.gradientStyle.length, 140);
  EXPECT_EQ(fill.gradientStyle.highlightLength, 0.5);
  EXPECT_TRUE(mask->hasFill());
  // Fill and stroke are independent: giving one does not bring the other.
  EXPECT_FALSE(mask->hasStroke());
  EXPECT_TRUE(mask->evenOdd());

  // Pattern paint, and a stroke of none: given, but no stroke.
  Art* frame = document->findArt("Cover frame");
  const vhost::PatternStyle& tweed = frame->fill()->patternStyle;
  // Follows the handle to the first definition in the list; the scale and the rest of the style
  // belong to this use of the pattern and not to the pattern.
  EXPECT_EQ(frame->fill()->pattern, document->patterns()[0]->handle());
  EXPECT_EQ(tweed.scaleH, 50);
  EXPECT_EQ(tweed.scaleV, 75);
  EXPECT_TRUE(tweed.reflect);
  EXPECT_EQ(tweed.shearAxis, 1);
  EXPECT_EQ(tweed.matrix.d, 0.75);
  EXPECT_TRUE(frame->stroke().has_value());
  EXPECT_FALSE(frame->hasStroke());
  EXPECT_TRUE(frame->overprintFill());
  // Art holds its style as a handle, which has to be looked up to get at the name. Art without a
  // style has a null handle, as the test of defaults shows, so that must be checked where a style
  // is not certain.
  EXPECT_EQ(vhost::ArtStyle::find(frame->style())->name, "Soft shadow");

  // The stroke style.
  const Art& swoosh = *document->findArt("Card swoosh");
  const vhost::StrokeStyle& stroke = swoosh.strokeStyle();
  EXPECT_EQ(swoosh.stroke()->kind, Paint::kCMYK);
  // The parts are in the order cyan, magenta, yellow, black, so index 3 is the black.
  EXPECT_EQ(swoosh.stroke()->values[3], 1);
  EXPECT_EQ(stroke.width, 2.5);
  // Compared whole, so the number of lengths counts too. Up to six are accepted.
  EXPECT_EQ(stroke.dash, (std::vector<double>{6, 3}));
  EXPECT_EQ(stroke.dashOffset, 1);
  EXPECT_EQ(stroke.cap, vhost::StrokeStyle::kRoundCap);
  EXPECT_EQ(stroke.join, vhost::StrokeStyle::kBevelJoin);
  EXPECT_EQ(stroke.miterLimit, 8);
  EXPECT_TRUE(swoosh.overprintStroke());
  EXPECT_FALSE(swoosh.hasFill());

  // Patterns and symbols, with their art outside the layers.
  ASSERT_EQ(document->patterns().size(), 3u);
  // Patterns and symbols share one list, and the symbol flag tells them apart. Lookups still keep
  // to their own sort: a fill that names a symbol as its pattern is refused.
  const vhost::Pattern& stamp = *document->patterns()[1];
  EXPECT_TRUE(stamp.symbol);
  // Together with the two lines below, this covers the three kinds that are accepted, 10, 20 and
  // 30.
  EXPECT_EQ(stamp.kind, 30);
  EXPECT_EQ(document->patterns()[0]->kind, 20);
  EXPECT_EQ(document->patterns()[2]->kind, 10);
  EXPECT_EQ(stamp.art().firstChild()->name(), "Stamp text");
  // Art inside a definition is reached through the definition. The document's search by name
  // passes over it, as it does with the result art of a plug-in group.
  EXPECT_EQ(document->findArt("Stamp text"), nullptr);
  // The instance on the page points to the definition by handle, so instances can share one
  // definition.
  EXPECT_EQ(document->findArt("Front stamp")->symbol(), stamp.handle());
  EXPECT_EQ(document->findArt("Tweed thread"), nullptr);

  // Art styles, one of them unnamed.
  ASSERT_EQ(document->artStyles().size(), 2u);
  const vhost::ArtStyle& soft = *document->artStyles()[0];
  EXPECT_EQ(soft.kind, 2);
  EXPECT_EQ(soft.flags, 6u);
  EXPECT_EQ(soft.paintFields, 2);
  EXPECT_EQ(soft.effectsA, 1);
  EXPECT_TRUE(soft.blendField && soft.parse && soft.test);
  // The tests are four booleans in a fixed order. On and off alternate here, so values that were
  // shifted by one place would fail.
  EXPECT_TRUE(soft.parserTests[0] && !soft.parserTests[1] && soft.parserTests[2] && !soft.parserTests[3]);
  // An unnamed style has an empty name and still takes its place in the list, so indices count it.
  EXPECT_EQ(document->artStyles()[1]->name, "");
  EXPECT_EQ(document->artStyles()[1]->kind, 1);

  EXPECT_EQ(document->artboards()[0].color.kind, Paint::kRGB);
  // An artboard's colour can be none; the kind has to be looked at before the values.
  EXPECT_EQ(document->artboards()[1].color.kind, Paint::kNone);
}

// A story belongs to the whole thread, and its text is given on the first frame alone. The middle
// frame sits in a group to show that the thread follows "next" and not the nesting.
TEST(DocumentReader, ThreadsFramesIntoOneStory) {
  auto document = read(withArt(R"(
    {"type": "text", "kind": "area", "name": "A", "text": "story", "next": "B"},
    {"type": "group", "name": "G", "art": [{"type": "text", "kind": "path", "name": "B", "next": "C"}]},
    {"type": "text", "kind": "area", "name": "C"})"));
  ASSERT_NE(document, nullptr);
  Art* a = document->findArt("A");
  Art* b = document->findArt("B");
  Art* c = document->findArt("C");
  // The frames are listed in the order of the thread. The pointers are compared, so these have to
  // be the same objects that the search by name finds.
  EXPECT_EQ(a->textFrame()->story->frames, (std::vector<Art*>{a, b, c}));
  // One story object shared by the frames, not equal copies: an edit through one frame is an edit
  // for the others.
  EXPECT_EQ(b->textFrame()->story, a->textFrame()->story);
  EXPECT_EQ(c->textFrame()->story, a->textFrame()->story);
  // The text is read through the second frame, which gives none itself.
  EXPECT_EQ(vhost::utf8Of(b->textFrame()->story->text()), "story");
}

// The size and font travel with the text: the frames a story continues in
// take the first frame's, whether they leave them out or give the same.
TEST(DocumentReader, FramesAStoryContinuesInTakeItsFirstFramesSizeAndFont) {
  // The four frames cover the cases: B leaves out both keys, C repeats the size, D repeats the
  // font. A value that differs from the first frame's is refused, which the table of text faults
  // shows.
  auto document = read(withArt(R"(
    {"type": "text", "kind": "area", "name": "A", "text": "story", "size": 10, "font": "Serif", "next": "B"},
    {"type": "group", "name": "G", "art": [{"type": "text", "kind": "area", "name": "B", "next": "C"}]},
    {"type": "text", "kind": "path", "name": "C", "size": 10, "next": "D"},
    {"type": "text", "kind": "area", "name": "D", "font": "Serif"})"));
  ASSERT_NE(document, nullptr);
  for (const char* name : {"A", "B", "C", "D"}) {
    const TextFrame& t = *document->findArt(name)->textFrame();
    // The defaults are 12 and "Sans", so 10 and "Serif" cannot be mistaken for frames that were
    // left at their defaults.
    EXPECT_EQ(t.size, 10) << name;
    EXPECT_EQ(t.font, "Serif") << name;
    EXPECT_EQ(t.story, document->findArt("A")->textFrame()->story) << name;
  }
}

TEST(DocumentReader, LeftOutKeysTakeTheirDefaults) {
  auto document = read(withArt(R"({"type": "text", "kind": "area", "name": "T"}, {"type": "group", "name": "G"})"));
  ASSERT_NE(document, nullptr);
  // Leaving the key out gives one artboard, whereas an empty list is refused. The two must not be
  // treated alike.
  ASSERT_EQ(document->artboards().size(), 1u);
  EXPECT_EQ(document->artboards()[0].name, "Artboard 1");
  EXPECT_EQ(document->artboards()[0].bounds.height, 792);
  const TextFrame& t = *document->findArt("T")->textFrame();
  // A frame without text still has a story, with nothing in it, so code may go through the pointer
  // without asking whether text was given.
  EXPECT_EQ(t.story->text(), u"");
  EXPECT_EQ(t.font, "Sans");
  EXPECT_EQ(t.size, 12);
  // No value is different from a capacity of 0, which is accepted as a number of its own.
  EXPECT_FALSE(t.capacity.has_value());
  EXPECT_EQ(document->findArt("T")->attributes(), 0u);
  EXPECT_TRUE(document->findArt("G")->children().empty());
  EXPECT_TRUE(document->layers()[0]->editable());
  EXPECT_TRUE(document->layers()[0]->visible());
  // Blending, identifiers and the one view, showing the first artboard.
  const Art& art = *document->findArt("T");
  EXPECT_EQ(art.opacity(), 1);
  EXPECT_EQ(art.blendMode(), 0);
  EXPECT_EQ(art.knockout(), vhost::kKnockoutOff);
  EXPECT_EQ(art.uidName(), "");
  // Reading does not make a dictionary for art that gives none. The pointer form is used so that
  // its absence can be seen; the document's own dictionary, checked next, exists and is empty.
  EXPECT_EQ(art.dictionaryIfMade(), nullptr);
  EXPECT_TRUE(document->dictionary().empty());
  ASSERT_EQ(document->views().size(), 1u);
  const vhost::ViewState view = document->viewState(document->view());
  // The view takes the edges of the first artboard: 612 wide, and 792 high, which with y upwards
  // puts the bottom at -792.
  EXPECT_EQ((std::vector<double>{view.bounds.left, view.bounds.top, view.bounds.right, view.bounds.bottom}),
            (std::vector<double>{0, 0, 612, -792}));
  EXPECT_EQ(view.zoom, 1);
  EXPECT_EQ(view.zoomLevel, 1);
  EXPECT_EQ(view.mode, 0);
  EXPECT_EQ(view.rotation, 0);
  // Without a key the first layer is the current one, so there is a current layer in a freshly
  // read document.
  EXPECT_EQ(document->currentLayer(), document->layers()[0]);
  EXPECT_EQ(document->activeArtboard(), 0);
  EXPECT_EQ(document->isolatedArt(), nullptr);
  // No paint: neither fill nor stroke.
  EXPECT_FALSE(art.fill().has_value());
  EXPECT_FALSE(art.hasFill() || art.hasStroke());
  // The stroke style is filled in even when nothing is stroked. A width of 1 is thus no sign of a
  // stroke; hasStroke is what tells.
  EXPECT_EQ(art.strokeStyle().width, 1);
  EXPECT_EQ(art.style(), nullptr);
}

// Named styles, styled paragraphs and runs, the text focus and the text
// selection, each read from its own key.
TEST(DocumentReader, ReadsStylesStyledTextFocusAndSelection) {
  // One thread of two frames, with both size keys set to 9, carries the cases. The size competes
  // with the font size of the character style and with that of a run, so the checks below show
  // which one wins.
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
  // A carriage return joins the paragraphs. The offsets used below follow from this text: "Head"
  // is 0 to 3, the break 4, "ab" 5 and 6, "cd" 7 and 8, and the last break 9. The empty third
  // paragraph adds no character, only the break before it.
  EXPECT_EQ(story.text(), u"Head\rabcd\r");
  EXPECT_EQ(document->findArt("B")->textFrame()->story.get(), &story);
  ASSERT_EQ(story.paragraphs().size(), 3u);
  // The file defines one character style and the list holds two: an entry is there from the start
  // at index 0, so the first defined one gets 1.
  EXPECT_EQ(document->textStyles()->charStyles.size(), 2u);
  EXPECT_EQ(document->textStyles()->charStyles[1].name, "Loud");

  // Styles are kept as an index into the list: 1 is "Body", the first that the file defines, and 0
  // is what text has that names no style.
  EXPECT_EQ(story.paragraphAttributes(0).style, 1);
  // Values come as a variant, and std::get throws when it holds another type, so the line checks
  // the type as well. The 6 has no decimal point in the file and is still stored as a double,
  // while the justification below is an integer.
  EXPECT_EQ(std::get<double>(story.paraValue(0, vhost::kSpaceBefore)), 6);
  EXPECT_EQ(std::get<int32_t>(story.paraValue(0, vhost::kJustification)), 2);
  const auto stops = std::get<std::vector<vhost::TabStop>>(story.paraValue(0, vhost::kTabStops));
  ASSERT_EQ(stops.size(), 1u);
  // The order is type, position, leader, decimal. The leader is a string and the decimal a single
  // character, though both are written as strings in the file.
  EXPECT_EQ(stops[0], (vhost::TabStop{2, 72, u".", u','}));
  // Neither the frame nor the run gives a font, so the lookup falls through to the character
  // defaults in the paragraph's style.
  EXPECT_EQ(std::get<std::string>(story.charValue(0, vhost::kFont)), "Serif") << "the paragraph's default";
  EXPECT_EQ(std::get<double>(story.charValue(0, vhost::kFontSize)), 9) << "the frame's size, local";
  EXPECT_EQ(std::get<double>(story.paraValue(1, vhost::kFirstLineIndent)), 12.5);
  EXPECT_EQ(story.paragraphAttributes(2).style, 0) << "the empty last paragraph";

  // Offset 5 is the "a" of the first run, the one styled "Loud", and stands for that run in the
  // checks up to the fill colour.
  EXPECT_EQ(story.charAttributes(5).style, 1);
  // Kerning is a key of the run next to its text, outside the features, and is read from the
  // attributes and not by charValue.
  EXPECT_EQ(story.charAttributes(5).kern, 40);
  EXPECT_EQ(std::get<double>(story.charValue(5, vhost::kFontSize)), 9) << "the frame's size over the style's";
  // Nothing local sets it, so the value of the style comes through, unlike the font size just
  // above.
  EXPECT_TRUE(std::get<bool>(story.charValue(5, vhost::kSyntheticBold)));
  const auto fill = std::get<vhost::TextColour>(story.charValue(5, vhost::kFillColor));
  EXPECT_EQ(fill.model, vhost::TextColour::Model::CMYK);
  EXPECT_EQ(fill.values[1], 1);
  // Offset 7 is the "c" of the second run. Its own 11 wins over the 9 of the frame, so the order
  // from strongest to weakest is run, frame, style.
  EXPECT_EQ(std::get<double>(story.charValue(7, vhost::kFontSize)), 11);
  EXPECT_EQ(std::get<std::vector<double>>(story.charValue(7, vhost::kLineDashArray)), (std::vector<double>{2, 1}));
  EXPECT_EQ(std::get<vhost::TextColour>(story.charValue(7, vhost::kStrokeColor)).model,
            vhost::TextColour::Model::None);
  // Whole-number attributes are 32-bit integers and may be negative, as the tracking below is.
  // Reading them as doubles would throw.
  EXPECT_EQ(std::get<int32_t>(story.charValue(7, vhost::kLanguage)), 7);
  EXPECT_EQ(std::get<int32_t>(story.charValue(7, vhost::kTracking)), -20);

  // The file names frame "B", but the focus is the story. As B continues A, naming either frame
  // leads to the same story.
  EXPECT_EQ(document->textFocus().get(), &story);
  ASSERT_EQ(document->textSelection().size(), 2u);
  // The entries keep the order of the file, not that of the text. Both frames belong to one story,
  // and the offsets are kept as they were given for B, although B is not its first frame.
  EXPECT_EQ(document->textSelection()[0]->story().get(), &story);
  EXPECT_EQ(document->textSelection()[0]->start, 1);
  EXPECT_EQ(document->textSelection()[0]->end, 3);
  // Start and end may be equal: a selection of no characters at 0 is accepted.
  EXPECT_EQ(document->textSelection()[1]->end, 0);
}

// The same kind of table as for the other bad files, for keys that concern text. The paths lead
// into the features of a style or the runs of a paragraph, so a deep fault is still named by its
// exact place.
TEST(DocumentReader, NamesTheFaultOfEachTextKey) {
  struct Row {
    const char* what;
    std::string text;
    std::string problem;
  };
  // Places the keys before a layer with two fixed art objects that the rows rely on. Frame "A"
  // holds three characters, so a selection that ends at 4 is past the story. "P" is a path, which
  // exists and yet cannot take the text focus.
  auto styled = [](const std::string& keys) {
    return R"({"name": "D", )" + keys + R"(, "layers": [{"name": "L", "art": [
      {"type": "text", "kind": "area", "name": "A", "text": "abc"}, {"type": "path", "name": "P"}]}]})";
  };
  // Takes the complete JSON list, brackets included, so that the empty list can be a row too.
  auto paragraphs = [](const std::string& list) {
    return withArt(R"({"type": "text", "kind": "area", "name": "A", "paragraphs": )" + list + "}");
  };
  // The allowed end of a selection begins at its start: with a start of 1 in "abc" the range is 1
  // .. 3, with a start of 2 it is 2 .. 3. In the row about another font the first frame gives none
  // and so has the default, "Sans", from which "Serif" differs.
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
       "d.json: characterStyles[0].features.fontSize: must be 0.1 .. 1296"},
      {"enumeration out of range", styled(R"("paragraphStyles": [{"name": "S", "features": {"justification": 7}}])"),
       "d.json: paragraphStyles[0].features.justification: must be 0 .. 6"},
      {"tracking not whole", styled(R"("characterStyles": [{"name": "S", "features": {"tracking": 1.5}}])"),
       "d.json: characterStyles[0].features.tracking: expected a whole number, got 1.5"},
      {"unknown font", styled(R"("characterStyles": [{"name": "S", "features": {"font": "Comic"}}])"),
       "d.json: characterStyles[0].features.font: the host has no font named \"Comic\""},
      {"unknown colour model", styled(R"("characterStyles": [{"name": "S", "features": {"fillColor": {"lab": 1}}}])"),
       "d.json: characterStyles[0].features.fillColor.lab: unknown colour model (the models are gray, rgb and cmyk)"},
      {"colour out of range", styled(R"("characterStyles": [{"name": "S", "features": {"fillColor": {"rgb": [0, 2, 0]}}}])"),
       "d.json: characterStyles[0].features.fillColor.rgb[1]: must be 0 .. 1"},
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
       "d.json: layers[0].art[0].points[1]: expected 2 numbers [x, y], got an array of 3 values"},
      {"a point far off the board",
       withArt(R"({"type": "text", "kind": "path", "name": "A", "points": [[0, 0], [1e8, 2]]})"),
       "d.json: layers[0].art[0].points[1]: numbers must be within -1e+07 .. 1e+07"},
      {"a kerning past the host's",
       withArt(R"({"type": "text", "kind": "area", "name": "A", "paragraphs": [{"runs": [{"text": "a", "kern": 1e9}]}]})"),
       "d.json: layers[0].art[0].paragraphs[0].runs[0].kern: must be -1000 .. 10000"},
      {"a continuing frame of another font",
       withArt(R"({"type": "text", "kind": "area", "name": "A", "text": "a", "next": "B"},
         {"type": "text", "kind": "area", "name": "B", "font": "Serif"})"),
       "d.json: layers[0].art[1].font: differs from the font of the story's first frame (the font travels with the "
       "text)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Rows that sit just past a limit, such as language 63 or justification 7, pin that limit
    // down. When a range is widened, the value in the row has to move with it, or the text is
    // accepted and the row fails.
    EXPECT_EQ(problemOf(row.text), row.problem);
  }
}

// Text is tested elsewhere, because it needs a "kind" besides its type and name, and the entry
// built here gives just these two.
TEST(DocumentReader, EveryArtTypeIsRead) {
  struct Row {
    const char* type;
    // The host's type number that art of this name has to report.
    ASInt16 host;
  };
  // Links the ten names used in files to the host's constants. A new art type needs a row here and
  // a place in the list of types that the unknown-type message prints.
  const Row rows[] = {{"group", kGroupArt},   {"path", kPathArt},       {"compound-path", kCompoundPathArt},
                      {"placed", kPlacedArt}, {"raster", kRasterArt},   {"plugin-group", kPluginGroupArt},
                      {"mesh", kMeshArt},     {"symbol", kSymbolArt},   {"foreign", kForeignArt},
                      {"legacy-text", kLegacyTextArt}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    // The first piece is made a std::string so that the rest can be appended; two plain character
    // pointers cannot be added. Since this minimal entry is accepted, these types have no further
    // required key, not even a symbol instance its symbol.
    auto document = read(withArt(std::string(R"({"type": ")") + row.type + R"(", "name": "X"})"));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->findArt("X")->type(), row.host);
  }
}

}  // namespace
