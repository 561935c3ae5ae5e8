// Menu items in the simulated host's menus, made and driven through the
// plug-in handle running in the test's process.

#include "qdncoreMenuItem.h"

#include <IAIUnicodeString.h>
#include <gtest/gtest.h>

#include <AIMenu.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "qdnRefusableCalls.h"
#include "qdnTestCorePlugin.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreMenuGroup.h"
#include "qdncoreWrap.h"
#include "vhMenus.h"

namespace {
namespace qdncoreMenuItemTest {

using qdn::core::BuiltinMenuGroup;
using qdn::core::BuiltinMenuGroupObjectUtilities;
using qdn::core::MenuGroup;
using qdn::core::MenuItem;

constexpr SPErr kRefused = SPFourCC("NoNo");

// Counts its calls in a counter that outlives it and its clones.
class CountingCallback : public qdn::core::Callback {
 public:
  explicit CountingCallback(int& calls) : calls_(calls) {}
  void call() override { ++calls_; }
  Callback* clone() const override { return new CountingCallback(calls_); }

 private:
  int& calls_;
};

class MenuItemTest : public qdntest::CorePlugin {
 protected:
  vhost::Menus& menus = vhost::Menus::instance();
  int calls = 0;
  const CountingCallback callback{calls};

  size_t menuCalls(int function) { return host().callCount(kAIMenuSuite, kAIMenuSuiteVersion, function); }
};

TEST_F(MenuItemTest, AnItemGoesIntoItsBuiltinGroupUnderTheKeyGroupSpaceText) {
  const MenuItem item(BuiltinMenuGroupObjectUtilities, "Vorlane...", callback);
  ASSERT_FALSE(item.isEmpty());
  ASSERT_NE(item.handle(), nullptr);
  EXPECT_EQ(item.handle()->key, "Object Utilities Vorlane...");
  EXPECT_EQ(item.handle()->group, menus.groupNamed("Object Utilities"));
  EXPECT_EQ(item.handle()->plugin, host().pluginRef());
  EXPECT_EQ(item.text(), "Vorlane...");
  EXPECT_FALSE(item.isSeparator());
  ASSERT_NE(item.callback(), nullptr);
  EXPECT_NE(item.callback(), &callback);  // a clone
  item.callback()->call();
  EXPECT_EQ(calls, 1);
  // Registered by its host handle.
  qdn::core::__IntMenuItemContainer* registered = nullptr;
  EXPECT_TRUE(qdn::core::coreGlobals()->menuItems.get(item.handle(), registered));
}

TEST_F(MenuItemTest, OnlyTheTextHyphenMakesASeparator) {
  struct Row {
    const char* text;
    int32_t options;
    bool separator;
  };
  for (const Row& row : {Row{"-", kMenuItemIsSeparator, true}, Row{" -", kMenuItemWantsUpdateOption, false},
                         Row{"--", kMenuItemWantsUpdateOption, false}, Row{"- ", kMenuItemWantsUpdateOption, false},
                         Row{"", kMenuItemWantsUpdateOption, false}}) {
    SCOPED_TRACE(std::string("\"") + row.text + "\"");
    const MenuItem item(qdn::core::BuiltinMenuGroupEdit, row.text, callback);
    ASSERT_FALSE(item.isEmpty());
    EXPECT_EQ(item.handle()->key, std::string("Edit ") + row.text);
    EXPECT_EQ(item.handle()->options, row.options);
    EXPECT_EQ(item.isSeparator(), row.separator);
  }
}

TEST_F(MenuItemTest, AGroupWithoutNameGivesAnEmptyItemAndNoHostCall) {
  for (int32_t code : {880, 0, 5, 965, 970, -10}) {
    SCOPED_TRACE(code);
    host().clearLog();
    const MenuItem item(static_cast<BuiltinMenuGroup>(code), "Vorlane...", callback);
    EXPECT_TRUE(item.isEmpty());
    EXPECT_EQ(item.callback(), nullptr);
    EXPECT_EQ(menuCalls(0), 0u);
  }
  EXPECT_TRUE(menus.items().empty());
}

TEST_F(MenuItemTest, AnItemGoesIntoAGroupHandleUnderThatGroupsName) {
  const MenuGroup edit(menus.groupNamed("Edit"), nullptr);
  ASSERT_FALSE(edit.isEmpty());
  const MenuItem item(edit, "Tidy", callback);
  ASSERT_FALSE(item.isEmpty());
  EXPECT_EQ(item.handle()->key, "Edit Tidy");
  EXPECT_EQ(item.handle()->group, edit.handle());

  host().clearLog();
  const MenuItem none(MenuGroup(), "Tidy", callback);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(menuCalls(0), 0u);
  EXPECT_EQ(menuCalls(20), 0u);

  host().failFunction(kAIMenuSuite, kAIMenuSuiteVersion, 20, kRefused, 1);
  EXPECT_TRUE(MenuItem(edit, "Unnamed", callback).isEmpty());
  host().answerNull(kAIMenuSuite, kAIMenuSuiteVersion, 20, 1);
  EXPECT_TRUE(MenuItem(edit, "Unnamed", callback).isEmpty());
  EXPECT_EQ(menuCalls(0), 0u);
}

TEST_F(MenuItemTest, AHostRefusalLeavesTheItemEmptyWithoutCallback) {
  host().failFunction(kAIMenuSuite, kAIMenuSuiteVersion, 0, kRefused, 1);
  const MenuItem refused(BuiltinMenuGroupObjectUtilities, "Vorlane...", callback);
  EXPECT_TRUE(refused.isEmpty());
  EXPECT_EQ(refused.callback(), nullptr);
  host().answerNull(kAIMenuSuite, kAIMenuSuiteVersion, 0, 1);
  EXPECT_TRUE(MenuItem(BuiltinMenuGroupObjectUtilities, "Vorlane...", callback).isEmpty());
  // A key already taken is refused by the host.
  const MenuItem first(BuiltinMenuGroupObjectUtilities, "Twin", callback);
  const MenuItem second(BuiltinMenuGroupObjectUtilities, "Twin", callback);
  EXPECT_FALSE(first.isEmpty());
  EXPECT_TRUE(second.isEmpty());
  EXPECT_TRUE(qdn::core::coreGlobals()->menuItems.size() == 1);
}

TEST_F(MenuItemTest, WrappingTheSameHostItemSharesOneRecord) {
  const MenuItem added(BuiltinMenuGroupObjectUtilities, "Vorlane...", callback);
  alignas(MenuItem) unsigned char storage[sizeof(MenuItem)];
  MenuItem* built = qdn::core::wrapMenuItem(storage, added.handle());
  EXPECT_EQ(static_cast<void*>(built), storage);
  const MenuItem wrapped(*built);
  built->~MenuItem();
  EXPECT_EQ(wrapped, added);
  EXPECT_EQ(wrapped.callback(), added.callback());

  // An item the framework did not add: wrapped twice, one record, no
  // callback until one is set through either handle.
  AIMenuItemHandle foreign = menus.addItem(host().pluginRef(), "Edit Foreign", "Edit", "Foreign", 1);
  MenuItem one(foreign);
  const MenuItem two(foreign);
  EXPECT_EQ(one, two);
  EXPECT_EQ(two.callback(), nullptr);
  one.setCallback(callback);
  ASSERT_NE(two.callback(), nullptr);
  two.callback()->call();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(MenuItem(static_cast<AIMenuItemHandle>(nullptr)).isEmpty());
}

TEST_F(MenuItemTest, RemovingEmptiesEveryHandleOfTheItem) {
  MenuItem item(BuiltinMenuGroupObjectUtilities, "Vorlane...", callback);
  const MenuItem copy(item);
  AIMenuItemHandle host = item.handle();
  item.remove();
  EXPECT_FALSE(menus.isItem(host));
  for (const MenuItem* handle : std::initializer_list<const MenuItem*>{&item, &copy}) {
    EXPECT_TRUE(handle->isEmpty());
    EXPECT_EQ(handle->handle(), nullptr);
    EXPECT_EQ(handle->text(), "");
    EXPECT_EQ(handle->callback(), nullptr);
  }
  EXPECT_TRUE(qdn::core::coreGlobals()->menuItems.isEmpty());
  this->host().clearLog();
  item.remove();
  EXPECT_EQ(menuCalls(32), 0u);
  // The removed item equals other removed or empty-handled items only.
  EXPECT_EQ(item, copy);
  EXPECT_NE(item, MenuItem(BuiltinMenuGroupObjectUtilities, "Other", callback));
}

TEST_F(MenuItemTest, ReleasingTheLastHandleUnregistersButLeavesTheHostItem) {
  AIMenuItemHandle host = nullptr;
  {
    const MenuItem item(BuiltinMenuGroupObjectUtilities, "Vorlane...", callback);
    host = item.handle();
  }
  EXPECT_TRUE(qdn::core::coreGlobals()->menuItems.isEmpty());
  EXPECT_TRUE(menus.isItem(host));
  // Wrapped again, it is a new record without callback.
  EXPECT_EQ(MenuItem(host).callback(), nullptr);
}

TEST_F(MenuItemTest, EqualityFollowsTheHostItem) {
  const MenuItem empty;
  const MenuItem otherEmpty;
  const MenuItem live(BuiltinMenuGroupObjectUtilities, "A", callback);
  const MenuItem otherLive(BuiltinMenuGroupObjectUtilities, "B", callback);
  EXPECT_TRUE(empty == otherEmpty);
  EXPECT_FALSE(empty == live);
  EXPECT_FALSE(live == empty);
  EXPECT_TRUE(live != otherLive);
  EXPECT_TRUE(live == MenuItem(live));
}

TEST_F(MenuItemTest, AssignmentSharesTheOtherRecordAndSelfAssignmentChangesNothing) {
  MenuItem item(BuiltinMenuGroupObjectUtilities, "A", callback);
  MenuItem& same = item;
  item = same;
  EXPECT_FALSE(item.isEmpty());
  EXPECT_EQ(item.text(), "A");
  {
    MenuItem other;
    other = item;
    EXPECT_EQ(other, item);
  }
  // The copy's release did not take the record away.
  EXPECT_FALSE(item.isEmpty());
  EXPECT_NE(item.callback(), nullptr);
  MenuItem b(BuiltinMenuGroupObjectUtilities, "B", callback);
  item = b;
  EXPECT_EQ(item.text(), "B");
  EXPECT_EQ(qdn::core::coreGlobals()->menuItems.size(), 1u);  // "A" lost its last handle
}

TEST_F(MenuItemTest, EnabledCheckedAndTextReachTheHost) {
  MenuItem item(BuiltinMenuGroupObjectUtilities, "Vorlane...", callback);
  EXPECT_TRUE(item.isEnabled());
  EXPECT_FALSE(item.isChecked());
  item.setEnabled(false);
  item.setChecked(true);
  item.setText("Vorlane \xE2\x80\x94 now");
  EXPECT_FALSE(item.handle()->enabled);
  EXPECT_TRUE(item.handle()->checked);
  EXPECT_EQ(item.handle()->text, "Vorlane \xE2\x80\x94 now");
  EXPECT_FALSE(item.isEnabled());
  EXPECT_TRUE(item.isChecked());
  EXPECT_EQ(item.text(), "Vorlane \xE2\x80\x94 now");
  item.setEnabled(true);
  EXPECT_TRUE(item.isEnabled());
}

// A read the host refuses is raised: no false, empty text or null answered
// to the client as if the host had said so.
TEST_F(MenuItemTest, FailedHostReadsAreRaisedNeverAnsweredNeutrally) {
  const MenuItem item(BuiltinMenuGroupObjectUtilities, "Vorlane...", callback);
  for (int function : {3, 13, 17, 30, 31}) host().failFunction(kAIMenuSuite, kAIMenuSuiteVersion, function, kRefused);
  EXPECT_THROW(item.isSeparator(), ai::Error);
  EXPECT_THROW(item.text(), ai::Error) << "a refused text is no empty text";
  EXPECT_THROW(item.group(), ai::Error);
  EXPECT_THROW(item.isEnabled(), ai::Error);
  EXPECT_THROW(item.isChecked(), ai::Error);
  host().clearFailures();
  host().answerNull(kAIMenuSuite, kAIMenuSuiteVersion, 17, 1);
  EXPECT_EQ(item.group(), nullptr);
}

TEST_F(MenuItemTest, AnItemsGroupIsAHandleOnTheHostGroup) {
  const MenuItem item(BuiltinMenuGroupObjectUtilities, "Vorlane...", callback);
  const std::unique_ptr<MenuGroup> group(item.group());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->handle(), menus.groupNamed("Object Utilities"));
  EXPECT_EQ(group->headerItem(), nullptr);
  EXPECT_TRUE(group->isBuiltin());
  EXPECT_EQ(MenuItem().group(), nullptr);
}

TEST_F(MenuItemTest, EmptyItemsAnswerNeutrallyWithoutCallingTheHost) {
  MenuItem empty;
  host().clearLog();
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.handle(), nullptr);
  EXPECT_FALSE(empty.isSeparator());
  EXPECT_FALSE(empty.isEnabled());
  EXPECT_FALSE(empty.isChecked());
  EXPECT_EQ(empty.text(), "");
  EXPECT_EQ(empty.callback(), nullptr);
  empty.setEnabled(true);
  empty.setChecked(true);
  empty.setText("x");
  empty.setCallback(callback);
  empty.remove();
  EXPECT_EQ(empty.callback(), nullptr);
  EXPECT_TRUE(host().calls().empty());
}

