// The simulated host's own costs that grow with a document, each per item
// so that a cost that grows faster than the document shows as a figure that
// grows with the size:
//   - ReadPlainFrames/N: reading a document of N plain text frames
//     (microseconds of CPU per frame);
//   - ReadParagraphs/N: reading one text frame of N paragraphs (per
//     paragraph);
//   - ReadTabStopParagraphs/N: reading one text frame of N paragraphs whose
//     tab stops differ only in their leaders (per paragraph);
//   - ReadRuns/N: reading one text frame of one paragraph of N runs (per
//     run);
//   - ReadCharacterStyles/N: reading a document of N character styles (per
//     style);
//   - Views/N: asking a document of N views for each of its views through the
//     document view suite (per view);
//   - TextMemory: the heap a story holds per UTF-16 unit of a text of 2
//     million units read from a document (bytes_per_unit; the text, its
//     attributes and the frame, as malloc counts them);
//   - LocalFeatureRounds: 20 rounds of local character features (a new
//     size each round) set over a story of 200,000 units through the text
//     range suite, as a plug-in sets them: the time of the rounds, the heap
//     each round adds (bytes_per_round) and the heap still held, against
//     before the rounds, once the text is removed (bytes_kept, negative when
//     less than the text held).
//
//   build/bin/bench_host [--benchmark_filter=ReadParagraphs]

#include <AIDocumentView.h>
#include <AITextFrame.h>
#include <ATESuites.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "benchSupport.h"
#include "vhDocument.h"
#include "vhArt.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhHost.h"

