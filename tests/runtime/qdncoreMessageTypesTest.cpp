// The message-type table: every (caller, selector) pair of the host and its
// code, both ways.

#include "qdncoreMessageTypes.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>

#include "qdnTestCoreRegistry.h"
#include "qdnTestRefusedAllocation.h"

namespace {
namespace qdncoreMessageTypesTest {

using qdn::core::MessageType;

// Checks the lookup of message codes from (caller, selector) pairs and the reverse lookup, against
// a hand-written list of rows that serves as the expected result. The pair-to-code direction reads
// a table held by the registry, filled on the first lookup, so those tests keep a CoreRegistry
// alive in their scope; the code-to-pair direction works without one. The later tests follow the
// life of that table: no registry, first filling, a fresh registry, and a filling cut short by a
// refused allocation.
struct Row {
  // A plain integer rather than a MessageType, so the expected numbers stand apart from the
  // enumerators and a renumbered enumerator shows up as a mismatch.
  int32_t code;
  const char* caller;
  const char* selector;
};

// The host's pairs and their codes, in the order the registry's table is
// filled.
const Row kRows[] = {
    {10, "Action Manager", "Do Action"},
    {20, "AI Annotation", "AI Draw"},
    {30, "AI Annotation", "AI Invalidate"},
    {40, "AI Clipboard", "AI Go"},
    {50, "AI Clipboard", "AI Can Copy"},
    {60, "AI Clipboard", "AI Clone"},
    {70, "AI Clipboard", "AI Dispose"},
    {80, "AI File Format", "AI Get Parameters"},
    {81, "AI File Format", "AI Set Parameters"},
    {90, "AI File Format", "AI Go"},
    {100, "AI File Format", "AI Check"},
    {110, "AI File Format", "AI Update AI140"},
    {120, "AI Filter", "AI Get Parameters"},
    {130, "AI Filter", "AI Go"},
    {140, "AI Layer List", "AI Push Layer List"},
    {150, "AI Layer List", "AI Pop Layer List"},
    {160, "AI Layer List", "AI Delete Layer List"},
    {170, "AI Live Effect", "AI Live Effect Edit Parameters"},
    {180, "AI Live Effect", "AI Live Effect Go Live"},
    {190, "AI Live Effect", "AI Live Effect Interpolate Parameters"},
    {200, "AI Live Effect", "AI Live Effect Input Type"},
    {210, "AI Live Effect", "AI Live Effect Convert Color Space"},
    {220, "AI Live Effect", "AI Live Effect Scale Parameters"},
    {230, "AI Live Effect", "AI Live Effect Handle Merge"},
    {240, "AI Live Effect", "AI Live Effect Get SVG Filter"},
    {250, "AI Live Effect", "AI Live Effect Adjust Colors"},
    {260, "AI Live Effect", "AI Live Effect Is Compatible"},
    {270, "AI Menu", "AI Go"},
    {280, "AI Menu", "AI Update"},
    {290, "AI Notifier", "AI Notify"},
    {300, "AI Object Set", "AI Object Set Dispose Contents"},
    {310, "AI Object Set", "AI Object Set Mark Usage"},
    {320, "AI Object Set", "AI Object Set Update Internal"},
    {330, "AI Object Set", "AI Object Set Update External"},
    {340, "AI Object Set", "AI Object Set Purge"},
    {350, "AI Object Set", "AI Object Set Change"},
    {360, "AI Object Set", "AI Object Set Change Indirect"},
    {370, "AI Object Set", "AI Object Set Copy"},
    {380, "AI Object Set", "AI Object Set Initialization Done"},
    {390, "AI Plugin Group", "AI Notify Edits"},
    {400, "AI Plugin Group", "AI Update"},
    {410, "AI Plugin Group", "AI Show Contents"},
    {420, "AI Plugin Group", "AI Interpolate Data"},
    {430, "AI Plugin Group", "AI Art Replace Symbol"},
    {440, "AI Plugin Group", "AI Plugin Group Disallow Art Type"},
    {450, "AI Plugin Group", "AI Plugin Group Perform Custom Hit Test"},
    {460, "AI Plugin Group", "AI Plugin Group Collect Paint Styles"},
    {470, "AI Plugin Group", "AI Plugin Group Apply Paint Styles"},
    {480, "AI Plugin Group", "AI Plugin Group Adjust Colors"},
    {490, "AI Plugin Group", "AI Plugin Group Show Contents"},
    {500, "AI Preference", "Init Preference Panel"},
    {510, "AI Preference", "Preference Dialog OK"},
    {520, "AI Preference", "Preference Dialog Cancel"},
    {530, "AI Preference", "Preference Dialog Upadate"},
    {540, "AI Timer", "AI Go"},
    {550, "AI Tool", "AI Edit Options"},
    {560, "AI Tool", "AI Track Cursor"},
    {570, "AI Tool", "AI Mouse Down"},
    {580, "AI Tool", "AI Mouse Drag"},
    {590, "AI Tool", "AI Mouse Up"},
    {600, "AI Tool", "AI Select"},
    {610, "AI Tool", "AI Reselect"},
    {620, "AI Tool", "AI Deselect"},
    {630, "AI Tool", "AI Decrease Diameter"},
    {640, "AI Tool", "AI Increase Diameter"},
    {650, "AI Tool", "AI Alternate Selection Tool Query"},
    {660, "AI Tool", "AI Alternate Selection Tool Activate"},
    {670, "AI Tool", "AI Alternate Selection Tool DeActivate"},
    {680, "AI Toolbox", "AI Toolbox Start Toolbox"},
    {690, "AI Toolbox", "AI Toolbox End Toolbox"},
    {700, "AI Toolbox", "AI Toolbox Start Tool Group"},
    {710, "AI Toolbox", "AI Toolbox End Tool Group"},
    {720, "AI Toolbox", "AI Toolbox Start Tool Set"},
    {730, "AI Toolbox", "AI Toolbox End Tool Set"},
    {740, "AI Toolbox", "AI Toolbox Add Tool"},
    {750, "AI Toolbox", "AI Toolbox Add Rollover"},
    {760, "AI Toolbox", "AI Toolbox Tool Selected"},
    {770, "AI Toolbox", "AI Toolbox Alternate Tool Action Selected"},
    {780, "AI Toolbox", "AI Toolbox Cycle Tool"},
    {790, "AI Toolbox", "AI Toolbox Soft Cycle Tool"},
    {800, "AI Transform Again", "AI Go"},
    {810, "Workspace Manager", "Write Workspace"},
    {820, "Workspace Manager", "Restore Workspace"},
    {830, "Workspace Manager", "Default Workspace"},
    {840, "SP Access", "Reload"},
    {850, "SP Cache", "Plug-in Purge"},
    {860, "SP Access", "Unload"},
    {870, "SP Adapters", "Start up"},
    {880, "SP Adapters", "Shut down"},
    {890, "SP Adapters", "Dispose info"},
    {900, "SP Adapters", "Flush"},
    {910, "SP Adapters", "Register plugins"},
    {920, "SP Adapters", "Load plugin"},
    {930, "SP Adapters", "Release plugin"},
    {940, "SP Adapters", "Send message"},
    {950, "SP Properties", "Acquire"},
    {960, "SP Properties", "Release"},
};

// No row has the code -12345, so an output still equal to it after a lookup shows that the lookup
// wrote nothing.
const MessageType kUntouched = static_cast<MessageType>(-12345);

// Tests the list above, not the library: the other tests take their expectations from it, so a
// dropped or doubled row would weaken them unnoticed.
TEST(MessageTypes, TheTableHas97RowsWithUniquePairsAndCodes) {
  std::set<int32_t> codes;
  std::set<std::pair<std::string, std::string>> pairs;
  for (const Row& row : kRows) {
    // A set ignores a value it already holds, so a duplicate makes it smaller than the list. Were
    // 81 mistyped as 80, there would be 97 rows but only 96 codes.
    codes.insert(row.code);
    pairs.insert({row.caller, row.selector});
  }
  // The codes are the 96 multiples of ten from 10 to 960, plus 81, which makes 97.
  EXPECT_EQ(std::size(kRows), 97u);
  EXPECT_EQ(codes.size(), 97u);
  EXPECT_EQ(pairs.size(), 97u);
}

TEST(MessageTypes, EveryPairGivesItsCodeAndEveryCodeItsPair) {
  // Has to outlive the loop, because findMessageType answers from the table in the registry and
  // finds nothing without one.
  qdntest::CoreRegistry registry;
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::to_string(row.code) + " " + row.caller + " / " + row.selector);
    MessageType type = kUntouched;
    EXPECT_TRUE(qdn::core::findMessageType(row.caller, row.selector, type));
    EXPECT_EQ(type, row.code);
    // Starting from non-empty texts shows that the call replaces them: appending would give "xAI
    // Menu", and leaving them alone would give "x".
    std::string caller = "x", selector = "y";
    EXPECT_TRUE(qdn::core::messageCallerAndSelector(static_cast<MessageType>(row.code), caller, selector));
    EXPECT_EQ(caller, row.caller);
    EXPECT_EQ(selector, row.selector);
  }
  // Each row was found above, so a size of 97 also rules out extra pairs: the table holds the
  // listed rows and nothing else.
  EXPECT_EQ(registry.globals()->messageTypes.size(), 97u);
}

