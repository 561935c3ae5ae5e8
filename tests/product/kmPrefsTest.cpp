// The shell's preferences in the host: the preferences folder and file, the
// first-run welcome, the shared "Kelmore Plugins" submenu and the messages
// of start-up shown together 30 seconds after start-up.

#include <gtest/gtest.h>
#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kmGlobals.h"
#include "kmPrefs.h"
#include "qdncoreDate.h"
#include "qdnTestSupport.h"
#include "vhApplication.h"
#include "vhDialogs.h"
#include "vhLoop.h"
#include "vhMenus.h"
#include "vhRefusedAllocations.h"
#include "vorlPlugin.h"
#include "vorlProductHost.h"

namespace {

using vorltest::documentWith;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

const char kWelcome[] =
    "Welcome to Vorlane! \n\nPlease note that the plugin's About Box has buttons for online documentation and "
    "support.";

class ShellPrefs : public vorltest::ProductInHost {
 protected:
  void TearDown() override {
    ProductInHost::TearDown();
    vhost::Application::instance().setUIScale(1.0);
  }

  static std::string appData() { return winauto::localAppDataFolder(); }
  static std::string folder() { return appData() + "/Kelmore/Vorlane 23"; }
  static std::string file() { return folder() + "/Preferences"; }
  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void write(const std::string& text) {
    fs::create_directories(folder());
    std::ofstream(file(), std::ios::binary) << text;
  }
  // Whether the file holds `member` ("key":value as written).
  static bool holds(const std::string& member) { return contents(file()).find(member) != std::string::npos; }
  static std::string today() { return qdn::core::Date::current().format("Y-m-d"); }

  static void advance(uint64_t ms) { vhost::Loop::instance().advance(ms); }
  // The deferred-alert dialog when it is shown; null otherwise.
  static HWND shownAlertDialog() {
    for (HWND dialog : winauto::findWindows("#32770", "Vorlane"))
      if (::IsWindowVisible(dialog)) return dialog;
    return nullptr;
  }
  // The text view's text, its line ends as "\n".
  static std::string dialogText(HWND dialog) {
    winauto::WindowInfo info;
    HWND view = winauto::findControl(dialog, "Edit");
    if (!view || !winauto::windowInfo(view, info)) return "(no text view)";
    std::string text = info.text;
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }
  // The items of the live group with that host name.
  static std::vector<std::string> itemsOf(const std::string& group) {
    std::vector<std::string> texts;
    for (AIMenuItemHandle item : vhost::Menus::instance().items())
      if (item->group && item->group->name == group) texts.push_back(item->text);
    return texts;
  }
  // The host names of the live submenus of the Preferences group headed by
  // an item showing `text`.
  static std::vector<std::string> preferencesSubmenus(const std::string& text) {
    std::vector<std::string> names;
    for (AIMenuGroup group : vhost::Menus::instance().groups())
      if (!group->removed && group->header && group->header->text == text && group->header->group &&
          group->header->group->name == "Preferences")
        names.push_back(group->name);
    return names;
  }
};

TEST_F(ShellPrefs, FirstStartWritesTheDefaultsAndWelcomesThirtySecondsLater) {
  launch();
  ASSERT_TRUE(fs::is_directory(folder()));
  // The folder is its owner's alone.
  EXPECT_EQ(winauto::accessListMode(winauto::folderAccessList(folder())), 0700)
      << winauto::folderAccessList(folder());
  EXPECT_TRUE(holds("\"vCheckDue\":\"" + today() + "\"")) << contents(file());
  for (const char* member :
       {"\"vCheckFreq\":30", "\"autoVCheck\":true", "\"serialReport\":true", "\"skipLockedHidden\":false"})
    EXPECT_TRUE(holds(member)) << member << " in " << contents(file());

  // The product's item in its own "Kelmore Plugins" submenu.
  const std::vector<std::string> submenus = preferencesSubmenus("Kelmore Plugins");
  ASSERT_EQ(submenus.size(), 1u);
  EXPECT_EQ(itemsOf(submenus.front()), Lines{"Vorlane..."});

  advance(29900);
  EXPECT_EQ(shownAlertDialog(), nullptr);
  advance(100);
  HWND dialog = shownAlertDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialogText(dialog), kWelcome);
  EXPECT_EQ(alerts(), Lines{}) << "shown in the floating dialog, not in an alert";

  HWND ok = winauto::findControl(dialog, "Button", "OK");
  ASSERT_NE(ok, nullptr);
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(ok, info));
  EXPECT_EQ(info.rect.left, 230);
  EXPECT_EQ(info.rect.top, 170);
  ASSERT_TRUE(winauto::click(ok));
  vhost::Loop::instance().pump();
  EXPECT_EQ(shownAlertDialog(), nullptr) << "OK hides it";
  ASSERT_TRUE(quit());

  // The second start greets nobody.
  events.clear();
  launch();
  advance(30000);
  EXPECT_EQ(shownAlertDialog(), nullptr);
  EXPECT_EQ(alerts(), Lines{});
}

