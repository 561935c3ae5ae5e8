// The host's built-in menu groups by code.

#include "qdncoreBuiltinMenuGroups.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using qdn::core::BuiltinMenuGroup;

// Checks the lookup from a built-in menu group's numeric code to the host's name for it. One table
// of code and name pairs drives the first two tests: one walks its rows and expects each name
// back, the other uses its codes as the set to skip and expects an empty name elsewhere. A row
// added or dropped therefore changes what both tests demand. The last test leaves the table aside
// and starts from the enumerators.
struct Row {
  int32_t code;
  const char* name;
};

// The host's group names and their codes.
const Row kRows[] = {
    {10, "About"},
    {20, "Open Document"},
    {30, "Recent Files"},
    {40, "Close Document"},
    {50, "Device Central"},
    {60, "Save Document"},
    {70, "Save For"},
    {80, "Import"},
    {90, "Place Document"},
    {100, "Export Document"},
    {110, "Document Utilities"},
    {120, "Document Interchange"},
    {130, "Print"},
    {140, "Send Document"},
    {150, "Application Utilities"},
    {160, "Quit"},
    {170, "Edit"},
    {180, "Undo"},
    {190, "Paste Utilities"},
    {200, "Edit Utilities"},
    {210, "Edit Text"},
    {220, "Presets Group"},
    {230, "Select"},
    {240, "SelectExternal"},
    {250, "Same"},
    {260, "SelectObject"},
    {270, "Preferences"},
    {280, "Sync"},
    {290, "Clipboard"},
    {300, "Repeat"},
    {310, "Arrange Transform"},
    {320, "Arrange Move"},
    {330, "Arrange Group"},
    {340, "Arrange Attributes"},
    {350, "View Mode"},
    {360, "View Adornments"},
    {370, "View"},
    {380, "View Utilities"},
    {390, "View Extension"},
    {400, "View Snap"},
    {410, "Object Attributes"},
    {420, "Object Utilities"},
    {430, "Objects"},
    {440, "Objects Paths"},
    {450, "Objects Paths Popup"},
    {460, "Lock"},
    {470, "Hide"},
    {480, "Guides"},
    {490, "Masks"},
    {500, "Compound Paths"},
    {510, "ArtBoards"},
    {520, "Crop Marks"},
    {530, "Graphs"},
    {540, "Blocks"},
    {550, "Wrap"},
    {560, "Text Path Type"},
    {570, "Type Attributes"},
    {580, "Type Palettes"},
    {590, "Type Layout"},
    {600, "Type Utilities"},
    {610, "Type Plugins1"},
    {620, "Type Plugins2"},
    {630, "Type Asian Options"},
    {640, "Type Size Utilities"},
    {650, "Type Size"},
    {660, "Type Leading Utilities"},
    {670, "Type Leading"},
    {680, "Type Alignment"},
    {690, "Filter Utilities"},
    {700, "Effects"},
    {710, "Help Menu"},
    {720, "Hidden Other Select"},
    {730, "Hidden Other Text"},
    {740, "Hidden Other Object"},
    {750, "Hidden Other Palette"},
    {760, "Hidden Other Misc"},
    {770, "Window Utilities"},
    {780, "Application Container"},
    {790, "Tool Palettes"},
    {800, "Window Libraries"},
    {810, "Adobe Labs Menu Group"},
    {820, "Services Menu Group"},
    {830, "AIPlugin Document Info"},
    {840, "AIPlugin Object Raster"},
    {850, "Arrange Multiple Transform"},
    {860, "More Menus in the Object Path Popout"},
    {870, "AIEdit Colors SubMenu Group"},
    {890, "Adobe Color Harmony Editor Menu Group"},
    {900, "Adobe Color Filters Menu Group"},
    {910, "AIPlugin Document Support"},
    {920, "Adobe Plugin Asset Mgmt"},
    {930, "ScriptsMenuGroup"},
    {940, "WorkspacesMenuGroup"},
    {950, "WorkspacesCustomMenuGroup"},
    {960, "WorkspacesPresetsMenuGroup"},
};

TEST(BuiltinMenuGroups, EveryCodeGivesItsHostName) {
  std::set<std::string> names;
  // The expectations don't stop the loop, so one run reports each row that fails, and the trace
  // tells which code it was.
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(qdn::core::builtinMenuGroupName(static_cast<BuiltinMenuGroup>(row.code)), row.name);
    // Collects the expected names, not the returned ones, so the size check below is about the
    // table itself.
    names.insert(row.name);
  }
  // The codes run from 10 to 960 in steps of ten, which makes 96, and 880 is left out, so 95 rows.
  // A new group needs this count and the next one raised.
  EXPECT_EQ(std::size(kRows), 95u);
  // As many distinct names as rows means that no two codes share a name. A row pasted twice would
  // leave this set one short.
  EXPECT_EQ(names.size(), 95u);
}

TEST(BuiltinMenuGroups, CodesOutsideTheTableGiveNoName) {
  std::set<int32_t> known;
  for (const Row& row : kRows) known.insert(row.code);
  // Covers negative codes, zero, the gaps between the tens and numbers past 960: 3001 codes, of
  // which 95 are skipped as known. For example 10 is skipped, while 11 must give an empty name.
  for (int32_t code = -1000; code <= 2000; ++code) {
    if (known.count(code)) continue;
    SCOPED_TRACE(code);
    EXPECT_EQ(qdn::core::builtinMenuGroupName(static_cast<BuiltinMenuGroup>(code)), "");
  }
  // The one multiple of ten between 10 and 960 without a row.
  EXPECT_EQ(qdn::core::builtinMenuGroupName(static_cast<BuiltinMenuGroup>(880)), "");
  // The lowest 32-bit value, far outside the loop's range.
  EXPECT_EQ(qdn::core::builtinMenuGroupName(static_cast<BuiltinMenuGroup>(INT32_MIN)), "");
}

TEST(BuiltinMenuGroups, TheGroupsTheProductUses) {
  // The table tests cast bare numbers, so they would not notice an enumerator with a changed
  // value; these comparisons do.
  EXPECT_EQ(qdn::core::BuiltinMenuGroupAbout, 10);
  EXPECT_EQ(qdn::core::BuiltinMenuGroupPreferences, 270);
  EXPECT_EQ(qdn::core::BuiltinMenuGroupObjectUtilities, 420);
  EXPECT_EQ(qdn::core::builtinMenuGroupName(qdn::core::BuiltinMenuGroupObjectUtilities), "Object Utilities");
  // The enumerator's number is not compared here, but the name belongs to the table's row 960
  // alone, so another row's code would fail.
  EXPECT_EQ(qdn::core::builtinMenuGroupName(qdn::core::BuiltinMenuGroupWorkspacesPresetsMenuGroup),
            "WorkspacesPresetsMenuGroup");
}

}  // namespace
