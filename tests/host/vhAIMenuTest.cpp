// "AI Menu Suite" of the simulated host, and the user choosing items.

#include <AIMenu.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vhMenus.h"
#include "vhPlugin.h"
#include "vhSuiteTest.h"
#include "vhUnicodeStrings.h"

namespace {

using vhtest::kInjected;
using Strings = std::vector<std::string>;

// Each test calls the suite through its function table, the way a plug-in does, and then checks
// the outcome in vhost::Menus, the host's own record of items and groups. That record is one
// shared instance, so the tests that count items or groups rely on each test starting with no
// plug-in items and just the host's own groups.
class AIMenuTest : public vhtest::SuiteTest {
 protected:
  // AddMenuItem refuses a plug-in the host has not loaded, so the tests need a loaded one before
  // they add anything. The suite pointer and the menus reference are set when the fixture is
  // constructed, which Google Test does before it calls SetUp.
  void SetUp() override {
    SuiteTest::SetUp();
    plugin = loadTestPlugin();
  }

  // Adds an item showing `text` to `group` under the key "GROUP TEXT".
  AIMenuItemHandle add(const std::string& group, const std::string& text, AIMenuItemOption options = 1) {
    // The data borrows the characters of group, which stay alive because the parameter outlives
    // the call. The joined key below is a temporary that lasts until the end of the AddMenuItem
    // expression.
    AIPlatformAddMenuItemDataUS data{group.c_str(), ai::UnicodeString(text, kAIUTF8CharacterEncoding)};
    AIMenuItemHandle item = nullptr;
    // This is EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. After a refused call the test goes on with whatever item holds, so tests
    // that need the handle check it for null themselves.
    EXPECT_EQ(suite->AddMenuItem(plugin, (group + " " + text).c_str(), &data, options, &item), kNoErr);
    return item;
  }

  std::string textOf(AIMenuItemHandle item) {
    ai::UnicodeString text;
    EXPECT_EQ(suite->GetItemText(item, text), kNoErr);
    return vhost::stringText(text);
  }

