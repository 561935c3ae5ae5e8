// Menu groups in the simulated host's menus: the host's own groups wrapped,
// submenus and groups placed near made by the plug-in, their header items,
// children, options and removal.

#include "qdncoreMenuGroup.h"

#include <IAIUnicodeString.h>
#include <gtest/gtest.h>

#include <AIMenu.h>

#include <memory>
#include <string>
#include <vector>

#include "qdnRefusableCalls.h"
#include "qdnTestCorePlugin.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreMenuItem.h"
#include "qdncoreMenuSuites.h"
#include "vhMenus.h"

namespace {

using qdn::core::BuiltinMenuGroup;
using qdn::core::MenuGroup;
using qdn::core::MenuItem;

// A recognisable code, so that a test can tell its own refusal from another error when it checks
// what was raised.
constexpr SPErr kRefused = SPFourCC("NoNo");
constexpr BuiltinMenuGroup kAbout = qdn::core::BuiltinMenuGroupAbout;
constexpr BuiltinMenuGroup kPreferences = qdn::core::BuiltinMenuGroupPreferences;

// Serves where an item must have a callback but the test never needs it to act. Each clone is a
// new object for its receiver to own.
class NoCallback : public qdn::core::Callback {
 public:
  void call() override {}
  Callback* clone() const override { return new NoCallback; }
};

// Menu suite functions are named here by their index in the suite: menuCalls counts the calls to
// one and refuse makes one fail. The other helpers look at the two sides of a group separately,
// the core's registry of records and the host's list of items.
class MenuGroupTest : public qdntest::CorePlugin {
 protected:
  vhost::Menus& menus = vhost::Menus::instance();
  // The braces matter: a const member needs an initializer for the fixture to be default
  // constructible.
  const NoCallback callback{};

  size_t menuCalls(int function) { return host().callCount(kAIMenuSuite, kAIMenuSuiteVersion, function); }
  // The refusal covers the next given number of calls to the function. One that was not used up
  // stays armed, which is why loops call clearFailures after each row.
  void refuse(int function, int times = 1) {
    host().failFunction(kAIMenuSuite, kAIMenuSuiteVersion, function, kRefused, times);
  }
  // Counts records, not MenuGroup objects: several handles on one host group add up to one. It
  // reads through coreGlobals, so the core must still exist.
  size_t registeredGroups() { return qdn::core::coreGlobals()->menuGroups.size(); }
  // The live items' keys, in the host's order.
  std::vector<std::string> itemKeys() {
    std::vector<std::string> keys;
    for (AIMenuItemHandle item : menus.items()) keys.push_back(item->key);
    return keys;
  }
};

// The key is the parent's name, a space and the group's own name, here "About" and "Kelmore
// Plugins". That one key names both the header item and the new host group, while the visible text
// stays the short name.
TEST_F(MenuGroupTest, ASubmenuHangsBehindAHeaderItemOfItsParent) {
  const MenuGroup group(kAbout, "Kelmore Plugins", true, false, false, false);
  ASSERT_FALSE(group.isEmpty());
  EXPECT_FALSE(group.isBuiltin());
  AIMenuItemHandle header = group.headerItem();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->key, "About Kelmore Plugins");
  EXPECT_EQ(header->text, "Kelmore Plugins");
  EXPECT_EQ(header->group, menus.groupNamed("About"));
  EXPECT_EQ(header->plugin, host().pluginRef());
  EXPECT_EQ(header->options, kMenuItemWantsUpdateOption);
  AIMenuGroup made = group.handle();
  ASSERT_EQ(made, menus.groupNamed("About Kelmore Plugins"));
  EXPECT_EQ(made->header, header);
  // Only the first option was asked for, giving 1; the 16 that groups placed near carry is absent
  // from a submenu.
  EXPECT_EQ(made->options, 1);
  EXPECT_TRUE(group.option1());
  EXPECT_EQ(group.text(), "Kelmore Plugins");
  EXPECT_TRUE(group.isEnabled());

