// The overflow search over generated documents of 1,000, 10,000 and 100,000
// text frames (a quarter of them overflowing, some locked, some hidden), in
// both reporting modes ("All at once" and "One at a time"), against a
// baseline: the host calls that a plug-in written by hand makes for the same
// job, straight from the simulated host's suites with no framework between.
// Both sides end with the same result alert (answered at once), so that it
// weighs alike on both. "One at a time" over that document stops at the
// second frame; the other modes search every frame:
//   OneAtATimeClean    "One at a time" with locked and hidden frames passed
//                      over, in a document without overflow (no alert);
//   AllAtOnceSkipping  "All at once" with locked and hidden frames passed over;
//   AllAtOnceClean     "All at once" in a document without overflow (no alert);
//   Threaded           the framework's "All at once" over one story threaded
//                      through 1,000, 10,000 and 50,000 frames ("framework")
//                      against the same search over as many separate frames
//                      ("baseline"), only the last frame overflowing on
//                      either: how a threaded story's cost grows.
//
//   build/bin/bench_overflow [--benchmark_filter=AllAtOnce]
//   [--benchmark_repetitions=N]
//
// Each benchmark is repeated (5 times unless --benchmark_repetitions says
// otherwise) in rounds: each round runs every mode and size once, in an
// order mixed at random, and its two sides one right after the other (which
// of them first alternates from round to round), so that the k-th
// repetitions of both sides run next to each other and a busy moment of the
// machine falls on both alike.
// Counters: ns_per_frame (the thread's CPU time), peak_bytes_per_frame (the
// most heap a run had in use beyond what it started with, divided by the
// number of frames, measured in untimed runs after a first one so that what
// is made once is left out; the least over those runs) and calls_per_frame
// (the suite calls the host answered in the first untimed run, per frame).
// The heap is counted only in the untimed runs: counting costs every
// allocation two atomic updates and two size lookups, which would weigh on
// the times by how often each side allocates rather than by what the
// allocations cost.
// At the end the program prints, per mode and size, the least and the median
// time per frame of each side over the repetitions, their ratios, the peak
// memory ratio and each side's calls per frame.

#include <AIArt.h>
#include <AIDocument.h>
#include <AIMatchingArt.h>
#include <AIMdMemory.h>
#include <AITextFrame.h>
#include <AIUser.h>
#include <ATESuites.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <winauto.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "benchSupport.h"
#include "kmGlobals.h"
#include "qdncoreAlerts.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhLifeCycle.h"
#include "vhProgress.h"
#include "vhUnicodeStrings.h"
#include "vorlPlugin.h"

extern "C" SPErr PluginMain(const char *caller, const char *selector, void *message);

// ---------------------------------------------------------------------------
// Heap in use: every operator new and delete of the program.

namespace {
std::atomic<bool> gCounting{false};
std::atomic<int64_t> gInUse{0};
std::atomic<int64_t> gPeak{0};

void noteAllocation(void *p) {
  const int64_t now =
      gInUse.fetch_add(static_cast<int64_t>(malloc_usable_size(p))) + static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
}
}  // namespace

__attribute__((noinline)) void *operator new(std::size_t size) {
  void *p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  if (gCounting.load(std::memory_order_relaxed)) noteAllocation(p);
  return p;
}
__attribute__((noinline)) void operator delete(void *p) noexcept {
  if (p && gCounting.load(std::memory_order_relaxed))
    gInUse.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)));
  std::free(p);
}
__attribute__((noinline)) void operator delete(void *p, std::size_t) noexcept { operator delete(p); }

