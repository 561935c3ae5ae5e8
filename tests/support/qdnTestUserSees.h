// What the user sees of a vorlane-host run of the product: the results it
// shows, and whether the plug-in told that something failed.
#pragma once

#include <string>
#include <vector>

#include "qdnTestSupport.h"

namespace qdntest {

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

// Whether the plug-in told in this run that something failed: a text of the
// product's own that says so (as the product writes it), in an alert or in
// a control of its windows (held-back notices show in the welcome's), or
// its failure line (vorlane-host's report of a failure the plug-in
// wrote out). What vorlane-host says of its own (a control it could not
// find, a window it could not print, a suite still held at exit) is no
// telling of the plug-in's.
bool pluginToldAFailure(const CommandResult& r);

// A result the run shows when all goes well: a line of its standard output
// that starts with one of `shown` (the ways the plug-in may show it).
struct Sight {
  const char* what;
  std::vector<std::string> shown;
};

// What the product shows on the sweeps' roads when nothing fails: its
// welcome at its first start (in its dialog, or in an alert where the
// dialog could not be made), the search's result on opening a document
// whose first frame "Open" overflows and is open to the search (the frame
// selected), its preferences and its About box.
extern const Sight kWelcomeSight;
extern const Sight kSearchResultSight;
extern const Sight kOpenFrameSelectedSight;
extern const Sight kPreferencesSight;
extern const Sight kAboutBoxSight;
// What the search never shows on such a document.
extern const std::vector<Sight> kWrongSearchSights;

// What the user was shown as a clean result after something failed: each
// of `expected` that the run does not show, and each of `wrong` (a line
// start that no run of the case may show, such as a search that finds
// nothing in a document where there is something to find) that it shows,
// one line each. Empty when all was shown as it should be, or the plug-in
// told that something failed; a wrong result is listed all the same.
std::string cleanResultsAfterAFailure(const CommandResult& r, const std::vector<Sight>& expected,
                                      const std::vector<Sight>& wrong);

// The roads of a run as the user meets them: the start-up (what shows before
// the first document opens), then each document opened and each menu
// command, each from its "open: " or "menu: " line to the next road's; per
// road, what the user sees of it: its alerts, its selection, the dialogs
// and panels it shows with their controls and pages, and the pages handed
// to the default browser.
struct Road {
  std::string name;  // "" for the start-up, else the line that begins it
  std::vector<std::string> seen;
};
std::vector<Road> roadsOf(const std::string& out);

// Whether the plug-in told a failure on the road named `road` of the run: its
// failure line naming the road (the start-up's, "", names none), or a text
// of the product's that tells a failure on that road.
bool pluginToldAFailureOn(const CommandResult& r, const Road& road);

// Each road of `r` that does not show what the same road of `clean` (the
// run with nothing refused) shows, and on which the plug-in told no
// failure, one line each with what it showed; a telling excuses its own
// road only. A road of the clean run missing from `r` counts as one that
// shows nothing. A road's selection is compared too: it is the clean
// run's, or, where the clean run's road leaves the selection as the road
// before it left it, the one `r`'s road before it left (a failure told on
// an earlier road changed it). A start-up told to have failed leaves the
// plug-in without what it could not set up: from the first road missing
// (its item could not be had) or showing nothing of the plug-in's own where
// the clean run shows something (its notifier or its dialogs could not be
// had; the launch failed), the roads are not compared; the roads before
// that one are, and every road of a plug-in that runs whole.
std::string roadsNeitherCleanNorTold(const CommandResult& r, const CommandResult& clean);

// The product's preferences file in the application-data folder `appdata`.
std::string vorlanePreferencesFile(const std::string& appdata);

// Whether that file holds the choices of the preferences' "All at once" and
// "Skip locked or hidden items".
bool allAtOnceSkippingKept(const std::string& appdata);

}  // namespace qdntest
