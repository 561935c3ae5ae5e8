// vorlane-host: runs the plug-in inside the simulated host.

#include <fcntl.h>
#include <shlobj.h>
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "vhApplication.h"
#include "vhDialogs.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhHostPreferences.h"
#include "vhLifeCycle.h"
#include "vhLoop.h"
#include "vhMenus.h"
#include "vhNetworkAndDate.h"
#include "vhNotifiers.h"
#include "vhOptions.h"
#include "vhProgress.h"
#include "vhRefusedAllocations.h"
#include "vhReport.h"
#include "vhWindowDriver.h"
#include "winauto.h"

namespace {

// The largest allocation that succeeds (--largest-allocation); 0: any does.
std::atomic<size_t> gLargestAllocation{0};
// The number of the allocation that fails (--fail-allocation); 0: none. The
// allocations are counted while gCounting is set and the plug-in's code
// runs on this thread, as the Windows layer keeps it (winauto::runningCode):
// as it handles a message of the host (countedEntry), and as Windows calls
// its window and timer procedures and its handlers, but not within the work
// Windows does for another process (the web view's talk with its browser,
// the browser's replies and events), but for the plug-in's runs within it.
std::atomic<size_t> gFailingAllocation{0};
std::atomic<bool> gCounting{false};
std::atomic<size_t> gCounted{0};
// Set on the host's thread, the one whose runs count.
thread_local bool tHostThread = false;
// The library's entry point, which countedEntry calls.
SPPluginMainProc gEntry = nullptr;

SPErr countedEntry(const char* caller, const char* selector, void* message) {
  const winauto::ObservedRun run(reinterpret_cast<const void*>(gEntry));
  return gEntry(caller, selector, message);
}

// The refusal of the allocations that --largest-allocation and
// --fail-allocation make fail.
bool refusedAllocation(std::size_t size, bool) {
  const size_t largest = gLargestAllocation.load(std::memory_order_relaxed);
  if (largest != 0 && size > largest) return true;
  if (!tHostThread || !gCounting.load(std::memory_order_relaxed) ||
      winauto::runningCode() != winauto::RunningCode::kCallers)
    return false;
  const size_t failing = gFailingAllocation.load(std::memory_order_relaxed);
  // The host's own work for the plug-in counts, so that a number names the
  // same point whatever the host does, but is never refused: a host answers
  // a failure of its own with an error code, never with an exception
  // through its suites.
  return failing != 0 && gCounted.fetch_add(1, std::memory_order_relaxed) + 1 == failing &&
         !vhost::HostWork::running();
}

// Ends the refusals when the run ends, however it ends: what the host does
// then is its own work.
struct RefusalsEnd {
  void end() {
    gCounting = false;
    vhost::setAllocationRefusal(nullptr);
    winauto::setCallersLibrary(nullptr);
  }
  ~RefusalsEnd() { end(); }
};

// Starts the refusals: from now on they hold.
void refuseAllocations(const vhost::Options& options, bool postStartup) {
  gLargestAllocation = options.largestAllocation;
  gFailingAllocation = options.failAllocation;
  if (options.failFromPostStartup == postStartup) gCounting = true;
}

}  // namespace

namespace {

std::string besideThisCommand(const std::string& file) {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return file;
  std::string self(buffer, static_cast<size_t>(n));
  return self.substr(0, self.find_last_of('/') + 1) + file;
}

// The longest name the plug-in gives a file in the application-data
// folder: its preferences file set aside as unreadable for the hundredth
// time (its temporary file, "qdnXXXX.TMP", is as long as "Preferences").
constexpr char kLongestPluginFile[] = "\\Kelmore\\Vorlane 23\\Preferences.unreadable-100";
// The longest path of an application-data folder that leaves that name
// within Windows' limit of MAX_PATH - 1 characters.
constexpr size_t kLongestAppData = MAX_PATH - 1 - (sizeof kLongestPluginFile - 1);

// Whether `path` is a folder; if not, the one line that tells why for
// `option` in `problem`. A path the system cannot follow (a loop of
// symbolic links, a folder that may not be searched) is told with the
// system's reason.
bool isFolder(const std::string& option, const std::string& path, std::string& problem) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(status)) return true;
  if (status.type() == std::filesystem::file_type::not_found || !error)
    problem = option + ": no such folder: " + path;
  else
    problem = option + ": cannot reach the folder " + path + ": " + error.message();
  return false;
}