TEST_F(ShellPrefs, PicturesOfTheWelcomeAtUIScales1And2) {
  const fs::path pictures = qdntest::screenshots();
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    fs::remove_all(appData() + "/Kelmore");
    vhost::Application::instance().setUIScale(scale);
    launch();
    advance(30000);
    HWND dialog = shownAlertDialog();
    ASSERT_NE(dialog, nullptr);
    winauto::WindowInfo info;
    ASSERT_TRUE(winauto::windowInfo(winauto::findControl(dialog, "Button", "OK"), info));
    EXPECT_EQ(info.rect.left, 230 * scale);
    EXPECT_EQ(info.rect.top, 170 * scale);
    winauto::paintWindows(dialog);
    const std::string png = (pictures / ("vorlane-welcome-scale" + std::to_string(scale) + ".png")).string();
    EXPECT_TRUE(winauto::saveWindowPng(dialog, png));
    ASSERT_TRUE(quit());
  }
}

TEST_F(ShellPrefs, TheOptionsInTheFileRuleTheSearch) {
  write(R"({"Prefs": {"serialReport": false, "skipLockedHidden": true}})");
  launch();
  EXPECT_FALSE(gGlobals.serialReport);
  EXPECT_TRUE(gGlobals.skipLockedHidden);
  open(documentWith("Mixed", {{"A", 20, 5, false, false},
                              {"Locked", 20, 5, true, false},
                              {"B", 20, 5, false, false},
                              {"Hidden", 20, 5, false, true},
                              {"Fits", 5, 10, false, false}}));
  events.clear();
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(selection(), "A, B");
  EXPECT_EQ(state("Locked"), "selected=0 locked=1 hidden=0");
  EXPECT_EQ(state("Hidden"), "selected=0 locked=0 hidden=1");
  EXPECT_EQ(alerts(), Lines{"alert: This document contains text frames with overflow text!"});
}

// What a start keeps of the file it finds.
struct FileCase {
  const char* name;
  const char* text;  // null: no file
  bool setAside;     // kept as "Preferences.unreadable"
  const char* serialReport;
};

