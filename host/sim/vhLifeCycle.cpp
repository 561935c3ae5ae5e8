/*
 * Starts and quits the plug-in in the simulated host and turns what went wrong into lines of text.
 * Both runs note the length of the debugger output first, so that toldFailures reads just what was
 * written since. Quitting gathers its findings in a QuitReport, partly before and partly after the
 * library is unloaded, and lines() words them for printing.
 */
#include "vhLifeCycle.h"

#include <AINotifier.h>
#include <winauto.h>

#include "vhApplication.h"
#include "vhNotifiers.h"
#include "vhPanels.h"
#include "vhTextEngine.h"
#include "vhUIDs.h"

namespace vhost {

namespace {

// A line of the debugger output without the line end it was written with.
std::string withoutLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

// Looks at the entries from `from` up to but not including `to`: with 3 and 5, entries 3 and 4. A
// `to` past the end is harmless, as the size bounds the loop too. An entry counts only when the
// prefix stands at its very start, and `road` is quoted at the end of the line unless it is empty.
std::vector<std::string> toldFailures(size_t from, const char* when, size_t to, const std::string& road) {
  std::vector<std::string> failures;
  const std::vector<std::string> output = winauto::debugOutput();
  for (size_t k = from; k < output.size() && k < to; ++k)
    if (output[k].rfind("General plugin error: ", 0) == 0)
      failures.push_back(std::string("vorlane-host: the plug-in failed as it ") + when + ": " +
                         withoutLineEnd(output[k]) + (road.empty() ? "" : " on \"" + road + "\""));
  return failures;
}

// Counts of zero and empty lists add no line. The failures come last and unchanged, since
// toldFailures has already worded them.
std::vector<std::string> QuitReport::lines() const {
  std::vector<std::string> out;
  for (const std::string& fault : contextFaults)
    out.push_back("vorlane-host: application contexts out of order: " + fault);
  if (contextsOpen > 0)
    out.push_back("vorlane-host: application contexts still open at exit: " + std::to_string(contextsOpen));
  if (locksHeld > 0) out.push_back("vorlane-host: plug-in still locked at exit: " + std::to_string(locksHeld));
  for (const auto& [key, count] : suitesHeld)
    out.push_back("vorlane-host: suite still acquired at exit: \"" + key.first + "\" version " +
                  std::to_string(key.second) + " (" + std::to_string(count) + ")");
  // The kind is a singular name whose plural takes a plain s: 1 gives "1 frame", 2 gives "2
  // frames".
  for (const auto& [kind, count] : textObjectsHeld)
    out.push_back("vorlane-host: text objects not given back: " + std::to_string(count) + " " + kind +
                  (count == 1 ? "" : "s"));
  if (uidReferencesHeld > 0)
    out.push_back("vorlane-host: UID references not given back at exit: " + std::to_string(uidReferencesHeld));
  if (uidrefReferencesHeld > 0)
    out.push_back("vorlane-host: UIDREF references not given back at exit: " + std::to_string(uidrefReferencesHeld));
  for (const std::string& title : panelsLeft)
    out.push_back("vorlane-host: panel of the plug-in still there at exit: \"" + title + "\"");
  for (const std::string& warning : warnings)
    out.push_back("vorlane-host: the plug-in warned at exit: " + withoutLineEnd(warning));
  out.insert(out.end(), failures.begin(), failures.end());
  return out;
}

// The order is startup, then the caller's `started`, then the started notifier, so the callback's
// work is done before the plug-in hears that the application has started. Failures told during any
// of the three are returned; without a loaded plug-in nothing runs, the callback included.
std::vector<std::string> launchPlugin(const std::function<void()>& started) {
  Host& host = Host::instance();
  if (!host.pluginLoaded()) return {};
  const size_t written = winauto::debugOutput().size();
  host.startup();
  // An empty std::function would throw when called.
  if (started) started();
  Notifiers::instance().notify(kAIApplicationStartedNotifier);
  return toldFailures(written, "started");
}

QuitReport quitPlugin() {
  QuitReport report;
  Host& host = Host::instance();
  if (!host.pluginLoaded()) return report;
  // Taken before the shutdown notifier, and used below for both the warnings and the failures.
  const size_t written = winauto::debugOutput().size();
  Notifiers::instance().notify(kAIApplicationShutdownNotifier);
  host.shutdown();
  // The plug-in's locks and contexts end with its library: look first.
  const Application& app = Application::instance();
  report.locksHeld = app.pluginLocks();
  report.contextsOpen = app.openContexts();
  report.contextFaults = app.contextFaults();
  // The host's panels go with the library: look first.
  for (AIPanelRef panel : Panels::instance().all())
    if (panel->plugin == host.pluginRef()) report.panelsLeft.push_back(panel->title);
  host.unloadPlugin();
  // Read after the unload, so that lines written while the library goes are counted as well.
  const std::vector<std::string> output = winauto::debugOutput();
  for (size_t k = written; k < output.size(); ++k)
    if (output[k].rfind("WARNING: ", 0) == 0) report.warnings.push_back(output[k]);
  report.failures = toldFailures(written, "quit");
  // Suites, text objects and UID references are counted only now, so what is given back during the
  // unload is not reported as held.
  for (const SuiteKey& key : host.suitesStillAcquired())
    report.suitesHeld.emplace_back(key, host.acquireCount(key.first, key.second));
  const TextEngine& text = TextEngine::instance();
  // Only the kinds in this table are reported: a kind added to TextEngine needs a row here, with a
  // name that lines() can make plural.
  const std::pair<TextEngine::Kind, const char*> kinds[] = {
      {TextEngine::Kind::Frame, "frame"}, {TextEngine::Kind::Range, "range"},
      {TextEngine::Kind::RunsIterator, "run iterator"}, {TextEngine::Kind::FramesIterator, "frame iterator"},
      {TextEngine::Kind::Paragraph, "paragraph"}, {TextEngine::Kind::ParagraphsIterator, "paragraph iterator"},
      {TextEngine::Kind::WordsIterator, "word iterator"}, {TextEngine::Kind::RangeSet, "range set"},
      {TextEngine::Kind::TabStop, "tab stop"}, {TextEngine::Kind::TabStops, "tab-stop list"},
      {TextEngine::Kind::TabStopsIterator, "tab-stop iterator"}, {TextEngine::Kind::CharStyles, "character style list"},
      {TextEngine::Kind::ParaStyles, "paragraph style list"}, {TextEngine::Kind::CharStyle, "character style"},
      {TextEngine::Kind::ParaStyle, "paragraph style"},
      {TextEngine::Kind::CharStylesIterator, "character style iterator"},
      {TextEngine::Kind::ParaStylesIterator, "paragraph style iterator"}};
  for (const auto& [kind, name] : kinds)
    if (const size_t count = text.liveObjects(kind)) report.textObjectsHeld.emplace_back(name, count);
  report.uidReferencesHeld = UIDs::instance().referencesHeld();
  report.uidrefReferencesHeld = UIDs::instance().uidrefReferencesHeld();
  return report;
}

}  // namespace vhost
