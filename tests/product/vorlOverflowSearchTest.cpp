// The overflow search as the user meets it: "Vorlane..." in "Object
// Utilities" and the opening of a document, in both reporting methods, with
// locked or hidden frames skipped or not.

#include <AIArt.h>
#include <AITextFrame.h>
#include <AIDocument.h>
#include <AIMatchingArt.h>
#include <AIMenu.h>
#include <AIDocumentList.h>
#include <ATESuites.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kmGlobals.h"
#include "vhArt.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhLayer.h"
#include "vhReport.h"
#include "vorlPlugin.h"
#include "vorlProductHost.h"

namespace {

using vorltest::documentWith;
using vorltest::Frame;
using Lines = std::vector<std::string>;

const std::string kNothingToCheck = "alert: No art objects were found to check for text overflow.";
const std::string kFound = "alert: This document contains text frames with overflow text!";
const std::string kNoneFound = "alert: No text frames with overflow text were found.";
const std::string kNoneFoundWithHint =
    kNoneFound + " (Change preferences if you want search to include locked and hidden objects.)";

// Frames that fit (10 characters, no limit) and frames that overflow (20
// characters where 5 fit).
Frame fitting(const std::string& name) { return {name, 10, -1, false, false}; }
Frame overflowing(const std::string& name, bool locked = false, bool hidden = false) {
  return {name, 20, 5, locked, hidden};
}

// The two reporting methods, as a test parameter: true is "One at a time".
class OverflowSearch : public vorltest::ProductInHost, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ProductInHost::SetUp();
    launch();
    gGlobals.serialReport = GetParam();
    gGlobals.skipLockedHidden = false;
    events.clear();
  }
};

INSTANTIATE_TEST_SUITE_P(BothMethods, OverflowSearch, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "OneAtATime" : "AllAtOnce");
                         });

TEST_P(OverflowSearch, WithoutTextFramesTheCommandSaysSoAndOpeningSaysNothing) {
  // No document at all: the search itself (the menu item cannot be chosen
  // then) reports, and a run for an opened document stays silent.
  vorl::gPlugin->findOverflowingText(true);
  vorl::gPlugin->findOverflowingText(false);
  EXPECT_EQ(events, Lines{kNothingToCheck});

  events.clear();
  open(R"({"name": "Shapes", "layers": [{"name": "L", "art": [
      {"type": "path", "name": "Box", "selected": true}]}]})");
  EXPECT_EQ(events, Lines{});  // opening: silent, no progress
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(events, Lines{kNothingToCheck});
  EXPECT_EQ(selection(), "Box");  // the selection was left as it was
}

TEST_P(OverflowSearch, AllFittingReportsNothingFoundAndDeselectsEverything) {
  open(documentWith("Fits", {fitting("A"), fitting("B")}));
  EXPECT_EQ(alerts(), Lines{});  // opening reports only overflow

  // Select something so that the search's deselection shows.
  vhost::Documents::instance().current()->findArt("B")->set(kArtSelected, true);
  events.clear();
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(events, (Lines{"progress text: Searching text for overflows...", "progress update: 0/2",
                           "progress update: 1/2", "progress close", kNoneFound}));
  EXPECT_EQ(selection(), "(none)");

  gGlobals.skipLockedHidden = true;
  events.clear();
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(alerts(), Lines{kNoneFoundWithHint});
}

TEST_P(OverflowSearch, AHiddenLockedOverflowingFrameIsUnlockedShownAndSelected) {
  open(documentWith("Hidden", {fitting("A"), overflowing("Secret", true, true)}));
  EXPECT_EQ(alerts(), Lines{kFound});
  EXPECT_EQ(state("Secret"), "selected=1 locked=0 hidden=0");
  EXPECT_EQ(state("A"), "selected=0 locked=0 hidden=0");
}

