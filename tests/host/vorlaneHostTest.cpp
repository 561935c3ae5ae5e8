// vorlane-host on documents: the lines it prints, and its refusal of bad
// document files before the plug-in starts.

#include <gtest/gtest.h>

#include <algorithm>

#include "../e2e/vorlaneHostRun.h"
#include "qdnTestSupport.h"

namespace {
namespace vorlaneHostTest {

// Each run here is a first start: the welcome leads.
using vorle2e::kWelcome;

// Runs vorlane-host with `args` and gives back its standard output alone. The exit status and the
// error output are dropped, so a test that checks either calls runCommand itself, and here a
// failed run shows up as a difference in the printed lines.
std::string host(const std::string& args) {
  // `args` is appended as raw shell text, after one space. Callers must quote whatever the shell
  // would split or interpret, as example() does for file names.
  return qdntest::runCommand(qdntest::shellQuote(VORLANE_HOST_PATH) + " " + args).out;
}

// The result is already quoted for the shell, so it belongs in a command line. It is not a plain
// path to open or to compare with the file name in an error message.
std::string example(const std::string& name) {
  // The macro is joined to "/examples/" as adjacent string literals, so the build must define it
  // as a quoted string. Quoting comes after the name is appended, which keeps a path with spaces
  // one argument.
  return qdntest::shellQuote(std::string(VORLANE_SOURCE_DIR "/examples/") + name);
}

// Two documents in one run show that the opening, the alert and the selection line of the first
// come out before the second is opened. The first selection is made by the plug-in's search, the
// second comes from the document file itself.
TEST(VorlaneHostDocuments, OpensEachDocumentAndPrintsItsSelection) {
  qdntest::TempDir dir;
  // P and G are marked selected while Q, inside G, is not. The expected line "selection: P, G"
  // therefore shows two things: a selected group does not bring its unmarked child into the list,
  // and names stand in document order, parted by a comma and a space.
  const std::string plain = dir.write("plain.json", R"({"name": "Plain", "layers": [{"name": "L", "art": [
    {"type": "path", "name": "P", "selected": true}, {"type": "group", "name": "G", "selected": true, "art": [
    {"type": "path", "name": "Q"}]}]}]})");
  // The documents open in the order of the arguments, which the expected output relies on.
  const auto r = qdntest::runCommand(qdntest::shellQuote(VORLANE_HOST_PATH) + " " + example("brochure.json") + " " +
                                     qdntest::shellQuote(plain));
  // The error text is streamed into the message because a run that fails would otherwise show just
  // a number. EXPECT rather than ASSERT lets the output be compared as well.
  EXPECT_EQ(r.status, 0) << r.err;
  // The plug-in searches each document as it opens: the brochure's first
  // overflowing frame is selected; the plain document has no text.
  EXPECT_EQ(r.out, kWelcome +
            "open: Brochure\n"
            "alert: This document contains text frames with overflow text!\n"
            "selection: Price tag\n"
            "open: Plain\n"
            "selection: P, G\n");
}