  const AIMenuSuite* suite = acquire<AIMenuSuite>(kAIMenuSuite, kAIMenuSuiteVersion);
  vhost::Menus& menus = vhost::Menus::instance();
  SPPluginRef plugin = nullptr;
};

TEST_F(AIMenuTest, TheHostsOwnGroupsAreThereByName) {
  ai_int32 count = 0;
  ASSERT_EQ(suite->CountMenuGroups(&count), kNoErr);
  // With nothing added by a plug-in there are 95 groups. Other tests build on this number: one
  // added group makes 96, and it is found at index 95.
  EXPECT_EQ(count, 95);
  std::vector<std::string> names;
  for (ai_int32 index = 0; index < count; ++index) {
    AIMenuGroup group = nullptr;
    const char* name = nullptr;
    // Both calls are fatal on failure, because name would still be null and making a std::string
    // from a null pointer is undefined.
    ASSERT_EQ(suite->GetNthMenuGroup(index, &group), kNoErr);
    ASSERT_EQ(suite->GetMenuGroupName(group, &name), kNoErr);
    names.push_back(name);
  }
  // Counting to exactly 1 checks two things at once: 0 would mean the group is missing, 2 that the
  // host lists the same name twice.
  for (const char* wanted : {"Object Utilities", "About", "Preferences", "SelectExternal", "Type Plugins1",
                             "AIEdit Colors SubMenu Group", "WorkspacesPresetsMenuGroup"})
    EXPECT_EQ(std::count(names.begin(), names.end(), wanted), 1) << wanted;
  AIMenuGroup group = nullptr;
  // Valid indices run from 0 to count - 1, so count itself, here 95, is the first one past the
  // end. Both ends of the range are tried.
  EXPECT_EQ(suite->GetNthMenuGroup(count, &group), kSPBadParameterError);
  EXPECT_EQ(suite->GetNthMenuGroup(-1, &group), kSPBadParameterError);
}

TEST_F(AIMenuTest, AnItemKeepsItsKeyGroupTextAndOptions) {
  // The helper makes the key "Object Utilities Vorlane..." from the group, a space and the text.
  // Key and shown text are thus different strings, and a mix-up between them would show in the
  // next checks.
  AIMenuItemHandle item = add("Object Utilities", "Vorlane...");
  ASSERT_NE(item, nullptr);
  const char* name = nullptr;
  ASSERT_EQ(suite->GetMenuItemName(item, &name), kNoErr);
  EXPECT_STREQ(name, "Object Utilities Vorlane...");
  EXPECT_EQ(textOf(item), "Vorlane...");
  AIMenuItemOption options = 0;
  ASSERT_EQ(suite->GetMenuItemOptions(item, &options), kNoErr);
  // The options argument was left out, so this is the helper's default of 1 read back.
  EXPECT_EQ(options, kMenuItemWantsUpdateOption);
  AIMenuGroup group = nullptr;
  ASSERT_EQ(suite->GetItemMenuGroup(item, &group), kNoErr);
  // Groups are compared by handle, not by name: the suite has to hand out the very object the
  // host's record holds.
  EXPECT_EQ(group, menus.groupNamed("Object Utilities"));
  ai_int32 count = 0;
  ASSERT_EQ(suite->CountMenuItems(&count), kNoErr);
  EXPECT_EQ(count, 1);
  AIMenuItemHandle nth = nullptr;
  ASSERT_EQ(suite->GetNthMenuItem(0, &nth), kNoErr);
  EXPECT_EQ(nth, item);

  // The three escaped bytes are an en dash in UTF-8, so the text must survive beyond ASCII. The
  // space after \x93 is needed: a hex escape takes in every hex digit that follows, and the "a" of
  // "again" is one.
  ASSERT_EQ(suite->SetItemText(item, ai::UnicodeString("Vorlane \xE2\x80\x93 again", kAIUTF8CharacterEncoding)),
            kNoErr);
  EXPECT_EQ(textOf(item), "Vorlane \xE2\x80\x93 again");
  ASSERT_EQ(suite->GetMenuItemName(item, &name), kNoErr);
  EXPECT_STREQ(name, "Object Utilities Vorlane...");  // the key stays
}

TEST_F(AIMenuTest, EnabledAndCheckedStatesAreTheItemsOwn) {
  AIMenuItemHandle first = add("Object Utilities", "First");
  AIMenuItemHandle second = add("Object Utilities", "Second");
  // Starting at -1, which is neither state, shows that the host wrote the flag and did not just
  // return kNoErr.
  ai_int32 flag = -1;
  ASSERT_EQ(suite->IsItemEnabled(first, &flag), kNoErr);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(suite->IsItemChecked(first, &flag), kNoErr);
  EXPECT_EQ(flag, 0);
  // Both states of the first item are changed before either is read, so a host that kept them in
  // one place would be caught. The second item must still read enabled and unchecked, which rules
  // out state shared between items.
  ASSERT_EQ(suite->DisableItem(first), kNoErr);
  ASSERT_EQ(suite->CheckItem(first, 1), kNoErr);
  ASSERT_EQ(suite->IsItemEnabled(first, &flag), kNoErr);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(suite->IsItemChecked(first, &flag), kNoErr);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(suite->IsItemEnabled(second, &flag), kNoErr);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(suite->IsItemChecked(second, &flag), kNoErr);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(suite->EnableItem(first), kNoErr);
  ASSERT_EQ(suite->CheckItem(first, 0), kNoErr);
  ASSERT_EQ(suite->IsItemEnabled(first, &flag), kNoErr);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(suite->IsItemChecked(first, &flag), kNoErr);
  EXPECT_EQ(flag, 0);
}

TEST_F(AIMenuTest, AddingIsRefusedForATakenKeyAnUnknownGroupOrAnotherPlugin) {
  ASSERT_NE(add("Object Utilities", "Vorlane..."), nullptr);
  // Each row has one fault and is otherwise acceptable, so a refusal can be traced to that fault.
  // The what text is used only to label a failure.
  struct Row {
    const char* what;
    SPPluginRef plugin;
    const char* key;
    const char* group;
  };
  // This object has a real address but was not loaded by the host. Its refusal therefore shows
  // more than a test for null: the host has to tell its own plug-in from others.
  SPPlugin stranger;
  for (const Row& row : {Row{"taken key", plugin, "Object Utilities Vorlane...", "Object Utilities"},
                         Row{"unknown group", plugin, "Nowhere X", "Nowhere"},
                         Row{"lower-case group", plugin, "object utilities X", "object utilities"},
                         Row{"empty key", plugin, "", "Object Utilities"},
                         Row{"another plug-in", &stranger, "Object Utilities Y", "Object Utilities"}}) {
    SCOPED_TRACE(row.what);
    AIPlatformAddMenuItemDataUS data{row.group, ai::UnicodeString("X", kAIUTF8CharacterEncoding)};
    AIMenuItemHandle item = nullptr;
    EXPECT_EQ(suite->AddMenuItem(row.plugin, row.key, &data, 1, &item), kSPBadParameterError);
    EXPECT_EQ(item, nullptr);
  }
  // The one item left is the one added at the top to take the key. The five refused calls must not
  // have left a partly made item behind.
  EXPECT_EQ(menus.items().size(), 1u);
}

TEST_F(AIMenuTest, ARemovedItemIsGoneAndItsKeyFreeAgain) {
  AIMenuItemHandle item = add("Object Utilities", "Vorlane...");
  // The handle is kept after the removal on purpose. The four calls below pass it on, and the host
  // has to answer each with an error instead of treating it as a live item.
  ASSERT_EQ(suite->RemoveMenuItem(item), kNoErr);
  EXPECT_TRUE(menus.items().empty());
  ai_int32 flag = 0;
  EXPECT_EQ(suite->IsItemEnabled(item, &flag), kSPBadParameterError);
  EXPECT_EQ(suite->EnableItem(item), kSPBadParameterError);
  EXPECT_EQ(suite->RemoveMenuItem(item), kSPBadParameterError);
  ai::UnicodeString text;
  EXPECT_EQ(suite->GetItemText(item, text), kSPBadParameterError);
  AIMenuItemHandle again = add("Object Utilities", "Vorlane...");
  EXPECT_NE(again, nullptr);
  // The new item has the same key but must have another handle. Otherwise code still holding the
  // old handle would silently act on the new item.
  EXPECT_NE(again, item);
}

TEST_F(AIMenuTest, GroupOptionsAreKeptPerGroup) {
  AIMenuGroup about = menus.groupNamed("About");
  AIMenuGroup prefs = menus.groupNamed("Preferences");
  // Only one of two groups is changed. The other must still read 0, and since the variable holds 5
  // from the read before, that 0 has to come from the host.
  ASSERT_EQ(suite->SetMenuGroupOptions(about, 5), kNoErr);
  AIMenuGroupOption options = -1;
  ASSERT_EQ(suite->GetMenuGroupOptions(about, &options), kNoErr);
  EXPECT_EQ(options, 5);
  ASSERT_EQ(suite->GetMenuGroupOptions(prefs, &options), kNoErr);
  EXPECT_EQ(options, 0);
  const char* name = nullptr;
  EXPECT_EQ(suite->GetMenuGroupName(nullptr, &name), kSPBadParameterError);
}

TEST_F(AIMenuTest, ASubmenuGroupHangsBehindItsHeaderItem) {
  // The header is an ordinary item and has to exist first, because the submenu group is made by
  // passing its handle.
  AIMenuItemHandle header = add("About", "Kelmore Plugins");
  AIMenuGroup group = nullptr;
  ASSERT_EQ(suite->AddMenuGroupAsSubMenu("About Kelmore Plugins", 1, header, &group), kNoErr);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(menus.groupNamed("About Kelmore Plugins"), group);
  // The link is checked in both directions: from the header item to its group, and from the group
  // back to the header.
  EXPECT_EQ(menus.groupHeadedBy(header), group);
  EXPECT_EQ(group->header, header);
  // The call names no menu, only the header item. The group therefore gets its menu from where
  // that item sits, which is the "About" group in "Help".
  EXPECT_EQ(group->menu, "Help");
  AIMenuGroupOption options = 0;
  ASSERT_EQ(suite->GetMenuGroupOptions(group, &options), kNoErr);
  EXPECT_EQ(options, 1);
  const char* name = nullptr;
  ASSERT_EQ(suite->GetMenuGroupName(group, &name), kNoErr);
  EXPECT_STREQ(name, "About Kelmore Plugins");
  ai_int32 count = 0;
  ASSERT_EQ(suite->CountMenuGroups(&count), kNoErr);
  EXPECT_EQ(count, 96);
  AIMenuGroup last = nullptr;
  // With 96 groups the last index is 95, so a new group goes to the end and the indices of the
  // host's groups do not shift.
  ASSERT_EQ(suite->GetNthMenuGroup(95, &last), kNoErr);
  EXPECT_EQ(last, group);

  // Its items are added by its name and chosen there.
  AIMenuItemHandle inside = add("About Kelmore Plugins", "Vorlane...");
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->group, group);
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  ASSERT_TRUE(menus.choose("About Kelmore Plugins", "Vorlane...", chosen, problem)) << problem;
  EXPECT_EQ(chosen, inside);
}

