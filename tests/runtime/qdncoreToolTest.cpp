// Tools of the plug-in in the host's toolbox and the messages of their
// events: the plug-in handle runs in the test's process and the host's tool
// messages reach it through its entry point.

#include "qdncoreTool.h"

#include <AIArt.h>
#include <AITool.h>
#include <AIUID.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestPlugin.h"
#include "qdnTestRefusedAllocation.h"
#include "qdnaipEventDispatcher.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreHitData.h"
#include "qdncoreMessages.h"
#include "qdncoreModalDialog.h"
#include "qdncoreTextRange.h"
#include "qdncoreToolData.h"
#include "qdnpuiBasePlugin.h"
#include "vhDocument.h"
#include "vhHost.h"
#include "vhMessages.h"
#include "vhReport.h"
#include "vhToolbox.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using qdn::core::Tool;
using qdn::core::ToolMessage;
using qdntest::ActionCallback;

constexpr double kPi = 3.14159265358979323846;

class ToolTest : public qdntest::CorePlugin {
 protected:
  void SetUp() override {
    CorePlugin::SetUp();
    host().setEntryOverride(&PluginMain);
  }
  vhost::Toolbox& toolbox() { return vhost::Toolbox::instance(); }
  qdn::aip::EventDispatcher& events() { return *qdn::pui::BasePlugin::instance()->eventDispatcher(); }
  qdn::core::Message* current() { return qdn::core::__IntDispatcherData::currentMessage(dispatcher()); }
  ToolMessage* lastToolMessage() { return qdn::core::__IntDispatcherData::lastToolMessage(dispatcher()); }
  // Sends ("AI Tool", selector) for `tool` with the cursor at the host
  // point (h, v).
  SPErr send(const Tool& tool, const char* selector, double h = 0, double v = 0) {
    vhost::ToolRecord record(tool.handle(), AIRealPoint{h, v});
    return host().send(kCallerAITool, selector, &record.record().d);
  }
  static Tool pen() { return Tool::add("Pen", 0x12, 10, 300, 301); }
};

// --- Tool messages -------------------------------------------------------------------------

TEST_F(ToolTest, AToolMessageReadsItsRecord) {
  const Tool tool = pen();
  const struct {
    int16_t host;
    double pressure;
  } pressures[] = {{127, 0.5}, {255, 1.0}, {0, 0.0}, {-1, -1 / 255.0}, {64, 64 / 255.0}};
  for (const auto& row : pressures) {
    SCOPED_TRACE(row.host);
    vhost::ToolRecord record(tool.handle(), AIRealPoint{3, 4});
    record.record().pressure = row.host;
    record.record().stylusWheel = row.host;
    const ToolMessage message(tool, qdn::core::MessageTypeToolMouseDown, &record.record());
    EXPECT_EQ(message.pressure(), row.pressure);
    EXPECT_EQ(message.secondPressure(), row.pressure);
  }

  vhost::ToolRecord record(tool.handle(), AIRealPoint{3, 4});
  record.record().tilt = 0;
  record.record().bearing = 90;
  record.record().rotation = -45;
  record.event().modifiers = 0x0A00;
  ToolMessage message(tool, qdn::core::MessageTypeToolMouseDrag, &record.record());
  EXPECT_TRUE(message.tool() == tool);
  EXPECT_EQ(message.cursor().x, 3);
  EXPECT_EQ(message.cursor().y, -4);
  EXPECT_EQ(message.tilt().radians(), 0);
  EXPECT_NEAR(message.bearing().radians(), kPi / 2, 1e-12);
  EXPECT_NEAR(message.rotation().radians(), -kPi / 4, 1e-12);
  EXPECT_EQ(message.modifiers(), 3u);

  const struct {
    uint16_t host;
    uint32_t flags;
  } modifiers[] = {{0x0A00, 3}, {0x0B00, 7}, {0x0200, 1}, {0x0100, 4}, {0x0400, 0}};
  for (const auto& row : modifiers) {
    record.event().modifiers = row.host;
    EXPECT_EQ(ToolMessage(tool, qdn::core::MessageTypeToolMouseUp, &record.record()).modifiers(), row.flags)
        << std::hex << row.host;
  }
  vhost::ToolRecord noEvent(tool.handle(), AIRealPoint{0, 0}, false);
  EXPECT_EQ(ToolMessage(tool, qdn::core::MessageTypeToolMouseUp, &noEvent.record()).modifiers(), 0u);

  for (const int32_t code : {555, 680, 540}) {
    const ToolMessage odd(tool, static_cast<qdn::core::MessageType>(code), &record.record());
    EXPECT_EQ(odd.type(), 0) << code;
    EXPECT_EQ(odd.data(), nullptr);
    EXPECT_TRUE(odd.tool().isEmpty());
    EXPECT_EQ(odd.pressure(), 0.5);
    EXPECT_EQ(odd.modifiers(), 0u);
  }
}

