// vorlane-host runs in which every allocation past a bound fails, as in a
// host short of memory (--largest-allocation): the product's preferences
// file whose indented form would not fit is saved compact, and a save that
// runs out of memory is told as any failed save while the run, the choice
// in the preferences dialog and the quitting go on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qdnTestSupport.h"

namespace {
namespace vorlaneHostMemory {

namespace fs = std::filesystem;
using qdntest::runCommand;
using qdntest::shellQuote;

const char kDocument[] = R"({"name": "Doc", "layers": [{"name": "L", "art": []}]})";

// What the product shows when a save failed, in its window of held-back
// messages.
const std::string kSaveFailed =
    "dialog: Vorlane\n"
    "control: textview text=Vorlane: There was an error saving the preferences file. Changes to the preferences "
    "will be lost when the application quits.\n"
    "control: button OK\n";

// Choosing "All at once" in the preferences dialog.
const std::string kChooseAllAtOnce =
    "--menu 'Kelmore Plugins>Vorlane...' --click 'Vorlane Preferences>All at once' --press 'Vorlane Preferences>OK' ";

// The product's file holding, under "junk", arrays nested 160 deep side by
// side until the compact text has about `size` bytes (the indented form
// takes about 80 times that), beside the product's own values, compact.
std::string nestedArraysFile(size_t size) {
  const std::string one = std::string(160, '[') + "0" + std::string(160, ']');
  std::string junk = "[";
  while (junk.size() < size) junk += (junk.size() > 1 ? "," : "") + one;
  return R"({"Prefs":{"SaveCount":1,"__vn":0,"__vs":"","autoVCheck":false,"vCheckDue":"2099-01-01",)"
         R"("vCheckFreq":30,"serialReport":true,"skipLockedHidden":false,"junk":)" +
         junk + "]}}";
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

struct HostRun {
  int status;
  std::string out, err, file;
};

// A run with the product's file, allocations of more than `largest` bytes
// failing, and the "All at once" choice made; what the file holds after it.
HostRun runWith(const std::string& text, size_t largest) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  fs::create_directories(dir.path() + "/Kelmore/Vorlane 23");
  const std::string file = dir.write("Kelmore/Vorlane 23/Preferences", text);
  const auto r = runCommand("timeout 300 " + shellQuote(VORLANE_HOST_PATH) + " --largest-allocation " +
                            std::to_string(largest) + " " + kChooseAllAtOnce + "--appdata " +
                            shellQuote(dir.path()) + " " + shellQuote(doc));
  return HostRun{r.status, r.out, r.err, qdntest::readBytes(file)};
}

// A file of 1 MB whose indented form takes about 80 MB: the start-up and
// every save make no more than the compact form, which keeps the choice.
TEST(VorlaneHostMemory, AFileWhoseIndentedFormIsTooLargeIsSavedCompactWithoutRoomForThatForm) {
  const std::string text = nestedArraysFile(1000000);
  const HostRun run = runWith(text, size_t{8} << 20);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
  EXPECT_NE(run.file.find(R"("serialReport":false)"), std::string::npos);
  EXPECT_LT(run.file.size(), text.size() + 100) << "written compact";
  EXPECT_NE(run.file.find(std::string(160, '[') + "0" + std::string(160, ']')), std::string::npos);
}

// A file whose indented form (about 8 MB) is within what a file may hold
// but does not fit the memory: each save fails and is told once, in the
// held-back messages; the preferences dialog closes, and the quit saves,
// destroys the dialogs and ends as any quit does. The file keeps what it
// held.
TEST(VorlaneHostMemory, ASaveThatRunsOutOfMemoryIsToldAndTheRunAndTheQuitGoOn) {
  const std::string text = nestedArraysFile(100000);
  const HostRun run = runWith(text, size_t{4} << 20);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind(kSaveFailed + "open: Doc\n", 0), 0u) << run.out;
  EXPECT_EQ(count(run.out, "There was an error saving"), 1u) << run.out;
  EXPECT_NE(run.out.find("press: Vorlane Preferences>OK\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.file, text);
}

}  // namespace vorlaneHostMemory
}  // namespace