// The user names a submenu by the text its header item shows, or by the
// group's name; a text that several submenus show names none of them, and
// a group's name comes first.
TEST_F(AIMenuTest, ASubmenuIsFoundByItsNameOrByTheTextOfItsHeader) {
  AIMenuGroup about = nullptr, prefs = nullptr;
  // The group's name "About Group" differs from the header's text "Kelmore Plugins", so the two
  // lookups below really take different routes to the same group.
  ASSERT_EQ(suite->AddMenuGroupAsSubMenu("About Group", 0, add("About", "Kelmore Plugins"), &about), kNoErr);
  EXPECT_EQ(menus.groupAsShown("Kelmore Plugins"), about);
  EXPECT_EQ(menus.groupAsShown("About Group"), about);
  EXPECT_EQ(menus.groupAsShown("Object Utilities"), menus.groupNamed("Object Utilities"));
  EXPECT_EQ(menus.groupAsShown("Nothing Shows This"), nullptr);

  // From here on two headers show "Kelmore Plugins". The lookup must answer null and not pick the
  // first match, while each group can still be reached by its own name.
  ASSERT_EQ(suite->AddMenuGroupAsSubMenu("Preferences Group", 0, add("Preferences", "Kelmore Plugins"), &prefs),
            kNoErr);
  EXPECT_EQ(menus.groupAsShown("Kelmore Plugins"), nullptr) << "two submenus show it";
  EXPECT_EQ(menus.groupAsShown("Preferences Group"), prefs);

  // An item heading a submenu whose text is also a group's name.
  AIMenuGroup shadowed = nullptr;
  ASSERT_EQ(suite->AddMenuGroupAsSubMenu("Shadowed", 0, add("Edit", "Object Utilities"), &shadowed), kNoErr);
  EXPECT_EQ(menus.groupAsShown("Object Utilities"), menus.groupNamed("Object Utilities"));

  // A removed header no longer names its submenu.
  AIMenuItemHandle header = add("Edit", "Gone Soon");
  AIMenuGroup orphan = nullptr;
  ASSERT_EQ(suite->AddMenuGroupAsSubMenu("Orphan", 0, header, &orphan), kNoErr);
  EXPECT_EQ(menus.groupAsShown("Gone Soon"), orphan);
  // The item is removed directly in the host's record, not through the suite. The lookup just
  // before shows that the text did lead to the group until this point.
  menus.removeItem(header);
  EXPECT_EQ(menus.groupAsShown("Gone Soon"), nullptr);
}