  // Items go into it by its name, and its parent is the host's group.
  const MenuItem item(group, "Vorlane...", callback);
  ASSERT_FALSE(item.isEmpty());
  EXPECT_EQ(item.handle()->group, made);
  // The same rule applied once more: the group's full name, a space and the item's title.
  EXPECT_EQ(item.handle()->key, "About Kelmore Plugins Vorlane...");
  // The caller owns the returned group. A host group answers null, which ends a walk up the
  // parents.
  const std::unique_ptr<MenuGroup> parent(group.parent());
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->handle(), menus.groupNamed("About"));
  EXPECT_TRUE(parent->isBuiltin());
  EXPECT_EQ(parent->parent(), nullptr);
}

// A group placed near starts from 16 and adds 1 for option1, 2 for option2 and 4 for option4, so
// all three give 16 + 1 + 2 + 4 = 23.
TEST_F(MenuGroupTest, GroupsPlacedNearPassTheirOptionBits) {
  struct Row {
    const char* name;
    // The order is that of the constructor's arguments, with option4 ahead of option2. Swapping
    // them would exchange the results 18 and 20.
    bool option1, option4, option2;
    int32_t options;
  };
  for (const Row& row : {Row{"Plain", false, false, false, 16}, Row{"First", true, false, false, 17},
                         Row{"Second", false, false, true, 18}, Row{"Fourth", false, true, false, 20},
                         Row{"All", true, true, true, 23}}) {
    SCOPED_TRACE(row.name);
    const MenuGroup group(kPreferences, row.name, row.option1, true, row.option4, row.option2);
    ASSERT_FALSE(group.isEmpty());
    ASSERT_NE(group.handle(), nullptr);
    EXPECT_EQ(group.handle()->name, std::string("Preferences ") + row.name);
    EXPECT_EQ(group.handle()->near, "Preferences");
    EXPECT_EQ(group.handle()->options, row.options);
    // No item is named like the key: the plug-in's own group looks like a
    // host group.
    EXPECT_EQ(group.headerItem(), nullptr);
    EXPECT_TRUE(group.isBuiltin());
    EXPECT_EQ(group.text(), "");
    EXPECT_FALSE(group.isEnabled());
  }
}

// The item is made first and gets the key "Preferences Kelmore", the very name the group is then
// given. The group adopts it as its header, so it no longer passes for a host group and it answers
// with the item's text.
TEST_F(MenuGroupTest, AGroupPlacedNearTakesTheLastItemNamedLikeItsKey) {
  const MenuItem first(qdn::core::BuiltinMenuGroupPreferences, "Kelmore", callback);
  ASSERT_FALSE(first.isEmpty());  // key "Preferences Kelmore"
  const MenuGroup group(kPreferences, "Kelmore", false, true, false, false);
  ASSERT_FALSE(group.isEmpty());
  EXPECT_EQ(group.headerItem(), first.handle());
  EXPECT_FALSE(group.isBuiltin());
  EXPECT_EQ(group.text(), "Kelmore");
}

// These codes have no group name, so no key can be built. The constructor has to give up before it
// asks the host for an item or a group, which the three zero counts show.
TEST_F(MenuGroupTest, AParentWithoutNameMakesNothing) {
  host().clearLog();
  for (int32_t code : {0, 880, 965, -10}) {
    SCOPED_TRACE(code);
    const MenuGroup group(static_cast<BuiltinMenuGroup>(code), "Kelmore Plugins", true, false, false, false);
    EXPECT_TRUE(group.isEmpty());
    EXPECT_EQ(group.handle(), nullptr);
  }
  EXPECT_EQ(menuCalls(0), 0u);
  EXPECT_EQ(menuCalls(18), 0u);
  EXPECT_EQ(menuCalls(19), 0u);
}

