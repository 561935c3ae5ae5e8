// The host-application object, through the simulated host.

#include "qdnaipIllustrator.h"

#include <limits>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnTestPlugin.h"
#include "qdnaipArtboard.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipDocument.h"
#include "qdnaipFont.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "vhApplication.h"
#include "vhArtboards.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhObjects.h"

namespace {
namespace qdnaipIllustratorTest {

using qdn::aip::Color;
using qdn::aip::Font;
using qdn::aip::Illustrator;

// The whole path is the key: it is given with an empty prefix when the preference is removed.
const char kScalePreference[] = "UIPreferences/appScaleFactor";

// Holds one host-application object per test, made once the simulated host is up and deleted
// before the host is torn down, so that what its destructor gives back still finds a host.
class IllustratorTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    app = new Illustrator;
  }
  void TearDown() override {
    // A test that deletes the object itself must set app to null, or this would delete it a second
    // time; deleting null does nothing.
    delete app;
    TestHost::TearDown();
  }

  vhost::Application& hostApp() { return vhost::Application::instance(); }
  // Counts registry entries, not references: a font held twice counts once. Without globals the
  // answer is 0, and none are created by asking.
  size_t registeredFonts() {
    qdn::aip::PluginGlobals* globals = qdn::aip::existingPluginGlobals();
    return globals ? globals->fonts.size() : 0;
  }
  // Compares with the few-ulp tolerance of EXPECT_DOUBLE_EQ, since some expected channels are
  // products. The order here is red, green, blue, alpha, whereas AIThemeColor starts with alpha.
  static void expectColor(const Color& c, double r, double g, double b, double a) {
    EXPECT_DOUBLE_EQ(c.r, r);
    EXPECT_DOUBLE_EQ(c.g, g);
    EXPECT_DOUBLE_EQ(c.b, b);
    EXPECT_DOUBLE_EQ(c.a, a);
  }

  Illustrator* app = nullptr;
};

// The order counts, because the list is compared as a whole with the host's log. A suite added to
// construction or moved within it has to be changed here too.
const std::vector<std::string> kConstructionSuites = {
    "SP Plug-ins Suite",   "AI Context Suite",
    "AI Document List Suite", "AI Folders Suite",
    "AI Font Suite",       "AI Preference Suite",
    "AI Runtime Suite",    "AI String Format Utils Suite",
    "AI Toolbox Suite",    "AI URL Suite",
    "AI Document Suite",   "AI Unicode String Suite",
    "AI File Path Suite",  "AI User Interface Theme Suite",
};

// Keeps the acquire calls (function 0) in log order with their repeats, so a suite acquired twice
// would show up as an extra name.
std::vector<std::string> acquisitions(const vhost::Host& host) {
  std::vector<std::string> names;
  for (const vhost::Host::BasicCall& call : host.basicCalls())
    if (call.function == 0) names.push_back(call.suite);
  return names;
}

TEST_F(IllustratorTest, ConstructionAcquiresTheApplicationSuitesInOrder) {
  EXPECT_EQ(acquisitions(host()), kConstructionSuites);
  EXPECT_EQ(Illustrator::instance(), app);
  delete app;
  app = nullptr;
  // Deleting the object also clears the shared instance pointer, so later callers find null
  // instead of a dead object.
  EXPECT_EQ(Illustrator::instance(), nullptr);
}

TEST_F(IllustratorTest, AMissingSuiteLeavesTheOthersAndNeutralAnswers) {
  // The fixture's object has already acquired its suites. They are given back and the log emptied,
  // so that the object made below starts from nothing and the counts are its own.
  delete app;
  qdn::aip::releaseAllSuites();
  host().clearLog();
  host().withdrawSuite("AI URL Suite", 3);
  host().withdrawSuite("AI User Interface Theme Suite", 2);
  app = new Illustrator;
  EXPECT_EQ(Illustrator::instance(), app);
  // The Runtime suite comes before the withdrawn URL suite in the construction order and the File
  // Path suite after it, so the pair shows that construction went on past the gap.
  EXPECT_EQ(host().acquireCount("AI Runtime Suite", 14), 1);
  EXPECT_EQ(host().acquireCount("AI File Path Suite", 8), 1);
  EXPECT_FALSE(app->openURL("https://example.com/"));
  EXPECT_FALSE(app->isDarkTheme());
  expectColor(app->uiThemeColor(10, 40), 0, 0, 0, 1);
  EXPECT_EQ(app->versionString(true), "30.0.0");
}