// The user's local application-data folder for the plug-in: the one given
// with --appdata, or a new temporary folder removed at exit.
class AppDataFolder {
 public:
  bool choose(const std::string& given, std::string& problem) {
    if (!given.empty()) {
      if (!isFolder("--appdata", given, problem)) return false;
      // What the plug-in stores there must last until the next run: a
      // folder that cannot take a file is refused before the plug-in starts.
      std::string probe = given + "/.vorlane-host-XXXXXX";
      const int fd = mkstemp(probe.data());
      if (fd < 0) {
        problem = "--appdata: cannot write in the folder " + given;
        return false;
      }
      close(fd);
      unlink(probe.c_str());
      winauto::setLocalAppDataFolder(given);
      // The plug-in asks the shell for the folder and keeps its files in it;
      // a folder whose path leaves them no room within Windows' limit would
      // leave it without a folder, or without a file it can save.
      WCHAR found[MAX_PATH] = {0};
      if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, found) != S_OK ||
          std::char_traits<char16_t>::length(found) > kLongestAppData) {
        winauto::setLocalAppDataFolder("");
        problem = "--appdata: path too long for Windows (at most " + std::to_string(kLongestAppData) +
                  " characters, so that the plug-in's files in it stay within " + std::to_string(MAX_PATH - 1) +
                  "): " + given;
        return false;
      }
      path_ = given;
      return true;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlane-appdata-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      problem = "cannot make a temporary application-data folder";
      return false;
    }
    temporary_ = pattern;
    path_ = pattern;
    winauto::setLocalAppDataFolder(temporary_);
    return true;
  }
  // The folder chosen.
  const std::string& path() const { return path_; }
  ~AppDataFolder() {
    winauto::setLocalAppDataFolder("");
    std::error_code ignored;
    if (!temporary_.empty()) std::filesystem::remove_all(temporary_, ignored);
  }

 private:
  std::string temporary_;
  std::string path_;
};

// The host keeps its own preferences in the application-data folder, so
// that runs with the same --appdata see what earlier runs stored.
std::string hostPreferencesFile(const AppDataFolder& folder) {
  return folder.path() + "/vorlane-host preferences.json";
}

// The internet handles that a wait of settle gave up on: handles the
// plug-in left open with nothing running on them. Later waits are for the
// others only.
size_t gHandlesLeftOpen = 0;

// The threads of the process (their ids) that are not the plug-in's: those
// that ran before it started (the host's own, the sanitizers'), and those a
// wait of settle gave up on.
std::set<std::string> gThreadsNotWaitedFor;

// The ids of the threads the process runs.
std::set<std::string> processThreads() {
  std::set<std::string> threads;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
    threads.insert(entry.path().filename().string());
  return threads;
}

// The threads the plug-in runs now: a request's worker, from its start to
// the delivery of its outcome, whether or not it ever opened a handle. The
// Windows layer's own threads carry "qdnwin-..." from their first step.
std::set<std::string> pluginThreads() {
  std::set<std::string> threads;
  for (const std::string& id : processThreads()) {
    if (gThreadsNotWaitedFor.count(id)) continue;
    // Read without a stream's buffer, which a run's bound on the largest
    // allocation (--largest-allocation) would refuse. A thread that ended
    // meanwhile has no name to read.
    const std::string path = "/proc/self/task/" + id + "/comm";
    const int comm = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (comm < 0) continue;
    char name[32] = {};
    const ssize_t read = ::read(comm, name, sizeof name - 1);
    ::close(comm);
    if (read <= 0 || std::string(name, static_cast<size_t>(read)).rfind("qdnwin-", 0) == 0) continue;
    threads.insert(id);
  }
  return threads;
}

