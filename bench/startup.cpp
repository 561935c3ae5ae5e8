// The plug-in's life in the simulated host: loading its library, start-up
// (the host's start-up message and the application-started notification),
// the start-up's delayed work (the plug-in's tasks 30 and 90 seconds after
// it, on the host's clock) and shutdown (the application-shutdown notification, the shut-down message
// and the unloading), and, beside it, the font list's share of that: one
// enumeration of the installed fonts into the core's font list, as the
// start-up makes it.
//
//   build/bin/bench_startup [--benchmark_repetitions=N]
//
// The start-up figure is the first cycle of a fresh process, the one a user
// meets: the program starts itself again (5 times unless --first=N says
// otherwise, 0 leaves it out), and each new process loads and starts the
// plug-in once and quits, and reports the CPU time of the load and start-up
// together, of the delayed work (the held-back messages shown in their
// window, with its paint, and the update check, until its request has
// ended) with the page faults it took, and of the shutdown, its own (the
// Windows layer's threads included), and the CPU time of every process the cycle started, however
// deep (the headless browser and its helpers, when a web view started one).
// The browser's helpers are not this process's children and outlive their
// own parent, which is killed first: the fresh process makes itself the
// reaper of its orphaned descendants (PR_SET_CHILD_SUBREAPER), closes the
// browsers once the cycle is timed and reaps every descendant left, so that
// RUSAGE_CHILDREN holds them all (each process's time, with that of the
// processes it reaped itself).
//
// The cycles in the benchmarks below follow one untimed cycle in this
// process: what the process makes once (the simulated host's suites, the
// Windows layer's list of installed fonts, which Windows keeps for the whole
// session) is left out of them. Times are the process's CPU time. Each
// benchmark is repeated (5 times unless the command line says otherwise),
// the repetitions interleaved at random; at the end the program prints the
// least and the median of each and the font list's share of the cycle.

#include <benchmark/benchmark.h>
#include <winauto.h>
#include <windows.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "benchSupport.h"
#include "qdncoreFontList.h"
#include "vhHost.h"
#include "vhLifeCycle.h"
#include "vhLoop.h"

extern "C" SPErr PluginMain(const char *caller, const char *selector, void *message);

namespace {

// The host loads the library and starts the plug-in; the plug-in is this
// program's build of its code, which the host reaches through the library's
// reference.
void load() {
  bench::useOwnAppDataFolder();
  vhost::Host &host = vhost::Host::instance();
  std::string error;
  if (!host.loadPlugin(bench::besideThisProgram("Vorlane.aip"), error)) {
    std::fprintf(stderr, "bench_startup: %s\n", error.c_str());
    std::exit(1);
  }
  host.setEntryOverride(&PluginMain);
}

void cycle() {
  load();
  vhost::launchPlugin();
  vhost::quitPlugin();
}

std::map<std::string, std::vector<double>> gTimes;  // ms per repetition
double gFirstCycle = 0;                             // ms

double processCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void Cycle(benchmark::State &state) {
  for (auto _ : state) cycle();
}

// The enumeration alone, into the font list of a started plug-in (whose
// entries are there already, so that each font is read and then found).
void FontList(benchmark::State &state) {
  load();
  vhost::launchPlugin();
  const HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW everyFamily{};
  everyFamily.lfCharSet = DEFAULT_CHARSET;
  for (auto _ : state)
    EnumFontFamiliesExW(dc, &everyFamily, &qdn::core::registerFontFromNameTable, reinterpret_cast<LPARAM>(dc), 0);
  DeleteDC(dc);
  vhost::quitPlugin();
}

double childrenCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
}

// Waits for every descendant of this process to end and reaps it. A
// descendant that has not ended within a minute is left out: only a broken
// browser is still running by then, and the wait is interrupted.
void reapDescendants() {
  struct sigaction wake {};
  wake.sa_handler = [](int) {};  // without SA_RESTART, so that waitpid returns
  sigaction(SIGUSR1, &wake, nullptr);
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  const pthread_t waiter = pthread_self();
  std::thread deadline([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!ended.wait_for(lock, std::chrono::minutes(1), [&] { return done; })) pthread_kill(waiter, SIGUSR1);
  });
  int status = 0;
  while (waitpid(-1, &status, 0) > 0) {
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  ended.notify_one();
  deadline.join();
}

long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The start-up's delayed work, as vorlane-host does it before the documents
// open: the host's loop jumps over idle time to each due timer, and waits
// for the update check's request (a minute at most, which only a broken
// network layer takes), moving the clock while the answer comes.
void runDelayedWork() {
  vhost::Loop &loop = vhost::Loop::instance();
  loop.jumpOverIdleTime(true);
  loop.runUntilIdle();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (winauto::openInternetHandles() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    loop.advance(1);
  }
  loop.runUntilIdle();
  loop.jumpOverIdleTime(false);
}