// After each document's art, what each of its text frames shows.
TEST(VorlaneHostDocuments, DumpPrintsEveryArtInDocumentOrderAtTheEnd) {
  // Both documents open before the dump begins. It then goes over them twice: art and text lines
  // for Magazine and Brochure, then detail, layer, artboard and view lines for each. The one
  // selected=1 in each document is the frame its selection line named. Feature's bounds enclose
  // its two columns: from x 695 to 960 + 250 = 1210 gives the width 515, and the taller column
  // gives the height 600. A view's centre is the middle of its bounds, as 595 / 2 = 297.5 and 842
  // / 2 = 421.
  EXPECT_EQ(host("--dump " + example("magazine.json") + " " + example("brochure.json")), kWelcome +
            "open: Magazine\n"
            "alert: This document contains text frames with overflow text!\n"
            "selection: Feature column 2\n"
            "open: Brochure\n"
            "alert: This document contains text frames with overflow text!\n"
            "selection: Price tag\n"
            "art: Masthead selected=0 locked=0 hidden=0\n"
            "art: Feature selected=0 locked=0 hidden=0\n"
            "art: Feature column 1 selected=0 locked=0 hidden=0\n"
            "art: Feature column 2 selected=1 locked=0 hidden=0\n"
            "art: Badge curve selected=0 locked=0 hidden=0\n"
            "art: Editor's note selected=0 locked=0 hidden=1\n"
            "art: Logo selected=0 locked=0 hidden=0\n"
            "art: Logo ring selected=0 locked=0 hidden=0\n"
            "art: Logo hole selected=0 locked=0 hidden=0\n"
            "art: Barcode selected=0 locked=0 hidden=0\n"
            "art: Cover photo selected=0 locked=1 hidden=0\n"
            "text: Masthead shows=14 overflow=0\n"
            "text: Feature column 1 shows=152 overflow=0\n"
            "text: Feature column 2 shows=60 overflow=28\n"
            "text: Badge curve shows=20 overflow=7\n"
            "text: Editor's note shows=20 overflow=22\n"
            "art: Headline selected=0 locked=0 hidden=0\n"
            "art: Price tag selected=1 locked=0 hidden=0\n"
            "art: Offer details selected=0 locked=0 hidden=0\n"
            "art: Card selected=0 locked=0 hidden=0\n"
            "text: Headline shows=11 overflow=0\n"
            "text: Price tag shows=12 overflow=30\n"
            "text: Offer details shows=56 overflow=14\n"
            // What the rest of the files give, document by document.
            "detail: Masthead bounds=40,40,515,60\n"
            "detail: Feature bounds=695,140,515,600\n"
            "detail: Feature column 1 bounds=695,140,250,36\n"
            "detail: Feature column 2 bounds=960,140,250,600\n"
            "detail: Badge curve bounds=420,700,120,120\n"
            "detail: Editor's note bounds=40,760,300,40\n"
            "detail: Logo bounds=500,40,60,60\n"
            "detail: Logo ring bounds=500,40,60,60\n"
            "detail: Logo hole bounds=515,55,30,30\n"
            "detail: Barcode bounds=480,780,80,40\n"
            "detail: Cover photo bounds=0,0,595,842\n"
            "layer: Text parent=- visible=1 locked=0 preview=1 printed=1 dim=0 color=20303,32896,65535 current=1\n"
            "layer: Notes parent=- visible=0 locked=1 preview=1 printed=1 dim=0 color=20303,32896,65535 current=0\n"
            "layer: Artwork parent=- visible=1 locked=0 preview=1 printed=1 dim=0 color=20303,32896,65535 current=0\n"
            "artboard: 0 Cover bounds=0,0,595,842 ruler=0,0 active=1 flagA=0 flagB=0 color=none\n"
            "artboard: 1 Page 2 bounds=655,0,595,842 ruler=0,0 active=0 flagA=0 flagB=0 color=none\n"
            "view: 0 bounds=0,0,595,842 center=297.5,421 zoom=1 level=1 mode=0 rotation=0\n"
            "detail: Headline bounds=36,36,540,72\n"
            "detail: Price tag bounds=36,120,80,20\n"
            "detail: Offer details bounds=36,160,150,24\n"
            "detail: Card bounds=0,0,0,0\n"
            "layer: Layer 1 parent=- visible=1 locked=0 preview=1 printed=1 dim=0 color=20303,32896,65535 current=1\n"
            "artboard: 0 Artboard 1 bounds=0,0,612,792 ruler=0,0 active=1 flagA=0 flagB=0 color=none\n"
            "view: 0 bounds=0,0,612,792 center=306,396 zoom=1 level=1 mode=0 rotation=0\n");
}