// Runs the loop until nothing is due within its horizon, no HTTP request is
// open any more and no request the plug-in started is still running (the
// requests' workers answer in real time; one may fail before it opens
// anything), so that what they bring is printed before the run goes on. A
// request holds its handle from its making until its answer has been
// delivered, and its worker runs until then (its own handles come and go
// within that); a handle or a worker still there after 60 seconds, longer
// than any request may run, was left behind: the run says so once and waits
// for it no more.
void settle(vhost::Loop& loop) {
  loop.runUntilIdle();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Between the looks, the wait sleeps until something changes (a message
  // posted or a timer set for a thread, an internet handle closed, a thread
  // of the plug-in ended) and moves the clock with real time (see
  // Loop::waitForWork).
  auto moved = std::chrono::steady_clock::now();
  size_t open = 0;
  std::set<std::string> running;
  for (;;) {
    // Read before the looks below: a change after them ends the wait at once.
    const uint64_t seen = winauto::changeCount();
    open = winauto::openInternetHandles();
    running = pluginThreads();
    if (open <= gHandlesLeftOpen && running.empty()) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      if (open > gHandlesLeftOpen)
        std::cerr << "vorlane-host: " << open - gHandlesLeftOpen
                  << " internet handle(s) of the plug-in still open after 60 seconds; the run goes on without them\n";
      if (!running.empty())
        std::cerr << "vorlane-host: " << running.size()
                  << " thread(s) of the plug-in still running after 60 seconds; the run goes on without them\n";
      gHandlesLeftOpen = std::max(gHandlesLeftOpen, open);
      gThreadsNotWaitedFor.insert(running.begin(), running.end());
      break;
    }
    std::vector<DWORD> threads;
    for (const std::string& id : running) threads.push_back(static_cast<DWORD>(std::stoul(id)));
    loop.waitForWork(seen, threads, deadline, moved);
  }
  // Handles closed since a wait gave up on them are no longer waited past.
  gHandlesLeftOpen = std::min(gHandlesLeftOpen, winauto::openInternetHandles());
  loop.runUntilIdle();
}

// A "call:" line for each suite function called, in the order of their
// first calls, with the number of its calls, and marked when it answers no
// error (so that no host can refuse it).
std::vector<std::string> calledFunctionLines(const std::vector<vhost::SuiteCall>& calls) {
  struct Called {
    vhost::SuiteCall function;
    size_t count = 0;
  };
  std::vector<Called> called;
  std::map<std::tuple<std::string, int, int>, size_t> index;
  for (const vhost::SuiteCall& call : calls) {
    const auto [it, first] = index.insert({{call.suite, call.version, call.function}, called.size()});
    if (first) called.push_back({call, 0});
    ++called[it->second].count;
  }
  std::vector<std::string> lines;
  for (const Called& c : called)
    lines.push_back("call: " + c.function.suite + "/" + std::to_string(c.function.version) + "/" +
                    std::to_string(c.function.function) + " " + std::to_string(c.count) +
                    (vhost::Host::answersAnError(c.function.suite, c.function.version, c.function.function)
                         ? ""
                         : " (answers no error)"));
  return lines;
}

}  // namespace

namespace {

int run(int argc, char** argv) {
  vhost::Options options;
  std::string problem;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!vhost::parseOptions(args, options, problem)) {
    std::cerr << "vorlane-host: " << problem << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << vhost::usage();
    return 0;
  }
  vhost::Application& app = vhost::Application::instance();
  if (!options.hostVersion.empty() && !app.setHostVersion(options.hostVersion)) {
    std::cerr << "vorlane-host: bad host version \"" << options.hostVersion << "\" (expected e.g. 25.1)\n";
    return 2;
  }
  std::vector<std::unique_ptr<vhost::Document>> documents;
  for (const std::string& path : options.documents) {
    auto document = vhost::readDocumentFile(path, problem);
    if (!document) {
      std::cerr << "vorlane-host: " << problem << "\n";
      return 2;
    }
    documents.push_back(std::move(document));
  }

  AppDataFolder appData;
  if (!appData.choose(options.appdata, problem)) {
    std::cerr << "vorlane-host: " << problem << "\n";
    return 2;
  }