// Each selector's message is current, valid and for the tool while the
// callback subscribed to it runs; the last tool message keeps a copy.
TEST_F(ToolTest, EachToolSelectorMakesItsMessageCurrent) {
  const Tool tool = pen();
  const char* const selectors[] = {kSelectorAIEditToolOptions,
                                   kSelectorAITrackToolCursor,
                                   kSelectorAIToolMouseDown,
                                   kSelectorAIToolMouseDrag,
                                   kSelectorAIToolMouseUp,
                                   kSelectorAISelectTool,
                                   kSelectorAIReselectTool,
                                   kSelectorAIDeselectTool,
                                   kSelectorAIToolDecreaseDiameter,
                                   kSelectorAIToolIncreaseDiameter,
                                   "AI Alternate Selection Tool Query",
                                   "AI Alternate Selection Tool Activate",
                                   "AI Alternate Selection Tool DeActivate"};
  int32_t code = qdn::core::MessageTypeToolEditOptions;
  for (const char* selector : selectors) {
    SCOPED_TRACE(selector);
    std::unique_ptr<qdn::utils::Callback> own(events().unsubscribe(kCallerAITool, selector));
    qdntest::CountingCallback::Counts counts;
    int32_t seenType = 0;
    bool sameTool = false;
    events().subscribe(kCallerAITool, selector, new qdntest::CountingCallback(counts, [&] {
      auto* message = dynamic_cast<ToolMessage*>(current());
      seenType = message ? message->type() : -1;
      sameTool = message && message->tool() == tool;
    }));
    send(tool, selector, 5, 6);
    EXPECT_EQ(counts.calls, 1);
    EXPECT_EQ(seenType, code);
    EXPECT_TRUE(sameTool);
    ASSERT_NE(lastToolMessage(), nullptr);
    EXPECT_EQ(lastToolMessage()->type(), code);
    EXPECT_EQ(lastToolMessage()->cursor().y, -6);
    delete events().unsubscribe(kCallerAITool, selector);
    if (own) events().subscribe(kCallerAITool, selector, own.release());
    code += 10;
  }
  // The copy outlives the current message.
  send(tool, kSelectorAIToolMouseUp, 7, 8);
  const ToolMessage* last = lastToolMessage();
  qdn::core::__IntDispatcherData::dispatchCustom(dispatcher(), "Some", "Thing", nullptr);
  EXPECT_EQ(lastToolMessage(), last);
  EXPECT_TRUE(last->tool() == tool);
  EXPECT_EQ(last->cursor().x, 7);
}

// --- The handle ------------------------------------------------------------------------------