// The same object answers for every row, so the version has to be read from the host each time and
// not kept. A revision of 0 is still written when asked for (25.1.0), and numbers are neither
// padded nor shortened (7.12.104).
TEST_F(IllustratorTest, VersionText) {
  struct Row {
    int major, minor, revision;
    bool withRevision;
    const char* expected;
  };
  const std::vector<Row> rows = {
      {25, 1, 3, false, "25.1"},
      {25, 1, 3, true, "25.1.3"},
      {25, 1, 0, true, "25.1.0"},
      {30, 0, 0, false, "30.0"},
      {7, 12, 104, true, "7.12.104"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    hostApp().setHostVersion(row.major, row.minor, row.revision);
    EXPECT_EQ(app->hostMajorVersion(), row.major);
    EXPECT_EQ(app->hostMinorVersion(), row.minor);
    EXPECT_EQ(app->versionString(row.withRevision), row.expected);
  }
}

// The host's document list takes ownership; the pointer returned is for looking and is good until
// the document is closed. The opened document becomes the current one.
vhost::Document* openDocument(const char* name) {
  return vhost::Documents::instance().open(std::make_unique<vhost::Document>(name));
}

TEST_F(IllustratorTest, OpenDocuments) {
  EXPECT_EQ(app->documentCount(), 0);
  openDocument("One");
  openDocument("Two");
  EXPECT_EQ(app->documentCount(), 2);
  // A refusal is no count: raised with the host's code.
  host().failFunction("AI Document List Suite", 12, 0, kSPBadParameterError, 1);
  try {
    app->documentCount();
    ADD_FAILURE() << "a refusal read as no document";
  } catch (const ai::Error& error) {
    EXPECT_EQ(error.code(), kSPBadParameterError);
  }
  // The refusal was set for one call, so the next count is right again and nothing of the failure
  // was kept.
  EXPECT_EQ(app->documentCount(), 2);
}

TEST_F(IllustratorTest, TheDocumentObjectFollowsTheCurrentDocument) {
  EXPECT_EQ(app->currentDocument(), nullptr);

  vhost::Document* first = openDocument("First");
  qdn::aip::Document* document = app->currentDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->documentHandle(), first->handle());
  // While the host's current document stays the same, repeated questions give the same object.
  EXPECT_EQ(app->currentDocument(), document);

  vhost::Document* second = openDocument("Second");
  qdn::aip::Document* replaced = app->currentDocument();
  ASSERT_NE(replaced, nullptr);
  // Objects are told apart by the host handle they stand for, not by address, since a new object
  // may lie where an old one was.
  EXPECT_EQ(replaced->documentHandle(), second->handle());

  vhost::Documents::instance().setCurrent(first);
  ASSERT_NE(app->currentDocument(), nullptr);
  EXPECT_EQ(app->currentDocument()->documentHandle(), first->handle());

  vhost::Documents::instance().closeAll();
  EXPECT_EQ(app->currentDocument(), nullptr);
}

// A refusal is no answer: the document object stays, and is told apart
// from no document by the answer asked for, or raised where none is.
TEST_F(IllustratorTest, ARefusedDocumentLookupKeepsTheDocumentObject) {
  vhost::Document* only = openDocument("Only");
  qdn::aip::Document* document = app->currentDocument();
  ASSERT_NE(document, nullptr);
  host().failFunction("AI Document Suite", 21, 20, kSPBadParameterError, 1);
  AIErr answer = kNoErr;
  EXPECT_EQ(app->currentDocument(&answer), nullptr);
  EXPECT_EQ(answer, kSPBadParameterError);
  // The first refusal was used up by the call above, so it is set again for the form that has no
  // place for the answer and therefore raises.
  host().failFunction("AI Document Suite", 21, 20, kSPBadParameterError, 1);
  try {
    app->currentDocument();
    ADD_FAILURE() << "a refusal read as no document";
  } catch (const ai::Error& error) {
    EXPECT_EQ(error.code(), kSPBadParameterError);
  }
  // The same pointer as before both refusals: neither of them replaced or dropped the object.
  EXPECT_EQ(app->currentDocument(), document);
  EXPECT_EQ(document->documentHandle(), only->handle());
}