// The sample that uses every key of the document files, checked by hand
// against examples/catalogue.json.
TEST(VorlaneHostDocuments, DumpShowsLayersArtboardsViewsDictionariesAndTheLooksOfArt) {
  // This run calls runCommand directly because the exit status matters too: a sample using every
  // key must be accepted without an error, not merely print the right lines.
  const auto r = qdntest::runCommand(qdntest::shellQuote(VORLANE_HOST_PATH) + " --dump " + example("catalogue.json"));
  EXPECT_EQ(r.status, 0) << r.err;
  // The comparison is exact text, so a change in number formatting or in the order of a
  // calculation can break it. Card swoosh is the sensitive one: its height is 2 * 40 / sqrt(3) =
  // 46.188..., compared to the last digit. The first view's centre follows from its bounds: -20 +
  // 920 / 2 = 440 and -10 + 640 / 2 = 310. Stamp has instances=2 for Front stamp and Back stamp,
  // and dictionary references to art are printed by the name of the art.
  EXPECT_EQ(r.out, kWelcome +
            "open: Catalogue\n"
            "alert: This document contains text frames with overflow text!\n"
            "selection: Price list\n"
            "art: Cover title selected=0 locked=0 hidden=0\n"
            "art: Price list selected=1 locked=0 hidden=0\n"
            "art: Offer card selected=0 locked=0 hidden=0\n"
            "art: Card mask selected=0 locked=0 hidden=0\n"
            "art: Card swoosh selected=0 locked=0 hidden=0\n"
            "art: Cover frame selected=0 locked=0 hidden=0\n"
            "art: Front stamp selected=0 locked=0 hidden=0\n"
            "art: Back stamp selected=0 locked=0 hidden=0\n"
            "art: Back logo selected=0 locked=0 hidden=0\n"
            "text: Cover title shows=16 overflow=0\n"
            "text: Price list shows=30 overflow=14\n"
            "detail: Cover title bounds=30,40,360,60 uid=title\n"
            "detail: Price list bounds=490,60,200,40 opacity=0.8 blend=2\n"
            "detail: Offer card bounds=30,420,360,140 knockout=on clip=1\n"
            "detail: Card mask bounds=30,420,360,140 clipMask=1 closed=1 segments=4 fill=gradient(Dusk)\n"
            // 500 -+ 40 / sqrt(3): where the curve turns.
            "detail: Card swoosh bounds=30,476.90598923241487,360,46.18802153517015 guide=1 segments=2 "
            "stroke=cmyk(0,0,0,1) strokeWidth=2.5\n"
            "detail: Cover frame bounds=10,10,400,575 opacity=0.25 blend=15 knockout=inherited closed=1 segments=4 "
            "uid=frame fill=pattern(Tweed) stroke=none strokeWidth=1 style=Soft shadow\n"
            "detail: Front stamp bounds=330,20,60,20 symbol=Stamp\n"
            "detail: Back stamp bounds=800,20,60,20 fill=custom(Fog,0.5) symbol=Stamp\n"
            "detail: Back logo bounds=600,480,140,80\n"
            "layer: Copy parent=- visible=1 locked=0 preview=1 printed=1 dim=0 color=65535,0,0 current=0\n"
            "layer: Prices parent=Copy visible=1 locked=0 preview=1 printed=0 dim=0 color=0,32768,65535 current=1\n"
            "layer: Drafts parent=Copy visible=0 locked=1 preview=0 printed=1 dim=1 color=20303,32896,65535 current=0\n"
            "layer: Artwork parent=- visible=1 locked=0 preview=1 printed=1 dim=0 color=20303,32896,65535 current=0\n"
            "artboard: 0 Front bounds=0,0,420,595 ruler=0,595 active=0 flagA=0 flagB=0 color=rgb(1,1,1)\n"
            "artboard: 1 Back bounds=460,0,420,595 ruler=460,595 active=1 flagA=1 flagB=1 color=none\n"
            "view: 0 bounds=-20,-10,920,640 center=440,310 zoom=0.75 level=0.5 mode=2 rotation=15\n"
            "view: 1 bounds=460,0,420,595 center=670,297.5 zoom=1 level=1 mode=0 rotation=0\n"
            "dictionary: (document) {\"-hidden\":false,\"bleed\":8.5,\"code\":{\"string8\":\"AC-07\"},"
            "\"cover\":{\"art\":\"Cover frame\"},\"edition\":7,\"pages\":[1,2.5,\"back\"],"
            "\"palette\":{\"entryType\":17},\"print\":{\"copies\":500,\"paper\":\"matt\"},\"proof\":true,"
            "\"title\":\"Autumn catalogue\"}\n"
            "dictionary: Cover title {\"role\":\"headline\"}\n"
            "dictionary: Cover frame {\"partner\":{\"art\":\"Back logo\"},\"weights\":[0.5,1]}\n"
            "customColor: Rust cmyk(0,0.6,0.9,0.2) flags=1\n"
            "customColor: Moss rgb(0.35,0.45,0.2) flags=0\n"
            "customColor: Fog lab(82,-2.5,4) flags=65535\n"
            "gradient: Dusk type=radial stops=0/50:custom(Rust,0.25)@1;60/35:gray(0.5)@0.5;100/50:none@1\n"
            "gradient: Leaf type=linear stops=0/50:cmyk(0.5,0,1,0)@1;100/50:rgb(0,0.25,0)@1\n"
            "pattern: Tweed kind=20 art=2\n"
            "symbol: Stamp kind=30 art=1 instances=2\n"
            "symbol: Leaf mark kind=10 art=0 instances=0\n"
            "artStyle: Soft shadow kind=2 flags=6\n"
            "artStyle: (unnamed) kind=1 flags=1\n");
}

