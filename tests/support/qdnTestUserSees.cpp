#include "qdnTestUserSees.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace qdntest {

namespace {

bool startsWith(const std::string& line, const std::string& start) { return line.rfind(start, 0) == 0; }

bool shows(const std::vector<std::string>& lines, const std::vector<std::string>& starts) {
  for (const std::string& line : lines)
    for (const std::string& start : starts)
      if (startsWith(line, start)) return true;
  return false;
}

}  // namespace

const Sight kWelcomeSight = {"the welcome", {"control: textview text=Welcome to Vorlane!", "alert: Welcome to Vorlane!"}};
const Sight kSearchResultSight = {"the search's result on opening",
                                  {"alert: This document contains text frames with overflow text!"}};
const Sight kOpenFrameSelectedSight = {"the overflowing frame selected", {"selection: Open"}};
const Sight kPreferencesSight = {"the preferences", {"dialog: Vorlane Preferences"}};
const Sight kAboutBoxSight = {"the About box", {"dialog: About Vorlane"}};
const std::vector<Sight> kWrongSearchSights = {
    {"a search that found no overflow", {"alert: No text frames with overflow text were found."}},
    {"a search that found no frames", {"alert: No art objects were found to check for text overflow."}},
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool pluginToldAFailure(const CommandResult& r) {
  // The product's texts that tell a failure: of its preferences folder and
  // file, and of the update check.
  static const char* const kFailureTexts[] = {
      "Vorlane: There was an error ",
      "Unable to establish internet connection to check for Vorlane plugin update: ",
      "Software update check for Vorlane plugin failed.",
  };
  for (const std::string& line : linesOf(r.err))
    if (startsWith(line, "vorlane-host: the plug-in failed as it ")) return true;
  for (const std::string& line : linesOf(r.out)) {
    if (!startsWith(line, "alert: ") && !startsWith(line, "control: ")) continue;
    for (const char* text : kFailureTexts)
      if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string cleanResultsAfterAFailure(const CommandResult& r, const std::vector<Sight>& expected,
                                      const std::vector<Sight>& wrong) {
  const std::vector<std::string> out = linesOf(r.out);
  std::string found;
  for (const Sight& sight : wrong)
    if (shows(out, sight.shown)) found += std::string("shown: ") + sight.what + "\n";
  if (!pluginToldAFailure(r))
    for (const Sight& sight : expected)
      if (!shows(out, sight.shown)) found += std::string("not shown and nothing told: ") + sight.what + "\n";
  return found;
}

std::string vorlanePreferencesFile(const std::string& appdata) { return appdata + "/Kelmore/Vorlane 23/Preferences"; }

bool allAtOnceSkippingKept(const std::string& appdata) {
  const nlohmann::json saved = nlohmann::json::parse(readBytes(vorlanePreferencesFile(appdata)), nullptr, false);
  if (saved.is_discarded() || !saved.is_object() || !saved.contains("Prefs") || !saved["Prefs"].is_object())
    return false;
  const nlohmann::json& prefs = saved["Prefs"];
  return prefs.value("serialReport", true) == false && prefs.value("skipLockedHidden", false) == true;
}

}  // namespace qdntest