TEST_F(ShellPrefs, WhatAStartKeepsOfTheFileItFinds) {
  // Nested deeper than the reader takes: indented by depth, its pretty form
  // would run to gigabytes at every save.
  const std::string deep =
      R"({"Prefs": {"junk": )" + std::string(30000, '[') + std::string(30000, ']') + R"(, "serialReport": false}})";
  const FileCase cases[] = {
      {"missing", nullptr, false, "\"serialReport\":true"},
      {"empty", "", true, "\"serialReport\":true"},
      {"not JSON", "{serialReport: no", true, "\"serialReport\":true"},
      {"nested too deep", deep.c_str(), true, "\"serialReport\":true"},
      // The start's save writes the option as the Boolean it is in place of
      // the text.
      {"a text for a Boolean", R"({"Prefs": {"serialReport": "yes", "vCheckFreq": 45}})", false,
       "\"serialReport\":true"},
      // A "Prefs" that is no dictionary could keep no value.
      {"a Prefs that is a number", R"({"Prefs": 5})", true, "\"serialReport\":true"},
      {"a Prefs that is an array", R"({"Prefs": []})", true, "\"serialReport\":true"},
      // A due date that is no date (a stray byte before five digits) reads
      // as no date: the check is due.
      {"a due date that is no date", R"({"Prefs": {"vCheckDue": "2024-01-$12345"}})", false,
       "\"serialReport\":true"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(appData() + "/Kelmore");
    if (c.text) write(c.text);
    launch();
    EXPECT_TRUE(gGlobals.serialReport) << "a value that is no Boolean reads as the default";
    EXPECT_EQ(fs::exists(folder() + "/Preferences.unreadable"), c.setAside);
    if (c.setAside) {
      EXPECT_EQ(contents(folder() + "/Preferences.unreadable"), c.text);
    }
    EXPECT_TRUE(holds(c.serialReport)) << contents(file());
    EXPECT_TRUE(holds(std::string("\"vCheckFreq\":") + (std::string(c.name) == "a text for a Boolean" ? "45" : "30")));
    for (const std::string& held : gGlobals.deferredAlerts)
      EXPECT_EQ(held.find("error saving"), std::string::npos) << held;
    // Each save of the product writes the file twice (the shell's values,
    // then the product's): once at start-up, four times when quitting.
    EXPECT_TRUE(holds("\"SaveCount\":2")) << contents(file());
    ASSERT_TRUE(quit());
    EXPECT_TRUE(holds("\"SaveCount\":10")) << contents(file());
    EXPECT_LT(fs::file_size(file()), 4096u);
    events.clear();
  }
}

// Values of another kind than the product's under its five keys (or null):
// the start's save writes the values in use over them, so that what the
// file holds is what the product does, and a choice made later is kept.
struct OtherKindCase {
  const char* name;
  const char* checkDue;
  const char* checkFrequency;
  const char* autoCheck;
  const char* serialReport;
  const char* skipLockedHidden;
};

TEST_F(ShellPrefs, ValuesOfAnotherKindOrNullAreReplacedByTheValuesInUse) {
  const OtherKindCase cases[] = {
      {"texts (a number for the date)", "5", R"("45")", R"("no")", R"("no")", R"("yes")"},
      {"Booleans and numbers", "true", "true", "0", "0", "1"},
      {"arrays", R"(["2099-01-01"])", "[45]", "[false]", "[false]", "[true]"},
      {"objects", R"({"d": "2099-01-01"})", R"({"n": 45})", R"({"b": false})", R"({"b": false})", R"({"b": true})"},
      {"nulls", "null", "null", "null", "null", "null"},
  };
  for (const OtherKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(appData() + "/Kelmore");
    write(std::string(R"({"Prefs": {"vCheckDue": )") + c.checkDue + R"(, "vCheckFreq": )" + c.checkFrequency +
          R"(, "autoVCheck": )" + c.autoCheck + R"(, "serialReport": )" + c.serialReport +
          R"(, "skipLockedHidden": )" + c.skipLockedHidden + "}}");
    launch();
    EXPECT_EQ(vorl::gPrefs->nextCheckDate(), today());
    EXPECT_EQ(vorl::gPrefs->checkInterval(), 30);
    EXPECT_TRUE(gGlobals.serialReport);
    EXPECT_FALSE(gGlobals.skipLockedHidden);
    for (const std::string& member : {"\"vCheckDue\":\"" + today() + "\"", std::string("\"vCheckFreq\":30"),
                                      std::string("\"autoVCheck\":true"), std::string("\"serialReport\":true"),
                                      std::string("\"skipLockedHidden\":false")})
      EXPECT_TRUE(holds(member)) << member << " in " << contents(file());
    // A choice made now is what the file keeps.
    gGlobals.serialReport = false;
    ASSERT_TRUE(quit());
    EXPECT_TRUE(holds("\"serialReport\":false")) << contents(file());
    EXPECT_FALSE(fs::exists(folder() + "/Preferences.unreadable"));
    events.clear();
  }
}

// An interval stored past the 32-bit range is held at the range's edge on
// its side, never wrapped to the other: the clamp to 1..180 then gives what
// it gives for the number stored.
TEST_F(ShellPrefs, AnIntervalPastThe32BitRangeIsHeldAtItsEdgeNotWrapped) {
  struct Row {
    const char* stored;
    int32_t interval;
  };
  const Row rows[] = {{"2147483647", 2147483647},           {"2147483648", 2147483647},
                      {"2147483649", 2147483647},           {"9223372036854775807", 2147483647},
                      {"-2147483649", -2147483647},         {"-9223372036854775808", -2147483647},
                      {"45", 45}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    fs::remove_all(appData() + "/Kelmore");
    write(std::string(R"({"Prefs": {"vCheckDue": "2099-01-01", "vCheckFreq": )") + row.stored + "}}");
    launch();
    EXPECT_EQ(vorl::gPrefs->checkInterval(), row.interval);
    ASSERT_TRUE(quit());
    EXPECT_TRUE(holds("\"vCheckFreq\":" + std::to_string(row.interval) + "\r")) << contents(file());
    events.clear();
  }
}

// A run killed while it saved left its temporary file beside the
// preferences; the next start removes it.
TEST_F(ShellPrefs, AStartRemovesTheTemporaryFilesOfKilledSaves) {
  write(R"({"Prefs": {"serialReport": false}})");
  const std::string stale = folder() + "/qdn1A2B.TMP";
  std::ofstream(stale) << std::string(1 << 20, '\t');
  qdntest::setWrittenAgo(stale, std::chrono::hours(1));
  launch();
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(gGlobals.serialReport) << "the preferences read as they were";
  ASSERT_TRUE(quit());
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder()))
    if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, Lines{"Preferences"});
}

