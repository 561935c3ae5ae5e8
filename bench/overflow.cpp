// The overflow search over generated documents of 1,000, 10,000 and 100,000
// text frames (a quarter of them overflowing, some locked, some hidden), in
// "All at once" mode, against a baseline that makes the same host calls
// straight from the simulated host's suites with no framework between.
//
//   build/bin/bench_overflow [--benchmark_filter=Framework]
//
// Counters: ns_per_frame, and peak_bytes_per_frame, the most heap a run had
// in use beyond what it started with, divided by the number of frames (after
// one untimed run, so that what is made once is left out; the least over the
// runs).
// At the end the program prints, per size, the framework's time and peak
// memory divided by the baseline's.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <AIArt.h>
#include <AIDocument.h>
#include <AIMatchingArt.h>
#include <AIMdMemory.h>
#include <AITextFrame.h>
#include <AIUser.h>
#include <ATESuites.h>
#include <winauto.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "kmGlobals.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhLifeCycle.h"
#include "vhProgress.h"
#include "vhUnicodeStrings.h"
#include "vorlPlugin.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

// ---------------------------------------------------------------------------
// Heap in use: every operator new and delete of the program.

namespace {
std::atomic<int64_t> gInUse{0};
std::atomic<int64_t> gPeak{0};

void noteAllocation(void* p) {
  const int64_t now = gInUse.fetch_add(static_cast<int64_t>(malloc_usable_size(p))) +
                      static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
}
}  // namespace

__attribute__((noinline)) void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  noteAllocation(p);
  return p;
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
  if (p) gInUse.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)));
  std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// ---------------------------------------------------------------------------
// The documents

// Frame i overflows when i % 4 == 1, is locked when i % 7 == 3 and hidden
// when i % 11 == 5.
std::string documentText(int frames) {
  std::string art;
  art.reserve(static_cast<size_t>(frames) * 120);
  for (int i = 0; i < frames; ++i) {
    if (i) art += ",\n";
    art += "{\"type\": \"text\", \"kind\": \"area\", \"name\": \"F" + std::to_string(i) +
           "\", \"text\": \"" + (i % 4 == 1 ? "words that run past the frame" : "fits") + "\", \"capacity\": 12";
    if (i % 7 == 3) art += ", \"locked\": true";
    if (i % 11 == 5) art += ", \"hidden\": true";
    art += "}";
  }
  return "{\"name\": \"Bench\", \"layers\": [{\"name\": \"L\", \"art\": [" + art + "]}]}";
}

// Opens a document of `frames` frames (closing any other), without telling
// the plug-in.
void openDocument(int frames) {
  static int open = -1;
  if (open == frames) return;
  vhost::Documents::instance().closeAll();
  std::string problem;
  auto document = vhost::readDocumentText(documentText(frames), "bench.json", problem);
  if (!document) {
    std::fprintf(stderr, "bench_overflow: %s\n", problem.c_str());
    std::exit(1);
  }
  vhost::Documents::instance().open(std::move(document));
  open = frames;
}

// Puts the frames' attributes back as generated.
void restoreAttributes() {
  int i = 0;
  for (vhost::Art* art : vhost::Documents::instance().current()->art()) {
    art->setAttributes(kArtSelected | kArtFullySelected | kArtLocked | kArtHidden,
                       (i % 7 == 3 ? kArtLocked : 0) | (i % 11 == 5 ? kArtHidden : 0));
    ++i;
  }
}

std::string besideThisProgram(const std::string& file) {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return file;
  std::string self(buffer, static_cast<size_t>(n));
  return self.substr(0, self.find_last_of('/') + 1) + file;
}

// The product runs this program's build of its code, started in the host
// with the real library's reference; its alert is answered at once.
void startProduct() {
  static bool started = false;
  if (started) return;
  started = true;
  vhost::Host& host = vhost::Host::instance();
  std::string error;
  if (!host.loadPlugin(besideThisProgram("Vorlane.aip"), error)) {
    std::fprintf(stderr, "bench_overflow: %s\n", error.c_str());
    std::exit(1);
  }
  host.setEntryOverride(&PluginMain);
  vhost::Progress::instance().setLogging(false);
  winauto::setModalHandler(winauto::modalAnswer(""));
  vhost::launchPlugin();
  gGlobals.serialReport = false;
  gGlobals.skipLockedHidden = false;
}

template <class Suite>
const Suite* acquire(const char* name, int version) {
  const void* suite = nullptr;
  vhost::Host::instance().basicSuite()->AcquireSuite(name, version, &suite);
  return static_cast<const Suite*>(suite);
}

// ---------------------------------------------------------------------------
// The two searches

void framework() { vorl::gPlugin->findOverflowingText(false); }