// A submenu takes two steps, first the header item and then the group behind it. When the second
// fails, the first has to be undone.
TEST_F(MenuGroupTest, ARefusedSubmenuTakesItsHeaderItemBackOut) {
  // A header item left without its group would be a dead entry in the
  // host's menu.
  refuse(19);
  const MenuGroup refused(kAbout, "Kelmore Plugins", true, false, false, false);
  EXPECT_TRUE(refused.isEmpty());
  EXPECT_EQ(menuCalls(19), 1u);
  // The one removal call is the header item going back out; the empty key list confirms that it
  // left the menu.
  EXPECT_EQ(menuCalls(32), 1u);
  EXPECT_TRUE(itemKeys().empty());
  EXPECT_EQ(menus.groupNamed("About Kelmore Plugins"), nullptr);

  // A null group in the answer has to be treated like a refusal, with the header item taken out
  // again.
  host().answerNull(kAIMenuSuite, kAIMenuSuiteVersion, 19, 1);
  const MenuGroup nullGroup(kAbout, "Other", true, false, false, false);
  EXPECT_TRUE(nullGroup.isEmpty());
  EXPECT_TRUE(itemKeys().empty());

  // The key is free again: the next try succeeds.
  const MenuGroup group(kAbout, "Kelmore Plugins", true, false, false, false);
  EXPECT_FALSE(group.isEmpty());
  EXPECT_EQ(itemKeys(), std::vector<std::string>{"About Kelmore Plugins"});
}

// Covers a failure at different stages. In the last row the near group itself is not refused, only
// the item count that the header look-up needs, and the result is still an empty group with no
// record.
TEST_F(MenuGroupTest, RefusalsWhileMakingAGroupLeaveItEmpty) {
  struct Row {
    const char* name;
    int function;
    bool placeNear;
  };
  for (const Row& row : {Row{"header item refused", 0, false}, Row{"near group refused", 18, true},
                         Row{"item count refused", 6, true}}) {
    SCOPED_TRACE(row.name);
    refuse(row.function);
    const MenuGroup group(kAbout, row.name, false, row.placeNear, false, false);
    EXPECT_TRUE(group.isEmpty());
    EXPECT_EQ(registeredGroups(), 0u);
    host().clearFailures();
  }
  EXPECT_TRUE(itemKeys().empty());
}

// Another plug-in's submenu, wrapped from its host group: each host call of
// the look-up of its header item by name (as the host's log of a clean
// look-up names them) refused alone is raised, never answered as a group
// without a header item (which would pass for one of the host's own).
TEST_F(MenuGroupTest, EachReadOfTheHeaderLookUpRefusedIsRaisedNeverTakenForTheHostsGroup) {
  const SPPluginRef other = reinterpret_cast<SPPluginRef>(0x5150);
  // Placed ahead of the header so that the look-up has to read and pass over an item that does not
  // match.
  ASSERT_NE(menus.addItem(other, "Before", "Preferences", "Before", 0), nullptr);
  AIMenuItemHandle header = menus.addItem(other, "Kelmore Plugins", "Preferences", "Kelmore Plugins", 0);
  ASSERT_NE(header, nullptr);
  const AIMenuGroup group = menus.addSubmenuGroup("Kelmore Plugins", 0, header);
  ASSERT_NE(group, nullptr);
  host().clearLog();
  {
    // A clean run whose logged calls become the rows below. The scope ends the group's life before
    // the loop, since a record still registered would be shared by the next wrap and no look-up
    // would take place.
    const MenuGroup wrapped(group, nullptr);
    ASSERT_EQ(wrapped.headerItem(), header);
  }
  ASSERT_EQ(registeredGroups(), 0u);
  const std::vector<qdntest::RefusableCall> rows = qdntest::refusableCalls(host().calls());
  ASSERT_GE(rows.size(), 4u) << "the name, the count, an item and its name";
  // Each row refuses one call of the clean run. Two outcomes are accepted: the refusal is raised
  // with its own code, or the right header is found all the same. In both, no record may stay
  // behind.
  for (const qdntest::RefusableCall& row : rows) {
    SCOPED_TRACE(row.name());
    row.refuseOnce(host(), kRefused);
    try {
      const MenuGroup wrapped(group, nullptr);
      EXPECT_EQ(wrapped.headerItem(), header) << "taken for a group of the host's";
      EXPECT_FALSE(wrapped.isBuiltin());
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), kRefused);
    }
    host().clearFailures();
    EXPECT_EQ(registeredGroups(), 0u) << "no record left behind";
  }
  // A search that ran to its end without one is none.
  EXPECT_TRUE(MenuGroup(menus.groupNamed("Edit"), nullptr).isBuiltin());
}