// The art of patterns and symbols lies outside the layers: the overflowing
// frame of the "Stamp" symbol is never found, selected or listed.
TEST(VorlaneHostDocuments, TheCommandFindsOnlyTheTextFramesOfTheLayers) {
  // The menu name needs its quotes: without them the shell would split it at the space and take
  // the > as a redirection of the output.
  const auto r = qdntest::runCommand(qdntest::shellQuote(VORLANE_HOST_PATH) + " --menu \"Object Utilities>Vorlane...\" " +
                                     example("catalogue.json"));
  EXPECT_EQ(r.status, 0) << r.err;
  // The search runs twice, once as the document opens and once for the menu command, hence two
  // alerts. Both end on Price list, so the command starts from a frame already selected and still
  // arrives at the same one.
  EXPECT_EQ(r.out, kWelcome +
            "open: Catalogue\n"
            "alert: This document contains text frames with overflow text!\n"
            "selection: Price list\n"
            "menu: Object Utilities>Vorlane...\n"
            "alert: This document contains text frames with overflow text!\n"
            "selection: Price list\n");
}

// Each bad file stops the host before the plug-in starts, with one line that
// names the file and the key path.
TEST(VorlaneHostDocuments, BadDocumentKeysAreOneLineNamingTheKeyPath) {
  // The rows share this folder and one file name. The path that write() answers is used both on
  // the command line and in the expected message.
  qdntest::TempDir dir;
  // Puts `art` into the one layer of a small document, so the expected paths start with
  // layers[0].art[0]. Two arts separated by a comma make the second one art[1], which the row with
  // the repeated uid needs.
  auto withArt = [](const std::string& art) {
    return R"({"name": "D", "layers": [{"name": "L", "art": [)" + art + "]}]}";
  };
  // Puts `keys` at the top level, before a layer that is valid by itself, so that the row's own
  // keys are what gets refused. The comma after them is added here; `keys` must not end with one.
  auto withKeys = [](const std::string& keys) {
    return R"({"name": "D", )" + keys + R"(, "layers": [{"name": "L", "art": [{"type": "path", "name": "P"}]}]})";
  };
  // `what` serves to label a failure, `text` is the whole document, and `path` is the key path the
  // message must name. The wording that follows the path is left open.
  struct Row {
    const char* what;
    std::string text;
    std::string path;
  };
  // The path points at the narrowest culprit. A repeated name is reported at its second use
  // (gradients[1].name), an unknown name at the key that refers to it (fill.custom), and a wrong
  // count at the array itself (segments[0], stops). Some values lie just past one the catalogue
  // sample uses: blend 16 after 15, a stop at 101 after 100. A row that needs a definition
  // supplies it, as "tint 2" defines the colour C, so that the tint is what gets refused.
  const Row rows[] = {
      {"an unknown key", withArt(R"({"type": "path", "name": "P", "shadow": true})"), "layers[0].art[0].shadow"},
      {"a wrong type", withArt(R"({"type": "path", "name": "P", "closed": "yes"})"), "layers[0].art[0].closed"},
      {"one uid name twice", withArt(R"({"type": "path", "name": "P", "uid": "u"}, {"type": "path", "name": "Q",
         "uid": "u"})"),
       "layers[0].art[1].uid"},
      {"a reference naming no art", withKeys(R"("dictionary": {"to": {"art": "Z"}})"), "dictionary.to.art"},
      {"a sublayer inside a compound path", withArt(R"({"type": "compound-path", "name": "C", "art": [
         {"type": "layer", "name": "S"}]})"),
       "layers[0].art[0].art[0].type"},
      {"a sublayer inside a group", withArt(R"({"type": "group", "name": "G", "art": [
         {"type": "layer", "name": "S"}]})"),
       "layers[0].art[0].art[0].type"},
      {"a segment of three numbers", withArt(R"({"type": "path", "name": "P", "segments": [[1, 2, 3]]})"),
       "layers[0].art[0].segments[0]"},
      {"blend 16", withArt(R"({"type": "path", "name": "P", "blend": 16})"), "layers[0].art[0].blend"},
      {"opacity 1.5", withArt(R"({"type": "path", "name": "P", "opacity": 1.5})"), "layers[0].art[0].opacity"},
      {"knockout maybe", withArt(R"({"type": "path", "name": "P", "knockout": "maybe"})"),
       "layers[0].art[0].knockout"},
      {"view mode 5", withKeys(R"("views": [{"mode": 5}])"), "views[0].mode"},
      {"a current layer naming no layer", withKeys(R"("currentLayer": "Nowhere")"), "currentLayer"},
      // Paint and the definitions it names.
      {"an unknown custom colour", withArt(R"({"type": "path", "name": "P", "fill": {"custom": "Nope"}})"),
       "layers[0].art[0].fill.custom"},
      {"an unknown gradient", withArt(R"({"type": "path", "name": "P", "stroke": {"gradient": "Nope"}})"),
       "layers[0].art[0].stroke.gradient"},
      {"an unknown pattern", withArt(R"({"type": "path", "name": "P", "fill": {"pattern": "Nope"}})"),
       "layers[0].art[0].fill.pattern"},
      {"an unknown symbol", withArt(R"({"type": "symbol", "name": "S", "symbol": "Nope"})"),
       "layers[0].art[0].symbol"},
      {"an unknown style", withArt(R"({"type": "path", "name": "P", "style": "Nope"})"), "layers[0].art[0].style"},
      {"a gradient of one stop", withKeys(R"("gradients": [{"name": "G", "stops": [{"position": 0,
         "color": "none"}]}])"),
       "gradients[0].stops"},
      {"a stop at 101", withKeys(R"("gradients": [{"name": "G", "stops": [{"position": 0, "color": "none"},
         {"position": 101, "color": "none"}]}])"),
       "gradients[0].stops[1].position"},
      {"cmyk of three numbers", withArt(R"({"type": "path", "name": "P", "fill": {"cmyk": [0, 0, 1]}})"),
       "layers[0].art[0].fill.cmyk"},
      {"lab of four numbers", withKeys(R"("customColors": [{"name": "C", "lab": [50, 0, 0, 1]}])"),
       "customColors[0].lab"},
      {"tint 2", withKeys(R"("customColors": [{"name": "C", "rgb": [1, 0, 0]}], "artboards": [{"name": "A",
         "bounds": [0, 0, 1, 1], "color": {"custom": "C", "tint": 2}}])"),
       "artboards[0].color.tint"},
      {"kind 40", withKeys(R"("patterns": [{"name": "T", "kind": 40}])"), "patterns[0].kind"},
      {"symbol on a path", withArt(R"({"type": "path", "name": "P", "symbol": "S"})"), "layers[0].art[0].symbol"},
      {"a gradient name twice", withKeys(R"("gradients": [
         {"name": "G", "stops": [{"position": 0, "color": "none"}, {"position": 100, "color": "none"}]},
         {"name": "G", "stops": [{"position": 0, "color": "none"}, {"position": 100, "color": "none"}]}])"),
       "gradients[1].name"},
      {"cap square", withArt(R"({"type": "path", "name": "P", "cap": "square"})"), "layers[0].art[0].cap"},
  };
  for (const Row& row : rows) {
    // The rows run through the same checks, so without this label a failure would not tell which
    // document caused it.
    SCOPED_TRACE(row.what);
    const std::string file = dir.write("bad.json", row.text);
    // --dump makes the host print the most it can, which gives the check for empty output more to
    // catch.
    const auto r = qdntest::runCommand(qdntest::shellQuote(VORLANE_HOST_PATH) + " --dump " + qdntest::shellQuote(file));
    // Status 2 marks a run refused before it began. The menu tests below expect 1 for runs that
    // went ahead and met an error.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");  // nothing was opened: the plug-in never started
    // For the row "blend 16" this is the file's path between "vorlane-host: " and ":
    // layers[0].art[0].blend: ". The closing colon matters: without it, a message about a longer
    // path, such as fill.custom where fill is expected, would match as well.
    const std::string prefix = "vorlane-host: " + file + ": " + row.path + ": ";
    // rfind from position 0 can match at the very start and nowhere else, so this asks whether the
    // error output begins with the prefix.
    EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
    // One newline in the whole error output means that the host stops at the first fault and adds
    // no further lines.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// The good document comes first on purpose. Nothing is opened even so, which shows that the files
// are checked before the first one opens.
TEST(VorlaneHostDocuments, ABadDocumentStopsEverythingWithOneLine) {
  qdntest::TempDir dir;
  const std::string bad = dir.write("bad.json", R"({"name": "Bad", "layers": [{"name": "L", "colour": "red"}]})");
  const auto r = qdntest::runCommand(qdntest::shellQuote(VORLANE_HOST_PATH) + " " + example("brochure.json") + " " +
                                     qdntest::shellQuote(bad));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");  // nothing was opened
  // Here the full message is pinned, including the list of keys a layer may have. A new layer key
  // changes this text.
  EXPECT_EQ(r.err, "vorlane-host: " + bad +
                       ": layers[0].colour: unknown key (a layer has name, locked, visible, color, preview, printed, "
                       "dimPlacedImages, art)\n");
}

// Without its control suite the test product adds "Test Command", the
// disabled "Test Disabled" and "Test Hold Text" to "Object Utilities".
std::string withTestPlugin(const std::string& args) {
  // `args` is again raw shell text, put after the plug-in's path, so the callers quote their own
  // menu names.
  return qdntest::shellQuote(VORLANE_HOST_PATH) + " --plugin " + qdntest::shellQuote(VORLANE_TEST_PLUGIN_PATH) + " " +
         args;
}

// The same item is chosen by its bare name and by its name with the menu in front, and both print
// the full form. The brochure has an overflowing frame, yet the selection stays (none), because
// the test product does not search documents as they open.
TEST(VorlaneHostMenus, EachMenuCommandPrintsItsFullNameAndTheSelection) {
  const auto r = qdntest::runCommand(withTestPlugin("--menu \"Test Command\" --menu \"Object Utilities>Test Command\" " +
                                                    example("brochure.json")));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "open: Brochure\n"
            "selection: (none)\n"
            "menu: Object Utilities>Test Command\n"
            "selection: (none)\n"
            "menu: Object Utilities>Test Command\n"
            "selection: (none)\n");
}

