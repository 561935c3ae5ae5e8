// The notifier-type table: every host notifier name and its code, both ways.

#include "qdncoreNotifierTypes.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>

#include "qdnTestCoreRegistry.h"
#include "qdnTestRefusedAllocation.h"

namespace {
namespace qdncoreNotifierTypesTest {

using qdn::core::NotifierType;

// The code is a plain number and not an enumerator, so the table states the expected values
// independently of the names that the header gives them.
struct Row {
  int32_t code;
  const char* name;
};

// The host's notifier names and their codes.
const Row kRows[] = {
    {10, "AI Art Selection Changed Notifier"},
    {11, "AI Art Objects Changed Notifier"},
    {20, "AI Art Custom Color Changed Notifier"},
    {30, "AI Art Properties Changed Notifier"},
    {40, "AI Art Style Focus Changed Notifier"},
    {50, "AI Edit Transparency Notifier"},
    {60, "AI Art Gradient Changed Notifier"},
    {70, "AI Art Pattern Changed Notifier"},
    {80, "AI Art Symbol Set Changed Notifier"},
    {90, "AI Art Symbol Set Detailed Change Notifier"},
    {100, "AI Art Symbol List Changed Notifier"},
    {110, "AI Art Symbol Double Clicked Notifier"},
    {120, "AI Isolation Mode Changed Notifier"},
    {130, "AI Before Isolation Mode Changed Notifier"},
    {140, "AI Current Layer Notifier"},
    {150, "AI Layer Deletion Notifier"},
    {160, "AI Layer Set Notifier"},
    {170, "AI Layer Options Notifier"},
    {180, "AI Edit Layer List Changed Notifier"},
    {190, "AI Document Changed Notifier"},
    {200, "AI Document About To Close Notifier"},
    {210, "AI Document Closed Notifier"},
    {220, "AI Document Opened Notifier"},
    {225, "AI Document Saved Notifier"},
    {230, "AI Document New Notifier"},
    {240, "AI Document Color Model Changed Notifier"},
    {250, "AI Document Profiles Changed Notifier"},
    {260, "AI Document Spot Color Mode Changed Notifier"},
    {270, "AI Document Ruler Unit Changed Notifier"},
    {280, "AI Document Write Preprocess Notifier"},
    {290, "AI Document Write Postprocess Notifier"},
    {295, "AI Document Write On Disk Complete Notifier"},
    {296, "AI Document Write On Disk Failed Notifier"},
    {300, "AI Document Crop Area Modified Notifier"},
    {310, "AI Document Ruler Origin Changed Notifier"},
    {320, "AI Document Bleed Value Changed Notifier"},
    {330, "AI Document Transparency Grid Notifier"},
    {340, "AI ATE Document Resource Changed Notifier"},
    {350, "AI File Format Document Opened Notifier"},
    {360, "AI File Format Link Update Notifier"},
    {370, "AI Document View Changed Notifier"},
    {380, "AI Document View Invalid Rect Changed Notifier"},
    {390, "AI Document View Style Changed Notifier"},
    {400, "AI Document View Style Active View Changed Notifier"},
    {405, "AI Document View Trim View State Changed Notifier"},
    {410, "AI Document View Plate State Changed Notifier"},
    {413, "AI Document View Edges Visibility Change Notifier"},
    {416, "AI Document View Title Changed Notifier"},
    {420, "AI Invalidate By Scroll Notifier"},
    {430, "AI Current Font Changed Notifier"},
    {440, "AI Current Font Size Changed Notifier"},
    {450, "AI Font List Changed Notifier"},
    {460, "AI Begin Import CompFont Notifier"},
    {470, "AI End Import CompFont Notifier"},
    {480, "AI Tool Selected Notifier"},
    {490, "AI Tool Deselected Notifier"},
    {500, "AI Tool Clear State Notifier"},
    {510, "AI Tool Title Changed Notifier"},
    {520, "AI Tool Tooltip Changed Notifier"},
    {540, "AI Tool Changed Notifier"},
    {550, "AI Tool Window Changed Notifier"},
    {560, "AI Tool Suspend Notifier"},
    {570, "AI Tool Resume Notifier"},
    {580, "AI Tablet Pointer Type Changed Notifier"},
    {590, "AI Tool Modifiers Changed Notifier"},
    {600, "AI Tool Suspended by Spacebar Notifier"},
    {610, "AI Tool Resumed by Spacebar Notifier"},
    {620, "AI Tool Suspended by Cmd Key Notifier"},
    {630, "AI Tool Resumed by Cmd Key Notifier"},
    {640, "AI User Tool Changed Notifier"},
    {650, "AI Eyedropper Drag Notifier"},
    {660, "AI Drawing Mode Changed Notifier"},
    {670, "AI Current Coordinate System Changed Notifier"},
    {680, "AI Perspective Parameters Changed Notifier"},
    {690, "AI Perspective Grid Visibility Changed Notifier"},
    {700, "AI Update PathStyle Notifier"},
    {710, "AI Paint Style Fill Stroke Changed Notifier"},
    {720, "AI Paint Style Gradient Stop Changed Notifier"},
    {730, "AI Named Style List Changed Notifier"},
    {740, "AI Begin Import Styles Notifier"},
    {750, "AI End Import Styles Notifier"},
    {760, "AI Color Calibration Changed Notifier"},
    {770, "AI Replace Color Notifier"},
    {780, "AI Swatch Library Changed Notifier"},
    {790, "AI Tag Changed Notifier"},
    {800, "AI XML Name Changed Notifier"},
    {810, "AI All Plug-ins Started Notifier"},
    {820, "AI All Plug-ins Stopping Notifier"},
    {830, "AI CSXS PlugPlug Setup Complete"},
    {840, "AI Launch Project Bridge Notifier"},
    {850, "AI Current Language Changed Notifier"},
    {860, "AI Menu Changed Notifier"},
    {870, "AI Preference Changed Notifier"},
    {880, "AI UI Brightness Changed Notifier"},
    {890, "AI Metadata Sync Notifier"},
    {900, "AI Action Manager PlayActionEvent Done Notifier"},
    {910, "AI Alignment Key Art Changed Notifier"},
    {920, "AI Object Set Changed Notifier"},
    {930, "AI Slicing Changed"},
    {940, "AI SVG Filter Changed Notifier"},
    {950, "AI SVG Filter Added Notifier"},
    {960, "AI Vectorize Update Notifier"},
    {1000, "AI Command Notifier: Before About Illustrator"},
    {1010, "AI Command Notifier: After About Illustrator"},
    {1020, "AI Command Notifier: Before New"},
    {1030, "AI Command Notifier: After New"},
    {1040, "AI Command Notifier: Before Open"},
    {1050, "AI Command Notifier: After Open"},
    {1060, "AI Command Notifier: Before Save"},
    {1070, "AI Command Notifier: After Save"},
    {1080, "AI Command Notifier: Before Save As"},
    {1090, "AI Command Notifier: After Save As"},
    {1100, "AI Command Notifier: Before Save A Copy As"},
    {1110, "AI Command Notifier: After Save A Copy As"},
    {1120, "AI Command Notifier: Before Revert To Saved"},
    {1130, "AI Command Notifier: After Revert To Saved"},
    {1140, "AI Command Notifier: Before Close"},
    {1150, "AI Command Notifier: After Close"},
    {1160, "AI Command Notifier: Before Quit"},
    {1170, "AI Command Notifier: After Quit"},
    {1180, "AI Command Notifier: Before Page Setup"},
    {1190, "AI Command Notifier: After Page Setup"},
    {1200, "AI Command Notifier: Before Export"},
    {1210, "AI Command Notifier: After Export"},
    {1220, "AI Command Notifier: Before Print"},
    {1230, "AI Command Notifier: After Print"},
    {1240, "AI Command Notifier: Before Preferences"},
    {1250, "AI Command Notifier: After Preferences"},
    {1260, "AI Command Notifier: Before Grid Preferences"},
    {1270, "AI Command Notifier: After Grid Preferences"},
    {1280, "AI Command Notifier: Before Hyphenation Preferences"},
    {1290, "AI Command Notifier: After Hyphenation Preferences"},
    {1300, "AI Command Notifier: Before Plugins Folder Preferences"},
    {1310, "AI Command Notifier: After Plugins Folder Preferences"},
    {1320, "AI Command Notifier: Before Color Matching Preferences"},
    {1330, "AI Command Notifier: After Color Matching Preferences"},
    {1340, "AI Command Notifier: Before Separation Setup"},
    {1350, "AI Command Notifier: After Separation Setup"},
    {1360, "AI Command Notifier: Before Undo"},
    {1370, "AI Command Notifier: After Undo"},
    {1380, "AI Command Notifier: Before Redo"},
    {1390, "AI Command Notifier: After Redo"},
    {1400, "AI Command Notifier: Before Cut"},
    {1410, "AI Command Notifier: After Cut"},
    {1420, "AI Command Notifier: Before Copy"},
    {1430, "AI Command Notifier: After Copy"},
    {1440, "AI Command Notifier: Before Paste"},
    {1450, "AI Command Notifier: After Paste"},
    {1460, "AI Command Notifier: Before Paste in Front"},
    {1470, "AI Command Notifier: After Paste in Front"},
    {1480, "AI Command Notifier: Before Paste in Back"},
    {1490, "AI Command Notifier: After Paste in Back"},
    {1493, "AI Command Notifier: Before Paste in Place"},
    {1494, "AI Command Notifier: After Paste in Place"},
    {1497, "AI Command Notifier: Before Paste in All Artboards"},
    {1498, "AI Command Notifier: After Paste in All Artboards"},
    {1500, "AI Command Notifier: Before Cut Picture"},
    {1510, "AI Command Notifier: After Cut Picture"},
    {1520, "AI Command Notifier: Before Copy Picture"},
    {1530, "AI Command Notifier: After Copy Picture"},
    {1540, "AI Command Notifier: After Alt/Option Drag Copy"},
    {1550, "AI Command Notifier: Before Select All"},
    {1560, "AI Command Notifier: After Select All"},
    {1570, "AI Command Notifier: Before Deselect All"},
    {1580, "AI Command Notifier: After Deselect All"},
    {1590, "AI Command Notifier: Before Clear"},
    {1600, "AI Command Notifier: After Clear"},
    {1610, "AI Command Notifier: Before Select Window"},
    {1620, "AI Command Notifier: After Select Window"},
    {1630, "AI Command Notifier: Before Selecte File 1"},
    {1640, "AI Command Notifier: After Selecte File 1"},
    {1650, "AI Command Notifier: Before Selecte File 2"},
    {1660, "AI Command Notifier: After Selecte File 2"},
    {1670, "AI Command Notifier: Before Selecte File 3"},
    {1680, "AI Command Notifier: After Selecte File 3"},
    {1690, "AI Command Notifier: Before Selecte File 4"},
    {1700, "AI Command Notifier: After Selecte File 4"},
    {1710, "AI Command Notifier: Before Move Objects"},
    {1720, "AI Command Notifier: After Move Objects"},
    {1730, "AI Command Notifier: Before Transform Again"},
    {1740, "AI Command Notifier: After Transform Again"},
    {1750, "AI Command Notifier: Before Transform - Rotate"},
    {1760, "AI Command Notifier: After Transform - Rotate"},
    {1770, "AI Command Notifier: Before Transform - Reflect"},
    {1780, "AI Command Notifier: After Transform - Reflect"},
    {1790, "AI Command Notifier: Before Transform - Scale"},
    {1800, "AI Command Notifier: After Transform - Scale"},
    {1810, "AI Command Notifier: Before Transform - Shear"},
    {1820, "AI Command Notifier: After Transform - Shear"},
    {1830, "AI Command Notifier: Before Send to Front"},
    {1840, "AI Command Notifier: After Send to Front"},
    {1850, "AI Command Notifier: Before Send Forward"},
    {1860, "AI Command Notifier: After Send Forward"},
    {1870, "AI Command Notifier: Before Send Backward"},
    {1880, "AI Command Notifier: After Send Backward"},
    {1890, "AI Command Notifier: Before Send to Back"},
    {1900, "AI Command Notifier: After Send to Back"},
    {1910, "AI Command Notifier: Before Group"},
    {1920, "AI Command Notifier: After Group"},
    {1930, "AI Command Notifier: Before Ungroup"},
    {1940, "AI Command Notifier: After Ungroup"},
    {1950, "AI Command Notifier: Before Lock"},
    {1960, "AI Command Notifier: After Lock"},
    {1970, "AI Command Notifier: Before Unlock All"},
    {1980, "AI Command Notifier: After Unlock All"},
    {1990, "AI Command Notifier: Before Hide"},
    {2000, "AI Command Notifier: After Hide"},
    {2010, "AI Command Notifier: Before Unhide All"},
    {2020, "AI Command Notifier: After Unhide All"},
    {2030, "AI Command Notifier: Before Add Anchor Points2"},
    {2040, "AI Command Notifier: After Add Anchor Points2"},
    {2050, "AI Command Notifier: Before Remove Anchor Points menu"},
    {2060, "AI Command Notifier: After Remove Anchor Points menu"},
    {2070, "AI Command Notifier: Before Type Outlines"},
    {2080, "AI Command Notifier: After Type Outlines"},
    {2090, "AI Command Notifier: Before Join"},
    {2100, "AI Command Notifier: After Join"},
    {2110, "AI Command Notifier: Before Average"},
    {2120, "AI Command Notifier: After Average"},
    {2130, "AI Command Notifier: Before Make Text Wrap"},
    {2140, "AI Command Notifier: After Make Text Wrap"},
    {2150, "AI Command Notifier: Before Release Text Wrap"},
    {2160, "AI Command Notifier: After Release Text Wrap"},
    {2170, "AI Command Notifier: Before Make Mask"},
    {2180, "AI Command Notifier: After Make Mask"},
    {2190, "AI Command Notifier: Before Release Mask"},
    {2200, "AI Command Notifier: After Release Mask"},
    {2210, "AI Command Notifier: Before Make Compound Path"},
    {2220, "AI Command Notifier: After Make Compound Path"},
    {2230, "AI Command Notifier: Before Release Compound Path"},
    {2240, "AI Command Notifier: After Release Compound Path"},
    {2250, "AI Command Notifier: Before Make Crop Marks"},
    {2260, "AI Command Notifier: After Make Crop Marks"},
    {2270, "AI Command Notifier: Before Release Crop Marks"},
    {2280, "AI Command Notifier: After Release Crop Marks"},
    {2290, "AI Command Notifier: Before Text Font"},
    {2300, "AI Command Notifier: After Text Font"},
    {2310, "AI Command Notifier: Before Text Size"},
    {2320, "AI Command Notifier: After Text Size"},
    {2330, "AI Command Notifier: Before Line Spacing"},
    {2340, "AI Command Notifier: After Line Spacing"},
    {2350, "AI Command Notifier: Before Text Alignment"},
    {2360, "AI Command Notifier: After Text Alignment"},
    {2370, "AI Command Notifier: Before Tracking/Kerning"},
    {2380, "AI Command Notifier: After Tracking/Kerning"},
    {2390, "AI Command Notifier: Before Word Spacing"},
    {2400, "AI Command Notifier: After Word Spacing"},
    {2410, "AI Command Notifier: Before Discretionary Hyphen"},
    {2420, "AI Command Notifier: After Discretionary Hyphen"},
    {2430, "AI Command Notifier: Before Link Text"},
    {2440, "AI Command Notifier: After Link Text"},
    {2450, "AI Command Notifier: Before Unlink Text"},
    {2460, "AI Command Notifier: After Unlink Text"},
    {2470, "AI Command Notifier: Before Text Orientation"},
    {2480, "AI Command Notifier: After Text Orientation"},
    {2490, "AI Command Notifier: Before Glyph Substitution Options"},
    {2500, "AI Command Notifier: After Glyph Substitution Options"},
    {2510, "AI Command Notifier: Before Set Graph Style"},
    {2520, "AI Command Notifier: After Set Graph Style"},
    {2530, "AI Command Notifier: Before Edit Graph Data"},
    {2540, "AI Command Notifier: After Edit Graph Data"},
    {2550, "AI Command Notifier: Before Define Graph Design"},
    {2560, "AI Command Notifier: After Define Graph Design"},
    {2570, "AI Command Notifier: Before Set Bar Design"},
    {2580, "AI Command Notifier: After Set Bar Design"},
    {2590, "AI Command Notifier: Before Set Icon Design"},
    {2600, "AI Command Notifier: After Set Icon Design"},
    {2610, "AI Command Notifier: Before Show/Hide Rulers"},
    {2620, "AI Command Notifier: After Show/Hide Rulers"},
    {2630, "AI Command Notifier: Before Show/Hide Guides"},
    {2640, "AI Command Notifier: After Show/Hide Guides"},
    {2650, "AI Command Notifier: Before Lock/Unlock Guides"},
    {2660, "AI Command Notifier: After Lock/Unlock Guides"},
    {2670, "AI Command Notifier: Before Make Guides"},
    {2680, "AI Command Notifier: After Make Guides"},
    {2690, "AI Command Notifier: Before Release Guides"},
    {2700, "AI Command Notifier: After Release Guides"},
    {2710, "AI Command Notifier: Before Show/Hide Grid"},
    {2720, "AI Command Notifier: After Show/Hide Grid"},
    {2730, "AI Command Notifier: Before Enable/Disable Grid Snap"},
    {2740, "AI Command Notifier: After Enable/Disable Grid Snap"},
    {2750, "AI Command Notifier: Before New View Snap"},
    {2760, "AI Command Notifier: After New View Snap"},
    {2770, "AI Command Notifier: Before Edit View Snap"},
    {2780, "AI Command Notifier: After Edit View Snap"},
    {2790, "AI Command Notifier: Before Artwork Mode"},
    {2800, "AI Command Notifier: After Artwork Mode"},
    {2810, "AI Command Notifier: Before Preview Mode"},
    {2820, "AI Command Notifier: After Preview Mode"},
    {2830, "AI Command Notifier: Before Fit Headline"},
    {2840, "AI Command Notifier: After Fit Headline"},
    {2850, "AI Command Notifier: Before Show/Hide Edges"},
    {2860, "AI Command Notifier: After Show/Hide Edges"},
    {2870, "AI Command Notifier: Before Show/Hide Page Tiling"},
    {2880, "AI Command Notifier: After Show/Hide Page Tiling"},
    {2890, "AI Command Notifier: Before Show/Hide Template"},
    {2900, "AI Command Notifier: After Show/Hide Template"},
    {2910, "AI Command Notifier: Before Zoom In"},
    {2920, "AI Command Notifier: After Zoom In"},
    {2930, "AI Command Notifier: Before Zoom Out"},
    {2940, "AI Command Notifier: After Zoom Out"},
    {2950, "AI Command Notifier: Before Reduce To Fit"},
    {2960, "AI Command Notifier: After Reduce To Fit"},
    {2970, "AI Command Notifier: Before Actual Size"},
    {2980, "AI Command Notifier: After Actual Size"},
    {2990, "AI Command Notifier: Before New View"},
    {3000, "AI Command Notifier: After New View"},
    {3010, "AI Command Notifier: Before Arrange Windows - Cascade"},
    {3020, "AI Command Notifier: After Arrange Windows - Cascade"},
    {3030, "AI Command Notifier: Before Arrange Windows - Vertical"},
    {3040, "AI Command Notifier: After Arrange Windows - Vertical"},
    {3050, "AI Command Notifier: Before Arrange Windows - Horizontal"},
    {3060, "AI Command Notifier: After Arrange Windows - Horizontal"},
    {3070, "AI Command Notifier: Before Arrange Icons"},
    {3080, "AI Command Notifier: After Arrange Icons"},
    {3090, "AI Command Notifier: Before Set Note"},
    {3100, "AI Command Notifier: After Set Note"},
    {3110, "AI Command Notifier: Before New Multiple Master Instance"},
    {3120, "AI Command Notifier: After New Multiple Master Instance"},
    {3130, "AI Command Notifier: Before Show/Hide Artboard Rulers"},
    {3140, "AI Command Notifier: After Show/Hide Artboard Rulers"},
    {3150, "AI Command Notifier: Before Expand3"},
    {3160, "AI Command Notifier: After Expand3"},
    {3170, "AI Command Notifier: Before Rasterize 8 menu item"},
    {3180, "AI Command Notifier: After Rasterize 8 menu item"},
};

// The later tests use 325 as the size of a completely filled registry table, so a row added to or
// taken from kRows means changing the number there as well.
TEST(NotifierTypes, TheTableHas325RowsWithUniqueNamesAndCodes) {
  std::set<int32_t> codes;
  std::set<std::string> names;
  // Sets drop duplicates. If two rows shared a code or a name, the set concerned would end up
  // smaller than the table, with 324 entries for one repeated value, and its check below would
  // fail while the row count still held.
  for (const Row& row : kRows) {
    codes.insert(row.code);
    names.insert(row.name);
  }
  EXPECT_EQ(std::size(kRows), 325u);
  EXPECT_EQ(codes.size(), 325u);
  EXPECT_EQ(names.size(), 325u);
}

TEST(NotifierTypes, EveryNameGivesItsCodeAndEveryCodeItsName) {
  // Looking up a code by its name goes through a table kept in the registry, so one has to exist
  // for the whole loop. The first lookup fills that table and the other 324 read it.
  qdntest::CoreRegistry registry;
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::to_string(row.code) + " " + row.name);
    // Both directions are checked on the same row, so a name paired with a neighbour's code shows
    // up at once. For 11, the name must give 11 and not 10, and 11 must give back exactly that
    // name.
    EXPECT_EQ(qdn::core::notifierTypeFor(row.name), row.code);
    EXPECT_EQ(qdn::core::notifierName(static_cast<NotifierType>(row.code)), row.name);
  }
  // The size is read after all the lookups: it shows that the library's table has no rows beyond
  // those listed here, and that looking names up does not add entries.
  EXPECT_EQ(registry.globals()->notifierTypes.size(), 325u);
}

