// The event dispatcher's private copies of host message records: what each
// caller's copy takes, what the handler's changes write back into the host's
// record, and what freeing the copy gives back; through the plug-in's own
// dispatcher and records made by the simulated host.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "qdnTestPlugin.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipEventDispatcher.h"
#include "vhMessages.h"
#include "vhUnicodeStrings.h"

namespace {

using qdn::aip::EventDispatcher;
using qdntest::CountingCallback;

// Sends records through the plug-in's dispatcher and looks at the copy from inside a handler,
// where changes still reach the host's record, or after handling, since the copy lives on until
// the next message.
class MessageCopiesTest : public qdntest::TestPlugin {
 protected:
  EventDispatcher& dispatcher() { return *plugin->eventDispatcher(); }
  // Null when the dispatcher made no copy. The pointer must be fetched again after each message,
  // because the next one frees the copy it points to.
  void* current() { return dispatcher().currentMessage()->data; }
  // Runs `handler` as the pair's subscribed callback for one message of
  // `record`; the dispatcher's answer.
  int32_t handle(const std::string& caller, const std::string& selector, void* record,
                 std::function<void()> handler = [] {}) {
    // Counts are kept per caller and selector. Elements of a std::map do not move when others are
    // added, so a callback can go on using its entry while more pairs are subscribed.
    dispatcher().subscribe(caller, selector, new CountingCallback(counts_[caller + selector], std::move(handler)));
    return dispatcher().handleMessage(caller, selector, record);
  }
  // Another message, which frees the copy of the one before.
  void next() { dispatcher().handleMessage("Next", "Message", nullptr); }

  // Checks a record of the host's message M whose contents the copy takes
  // whole: every byte is copied, and a change to the last one is written
  // back.
  template <class M>
  void expectWholeCopy(const char* caller, const char* selector) {
    SCOPED_TRACE(std::string(caller) + " / " + selector);
    M record = vhost::opaqueRecord<M>();
    // Taken before the dispatcher sees the record, as the record itself is changed by the
    // write-back and can't serve as the reference afterwards.
    const M original = record;
    const size_t size = sizeof(M);
    EXPECT_EQ(handle(caller, selector, &record, [&] {
      auto* copy = static_cast<unsigned char*>(current());
      // A failed ASSERT inside the lambda leaves only the lambda. The checks after the handler
      // still run, and then fail too because no byte was flipped.
      ASSERT_NE(copy, nullptr);
      EXPECT_NE(static_cast<void*>(copy), static_cast<void*>(&record));
      EXPECT_EQ(std::memcmp(copy, &original, size), 0);
      copy[size - 1] ^= 0xFF;
    }), EventDispatcher::kHandled);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    const auto* before = reinterpret_cast<const unsigned char*>(&original);
    // The bytes before the last must come back as they were, so the write-back may neither shift
    // nor clear anything. The last byte is the one that a size too small by even one would lose:
    // flipping all its bits changes it whatever it held, for example 0x5A to 0xA5.
    EXPECT_EQ(std::memcmp(bytes, before, size - 1), 0);
    EXPECT_EQ(bytes[size - 1], before[size - 1] ^ 0xFF);
  }