TEST_F(AIMenuTest, AGroupPlacedNearGoesIntoItsNeighboursMenu) {
  AIMenuGroup group = nullptr;
  // The neighbour is given by name and kept by name in near, while the menu is taken over from it:
  // "Preferences" sits in "Edit", so the new group does too. A null header tells such a group from
  // a submenu.
  ASSERT_EQ(suite->AddMenuGroup("Preferences Kelmore", 17, "Preferences", &group), kNoErr);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->near, "Preferences");
  EXPECT_EQ(group->menu, "Edit");
  EXPECT_EQ(group->header, nullptr);
  EXPECT_EQ(group->options, 17);
  EXPECT_EQ(menus.groupNamed("Preferences Kelmore"), group);
}

TEST_F(AIMenuTest, AddingAGroupIsRefusedForATakenNameOrAMissingItemOrNeighbour) {
  AIMenuItemHandle header = add("About", "Kelmore Plugins");
  AIMenuItemHandle removed = add("About", "Gone");
  ASSERT_EQ(suite->RemoveMenuItem(removed), kNoErr);
  AIMenuGroup group = nullptr;
  // This call prepares two of the rows below: it takes the name "About Kelmore Plugins" and makes
  // header an item that already heads a group.
  ASSERT_EQ(suite->AddMenuGroupAsSubMenu("About Kelmore Plugins", 0, header, &group), kNoErr);
  struct Row {
    const char* what;
    const char* name;
    AIMenuItemHandle header;  // null: placed near `near`
    const char* near;
  };
  for (const Row& row : {Row{"a host group's name", "Edit", nullptr, "About"},
                         Row{"a taken name", "About Kelmore Plugins", nullptr, "About"},
                         Row{"a header item heading a group", "Other", header, nullptr},
                         Row{"a removed header item", "Other", removed, nullptr},
                         Row{"no header item", "Other", nullptr, nullptr},
                         Row{"an unknown neighbour", "Other", nullptr, "Nowhere"},
                         Row{"an empty name", "", nullptr, "About"}}) {
    SCOPED_TRACE(row.what);
    AIMenuGroup refused = nullptr;
    // A null near selects AddMenuGroupAsSubMenu, so the row without a header item passes a null
    // header to that call. Rows with a neighbour ignore their header field.
    const AIErr error = row.near ? suite->AddMenuGroup(row.name, 0, row.near, &refused)
                                 : suite->AddMenuGroupAsSubMenu(row.name, 0, row.header, &refused);
    EXPECT_EQ(error, kSPBadParameterError);
    EXPECT_EQ(refused, nullptr);
  }
  // The host's 95 groups and the one submenu made above give 96, so none of the seven refused
  // calls added a group.
  EXPECT_EQ(menus.groups().size(), 96u);
}