// The counterpart of the test above: it catches a code that the library names but kRows does not
// list. No registry is made, because going from a code to its name does not need one.
TEST(NotifierTypes, OnlyTheTablesCodesHaveNames) {
  std::set<int32_t> known;
  for (const Row& row : kRows) known.insert(row.code);
  // The listed codes run from 10 to 3180, so the range reaches well past both ends and covers the
  // gaps between rows. Of its 5101 codes 325 are skipped as known, which leaves 4776 that must
  // give an empty name. 530 is one of them: it fits the steps of ten but has no row.
  for (int32_t code = -100; code <= 5000; ++code) {
    if (known.count(code)) continue;
    SCOPED_TRACE(code);
    EXPECT_EQ(qdn::core::notifierName(static_cast<NotifierType>(code)), "");
  }
  // The extremes of the type are tried separately, since the loop stops far short of them. An
  // implementation that computes an index or a difference from the code could overflow here.
  for (int32_t code : {INT32_MIN, INT32_MAX}) EXPECT_EQ(qdn::core::notifierName(static_cast<NotifierType>(code)), "");
}

TEST(NotifierTypes, TheArtboardWatchersCodesHaveNoHostName) {
  // These four codes sit between the rows 180 and 190. They belong to notifications that the
  // dispatcher's own artboard watcher raises, so there is no host notifier to name. The two arrays
  // are matched by position and must be kept in the same order.
  const int32_t artboard[] = {184, 185, 186, 187};
  const NotifierType named[] = {qdn::core::NotifierTypeArtboardAdded, qdn::core::NotifierTypeArtboardRemoved,
                                qdn::core::NotifierTypeArtboardChanged,
                                qdn::core::NotifierTypeCurrentArtboardChanged};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(artboard[i]);
    // Pins the numeric value of each enumerator, so that renumbering one in the header is noticed
    // here.
    EXPECT_EQ(named[i], artboard[i]);
    EXPECT_EQ(qdn::core::notifierName(named[i]), "");
  }
  // The value for no type has no name either, so a failed lookup turned back into a name gives an
  // empty text.
  EXPECT_EQ(qdn::core::notifierName(qdn::core::NotifierTypeNone), "");
}