 private:
  std::map<std::string, CountingCallback::Counts> counts_;
};

// The record type sets the size to be copied. For live effects it depends on the selector, so each
// selector is paired with its own type; a wrong pairing would copy too few or too many bytes.
TEST_F(MessageCopiesTest, RecordsOfTheOtherCallersAreCopiedWholeAtTheirSizes) {
  expectWholeCopy<AIClipboardMessage>(kCallerAIClipboard, "AI Go");
  expectWholeCopy<AIPluginCommandMessage>(kCallerAIPluginCommandManager, "Any");
  expectWholeCopy<AIFilterMessage>(kCallerAIFilter, "AI Go");
  expectWholeCopy<AILayerListMessage>(kCallerAILayerList, "AI Push Layer List");
  expectWholeCopy<AILiveEffectGoMessage>(kCallerAILiveEffect, kSelectorAIGoLiveEffect);
  expectWholeCopy<AILiveEffectEditParamMessage>(kCallerAILiveEffect, kSelectorAIEditLiveEffectParameters);
  expectWholeCopy<AILiveEffectInterpParamMessage>(kCallerAILiveEffect, kSelectorAIInterpolateLiveEffectParameters);
  expectWholeCopy<AILiveEffectInputTypeMessage>(kCallerAILiveEffect, kSelectorAIGetLiveEffectInputType);
  expectWholeCopy<AILiveEffectConvertColorMessage>(kCallerAILiveEffect, kSelectorAIConvertLiveEffectColorSpace);
  expectWholeCopy<AILiveEffectAdjustColorsMessage>(kCallerAILiveEffect, kSelectorAIAdjustLiveEffectColors);
  expectWholeCopy<AILiveEffectScaleParamMessage>(kCallerAILiveEffect, kSelectorAIScaleLiveEffectParameters);
  expectWholeCopy<AILiveEffectHandleMergeMessage>(kCallerAILiveEffect, kSelectorAIHandleLiveEffectMerge);
  expectWholeCopy<AILiveEffectGetSVGFilterMessage>(kCallerAILiveEffect, kSelectorAIGetLiveEffectSVGFilter);
  expectWholeCopy<AILiveEffectIsCompatibleMessage>(kCallerAILiveEffect, kSelectorAILiveEffectIsCompatible);
  expectWholeCopy<AIObjectSetMessage>(kCallerAIObjectSet, "AI Object Set Copy");
  expectWholeCopy<AIPluginGroupMessage>(kCallerAIPluginGroup, "AI Update");
  expectWholeCopy<AITransformAgainMessage>(kCallerAITransformAgain, "AI Go");
  expectWholeCopy<AIWorkspaceMessage>(kCallerAIWorkspaceManager, "Write Workspace");
}

// The handles are plain numbers that serve only as identities here. The handler changes 0x10 to
// 0x11 in the copy, and the host's record must show 0x11 once handling is over.
TEST_F(MessageCopiesTest, MenuAndTimerRecordsAreCopiedAndWrittenBack) {
  AIMenuMessage menu = vhost::menuRecord(reinterpret_cast<AIMenuItemHandle>(0x10));
  EXPECT_EQ(handle(kCallerAIMenu, kSelectorAIGoMenuItem, &menu, [&] {
    auto* copy = static_cast<AIMenuMessage*>(current());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &menu);
    EXPECT_EQ(copy->d.self, menu.d.self);
    EXPECT_EQ(copy->menuItem, menu.menuItem);
    copy->menuItem = reinterpret_cast<AIMenuItemHandle>(0x11);
  }), EventDispatcher::kHandled);
  EXPECT_EQ(menu.menuItem, reinterpret_cast<AIMenuItemHandle>(0x11));
  // A timer message of another selector reaches its subscriber with a copy.
  AITimerMessage timer = vhost::timerRecord(reinterpret_cast<AITimerHandle>(0x20));
  EXPECT_EQ(handle(kCallerAITimer, "AI Other", &timer, [&] {
    auto* copy = static_cast<AITimerMessage*>(current());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->timer, timer.timer);
    copy->timer = reinterpret_cast<AITimerHandle>(0x21);
  }), EventDispatcher::kHandled);
  EXPECT_EQ(timer.timer, reinterpret_cast<AITimerHandle>(0x21));
}

TEST_F(MessageCopiesTest, ANotifierCopyLeavesTheNotifyDataBehind) {
  int data = 0;
  AINotifierMessage record =
      vhost::notifierRecord(reinterpret_cast<AINotifierHandle>(0x30), "AI Font List Changed Notifier", &data);
  // This test subscribes no handler, and the copy is read after the call has returned; it stays
  // current because no other message has followed.
  dispatcher().handleMessage(kCallerAINotify, kSelectorAINotify, &record);
  auto* copy = static_cast<AINotifierMessage*>(current());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->notifier, record.notifier);
  EXPECT_EQ(copy->type, record.type);
  EXPECT_EQ(copy->notifyData, nullptr);
  // The copy's null must not be written back, or the host would lose its own data pointer.
  EXPECT_EQ(record.notifyData, &data);
}

// A handler runs even when there is nothing to copy, so it has to check the data for null. The
// last row uses a pair that is normally copied, which shows that a null record alone is enough to
// leave the data null.
TEST_F(MessageCopiesTest, MessagesWithoutACopyStillShowTheirCallerAndSelector) {
  AILiveEffectGoMessage record = vhost::opaqueRecord<AILiveEffectGoMessage>();
  struct Row {
    const char* caller;
    const char* selector;
    void* record;
  };
  const Row rows[] = {
      {kCallerAILiveEffect, "AI Live Effect Unknown", &record},  // a live effect outside the table
      {"Some Caller", "Some Selector", &record},                 // a caller outside the table
      {kCallerAIMenu, kSelectorAIGoMenuItem, nullptr},           // no record
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.selector);
    bool ran = false;
    EXPECT_EQ(handle(row.caller, row.selector, row.record, [&] { ran = true; }), EventDispatcher::kHandled);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dispatcher().currentMessage()->caller, row.caller);
    EXPECT_EQ(dispatcher().currentMessage()->selector, row.selector);
    EXPECT_EQ(current(), nullptr);
  }
}