namespace {

std::string document(const std::string& art, const std::string& more = "") {
  return "{\"name\": \"Bench\"" + more + ", \"layers\": [{\"name\": \"L\", \"art\": [" + art + "]}]}";
}

std::unique_ptr<vhost::Document> read(const std::string& text) {
  std::string problem;
  auto doc = vhost::readDocumentText(text, "bench.json", problem);
  if (!doc) {
    std::fprintf(stderr, "bench_host: %s\n", problem.c_str());
    std::exit(1);
  }
  return doc;
}

template <class Suite>
const Suite* acquire(const char* name, int version) {
  const void* suite = nullptr;
  vhost::Host::instance().basicSuite()->AcquireSuite(name, version, &suite);
  return static_cast<const Suite*>(suite);
}

// A document of one area frame "F" of `units` units of words.
std::string wordsDocument(int64_t units) {
  std::string words;
  words.reserve(static_cast<size_t>(units));
  while (static_cast<int64_t>(words.size()) < units) words += "word ";
  words.resize(static_cast<size_t>(units));
  return document("{\"type\": \"text\", \"kind\": \"area\", \"name\": \"F\", \"text\": \"" + words + "\"}");
}

void perItem(benchmark::State& state, int64_t items) {
  state.counters["us_per_item"] =
      benchmark::Counter(static_cast<double>(items) / 1e6,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ReadPlainFrames(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string art;
  for (int i = 0; i < n; ++i)
    art += std::string(i ? "," : "") + "{\"type\": \"text\", \"kind\": \"area\", \"name\": \"F" + std::to_string(i) +
           "\", \"text\": \"a few words\"}";
  const std::string text = document(art);
  for (auto _ : state) benchmark::DoNotOptimize(read(text));
  perItem(state, n);
}

void ReadParagraphs(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string paragraphs;
  for (int i = 0; i < n; ++i) paragraphs += std::string(i ? "," : "") + "{\"text\": \"paragraph " + std::to_string(i) + "\"}";
  const std::string text =
      document("{\"type\": \"text\", \"kind\": \"area\", \"name\": \"F\", \"paragraphs\": [" + paragraphs + "]}");
  for (auto _ : state) benchmark::DoNotOptimize(read(text));
  perItem(state, n);
}

// Paragraphs whose features differ only in their tab stop's leader: each
// paragraph's attributes are a value of their own.
void ReadTabStopParagraphs(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string paragraphs;
  for (int i = 0; i < n; ++i)
    paragraphs += std::string(i ? "," : "") + "{\"text\": \"item\\tprice " + std::to_string(i) +
                  "\", \"features\": {\"tabStops\": [{\"type\": 3, \"position\": 150, \"leader\": \"" +
                  std::to_string(i) + "\"}]}}";
  const std::string text =
      document("{\"type\": \"text\", \"kind\": \"area\", \"name\": \"F\", \"paragraphs\": [" + paragraphs + "]}");
  for (auto _ : state) benchmark::DoNotOptimize(read(text));
  perItem(state, n);
}

void ReadRuns(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string runs;
  for (int i = 0; i < n; ++i)
    runs += std::string(i ? "," : "") + "{\"text\": \"run " + std::to_string(i) + " \", \"kern\": " +
            std::to_string(i % 2) + "}";
  const std::string text = document(
      "{\"type\": \"text\", \"kind\": \"area\", \"name\": \"F\", \"paragraphs\": [{\"runs\": [" + runs + "]}]}");
  for (auto _ : state) benchmark::DoNotOptimize(read(text));
  perItem(state, n);
}

void ReadCharacterStyles(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string styles;
  for (int i = 0; i < n; ++i) styles += std::string(i ? "," : "") + "{\"name\": \"Style " + std::to_string(i) + "\"}";
  const std::string text = document("", ", \"characterStyles\": [" + styles + "]");
  for (auto _ : state) benchmark::DoNotOptimize(read(text));
  perItem(state, n);
}

void Views(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string views;
  for (int i = 0; i < n; ++i) views += std::string(i ? "," : "") + "{}";
  vhost::Documents::instance().closeAll();
  vhost::Documents::instance().open(read(document("", ", \"views\": [" + views + "]")));
  const auto* views_ = acquire<AIDocumentViewSuite>(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
  for (auto _ : state) {
    ASInt32 count = 0;
    views_->CountDocumentViews(&count);
    for (ASInt32 i = 0; i < count; ++i) {
      AIDocumentViewHandle view = nullptr;
      views_->GetNthDocumentView(i, &view);
      benchmark::DoNotOptimize(view);
    }
  }
  vhost::Documents::instance().closeAll();
  perItem(state, n);
}

int64_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

void TextMemory(benchmark::State& state) {
  constexpr int64_t kUnits = 2000000;
  const std::string text = wordsDocument(kUnits);
  double bytesPerUnit = 0;
  for (auto _ : state) {
    const int64_t before = heapInUse();
    auto doc = read(text);
    bytesPerUnit = static_cast<double>(heapInUse() - before) / kUnits;
  }
  state.counters["bytes_per_unit"] = bytesPerUnit;
}

void LocalFeatureRounds(benchmark::State& state) {
  constexpr int64_t kUnits = 200000;
  constexpr int kRounds = 20;
  const std::string text = wordsDocument(kUnits);
  const auto* aiFrames = acquire<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion);
  const auto* frames = acquire<ATE::TextFrameSuite>(kTextFrameSuite, kTextFrameSuiteVersion);
  const auto* ranges = acquire<ATE::TextRangeSuite>(kTextRangeSuite, kTextRangeSuiteVersion);
  const auto* features = acquire<ATE::CharFeaturesSuite>(kCharFeaturesSuite, kCharFeaturesSuiteVersion);
  double perRound = 0;
  double kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vhost::Documents::instance().closeAll();
    vhost::Documents::instance().open(read(text));
    ATE::TextFrameRef frame = nullptr;
    aiFrames->GetATETextFrame(vhost::Documents::instance().current()->findArt("F")->handle(), &frame);
    ATE::TextRangeRef range = nullptr;
    frames->GetTextRange(frame, true, &range);
    ATE::CharFeaturesRef set = nullptr;
    features->Initialize(&set);
    const int64_t before = heapInUse();
    state.ResumeTiming();
    for (int round = 1; round <= kRounds; ++round) {
      features->SetFontSize(set, static_cast<float>(10 + round));
      ranges->SetLocalCharFeatures(range, set);
    }
    state.PauseTiming();
    perRound = static_cast<double>(heapInUse() - before) / kRounds;
    ranges->Remove(range);
    kept = static_cast<double>(heapInUse() - before);
    features->Release(set);
    ranges->Release(range);
    frames->Release(frame);
    vhost::Documents::instance().closeAll();
    state.ResumeTiming();
  }
  state.counters["bytes_per_round"] = perRound;
  state.counters["bytes_kept"] = kept;
}

}  // namespace

BENCHMARK(ReadPlainFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadParagraphs)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTabStopParagraphs)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRuns)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadCharacterStyles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Views)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(TextMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LocalFeatureRounds)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  std::vector<char*> args = bench::withRepetitions(argc, argv);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