TEST(NotifierTypes, NamesOutsideTheTableGiveNone) {
  // The registry has to be present, otherwise every name would give none for that reason alone and
  // the test would prove nothing about the names.
  qdntest::CoreRegistry registry;
  // Most of these are near misses of real rows: changed case, a space added at either end, a name
  // cut short, or a suffix that the host leaves out, as in the slicing row. Together they require
  // an exact comparison of the whole text, with no trimming and no matching by prefix.
  const char* unknown[] = {
      "AI Application Started Notifier",   // handled by the entry point
      "AI Application Shutdown Notifier",
      "ai document opened notifier",       // case counts
      "AI Document Opened Notifier ",      // the whole text counts
      " AI Document Opened Notifier",
      "AI Document Opened",
      "AI Command Notifier: Before Alt/Option Drag Copy",  // the after row has no before row
      "AI Command Notifier: Before Select File 1",          // only the host's own spelling
      "AI Slicing Changed Notifier",
      "__QDN_CORE_CUSTOM_NOTIFIER_5000",
      "",
  };
  for (const char* name : unknown) {
    SCOPED_TRACE(name);
    EXPECT_EQ(qdn::core::notifierTypeFor(name), qdn::core::NotifierTypeNone);
  }
  // The length of 28 takes in the zero character after the 27 visible ones. A comparison that
  // stopped at the first zero would see the real name and answer 220; comparing by length as well
  // gives 0.
  EXPECT_EQ(qdn::core::notifierTypeFor(std::string("AI Document Opened Notifier\0", 28)), 0);
}

