#include "qdnTestUserSees.h"

#include <algorithm>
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
      "The automatic update check for Vorlane could not be started this time.",
      "The address could not be opened in your browser.",
      "Vorlane could not read whether it is switched off for this version",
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

std::vector<Road> roadsOf(const std::string& out) {
  static const char* const kSeen[] = {"alert: ", "selection: ", "dialog: ", "panel: ", "control: ", "url: "};
  // The held-back notices' dialog shows what alerts show where the dialog
  // cannot be made: its text is seen as an alert's.
  const std::string kNotices = "dialog: Vorlane";
  const std::string kNoticesText = "control: textview text=";
  std::vector<Road> roads(1);
  bool inNotices = false;
  for (const std::string& line : linesOf(out)) {
    if (startsWith(line, "open: ") || startsWith(line, "menu: ")) {
      roads.push_back(Road{line, {}});
      inNotices = false;
      continue;
    }
    if (line == kNotices) {
      inNotices = true;
      continue;
    }
    if (inNotices && startsWith(line, "control: ")) {
      if (startsWith(line, kNoticesText)) roads.back().seen.push_back("alert: " + line.substr(kNoticesText.size()));
      continue;
    }
    inNotices = false;
    for (const char* seen : kSeen)
      if (startsWith(line, seen)) roads.back().seen.push_back(line);
  }
  return roads;
}

bool pluginToldAFailureOn(const CommandResult& r, const Road& road) {
  const std::string on = " on \"" + road.name + "\"";
  for (const std::string& line : linesOf(r.err)) {
    if (!startsWith(line, "vorlane-host: the plug-in failed as it ")) continue;
    const bool named = line.size() >= on.size() && line.compare(line.size() - on.size(), on.size(), on) == 0;
    // The start-up's failures name no road.
    if (road.name.empty() ? line.find(" on \"") == std::string::npos : named) return true;
  }
  CommandResult seen;
  for (const std::string& line : road.seen) seen.out += line + "\n";
  return pluginToldAFailure(seen);
}

namespace {

std::string selectionOf(const Road& road) {
  for (const std::string& line : road.seen)
    if (startsWith(line, "selection: ")) return line;
  return std::string();
}

std::vector<std::string> withoutSelection(const Road& road) {
  std::vector<std::string> seen;
  for (const std::string& line : road.seen)
    if (!startsWith(line, "selection: ")) seen.push_back(line);
  return seen;
}

}  // namespace

std::string roadsNeitherCleanNorTold(const CommandResult& r, const CommandResult& clean) {
  const std::vector<Road> roads = roadsOf(r.out);
  const std::vector<Road> cleanRoads = roadsOf(clean.out);
  // Each road of the clean run as this run shows it: the nth of that name
  // (-1: not there).
  std::vector<long> shownAt;
  for (size_t i = 0; i < cleanRoads.size(); ++i) {
    const auto same = [&](const Road& road) { return road.name == cleanRoads[i].name; };
    const auto nth = std::count_if(cleanRoads.begin(), cleanRoads.begin() + static_cast<long>(i), same);
    long at = -1;
    for (long k = 0, seenBefore = 0; k < static_cast<long>(roads.size()) && at < 0; ++k)
      if (same(roads[static_cast<size_t>(k)]) && seenBefore++ == nth) at = k;
    shownAt.push_back(at);
  }
  // A start-up told to have failed leaves the plug-in without what it
  // could not set up (its items, a notifier, its dialogs; all of it when
  // the launch failed): from the first road it left out, or left showing
  // nothing of the plug-in's own where the clean run shows something, the
  // roads run without it, and what they show follows from that. Every road
  // before that one is compared, and every road of a plug-in that runs
  // whole.
  const bool startupTold = pluginToldAFailureOn(r, roads.front());
  size_t withoutFrom = cleanRoads.size();
  for (size_t i = 1; startupTold && i < cleanRoads.size() && withoutFrom == cleanRoads.size(); ++i)
    if (shownAt[i] < 0 ||
        (withoutSelection(roads[static_cast<size_t>(shownAt[i])]).empty() && !withoutSelection(cleanRoads[i]).empty()))
      withoutFrom = i;
  std::string found;
  for (size_t i = 0; i < cleanRoads.size(); ++i) {
    const Road& expected = cleanRoads[i];
    const bool there = shownAt[i] >= 0;
    if (i >= withoutFrom) break;
    const Road shown = there ? roads[static_cast<size_t>(shownAt[i])] : Road{expected.name, {}};
    // A telling excuses its own road only.
    if (pluginToldAFailureOn(r, shown)) continue;
    // The selection the road shows is the clean run's, or, for a road that
    // leaves the selection as the road before it left it (when all goes
    // well), the one this run's road before it left.
    const std::string selection = selectionOf(shown);
    const bool keeps = i > 0 && selectionOf(cleanRoads[i - 1]) == selectionOf(expected);
    const bool kept = there && shownAt[i] > 0 && selection == selectionOf(roads[static_cast<size_t>(shownAt[i] - 1)]);
    if (withoutSelection(shown) == withoutSelection(expected) &&
        (selection == selectionOf(expected) || (keeps && kept)))
      continue;
    found += "not the clean run's and nothing told on " + (expected.name.empty() ? "the start-up" : expected.name) +
             ":\n";
    for (const std::string& line : shown.seen) found += "  " + line + "\n";
  }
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