// --- Tool records ------------------------------------------------------------------------

TEST_F(MessageCopiesTest, AToolCopyTakesTheFieldsBeforeTheHostsDataAndRefreshesTheToolMessage) {
  AIToolHandle tool = vhost::newTool("Pen");
  vhost::ToolRecord record(tool, AIRealPoint{3.5, -4.5}, true, 32);
  AIToolMessage& host = record.record();
  EXPECT_EQ(handle(kCallerAITool, kSelectorAIToolMouseDown, &host, [&] {
    auto* copy = static_cast<AIToolMessage*>(current());
    ASSERT_NE(copy, nullptr);
    const AIToolMessage* toolMessage = dispatcher().toolMessage();
    // The handler can reach the same tool data in two places: the message's own copy and the
    // dispatcher's tool message. Both must already be filled in when the handler runs.
    for (const AIToolMessage* m : {static_cast<const AIToolMessage*>(copy), toolMessage}) {
      EXPECT_EQ(m->d.self, host.d.self);
      EXPECT_EQ(m->tool, tool);
      EXPECT_EQ(m->cursor.h, 3.5);
      EXPECT_EQ(m->cursor.v, -4.5);
      EXPECT_EQ(m->pressure, host.pressure);
      EXPECT_EQ(m->stylusWheel, host.stylusWheel);
      EXPECT_EQ(m->tilt, host.tilt);
      EXPECT_EQ(m->bearing, host.bearing);
      EXPECT_EQ(m->rotation, host.rotation);
      // The host's own data and buffer stay with the host.
      EXPECT_EQ(m->hostData, nullptr);
      EXPECT_EQ(m->hostBuffer.data, nullptr);
      EXPECT_EQ(m->hostBuffer.count, 0u);
      ASSERT_NE(m->event, nullptr);
      EXPECT_NE(m->event, host.event);
      EXPECT_EQ(m->event->message, host.event->message);
      EXPECT_EQ(m->event->when, host.event->when);
      EXPECT_EQ(m->event->where.h, host.event->where.h);
      EXPECT_EQ(m->event->where.v, host.event->where.v);
      EXPECT_EQ(m->event->modifiers, host.event->modifiers);
    }
    // Each holds an event of its own, so the change to the copy's event below can't show up in the
    // tool message.
    EXPECT_NE(copy->event, toolMessage->event);
    copy->cursor = AIRealPoint{7, 8};
    copy->event->modifiers = 0x0100;
  }), EventDispatcher::kHandled);
  EXPECT_EQ(host.cursor.h, 7);
  EXPECT_EQ(host.cursor.v, 8);
  EXPECT_EQ(record.event().modifiers, 0x0100);
  // The write-back puts the event's contents into the host's event but leaves the pointer alone.
  // Copying the pointer would leave the host with an event that is freed along with the copy. The
  // host's data and buffer likewise survive the nulls in the copy.
  EXPECT_EQ(host.event, &record.event());
  EXPECT_EQ(host.hostData, &record);
  EXPECT_NE(host.hostBuffer.data, nullptr);
  // Between tool messages the tool message keeps the last one.
  next();
  EXPECT_EQ(dispatcher().toolMessage()->tool, tool);
  ASSERT_NE(dispatcher().toolMessage()->event, nullptr);
  // The tool message was filled before the handler ran, so it still has 0x0200 and not the 0x0100
  // that the handler wrote through the copy.
  EXPECT_EQ(dispatcher().toolMessage()->event->modifiers, 0x0200);
}

// For these two selectors the copy has no event although the host's record does. The write-back
// must cope with that null and leave the host's event as it was.
TEST_F(MessageCopiesTest, TheDiameterKeysComeWithoutAnEvent) {
  AIToolHandle tool = vhost::newTool("Brush");
  for (const char* selector : {kSelectorAIToolIncreaseDiameter, kSelectorAIToolDecreaseDiameter}) {
    SCOPED_TRACE(selector);
    vhost::ToolRecord record(tool, AIRealPoint{1, 2});
    const AIEvent before = record.event();
    EXPECT_EQ(handle(kCallerAITool, selector, &record.record(), [&] {
      auto* copy = static_cast<AIToolMessage*>(current());
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->event, nullptr);
      EXPECT_EQ(dispatcher().toolMessage()->event, nullptr);
      EXPECT_EQ(copy->tool, tool);
    }), EventDispatcher::kHandled);
    EXPECT_EQ(record.event().modifiers, before.modifiers);
  }
  // A tool record without an event leaves the tool message without one.
  vhost::ToolRecord none(tool, AIRealPoint{1, 2}, false);
  // Mouse down does copy an event when the record has one, so the null here comes from the record
  // and not from the selector.
  dispatcher().handleMessage(kCallerAITool, kSelectorAIToolMouseDown, &none.record());
  EXPECT_EQ(dispatcher().toolMessage()->event, nullptr);
}