// Wrapping a group that already has a record joins that record, so the second handle knows the
// header although null was passed for it, and the registry still counts one.
TEST_F(MenuGroupTest, WrappingOneHostGroupTwiceSharesItsRecord) {
  const MenuGroup made(kAbout, "Kelmore Plugins", false, false, false, false);
  AIMenuItemHandle header = made.headerItem();
  const MenuGroup again(made.handle(), nullptr);
  EXPECT_EQ(again.headerItem(), header);
  EXPECT_TRUE(again == made);
  EXPECT_EQ(registeredGroups(), 1u);

  // Wrapped afresh from the handle alone, the header is found by name.
  AIMenuGroup handle = made.handle();
  {
    MenuGroup copy(made);
    copy.remove();
  }
  EXPECT_TRUE(made.isEmpty());
  EXPECT_TRUE(again.isEmpty());
  EXPECT_EQ(registeredGroups(), 0u);
  // Its key is again "About Kelmore Plugins", the name of the host's group, so a look-up by name
  // finds this new item as the header.
  const MenuItem item(kAbout, "Kelmore Plugins", callback);  // the same name as the removed header
  const MenuGroup rewrapped(handle, nullptr);
  EXPECT_EQ(rewrapped.headerItem(), item.handle());
  EXPECT_EQ(registeredGroups(), 1u);
}

// Removal acts on the shared record, so the copy turns empty together with the group it was copied
// from. Repeating it on an empty group must not send the host a second removal.
TEST_F(MenuGroupTest, RemoveTakesTheHeaderOutAndEmptiesEveryHandle) {
  MenuGroup group(kAbout, "Kelmore Plugins", true, false, false, false);
  const MenuGroup copy(group);
  AIMenuItemHandle header = group.headerItem();
  group.remove();
  EXPECT_FALSE(menus.isItem(header));
  EXPECT_TRUE(group.isEmpty());
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_EQ(copy.handle(), nullptr);
  EXPECT_EQ(copy.headerItem(), nullptr);
  EXPECT_EQ(registeredGroups(), 0u);
  // Nothing more happens on an empty group.
  host().clearLog();
  group.remove();
  MenuGroup().remove();
  EXPECT_EQ(menuCalls(32), 0u);

  // A host group is only unregistered.
  MenuGroup objects(menus.groupNamed("Objects"), nullptr);
  objects.remove();
  EXPECT_TRUE(objects.isEmpty());
  EXPECT_EQ(menuCalls(32), 0u);
  EXPECT_TRUE(menus.isGroup(menus.groupNamed("Objects")));
}

TEST_F(MenuGroupTest, Equality) {
  const MenuGroup about(menus.groupNamed("About"), nullptr);
  const MenuGroup aboutAgain(menus.groupNamed("About"), nullptr);
  const MenuGroup edit(menus.groupNamed("Edit"), nullptr);
  const MenuGroup made(kAbout, "Kelmore Plugins", false, false, false, false);
  const MenuGroup madeAgain(made.handle(), nullptr);
  // Made under another parent, so its key differs from that of the group above and removing it
  // does not touch that group.
  MenuGroup removed(kPreferences, "Kelmore Plugins", false, false, false, false);
  removed.remove();
  const MenuGroup empty;
  const MenuGroup otherEmpty;
  // The rows hold references, so the groups named in them must outlive the loop.
  struct Row {
    const char* name;
    const MenuGroup& a;
    const MenuGroup& b;
    bool equal;
  };
  // A removed group equals itself but not a group that never had a record, although both report
  // being empty. Both operators are checked for each row, so they cannot drift apart.
  for (const Row& row : {Row{"one host group twice", about, aboutAgain, true},
                         // Host groups have no header items: their handles tell them apart.
                         Row{"two host groups", about, edit, false},
                         Row{"one made group twice", made, madeAgain, true},
                         Row{"made and host group", made, about, false},
                         Row{"host and made group", about, made, false},
                         Row{"two empty groups", empty, otherEmpty, true},
                         Row{"empty and host group", empty, about, false},
                         Row{"removed and empty group", removed, empty, false},
                         Row{"removed group and itself", removed, removed, true}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a == row.b, row.equal);
    EXPECT_EQ(row.a != row.b, !row.equal);
  }
}