// The same host calls, made directly.
void baseline() {
  static const auto* matching = acquire<AIMatchingArtSuite>(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  static const auto* arts = acquire<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion);
  static const auto* documents = acquire<AIDocumentSuite>(kAIDocumentSuite, kAIDocumentSuiteVersion);
  static const auto* memory = acquire<AIMdMemorySuite>(kAIMdMemorySuite, kAIMdMemorySuiteVersion);
  static const auto* textFrames = acquire<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion);
  static const auto* user = acquire<AIUserSuite>(kAIUserSuite, kAIUserSuiteVersion);
  static const auto* frameSuite = acquire<ATE::TextFrameSuite>(kTextFrameSuite, kTextFrameSuiteVersion);
  static const auto* rangeSuite = acquire<ATE::TextRangeSuite>(kTextRangeSuite, kTextRangeSuiteVersion);

  AIMatchingArtSpec wanted{};
  wanted.type = kTextFrameArt;
  AIArtHandle** matches = nullptr;
  ASInt32 count = 0;
  if (matching->GetMatchingArt(&wanted, 1, &matches, &count) != kNoErr || count < 1) return;
  documents->DeselectAll();
  user->SetProgressText(ai::UnicodeString("Searching text for overflows...", kAIUTF8CharacterEncoding));
  for (ASInt32 i = 0; i < count; ++i) {
    AIArtHandle art = (*matches)[i];
    ASUInt32 state = 0;
    arts->GetAttributes(art, kArtHidden | kArtLocked, &state);
    user->UpdateProgress(i, count);
    ATE::TextFrameRef frame = nullptr;
    if (textFrames->GetATETextFrame(art, &frame) != kNoErr || !frame) continue;
    ATE::TextRangeRef shown = nullptr;
    ATE::TextRangeRef whole = nullptr;
    int32_t shownSize = 0, wholeSize = 0;
    frameSuite->GetTextRange(frame, false, &shown);
    frameSuite->GetTextRange(frame, true, &whole);
    rangeSuite->GetSize(shown, &shownSize);
    rangeSuite->GetSize(whole, &wholeSize);
    rangeSuite->Release(whole);
    rangeSuite->Release(shown);
    frameSuite->Release(frame);
    if (shownSize != wholeSize)
      arts->SetAttributes(art, kArtLocked | kArtHidden | kArtSelected | kArtFullySelected,
                          kArtSelected | kArtFullySelected);
  }
  user->CloseProgress();
  memory->DisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
}

// ---------------------------------------------------------------------------
// Measuring

struct Result {
  double nsPerFrame = 0;
  double peakBytesPerFrame = 0;
};
std::map<std::string, std::map<int, Result>> gResults;

void run(benchmark::State& state, const char* name, void (*search)()) {
  startProduct();
  const int frames = static_cast<int>(state.range(0));
  openDocument(frames);
  // One run first, untimed: what the host and the framework make once (text
  // layout caches, suites, the alert's window class) is not the search's.
  restoreAttributes();
  search();
  // The least of the runs' peaks: other threads of the process (the Windows
  // layer's) allocate now and then, and a run they disturbed says nothing of
  // the search.
  int64_t peak = -1;
  for (auto _ : state) {
    state.PauseTiming();
    restoreAttributes();
    const int64_t before = gInUse.load();
    gPeak.store(before);
    state.ResumeTiming();
    search();
    state.PauseTiming();
    if (peak < 0 || gPeak.load() - before < peak) peak = gPeak.load() - before;
    state.ResumeTiming();
  }
  Result& result = gResults[name][frames];
  result.peakBytesPerFrame = static_cast<double>(peak) / frames;
  state.counters["ns_per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
  state.counters["peak_bytes_per_frame"] = result.peakBytesPerFrame;
}

void Framework(benchmark::State& state) { run(state, "framework", &framework); }
void Baseline(benchmark::State& state) { run(state, "baseline", &baseline); }

BENCHMARK(Framework)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Baseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Keeps each run's time per frame for the ratios.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string name = r.benchmark_name();
      const size_t slash = name.find('/');
      const std::string kind = name.substr(0, slash) == "Framework" ? "framework" : "baseline";
      const int frames = std::stoi(name.substr(slash + 1));
      auto it = r.counters.find("ns_per_frame");
      if (it != r.counters.end()) gResults[kind][frames].nsPerFrame = it->second.value * 1e9;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nframes     time framework/baseline   peak memory framework/baseline (bytes per frame)\n");
  for (const auto& [frames, fw] : gResults["framework"]) {
    const auto found = gResults["baseline"].find(frames);
    if (found == gResults["baseline"].end()) continue;
    const Result& base = found->second;
    std::printf("%-10d %8.2f (%.0f / %.0f ns)     %8.2f (%.0f / %.0f)\n", frames,
                base.nsPerFrame > 0 ? fw.nsPerFrame / base.nsPerFrame : 0.0, fw.nsPerFrame, base.nsPerFrame,
                base.peakBytesPerFrame > 0 ? fw.peakBytesPerFrame / base.peakBytesPerFrame : 0.0,
                fw.peakBytesPerFrame, base.peakBytesPerFrame);
  }
  vhost::quitPlugin();
  benchmark::Shutdown();
  return 0;
}