// A file, or a link to nowhere (a drive not mounted), in the maker folder's
// place: every choice of the run would be lost, and that is told once; the
// thing in its place stays as it is and the search runs.
TEST_F(ShellPrefs, AMakerFolderThatCannotBeMadeIsToldOnceAndTheSearchRuns) {
  const std::string maker = appData() + "/Kelmore";
  struct Row {
    const char* what;
    std::function<void()> make;
  };
  const Row rows[] = {
      {"a file", [&] { std::ofstream(maker) << "a file in the folder's place"; }},
      {"a link to nowhere", [&] { fs::create_symlink(appData() + "/nowhere", maker); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove(maker);
    row.make();
    events.clear();
    launch();
    EXPECT_EQ(alerts(), Lines{"alert: Vorlane: There was an error creating the preferences directory. Please report "
                              "this as a bug."});
    EXPECT_TRUE(vorl::gPrefs->path().empty());
    EXPECT_TRUE(gGlobals.serialReport);
    EXPECT_FALSE(gGlobals.skipLockedHidden);
    events.clear();
    open(documentWith("Over", {{"Long", 20, 5, false, false}, {"Also", 20, 5, false, false}}));
    EXPECT_EQ(selection(), "Long");
    EXPECT_EQ(alerts(), Lines{"alert: This document contains text frames with overflow text!"});
    ASSERT_TRUE(quit());
    EXPECT_EQ(alerts(), Lines{"alert: This document contains text frames with overflow text!"}) << "told once";
    if (fs::is_symlink(maker))
      EXPECT_FALSE(fs::exists(appData() + "/nowhere"));
    else
      EXPECT_EQ(contents(maker), "a file in the folder's place");
    EXPECT_FALSE(fs::exists(appData() + "/Preferences")) << "nothing written under another path";
  }
}

// Windows will not name the user's application-data folder: the run would
// lose every choice, and that is told once; the stored file stays as it
// was, and the next run reads the choices in it.
TEST_F(ShellPrefs, AnApplicationDataFolderWindowsWillNotNameIsToldOnceAndTheStoredFileKept) {
  write(R"({"Prefs": {"serialReport": false, "skipLockedHidden": true}})");
  const std::string stored = contents(file());
  struct Cleared {
    ~Cleared() { winauto::clearRefusals(); }
  } cleared;
  ASSERT_TRUE(winauto::refuseCall("SHGetFolderPathW", winauto::RefusalMode::EveryCall));
  launch();
  EXPECT_EQ(alerts(), Lines{"alert: Vorlane: There was an error creating the preferences directory. Please report "
                            "this as a bug."});
  EXPECT_TRUE(vorl::gPrefs->path().empty());
  events.clear();
  open(documentWith("Over", {{"Long", 20, 5, false, false}, {"Also", 20, 5, false, false}}));
  EXPECT_EQ(alerts(), Lines{"alert: This document contains text frames with overflow text!"}) << "the search runs";
  ASSERT_TRUE(quit());
  EXPECT_EQ(alerts(), Lines{"alert: This document contains text frames with overflow text!"}) << "told once";
  winauto::clearRefusals();
  EXPECT_EQ(contents(file()), stored);

  launch();
  EXPECT_FALSE(gGlobals.serialReport);
  EXPECT_TRUE(gGlobals.skipLockedHidden);
}

TEST_F(ShellPrefs, AProductFolderThatCannotBeMadeIsReportedTwice) {
  fs::create_directories(appData() + "/Kelmore");
  // A link to nowhere in the folder's place: the name is taken, yet no
  // folder is there.
  fs::create_symlink(appData() + "/nowhere", folder());
  launch();
  EXPECT_EQ(alerts(),
            (Lines{"alert: Vorlane: There was an error creating the preferences directory. Please report this as a bug.",
                   "alert: Vorlane: There was an error verifying the preferences location. Please report this as a "
                   "bug."}));
  EXPECT_FALSE(fs::exists(folder()));
  EXPECT_TRUE(vorl::gPrefs->path().empty());
  ASSERT_TRUE(quit());
  EXPECT_FALSE(fs::exists(appData() + "/nowhere"));
  EXPECT_FALSE(fs::exists(appData() + "/Kelmore/Preferences")) << "nothing written";
}

TEST_F(ShellPrefs, AnotherPluginsKelmorePluginsGroupIsAdopted) {
  vhost::Menus& menus = vhost::Menus::instance();
  SPPluginRef other = reinterpret_cast<SPPluginRef>(0x5150);
  AIMenuItemHandle header = menus.addItem(other, "Kelmore Plugins", "Preferences", "Kelmore Plugins", 0);
  ASSERT_NE(header, nullptr);
  ASSERT_NE(menus.addSubmenuGroup("Kelmore Plugins", 0, header), nullptr);
  ASSERT_NE(menus.addItem(other, "Other Tool", "Kelmore Plugins", "Other Tool...", 0), nullptr);
  launch();
  EXPECT_EQ(preferencesSubmenus("Kelmore Plugins"), Lines{"Kelmore Plugins"}) << "no second group";
  EXPECT_EQ(itemsOf("Kelmore Plugins"), (Lines{"Other Tool...", "Vorlane..."}));
}

TEST_F(ShellPrefs, AGroupOfThatNameWithoutHeaderIsNotAdopted) {
  // A group placed beside the host's own, without a header item, counts as
  // one of the host's.
  ASSERT_NE(vhost::Menus::instance().addNearGroup("Kelmore Plugins", 0, "Preferences"), nullptr);
  launch();
  EXPECT_EQ(itemsOf("Kelmore Plugins"), Lines{});
}

TEST_F(ShellPrefs, TextsQueuedBeforeTheFlushShareOneDialogAndLaterOnesAreAlerts) {
  launch();  // a first run: the welcome is queued at start-up
  // Queued after the dialog was built: shown all the same.
  vorl::gPrefs->queueAlert("Second text.");
  advance(30000);
  HWND dialog = shownAlertDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialogText(dialog), std::string(kWelcome) + "\n\nSecond text.");
  EXPECT_TRUE(gGlobals.deferredAlerts.empty());
  EXPECT_EQ(alerts(), Lines{});
  vorl::gPrefs->queueAlert("Later text.");
  EXPECT_EQ(alerts(), Lines{"alert: Later text."});
}

// The allocation numbered `failing` (from 1) of those made while
// `counting`, refused as when memory runs out; the host's own work is left
// alone.
std::atomic<bool> counting{false};
std::atomic<long> counted{0};
// The thread the flush runs on: the test's own. Another thread's
// allocations (the drawing libraries' workers) come when they come, and
// counting them would move the points from run to run.
std::atomic<std::thread::id> flushThread;
std::atomic<long> failing{0};

bool refusedInTheFlush(size_t, bool) {
  if (!counting.load() || vhost::HostWork::running() || std::this_thread::get_id() != flushThread.load()) return false;
  return ++counted == failing.load();
}


// The flush with each of its allocations refused in turn: however it ends,
// later notices show at once, and what it could not show shows with the
// next notice, in the dialog made again.
TEST_F(ShellPrefs, AFlushThatFailsLosesNoNoticeAndTheNextOneShowsWhatItHeld) {
  write(R"({"Prefs": {}})");
  launch();
  vhost::setAllocationRefusal(refusedInTheFlush);
  // A start costs a second: some dozen points, every one when
  // QDN_EVERY_POINT is set.
  struct Reset {
    ~Reset() {
      counting = false;
      vhost::setAllocationRefusal(nullptr);
    }
  } reset;
  auto hideDialog = [] {
    if (HWND dialog = shownAlertDialog()) winauto::click(winauto::findControl(dialog, "Button", "OK"));
  };
  // Runs the first flush of a new start with "Held." held back, refusing
  // the allocation `point` (0: none): 0 when nothing failed, 1 when the
  // plug-in told a failure, -1 when the refusal fell in the host's loop.
  auto flush = [&](long point) {
    hideDialog();
    EXPECT_TRUE(quit());
    launch();
    gGlobals.deferredAlerts = {"Held."};
    winauto::clearDebugOutput();
    counted = 0;
    failing = point;
    flushThread = std::this_thread::get_id();
    counting = true;
    bool inTheLoop = false;
    try {
      advance(30000);
    } catch (const std::bad_alloc&) {
      inTheLoop = true;  // the simulated loop's own work, not the plug-in's
    }
    counting = false;
    return inTheLoop ? -1 : winauto::debugOutput().empty() ? 0 : 1;
  };
  ASSERT_EQ(flush(0), 0);
  const long total = counted.load();
  ASSERT_NE(shownAlertDialog(), nullptr);
  const long stride = std::getenv("QDN_EVERY_POINT") ? 1 : std::max(1L, total / 12);
  int failures = 0;
  for (long point = 1; point <= total; point += stride) {
    SCOPED_TRACE("refusing allocation " + std::to_string(point) + " of " + std::to_string(total));
    if (flush(point) < 0) continue;
    events.clear();
    HWND dialog = shownAlertDialog();
    if (dialog && gGlobals.deferredAlerts.empty()) {
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialogText(dialog), "Held.");
      hideDialog();
      vorl::gPrefs->queueAlert("Later.");
      EXPECT_EQ(alerts(), Lines{"alert: Later."});
      continue;
    }
    ++failures;
    vorl::gPrefs->queueAlert("Later.");
    dialog = shownAlertDialog();
    ASSERT_NE(dialog, nullptr) << "the next notice shows what the flush held";
    EXPECT_EQ(dialogText(dialog), "Held.\n\nLater.");
    EXPECT_EQ(alerts(), Lines{});
    EXPECT_TRUE(gGlobals.deferredAlerts.empty());
  }
  EXPECT_GE(failures, 1) << "the flush failed at some of its " << total << " allocations";
  hideDialog();
}