namespace {

// ---------------------------------------------------------------------------
// The documents

// The documents: separate frames of which a quarter overflow (kMixed), the
// same frames none of which overflows (kClean), one story threaded through
// every frame, two words to a frame that fill it, whose last words overflow
// the last frame (kThreaded), or as many separate frames of the same words
// of which only the last overflows, by the same words (kLastOverflows).
// Frame i is locked when i % 7 == 3 and hidden when i % 11 == 5; in kMixed
// it overflows when i % 4 == 1.
enum class Kind { kMixed, kClean, kThreaded, kLastOverflows };

constexpr char kFrameWords[] = "fits fits ";  // as many characters as a frame of two words holds
constexpr char kPastTheLast[] = "and more words past the last frame";

std::string documentText(int frames, Kind kind) {
  const bool twoWords = kind == Kind::kThreaded || kind == Kind::kLastOverflows;
  std::string art;
  art.reserve(static_cast<size_t>(frames) * 120);
  std::string story;
  if (kind == Kind::kThreaded) {
    story.reserve(static_cast<size_t>(frames) * 10 + 40);
    for (int i = 0; i < frames; ++i) story += kFrameWords;
    story += kPastTheLast;
  }
  for (int i = 0; i < frames; ++i) {
    if (i) art += ",\n";
    art += "{\"type\": \"text\", \"kind\": \"area\", \"name\": \"F" + std::to_string(i) + "\"";
    if (kind == Kind::kThreaded) {
      if (i == 0) art += ", \"text\": \"" + story + "\"";
      if (i + 1 < frames) art += ", \"next\": \"F" + std::to_string(i + 1) + "\"";
    } else if (kind == Kind::kLastOverflows) {
      art += std::string(", \"text\": \"") + kFrameWords + (i + 1 == frames ? kPastTheLast : "") + "\"";
    } else {
      art += std::string(", \"text\": \"") +
             (kind == Kind::kMixed && i % 4 == 1 ? "words that run past the frame" : "fits") + "\"";
    }
    // A frame of two words holds them exactly, so that the words after them
    // overflow it however many frames there are.
    art += twoWords ? ", \"capacity\": 10" : ", \"capacity\": 12";
    if (i % 7 == 3) art += ", \"locked\": true";
    if (i % 11 == 5) art += ", \"hidden\": true";
    art += "}";
  }
  return "{\"name\": \"Bench\", \"layers\": [{\"name\": \"L\", \"art\": [" + art + "]}]}";
}

// Opens a document of `frames` frames of a kind (closing any other), without
// telling the plug-in.
void openDocument(int frames, Kind kind) {
  static std::pair<int, Kind> open{-1, Kind::kMixed};
  if (open == std::make_pair(frames, kind)) return;
  vhost::Documents::instance().closeAll();
  std::string problem;
  auto document = vhost::readDocumentText(documentText(frames, kind), "bench.json", problem);
  if (!document) {
    std::fprintf(stderr, "bench_overflow: %s\n", problem.c_str());
    std::exit(1);
  }
  vhost::Documents::instance().open(std::move(document));
  open = {frames, kind};
}

// Puts the frames' attributes back as generated.
void restoreAttributes() {
  int i = 0;
  for (vhost::Art *art : vhost::Documents::instance().current()->art()) {
    art->setAttributes(kArtSelected | kArtFullySelected | kArtLocked | kArtHidden,
                       (i % 7 == 3 ? kArtLocked : 0) | (i % 11 == 5 ? kArtHidden : 0));
    ++i;
  }
}

// The product runs this program's build of its code, started in the host
// with the real library's reference; its alert is answered at once.
void startProduct() {
  static bool started = false;
  if (started) return;
  started = true;
  bench::useOwnAppDataFolder();
  vhost::Host &host = vhost::Host::instance();
  std::string error;
  if (!host.loadPlugin(bench::besideThisProgram("Vorlane.aip"), error)) {
    std::fprintf(stderr, "bench_overflow: %s\n", error.c_str());
    std::exit(1);
  }
  host.setEntryOverride(&PluginMain);
  vhost::Progress::instance().setLogging(false);
  winauto::setModalHandler(winauto::modalAnswer(""));
  vhost::launchPlugin();
  gGlobals.skipLockedHidden = false;
}

template <class Suite>
const Suite *acquire(const char *name, int version) {
  const void *suite = nullptr;
  vhost::Host::instance().basicSuite()->AcquireSuite(name, version, &suite);
  return static_cast<const Suite *>(suite);
}

// ---------------------------------------------------------------------------
// The two searches

constexpr char kOverflowFound[] = "This document contains text frames with overflow text!";

// How a search runs: "One at a time" or "All at once", and whether locked
// and hidden frames are passed over.
struct Setup {
  bool oneAtATime = false;
  bool skipLockedHidden = false;
};

void framework(const Setup &setup) {
  gGlobals.serialReport = setup.oneAtATime;
  gGlobals.skipLockedHidden = setup.skipLockedHidden;
  vorl::gPlugin->findOverflowingText(false);
}

// The host calls of the same job, made directly as a plug-in written by hand
// would: a frame's attributes are asked for only when locked and hidden
// frames are passed over; an overflowing frame is unlocked, shown and
// selected in one call.
void baseline(const Setup &setup) {
  const bool oneAtATime = setup.oneAtATime;
  static const auto *matching = acquire<AIMatchingArtSuite>(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  static const auto *arts = acquire<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion);
  static const auto *documents = acquire<AIDocumentSuite>(kAIDocumentSuite, kAIDocumentSuiteVersion);
  static const auto *memory = acquire<AIMdMemorySuite>(kAIMdMemorySuite, kAIMdMemorySuiteVersion);
  static const auto *textFrames = acquire<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion);
  static const auto *user = acquire<AIUserSuite>(kAIUserSuite, kAIUserSuiteVersion);
  static const auto *frameSuite = acquire<ATE::TextFrameSuite>(kTextFrameSuite, kTextFrameSuiteVersion);
  static const auto *rangeSuite = acquire<ATE::TextRangeSuite>(kTextRangeSuite, kTextRangeSuiteVersion);