// The record lives as long as some handle refers to it: it outlasts made when the inner scope
// closes, and goes when the last handle is assigned an empty group.
TEST_F(MenuGroupTest, AssignmentSharesAndTheLastHandleUnregisters) {
  MenuGroup group;
  {
    const MenuGroup made(kAbout, "Kelmore Plugins", false, false, false, false);
    group = made;
    EXPECT_EQ(group.handle(), made.handle());
    // Assigning a group to itself must not release the record, even when it is the only holder.
    group = group;
    EXPECT_EQ(registeredGroups(), 1u);
  }
  EXPECT_EQ(registeredGroups(), 1u);
  AIMenuItemHandle header = group.headerItem();
  group = MenuGroup();
  EXPECT_TRUE(group.isEmpty());
  EXPECT_EQ(registeredGroups(), 0u);
  // The host keeps the group and its header item.
  EXPECT_TRUE(menus.isItem(header));
  EXPECT_NE(menus.groupNamed("About Kelmore Plugins"), nullptr);
}

// Each child holds either an item or a group and leaves the other pointer null. An item that is
// the header of a submenu is reported as that submenu, in the header's place in the order.
TEST_F(MenuGroupTest, ChildrenAreItemsAndSubmenusInTheHostsOrder) {
  const MenuGroup shared(kAbout, "Kelmore Plugins", true, false, false, false);
  const MenuItem first(shared, "Vorlane...", callback);
  const MenuItem separator(shared, "-", callback);
  EXPECT_TRUE(shared.children().size() == 2);

  // A submenu inside the submenu: its header item is a child of the outer
  // group.
  AIMenuItemHandle nestedHeader = menus.addItem(host().pluginRef(), "Nested", "About Kelmore Plugins", "Nested", 1);
  ASSERT_NE(menus.addSubmenuGroup("Nested", 0, nestedHeader), nullptr);
  const MenuItem last(shared, "Help", callback);

  const MenuGroup::ChildVector children = shared.children();
  ASSERT_EQ(children.size(), 4u);
  ASSERT_NE(children[0]->item, nullptr);
  EXPECT_EQ(*children[0]->item, first);
  EXPECT_EQ(children[0]->group, nullptr);
  ASSERT_NE(children[1]->item, nullptr);
  EXPECT_TRUE(children[1]->item->isSeparator());
  ASSERT_NE(children[2]->group, nullptr);
  EXPECT_EQ(children[2]->item, nullptr);
  EXPECT_EQ(children[2]->group->handle(), menus.groupNamed("Nested"));
  EXPECT_EQ(children[2]->group->headerItem(), nestedHeader);
  ASSERT_NE(children[3]->item, nullptr);
  EXPECT_EQ(*children[3]->item, last);
  // The items keep their callbacks: the children share their records.
  EXPECT_EQ(children[0]->item->callback(), first.callback());

  EXPECT_TRUE(MenuGroup(menus.groupNamed("Edit"), nullptr).children().empty());
  EXPECT_TRUE(MenuGroup().children().empty());

  // An item named exactly like the group it is in is left out.
  const MenuGroup near(kPreferences, "Kelmore", false, true, false, false);
  ASSERT_NE(menus.addItem(host().pluginRef(), "Preferences Kelmore", "Preferences Kelmore", "Self", 1), nullptr);
  const MenuItem inNear(near, "Options...", callback);
  const MenuGroup::ChildVector nearChildren = near.children();
  ASSERT_EQ(nearChildren.size(), 1u);
  ASSERT_NE(nearChildren[0]->item, nullptr);
  EXPECT_EQ(*nearChildren[0]->item, inNear);

  // A list the host refuses is raised, never answered short.
  for (int function : {24, 25, 20, 6, 7, 17, 2}) {
    SCOPED_TRACE(function);
    refuse(function);
    EXPECT_THROW(shared.children(), ai::Error);
    host().clearFailures();
  }
  EXPECT_EQ(shared.children().size(), 4u);
}