// --- Annotation records --------------------------------------------------------------------

TEST_F(MessageCopiesTest, AnAnnotationCopyOwnsItsRectanglesAndLeavesTheDrawingContextBehind) {
  const auto view = reinterpret_cast<AIDocumentViewHandle>(0x40);
  const auto drawer = reinterpret_cast<AIAnnotatorDrawer>(0x41);
  vhost::AnnotationRecord three(nullptr, view, kAIDrawRequest, {{0, 10, 10, 0}, {1, 2, 3, 4}, {5, 6, 7, 8}}, drawer);
  // With no handler subscribed here, the copy is examined after the call, while it is still the
  // current message.
  dispatcher().handleMessage(kCallerAIAnnotation, kSelectorAIDrawAnnotation, &three.record());
  auto* copy = static_cast<AIAnnotatorMessage*>(current());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->view, view);
  EXPECT_EQ(copy->drawer, drawer);
  EXPECT_EQ(copy->request, kAIDrawRequest);
  EXPECT_EQ(copy->drawFlags, three.record().drawFlags);
  EXPECT_EQ(copy->drawTime, three.record().drawTime);
  EXPECT_EQ(copy->drawPass, three.record().drawPass);
  EXPECT_EQ(copy->context, nullptr);
  EXPECT_EQ(copy->invalidationCount, 3);
  ASSERT_NE(copy->invalidationRects, nullptr);
  // The rectangles sit in an array of the copy's own, so equal contents at a different address are
  // expected, not a shared pointer.
  EXPECT_NE(copy->invalidationRects, three.record().invalidationRects);
  EXPECT_EQ(std::memcmp(copy->invalidationRects, three.rects().data(), 3 * sizeof(AIRealRect)), 0);

  vhost::AnnotationRecord none(nullptr, view, kAIInvalidateRequest, {}, nullptr);
  dispatcher().handleMessage(kCallerAIAnnotation, kSelectorAIInvalAnnotation, &none.record());
  // Handling the second message freed the first copy, so the old pointer is dead and has to be
  // replaced before use. Without rectangles the copy has a null array and a count of 0.
  copy = static_cast<AIAnnotatorMessage*>(current());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->invalidationRects, nullptr);
  EXPECT_EQ(copy->invalidationCount, 0);
}

// --- Toolbox records -------------------------------------------------------------------------

TEST_F(MessageCopiesTest, AToolboxCopyOwnsItsStrings) {
  // Counted before the record exists and compared after the inner scope has destroyed it, so a
  // string reference leaked by the copy or by the write-back would show up as a higher count.
  const size_t stringsBefore = vhost::liveStrings();
  {
    vhost::ToolboxRecord record("Pencil", "Draws freely");
    AIToolboxMessage& host = record.record();
    EXPECT_EQ(handle(kCallerAIToolbox, "AI Toolbox Add Tool", &host, [&] {
      auto* copy = static_cast<AIToolboxMessage*>(current());
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(vhost::stringText(copy->title), "Pencil");
      EXPECT_EQ(vhost::stringText(copy->tooltip), "Draws freely");
      EXPECT_EQ(std::memcmp(copy->contents, host.contents, sizeof host.contents), 0);
      // One more reference of each host string, held by the copy.
      EXPECT_EQ(vhost::stringReferences(host.title.getImpl()), 2);
      // The copy shares the host's string until this append, which must give the copy a text of
      // its own: the host still reads "Pencil" on the next line and gets "Pencil Tool" only from
      // the write-back.
      copy->title.append(ai::UnicodeString(std::string(" Tool"), kAIUTF8CharacterEncoding));
      EXPECT_EQ(record.title(), "Pencil");
    }), EventDispatcher::kHandled);
    EXPECT_EQ(record.title(), "Pencil Tool");
    EXPECT_EQ(record.tooltip(), "Draws freely");
    // The copy holds its references until another message arrives, so the counts can drop from 2
    // to 1 only after this call.
    next();
    // Freeing the copy gave its references back; the host's strings are
    // as the write-back left them.
    EXPECT_EQ(vhost::stringReferences(host.title.getImpl()), 1);
    EXPECT_EQ(vhost::stringReferences(host.tooltip.getImpl()), 1);
    EXPECT_EQ(record.tooltip(), "Draws freely");
  }
  EXPECT_EQ(vhost::liveStrings(), stringsBefore);
}

}  // namespace