// Searching every frame, the search asks no frame whether it is hidden or
// locked: it frees an overflowing frame in a single host call, and asks
// only what holds it (here their layer, neither hidden nor locked, so not
// written, and asked once for both frames).
TEST_P(OverflowSearch, SearchingEveryFrameAsksOnlyWhatHoldsAnOverflowingFrameItsState) {
  open(documentWith("Hidden", {fitting("A"), overflowing("Secret", true, true), overflowing("Plain")}));
  host().clearLog();
  ASSERT_TRUE(chooseCommand());
  const size_t freed = GetParam() ? 1 : 2;
  EXPECT_EQ(host().callCount(kAIArtSuite, kAIArtSuiteVersion, 7), 1u);  // GetAttributes
  // Per overflowing frame: unlocked and shown in one call, then selected.
  EXPECT_EQ(host().callCount(kAIArtSuite, kAIArtSuiteVersion, 8), 2 * freed);  // SetAttributes
  EXPECT_EQ(state("Secret"), "selected=1 locked=0 hidden=0");
  EXPECT_EQ(state("Plain"), GetParam() ? "selected=0 locked=0 hidden=0" : "selected=1 locked=0 hidden=0");
}

// Per tested frame the search asks the host for the frame, its two ranges
// and their sizes, and gives each back once: no reference is taken and
// given back on the way, and no host call asks whether the frame is null.
TEST_P(OverflowSearch, EachTestedFrameCostsTheTextEngineOnlyItsRangesAndSizes) {
  open(documentWith("Three", {fitting("A"), overflowing("B"), fitting("C")}));
  host().clearLog();
  ASSERT_TRUE(chooseCommand());
  const size_t tested = GetParam() ? 2 : 3;
  EXPECT_EQ(host().callCount(kAITextFrameSuite, kAITextFrameSuiteVersion, 14), tested);  // GetATETextFrame
  EXPECT_EQ(host().callCount(kTextFrameSuite, kTextFrameSuiteVersion, 0), 0u);           // AddRef
  EXPECT_EQ(host().callCount(kTextFrameSuite, kTextFrameSuiteVersion, 1), tested);       // Release
  EXPECT_EQ(host().callCount(kTextFrameSuite, kTextFrameSuiteVersion, 2), 0u);           // IsNull
  EXPECT_EQ(host().callCount(kTextFrameSuite, kTextFrameSuiteVersion, 4), 2 * tested);   // GetTextRange
  EXPECT_EQ(host().callCount(kTextRangeSuite, kTextRangeSuiteVersion, 7), 2 * tested);   // GetSize
  EXPECT_EQ(host().callCount(kTextRangeSuite, kTextRangeSuiteVersion, 1), 2 * tested);   // Release
  EXPECT_EQ(selection(), "B");
}

TEST_P(OverflowSearch, SkippingLeavesAHiddenLockedFrameAloneUntestedAndUncounted) {
  gGlobals.skipLockedHidden = true;
  open(documentWith("Hidden", {fitting("A"), overflowing("Secret", true, true), overflowing("Locked", true)}));
  EXPECT_EQ(alerts(), Lines{});
  ASSERT_TRUE(chooseCommand());
  // Only the first frame was tested: the others made no progress step.
  EXPECT_EQ(events, (Lines{"progress text: Searching text for overflows...", "progress update: 0/3",
                           "progress close", "progress text: Searching text for overflows...",
                           "progress update: 0/3", "progress close", kNoneFoundWithHint}));
  EXPECT_EQ(state("Secret"), "selected=0 locked=1 hidden=1");
  EXPECT_EQ(state("Locked"), "selected=0 locked=1 hidden=0");
}