// Every geometry question asks for the document again: a refusal inside an
// artboard's own bounds leaves the artboard its caller holds alive, and the
// bounds answer as a failed bounds call does (the empty rectangle).
TEST_F(IllustratorTest, AnArtboardHeldAcrossItsBoundsOutlivesARefusedDocument) {
  vhost::Document* only = openDocument("Only");
  only->setScale(10);
  vhost::addArtboard(*only, vhost::Artboard{"Board", vhost::Box{5, 6, 70, 80}});
  only->setActiveArtboard(0);
  qdn::aip::Document* document = app->currentDocument();
  ASSERT_NE(document, nullptr);
  qdn::aip::Artboard* artboard = document->currentArtboard(qdntest::NoRefusal());
  ASSERT_NE(artboard, nullptr);
  // Taken before the refusal, for comparison. At scale 10 the box width of 70 gives 700.
  const qdn::aip::ArtboardRect clean = artboard->bounds();
  // One refusal, which is met inside bounds() itself and is spent when the rectangle is asked for
  // again.
  host().failFunction("AI Document Suite", 21, 20, kSPBadParameterError, 1);
  const qdn::aip::ArtboardRect refused = artboard->bounds();
  EXPECT_EQ(refused.size.width, 0);
  EXPECT_EQ(refused.size.height, 0);
  // Reads through the held pointer after the refusal, which would fail if the artboard had been
  // destroyed along with its document object.
  EXPECT_EQ(artboard->index(), only->activeArtboard());
  EXPECT_EQ(app->currentDocument(), document);
  const qdn::aip::ArtboardRect again = artboard->bounds();
  EXPECT_EQ(again.origin.x, clean.origin.x);
  EXPECT_EQ(again.size.width, clean.size.width);
  EXPECT_EQ(clean.size.width, 700);
}

// The document object is made over the handle the lookup answered: with
// the host's next document question refused (once the object is asked
// again for nothing), the object keeps its document, and an artboard held
// across the next lookup and its own bounds stays the caller's.
TEST_F(IllustratorTest, AnArtboardHeldAcrossTheDocumentObjectsMakingOutlivesARefusal) {
  vhost::Document* only = openDocument("Only");
  only->setScale(10);
  vhost::addArtboard(*only, vhost::Artboard{"Board", vhost::Box{5, 6, 70, 80}});
  only->setActiveArtboard(0);
  // The lookup's question is answered; the next one is refused.
  host().failFunction("AI Document Suite", 21, 20, kSPBadParameterError, 1, 1);
  qdn::aip::Document* document = app->currentDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->documentHandle(), only->handle());
  // The refusal may still be waiting if making the object asked nothing more; left in place, it
  // would strike currentArtboard below.
  host().clearFailures();
  qdn::aip::Artboard* artboard = document->currentArtboard(qdntest::NoRefusal());
  ASSERT_NE(artboard, nullptr);
  EXPECT_EQ(app->currentDocument(), document);
  const qdn::aip::ArtboardRect bounds = artboard->bounds();
  EXPECT_EQ(artboard->index(), only->activeArtboard());
  EXPECT_EQ(bounds.size.width, 700);
  EXPECT_EQ(app->currentDocument(), document);
}