TEST_F(MenuGroupTest, HeaderItemEnabledAndText) {
  const MenuGroup group(kAbout, "Kelmore Plugins", false, false, false, false);
  // A copy shares the record, so what is changed through it shows in the const group as well.
  MenuGroup mutableGroup(group);
  mutableGroup.setEnabled(false);
  EXPECT_FALSE(group.headerItem()->enabled);
  EXPECT_FALSE(group.isEnabled());
  mutableGroup.setEnabled(true);
  EXPECT_TRUE(group.isEnabled());
  mutableGroup.setText("Kelmore Plug-ins ✓");
  EXPECT_EQ(group.headerItem()->text, "Kelmore Plug-ins ✓");
  EXPECT_EQ(group.text(), "Kelmore Plug-ins ✓");
  // One refusal is enough for the one read that follows. It has to surface as an error, because an
  // empty string is what a group without a header item answers.
  refuse(13);
  EXPECT_THROW(group.text(), ai::Error) << "a refused text is no empty text";
  refuse(30);
  EXPECT_THROW(group.isEnabled(), ai::Error) << "a refused state is no disabled one";

  // A host group has no header item: nothing is asked of the host.
  MenuGroup edit(menus.groupNamed("Edit"), nullptr);
  host().clearLog();
  edit.setEnabled(false);
  edit.setText("Changed");
  EXPECT_FALSE(edit.isEnabled());
  EXPECT_EQ(edit.text(), "");
  // The counts are unsigned, so a sum of zero means that none of these functions was called.
  EXPECT_EQ(menuCalls(11) + menuCalls(12) + menuCalls(13) + menuCalls(14) + menuCalls(30), 0u);
}

// Setting or clearing touches the lowest bit alone: 22 becomes 23 and back, and clearing it in -1,
// where all bits are set, gives -2.
TEST_F(MenuGroupTest, Option1KeepsTheOtherBits) {
  MenuGroup group(menus.groupNamed("Edit"), nullptr);
  AIMenuGroup edit = group.handle();
  struct Row {
    int32_t before;
    bool set;
    int32_t after;
  };
  for (const Row& row : {Row{0, true, 1}, Row{1, true, 1}, Row{0, false, 0}, Row{1, false, 0},
                         Row{22, true, 23}, Row{23, false, 22}, Row{-1, false, -2}}) {
    SCOPED_TRACE(row.before);
    // Written directly into the host's group, so option1 and setOption1 must read the present
    // value and not a remembered one.
    edit->options = row.before;
    EXPECT_EQ(group.option1(), (row.before & 1) != 0);
    group.setOption1(row.set);
    EXPECT_EQ(edit->options, row.after);
  }
  // Options that cannot be read are neither reported (raised) nor written.
  edit->options = 1;
  host().clearLog();
  // Two refusals, one for each read: option1 raises the first, and setOption1 meets the second
  // while fetching the bits it has to keep. Without them it gives up quietly and does not write.
  refuse(21, 2);
  EXPECT_THROW(group.option1(), ai::Error);
  group.setOption1(false);
  EXPECT_EQ(edit->options, 1);
  EXPECT_EQ(menuCalls(22), 0u);
  EXPECT_FALSE(MenuGroup().option1());
}

