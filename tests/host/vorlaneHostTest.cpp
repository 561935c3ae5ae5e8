// vorlane-host on documents: the lines it prints, and its refusal of bad
// document files before the plug-in starts.

#include <gtest/gtest.h>

#include "qdnTestSupport.h"

namespace {

std::string host(const std::string& args) {
  return qdntest::runCommand(qdntest::shellQuote(VORLANE_HOST_PATH) + " " + args).out;
}

std::string example(const std::string& name) {
  return qdntest::shellQuote(std::string(VORLANE_SOURCE_DIR "/examples/") + name);
}

TEST(VorlaneHostDocuments, OpensEachDocumentAndPrintsItsSelection) {
  qdntest::TempDir dir;
  const std::string plain = dir.write("plain.json", R"({"name": "Plain", "layers": [{"name": "L", "art": [
    {"type": "path", "name": "P", "selected": true}, {"type": "group", "name": "G", "selected": true, "art": [
    {"type": "path", "name": "Q"}]}]}]})");
  const auto r = qdntest::runCommand(qdntest::shellQuote(VORLANE_HOST_PATH) + " " + example("brochure.json") + " " +
                                     qdntest::shellQuote(plain));
  EXPECT_EQ(r.status, 0) << r.err;
  // The plug-in searches each document as it opens: the brochure's first
  // overflowing frame is selected; the plain document has no text.
  EXPECT_EQ(r.out,
            "open: Brochure\n"
            "alert: This document contains text frames with overflow text!\n"
            "selection: Price tag\n"
            "open: Plain\n"
            "selection: P, G\n");
}

// After each document's art, what each of its text frames shows.
TEST(VorlaneHostDocuments, DumpPrintsEveryArtInDocumentOrderAtTheEnd) {
  EXPECT_EQ(host("--dump " + example("magazine.json") + " " + example("brochure.json")),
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
            "text: Offer details shows=56 overflow=14\n");
}

TEST(VorlaneHostDocuments, ABadDocumentStopsEverythingWithOneLine) {
  qdntest::TempDir dir;
  const std::string bad = dir.write("bad.json", R"({"name": "Bad", "layers": [{"name": "L", "colour": "red"}]})");
  const auto r = qdntest::runCommand(qdntest::shellQuote(VORLANE_HOST_PATH) + " " + example("brochure.json") + " " +
                                     qdntest::shellQuote(bad));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");  // nothing was opened
  EXPECT_EQ(r.err, "vorlane-host: " + bad + ": layers[0].colour: unknown key (a layer has name, locked, visible, art)\n");
}

// Without its control suite the test product adds "Test Command" and the
// disabled "Test Disabled" to "Object Utilities".
std::string withTestPlugin(const std::string& args) {
  return qdntest::shellQuote(VORLANE_HOST_PATH) + " --plugin " + qdntest::shellQuote(VORLANE_TEST_PLUGIN_PATH) + " " +
         args;
}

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

TEST(VorlaneHostMenus, AnItemThatCannotBeChosenIsAnErrorLineAndTheRestRuns) {
  const auto r = qdntest::runCommand(withTestPlugin("--menu Missing --menu \"Test Disabled\" --menu \"Edit>Test Command\" "
                                                    "--menu \"Test Command\" " +
                                                    example("brochure.json")));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "vorlane-host: --menu: no menu item \"Missing\"\n"
            "vorlane-host: --menu: menu item \"Test Disabled\" is disabled\n"
            "vorlane-host: --menu: no menu item \"Edit>Test Command\"\n");
  EXPECT_EQ(r.out,
            "open: Brochure\n"
            "selection: (none)\n"
            "menu: Object Utilities>Test Command\n"
            "selection: (none)\n");
}

}  // namespace
