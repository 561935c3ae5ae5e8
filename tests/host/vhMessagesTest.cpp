// The simulated host's message records.

#include "vhMessages.h"

#include <cstring>

#include "vhObjects.h"
#include "vhSuiteTest.h"
#include "vhUnicodeStrings.h"

namespace {

using vhtest::SuiteTest;

// Builds the records the host passes to a plug-in and checks their header, their fields and what
// they own. Each record comes from a vhost helper or a record class, and the shared header check
// compares it with the loaded plug-in, or with null when none is loaded. Records that own a buffer
// or strings live in an inner block, so that live counts taken before and after it show what their
// destructors gave back.
class MessagesTest : public SuiteTest {
 protected:
  void expectHeader(const SPMessageData& d, SPPluginRef plugin) {
    EXPECT_EQ(d.SPCheck, 0x5350436B);
    EXPECT_EQ(d.self, plugin);
    EXPECT_EQ(d.basic, host.basicSuite());
  }
};

TEST_F(MessagesTest, RecordsCarryTheHeaderOfTheLoadedPluginAndTheirFields) {
  // These handles point to no object, so building a record may only copy them, never read through
  // them.
  auto item = reinterpret_cast<AIMenuItemHandle>(0x10);
  auto timer = reinterpret_cast<AITimerHandle>(0x20);
  auto notifier = reinterpret_cast<AINotifierHandle>(0x30);
  int data = 0;
  AIMenuMessage menu = vhost::menuRecord(item);
  expectHeader(menu.d, nullptr);
  EXPECT_EQ(menu.menuItem, item);

  SPPluginRef plugin = loadTestPlugin();
  // The same item is recorded again because the header takes the plug-in loaded at the time the
  // record is built.
  menu = vhost::menuRecord(item);
  expectHeader(menu.d, plugin);
  AITimerMessage t = vhost::timerRecord(timer);
  expectHeader(t.d, plugin);
  EXPECT_EQ(t.timer, timer);
  AINotifierMessage n = vhost::notifierRecord(notifier, kAIDocumentChangedNotifier, &data);
  expectHeader(n.d, plugin);
  EXPECT_EQ(n.notifier, notifier);
  EXPECT_STREQ(n.type, kAIDocumentChangedNotifier);
  EXPECT_EQ(n.notifyData, &data);
}

TEST_F(MessagesTest, AToolRecordPointsToItsEventAndOwnsItsHostBuffer) {
  AIToolHandle tool = vhost::newTool("Pencil");
  EXPECT_EQ(vhost::toolName(tool), "Pencil");
  // The name does not identify a tool: a second "Pencil" gets a handle of its own.
  EXPECT_NE(vhost::newTool("Pencil"), tool);
  vhost::Objects& objects = vhost::Objects::instance();
  const size_t blocks = objects.liveBlocks();
  {
    vhost::ToolRecord rec(tool, AIRealPoint{1.5, -2.5}, true, 16);
    AIToolMessage& m = rec.record();
    expectHeader(m.d, nullptr);
    EXPECT_EQ(m.tool, tool);
    EXPECT_EQ(m.cursor.h, 1.5);
    EXPECT_EQ(m.cursor.v, -2.5);
    EXPECT_EQ(m.event, &rec.event());
    EXPECT_NE(rec.event().modifiers, 0);
    EXPECT_EQ(m.hostBuffer.count, 16u);
    EXPECT_NE(m.hostBuffer.data, nullptr);
    // Only the host buffer counts as a block; the event adds none.
    EXPECT_EQ(objects.liveBlocks(), blocks + 1);
  }
  EXPECT_EQ(objects.liveBlocks(), blocks);
  {
    // A receiver that frees the buffer leaves nothing for the record to free.
    vhost::ToolRecord rec(tool, AIRealPoint{0, 0}, false, 8);
    EXPECT_EQ(rec.record().event, nullptr);
    // The destructor then meets a buffer that is already gone, and the count must end at the
    // starting value, not one below it.
    EXPECT_TRUE(objects.freeBlock(rec.record().hostBuffer.data));
  }
  EXPECT_EQ(objects.liveBlocks(), blocks);
}

TEST_F(MessagesTest, AnAnnotationRecordPointsToItsRectanglesOrToNoneWithoutThem) {
  auto view = reinterpret_cast<AIDocumentViewHandle>(0x40);
  vhost::AnnotationRecord three(nullptr, view, kAIDrawRequest, {{0, 10, 10, 0}, {1, 2, 3, 4}, {5, 6, 7, 8}}, nullptr);
  EXPECT_EQ(three.record().invalidationCount, 3);
  EXPECT_EQ(three.record().invalidationRects, three.rects().data());
  // Index 2 is the third rectangle, {5, 6, 7, 8}, whose third field is the right edge: 7.
  EXPECT_EQ(three.record().invalidationRects[2].right, 7);
  vhost::AnnotationRecord none(nullptr, view, kAIInvalidateRequest, {}, nullptr);
  EXPECT_EQ(none.record().invalidationCount, 0);
  EXPECT_EQ(none.record().invalidationRects, nullptr);
}

TEST_F(MessagesTest, AToolboxRecordGivesItsStringsBackWithIt) {
  const size_t strings = vhost::liveStrings();
  {
    vhost::ToolboxRecord rec("Pencil", "Draws freely");
    EXPECT_EQ(rec.title(), "Pencil");
    EXPECT_EQ(rec.tooltip(), "Draws freely");
    // The record holds the only reference, so its end releases the string.
    EXPECT_EQ(vhost::stringReferences(rec.record().title.getImpl()), 1);
    EXPECT_EQ(vhost::liveStrings(), strings + 2);
  }
  EXPECT_EQ(vhost::liveStrings(), strings);
}

TEST_F(MessagesTest, OpaqueRecordsHaveTheHostsSizesAndMarkedContents) {
  auto check = [this](const SPMessageData& d, size_t size, size_t expected) {
    EXPECT_EQ(size, expected);
    expectHeader(d, nullptr);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&d);
    // The bytes after the header count 1, 2, 3 and so on. The largest record has 232 bytes, so no
    // mark exceeds what a byte holds.
    for (size_t k = sizeof(SPMessageData); k < size; ++k) EXPECT_EQ(bytes[k], k - sizeof(SPMessageData) + 1);
  };
  const AIPluginGroupMessage group = vhost::opaqueRecord<AIPluginGroupMessage>();
  check(group.d, sizeof group, 232);
  const AILiveEffectAdjustColorsMessage colors = vhost::opaqueRecord<AILiveEffectAdjustColorsMessage>();
  check(colors.d, sizeof colors, 80);
  const AITransformAgainMessage again = vhost::opaqueRecord<AITransformAgainMessage>();
  check(again, sizeof again, 32);
}

}  // namespace