TEST_F(MenuItemTest, WithoutThePluginNothingIsAdded) {
  deletePlugin();
  EXPECT_EQ(qdn::core::coreGlobals(), nullptr);
  const MenuItem item(BuiltinMenuGroupObjectUtilities, "Vorlane...", callback);
  EXPECT_TRUE(item.isEmpty());
  EXPECT_TRUE(menus.items().empty());
}

// Every kind of group holds as many separators as the client adds: each
// gets a key of its own, so that "First", "-", "Second", "-", "Third" shows
// two separators whose handles are both whole, and a separator added after
// one was removed takes a key that is free again. Every host group named by
// a code takes two.
TEST_F(MenuItemTest, AGroupOfEveryKindHoldsMoreThanOneSeparator) {
  using qdn::core::BuiltinMenuGroupAbout;
  using qdn::core::BuiltinMenuGroupPreferences;
  struct Kind {
    const char* name;
    std::function<MenuItem(const std::string&)> add;
  };
  const MenuGroup wrapped(menus.groupNamed("Object Utilities"), nullptr);
  const MenuGroup submenu(BuiltinMenuGroupAbout, "Kelmore Plugins", true, false, false, false);
  const MenuGroup placedNear(BuiltinMenuGroupPreferences, "Nearby", false, true, false, false);
  ASSERT_FALSE(wrapped.isEmpty());
  ASSERT_FALSE(submenu.isEmpty());
  ASSERT_FALSE(placedNear.isEmpty());
  const auto into = [&](const MenuGroup& group) {
    return [&](const std::string& text) { return MenuItem(group, text, callback); };
  };
  const Kind kinds[] = {
      {"a host group by its code",
       [&](const std::string& text) { return MenuItem(qdn::core::BuiltinMenuGroupEdit, text, callback); }},
      {"a host group's handle", into(wrapped)},
      {"a submenu the plug-in made", into(submenu)},
      {"a group the plug-in placed near another", into(placedNear)},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::vector<MenuItem> added;
    for (const char* text : {"First", "-", "Second", "-", "Third"}) added.push_back(kind.add(text));
    for (const MenuItem& item : added) ASSERT_FALSE(item.isEmpty()) << item.text();
    const MenuItem& first = added[1];
    const MenuItem& second = added[3];
    EXPECT_TRUE(first.isSeparator());
    EXPECT_TRUE(second.isSeparator());
    EXPECT_NE(first, second);
    EXPECT_NE(first.handle()->key, second.handle()->key);
    // The group as the host shows it.
    const AIMenuGroup group = first.handle()->group;
    std::vector<std::string> shown;
    for (AIMenuItemHandle item : menus.items())
      if (item->group == group) shown.push_back((item->options & kMenuItemIsSeparator) ? "----" : item->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"First", "----", "Second", "----", "Third"}));
    // The group's children are the same items, the separators among them.
    std::vector<std::string> children;
    for (const auto& child : MenuGroup(group, nullptr).children())
      if (child->item) children.push_back(child->item->isSeparator() ? "----" : child->item->text());
    EXPECT_EQ(children, shown);
    // One removed, one added: the new one is whole, the other stays.
    added[1].remove();
    const MenuItem third = kind.add("-");
    EXPECT_FALSE(third.isEmpty());
    EXPECT_TRUE(third.isSeparator());
    EXPECT_FALSE(second.isEmpty());
    for (MenuItem& item : added) item.remove();
    MenuItem(third).remove();
  }

  for (int32_t code = 0; code <= 970; ++code) {
    const auto group = static_cast<BuiltinMenuGroup>(code);
    if (qdn::core::builtinMenuGroupName(group).empty()) continue;
    SCOPED_TRACE(qdn::core::builtinMenuGroupName(group));
    MenuItem one(group, "-", callback);
    MenuItem two(group, "-", callback);
    EXPECT_FALSE(one.isEmpty());
    EXPECT_FALSE(two.isEmpty());
    one.remove();
    two.remove();
  }
}