TEST(MessageTypes, OnlyTheTablesCodesHaveTexts) {
  std::set<int32_t> known;
  for (const Row& row : kRows) known.insert(row.code);
  // The range covers all the table's codes with a wide margin on both sides, including zero,
  // negative numbers and the gaps between codes, such as 82 to 89.
  for (int32_t code = -1000; code <= 2000; ++code) {
    if (known.count(code)) continue;
    SCOPED_TRACE(code);
    std::string caller = "x", selector = "y";
    EXPECT_FALSE(qdn::core::messageCallerAndSelector(static_cast<MessageType>(code), caller, selector));
    // A failed reverse lookup must leave both outputs as the caller had them, not clear them or
    // fill just one.
    EXPECT_EQ(caller, "x");
    EXPECT_EQ(selector, "y");
  }
  // The ends of the integer range, and two codes from the table multiplied by ten (960 and 270),
  // all outside the range walked above.
  for (int32_t code : {INT32_MIN, INT32_MAX, 9600, 2700}) {
    std::string caller, selector;
    EXPECT_FALSE(qdn::core::messageCallerAndSelector(static_cast<MessageType>(code), caller, selector));
  }
}

TEST(MessageTypes, PairsOutsideTheTableAreNotFound) {
  // With a registry present, a false result comes from the table's contents; without it every
  // lookup would fail and the test would pass for the wrong reason.
  qdntest::CoreRegistry registry;
  const std::pair<const char*, const char*> unknown[] = {
      {"ai menu", "AI Go"},                                  // case counts
      {"AI Menu", "ai go"},
      {"AI MENU", "AI GO"},
      {"AI Menu ", "AI Go"},                                 // the whole text counts
      {"AI Menu", "AI Go "},
      {" AI Menu", "AI Go"},
      {"AI Menu", "AI G"},
      {"AI Go", "AI Menu"},                                  // swapped
      {"AI Preference", "Preference Dialog Update"},         // only the host's own spelling
      {"AI Preference", "Preference Dialog Upadate "},
      {"AI Preference", "AI Go"},
      {"AI Menu", "AI Notify"},                              // a selector of another caller
      {"AI Notifier", "AI Go"},
      {"SP Interface", "Startup"},                           // handled by the entry point
      {"SP Interface", "Shutdown"},
      {"SP Access", "Startup"},
      {"SP Adapters", "Start Up"},
      {"", ""},
      {"AI Menu", ""},
      {"", "AI Go"},
  };
  for (const auto& pair : unknown) {
    SCOPED_TRACE(std::string(pair.first) + " / " + pair.second);
    MessageType type = kUntouched;
    EXPECT_FALSE(qdn::core::findMessageType(pair.first, pair.second, type));
    // Tells a miss that leaves the output alone from one that resets it to some default code.
    EXPECT_EQ(type, kUntouched);
  }
  // A NUL inside a text is part of it.
  MessageType type = kUntouched;
  // The explicit length of 8 keeps the NUL after the seven letters of "AI Menu". Without it the
  // string would end at the NUL, and the pair would be found as 270.
  EXPECT_FALSE(qdn::core::findMessageType(std::string("AI Menu\0", 8), "AI Go", type));
  EXPECT_EQ(type, kUntouched);
}