TEST_P(OverflowSearch, ThreeOverflowingFramesAreSelectedByTheMethod) {
  open(documentWith("Three", {fitting("A"), overflowing("B"), fitting("C"), overflowing("D"), overflowing("E")}));
  const bool oneAtATime = GetParam();
  EXPECT_EQ(selection(), oneAtATime ? "B" : "B, D, E");
  EXPECT_EQ(alerts(), Lines{kFound});  // one alert either way

  // Running the command again on the unchanged document selects the same.
  events.clear();
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(selection(), oneAtATime ? "B" : "B, D, E");
  const Lines expected =
      oneAtATime ? Lines{"progress text: Searching text for overflows...", "progress update: 0/5",
                         "progress update: 1/5", "progress close", kFound}
                 : Lines{"progress text: Searching text for overflows...", "progress update: 0/5",
                         "progress update: 1/5", "progress update: 2/5", "progress update: 3/5",
                         "progress update: 4/5", "progress close", kFound};
  // The progress is closed before the result is shown.
  EXPECT_EQ(events, expected);
}

// A failure of the host's text engine for one frame ends the run at that
// frame; the progress window must not stay open.
TEST_P(OverflowSearch, ATextEngineFailureEndsTheRunAndClosesTheProgress) {
  open(documentWith("Three", {overflowing("A"), fitting("B"), overflowing("C")}));
  events.clear();
  // The third frame's size query fails (two size queries per frame).
  host().failFunction(kTextRangeSuite, kTextRangeSuiteVersion, 7, SPFourCC("FAIL"), 1, 4);
  gGlobals.serialReport = false;
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(events, (Lines{"progress text: Searching text for overflows...", "progress update: 0/3",
                           "progress update: 1/3", "progress update: 2/3", "progress close"}));
  // What was selected before the failure stays selected.
  EXPECT_EQ(selection(), "A");
  EXPECT_EQ(state("C"), "selected=0 locked=0 hidden=0");
}

// Each host call the search cannot do without, refused as a host refuses
// it: the run ends as a failure the framework tells ("General plugin
// error: " and the host's code), never with a result that reads as clean,
// and the progress window does not stay open.
TEST_P(OverflowSearch, ARefusedHostCallIsToldAsAFailureNeverAsAResult) {
  const SPErr refused = SPFourCC("FAIL");
  const std::string told = "General plugin error: " + std::to_string(refused) + "\n";
  struct Row {
    const char* suite;
    int version;
    int function;
    bool skipping;  // with locked and hidden frames passed over
  };
  const Row rows[] = {
      {kAIDocumentSuite, kAIDocumentSuiteVersion, 20, false},       // the document
      {kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, 1, false},  // its text frames
      {kAITextFrameSuite, kAITextFrameSuiteVersion, 14, false},     // a frame's text
      {kAIArtSuite, kAIArtSuiteVersion, 7, true},                   // whether it is locked or hidden
      {kAIArtSuite, kAIArtSuiteVersion, 9, true},                   // what holds it, passing over
      {kAIArtSuite, kAIArtSuiteVersion, 9, false},                  // what holds it, showing it
      {kAIArtSuite, kAIArtSuiteVersion, 7, false},                  // whether that is locked or hidden
      {kAIArtSuite, kAIArtSuiteVersion, 8, false},                  // unlocking and selecting it
  };
  open(documentWith("Over", {overflowing("A"), fitting("B")}));
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.suite) + " " + std::to_string(row.function));
    gGlobals.skipLockedHidden = row.skipping;
    events.clear();
    winauto::clearDebugOutput();
    host().failFunction(row.suite, row.version, row.function, refused);
    EXPECT_TRUE(chooseCommand());
    host().clearFailures();
    EXPECT_EQ(alerts(), Lines{}) << "no result after a refusal";
    EXPECT_EQ(winauto::debugOutput(), Lines{told});
    if (!events.empty()) EXPECT_EQ(events.back().rfind("progress close", 0), 0u) << events.back();
  }
  // The host answering again, the search tells its result.
  gGlobals.skipLockedHidden = false;
  events.clear();
  winauto::clearDebugOutput();
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(alerts(), Lines{kFound});
  EXPECT_EQ(winauto::debugOutput(), Lines{});
}

