// The command lines that the README, vorlane-host's manual
// (docs/vorlane-host.md) and `vorlane-host --help` give as examples run as
// written: each is taken from the text itself and run with the real plug-in
// library on a new application-data folder.

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "vorlaneHostRun.h"

namespace {

const char kRun[] = "scripts/run";
const char kHost[] = "build/bin/vorlane-host";

bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A command of the README's or the manual's for vorlane-host: one run through scripts/run or
// the built command, with its arguments.
bool isHostCommand(const std::string& command) {
  return startsWith(command, std::string(kRun) + " ") || startsWith(command, std::string(kHost) + " ");
}

// The host commands of a page: each indented line's commands (split at
// "&&"), and the inline code that is a whole command or a --menu with its
// quoted item (a span broken over lines reads as one line).
std::vector<std::string> readmeCommands(const std::string& readme) {
  std::vector<std::string> commands;
  for (const std::string& line : linesOf(readme)) {
    if (!startsWith(line, "    ")) continue;
    for (size_t from = 0; from != std::string::npos;) {
      const size_t mark = line.find("&&", from);
      const std::string command = trimmed(line.substr(from, mark == std::string::npos ? std::string::npos : mark - from));
      if (isHostCommand(command)) commands.push_back(command);
      from = mark == std::string::npos ? mark : mark + 2;
    }
  }
  for (size_t open = readme.find('`'); open != std::string::npos;) {
    const size_t close = readme.find('`', open + 1);
    if (close == std::string::npos) break;
    std::string span = readme.substr(open + 1, close - open - 1);
    for (char& c : span)
      if (c == '\n') c = ' ';
    if (isHostCommand(span)) commands.push_back(span);
    if (startsWith(span, "--menu \"")) commands.push_back(std::string(kRun) + " " + span);
    open = readme.find('`', close + 1);
  }
  return commands;
}

// The examples of `vorlane-host --help`: each `e.g. "VALUE"` or `e.g. VALUE`
// with the option whose description it stands in.
std::vector<std::string> helpCommands(const std::string& help) {
  std::vector<std::string> commands;
  std::string option;
  for (const std::string& line : linesOf(help)) {
    if (startsWith(line, "  --")) option = line.substr(2, line.find(' ', 2) - 2);
    for (size_t at = line.find("e.g. "); at != std::string::npos; at = line.find("e.g. ", at + 1)) {
      std::string value = line.substr(at + 5);
      if (startsWith(value, "\"")) {
        value = value.substr(0, value.find('"', 1) + 1);
      } else {
        value = value.substr(0, value.find_first_of(" ,;)"));
      }
      commands.push_back(std::string(kHost) + " " + option + " " + value);
    }
  }
  return commands;
}

// Runs a command as the README's reader would from the top folder:
// scripts/run is the built command on the sample documents.
vorle2e::HostRun runAsWritten(const std::string& command, const std::string& appData) {
  const std::string program = qdntest::shellQuote(VORLANE_HOST_PATH) + " --appdata " + qdntest::shellQuote(appData);
  std::string line;
  if (startsWith(command, kRun))
    line = program + command.substr(sizeof kRun - 1) + " examples/*.json";
  else
    line = program + command.substr(sizeof kHost - 1);
  const qdntest::CommandResult r =
      qdntest::runCommand("cd " + qdntest::shellQuote(VORLANE_SOURCE_DIR) + " && " + line);
  return {r.status, r.out, r.err};
}

void expectRuns(const std::vector<std::string>& commands) {
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    qdntest::TempDir appData;
    const vorle2e::HostRun r = runAsWritten(command, appData.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out, "");
  }
}

TEST(VorlaneReadme, EveryCommandOfTheReadmeAndTheManualRunsAsWritten) {
  std::vector<std::string> commands;
  for (const char* page : {"/README.md", "/docs/vorlane-host.md"}) {
    const std::string text = qdntest::readBytes(std::string(VORLANE_SOURCE_DIR) + page);
    ASSERT_NE(text, "") << page;
    const std::vector<std::string> found = readmeCommands(text);
    commands.insert(commands.end(), found.begin(), found.end());
  }
  // The main job and the preferences dialog by its submenu's text are among
  // them, so the reading above finds the README's commands.
  auto has = [&](const std::string& command) {
    for (const std::string& c : commands)
      if (c == command) return true;
    return false;
  };
  EXPECT_TRUE(has("scripts/run --menu \"Object Utilities>Vorlane...\""));
  EXPECT_TRUE(has("scripts/run --menu \"About Kelmore Plugins>Vorlane...\""));
  expectRuns(commands);
}

// The manual's list of the Windows functions `--fail-windows-call` can
// refuse is the switch's own.
TEST(VorlaneReadme, TheListOfRefusableWindowsFunctionsIsTheSwitchs) {
  const std::string readme = qdntest::readBytes(VORLANE_SOURCE_DIR "/docs/vorlane-host.md");
  const size_t from = readme.find("functions that can be made to fail:");
  ASSERT_NE(from, std::string::npos);
  const size_t to = readme.find("\n## ", from);
  ASSERT_NE(to, std::string::npos);
  std::vector<std::string> listed;
  for (size_t open = readme.find('`', from); open < to;) {
    const size_t close = readme.find('`', open + 1);
    listed.push_back(readme.substr(open + 1, close - open - 1));
    open = readme.find('`', close + 1);
  }
  std::vector<std::string> refusable = winauto::refusableFunctions();
  std::sort(listed.begin(), listed.end());
  std::sort(refusable.begin(), refusable.end());
  EXPECT_EQ(listed, refusable);
}

// What the manual's preferences example shows: the second showing has the
// choice of the first on.
TEST(VorlaneReadme, ThePreferencesExampleShowsTheChoiceOnTheSecondShowing) {
  qdntest::TempDir appData;
  const vorle2e::HostRun r =
      runAsWritten("scripts/run --menu \"Kelmore Plugins>Vorlane...\" --click \"Vorlane Preferences>All at once\" "
                   "--press \"Vorlane Preferences>OK\" --menu \"Kelmore Plugins>Vorlane...\"",
                   appData.path());
  EXPECT_EQ(r.status, 0) << r.err;
  const size_t second = r.out.rfind("dialog: Vorlane Preferences\n");
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("control: radio All at once checked=1\n", second), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("control: radio One at a time checked=1\n", second), std::string::npos) << r.out;
}

TEST(VorlaneReadme, EveryExampleOfTheHelpRunsAsWritten) {
  const vorle2e::HostRun help = vorle2e::host("--help");
  ASSERT_EQ(help.status, 0);
  const std::vector<std::string> commands = helpCommands(help.out);
  std::vector<std::string> withDocuments;
  for (const std::string& command : commands) withDocuments.push_back(command + " examples/brochure.json");
  EXPECT_NE(std::find(withDocuments.begin(), withDocuments.end(),
                      std::string(kHost) + " --menu \"Kelmore Plugins>Vorlane...\" examples/brochure.json"),
            withDocuments.end());
  expectRuns(withDocuments);
}

}  // namespace