TEST_F(ShellPrefs, NothingQueuedShowsNoDialogAndALaterTextIsAnAlertAtOnce) {
  write(R"({"Prefs": {}})");
  launch();
  advance(30000);
  EXPECT_EQ(shownAlertDialog(), nullptr);
  EXPECT_TRUE(gGlobals.deferredAlertsShown);
  vorl::gPrefs->queueAlert("Now.");
  EXPECT_EQ(alerts(), Lines{"alert: Now."});
}

TEST_F(ShellPrefs, ADisabledProductKeepsNoPreferences) {
  vhost::Application::instance().setHostVersion(31, 0);
  vhost::Application::instance().setPreference("KmVorlane-30", "launchedThisVersion", 2);
  launch();
  EXPECT_EQ(vorl::gPrefs, nullptr);
  advance(30000);
  EXPECT_FALSE(fs::exists(appData() + "/Kelmore"));
  EXPECT_TRUE(vhost::Menus::instance().items().empty());
  EXPECT_EQ(shownAlertDialog(), nullptr);
}

// The maker's shared menu group is looked for among the host's groups (one
// of the maker's products made it first): each host call of the look-up,
// refused in turn, ends it raised or leaves its answer as it was, and the
// group is never made a second time.
TEST_F(ShellPrefs, ASharedMenuGroupIsFoundOrItsRefusalRaisedNeverMadeTwice) {
  launch();
  vhost::Menus& menus = vhost::Menus::instance();
  const std::vector<AIMenuGroup> groups = menus.groups();
  const AIMenuGroup made = menus.groupNamed("Preferences Kelmore Plugins");
  ASSERT_NE(made, nullptr);
  const auto lookUp = [] {
    return km::sharedMenuGroup(qdn::core::BuiltinMenuGroupPreferences, km::kPreferencesGroupName);
  };
  host().clearLog();
  EXPECT_EQ(lookUp().handle(), made);
  const std::vector<std::pair<vhost::SuiteCall, size_t>> called =
      vorltest::calledFunctions([](const vhost::SuiteCall& call) {
        return vhost::Host::answersAnError(call.suite, call.version, call.function);
      });
  ASSERT_FALSE(called.empty());
  const SPErr refused = SPFourCC("FAIL");
  for (const auto& [function, count] : called)
    for (size_t nth = 1; nth <= count; ++nth) {
      SCOPED_TRACE(function.suite + "/" + std::to_string(function.function) + ", call " + std::to_string(nth));
      host().failFunction(function.suite, function.version, function.function, refused, 1,
                          static_cast<int>(nth) - 1);
      try {
        EXPECT_EQ(lookUp().handle(), made) << "made again";
      } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), refused);
      }
      host().clearFailures();
      EXPECT_EQ(menus.groups(), groups);
    }
  ASSERT_TRUE(quit());
}