// A document as its user makes it: frames on a hidden layer, on a locked
// layer and on a hidden sublayer of a visible layer; in a group beside a
// hidden frame of their own, in a clipping group, in a locked group, in a
// locked group inside a hidden one (beside a hidden frame and a shape), and
// a fitting frame in a hidden group; then frames on the visible layer
// itself. Frames that overflow hold 20 characters where 5 fit.
std::string textFrame(const std::string& name, bool overflows, const std::string& more = "") {
  return R"({"type": "text", "kind": "area", "name": ")" + name + R"(", "text": ")" +
         std::string(overflows ? 20 : 4, 'x') + R"(", "capacity": 5)" + more + "}";
}
std::string group(const std::string& name, const std::string& more, const std::vector<std::string>& art) {
  std::string inside;
  for (const std::string& one : art) inside += (inside.empty() ? "" : ", ") + one;
  return R"({"type": "group", "name": ")" + name + "\"" + more + R"(, "art": [)" + inside + "]}";
}
const std::string kHeldFrames =
    R"({"name": "Layout", "layers": [{"name": "Notes", "visible": false, "art": [)" + textFrame("Note", true) +
    R"(]}, {"name": "Frozen", "locked": true, "art": [)" + textFrame("Pinned", true) +
    R"(]}, {"name": "Page", "art": [{"type": "layer", "name": "Drafts", "visible": false, "art": [)" +
    textFrame("Draft", true) + "]}, " +
    group("Box", "", {textFrame("Boxed", true), textFrame("Aside", false, R"(, "hidden": true)")}) + ", " +
    group("Clip", R"(, "clip": true)",
          {R"({"type": "path", "name": "Mask", "clipMask": true})", textFrame("Clipped", true)}) +
    ", " + group("Shut", R"(, "locked": true)", {textFrame("Held", true), R"({"type": "path", "name": "Rule"})"}) +
    ", " +
    group("Veil", R"(, "hidden": true)",
          {group("Inner", R"(, "locked": true)", {textFrame("Deep", true)}),
           textFrame("Quiet", false, R"(, "hidden": true)"), R"({"type": "path", "name": "Shape"})"}) +
    ", " + group("Dormant", R"(, "hidden": true)", {textFrame("Idle", false)}) + ", " + textFrame("Plain", true) +
    ", " + textFrame("Fits", false) + "]}]}";

// What the host's own model tells of a document: its text frames that
// overflow, in document order, and the hidden and locked bits of each art
// and layer.
struct Model {
  std::vector<std::string> overflowing;
  std::map<std::string, ASUInt32> bits;  // by "art NAME" or "layer TITLE"
};

// Every art and layer's group art of the document, by the name Model::bits
// keys it with.
std::map<std::string, const vhost::Art*> everything(const vhost::Document& document) {
  std::map<std::string, const vhost::Art*> found;
  for (const vhost::Art* art : document.art()) found["art " + art->name()] = art;
  const std::vector<vhost::Layer*> top = document.layers();
  for (const vhost::Layer* layer = top.empty() ? nullptr : top.front(); layer; layer = layer->nextInPreorder())
    found["layer " + layer->title()] = layer->group();
  return found;
}

Model modelOf(const vhost::Document& document) {
  Model model;
  for (const std::string& line : vhost::textLines(document)) {
    // "text: NAME shows=N overflow=M"
    const std::string name = line.substr(6, line.find(" shows=") - 6);
    if (line.substr(line.find(" overflow=") + 10) != "0") model.overflowing.push_back(name);
  }
  for (const auto& [name, art] : everything(document))
    model.bits[name] = art->attributes() & (kArtLocked | kArtHidden);
  return model;
}

// The model of a document as it is before any search: read, not opened.
Model unsearched(const std::string& json) {
  std::string problem;
  const std::unique_ptr<vhost::Document> document = vhost::readDocumentText(json, "model.json", problem);
  EXPECT_TRUE(document) << problem;
  return document ? modelOf(*document) : Model{};
}