// The font map is kept only from a whole answer: one refusal while it is
// built (the count, an entry, a name) leaves it empty, so that every later
// lookup asks the host and finds every font, where the refusal used to
// leave the font out for the session.
TEST_F(IllustratorTest, AFontMapBuiltWithARefusalSpoilsNoLaterLookup) {
  hostApp().setFonts({"Sans", "Serif", "Sans Bold"}, 0);
  // The last number is how many calls are answered before the refusal. With 2, the third call is
  // refused, and "Sans Bold" is the third font in the list, the very one looked up afterwards.
  const struct {
    const char* what;
    int function, after;
  } refusals[] = {{"the count", 0, 0}, {"an entry", 1, 2}, {"a name", 48, 2}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    host().failFunction("AI Font Suite", kAIFontSuiteVersion, refusal.function, kSPBadParameterError, 1,
                        refusal.after);
    app->rebuildFontMap();
    // The lookup must meet a willing host, so that a font not found could be blamed on the map
    // alone.
    host().clearFailures();
    Font* bold = app->fontNamed("Sans Bold", qdntest::NoRefusal());
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->name(qdntest::NoRefusal()), "Sans Bold");
    qdn::aip::releaseFont(bold);
  }
  app->rebuildFontMap();
  Font* bold = app->fontNamed("sans bold", qdntest::NoRefusal());
  ASSERT_NE(bold, nullptr);
  qdn::aip::releaseFont(bold);
  // With the count refused from here on, walking the host's list cannot succeed; a font found now
  // comes from the map.
  host().failFunction("AI Font Suite", kAIFontSuiteVersion, 0, kSPBadParameterError);
  bold = app->fontNamed("Sans Bold", qdntest::NoRefusal());
  EXPECT_NE(bold, nullptr) << "answered from the whole map";
  qdn::aip::releaseFont(bold);
  app->clearFontMap();
}

TEST_F(IllustratorTest, ScaleFactorIsCachedOnlyWhenTheHostGivesAGoodOne) {
  hostApp().removePreference("", kScalePreference);
  EXPECT_EQ(app->uiScaleFactor(), 1.0);
  EXPECT_EQ(app->uiScaleFactor(), 1.0);
  // Two questions, two reads: the 1.0 answered for a missing preference is a stand-by value and is
  // not kept.
  EXPECT_EQ(host().callCount("AI Preference Suite", 7, 4), 2u);

  for (double bad : {0.0, -2.0}) {
    SCOPED_TRACE(bad);
    hostApp().setUIScale(bad);
    EXPECT_EQ(app->uiScaleFactor(), 1.0);
  }
  // Zero and negative scales are not kept either, so two more reads bring the count to 4.
  EXPECT_EQ(host().callCount("AI Preference Suite", 7, 4), 4u);

  // The first good scale is the fifth read and the last. It is then kept, so the host's change to
  // 2.0 goes unseen by this object.
  hostApp().setUIScale(1.5);
  EXPECT_EQ(app->uiScaleFactor(), 1.5);
  hostApp().setUIScale(2.0);
  EXPECT_EQ(app->uiScaleFactor(), 1.5);
  EXPECT_EQ(host().callCount("AI Preference Suite", 7, 4), 5u);
}

// Scales are held between 0.5 and 8.0. Infinity counts as too large and gives 8.0, and 1e-300,
// being above zero, is raised to 0.5 rather than treated as a bad value, which would give 1.0.
TEST_F(IllustratorTest, ScalesBeyondWhatWindowsCanBeDrawnAtAreClamped) {
  struct Row {
    double host, answered;
  };
  const std::vector<Row> rows = {{1e308, 8.0}, {std::numeric_limits<double>::infinity(), 8.0}, {9.0, 8.0},
                                 {8.0, 8.0},   {0.5, 0.5},                               {1e-300, 0.5},
                                 {0.25, 0.5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.host);
    hostApp().setUIScale(row.host);
    // A good scale is kept by the object that read it, so each row needs a new one.
    Illustrator fresh;
    EXPECT_EQ(fresh.uiScaleFactor(), row.answered);
  }
}

TEST_F(IllustratorTest, AFailedScaleReadAnswersOne) {
  hostApp().setUIScale(2.0);
  host().failFunction("AI Preference Suite", 7, 4, kSPBadParameterError, 1);
  EXPECT_EQ(app->uiScaleFactor(), 1.0);
  // The 1.0 given for the refused read was not kept, so the next question reaches the host's real
  // value.
  EXPECT_EQ(app->uiScaleFactor(), 2.0);
}