// Another of the maker's plug-ins made its "Kelmore Plugins" submenu under
// Preferences and its "About Kelmore Plugins" submenu under About before the
// product starts (the host takes a plug-in's menus with it as it quits:
// they are made again for each launch). The product's launch with each read
// of the look-up of those groups' header items (as the host's log of a
// clean launch names them: from the group's name on, through the count and
// the items and names read after it) refused alone: one submenu of each
// name holds both plug-ins' items, or the launch is told as failed; never a
// second submenu of either name, a foreign group taken for one of the
// host's own.
TEST_F(ShellPrefs, AnotherPluginsSharedGroupsAreAdoptedOrTheLaunchToldWhicheverMenuCallIsRefused) {
  vhost::Menus& menus = vhost::Menus::instance();
  struct Shared {
    const char* parent;
    const char* name;
    const char* item;
  };
  const Shared shared[] = {{"Preferences", "Kelmore Plugins", "Other Tool..."},
                           {"About", "About Kelmore Plugins", "About Other Tool..."}};
  const auto makeTheOthers = [&] {
    const SPPluginRef other = reinterpret_cast<SPPluginRef>(0x5150);
    for (const Shared& group : shared) {
      AIMenuItemHandle header = menus.addItem(other, group.name, group.parent, group.name, 0);
      ASSERT_NE(header, nullptr);
      ASSERT_NE(menus.addSubmenuGroup(group.name, 0, header), nullptr);
      ASSERT_NE(menus.addItem(other, std::string(group.name) + " " + group.item, group.name, group.item, 0), nullptr);
    }
  };
  // The live submenus of the group's parent headed by an item showing its
  // name.
  const auto submenusOf = [&](const Shared& group) {
    std::vector<std::string> names;
    for (AIMenuGroup made : menus.groups())
      if (!made->removed && made->header && made->header->text == group.name && made->header->group &&
          made->header->group->name == group.parent)
        names.push_back(made->name);
    return names;
  };
  const auto check = [&](bool told) {
    for (const Shared& group : shared) {
      SCOPED_TRACE(group.name);
      const std::vector<std::string> found = submenusOf(group);
      ASSERT_EQ(found.size(), 1u) << "made a second time";
      if (!told) EXPECT_EQ(itemsOf(found.front()), (Lines{group.item, "Vorlane..."}));
    }
  };
  makeTheOthers();
  std::vector<AIMenuGroup> others;
  for (const Shared& group : shared) others.push_back(menus.groupNamed(group.name));
  menus.watchNameReads(others);
  host().clearLog();
  winauto::clearDebugOutput();
  launch();
  ASSERT_EQ(winauto::debugOutput(), Lines{});
  check(false);
  // Each call of a look-up, with the number of calls of its function before
  // it: the group's name, then the item count, items and their names.
  const std::vector<vhost::SuiteCall> calls = host().calls();
  struct Read {
    vhost::SuiteCall call;
    int before;
  };
  std::vector<Read> reads;
  for (size_t start : menus.nameReadsAt())
    for (size_t at = start; at < calls.size(); ++at) {
      const vhost::SuiteCall& call = calls[at];
      const bool lookUp = call.suite == kAIMenuSuite && (at == start || call.function == 6 || call.function == 7 ||
                                                         call.function == 2);
      if (!lookUp) break;
      const int before = static_cast<int>(std::count(calls.begin(), calls.begin() + static_cast<long>(at), call));
      reads.push_back({call, before});
    }
  ASSERT_TRUE(quit());
  ASSERT_GE(reads.size(), 8u) << "each group's name, count, an item and its name";
  for (const Read& read : reads) {
    SCOPED_TRACE(std::to_string(read.call.function) + " refused after " + std::to_string(read.before));
    makeTheOthers();
    winauto::clearDebugOutput();
    events.clear();
    host().failFunction(read.call.suite, read.call.version, read.call.function, SPFourCC("FAIL"), 1, read.before);
    launch();
    host().clearFailures();
    check(!winauto::debugOutput().empty());
    EXPECT_TRUE(quit());
  }
}

}  // namespace