// A client's items whose texts read like a later separator's number ("- 2",
// "- 3") beside separators, in every order: each is added and shown, and
// so is every separator (a separator's key is never a plain item's).
TEST_F(MenuItemTest, AClientsItemLikeASeparatorsNumberAndEverySeparatorAreShown) {
  const std::vector<std::vector<std::string>> orders = {
      {"-", "-", "- 2", "-", "- 3"}, {"- 2", "-", "-", "- 3", "-"}, {"-", "- 2", "-", "-", "- 3"}};
  const MenuGroup submenu(qdn::core::BuiltinMenuGroupAbout, "Kelmore Plugins", true, false, false, false);
  ASSERT_FALSE(submenu.isEmpty());
  for (const std::vector<std::string>& order : orders) {
    std::string trace;
    for (const std::string& text : order) trace += "[" + text + "]";
    SCOPED_TRACE(trace);
    std::vector<MenuItem> added;
    for (const std::string& text : order) added.push_back(MenuItem(submenu, text, callback));
    std::vector<std::string> shown;
    for (const MenuItem& item : added) {
      ASSERT_FALSE(item.isEmpty());
      shown.push_back(item.isSeparator() ? "-" : item.text());
    }
    EXPECT_EQ(shown, order);
    for (MenuItem& item : added) item.remove();
  }
}