// A fresh process's one cycle: prints "first <load+start-up> <shutdown>
// <started processes> <page faults of load and start-up> <delayed work>
// <page faults of the delayed work>", times in CPU ms.
int firstCycleChild() {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  winauto::setModalHandler(winauto::modalAnswer(""));
  const long faults = minorFaults();
  const double start = processCpuMs();
  load();
  vhost::launchPlugin();
  const double started = processCpuMs();
  const long startFaults = minorFaults() - faults;
  const long delayedFrom = minorFaults();
  runDelayedWork();
  const double delayed = processCpuMs() - started;
  const long delayedFaults = minorFaults() - delayedFrom;
  const double quitFrom = processCpuMs();
  vhost::quitPlugin();
  const double quit = processCpuMs();
  winauto::closeWebBrowsers();
  reapDescendants();
  std::printf("first %.3f %.3f %.3f %ld %.3f %ld\n", started - start, quit - quitFrom, childrenCpuMs(), startFaults,
              delayed, delayedFaults);
  return 0;
}

struct FirstCycles {
  std::vector<double> startup, shutdown, children, faults, delayed, delayedFaults;
};

FirstCycles runFirstCycles(int processes) {
  FirstCycles out;
  const std::string command = "'" + bench::besideThisProgram("bench_startup") + "' --first-cycle-child";
  for (int i = 0; i < processes; ++i) {
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) continue;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
      double startup = 0, shutdown = 0, children = 0, faults = 0, delayed = 0, delayedFaults = 0;
      if (std::sscanf(line, "first %lf %lf %lf %lf %lf %lf", &startup, &shutdown, &children, &faults, &delayed,
                      &delayedFaults) != 6)
        continue;
      out.startup.push_back(startup);
      out.delayed.push_back(delayed);
      out.delayedFaults.push_back(delayedFaults);
      out.shutdown.push_back(shutdown);
      out.children.push_back(children);
      out.faults.push_back(faults);
    }
    pclose(pipe);
  }
  return out;
}

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        gTimes[r.benchmark_name().substr(0, r.benchmark_name().find('/'))].push_back(r.cpu_accumulated_time * 1e3 /
                                                                                     static_cast<double>(r.iterations));
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(Cycle)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FontList)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  if (argc == 2 && std::string(argv[1]) == "--first-cycle-child") return firstCycleChild();
  int firstProcesses = 5;
  std::vector<char *> given;
  for (int k = 0; k < argc; ++k) {
    if (std::string(argv[k]).rfind("--first=", 0) == 0) firstProcesses = std::atoi(argv[k] + 8);
    else given.push_back(argv[k]);
  }
  argc = static_cast<int>(given.size());
  argv = given.data();
  // The fresh processes first, while this one has started nothing.
  const FirstCycles first = runFirstCycles(firstProcesses);
  std::vector<char *> args = bench::withRepetitions(argc, argv);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  winauto::setModalHandler(winauto::modalAnswer(""));
  const double start = processCpuMs();
  cycle();
  gFirstCycle = processCpuMs() - start;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto cycle = gTimes.find("Cycle");
  const auto fonts = gTimes.find("FontList");
  if (!first.startup.empty()) {
    std::printf("\nstart-up as a user meets it: the first cycle of %zu fresh processes, CPU ms\n", first.startup.size());
    std::printf("                               least   median\n");
    std::printf("load and start-up             %6.2f %8.2f\n", bench::least(first.startup), bench::median(first.startup));
    std::printf("delayed work (30 s and 90 s)  %6.2f %8.2f\n", bench::least(first.delayed),
                bench::median(first.delayed));
    std::printf("shutdown                      %6.2f %8.2f\n", bench::least(first.shutdown),
                bench::median(first.shutdown));
    std::printf("processes it started (browser) %6.2f %8.2f\n", bench::least(first.children),
                bench::median(first.children));
    std::printf("page faults of load and start-up %4.0f %8.0f\n", bench::least(first.faults),
                bench::median(first.faults));
    std::printf("page faults of the delayed work  %4.0f %8.0f\n", bench::least(first.delayedFaults),
                bench::median(first.delayedFaults));
  }
  if (cycle != gTimes.end() && fonts != gTimes.end()) {
    std::printf("\nthe first cycle of this process, untimed: %.2f CPU ms\n", gFirstCycle);
    std::printf("CPU ms per run           least   median\n");
    std::printf("load, start-up, shutdown %6.2f %8.2f\n", bench::least(cycle->second), bench::median(cycle->second));
    std::printf("font list                %6.2f %8.2f\n", bench::least(fonts->second), bench::median(fonts->second));
    std::printf("font list's share        %6.2f %8.2f\n", bench::least(fonts->second) / bench::least(cycle->second),
                bench::median(fonts->second) / bench::median(cycle->second));
  }
  benchmark::Shutdown();
  return 0;
}