TEST_F(ToolTest, AToolOfAnotherHostToolIsEmpty) {
  const Tool stranger(vhost::newTool("Stranger"));
  const Tool none;
  for (const Tool* tool : {&stranger, &none}) {
    Tool t = *tool;
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.number(), -2);
    EXPECT_FALSE(t.isSelected());
    EXPECT_EQ(t.handle(), nullptr);
    EXPECT_EQ(t.options(), 0);
    EXPECT_EQ(t.firstText(), "");
    EXPECT_EQ(t.iconKind(), 0);
    EXPECT_EQ(t.iconID(), 0);
    EXPECT_TRUE(t.firstPoints().empty());
    EXPECT_EQ(t.hitTest(7, 3), nullptr);
    EXPECT_EQ(t.hitTestFirst(0, 7, 3), nullptr);
    EXPECT_EQ(t.mouseDownCallback(), nullptr);
    EXPECT_EQ(t.firstDialog(), nullptr);
    EXPECT_FALSE(t.flag1());
    EXPECT_FALSE(t.flag());
    t.setFirstText("x");
    t.setMouseDownCallback(ActionCallback([] {}));
    t.setOptions(1);
    t.select();
    EXPECT_EQ(t.firstText(), "");
    EXPECT_EQ(t.mouseDownCallback(), nullptr);
    EXPECT_TRUE(t == none);
  }
  EXPECT_EQ(toolbox().selected(), nullptr);
}

TEST_F(ToolTest, AToolInTheToolbox) {
  Tool tool = pen();
  ASSERT_FALSE(tool.isEmpty());
  const vhost::Toolbox::Tool* hosted = toolbox().find(tool.handle());
  ASSERT_NE(hosted, nullptr);
  EXPECT_EQ(hosted->title, "Pen");
  EXPECT_EQ(tool.firstText(), "Pen");
  EXPECT_EQ(tool.number(), 0);
  EXPECT_EQ(Tool::add("Brush", 0, 10, 1, 2).number(), 1);
  // A number the host refuses is raised, never read as -1.
  host().failFunction(kAIToolSuite, kAIToolSuiteVersion, 5, SPFourCC("FAIL"), 1);
  EXPECT_THROW(tool.number(), ai::Error);
  EXPECT_EQ(tool.number(), 0);
  EXPECT_EQ(tool.options(), 0x12);
  EXPECT_TRUE(Tool(tool.handle()) == tool);

  tool.setOptions(0x3FF);
  EXPECT_EQ(toolbox().find(tool.handle())->options, 0x1FF);
  EXPECT_TRUE(host().wasCalled(kAIToolSuite, kAIToolSuiteVersion, 4));
  toolbox().find(tool.handle())->options = 0x7FFF;
  EXPECT_EQ(tool.options(), 0x1FF);

  tool.setSecondText("Draws lines");
  EXPECT_EQ(Tool(tool.handle()).secondText(), "Draws lines");
  tool.setFlag(0x101);
  EXPECT_TRUE(tool.flag());
  tool.setFlag(0x100);
  EXPECT_FALSE(tool.flag()) << "only the low byte is kept";
}

TEST_F(ToolTest, IconIDsKeepTheOtherOfThePair) {
  for (const int32_t kind : {10, Tool::kIconKind20}) {
    SCOPED_TRACE(kind);
    Tool tool = Tool::add("Icons", 0, kind, 300, 301);
    EXPECT_EQ(tool.iconKind(), kind);
    EXPECT_EQ(tool.iconID(), 300);
    EXPECT_EQ(tool.alternateIconID(), 301);
    tool.setIconID(310);
    EXPECT_EQ(tool.iconID(), 310);
    EXPECT_EQ(tool.alternateIconID(), 301);
    tool.setAlternateIconID(311);
    EXPECT_EQ(tool.iconID(), 310);
    EXPECT_EQ(tool.alternateIconID(), 311);
    // The other kind's pair is untouched.
    const auto other = kind == Tool::kIconKind20 ? tool.bridgeTool()->iconIDs() : tool.bridgeTool()->kind20IconIDs();
    EXPECT_EQ(other.first, 0);
    EXPECT_EQ(other.second, 0);
  }
}