// "AI Go" appears under several callers, so a table keyed by the selector alone would let one
// caller's code stand for another's.
TEST(MessageTypes, OneSelectorUnderTwoCallersGivesTwoCodes) {
  qdntest::CoreRegistry registry;
  MessageType menu = kUntouched, timer = kUntouched;
  EXPECT_TRUE(qdn::core::findMessageType("AI Menu", "AI Go", menu));
  EXPECT_TRUE(qdn::core::findMessageType("AI Timer", "AI Go", timer));
  EXPECT_EQ(menu, qdn::core::MessageTypeMenuGo);
  EXPECT_EQ(timer, qdn::core::MessageTypeTimerGo);
  // The two checks above tie the enumerators to the lookup; these tie them to the numbers, so
  // neither can drift while the other stays right.
  EXPECT_EQ(menu, 270);
  EXPECT_EQ(timer, 540);
}

TEST(MessageTypes, WithoutARegistryNothingIsFoundAndNothingFilled) {
  MessageType type = kUntouched;
  // An assertion that stops the test, since a registry still alive here would make the lookups
  // below succeed and prove nothing.
  ASSERT_EQ(qdn::core::coreGlobals(), nullptr);
  EXPECT_FALSE(qdn::core::findMessageType("AI Menu", "AI Go", type));
  EXPECT_EQ(type, kUntouched);
  // The reverse direction needs no registry.
  std::string caller, selector;
  EXPECT_TRUE(qdn::core::messageCallerAndSelector(qdn::core::MessageTypeFileFormatSetParameters, caller, selector));
  EXPECT_EQ(caller, "AI File Format");
  EXPECT_EQ(selector, "AI Set Parameters");

  // Created only after the failed lookup, to show that the failure left nothing behind that marks
  // or fills a later registry's table.
  qdntest::CoreRegistry registry;
  EXPECT_FALSE(registry.globals()->messageTypesFilled);
  EXPECT_TRUE(registry.globals()->messageTypes.isEmpty());
}