// The named art of the current document and everything holding it, up to
// its top layer's group art.
std::vector<const vhost::Art*> artAndHolders(const std::string& name) {
  std::vector<const vhost::Art*> chain;
  for (const vhost::Art* art = vhost::Documents::instance().current()->findArt(name); art && !art->isDocumentRoot();
       art = art->parent())
    chain.push_back(art);
  return chain;
}

bool seenHiddenOrLocked(const std::string& name) {
  for (const vhost::Art* art : artAndHolders(name))
    if (art->has(kArtHidden) || art->has(kArtLocked)) return true;
  return false;
}

std::string joined(const std::vector<std::string>& names) {
  std::string line;
  for (const std::string& name : names) line += (line.empty() ? "" : ", ") + name;
  return line.empty() ? "(none)" : line;
}

Model currentModel() { return modelOf(*vhost::Documents::instance().current()); }

// Passing over locked and hidden items, the search passes over a frame
// whose layer, sublayer or group is hidden or locked as over one that is
// itself, and changes no such bit: "One at a time" goes on past the frame
// on the hidden layer of notes to the first the user can see.
TEST_P(OverflowSearch, PassingOverLockedOrHiddenItemsPassesOverWhatTheirLayersAndGroupsHide) {
  gGlobals.skipLockedHidden = true;
  const Model before = unsearched(kHeldFrames);
  open(kHeldFrames);
  std::vector<std::string> expected;
  for (const std::string& frame : before.overflowing)
    if (!seenHiddenOrLocked(frame)) expected.push_back(frame);
  if (GetParam() && !expected.empty()) expected.resize(1);
  EXPECT_EQ(selection(), joined(expected));
  EXPECT_EQ(selection(), GetParam() ? "Boxed" : "Boxed, Clipped, Plain");
  events.clear();
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(alerts(), Lines{kFound});
  EXPECT_EQ(selection(), joined(expected));
  EXPECT_EQ(currentModel().bits, before.bits);
}

// With only frames on a locked layer and in a locked group overflowing,
// passing over locked and hidden items finds nothing, says where to look
// and selects nothing.
TEST_P(OverflowSearch, OnlyFramesOnALockedLayerOrInALockedGroupOverflowingAreNotFoundWhenPassedOver) {
  gGlobals.skipLockedHidden = true;
  const std::string locked = R"({"name": "Locked", "layers": [{"name": "Frozen", "locked": true, "art": [)" +
                             textFrame("Pinned", true) + R"(]}, {"name": "Page", "art": [)" +
                             group("Shut", R"(, "locked": true)", {textFrame("Held", true)}) + ", " +
                             group("Box", "", {textFrame("Boxed", false)}) + ", " + textFrame("Fits", false) +
                             "]}]}";
  const Model before = unsearched(locked);
  EXPECT_EQ(before.overflowing, (Lines{"Pinned", "Held"}));
  open(locked);
  EXPECT_EQ(alerts(), Lines{});
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(alerts(), Lines{kNoneFoundWithHint});
  EXPECT_EQ(selection(), "(none)");
  EXPECT_EQ(currentModel().bits, before.bits);
}