TEST_F(ToolTest, SelectingAToolTellsThePlugin) {
  Tool tool = pen();
  Tool other = Tool::add("Brush", 0, 10, 1, 2);
  EXPECT_FALSE(tool.isSelected());
  tool.select();
  EXPECT_TRUE(tool.isSelected());
  EXPECT_TRUE(tool.flag3());
  EXPECT_EQ(lastToolMessage()->type(), qdn::core::MessageTypeToolSelect);
  other.select();
  EXPECT_FALSE(tool.isSelected());
  EXPECT_FALSE(tool.flag3()) << "deselected";
  EXPECT_TRUE(other.isSelected());
}

// The host refuses to tell the selected tool, to select one or to take its
// options: the refusal is raised, and the toolbox is as it was; never "not
// selected" or "done" in the host's place.
TEST_F(ToolTest, ARefusedSelectionOrOptionsIsRaised) {
  const SPErr refused = SPFourCC("FAIL");
  Tool tool = pen();
  Tool other = Tool::add("Brush", 0, 10, 1, 2);
  other.select();
  struct Row {
    const char* what;
    int32_t function;
    std::function<void()> call;
  };
  const Row rows[] = {
      {"isSelected", 6, [&] { (void)other.isSelected(); }},
      {"select", 7, [&] { tool.select(); }},
      {"setOptions", 4, [&] { tool.setOptions(0x1); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    host().failFunction(kAIToolSuite, kAIToolSuiteVersion, row.function, refused, 1);
    try {
      row.call();
      ADD_FAILURE() << "nothing raised";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), refused);
    }
    host().clearFailures();
    EXPECT_TRUE(other.isSelected());
    EXPECT_FALSE(tool.isSelected());
    EXPECT_EQ(tool.options(), 0x12);
  }
}

TEST_F(ToolTest, GesturesKeepTheirPointsAndRunTheToolsCallbacks) {
  qdntest::openDocument(R"({"name": "D", "layers": [{"name": "L", "art": []}]})");
  Tool tool = pen();
  std::vector<std::string> events;
  auto record = [&](const char* what) {
    return ActionCallback([&events, what] { events.push_back(what); });
  };
  tool.setMouseDownCallback(record("down"));
  tool.setMouseDragCallback(record("drag"));
  tool.setMouseUpCallback(record("up"));
  tool.setTrackCursorCallback(record("track"));
  tool.setIncreaseDiameterCallback(record("bigger"));
  tool.setDecreaseDiameterCallback(record("smaller"));
  tool.setEditOptionsCallback(record("options"));
  tool.setSelectCallback(record("select"));
  tool.select();
  send(tool, kSelectorAITrackToolCursor, 1, -1);
  EXPECT_TRUE(tool.flag5());
  send(tool, kSelectorAIToolMouseDown, 10, -20);
  EXPECT_TRUE(tool.flag1());
  EXPECT_FALSE(tool.flag5());
  send(tool, kSelectorAIToolMouseDrag, 15, -25);
  EXPECT_TRUE(tool.flag2());
  send(tool, kSelectorAIToolMouseUp, 12, -22);
  EXPECT_FALSE(tool.flag1());
  send(tool, kSelectorAIToolIncreaseDiameter);
  send(tool, kSelectorAIToolDecreaseDiameter);
  send(tool, kSelectorAIEditToolOptions);
  EXPECT_EQ(events,
            (std::vector<std::string>{"select", "track", "down", "drag", "up", "bigger", "smaller", "options"}));

  const std::vector<qdn::core::ArtboardPoint> points = tool.firstPoints();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].x, 10);
  EXPECT_EQ(points[0].y, 20);
  EXPECT_EQ(points[2].x, 12);
  EXPECT_TRUE(tool.secondPoints().empty());
  send(tool, kSelectorAIToolMouseDown, 30, -30);
  EXPECT_EQ(tool.secondPoints().size(), 3u) << "the gesture before";
  EXPECT_EQ(tool.firstPoints().size(), 1u);
  EXPECT_EQ(tool.cursorLocation().x, 30);
  EXPECT_TRUE(tool.flag4());
  tool.bridgeReset();
  EXPECT_EQ(tool.cursorLocation().x, 0);
  EXPECT_FALSE(tool.flag4());
  tool.setCursorLocation(qdn::core::ArtboardPoint(4, 5));
  EXPECT_EQ(tool.cursorLocation().y, 5);
}