// These four roles are greys fixed in the plug-in, with all three channels equal and alpha 1. The
// kind makes no difference to them.
TEST_F(IllustratorTest, FixedThemeRolesDependOnlyOnTheTheme) {
  struct Row {
    int role;
    double dark, light;
  };
  const std::vector<Row> rows = {{20, 0.835, 0.0}, {30, 0.443, 0.584}, {80, 0.1, 0.388}, {90, 0.25, 0.886}};
  for (bool dark : {true, false}) {
    hostApp().setDarkTheme(dark);
    for (const Row& row : rows)
      for (int kind : {10, 20}) {
        SCOPED_TRACE(testing::Message() << "dark " << dark << " role " << row.role << " kind " << kind);
        const double level = dark ? row.dark : row.light;
        expectColor(app->uiThemeColor(kind, row.role), level, level, level, 1);
      }
  }
  // Function 0 is the host's colour question; a fixed role must not ask it.
  EXPECT_FALSE(host().wasCalled("AI User Interface Theme Suite", 2, 0));
}

TEST_F(IllustratorTest, OtherRolesAreTheHostsColours) {
  // Each host colour of panels and dialogs is told apart by its red channel.
  for (bool panel : {true, false})
    for (int hostColor : {-1, 0, 2, 3, 4})
      hostApp().setThemeColor(panel, hostColor,
                              AIThemeColor{0.5, (panel ? 0.5 : 0.0) + (hostColor + 1) * 0.05, 0.2, 0.3});
  struct Row {
    int kind, role, hostColor;
    bool panel;
  };
  // Kind 10 takes the host's panel colours, and kinds 20 and 0 its dialog colours. Roles 50 and 0
  // lead to host colour -1. For example, kind 10 with role 70 reads panel colour 2, whose red is
  // 0.5 + 3 * 0.05 = 0.65, while kind 0 with the same role gets the dialog's 0.15.
  const std::vector<Row> rows = {
      {10, 10, 0, true},  {20, 10, 0, false}, {10, 70, 2, true},  {20, 40, 3, false},
      {10, 60, 4, true},  {10, 50, -1, true}, {20, 0, -1, false}, {0, 70, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << row.kind << " role " << row.role);
    AIThemeColor expected{};
    ASSERT_TRUE(hostApp().themeColor(row.panel, row.hostColor, expected));
    // The host's colour is expected unchanged, so this relies on the host not starting in the
    // light theme, where kind 10 with role 10 is lightened.
    expectColor(app->uiThemeColor(row.kind, row.role), expected.red, expected.green, expected.blue, expected.alpha);
  }
}

TEST_F(IllustratorTest, TheLightBackgroundIsLightenedAndCapped) {
  hostApp().setDarkTheme(false);
  hostApp().setThemeColor(true, 0, AIThemeColor{0.8, 0.5, 0.95, 0.2});
  const Color light = app->uiThemeColor(10, 10);
  // Each colour channel is multiplied by 1.09 and capped at 1: 0.5 gives 0.545, 0.2 gives 0.218,
  // and 0.95 would give 1.0355 and stops at 1.0. Alpha is left at 0.8.
  expectColor(light, 0.5 * 1.09, 1.0, 0.2 * 1.09, 0.8);
  // Brightness is the plain mean of the three channels after lightening, (0.545 + 1.0 + 0.218) /
  // 3, or about 0.588.
  EXPECT_DOUBLE_EQ(app->uiBrightness(), (0.5 * 1.09 + 1.0 + 0.2 * 1.09) / 3);

  hostApp().setDarkTheme(true);
  hostApp().setThemeColor(true, 0, AIThemeColor{0.8, 0.5, 0.95, 0.2});
  expectColor(app->uiThemeColor(10, 10), 0.5, 0.95, 0.2, 0.8);
  EXPECT_TRUE(app->isDarkTheme());
  // In the dark theme nothing is lightened, so the mean is that of the host's own channels, 1.65 /
  // 3 = 0.55.
  EXPECT_DOUBLE_EQ(app->uiBrightness(), (0.5 + 0.95 + 0.2) / 3);
}

TEST_F(IllustratorTest, AColourTheHostDoesNotGiveIsOpaqueBlack) {
  host().failFunction("AI User Interface Theme Suite", 2, 0, kSPBadParameterError);
  for (bool dark : {true, false}) {
    hostApp().setDarkTheme(dark);
    // In the light theme too: lightening multiplies, so black stays black.
    expectColor(app->uiThemeColor(10, 10), 0, 0, 0, 1);
    expectColor(app->uiThemeColor(20, 60), 0, 0, 0, 1);
  }
  EXPECT_EQ(app->uiBrightness(), 0.0);
}