TEST(MessageTypes, TheRegistrysTableIsFilledOnceOnTheFirstLookup) {
  qdntest::CoreRegistry registry;
  qdn::core::CoreGlobals* globals = registry.globals();
  EXPECT_FALSE(globals->messageTypesFilled);
  MessageType type = kUntouched;
  // The pair is absent on purpose: filling depends on a lookup being made, not on its finding
  // something.
  EXPECT_FALSE(qdn::core::findMessageType("no", "such pair", type));  // a miss fills it too
  EXPECT_TRUE(globals->messageTypesFilled);
  EXPECT_EQ(globals->messageTypes.size(), 97u);

  // Later lookups read the filled table and never refill it.
  globals->messageTypes.erase(std::make_pair(std::string("AI Menu"), std::string("AI Update")));
  EXPECT_FALSE(qdn::core::findMessageType("AI Menu", "AI Update", type));
  EXPECT_TRUE(qdn::core::findMessageType("AI Menu", "AI Go", type));
  EXPECT_EQ(globals->messageTypes.size(), 96u);
  EXPECT_TRUE(globals->messageTypesFilled);
}

TEST(MessageTypes, ANewRegistryStartsWithAnEmptyTable) {
  MessageType type = kUntouched;
  {
    // Fills its own table and is destroyed at the end of this block, before the next registry is
    // made. A filled mark kept outside the registry would survive it and leave the second table
    // empty.
    qdntest::CoreRegistry registry;
    EXPECT_TRUE(qdn::core::findMessageType("AI Menu", "AI Go", type));
  }
  qdntest::CoreRegistry registry;
  EXPECT_FALSE(registry.globals()->messageTypesFilled);
  EXPECT_TRUE(qdn::core::findMessageType("AI Tool", "AI Select", type));
  EXPECT_EQ(type, 600);
}

// The first lookup with each allocation of its filling refused in turn: that
// lookup fails, and every later one finds every pair (a table marked filled
// before it was would leave the pairs not yet added unrouted for good).
TEST(MessageTypes, AFillingThatRunsOutOfMemoryFailsOnlyItsOwnLookup) {
  long points = 0;
  // Has no end condition: each pass refuses the next allocation in turn, until a lookup finishes
  // before reaching the nth one. If filling took 200 allocations, pass 201 would end the loop with
  // 200 points.
  for (long nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth) + " refused");
    // Made anew in each pass so that filling starts from nothing, and made before the refusal
    // begins so that its own allocations are not counted.
    qdntest::CoreRegistry registry;
    bool ranOut = false;
    bool reached = false;
    {
      // Lives in an inner block so that refusing has ended before the checks below, which allocate
      // strings themselves and must find memory.
      const qdntest::RefusedAllocation refused(nth, qdntest::RefusedAllocation::Threads::kThisOne);
      MessageType type = kUntouched;
      try {
        // The result is not checked; what matters is whether the call throws and, afterwards, what
        // state it left the table in.
        qdn::core::findMessageType("AI Menu", "AI Go", type);
      } catch (const std::bad_alloc&) {
        ranOut = true;
      }
      // Has to be read before the block ends, as the object that knows the answer is destroyed
      // there.
      reached = refused.reached();
    }
    if (!reached) break;
    ++points;
    // A refused allocation has to reach the caller as std::bad_alloc; swallowing it would pass off
    // a half-filled table as a plain miss.
    EXPECT_TRUE(ranOut);
    // The first of these lookups has to complete the filling, whatever the interrupted one left in
    // the table; the rest then read the full table.
    for (const Row& row : kRows) {
      MessageType type = kUntouched;
      EXPECT_TRUE(qdn::core::findMessageType(row.caller, row.selector, type)) << row.caller << " / " << row.selector;
      EXPECT_EQ(type, row.code);
    }
    EXPECT_TRUE(registry.globals()->messageTypesFilled);
    EXPECT_EQ(registry.globals()->messageTypes.size(), 97u);
  }
  // Guards against a loop that ends early and so tests little: with fewer than 97 points, some
  // row's insertion could not have been interrupted.
  EXPECT_GE(points, 97) << "every row's adding was refused once";
}

}  // namespace qdncoreMessageTypesTest
}  // namespace