// Most codes rise in tens, so a mapping that worked the code out from a row's position would go
// wrong at rows such as 1493 and 1494, which were fitted between 1490 and 1500. The expected
// numbers are written out here instead of being read from kRows.
TEST(NotifierTypes, RowsBetweenTheStepsOfTen) {
  qdntest::CoreRegistry registry;
  EXPECT_EQ(qdn::core::notifierTypeFor("AI Command Notifier: Before Paste in Place"), 1493);
  EXPECT_EQ(qdn::core::notifierTypeFor("AI Command Notifier: After Paste in Place"), 1494);
  // The name is checked against the enumerator and the enumerator against 220, which ties the
  // header's constant, the table's code and the host's name together.
  EXPECT_EQ(qdn::core::notifierTypeFor("AI Document Opened Notifier"), qdn::core::NotifierTypeDocumentOpened);
  EXPECT_EQ(qdn::core::NotifierTypeDocumentOpened, 220);
  EXPECT_EQ(qdn::core::notifierName(qdn::core::NotifierTypeDocumentOpened), "AI Document Opened Notifier");
}

TEST(NotifierTypes, WithoutARegistryNamesGiveNoneAndNothingIsFilled) {
  // A precondition, hence ASSERT: if a registry were still in place, the lookup below would find
  // the name and the test would be about something else. It also relies on each CoreRegistry of an
  // earlier test having removed its globals when it ended.
  ASSERT_EQ(qdn::core::coreGlobals(), nullptr);
  // The name is a real one, so the 0 comes from the missing registry. The caller gets the same
  // answer as for an unknown name, and nothing is raised.
  EXPECT_EQ(qdn::core::notifierTypeFor("AI Document Opened Notifier"), 0);
  // The reverse direction needs no registry.
  EXPECT_EQ(qdn::core::notifierName(qdn::core::NotifierTypeFontListChanged), "AI Font List Changed Notifier");

  // Made only now, after the failed lookup. That it starts with an empty table and the flag unset
  // shows two things: the lookup left nothing behind for a later registry, and creating a registry
  // does not fill the table by itself.
  qdntest::CoreRegistry registry;
  EXPECT_FALSE(registry.globals()->notifierTypesFilled);
  EXPECT_TRUE(registry.globals()->notifierTypes.isEmpty());
}

