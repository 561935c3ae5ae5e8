// The message objects: which codes each kind is valid for, and what the
// kinds that read the host's record take from it.

#include "qdncoreMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qdnTestCoreRegistry.h"

namespace qdn {
namespace core {
namespace {

// Every code of the message-type table, and codes between them.
std::vector<int32_t> probeCodes() {
  // The list mixes codes that some kind accepts with codes that none does. -10 is the custom code,
  // 0 is what an invalid message reports, 970 and -20 lie one step past the ends, and 81, 305, 15
  // and 965 fall between the steps of ten. The loop adds 10 to 960, so 104 codes are probed.
  std::vector<int32_t> codes = {-10, 0, 81, 305, 15, 965, 970, -20};
  for (int32_t code = 10; code <= 960; code += 10) codes.push_back(code);
  return codes;
}

// Both ends are included: steps(40, 70) gives 40, 50, 60 and 70.
std::set<int32_t> steps(int32_t first, int32_t last) {
  std::set<int32_t> codes;
  for (int32_t code = first; code <= last; code += 10) codes.insert(code);
  return codes;
}

using Factory = std::function<Message*(MessageType, void*)>;

// Serves the kinds whose constructor takes just the code and the record; the others get a lambda
// of their own in the table below. The factory returns a raw pointer that the caller must take
// over.
template <class M>
Factory plain() {
  return [](MessageType type, void* message) { return new M(type, message); };
}

// `valid` has to list every accepted probe code, because the test demands rejection of each code
// that is not in it.
struct Kind {
  const char* name;
  Factory make;
  std::set<int32_t> valid;
};

// Each test gets a fresh fixture, so `record` starts zeroed. Handles made in a test body are
// destroyed before `registry`, which the fixture holds.
class MessagesTest : public ::testing::Test {
 protected:
  qdntest::CoreRegistry registry;
  unsigned char record[256] = {};
};

TEST_F(MessagesTest, EachKindIsValidForItsOwnCodesWithARecordOnly) {
  // A made-up handle with no object behind it; the tests use it only for its identity.
  const AIMenuItemHandle host = reinterpret_cast<AIMenuItemHandle>(0x5150);
  const MenuItem item(host);
  // Kinds may overlap: LiveEffectMessage takes all of 170 to 260, while each more specific live
  // effect kind takes a single code of that range.
  const std::vector<Kind> kinds = {
      {"ActionMessage", plain<ActionMessage>(), {10}},
      {"ClipboardMessage", plain<ClipboardMessage>(), steps(40, 70)},
      {"FilterMessage", plain<FilterMessage>(), {120, 130}},
      {"LayerListMessage", plain<LayerListMessage>(), steps(140, 160)},
      {"LiveEffectMessage", plain<LiveEffectMessage>(), steps(170, 260)},
      {"LiveEffectEditParamsMessage", plain<LiveEffectEditParamsMessage>(), {170}},
      {"LiveEffectGoMessage", plain<LiveEffectGoMessage>(), {180}},
      {"LiveEffectInterpolateMessage", plain<LiveEffectInterpolateMessage>(), {190}},
      {"LiveEffectInputMessage", plain<LiveEffectInputMessage>(), {200}},
      {"LiveEffectConvertColorSpaceMessage", plain<LiveEffectConvertColorSpaceMessage>(), {210}},
      {"LiveEffectScaleParamsMessage", plain<LiveEffectScaleParamsMessage>(), {220}},
      {"LiveEffectMergeMessage", plain<LiveEffectMergeMessage>(), {230}},
      {"LiveEffectGetSVGFilterMessage", plain<LiveEffectGetSVGFilterMessage>(), {240}},
      {"LiveEffectAdjustColorsMessage", plain<LiveEffectAdjustColorsMessage>(), {250}},
      {"LiveEffectIsCompatibleMessage", plain<LiveEffectIsCompatibleMessage>(), {260}},
      {"MenuMessage", [&](MessageType t, void* m) { return new MenuMessage(item, t, m); }, {270, 280}},
      {"NotifyMessage", [](MessageType t, void* m) { return new NotifyMessage(Notifier(), t, m); }, {290}},
      {"ObjectSetMessage", plain<ObjectSetMessage>(), steps(300, 380)},
      {"CustomArtMessage", plain<CustomArtMessage>(), steps(390, 490)},
      {"PreferencesMessage", plain<PreferencesMessage>(), steps(500, 530)},
      {"ToolboxMessage", plain<ToolboxMessage>(), steps(680, 790)},
      {"TransformAgainMessage", plain<TransformAgainMessage>(), {800}},
      {"WorkspaceMessage", plain<WorkspaceMessage>(), steps(810, 830)},
      {"PluginMessage", plain<PluginMessage>(), steps(840, 860)},
      {"AdapterMessage", plain<AdapterMessage>(), steps(870, 940)},
      {"PropertiesMessage", plain<PropertiesMessage>(), {950, 960}},
      {"CustomMessage", [](MessageType t, void* m) { return new CustomMessage("C", "S", t, m); }, {-10}},
  };
  for (const Kind& kind : kinds) {
    for (int32_t code : probeCodes()) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(code));
      const auto type = static_cast<MessageType>(code);
      // The message is deleted through its base class, which therefore needs a virtual destructor.
      const std::unique_ptr<Message> withRecord(kind.make(type, record));
      const bool valid = kind.valid.count(code) != 0;
      // A rejected code is not kept: ClipboardMessage made with 70 reports 70 and the record, but
      // made with 80 it reports 0 and null.
      EXPECT_EQ(withRecord->type(), valid ? type : 0);
      EXPECT_EQ(withRecord->data(), valid ? record : nullptr);
      // Without a record even a code of the kind's own gives an invalid message.
      const std::unique_ptr<Message> withoutRecord(kind.make(type, nullptr));
      EXPECT_EQ(withoutRecord->type(), 0);
      EXPECT_EQ(withoutRecord->data(), nullptr);
    }
  }
}

TEST_F(MessagesTest, AMenuMessageHoldsItsItemOnlyWhenValid) {
  const AIMenuItemHandle host = reinterpret_cast<AIMenuItemHandle>(0x5150);
  MenuItem item(host);
  const MenuMessage update(item, MessageTypeMenuUpdate, record);
  ASSERT_NE(update.menuItem(), nullptr);
  EXPECT_EQ(*update.menuItem(), item);
  EXPECT_NE(update.menuItem(), &item);  // a handle of its own
  // The record is present here, so it is the foreign code alone that leaves the message without an
  // item.
  const MenuMessage notify(item, MessageTypeNotifierNotify, record);
  EXPECT_EQ(notify.type(), 0);
  EXPECT_EQ(notify.menuItem(), nullptr);
  // The message's handle keeps the item's record when the caller's goes.
  auto* kept = new MenuMessage(MenuItem(host), MessageTypeMenuGo, record);
  EXPECT_EQ(kept->menuItem()->handle(), host);
  delete kept;
}

TEST_F(MessagesTest, ANotifyMessageHoldsItsNotifierOnlyWhenValid) {
  // The notifier keeps a clone, so the temporary passed below may end with its statement.
  class Nothing : public Callback {
   public:
    void call() override {}
    Callback* clone() const override { return new Nothing; }
  };
  const Notifier notifier(static_cast<NotifierType>(220), Nothing());
  const NotifyMessage valid(notifier, MessageTypeNotifierNotify, record);
  ASSERT_NE(valid.notifier(), nullptr);
  EXPECT_EQ(*valid.notifier(), notifier);
  const NotifyMessage invalid(notifier, MessageTypeMenuGo, record);
  EXPECT_EQ(invalid.notifier(), nullptr);
}

TEST_F(MessagesTest, ACustomMessageKeepsItsTextsForTheCustomCodeOnly) {
  const CustomMessage custom("Some Plug-in", "Some Selector", MessageTypeCustom, record);
  EXPECT_EQ(custom.type(), MessageTypeCustom);
  EXPECT_EQ(custom.caller(), "Some Plug-in");
  EXPECT_EQ(custom.selector(), "Some Selector");
  // Another kind's code and 0 both leave the texts empty, although a record is given.
  for (MessageType type : {MessageTypeMenuGo, static_cast<MessageType>(0)}) {
    const CustomMessage other("Some Plug-in", "Some Selector", type, record);
    EXPECT_EQ(other.caller(), "");
    EXPECT_EQ(other.selector(), "");
  }
  const CustomMessage withoutRecord("Some Plug-in", "Some Selector", MessageTypeCustom, nullptr);
  EXPECT_EQ(withoutRecord.caller(), "");
}

TEST_F(MessagesTest, ACustomArtMessageTakesTheArtAtByte40ExceptForTwoCodes) {
  const AIArtHandle art = reinterpret_cast<AIArtHandle>(0xA27);
  // Copying bytes avoids writing a handle through a cast pointer into a char array. The record's
  // 256 bytes leave ample room after offset 40.
  std::memcpy(record + 40, &art, sizeof art);
  for (int32_t code = 390; code <= 490; code += 10) {
    SCOPED_TRACE(code);
    const CustomArtMessage message(static_cast<MessageType>(code), record);
    // 440 and 490 are valid codes of this kind, yet their messages give no art even though the
    // bytes at offset 40 hold a handle.
    EXPECT_EQ(message.artHandle(), code == 440 || code == 490 ? nullptr : art);
  }
  // 395 is no code of this kind, so the handle in the record is not taken.
  EXPECT_EQ(CustomArtMessage(static_cast<MessageType>(395), record).artHandle(), nullptr);
}

}  // namespace
}  // namespace core
}  // namespace qdn