// An empty group counts as builtin because it has no header item. Getters answer null, false or
// empty text, setters do nothing, and the empty call log shows that the host was not asked at all.
TEST_F(MenuGroupTest, AnEmptyGroupAnswersNeutrally) {
  MenuGroup group;
  host().clearLog();
  EXPECT_TRUE(group.isEmpty());
  EXPECT_TRUE(group.isBuiltin());
  EXPECT_EQ(group.handle(), nullptr);
  EXPECT_EQ(group.headerItem(), nullptr);
  EXPECT_EQ(group.parent(), nullptr);
  EXPECT_TRUE(group.children().empty());
  EXPECT_FALSE(group.isEnabled());
  EXPECT_EQ(group.text(), "");
  EXPECT_FALSE(group.option1());
  group.setEnabled(true);
  group.setText("x");
  group.setOption1(true);
  EXPECT_TRUE(host().calls().empty());
  // Wrapping a null handle gives the same empty state as the default constructor.
  const MenuGroup nullHandle(nullptr, nullptr);
  EXPECT_TRUE(nullHandle.isEmpty());
}

// The plug-in goes first, then both ways of getting a group are tried: making one and wrapping
// one. The registry size is not checked here, because registeredGroups reads through coreGlobals.
TEST_F(MenuGroupTest, WithoutTheCoreRegistryGroupsStayEmpty) {
  deletePlugin();
  const MenuGroup made(kAbout, "Kelmore Plugins", true, false, false, false);
  const MenuGroup wrapped(menus.groupNamed("About"), nullptr);
  EXPECT_TRUE(made.isEmpty());
  EXPECT_TRUE(wrapped.isEmpty());
}

}  // namespace

namespace {

// For a plug-in whose start-up failed: the items it added and the submenus
// it made leave the host's menus, and every handle on them is empty;
// another plug-in's group and item that it only wrapped stay.
TEST_F(MenuGroupTest, AFailedStartupTakesOutWhatThePluginAddedAndMadeOnly) {
  // Stands for a second plug-in, so that the items added under it are not this plug-in's own.
  SPPluginRef other = reinterpret_cast<SPPluginRef>(0x5150);
  AIMenuItemHandle otherHeader = menus.addItem(other, "About Their Plugins", "About", "Their Plugins", 0);
  ASSERT_NE(menus.addSubmenuGroup("About Their Plugins", 0, otherHeader), nullptr);
  AIMenuItemHandle otherItem = menus.addItem(other, "About Their Plugins Theirs", "About Their Plugins", "Theirs", 0);
  ASSERT_NE(otherItem, nullptr);

  const MenuGroup made(kAbout, "Kelmore Plugins", true, false, false, false);
  const MenuItem inMade(made, "Vorlane...", callback);
  const MenuItem command(qdn::core::BuiltinMenuGroupObjectUtilities, "Vorlane...", callback);
  // The header is passed in rather than looked up. Holding a record for this group must not make
  // it count as one that the plug-in made.
  const MenuGroup adopted(menus.groupNamed("About Their Plugins"), otherHeader);
  const MenuItem wrapped(otherItem);
  ASSERT_FALSE(made.isEmpty());
  ASSERT_FALSE(adopted.isEmpty());
  ASSERT_FALSE(wrapped.isEmpty());

  // Items are taken out before groups. Of the six handles, the three on things the plug-in added
  // or made turn empty, including the item inside its own submenu and the one in a host group,
  // while the adopted group and the wrapped item stay usable.
  qdn::core::__removeAddedMenuItems();
  qdn::core::__removeMadeMenuGroups();
  EXPECT_EQ(itemKeys(), (std::vector<std::string>{"About Their Plugins", "About Their Plugins Theirs"}));
  EXPECT_TRUE(inMade.isEmpty());
  EXPECT_TRUE(command.isEmpty());
  EXPECT_TRUE(made.isEmpty());
  EXPECT_FALSE(adopted.isEmpty());
  EXPECT_FALSE(wrapped.isEmpty());
}

}  // namespace