  AIMatchingArtSpec wanted{};
  wanted.type = kTextFrameArt;
  AIArtHandle **matches = nullptr;
  ASInt32 count = 0;
  if (matching->GetMatchingArt(&wanted, 1, &matches, &count) != kNoErr || count < 1) return;
  documents->DeselectAll();
  user->SetProgressText(ai::UnicodeString("Searching text for overflows...", kAIUTF8CharacterEncoding));
  bool found = false;
  for (ASInt32 i = 0; i < count; ++i) {
    AIArtHandle art = (*matches)[i];
    if (setup.skipLockedHidden) {
      ASUInt32 attributes = 0;
      arts->GetAttributes(art, kArtLocked | kArtHidden, &attributes);
      if (attributes) continue;
    }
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
    if (shownSize == wholeSize) continue;
    found = true;
    arts->SetAttributes(art, kArtLocked | kArtHidden | kArtSelected | kArtFullySelected,
                        kArtSelected | kArtFullySelected);
    if (oneAtATime) break;
  }
  user->CloseProgress();
  memory->DisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  if (found) qdn::core::alerts::message(kOverflowFound);
}

// ---------------------------------------------------------------------------
// Measuring

// What one benchmark (mode, side, size) measured: its repetitions' times
// per frame, its least peak and its calls per frame.
struct Result {
  std::vector<double> nsPerFrame;
  double peakBytesPerFrame = -1;
  double callsPerFrame = 0;
};
// Keyed by mode, then size, then side.
std::map<std::string, std::map<int, std::map<std::string, Result>>> gResults;

// The modes: how the search runs and over which document. "Threaded"
// compares the framework's search over one story threaded through every
// frame (its "framework" side) with the same search over as many separate
// frames (its "baseline" side); on both only the last frame overflows, so
// both end in the same selection and alert.
struct Mode {
  const char *name;
  Setup setup;
  Kind kind;
};
const Mode kModes[] = {
    {"AllAtOnce", {false, false}, Kind::kMixed},
    {"OneAtATime", {true, false}, Kind::kMixed},
    {"OneAtATimeClean", {true, true}, Kind::kClean},
    {"AllAtOnceSkipping", {false, true}, Kind::kMixed},
    {"AllAtOnceClean", {false, false}, Kind::kClean},
    {"Threaded", {false, false}, Kind::kThreaded},
};

