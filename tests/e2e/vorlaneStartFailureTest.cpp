// A plug-in that cannot start says so: vorlane-host under a memory limit
// that a large legal preferences file exceeds while the plug-in starts.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "qdnTestSanitized.h"
#include "qdnTestSupport.h"

namespace {

// The virtual memory vorlane-host may take, in KiB: enough to run with a
// small preferences file, too little to start on one of 16 MiB.
constexpr int kMemoryLimit = 300000;

// A compact preferences file of 16 MiB less a few bytes, with a million
// small members: legal, and read as a whole.
std::string largePreferences() {
  std::string text = R"({"Prefs":{"autoVCheck":false,"vCheckDue":"2099-01-01",)";
  const size_t end = (size_t{16} << 20) - 64;
  char member[32];
  for (int n = 0; text.size() + 12 < end; ++n) {
    std::snprintf(member, sizeof member, "\"k%07d\":1,", n);
    text += member;
  }
  return text + R"("z":1}})";
}

struct LimitedRun {
  int status;
  std::string out;
  std::string err;
};

// A run of vorlane-host on a document within the memory limit, with the
// folder for its application data.
LimitedRun runWithinTheLimit(const qdntest::TempDir& dir) {
  const std::string command = "ulimit -v " + std::to_string(kMemoryLimit) + "; exec " +
                              qdntest::shellQuote(VORLANE_HOST_PATH) + " --appdata " +
                              qdntest::shellQuote(dir.path() + "/appdata") + " --menu \"Object Utilities>Vorlane...\" " +
                              qdntest::shellQuote(dir.path() + "/doc.json");
  const qdntest::CommandResult r = qdntest::runCommand(command);
  return {r.status, r.out, r.err};
}

// The names of the files in the folder.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (!entry.is_directory()) names.push_back(entry.path().filename().string());
  return names;
}

TEST(VorlaneStartFailure, APluginThatCannotStartSaysSoAndLeavesNoTemporaryFile) {
  if (qdntest::kSanitized) GTEST_SKIP() << "a sanitizer's own memory does not fit a limit on the virtual memory";
  qdntest::TempDir dir;
  dir.write("doc.json", R"({"name": "Doc", "layers": [{"name": "L", "art": []}]})");
  const std::string folder = dir.path() + "/appdata/Kelmore/Vorlane 23";
  std::filesystem::create_directories(folder);

  // Within the limit the plug-in starts on a small file.
  dir.write("appdata/Kelmore/Vorlane 23/Preferences", R"({"Prefs":{"autoVCheck":false,"vCheckDue":"2099-01-01"}})");
  LimitedRun r = runWithinTheLimit(dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("menu: Object Utilities>Vorlane...\n"), std::string::npos) << r.out;

  // On a large one it runs out of memory as it starts: its menu command is
  // missing, and what it told on the debugger output stands on standard
  // error. The file stays, with no temporary file beside it.
  const std::string large = largePreferences();
  dir.write("appdata/Kelmore/Vorlane 23/Preferences", large);
  r = runWithinTheLimit(dir);
  EXPECT_EQ(r.status, 1);
  // "!MEM" read as a big-endian number.
  EXPECT_EQ(r.err,
            "vorlane-host: the plug-in failed as it started: General plugin error: 558712141\n"
            "vorlane-host: --menu: no menu item \"Object Utilities>Vorlane...\"\n");
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{"Preferences"});
  EXPECT_EQ(qdntest::readBytes(folder + "/Preferences"), large);
}

}  // namespace