TEST_F(IllustratorTest, FolderPaths) {
  hostApp().setFolder(1, "C:\\Host\\Presets\\");
  hostApp().setFolder(7, "C:\\Host\\Plug-ins\\Ünïcode\\");
  struct Row {
    int type;
    const char* expected;
  };
  // Type 106 is no folder of the host's but "Tools\" below folder 1. Type 8 was never set and
  // gives an empty path.
  const std::vector<Row> rows = {
      {1, "C:\\Host\\Presets\\"},
      {106, "C:\\Host\\Presets\\Tools\\"},
      {7, "C:\\Host\\Plug-ins\\Ünïcode\\"},
      {8, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(app->folderPath(row.type), row.expected);
  }
  hostApp().removeFolder(1);
  // Without its parent folder the derived path is empty, not a bare "Tools\" that would be taken
  // as relative.
  EXPECT_EQ(app->folderPath(106), "");
  // Checked after failed lookups as well as good ones: each file path object made on the way has
  // been disposed of.
  EXPECT_EQ(vhost::Objects::instance().liveFilePaths(), 0u);
}

TEST_F(IllustratorTest, FontsByNameWithoutTheMapWalkTheHostsList) {
  Font* font = app->fontNamed("TAHOMA", qdntest::NoRefusal());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->name(qdntest::NoRefusal()), "Tahoma");
  // The single reference is the caller's; the walk keeps none for itself.
  EXPECT_EQ(font->refCount(), 1);
  // The fonts that did not match were given back.
  EXPECT_EQ(registeredFonts(), 1u);
  qdn::aip::releaseFont(font);

  EXPECT_EQ(app->fontNamed("Wingdings", qdntest::NoRefusal()), nullptr);
  EXPECT_EQ(registeredFonts(), 0u);
}

TEST_F(IllustratorTest, TheFontMapKeepsTheFirstOfEqualNames) {
  app->rebuildFontMap();
  // Ten fonts, of which "QUILL GOTHIC" repeats "Quill Gothic" in other case.
  EXPECT_EQ(registeredFonts(), 9u);
  // Read after the map is built, as building it walks the list too.
  const size_t listCalls = host().callCount("AI Font Suite", 6, 1);

  Font* quill = app->fontNamed("quill GOTHIC", qdntest::NoRefusal());
  ASSERT_NE(quill, nullptr);
  // Index 8 is the earlier of the two fonts whose names differ only in case.
  EXPECT_EQ(quill->handle(), hostApp().fontAt(8));
  // One reference is the map's and one the caller's, so releasing the caller's leaves the font
  // registered.
  EXPECT_EQ(quill->refCount(), 2);
  qdn::aip::releaseFont(quill);

  // Once the map is built, the host's list is not consulted.
  hostApp().setFonts({"Sans", "Newcomer"}, 0);
  // The map is not refreshed by a change in the host's fonts: a new font stays unknown until the
  // map is rebuilt.
  EXPECT_EQ(app->fontNamed("Newcomer", qdntest::NoRefusal()), nullptr);
  EXPECT_EQ(host().callCount("AI Font Suite", 6, 1), listCalls);

  // Rebuilding gives the old fonts back and takes the new list.
  app->rebuildFontMap();
  EXPECT_EQ(registeredFonts(), 2u);
  Font* newcomer = app->fontNamed("newcomer", qdntest::NoRefusal());
  ASSERT_NE(newcomer, nullptr);
  qdn::aip::releaseFont(newcomer);

  app->clearFontMap();
  EXPECT_EQ(registeredFonts(), 0u);
}

// The object's fonts must not outlive it in the registry.
TEST_F(IllustratorTest, DeletionGivesBackTheMapsFonts) {
  app->rebuildFontMap();
  EXPECT_GT(registeredFonts(), 0u);
  delete app;
  // Keeps the fixture's TearDown from deleting the object again.
  app = nullptr;
  EXPECT_EQ(registeredFonts(), 0u);
}