TEST_F(ToolTest, HitTestsAtTheGesturesPoints) {
  qdntest::openDocument(R"({"name": "D", "layers": [{"name": "L", "art": [
    {"type": "path", "name": "Box", "closed": true, "fill": {"gray": 0},
     "segments": [[0, 0], [100, 0], [100, 100], [0, 100]]}]}]})");
  Tool tool = pen();
  tool.select();
  send(tool, kSelectorAIToolMouseDown, 50, -50);
  ASSERT_EQ(tool.firstPoints().size(), 1u);
  EXPECT_EQ(tool.hitTestFirst(1, 7, 3), nullptr) << "index equal to the list's size";
  EXPECT_EQ(tool.hitTestFirst(-1, 7, 3), nullptr);
  std::unique_ptr<qdn::core::HitData> hit(tool.hitTestFirst(0, -1, 3));
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->isHit());
  EXPECT_EQ(hit->hitKind(), 50);
  EXPECT_EQ(hit->hitPoint().x, 50);
  std::unique_ptr<qdn::core::HitData> anchor(tool.hitTestFirst(0, 1, 3));
  ASSERT_NE(anchor, nullptr);
  EXPECT_FALSE(anchor->isHit()) << "no anchor there";
  EXPECT_EQ(tool.hitTestSecond(0, -1, 3), nullptr);
  tool.setCursorLocation(qdn::core::ArtboardPoint(100, 100));
  std::unique_ptr<qdn::core::HitData> corner(tool.hitTest(1, 3));
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->hitKind(), 10);
}

// The character under the point, asked for by a tool's mouse-down: its
// glyphs are read from a copy of the frame that the hit test makes in the
// user's document, expands there and disposes of. Whatever fails on that
// road, the document's art is as it was before the click; a copy the host
// would not dispose of is no character found.
class CharacterUnderTheMouse : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    document_ = qdntest::openDocument(R"({"name": "D", "layers": [{"name": "L", "art": [
      {"type": "path", "name": "Above", "closed": true, "segments": [[300, 0], [310, 0], [310, 10]]},
      {"type": "text", "kind": "area", "name": "F", "bounds": [0, 0, 200, 50], "text": "a b", "size": 12,
       "dictionary": {"k": 1}}]}]})");
    ASSERT_NE(document_, nullptr);
    tool_ = pen();
    tool_.select();
    tool_.setMouseDownCallback(ActionCallback([this] {
      answer = "threw";
      const std::unique_ptr<qdn::core::HitData> hit(tool_.hitTestFirst(0, -1, 1));
      const std::unique_ptr<qdn::core::TextRange> range(hit ? hit->textRange() : nullptr);
      answer = range ? range->contents("\n") : "(none)";
    }));
    before = art();
  }
  void TearDown() override {
    tool_ = Tool();  // before the plug-in goes
    ToolTest::TearDown();
  }

  // The document's art, each object's state and details.
  std::vector<std::string> art() const {
    std::vector<std::string> lines = vhost::artLines(*document_);
    for (const std::string& line : vhost::detailLines(*document_)) lines.push_back(line);
    return lines;
  }
  // A mouse-down over the "b" of "a b".
  void click() {
    answer.clear();
    send(tool_, kSelectorAIToolMouseDown, 15, -5);
  }

  static constexpr SPErr kRefused = SPFourCC("FAIL");
  static constexpr int kDispose = 1;  // of the art suite

  std::vector<std::string> before;
  // The callback's answer: the character's text, "(none)", "threw" when
  // it threw, empty when the click ended before it.
  std::string answer;

 private:
  const vhost::Document* document_ = nullptr;
  Tool tool_;
};