namespace {

// The preferences dialog, run from "Kelmore Plugins>Vorlane..." and worked
// through the Windows layer.
class PreferencesDialog : public ShellPrefs {
 protected:
  // Chooses the item; `inside` works the dialog once it is up (and must end
  // it).
  void showDialog(std::function<void(HWND)> inside) {
    // A dialog still up after `inside` is cancelled, so that a failure
    // cannot leave the run waiting.
    winauto::setModalHandler([inside](HWND window, int call) {
      if (call == 0)
        inside(window);
      else
        winauto::pressButton(window, "Cancel");
    });
    AIMenuItemHandle chosen = nullptr;
    std::string problem;
    const std::vector<std::string> submenus = preferencesSubmenus("Kelmore Plugins");
    ASSERT_EQ(submenus.size(), 1u);
    EXPECT_TRUE(vhost::Menus::instance().choose(submenus.front(), "Vorlane...", chosen, problem)) << problem;
    // Alerts are recorded and answered again.
    winauto::ModalHandler answer = winauto::modalAnswer("");
    winauto::setModalHandler([this, answer](HWND dialog, int call) {
      if (call == 0) events.push_back("alert: " + vhost::dialogMessage(dialog));
      answer(dialog, call);
    });
  }
  static void click(HWND dialog, const std::string& text) {
    HWND control = winauto::findControl(dialog, "", text);
    ASSERT_NE(control, nullptr) << text;
    ASSERT_TRUE(winauto::click(control));
    vhost::Loop::instance().pump();
  }
  static int stateOf(const qdn::core::Widget& widget) {
    if (auto* box = dynamic_cast<const qdn::core::Checkbox*>(&widget)) return box->state();
    if (auto* radio = dynamic_cast<const qdn::core::RadioButton*>(&widget)) return radio->state();
    return -1;
  }
  // The states of the dialog's check box and radio buttons, by text.
  static std::string states() {
    std::string text;
    for (const auto& widget : vorl::gPrefs->dialog().widgets()) {
      const int state = stateOf(*widget);
      if (state >= 0) text += widget->text() + "=" + std::to_string(state) + " ";
    }
    return text;
  }
};

TEST_F(PreferencesDialog, TheChoiceAcceptedRulesTheSearchAndIsStored) {
  launch();
  std::string shown;
  showDialog([&](HWND dialog) {
    winauto::WindowInfo info;
    winauto::windowInfo(dialog, info);
    EXPECT_EQ(info.text, "Vorlane Preferences");
    shown = states();
    click(dialog, "All at once");
    click(dialog, "Skip locked or hidden items");
    ASSERT_TRUE(winauto::pressButton(dialog, "OK"));
  });
  EXPECT_EQ(shown, "One at a time=1 All at once=0 Skip locked or hidden items=0 ");
  EXPECT_FALSE(gGlobals.serialReport);
  EXPECT_TRUE(gGlobals.skipLockedHidden);
  EXPECT_TRUE(holds("\"serialReport\":false"));
  EXPECT_TRUE(holds("\"skipLockedHidden\":true"));

  open(documentWith("Mixed", {{"A", 20, 5, false, false}, {"Locked", 20, 5, true, false}, {"B", 20, 5, false, false}}));
  ASSERT_TRUE(chooseCommand());
  EXPECT_EQ(selection(), "A, B");
  ASSERT_TRUE(quit());

  // The next start shows what was stored; Cancel changes nothing.
  launch();
  showDialog([&](HWND dialog) {
    shown = states();
    click(dialog, "One at a time");
    EXPECT_EQ(states(), "One at a time=1 All at once=0 Skip locked or hidden items=1 ");
    ASSERT_TRUE(winauto::pressButton(dialog, "Cancel"));
  });
  EXPECT_EQ(shown, "One at a time=0 All at once=1 Skip locked or hidden items=1 ");
  EXPECT_FALSE(gGlobals.serialReport);
  EXPECT_TRUE(holds("\"serialReport\":false"));

  // Enter stores what is shown.
  showDialog([&](HWND dialog) {
    shown = states();
    click(dialog, "Skip locked or hidden items");
    winauto::pressDefault(dialog);
  });
  EXPECT_EQ(shown, "One at a time=0 All at once=1 Skip locked or hidden items=1 ") << "set again from the options";
  EXPECT_FALSE(gGlobals.skipLockedHidden);
  EXPECT_TRUE(holds("\"skipLockedHidden\":false"));
}

// A press inside the "Reporting method:" box, beside its choices, released
// on "All at once" is no click: the choice stays and OK saves it unmoved. A
// press on "All at once" released beside it chooses it, as before.
TEST_F(PreferencesDialog, AReleaseOnAChoiceAfterAPressBesideItMovesNothing) {
  launch();
  // A point beside the choices inside the box, and one on the choice's
  // button.
  const auto beside = [](HWND box) {
    RECT r{};
    ::GetClientRect(box, &r);
    return POINT{r.right - 12, r.bottom / 2};
  };
  const auto on = [](HWND choice) {
    RECT r{};
    ::GetClientRect(choice, &r);
    return POINT{10, r.bottom / 2};
  };
  // Presses in the box (or on the choice) and releases on the choice (or
  // in the box), then OK; answers the states shown before OK.
  const auto pressAndSave = [&](bool onTheBox) {
    std::string shown;
    showDialog([&](HWND dialog) {
      HWND box = winauto::findControl(dialog, "", "Reporting method:");
      HWND allAtOnce = winauto::findControl(dialog, "", "All at once");
      ASSERT_NE(box, nullptr);
      ASSERT_NE(allAtOnce, nullptr);
      const POINT b = beside(box), a = on(allAtOnce);
      ASSERT_TRUE(onTheBox ? winauto::mouseDown(box, b.x, b.y) : winauto::mouseDown(allAtOnce, a.x, a.y));
      ASSERT_TRUE(onTheBox ? winauto::mouseUp(allAtOnce, a.x, a.y) : winauto::mouseUp(box, b.x, b.y));
      vhost::Loop::instance().pump();
      shown = states();
      ASSERT_TRUE(winauto::pressButton(dialog, "OK"));
    });
    return shown;
  };
  EXPECT_EQ(pressAndSave(true), "One at a time=1 All at once=0 Skip locked or hidden items=0 ");
  EXPECT_TRUE(gGlobals.serialReport);
  EXPECT_TRUE(holds("\"serialReport\":true")) << contents(file());

  EXPECT_EQ(pressAndSave(false), "One at a time=0 All at once=1 Skip locked or hidden items=0 ");
  EXPECT_FALSE(gGlobals.serialReport);
  EXPECT_TRUE(holds("\"serialReport\":false"));
}

// Preferences that cannot be saved: the user is told once, in the message
// dialog of start-up, and the file found is left as it was.
struct UnsavableCase {
  const char* name;
  const char* text;       // the file found at start-up
  int setAside;           // files set aside before ("Preferences.unreadable", "-2", ...)
  bool fullDisk;          // no file may grow past 64 bytes
  const char* keptText;   // what the file holds afterwards
  bool readOnly = false;  // the file made read-only before the plug-in starts
};

TEST_F(PreferencesDialog, PreferencesThatCannotBeSavedAreToldOnce) {
  const char* kCannotSave =
      "Vorlane: There was an error saving the preferences file. Changes to the preferences will be lost when the "
      "application quits.";
  const UnsavableCase cases[] = {
      {"a full disk", R"({"Prefs": {}})", 0, true, R"({"Prefs": {}})"},
      // Windows replaces no read-only file: the file stays, mode and all.
      {"a read-only file", R"({"Prefs": {"vCheckFreq": 45}})", 0, false, R"({"Prefs": {"vCheckFreq": 45}})", true},
      // (Files set aside before no longer stop a save: past a hundred, the
      // oldest gives way.)
  };
  for (const UnsavableCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(appData() + "/Kelmore");
    write(c.text);
    for (int n = 1; n <= c.setAside; ++n)
      std::ofstream(file() + ".unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n))) << n;
    const fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    if (c.readOnly) fs::permissions(file(), kReadOnly);
    {
      std::unique_ptr<qdntest::FileSizeLimit> limit(c.fullDisk ? new qdntest::FileSizeLimit(64) : nullptr);
      launch();
      advance(30000);
      HWND shown = shownAlertDialog();
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(dialogText(shown), kCannotSave);
      // The choice accepted is not stored, and nothing more is said.
      showDialog([&](HWND dialog) {
        click(dialog, "All at once");
        ASSERT_TRUE(winauto::pressButton(dialog, "OK"));
      });
      EXPECT_FALSE(gGlobals.serialReport);
      ASSERT_TRUE(quit());
    }
    EXPECT_EQ(alerts(), Lines{});
    EXPECT_EQ(contents(file()), c.keptText);
    if (c.readOnly) EXPECT_EQ(fs::status(file()).permissions(), kReadOnly);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u + c.setAside) << "no temporary file left";
    events.clear();
  }
}

TEST_F(PreferencesDialog, PicturesAtUIScales1And2InBothThemes) {
  const fs::path pictures = qdntest::screenshots();
  for (int scale : {1, 2}) {
    for (bool dark : {true, false}) {
      SCOPED_TRACE(scale);
      vhost::Application::instance().setUIScale(scale);
      vhost::Application::instance().setDarkTheme(dark);
      launch();
      showDialog([&](HWND dialog) {
        winauto::paintWindows(dialog);
        EXPECT_TRUE(winauto::saveWindowPng(
            dialog, (pictures / ("vorlane-preferences-scale" + std::to_string(scale) + (dark ? "" : "-light") + ".png"))
                        .string()));
        ASSERT_TRUE(winauto::pressButton(dialog, "Cancel"));
      });
      ASSERT_TRUE(quit());
    }
  }
  vhost::Application::instance().setDarkTheme(true);
}

}  // namespace
