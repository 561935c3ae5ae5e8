// The preferences file in the running plug-in: a product's options saved by
// one run of the test plug-in in the simulated host are read by the next.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "qdnjsonText.h"
#include "qdnplatFiles.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

class PreferencesPluginTest : public qdntest::LoadedPlugin {
 protected:
  void SetUp() override {
    LoadedPlugin::SetUp();
    TestProduct::setCallbacks(kVTPStartup | kVTPPreShutdown | kVTPShutdown);
    TestProduct::setPreferences(1);
  }
  // One run of the plug-in, start-up to shutdown; the options' events.
  Events run(int32_t preferences = 1) {
    TestProduct::setPreferences(preferences);
    startup();
    postStartup();
    preShutdown();
    shutdown();
    Events events = TestProduct::eventsStartingWith("prefs");
    TestProduct::reset();
    TestProduct::setCallbacks(kVTPStartup | kVTPPreShutdown | kVTPShutdown);
    TestProduct::setPreferences(1);
    return events;
  }
  // The compact text of "Prefs" in the product's file.
  static std::string storedPrefs() {
    const std::string path = qdn::plat::userDataFolder("Kelmore\\Vorlane 23", false) + "\\Preferences";
    qdn::json::Node* root = qdn::json::parse(qdn::plat::readFile(path));
    qdn::json::Node* prefs = root ? root->member("Prefs") : nullptr;
    const std::string text = prefs ? qdn::json::write(prefs, false, 0) : std::string();
    qdn::json::releaseNode(prefs);
    qdn::json::releaseNode(root);
    return text;
  }
};

TEST_F(PreferencesPluginTest, OptionsSavedByOneRunAreReadByTheNext) {
  EXPECT_EQ(run(), (Events{"prefs 0 serialReport=1 vCheckFreq=30 vCheckDue=", "prefs saved 1"}));
  EXPECT_EQ(storedPrefs(),
            R"({"SaveCount":1,"__vn":0,"__vs":"","serialReport":false,"vCheckDue":"due31","vCheckFreq":31})");
  EXPECT_EQ(run(), (Events{"prefs 1 serialReport=0 vCheckFreq=31 vCheckDue=due31", "prefs saved 2"}));
  EXPECT_EQ(run(), (Events{"prefs 2 serialReport=0 vCheckFreq=32 vCheckDue=due32", "prefs saved 3"}));
}

// Settings that the plug-in cannot read are not lost to the defaults it saves.
TEST_F(PreferencesPluginTest, AFileThatCannotBeReadIsKeptBesideTheNewOne) {
  qdn::plat::userDataFolder("Kelmore", true);
  const std::string folder = qdn::plat::userDataFolder("Kelmore\\Vorlane 23", true);
  ASSERT_TRUE(qdn::plat::writeFile(folder + "\\Preferences", "{\"Prefs\": {\"vCheckFreq\": 7,"));
  EXPECT_EQ(run(), (Events{"prefs 0 serialReport=1 vCheckFreq=30 vCheckDue=", "prefs saved 1"}));
  EXPECT_EQ(qdn::plat::readFile(folder + "\\Preferences.unreadable"), "{\"Prefs\": {\"vCheckFreq\": 7,\r\n");
  EXPECT_EQ(storedPrefs(),
            R"({"SaveCount":1,"__vn":0,"__vs":"","serialReport":false,"vCheckDue":"due31","vCheckFreq":31})");
}

TEST_F(PreferencesPluginTest, ANestedDictionaryHoldingAnArrayIsReadByTheNextRun) {
  EXPECT_EQ(run(2), (Events{"prefs 0 serialReport=1 vCheckFreq=30 vCheckDue=",
                               "prefs keys SaveCount __vn __vs layout serialReport vCheckDue vCheckFreq recent=",
                               "prefs saved 1"}));
  EXPECT_EQ(storedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","layout":{"recent":[31]},"serialReport":false,)"
                           R"("vCheckDue":"due31","vCheckFreq":31})");
  EXPECT_EQ(run(2), (Events{"prefs 1 serialReport=0 vCheckFreq=31 vCheckDue=due31",
                               "prefs keys SaveCount __vn __vs layout serialReport vCheckDue vCheckFreq recent=31",
                               "prefs saved 2"}));
  EXPECT_EQ(run(2)[1], "prefs keys SaveCount __vn __vs layout serialReport vCheckDue vCheckFreq recent=31,32");
}

TEST_F(PreferencesPluginTest, HostTypedValuesStoredByOneRunAreReadByTheNext) {
  EXPECT_EQ(run(3)[1], "prefs host point=1.5,-2 colour=0.25,0.5,0.75,1 font=Sans 9.5");
  EXPECT_EQ(run(3)[1], "prefs host point=2.5,-1 colour=1,0.5,0.75,1 font=Serif 9.5");
  EXPECT_EQ(run(3)[1], "prefs host point=3.5,0 colour=1,0.5,0.75,1 font=Serif 9.5");
}

}  // namespace