// Each allocation of the plug-in's on the road refused in turn (not the
// host's own work, which answers its failures with codes).
TEST_F(CharacterUnderTheMouse, EachRefusedAllocationLeavesTheDocumentAsItWas) {
  long point = 1;
  for (bool reached = true; reached; ++point) {
    {
      const qdntest::RefusedAllocation refusing(point, qdntest::RefusedAllocation::Threads::kThisOne,
                                                &vhost::HostWork::running);
      click();
      reached = refusing.reached();
    }
    EXPECT_EQ(art(), before) << "allocation " << point << " refused";
    EXPECT_TRUE(answer == "b" || answer == "(none)" || answer == "threw" || answer.empty())
        << answer << ", allocation " << point;
  }
  EXPECT_GT(point, 10) << "the road's allocations";
  click();
  EXPECT_EQ(answer, "b");
}

// Each host call of the road refused in turn, but the copy's disposal.
TEST_F(CharacterUnderTheMouse, EachRefusedHostCallLeavesTheDocumentAsItWas) {
  host().clearLog();
  click();
  ASSERT_EQ(answer, "b");
  ASSERT_EQ(art(), before);
  const std::vector<vhost::SuiteCall> calls = host().calls();
  std::map<std::tuple<std::string, int, int>, int> seen;
  size_t disposals = 0;
  for (const vhost::SuiteCall& call : calls) {
    const int after = seen[{call.suite, call.version, call.function}]++;
    if (call.suite == kAIArtSuite && call.function == kDispose) {
      ++disposals;
      continue;
    }
    host().failFunction(call.suite, call.version, call.function, kRefused, 1, after);
    click();
    host().clearFailures();
    EXPECT_EQ(art(), before) << call.suite << " " << call.function << " refused after " << after;
  }
  EXPECT_EQ(disposals, 1u) << "the copy's";
  EXPECT_GT(calls.size(), 100u);
}

// The host refusing to dispose of the copy once is asked again: the
// document is as it was and the character answered. A disposal the host
// still refuses leaves the copy's outlines in the document, and is raised
// rather than answered as no character.
TEST_F(CharacterUnderTheMouse, ARefusedDisposalIsAskedAgainAndThenRaised) {
  host().failFunction(kAIArtSuite, kAIArtSuiteVersion, kDispose, kRefused, 1);
  click();
  host().clearFailures();
  EXPECT_EQ(answer, "b");
  EXPECT_EQ(art(), before);
  host().failFunction(kAIArtSuite, kAIArtSuiteVersion, kDispose, kRefused);
  click();
  host().clearFailures();
  EXPECT_EQ(answer, "threw") << "a copy left in the document is no \"no character\"";
  EXPECT_NE(art(), before) << "the copy's outlines, which the host kept";
}