// The flag and the table are read directly from the globals, because the lookups alone could not
// tell a table filled once from one filled again on every call.
TEST(NotifierTypes, TheRegistrysTableIsFilledOnceOnTheFirstLookup) {
  qdntest::CoreRegistry registry;
  qdn::core::CoreGlobals* globals = registry.globals();
  EXPECT_EQ(qdn::core::notifierTypeFor("no such notifier"), 0);  // a miss fills it too
  EXPECT_TRUE(globals->notifierTypesFilled);
  EXPECT_EQ(globals->notifierTypes.size(), 325u);

  // Taking a row out makes a second filling visible. If the next lookup filled the table again,
  // this name would give 210 and the size would return to 325.
  globals->notifierTypes.erase("AI Document Closed Notifier");
  EXPECT_EQ(qdn::core::notifierTypeFor("AI Document Closed Notifier"), 0);
  // A row that was left in place is still found, so the 0 above is due to the removed row and not
  // to a table that stopped working.
  EXPECT_EQ(qdn::core::notifierTypeFor("AI Document New Notifier"), 230);
  // 325 less the erased row. The miss on the erased name has not put an entry for it back.
  EXPECT_EQ(globals->notifierTypes.size(), 324u);
}

// The first lookup with each allocation of its filling refused in turn: that
// lookup fails, and every later one finds every name.
TEST(NotifierTypes, AFillingThatRunsOutOfMemoryFailsOnlyItsOwnLookup) {
  // Counts the rounds in which an allocation was really refused, which equals the number of
  // allocations that the lookup makes when nothing fails.
  long points = 0;
  // There is no upper limit in the loop head, because the number of allocations is not known
  // beforehand. If the lookup makes N of them, rounds 1 to N each refuse one, and round N + 1
  // finds nothing to refuse and leaves by the break.
  for (long nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth) + " refused");
    // A new registry for each round, so that every filling starts from an empty table and the nth
    // allocation falls at the same place in the work. With a shared one, the table would already
    // be full after the first round.
    qdntest::CoreRegistry registry;
    bool ranOut = false;
    bool reached = false;
    {
      // The refusal lasts as long as this object, so the inner block bounds it. The lookups
      // further down, and the checks themselves, must be able to allocate again.
      const qdntest::RefusedAllocation refused(nth, qdntest::RefusedAllocation::Threads::kThisOne);
      try {
        qdn::core::notifierTypeFor("AI Document Opened Notifier");
      } catch (const std::bad_alloc&) {
        // Only noted here and checked after the block, so that no test assertion runs while an
        // allocation may still be refused.
        ranOut = true;
      }
      // Has to be asked before the block ends, as `refused` is gone after it.
      reached = refused.reached();
    }
    // The lookup finished with fewer than `nth` allocations, so every point of failure has been
    // tried. Leaving before the count keeps this last, undisturbed round out of `points`.
    if (!reached) break;
    ++points;
    // The error has to reach the caller. A lookup that swallowed it and answered 0 would pass a
    // real name off as unknown.
    EXPECT_TRUE(ranOut);
    // The same registry is used again after the failure. The interrupted filling must not have
    // marked the table as filled, or this lookup would search a partial table and could miss the
    // name for good.
    EXPECT_EQ(qdn::core::notifierTypeFor("AI Document Opened Notifier"), qdn::core::NotifierTypeDocumentOpened);
    // A row much further down the table than the one above. It would be missing if the second
    // attempt had stopped early or had accepted the rows left by the first.
    EXPECT_EQ(qdn::core::notifierTypeFor("AI Command Notifier: After Paste in Place"), 1494);
    EXPECT_TRUE(registry.globals()->notifierTypesFilled);
    // Rows that the failed attempt had already added are not counted twice, and none is missing:
    // the retry ends with exactly the full table, whichever allocation was refused.
    EXPECT_EQ(registry.globals()->notifierTypes.size(), 325u);
  }
  // Guards against a loop that ends too soon and so proves little. Adding a row takes at least one
  // allocation, so 325 rows give at least 325 points; further allocations may raise the number,
  // which is why no exact value is asked for.
  EXPECT_GE(points, 325) << "every row's adding was refused once";
}

}  // namespace qdncoreNotifierTypesTest
}  // namespace