// Not passing over them, the search makes each frame it selects visible and
// editable: the frame, and each layer, sublayer and group holding it that
// was hidden or locked, is shown and unlocked. Nothing else changes: a
// hidden frame beside it, and what holds no selected frame, keep their
// bits.
TEST_P(OverflowSearch, ASelectedFrameIsShownAndUnlockedWithWhatHoldsItAndNothingElse) {
  const Model before = unsearched(kHeldFrames);
  ASSERT_FALSE(before.overflowing.empty());
  open(kHeldFrames);
  std::vector<std::string> expected = before.overflowing;
  if (GetParam()) expected.resize(1);
  EXPECT_EQ(selection(), joined(expected));
  EXPECT_EQ(alerts(), Lines{kFound});

  std::map<std::string, ASUInt32> shown = before.bits;
  const auto named = everything(*vhost::Documents::instance().current());
  for (const std::string& frame : expected)
    for (const vhost::Art* art : artAndHolders(frame))
      for (auto& [name, bits] : shown)
        if (named.at(name) == art) bits = 0;
  EXPECT_EQ(currentModel().bits, shown);
  for (const std::string& frame : expected) EXPECT_FALSE(seenHiddenOrLocked(frame)) << frame;
  // As the user sees it.
  EXPECT_EQ(state("Aside"), "selected=0 locked=0 hidden=1");
  EXPECT_EQ(state("Quiet"), "selected=0 locked=0 hidden=1");
  EXPECT_EQ(state("Dormant"), "selected=0 locked=0 hidden=1");
  EXPECT_EQ(state("Veil"), GetParam() ? "selected=0 locked=0 hidden=1" : "selected=0 locked=0 hidden=0");

  // The command on the changed document selects the same frames.
  events.clear();
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(alerts(), Lines{kFound});
  EXPECT_EQ(selection(), joined(expected));
}

// Frames sharing their group, the group holding it and their layer: each
// frame more costs the search only what it asks of the frame itself (its
// bits, passing over locked and hidden items, and what holds it); what the
// frames share is asked once per run. Passing over them the frames fit;
// otherwise they overflow and are freed, every one of them ("All at once").
TEST_P(OverflowSearch, FramesSharingWhatHoldsThemAskItOncePerRun) {
  struct Row {
    bool skipping;
    bool overflows;
    size_t attributesPerFrame;  // GetAttributes
    size_t holdersPerFrame;     // Parent
  };
  const Row rows[] = {{true, false, 1, 1}, {false, true, 0, 1}};
  int made = 0;
  for (const Row& row : rows) {
    if (row.overflows && GetParam()) continue;  // "One at a time" stops at the first
    SCOPED_TRACE(row.skipping ? "passing over locked and hidden items" : "freeing what it selects");
    gGlobals.skipLockedHidden = row.skipping;
    auto asked = [&](int frames) {
      std::vector<std::string> art;
      for (int i = 0; i < frames; ++i) art.push_back(textFrame("F" + std::to_string(i), row.overflows));
      open(R"({"name": "Shared)" + std::to_string(++made) + R"(", "layers": [{"name": "Page", "art": [)" +
           group("Outer", "", {group("Box", "", art)}) + "]}]}");
      host().clearLog();
      events.clear();
      EXPECT_TRUE(chooseCommand());
      EXPECT_EQ(alerts(), Lines{row.overflows ? kFound : kNoneFoundWithHint});
      return std::make_pair(host().callCount(kAIArtSuite, kAIArtSuiteVersion, 7),
                            host().callCount(kAIArtSuite, kAIArtSuiteVersion, 9));
    };
    const auto few = asked(2);
    const auto more = asked(5);
    EXPECT_EQ(more.first - few.first, 3 * row.attributesPerFrame);
    EXPECT_EQ(more.second - few.second, 3 * row.holdersPerFrame);
  }
}

}  // namespace

namespace {

// Five frames, the first of which fits and is selected before the search,
// then two that overflow, a locked one that does and one that fits.
std::string fiveFramesFittingSelected(const std::string& name) {
  return R"({"name": ")" + name + R"(", "layers": [{"name": "Layer 1", "art": [
    {"type": "text", "kind": "area", "name": "Fits", "bounds": [0, 0, 500, 100], "text": "xxxxxxxxxx",
     "selected": true},
    {"type": "text", "kind": "area", "name": "Long", "bounds": [0, 0, 500, 100], "text": "xxxxxxxxxxxxxxxxxxxx",
     "capacity": 5},
    {"type": "text", "kind": "area", "name": "Also", "bounds": [0, 0, 500, 100], "text": "xxxxxxxxxxxxxxxxxxxx",
     "capacity": 5},
    {"type": "text", "kind": "area", "name": "Shut", "bounds": [0, 0, 500, 100], "text": "xxxxxxxxxxxxxxxxxxxx",
     "capacity": 5, "locked": true},
    {"type": "text", "kind": "area", "name": "Small", "bounds": [0, 0, 500, 100], "text": "xx"}]}]})";
}

}  // namespace

