// "SP Plug-ins Suite" of the simulated host: the plug-in's file and name.

#include <SPPlugins.h>
#include <winauto.h>

#include "vhObjects.h"
#include "vhPlugin.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Checks what the suite tells about the loaded plug-in: the path of its file and its name, which
// the plug-in may replace. Results are compared with the host's own view of the path and name and
// with the fields of the plug-in object.
class SPPluginsTest : public vhtest::SuiteTest {
 protected:
  const SPPluginsSuite* plugins = acquire<SPPluginsSuite>(kSPPluginsSuite, kSPPluginsSuiteVersion);
};

TEST_F(SPPluginsTest, TheFileSpecificationHoldsThePluginsPathEndedByANul) {
  SPPluginRef plugin = loadTestPlugin();
  SPPlatformFileSpecification file;
  // Filled with a non-zero character first, so that the ending NUL and the zeros after it can only
  // come from the call.
  std::fill(std::begin(file.path), std::end(file.path), u'x');
  ASSERT_EQ(plugins->GetPluginFileSpecification(plugin, &file), kSPNoError);
  // Reads up to the first NUL, which makes path.size() the index where the zeroed rest begins.
  const std::u16string path(file.path);
  EXPECT_EQ(winauto::utf8(path), host.pluginPath());
  EXPECT_NE(host.pluginPath().find("Vorlane Test.aip"), std::string::npos);
  // The rest of the specification is zeroed.
  EXPECT_TRUE(std::all_of(file.path + path.size(), std::end(file.path), [](char16_t c) { return c == 0; }));
}

TEST_F(SPPluginsTest, TheNameIsThePropertyListsUntilThePluginSetsOne) {
  SPPluginRef plugin = loadTestPlugin();
  const char* name = nullptr;
  ASSERT_EQ(plugins->GetPluginName(plugin, &name), kSPNoError);
  EXPECT_STREQ(name, "VORL");
  ASSERT_EQ(plugins->SetPluginName(plugin, "Vorlane Test"), kSPNoError);
  // Asked again after the change, since the earlier pointer need not lead to the new name.
  ASSERT_EQ(plugins->GetPluginName(plugin, &name), kSPNoError);
  EXPECT_STREQ(name, "Vorlane Test");
  EXPECT_EQ(plugin->assignedName, "Vorlane Test");
  // The assigned name is kept apart: the host still answers the one from the property list.
  EXPECT_EQ(host.pluginName(), "VORL");
}

TEST_F(SPPluginsTest, SettingTheNameCanBeMadeToFail) {
  SPPluginRef plugin = loadTestPlugin();
  // SetPluginName is function 23 of the suite, counted from 0.
  host.failFunction(kSPPluginsSuite, kSPPluginsSuiteVersion, 23, kInjected, 1);
  EXPECT_EQ(plugins->SetPluginName(plugin, "Other"), kInjected);
  EXPECT_FALSE(plugin->nameAssigned);
}

TEST_F(SPPluginsTest, RefusesAnUnknownPluginOrMissingOutput) {
  SPPlatformFileSpecification file{};
  const char* name = nullptr;
  // The null plug-in is tried with valid outputs and the loaded one with null arguments, so each
  // refusal has a single cause.
  EXPECT_NE(plugins->GetPluginFileSpecification(nullptr, &file), kSPNoError);
  EXPECT_NE(plugins->GetPluginName(nullptr, &name), kSPNoError);
  SPPluginRef plugin = loadTestPlugin();
  EXPECT_NE(plugins->GetPluginFileSpecification(plugin, nullptr), kSPNoError);
  EXPECT_NE(plugins->GetPluginName(plugin, nullptr), kSPNoError);
  EXPECT_NE(plugins->SetPluginName(plugin, nullptr), kSPNoError);
}

}  // namespace