  if (!options.screenshots.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options.screenshots, error);
    if (!std::filesystem::is_directory(options.screenshots, error)) {
      std::cerr << "vorlane-host: --screenshots: cannot make the folder " << options.screenshots << "\n";
      return 2;
    }
  }
  for (const std::string& mapping : options.internetHosts)
    if (!vhost::mapInternetHost(mapping, problem)) {
      std::cerr << "vorlane-host: " << problem << "\n";
      return 2;
    }
  if ((!options.caFile.empty() && !vhost::setInternetCaFile(options.caFile, problem)) ||
      (!options.today.empty() && !vhost::setToday(options.today, problem))) {
    std::cerr << "vorlane-host: " << problem << "\n";
    return 2;
  }
  const std::string preferencesFile = hostPreferencesFile(appData);
  std::string warning;
  bool preferencesReplaceable = true;
  if (!vhost::loadHostPreferences(preferencesFile, problem, warning, &preferencesReplaceable)) {
    std::cerr << "vorlane-host: " << problem << "\n";
    return 2;
  }
  if (!warning.empty()) std::cerr << "vorlane-host: " << warning << "\n";
  // --theme and --ui-scale hold for this run only: the scale the host kept
  // goes back into its preferences before they are written.
  if (!options.theme.empty()) app.setDarkTheme(options.theme == "dark");
  double keptScale = 0;
  const bool scaleKept = app.uiScale(keptScale);
  if (options.uiScale > 0) app.setUIScale(options.uiScale);

  vhost::Host& host = vhost::Host::instance();
  const std::string plugin = options.plugin.empty() ? besideThisCommand("Vorlane.aip") : options.plugin;
  RefusalsEnd refusalsEnd;
  vhost::setAllocationRefusal(refusedAllocation);
  if (!host.loadPlugin(plugin, problem)) {
    std::cerr << "vorlane-host: " << problem << "\n";
    return 2;
  }
  gEntry = host.pluginEntry();
  winauto::setCallersLibrary(reinterpret_cast<const void*>(gEntry));
  host.setEntryOverride(countedEntry);
  tHostThread = true;
  app.setURLListener([](const std::string& url) { std::cout << "url: " << url << "\n"; });
  // Nobody reads the progress window's log here; its state is kept all the
  // same.
  vhost::Progress::instance().setLogging(false);
  vhost::WindowDriver windows(options.actions, options.press, options.screenshots, std::cout, std::cerr);
  windows.install();
  vhost::Notifiers& notifiers = vhost::Notifiers::instance();
  // The host's loop runs on this thread; with nobody at the keyboard, idle
  // time passes at once.
  vhost::Loop& loop = vhost::Loop::instance();
  loop.jumpOverIdleTime(true);
  loop.setIdleTask([&windows] { windows.guarded([&windows] { windows.idle(); }); });
  // The host errors asked for, and the log of the plug-in's calls, hold
  // from its start-up to its unloading.
  constexpr SPErr kFailedCall = SPFourCC("FAIL");
  for (const vhost::Options::FailedCall& call : options.failedCalls)
    host.failFunction(call.suite, call.version, call.function, kFailedCall, call.nth ? 1 : -1,
                      call.nth ? call.nth - 1 : 0);
  host.refuseCallsFrom(options.failCallsFrom, kFailedCall);
  host.setCallLogging(options.calls);
  // Windows refuses the calls asked for that the plug-in's library makes,
  // and not the host's own.
  winauto::refuseCallsFrom(reinterpret_cast<const void*>(gEntry));
  for (const vhost::Options::RefusedWindowsCall& call : options.refusedWindowsCalls)
    winauto::refuseCall(call.function, call.nth ? winauto::RefusalMode::NthCall : winauto::RefusalMode::EveryCall,
                        call.nth, static_cast<DWORD>(call.error));
  winauto::setWindowsCallLogging(options.windowsCalls);
  // A plug-in that failed as it started has told so on the debugger output.
  // The refusals start once the host has read what it needs of the
  // library, with its start-up.
  // Every thread that runs now is the host's: the plug-in's start here.
  gThreadsNotWaitedFor = processThreads();
  refuseAllocations(options, false);
  const std::vector<std::string> startFailures =
      vhost::launchPlugin([&options] { refuseAllocations(options, true); });
  for (const std::string& line : startFailures) std::cerr << line << "\n";
  // What the plug-in tells of a failure from here to its quitting (a
  // command, a dialog or the delayed work that failed) is reported before
  // it quits.
  const size_t launched = winauto::debugOutput().size();
  // The start-up's delayed work is done before the documents open.
  settle(loop);

  // The roads of the run, each a document opened or a menu command: where
  // the plug-in's telling of each begins on the debugger output, and the
  // line that begins it on standard output, which a failure told on it names.
  std::vector<std::pair<size_t, std::string>> roads;
  vhost::Documents& open = vhost::Documents::instance();
  for (auto& document : documents) {
    vhost::Document* opened = open.open(std::move(document));
    roads.push_back({winauto::debugOutput().size(), vhost::openLine(*opened)});
    std::cout << roads.back().second << "\n";
    notifiers.notify(kAIDocumentOpenedNotifier);
    std::cout << vhost::selectionLine(open.current()) << "\n";
  }

  // The --menu commands, each followed by its selection: line. A command
  // that names no item the user could choose is reported and skipped.
  vhost::Menus& menus = vhost::Menus::instance();
  int status = startFailures.empty() ? 0 : 1;
  for (const std::string& command : options.menus) {
    // GROUP> is the host's name of a group or the text of the item whose
    // submenu it is.
    std::string group;
    std::string text = command;
    const size_t mark = command.find('>');
    if (mark != std::string::npos)
      if (AIMenuGroup named = menus.groupAsShown(command.substr(0, mark))) {
        group = named->name;
        text = command.substr(mark + 1);
      }
    AIMenuItemHandle item = nullptr;
    // The host asks the plug-in whether the item can be chosen: what it
    // tells then is of this road, chosen or not.
    const size_t asked = winauto::debugOutput().size();
    if (!menus.pick(group, text, item, problem)) {
      roads.push_back({asked, "menu: " + command});
      std::cerr << "vorlane-host: --menu: " << problem << "\n";
      status = 1;
      continue;
    }
    roads.push_back({asked, "menu: " + item->group->name + ">" + item->text});
    std::cout << roads.back().second << "\n";
    menus.go(item);
    loop.runUntilIdle();
    settle(loop);
    std::cout << vhost::selectionLine(open.current()) << "\n";
  }

  settle(loop);
  if (!windows.finish()) status = 1;
  std::vector<std::string> runFailures =
      vhost::toldFailures(launched, "ran", roads.empty() ? SIZE_MAX : roads.front().first);
  for (size_t road = 0; road < roads.size(); ++road) {
    const size_t end = road + 1 < roads.size() ? roads[road + 1].first : SIZE_MAX;
    for (std::string& line : vhost::toldFailures(roads[road].first, "ran", end, roads[road].second))
      runFailures.push_back(std::move(line));
  }
  for (const std::string& line : runFailures) std::cerr << line << "\n";
  if (!runFailures.empty()) status = 1;
  const vhost::QuitReport quit = vhost::quitPlugin();
  refusalsEnd.end();
  if (options.failAllocation > gCounted)
    std::cerr << "vorlane-host: --fail-allocation: no allocation " << options.failAllocation << ", "
              << gCounted.load() << " made from the " << (options.failFromPostStartup ? "post-" : "")
              << "start-up on\n";
  const size_t callsMade = host.pluginCallsCounted();
  host.clearFailures();
  host.setCallLogging(false);
  if (options.failCallsFrom > callsMade)
    std::cerr << "vorlane-host: --fail-calls-from: no call " << options.failCallsFrom << ", " << callsMade
              << " made from the start-up on\n";
  winauto::clearRefusals();
  const std::vector<std::string> windowsCalls = winauto::windowsCallsMade();
  winauto::setWindowsCallLogging(false);
  loop.setIdleTask(nullptr);
  windows.uninstall();
  if (options.uiScale > 0) {
    if (scaleKept)
      app.setUIScale(keptScale);
    else
      app.removeUIScale();
  }
  // A file that could not be read as the run started is left as it is (the
  // run said so then).
  if (preferencesReplaceable && !vhost::saveHostPreferences(preferencesFile))
    std::cerr << "vorlane-host: cannot write the host's preferences to " << preferencesFile << "\n";

  if (options.dump) {
    for (const vhost::Document* document : open.all()) {
      for (const std::string& line : vhost::artLines(*document)) std::cout << line << "\n";
      for (const std::string& line : vhost::textLines(*document)) std::cout << line << "\n";
    }
    for (const vhost::Document* document : open.all())
      for (const std::string& line : vhost::detailLines(*document)) std::cout << line << "\n";
  }
  if (options.calls)
    for (const std::string& line : calledFunctionLines(host.calls())) std::cout << line << "\n";
  if (options.windowsCalls)
    if (!windowsCalls.empty()) {
      const std::vector<std::string> cannotFail = winauto::functionsThatCannotFail();
      for (const std::string& function : windowsCalls)
        std::cout << "windows-call: " << function
                  << (std::find(cannotFail.begin(), cannotFail.end(), function) != cannotFail.end() ? " (cannot fail)"
                                                                                                     : "")
                  << "\n";
    }
  for (const std::string& line : quit.lines()) std::cerr << line << "\n";
  return quit.clean() ? status : 1;
}

}  // namespace

// An allocation that the refusals made fail in the host's own work, outside
// the plug-in's handling of a message, ends the run with one line.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    // The host gives up where it stands: what it held goes with the
    // process.
    vhost::setAllocationRefusal(nullptr);
    std::cout.flush();
    std::cerr << "vorlane-host: out of memory in the host's own work" << std::endl;
    std::_Exit(2);
  }
}