// Each call of each host function the search makes, refused alone (the
// Nth of that function, N over a clean run's count of its calls), on both
// of the search's roads: the document opened and the command chosen. The
// road ends with the clean run's alerts and selection, or the failure told
// ("General plugin error: " and the host's code); never with another
// result shown as if nothing had failed (no frames to check, nothing
// selected, the fitting frame left selected).
TEST_P(OverflowSearch, EachRefusedCallOfTheSearchEndsToldOrWithTheCleanResult) {
  const SPErr refused = SPFourCC("FAIL");
  struct Outcome {
    Lines alerts;
    std::string selection;
  };
  int opened = 0;
  // One road: the opening of a new copy of the document, or the command on
  // it once the copy is open (and its selection set back).
  auto road = [&](bool command) {
    const std::string name = "Five" + std::to_string(++opened);
    if (command) {
      host().clearFailures();
      open(fiveFramesFittingSelected(name));
      vhost::Document* document = vhost::Documents::instance().current();
      for (const char* frame : {"Long", "Also", "Fits"}) {
        vhost::Art* art = document->findArt(frame);
        art->set(kArtSelected | kArtFullySelected, std::string(frame) == "Fits");
      }
    }
    events.clear();
    winauto::clearDebugOutput();
    host().clearLog();
  };
  for (bool command : {false, true}) {
    SCOPED_TRACE(command ? "the command" : "the opening");
    // The clean run: its result, and the host functions it calls.
    road(command);
    if (command)
      ASSERT_TRUE(chooseCommand());
    else
      open(fiveFramesFittingSelected("Five" + std::to_string(opened)));
    const Outcome clean{alerts(), selection()};
    ASSERT_EQ(winauto::debugOutput(), Lines{});
    ASSERT_EQ(clean.alerts, Lines{kFound});
    std::vector<std::pair<vhost::SuiteCall, size_t>> called;
    for (const vhost::SuiteCall& call : host().calls()) {
      // The host's menu asks whether the command can be chosen before it
      // runs (the menus' own sweep refuses that); a refused giving back of
      // a text object leaves the object with the host, whatever the search
      // does.
      if (call.suite == kAIMenuSuite || call.suite == kAIDocumentListSuite ||
          (call.suite.rfind("ATE ", 0) == 0 && call.function == 1))
        continue;
      auto it = std::find_if(called.begin(), called.end(), [&](const auto& c) { return c.first == call; });
      if (it == called.end())
        called.push_back({call, 1});
      else
        ++it->second;
    }
    ASSERT_FALSE(called.empty());
    for (const auto& [function, count] : called)
      for (size_t nth = 1; nth <= count; ++nth) {
        SCOPED_TRACE(function.suite + "/" + std::to_string(function.version) + "/" +
                     std::to_string(function.function) + ", call " + std::to_string(nth));
        road(command);
        host().failFunction(function.suite, function.version, function.function, refused, 1,
                            static_cast<int>(nth) - 1);
        if (command)
          EXPECT_TRUE(chooseCommand());
        else
          open(fiveFramesFittingSelected("Five" + std::to_string(opened)));
        host().clearFailures();
        // Told with the host's code, or the text engine's failure's.
        const Lines output = winauto::debugOutput();
        if (output.size() == 1 && output.front().rfind("General plugin error: ", 0) == 0) {
          EXPECT_EQ(alerts(), Lines{}) << "no result after a refusal";
          continue;
        }
        EXPECT_EQ(output, Lines{});
        EXPECT_EQ(alerts(), clean.alerts);
        EXPECT_EQ(selection(), clean.selection);
      }
  }
}