void run(benchmark::State &state, const Mode &mode, const std::string &side, void (*search)(const Setup &)) {
  startProduct();
  const Setup setup = mode.setup;
  const int frames = static_cast<int>(state.range(0));
  const bool threaded = mode.kind == Kind::kThreaded;
  openDocument(frames, threaded && side == "baseline" ? Kind::kLastOverflows : mode.kind);
  if (threaded) search = &framework;
  // One run first, untimed, with the host's call log on: what the host and
  // the framework make once (text layout caches, suites, the alert's window
  // class) is not the search's, and the log gives the calls per frame.
  restoreAttributes();
  vhost::Host &host = vhost::Host::instance();
  host.clearLog();
  host.setCallLogging(true);
  search(setup);
  host.setCallLogging(false);
  const double calls = static_cast<double>(host.calls().size()) / frames;
  host.clearLog();
  // The least of the untimed runs' peaks: other threads of the process (the
  // Windows layer's) allocate now and then, and a run they disturbed says
  // nothing of the search.
  int64_t peak = -1;
  gCounting = true;
  for (int i = 0; i < 3; ++i) {
    restoreAttributes();
    const int64_t before = gInUse.load();
    gPeak.store(before);
    search(setup);
    if (peak < 0 || gPeak.load() - before < peak) peak = gPeak.load() - before;
  }
  gCounting = false;
  for (auto _ : state) {
    state.PauseTiming();
    restoreAttributes();
    state.ResumeTiming();
    search(setup);
  }
  Result &result = gResults[mode.name][frames][side];
  const double peakPerFrame = static_cast<double>(peak) / frames;
  if (result.peakBytesPerFrame < 0 || peakPerFrame < result.peakBytesPerFrame) result.peakBytesPerFrame = peakPerFrame;
  result.callsPerFrame = calls;
  state.counters["ns_per_frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["peak_bytes_per_frame"] = peakPerFrame;
  state.counters["calls_per_frame"] = calls;
}

// Keeps each repetition's CPU time per frame for the summary.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      // The name is mode/side/frames.
      const std::string name = r.benchmark_name();
      const size_t first = name.find('/');
      const size_t second = name.find('/', first + 1);
      const std::string mode = name.substr(0, first);
      const std::string side = name.substr(first + 1, second - first - 1);
      const int frames = std::stoi(name.substr(second + 1));
      gResults[mode][frames][side].nsPerFrame.push_back(r.cpu_accumulated_time * 1e9 /
                                                        static_cast<double>(r.iterations) / frames);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

void printSummary() {
  std::printf(
      "\nframework / baseline, per mode and size: CPU time per frame (least "
      "and median over the repetitions),"
      "\nthe median of the repetitions' ratios taken in pairs, peak heap per frame, and the host calls each side"
      "\nmakes per frame (Threaded: the framework's search over one threaded story against the same search over"
      "\nas many separate frames)\n");
  std::printf("%-17s %7s %6s %6s %6s %18s %18s %7s %14s %14s\n", "mode", "frames", "least", "median", "paired",
              "least ns fw/base", "median ns fw/base", "memory", "bytes fw/base", "calls fw/base");
  for (const auto &[mode, sizes] : gResults) {
    for (const auto &[frames, sides] : sizes) {
      const auto fw = sides.find("framework");
      const auto base = sides.find("baseline");
      if (fw == sides.end() || base == sides.end() || fw->second.nsPerFrame.empty() || base->second.nsPerFrame.empty())
        continue;
      const Result &f = fw->second;
      const Result &b = base->second;
      char leastText[64], medianText[64], bytesText[64], callsText[64];
      std::snprintf(leastText, sizeof leastText, "%.0f/%.0f", bench::least(f.nsPerFrame), bench::least(b.nsPerFrame));
      std::snprintf(medianText, sizeof medianText, "%.0f/%.0f", bench::median(f.nsPerFrame),
                    bench::median(b.nsPerFrame));
      std::snprintf(bytesText, sizeof bytesText, "%.0f/%.0f", f.peakBytesPerFrame, b.peakBytesPerFrame);
      std::snprintf(callsText, sizeof callsText, "%.2f/%.2f", f.callsPerFrame, b.callsPerFrame);
      // The repetitions taken in pairs, the k-th of one side with the k-th
      // of the other (run one right after the other in round k): the median
      // ratio.
      std::vector<double> paired;
      for (size_t k = 0; k < std::min(f.nsPerFrame.size(), b.nsPerFrame.size()); ++k)
        paired.push_back(ratio(f.nsPerFrame[k], b.nsPerFrame[k]));
      std::printf("%-17s %7d %6.2f %6.2f %6.2f %18s %18s %7.2f %14s %14s\n", mode.c_str(), frames,
                  ratio(bench::least(f.nsPerFrame), bench::least(b.nsPerFrame)),
                  ratio(bench::median(f.nsPerFrame), bench::median(b.nsPerFrame)), bench::median(paired), leastText,
                  medianText,
                  ratio(f.peakBytesPerFrame, b.peakBytesPerFrame), bytesText, callsText);
    }
  }
}


// Registers every benchmark once per round, in the order they are to run:
// in each round the modes and sizes in an order mixed at random, each with
// its two sides one right after the other, the side that goes first taking
// turns from round to round.
void registerRounds(int rounds) {
  struct Pair {
    const Mode *mode;
    int frames;
  };
  std::vector<Pair> pairs;
  for (const Mode &mode : kModes) {
    const bool threaded = mode.kind == Kind::kThreaded;
    for (int frames : {1000, 10000, threaded ? 50000 : 100000}) pairs.push_back({&mode, frames});
  }
  std::mt19937 mix(std::random_device{}());
  for (int round = 0; round < rounds; ++round) {
    std::shuffle(pairs.begin(), pairs.end(), mix);
    for (const Pair &pair : pairs) {
      std::pair<const char *, void (*)(const Setup &)> sides[] = {{"framework", &framework}, {"baseline", &baseline}};
      if (round % 2) std::swap(sides[0], sides[1]);
      for (const auto &[side, search] : sides) {
        const Mode &mode = *pair.mode;
        benchmark::RegisterBenchmark(
            (std::string(mode.name) + "/" + side).c_str(),
            [&mode, side = std::string(side), search = search](benchmark::State &state) { run(state, mode, side, search); })
            ->Arg(pair.frames)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
}

}  // namespace

int main(int argc, char **argv) {
  // The repetitions are rounds of this program's own (registerRounds), so
  // the library runs each benchmark once and mixes nothing.
  static std::string once = "--benchmark_repetitions=1";
  int rounds = 5;
  std::vector<char *> args;
  for (int k = 0; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg.rfind("--benchmark_repetitions=", 0) == 0) rounds = std::max(1, std::atoi(arg.c_str() + 24));
    else if (arg.rfind("--benchmark_enable_random_interleaving", 0) != 0) args.push_back(argv[k]);
  }
  args.push_back(once.data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);

  registerRounds(rounds);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printSummary();
  vhost::quitPlugin();
  benchmark::Shutdown();
  return 0;
}