// The three refusals differ: a name that does not exist, an item that is disabled, and an existing
// item looked for under the wrong menu. The valid choice comes last, so that its output proves the
// run went on past the errors.
TEST(VorlaneHostMenus, AnItemThatCannotBeChosenIsAnErrorLineAndTheRestRuns) {
  const auto r = qdntest::runCommand(withTestPlugin("--menu Missing --menu \"Test Disabled\" --menu \"Edit>Test Command\" "
                                                    "--menu \"Test Command\" " +
                                                    example("brochure.json")));
  // One failed choice is enough to make the final status 1, even though a later one succeeds.
  EXPECT_EQ(r.status, 1);
  // The errors stand in the order of the options. The two streams are captured apart, so their
  // order relative to each other is not checked.
  EXPECT_EQ(r.err,
            "vorlane-host: --menu: no menu item \"Missing\"\n"
            "vorlane-host: --menu: menu item \"Test Disabled\" is disabled\n"
            "vorlane-host: --menu: no menu item \"Edit>Test Command\"\n");
  // A refused choice prints neither a menu line nor a selection line, so one pair remains from
  // four options.
  EXPECT_EQ(r.out,
            "open: Brochure\n"
            "selection: (none)\n"
            "menu: Object Utilities>Test Command\n"
            "selection: (none)\n");
}

// A text range that the plug-in never gives back is reported when the host
// quits, and the run fails; the plug-in's commands ran all the same.
TEST(VorlaneHostMenus, ATextRangeLeftHeldIsReportedAndTheRunFails) {
  // The item takes a text range and keeps it, and the host can count what is still held once it
  // quits.
  const auto r = qdntest::runCommand(withTestPlugin("--menu \"Test Hold Text\" " + example("brochure.json")));
  // The output alone looks like that of a good run, so the status and the error line are what
  // reveal the range still held.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vorlane-host: text objects not given back: 1 range\n");
  EXPECT_EQ(r.out,
            "open: Brochure\n"
            "selection: (none)\n"
            "menu: Object Utilities>Test Hold Text\n"
            "selection: (none)\n");
}

}  // namespace vorlaneHostTest
}  // namespace
