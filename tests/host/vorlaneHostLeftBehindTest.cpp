// What saves and unreadable files leave behind, as vorlane-host's user meets
// it over several runs: the temporary files of killed saves beside a
// preferences file reached through a link, and which file set aside gives
// way when the pile is full.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../e2e/vorlaneHostRun.h"
#include "qdnTestSupport.h"

namespace {
namespace vorlaneHostLeftBehindTest {

namespace fs = std::filesystem;
using qdntest::runCommand;
using qdntest::shellQuote;

std::string host(const std::string& args) { return shellQuote(VORLANE_HOST_PATH) + " " + args; }

const char* kDocument = R"({"name": "Doc", "layers": [{"name": "L", "art": []}]})";

// The regular files of a folder, by name.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The product's preferences file is a link to a file in another folder,
// where its saves write. A run killed while it saved left its temporary file
// there; the next start removes it, as it removes one in its own folder,
// and a temporary file written within the minute (a save still going on in
// another run) stays.
TEST(VorlaneHostLeftBehind, TheTemporaryFilesOfKilledSavesBesideALinkedFilesTargetGoAtTheNextStart) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  const std::string appdata = dir.path() + "/appdata";
  const std::string folder = appdata + "/Kelmore/Vorlane 23";
  const std::string elsewhere = dir.path() + "/elsewhere";
  fs::create_directories(folder);
  fs::create_directories(elsewhere);
  const std::string target = dir.write("elsewhere/prefs.json", R"({"Prefs": {"serialReport": false}})");
  fs::create_symlink(target, folder + "/Preferences");
  const std::string stale = elsewhere + "/qdn3C4D.TMP";
  std::ofstream(stale) << std::string(8 << 20, '\t');
  qdntest::setWrittenAgo(stale, std::chrono::hours(1));
  const std::string staleHere = folder + "/qdn5E6F.TMP";
  std::ofstream(staleHere) << "{";
  qdntest::setWrittenAgo(staleHere, std::chrono::hours(1));
  const std::string fresh = elsewhere + "/qdn7A8B.TMP";
  std::ofstream(fresh) << "{";
  const std::string unrelated = elsewhere + "/qdnnotes.TMP";
  std::ofstream(unrelated) << "kept";
  qdntest::setWrittenAgo(unrelated, std::chrono::hours(1));

  const auto r = runCommand("timeout 120 " + host("--appdata " + shellQuote(appdata) + " " + shellQuote(doc)));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(fs::exists(stale)) << "left beside the link's target";
  EXPECT_FALSE(fs::exists(staleHere));
  EXPECT_TRUE(fs::exists(fresh)) << "written within the minute";
  EXPECT_EQ(qdntest::readBytes(unrelated), "kept");
  EXPECT_TRUE(fs::is_symlink(folder + "/Preferences")) << "the link stays";
  EXPECT_NE(qdntest::readBytes(target).find(R"("serialReport":false)"), std::string::npos)
      << "the file read and saved where it lies";
  EXPECT_EQ(filesIn(elsewhere), (std::vector<std::string>{"prefs.json", "qdn7A8B.TMP", "qdnnotes.TMP"}));
}

// The name of the n-th file set aside beside `file`.
std::string asideName(const std::string& file, int n) {
  return file + ".unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n));
}

// The names of the pile beside `file` that hold `text`.
std::vector<std::string> holding(const std::string& file, const std::string& text) {
  std::vector<std::string> names;
  for (int n = 1; n <= 100; ++n)
    if (qdntest::readBytes(asideName(file, n)) == text) names.push_back(asideName(file, n));
  return names;
}

// A full pile of a hundred files set aside: the file set aside over it
// gives way no sooner than any other when the next one goes aside, although
// it was last written a year ago, long before the others. The product's file
// (`product`) and the host's own.
void secondFileGoesAsideOverAFullPile(bool product) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  const std::string folder = product ? dir.path() + "/Kelmore/Vorlane 23" : dir.path();
  fs::create_directories(folder);
  const std::string file = folder + (product ? "/Preferences" : "/vorlane-host preferences.json");
  for (int n = 1; n <= 100; ++n) {
    std::ofstream(asideName(file, n)) << "pile " << n;
    qdntest::setWrittenAgo(asideName(file, n), std::chrono::hours(1));
  }
  const std::string run = "timeout 120 " + host("--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc));
  std::ofstream(file) << "{ first";
  qdntest::setWrittenAgo(file, std::chrono::hours(24 * 365));
  const auto first = runCommand(run);
  EXPECT_EQ(first.status, 0) << first.err;
  const std::vector<std::string> firstAside = holding(file, "{ first");
  ASSERT_EQ(firstAside.size(), 1u) << "set aside over one of the pile";

  std::ofstream(file) << "{ second";
  const auto second = runCommand(run);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(holding(file, "{ first"), firstAside) << "the file set aside first is kept";
  const std::vector<std::string> secondAside = holding(file, "{ second");
  ASSERT_EQ(secondAside.size(), 1u);
  EXPECT_NE(secondAside, firstAside);
}

TEST(VorlaneHostLeftBehind, TheProductsFileSetAsideFirstIsKeptWhenASecondGoesAsideOverAFullPile) {
  secondFileGoesAsideOverAFullPile(true);
}

TEST(VorlaneHostLeftBehind, TheHostsFileSetAsideFirstIsKeptWhenASecondGoesAsideOverAFullPile) {
  secondFileGoesAsideOverAFullPile(false);
}

}  // namespace vorlaneHostLeftBehindTest
}  // namespace