// A second separator with each read of the host's list of items (as the
// host's log of a clean add names them) refused alone: the separator is
// added under a key of its own, or stays empty without the host being asked
// to add it under a key it holds.
TEST_F(MenuItemTest, ASeparatorWhoseKeyCannotBeChosenIsNeverAddedUnderATakenKey) {
  MenuItem first(BuiltinMenuGroupObjectUtilities, "-", callback);
  ASSERT_FALSE(first.isEmpty());
  host().clearLog();
  {
    MenuItem second(BuiltinMenuGroupObjectUtilities, "-", callback);
    ASSERT_FALSE(second.isEmpty());
    second.remove();
  }
  std::vector<qdntest::RefusableCall> rows;
  for (const qdntest::RefusableCall& row : qdntest::refusableCalls(host().calls()))
    if (row.call.function != 0 && row.call.function != 32) rows.push_back(row);  // the add and the removal
  ASSERT_GE(rows.size(), 3u) << "the count, an item and its name";
  for (const qdntest::RefusableCall& row : rows) {
    SCOPED_TRACE(row.name());
    host().clearLog();
    row.refuseOnce(host(), kRefused);
    MenuItem second(BuiltinMenuGroupObjectUtilities, "-", callback);
    host().clearFailures();
    if (second.isEmpty()) {
      EXPECT_EQ(menuCalls(0), 0u) << "added under the first separator's key";
    } else {
      EXPECT_TRUE(second.isSeparator());
      EXPECT_NE(second.handle()->key, first.handle()->key);
      second.remove();
    }
  }
}

}  // namespace qdncoreMenuItemTest
}  // namespace