// The expanded copy is found again by its identifier or in its place: with
// both ways refused in one search, it is searched once more, and the
// document is left as it was.
TEST_F(CharacterUnderTheMouse, BothWaysBackToTheExpandedCopyRefusedOnceAreAskedAgain) {
  host().clearLog();
  click();
  ASSERT_EQ(answer, "b");
  const std::vector<vhost::SuiteCall> calls = host().calls();
  // The search in place steps from the art that was above the copy (or
  // from its parent), right after the lookup by identifier: the next such
  // step after those of the clean run up to the lookup is the one refused.
  std::map<std::tuple<std::string, int, int>, int> seen;
  int byIdentifier = -1, placeFunction = 0;
  for (const vhost::SuiteCall& call : calls) {
    if (call.suite == kAIUIDUtilsSuite && call.function == 4) {
      byIdentifier = seen[{call.suite, call.version, call.function}];
      break;
    }
    // The last step up or back: art above (a next step from it), or none
    // and the parent asked (its first child).
    if (call.suite == kAIArtSuite && call.function == 12) placeFunction = 11;
    if (call.suite == kAIArtSuite && call.function == 9) placeFunction = 10;
    ++seen[{call.suite, call.version, call.function}];
  }
  ASSERT_GE(byIdentifier, 0);
  ASSERT_NE(placeFunction, 0);
  const int inPlace = seen[{std::string(kAIArtSuite), kAIArtSuiteVersion, placeFunction}];
  host().failFunction(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 4, kRefused, 1, byIdentifier);
  host().failFunction(kAIArtSuite, kAIArtSuiteVersion, placeFunction, kRefused, 1, inPlace);
  click();
  host().clearFailures();
  EXPECT_EQ(answer, "b");
  EXPECT_EQ(art(), before);
}

TEST_F(ToolTest, ASecondCallbackDeletesTheFirstClone) {
  Tool tool = pen();
  int deleted = 0;
  struct Counted : qdn::core::Callback {
    explicit Counted(int& deleted) : deleted(deleted) {}
    ~Counted() override { ++deleted; }
    void call() override {}
    Callback* clone() const override { return new Counted(deleted); }
    int& deleted;
  };
  {
    const Counted first(deleted);
    tool.setMouseUpCallback(first);
    qdn::core::Callback* stored = tool.mouseUpCallback();
    EXPECT_NE(stored, &first);
    EXPECT_EQ(deleted, 0);
    tool.setMouseUpCallback(first);
    EXPECT_EQ(deleted, 1) << "the first clone";
    EXPECT_NE(tool.mouseUpCallback(), nullptr);
  }
  EXPECT_EQ(deleted, 2) << "and the caller's own";
  tool.destroy();
  EXPECT_EQ(deleted, 3) << "the tool's clone goes with the tool";
}

TEST_F(ToolTest, DialogsAreHeldAsHandlesSharingTheCallersDialog) {
  Tool tool = pen();
  const qdn::core::ModalDialog dialog("Options", qdn::core::Size(200, 100));
  tool.setFirstDialog(dialog);
  ASSERT_NE(tool.firstDialog(), nullptr);
  EXPECT_NE(tool.firstDialog(), &dialog);
  EXPECT_TRUE(*tool.firstDialog() == dialog);
  EXPECT_EQ(tool.secondDialog(), nullptr);
  tool.setSecondDialog(dialog);
  tool.setSecondDialog(*tool.firstDialog());
  EXPECT_TRUE(*tool.secondDialog() == dialog);
}

TEST_F(ToolTest, DestroyAndTheLastRelease) {
  auto& tools = qdn::core::coreGlobals()->tools;
  Tool tool = pen();
  const AIToolHandle handle = tool.handle();
  Tool sharing = tool;
  Tool byHandle(handle);
  EXPECT_TRUE(tools.contains(handle));
  tool.destroy();
  for (const Tool* t : {&tool, &sharing, &byHandle}) {
    EXPECT_TRUE(t->isEmpty());
    EXPECT_EQ(t->number(), -2);
  }
  EXPECT_FALSE(tools.contains(handle));
  EXPECT_TRUE(Tool(handle).isEmpty());

  {
    Tool brush = Tool::add("Brush", 0, 10, 1, 2);
    const AIToolHandle brushHandle = brush.handle();
    {
      Tool copy(brushHandle);
      EXPECT_TRUE(copy == brush);
    }
    EXPECT_TRUE(tools.contains(brushHandle)) << "one handle still holds it";
    Tool empty;
    empty = brush;
    brush = Tool();
    EXPECT_FALSE(empty.isEmpty());
    empty = Tool();
    EXPECT_FALSE(tools.contains(brushHandle)) << "the last release";
  }
}

}  // namespace