TEST_F(AIMenuTest, APluginsGroupsGoWhenItIsUnloadedAndAtReset) {
  AIMenuItemHandle header = add("About", "Kelmore Plugins");
  AIMenuGroup group = nullptr;
  ASSERT_EQ(suite->AddMenuGroupAsSubMenu("About Kelmore Plugins", 0, header, &group), kNoErr);
  // Unloading leaves group pointing to something the host no longer knows. The checks below use it
  // only as a handle, and the count must fall from 96 back to 95 so that the host's own groups are
  // kept.
  host.unloadPlugin();
  EXPECT_FALSE(menus.isGroup(group));
  EXPECT_EQ(menus.groupNamed("About Kelmore Plugins"), nullptr);
  EXPECT_EQ(menus.groups().size(), 95u);
  const char* name = nullptr;
  EXPECT_EQ(suite->GetMenuGroupName(group, &name), kSPBadParameterError);
}

TEST_F(AIMenuTest, InjectedFailuresAndNullAnswersReachTheCaller) {
  // The 0 is the position of AddMenuItem in the suite's function table, and the failure ends after
  // one call: the same add succeeds a few lines below.
  host.failFunction(kAIMenuSuite, kAIMenuSuiteVersion, 0, kInjected, 1);
  AIPlatformAddMenuItemDataUS data{"Object Utilities", ai::UnicodeString("X", kAIUTF8CharacterEncoding)};
  AIMenuItemHandle item = nullptr;
  EXPECT_EQ(suite->AddMenuItem(plugin, "Object Utilities X", &data, 1, &item), kInjected);
  EXPECT_EQ(item, nullptr);
  EXPECT_TRUE(menus.items().empty());
  item = add("Object Utilities", "X");
  // Here the call reports success but hands back null, a case the caller must check for
  // separately. Position 17 is GetItemMenuGroup, and group starts as a real group so that the null
  // is seen to be written.
  host.answerNull(kAIMenuSuite, kAIMenuSuiteVersion, 17, 1);
  AIMenuGroup group = menus.groupNamed("About");
  EXPECT_EQ(suite->GetItemMenuGroup(item, &group), kNoErr);
  EXPECT_EQ(group, nullptr);
  EXPECT_TRUE(host.wasCalled(kAIMenuSuite, kAIMenuSuiteVersion, 17));
}

