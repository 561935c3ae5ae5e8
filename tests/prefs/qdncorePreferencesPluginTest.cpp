// The preferences file in the running plug-in: a product's options saved by
// one run of the test plug-in in the simulated host are read by the next.

#include <gtest/gtest.h>
#include <winauto.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qdnTestHost.h"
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

// Settings that the plug-in cannot read are not lost to the defaults it
// saves; a file whose "Prefs" is no dictionary could keep none of them, and
// is set aside as well, for every plug-in of the framework: the next run
// reads what this one saved.
TEST_F(PreferencesPluginTest, AFileThatCannotBeReadIsKeptBesideTheNewOne) {
  for (const char* text : {"{\"Prefs\": {\"vCheckFreq\": 7,", "{\"Prefs\": 5}", "{\"Prefs\": [7]}"}) {
    SCOPED_TRACE(text);
    qdn::plat::userDataFolder("Kelmore", true);
    const std::string folder = qdn::plat::userDataFolder("Kelmore\\Vorlane 23", true);
    ASSERT_TRUE(qdn::plat::writeFile(folder + "\\Preferences", text));
    EXPECT_EQ(run(), (Events{"prefs 0 serialReport=1 vCheckFreq=30 vCheckDue=", "prefs saved 1"}));
    EXPECT_EQ(qdn::plat::readFile(folder + "\\Preferences.unreadable"), std::string(text) + "\r\n");
    EXPECT_EQ(storedPrefs(),
              R"({"SaveCount":1,"__vn":0,"__vs":"","serialReport":false,"vCheckDue":"due31","vCheckFreq":31})");
    EXPECT_EQ(run(), (Events{"prefs 1 serialReport=0 vCheckFreq=31 vCheckDue=due31", "prefs saved 2"}));
    std::filesystem::remove_all(winauto::localAppDataFolder() + "/Kelmore");
  }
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

// Geometry, colours and fonts set by one run are what the next run reads,
// in the file, a dictionary and an array, stored under the reserved keys.
TEST_F(PreferencesPluginTest, ShapesColoursAndFontsSetByOneRunAreReadByTheNext) {
  const std::string defaults =
      " abPoint=1,1 abRect=0,0,1,1 colour=1,0,0,1 font=Sans 12 matrix=1,0,0,1,0,0 point=0,0 rect=0,0,1,1 size=1,1";
  const std::string stored = " abPoint=3,-4.5 abRect=1,2,-3,-4 colour=0.25,0.5,1,0.75 font=Serif 9.5 "
                             "matrix=2,0.5,-0.5,3,10,-20 point=-1.5,2 rect=-1,2,-30,-40.5 size=0.125,7";
  const char* places[] = {"file", "dictionary", "array"};
  for (int runs = 0; runs < 2; ++runs) {
    SCOPED_TRACE(runs);
    const Events events = run(4);
    ASSERT_EQ(events.size(), 5u);
    for (int place = 0; place < 3; ++place)
      EXPECT_EQ(events[1 + place], "prefs shapes " + std::string(places[place]) + (runs ? stored : defaults));
  }
  // Members in the byte order of their keys; the array's elements in the
  // order of the keys too.
  const std::string point = R"({"__x":-1.5,"__y":2})";
  const std::string elements[] = {
      R"({"__abx":3,"__aby":-4.5})", R"({"__aborigin":{"__abx":1,"__aby":2},"__absize":{"__h":-4,"__w":-3}})",
      R"({"__b":1,"__g":0.5,"__o":0.75,"__r":0.25})", R"({"__face":"Serif","__size":9.5})",
      R"({"__a":2,"__b":0.5,"__c":-0.5,"__d":3,"__tx":10,"__ty":-20})", point,
      R"({"__origin":{"__x":-1,"__y":2},"__size":{"__h":-40.5,"__w":-30}})", R"({"__h":7,"__w":0.125})"};
  const char* keys[] = {"abPoint", "abRect", "colour", "font", "matrix", "point", "rect", "size"};
  std::string members[8];
  for (int i = 0; i < 8; ++i) members[i] = "\"" + std::string(keys[i]) + "\":" + elements[i];
  std::string list;
  for (const std::string& element : elements) list += (list.empty() ? "" : ",") + element;
  std::string shapes;
  for (const std::string& member : members) shapes += (shapes.empty() ? "" : ",") + member;
  EXPECT_EQ(storedPrefs(), R"({"SaveCount":2,"__vn":0,"__vs":"",)" + shapes.substr(0, shapes.find(R"("size")")) +
                               R"("serialReport":false,"shapeList":[)" + list + R"(],"shapes":{)" + shapes + "}," +
                               members[7] + R"(,"vCheckDue":"due32","vCheckFreq":32})");
}

// A CMYK and a custom art colour set by one run are what the next run reads,
// in the file, a dictionary and an array; reading the custom colour makes it
// again in the document open then.
TEST_F(PreferencesPluginTest, ArtColoursSetByOneRunAreReadByTheNext) {
  // Type codes: 8 CMYK, 2 gray, 0x400 custom RGB.
  const std::string defaults = " cmyk=8:0,0,0,1 custom=2:0,0,0,0.5";
  const std::string stored = " cmyk=8:0.125,0.25,0.5,0.75 custom=1024:Sea,0.5,3,0,0.5,1";
  const char* places[] = {"file", "dictionary", "array"};
  for (int runs = 0; runs < 2; ++runs) {
    SCOPED_TRACE(runs);
    ASSERT_NE(qdntest::openDocument(R"({"name": "Colours", "layers": [{"name": "L"}]})"), nullptr);
    const Events events = run(5);
    ASSERT_EQ(events.size(), 5u);
    for (int place = 0; place < 3; ++place)
      EXPECT_EQ(events[1 + place], "prefs colours " + std::string(places[place]) + (runs ? stored : defaults));
  }
  const std::string cmyk = R"({"__c1":0.125,"__c2":0.25,"__c3":0.5,"__c4":0.75,"__customFlags":1,)"
                           R"("__customName":"","__customTint":1,"__customType":0,"__type":1})";
  const std::string custom = R"({"__c1":0,"__c2":0.5,"__c3":1,"__c4":0,"__customFlags":3,)"
                             R"("__customName":"Sea","__customTint":0.5,"__customType":1,"__type":3})";
  EXPECT_EQ(storedPrefs(), R"({"SaveCount":2,"__vn":0,"__vs":"","cmyk":)" + cmyk + R"(,"colourList":[)" + cmyk +
                               "," + custom + R"(],"colours":{"cmyk":)" + cmyk + R"(,"custom":)" + custom +
                               R"(},"custom":)" + custom +
                               R"(,"serialReport":false,"vCheckDue":"due32","vCheckFreq":32})");
}

// Each style layout saved by one run is taken for its own class by the next
// (a stroke and its map not for their fill kinds), with the values stored.
TEST_F(PreferencesPluginTest, StylesSetByOneRunAreReadByTheNextAsTheirOwnClasses) {
  const std::string kinds =
      "prefs styles dash=70 dashMap=80 fill=100 fillMap=110 path=150 pathMap=160 stroke=210 strokeMap=220";
  EXPECT_EQ(run(6)[1], kinds);
  const Events second = run(6);
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second[0], "prefs 1 serialReport=0 vCheckFreq=31 vCheckDue=due31");
  EXPECT_EQ(second[1], kinds);
  EXPECT_EQ(second[2], "prefs style values dash=2:3,1 fill=1 stroke=2.5,110,120 path=1200,2 maps=1,1,1,1");
  EXPECT_EQ(run(6)[2], second[2]);
}

}  // namespace
