// The framework's own hit test, beside the simulated host in this process:
//   - on one long curve, where the search by halves and the scan along the
//     curve (t in steps of 1e-5, from the curve's own polynomial) do the
//     work, at a few tolerances;
//   - over documents of 100, 1,000 and 10,000 small paths, with the point on
//     the last path of the stacking order, so that every path is tried;
//   - over the same paths in groups of 100 (a row each), each group in a
//     group of its own, with the point on the last path, and on empty canvas
//     beside them, each asking for everything but guides and for the same
//     without handles: a search for handles passes over what the point is
//     too far from, as the search without them does.
//
//   build/bin/bench_hittest [--benchmark_filter=Curve]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "benchSupport.h"
#include "qdnaipArt.h"
#include "qdnaipHitData.h"
#include "qdnaipIllustrator.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhHost.h"

namespace {

// The simulated host with one document open and the host bridge's
// application object, for one benchmark.
class Session {
 public:
  explicit Session(const std::string& json) {
    vhost::Host::instance().reset();
    qdn::aip::basicSuite = vhost::Host::instance().basicSuite();
    qdn::aip::pluginGlobals();
    std::string problem;
    auto document = vhost::readDocumentText(json, "bench.json", problem);
    if (document) document_ = vhost::Documents::instance().open(std::move(document));
    else std::fprintf(stderr, "%s\n", problem.c_str());
    app_ = std::make_unique<qdn::aip::Illustrator>();
  }
  ~Session() {
    app_.reset();
    qdn::aip::releaseAllSuites();
    delete qdn::aip::existingPluginGlobals();
    qdn::aip::basicSuite = nullptr;
    vhost::Host::instance().reset();
  }
  bool ready() const { return document_ != nullptr; }

 private:
  vhost::Document* document_ = nullptr;
  std::unique_ptr<qdn::aip::Illustrator> app_;
};

// One curve 10,000 points long, bulging 2,500 up; the point lies just off
// its middle.
void BM_HitTestOnALongCurve(benchmark::State& state) {
  const double tolerance = static_cast<double>(state.range(0)) / 10;
  Session session(R"({"name": "Curve", "layers": [{"name": "L", "art": [
    {"type": "path", "name": "C", "fill": "none",
     "segments": [{"p": [0, 5000], "out": [0, 1000]}, {"p": [10000, 5000], "in": [10000, 1000]}]}]}]})");
  if (!session.ready()) {
    state.SkipWithError("the document was refused");
    return;
  }
  const qdn::aip::ArtboardPoint near(5000, 2000 + tolerance / 2);
  for (auto _ : state) {
    const qdn::aip::HitData hit(nullptr, near, qdn::aip::kHitCurves, tolerance, false);
    benchmark::DoNotOptimize(hit.isHit());
    if (!hit.isHit()) state.SkipWithError("the curve was missed");
  }
}
BENCHMARK(BM_HitTestOnALongCurve)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Filled 8 x 8 square i of rows of 100.
std::string square(int i) {
  const int x = (i % 100) * 10, y = (i / 100) * 10;
  return R"({"type": "path", "name": "P)" + std::to_string(i) + R"(", "closed": true, "fill": {"gray": 0}, "segments": [[)" +
         std::to_string(x) + "," + std::to_string(y) + "],[" + std::to_string(x + 8) + "," + std::to_string(y) + "],[" +
         std::to_string(x + 8) + "," + std::to_string(y + 8) + "],[" + std::to_string(x) + "," +
         std::to_string(y + 8) + "]]}";
}

// `count` squares in rows of 100.
std::string manyPaths(int count) {
  std::string art;
  for (int i = 0; i < count; ++i) {
    if (!art.empty()) art += ",";
    art += square(i);
  }
  return R"({"name": "Many", "layers": [{"name": "L", "art": [)" + art + "]}]}";
}

// The same squares, each row of 100 in a group that is alone in a group of
// its own.
std::string groupedPaths(int count) {
  std::string art;
  for (int r = 0; r * 100 < count; ++r) {
    std::string members;
    for (int i = r * 100; i < count && i < (r + 1) * 100; ++i) {
      if (!members.empty()) members += ",";
      members += square(i);
    }
    if (!art.empty()) art += ",";
    const std::string row = std::to_string(r);
    art += R"({"type": "group", "name": "R)" + row + R"(", "art": [{"type": "group", "name": "G)" + row + R"(", "art": [)" +
           members + "]}]}";
  }
  return R"({"name": "Grouped", "layers": [{"name": "L", "art": [)" + art + "]}]}";
}

void BM_HitTestOverManyPaths(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Session session(manyPaths(count));
  if (!session.ready()) {
    state.SkipWithError("the document was refused");
    return;
  }
  const int last = count - 1;
  const qdn::aip::ArtboardPoint inLast((last % 100) * 10 + 4, (last / 100) * 10 + 4);
  for (auto _ : state) {
    const qdn::aip::HitData hit(nullptr, inLast, qdn::aip::kHitAllButGuides, 1, false);
    benchmark::DoNotOptimize(hit.isHit());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HitTestOverManyPaths)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

constexpr uint32_t kAllButGuidesAndHandles =
    qdn::aip::kHitAllButGuides & ~(qdn::aip::kHitInHandles | qdn::aip::kHitOutHandles);

// Arguments: the number of squares; 1 for the point on the last one, 0 for
// empty canvas beside them; 1 for a hit of everything but guides, 0 for the
// same without handles.
void BM_HitTestOverGroupedPaths(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool onLast = state.range(1) != 0;
  const uint32_t request = state.range(2) ? qdn::aip::kHitAllButGuides : kAllButGuidesAndHandles;
  Session session(groupedPaths(count));
  if (!session.ready()) {
    state.SkipWithError("the document was refused");
    return;
  }
  const int last = count - 1;
  const qdn::aip::ArtboardPoint point =
      onLast ? qdn::aip::ArtboardPoint((last % 100) * 10 + 4, (last / 100) * 10 + 4) : qdn::aip::ArtboardPoint(1500, 400);
  for (auto _ : state) {
    const qdn::aip::HitData hit(nullptr, point, request, 1, false);
    benchmark::DoNotOptimize(hit.isHit());
    if (hit.isHit() != onLast) state.SkipWithError(onLast ? "the last square was missed" : "empty canvas was hit");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HitTestOverGroupedPaths)
    ->ArgNames({"paths", "onLast", "handles"})
    ->ArgsProduct({{1000, 10000}, {1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// A click on empty canvas beside the flat document's squares.
void BM_HitTestOnEmptyCanvas(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const uint32_t request = state.range(1) ? qdn::aip::kHitAllButGuides : kAllButGuidesAndHandles;
  Session session(manyPaths(count));
  if (!session.ready()) {
    state.SkipWithError("the document was refused");
    return;
  }
  const qdn::aip::ArtboardPoint beside(1500, 400);
  for (auto _ : state) {
    const qdn::aip::HitData hit(nullptr, beside, request, 1, false);
    benchmark::DoNotOptimize(hit.isHit());
    if (hit.isHit()) state.SkipWithError("empty canvas was hit");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HitTestOnEmptyCanvas)
    ->ArgNames({"paths", "handles"})
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = bench::withRepetitions(argc, argv);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