TEST_F(IllustratorTest, UrlsReachTheHostAsGiven) {
  // The query and fragment are there to show that nothing is escaped, cut or reordered on the way.
  const std::string url = "https://www.example.com/check/currentversion.php?p=vorl&v=2.1#top";
  EXPECT_TRUE(app->openURL(url));
  EXPECT_EQ(hostApp().openedURLs(), std::vector<std::string>{url});

  hostApp().setURLOpening(true, false);
  EXPECT_FALSE(app->openURL("https://example.org/"));

  // Now the suite reports itself unusable, and the opening call must not be made at all, unlike
  // the case above, where it was made and failed.
  hostApp().setURLOpening(false, true);
  host().clearLog();
  EXPECT_FALSE(app->openURL("https://example.net/"));
  EXPECT_FALSE(host().wasCalled("AI URL Suite", 3, 1));
  EXPECT_FALSE(qdn::aip::isURLSuiteUsable());
  // The first address and the failed second one reached the host; the third did not.
  EXPECT_EQ(hostApp().openedURLs().size(), 2u);
}

TEST_F(IllustratorTest, RegisteredUserAndLanguage) {
  hostApp().setUserName("Zoë Ångström");
  hostApp().setUserOrganization("Kelmore Ltd.");
  EXPECT_EQ(app->userName(), "Zoë Ångström");
  EXPECT_EQ(app->userOrganization(), "Kelmore Ltd.");
  hostApp().setUserOrganization("");
  EXPECT_EQ(app->userOrganization(), "");

  hostApp().setUILanguage("de_DE", 5);
  EXPECT_EQ(app->uiLanguage(), 5);
  // The answers above leave no host memory block behind.
  EXPECT_EQ(vhost::Objects::instance().liveBlocks(), 0u);
  host().failFunction("AI String Format Utils Suite", 3, 1, kSPBadParameterError);
  // A refused language question gives 0, not the 5 answered before, so the earlier language is not
  // kept.
  EXPECT_EQ(app->uiLanguage(), 0);
}

// Contexts need the plug-in's host reference, so the plug-in is loaded and
// its base layer stands for it; the base layer makes the host-application
// object.
class IllustratorContextTest : public qdntest::TestPlugin {
 protected:
  void SetUp() override {
    TestPlugin::SetUp();
    // Borrowed from the plug-in's base layer, which made it, so this fixture must not delete it.
    // If it is missing, the fatal assertion keeps the test body from running.
    app = Illustrator::instance();
    ASSERT_NE(app, nullptr);
  }

  vhost::Application& hostApp() { return vhost::Application::instance(); }

  Illustrator* app = nullptr;
};

TEST_F(IllustratorContextTest, ContextsEndInTheReverseOrderOfTheirStart) {
  app->pushAppContext();
  app->pushAppContext();
  EXPECT_EQ(hostApp().openContexts(), 2);
  app->popAppContext();
  EXPECT_EQ(hostApp().openContexts(), 1);
  app->popAppContext();
  EXPECT_EQ(hostApp().openContexts(), 0);
  EXPECT_EQ(hostApp().contextsPushed(), 2);
  EXPECT_TRUE(hostApp().contextFaults().empty());

  // Drops the two pops above from the log, so that the check below sees just the extra one.
  host().clearLog();
  // With no push left to match, a pop asks nothing of the host; otherwise it could end a context
  // that someone else started.
  app->popAppContext();
  EXPECT_FALSE(host().wasCalled("AI Context Suite", 10, 2));
}

// A refused push must not make its pop end the context of the outer push.
TEST_F(IllustratorContextTest, ARefusedPushKeepsPushesAndPopsPaired) {
  app->pushAppContext();
  host().failFunction("AI Context Suite", 10, 1, kSPBadParameterError, 1);
  app->pushAppContext();
  EXPECT_EQ(hostApp().openContexts(), 1);
  // This pop belongs to the refused push, so it ends nothing and one context stays open. The pop
  // after it matches the first push and brings the number to 0.
  app->popAppContext();
  EXPECT_EQ(hostApp().openContexts(), 1);
  app->popAppContext();
  EXPECT_EQ(hostApp().openContexts(), 0);
  EXPECT_TRUE(hostApp().contextFaults().empty());
}

}  // namespace qdnaipIllustratorTest
}  // namespace