// --- The user choosing items -------------------------------------------------------

TEST_F(AIMenuTest, ChoosingShowsTheGroupThenSendsGoForTheItem) {
  add("Object Utilities", "First");
  add("Object Utilities", "-", kMenuItemIsSeparator);
  add("Object Utilities", "Second");
  // This item has no options and so gets no update message, and neither does the separator above.
  // "Elsewhere" below does want updates, but its group is not the one being shown.
  add("Object Utilities", "Quiet", kMenuItemNoOptions);
  add("Edit", "Elsewhere");
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  // An empty group name searches all groups for the text. The group of the item found is then
  // shown, which sends the updates before the go message.
  ASSERT_TRUE(menus.choose("", "Second", chosen, problem)) << problem;
  EXPECT_EQ(textOf(chosen), "Second");
  // Only the items of the group that want updates hear of it.
  EXPECT_EQ(menus.sent(), (Strings{"AI Update Object Utilities First", "AI Update Object Utilities Second",
                                   "AI Go Object Utilities Second"}));
  menus.clearSent();
  ASSERT_TRUE(menus.choose("Edit", "Elsewhere", chosen, problem)) << problem;
  EXPECT_EQ(menus.sent(), (Strings{"AI Update Edit Elsewhere", "AI Go Edit Elsewhere"}));
}

TEST_F(AIMenuTest, ItemsThatCannotBeChosenAreReported) {
  add("Object Utilities", "Twice");
  add("Edit", "Twice");
  AIMenuItemHandle disabled = add("Object Utilities", "Off");
  ASSERT_EQ(suite->DisableItem(disabled), kNoErr);
  add("Object Utilities", "-", kMenuItemIsSeparator);
  // An empty group means the user gave only the item's text. The expected problem is compared word
  // for word, so a change to the host's messages has to be made here too.
  struct Row {
    const char* group;
    const char* text;
    const char* problem;
  };
  // "Nowhere" and "Select" fail differently: the first is not a group at all, the second is a
  // group without such an item. The last row shows that a separator cannot be chosen by the "-" it
  // was added with.
  for (const Row& row :
       {Row{"", "Missing", "no menu item \"Missing\""},
        Row{"Nowhere", "Twice", "no menu group \"Nowhere\""},
        Row{"Select", "Twice", "no menu item \"Select>Twice\""},
        Row{"", "Twice",
            "more than one menu item \"Twice\" (\"Object Utilities>Twice\", \"Edit>Twice\"); name its group as "
            "GROUP>TEXT"},
        Row{"Object Utilities", "Off", "menu item \"Object Utilities>Off\" is disabled"},
        Row{"", "-", "no menu item \"-\""}}) {
    SCOPED_TRACE(std::string(row.group) + ">" + row.text);
    AIMenuItemHandle chosen = nullptr;
    std::string problem;
    EXPECT_FALSE(menus.choose(row.group, row.text, chosen, problem));
    EXPECT_EQ(problem, row.problem);
    EXPECT_EQ(chosen, nullptr);
  }
  // The disabled item's group was shown; nothing was chosen.
  for (const std::string& sent : menus.sent()) EXPECT_EQ(sent.rfind("AI Go", 0), std::string::npos) << sent;
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  // Naming the group settles the same text that was ambiguous above, so the earlier failures left
  // nothing behind that blocks a valid choice.
  EXPECT_TRUE(menus.choose("Edit", "Twice", chosen, problem)) << problem;
}

TEST_F(AIMenuTest, UnloadingThePluginTakesItsItemsAway) {
  add("Object Utilities", "Vorlane...");
  // The items belong to the plug-in that added them, so the host has to drop them without any
  // RemoveMenuItem call.
  host.unloadPlugin();
  EXPECT_TRUE(menus.items().empty());
}

}  // namespace
