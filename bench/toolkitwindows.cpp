// The toolkit's windows as their messages come: the way into every window
// of the toolkit (the count of running callbacks, the messages of its own
// on the stack, the check of a withdrawn control) runs for each message,
// so that its cost shows in each of these:
//   - 10,000 messages to one field of a floating dialog of 400 fields;
//   - WM_GETDLGCODE to each of the 400 fields, as a dialog's keys ask it;
//   - the 400-field dialog made, shown and destroyed;
//   - a form of 10 fields laid out again (each field taken out and added
//     again, which makes its control anew) 500 times, from the top level;
//   - full repaints of the 400-field dialog;
//   - 100 edits among the children of one row of a tree view, at 1,000 and
//     2,000 children (each edit sends the whole tree again: one pass over
//     the children is the least an edit costs);
//   - a flat tree view of 10,000 rows sent again (update), with the heap
//     blocks each send asks for per row ("allocations per row": the set of
//     the rows placed takes one per row, and a row without children should
//     take nothing more).
//
//   build/bin/bench_toolkitwindows [--benchmark_filter=Messages]
//
// Each benchmark does a fixed amount of work per run, so that the counts of
// instructions of two builds compare: under valgrind --tool=callgrind
// --toggle-collect='*measured*' only the work itself is counted.

#include <benchmark/benchmark.h>
#include <winauto.h>
#include <afxwin.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "WinMfcFloatingDialog.h"
#include "benchSupport.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreHierarchicalView.h"
#include "qdncoreIntPluginSubclass.h"
#include "qdncorePlugin.h"
#include "qdncoreTextField.h"
#include "vhHost.h"
#include "vhLoop.h"

namespace {
// Heap blocks asked for while counting, by every operator new of the program.
std::atomic<bool> gCounting{false};
std::atomic<int64_t> gAllocations{0};
}  // namespace

__attribute__((noinline)) void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  return p;
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kFields = 400;

// The simulated host with the plug-in's library loaded, and a plug-in
// handle of this program's build started in this process.
class Session {
 public:
  Session() {
    bench::useOwnAppDataFolder();
    vhost::Host& host = vhost::Host::instance();
    host.reset();
    qdn::aip::basicSuite = host.basicSuite();
    std::string error;
    if (!host.loadPlugin(bench::besideThisProgram("Vorlane.aip"), error)) {
      std::fprintf(stderr, "bench_toolkitwindows: %s\n", error.c_str());
      std::exit(1);
    }
    plugin_ = std::make_unique<qdn::core::Plugin>(host.pluginRef(), "Vorlane Bench");
    qdn::core::__setPluginInstance(plugin_.get());
    plugin_->startup();
  }
  ~Session() {
    if (!plugin_->isShutDown()) plugin_->shutdown();
    qdn::aip::releaseAllSuites();
    plugin_.reset();
    qdn::core::__setPluginInstance(nullptr);
    vhost::Host& host = vhost::Host::instance();
    host.unloadPlugin();
    delete qdn::aip::existingPluginGlobals();
    qdn::aip::basicSuite = nullptr;
    host.reset();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

 private:
  std::unique_ptr<qdn::core::Plugin> plugin_;
};

// A floating dialog of `count` fields in rows of 20.
class Form {
 public:
  explicit Form(int count) : dialog_("Fields", qdn::core::Size(20 * 64, (count / 20 + 1) * 24)) {
    fields_.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
      fields_.push_back(std::make_unique<qdn::core::TextField>(
          qdn::core::Point(4 + 64 * (k % 20), 4 + 24 * (k / 20)), "Field " + std::to_string(k), 60));
      dialog_.addWidget(*fields_.back());
    }
  }
  ~Form() { dialog_.destroy(); }
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  void show() {
    dialog_.show();
    vhost::Loop::instance().pump();
  }
  HWND window() const { return dialog_.platformWindow() ? dialog_.platformWindow()->GetSafeHwnd() : nullptr; }
  HWND field(size_t k) const {
    CWnd* peer = fields_[k]->platformWidget();
    return peer ? peer->GetSafeHwnd() : nullptr;
  }
  size_t size() const { return fields_.size(); }
  // Takes each field out and adds it again: each gets a new control.
  void layOutAgain() {
    for (const auto& field : fields_) {
      dialog_.removeWidget(*field);
      dialog_.addWidget(*field);
    }
  }

 private:
  qdn::core::FloatingDialog dialog_;
  std::vector<std::unique_ptr<qdn::core::TextField>> fields_;
};

// The measured work, each in a function of its own that callgrind can
// count alone.
[[gnu::noinline]] LRESULT measuredMessages(HWND field, int count) {
  LRESULT sum = 0;
  for (int k = 0; k < count; ++k) sum += ::SendMessageW(field, WM_GETTEXTLENGTH, 0, 0);
  return sum;
}

[[gnu::noinline]] LRESULT measuredDialogCodes(const Form& form) {
  LRESULT codes = 0;
  for (size_t k = 0; k < form.size(); ++k) codes |= ::SendMessageW(form.field(k), WM_GETDLGCODE, 0, 0);
  return codes;
}

[[gnu::noinline]] void measuredBuildShowDestroy() {
  Form form(kFields);
  form.show();
}

[[gnu::noinline]] void measuredLayouts(Form& form, int times) {
  for (int k = 0; k < times; ++k) form.layOutAgain();
  vhost::Loop::instance().pump();
}

[[gnu::noinline]] void measuredRepaint(HWND window) {
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// A tree view of one row "root" with `children` children "c0", "c1", ...
std::unique_ptr<qdn::core::HierarchicalView> treeOfOneRow(int children) {
  auto view = std::make_unique<qdn::core::HierarchicalView>(qdn::core::Rect(0, 0, 200, 300));
  qdn::core::TreeEntry root("root", qdn::core::TreeEntry::Cell("root"), nullptr, true, true, false);
  for (int k = 0; k < children; ++k) {
    const std::string id = "c" + std::to_string(k);
    root.pushChild(qdn::core::TreeEntry(id, qdn::core::TreeEntry::Cell(id), nullptr, true, false, false));
  }
  view->setEntries({root});
  return view;
}

// A tree view of `rows` rows "r0", "r1", ... without children.
std::unique_ptr<qdn::core::HierarchicalView> flatTree(int rows) {
  auto view = std::make_unique<qdn::core::HierarchicalView>(qdn::core::Rect(0, 0, 200, 300));
  std::vector<qdn::core::TreeEntry> entries;
  entries.reserve(static_cast<size_t>(rows));
  for (int k = 0; k < rows; ++k) {
    const std::string id = "r" + std::to_string(k);
    entries.emplace_back(id, qdn::core::TreeEntry::Cell(id), nullptr, true, false, false);
  }
  view->setEntries(entries);
  return view;
}

[[gnu::noinline]] void measuredTreeSend(qdn::core::HierarchicalView& view) { view.update(); }

// Each edit moves the last child to the front of the row's children.
[[gnu::noinline]] void measuredTreeEdits(qdn::core::HierarchicalView& view, int children, int edits) {
  for (int k = 0; k < edits; ++k) {
    const int last = children - 1 - (k % children);
    view.reorderEntry({"root", "c" + std::to_string(last)}, {"root", ""});
  }
}

void BM_MessagesToAFieldOfA400FieldDialog(benchmark::State& state) {
  const Session session;
  Form form(kFields);
  form.show();
  const HWND field = form.field(kFields / 2);
  for (auto _ : state) benchmark::DoNotOptimize(measuredMessages(field, 10000));
}
BENCHMARK(BM_MessagesToAFieldOfA400FieldDialog)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_DialogCodeOfEachOf400Fields(benchmark::State& state) {
  const Session session;
  Form form(kFields);
  form.show();
  for (auto _ : state) benchmark::DoNotOptimize(measuredDialogCodes(form));
}
BENCHMARK(BM_DialogCodeOfEachOf400Fields)->Iterations(50)->Unit(benchmark::kMicrosecond);

void BM_A400FieldDialogBuiltShownAndDestroyed(benchmark::State& state) {
  const Session session;
  for (auto _ : state) measuredBuildShowDestroy();
}
BENCHMARK(BM_A400FieldDialogBuiltShownAndDestroyed)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_A10FieldFormLaidOutAgain500Times(benchmark::State& state) {
  const Session session;
  Form form(10);
  form.show();
  for (auto _ : state) measuredLayouts(form, 500);
}
BENCHMARK(BM_A10FieldFormLaidOutAgain500Times)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_FullRepaintsOfA400FieldDialog(benchmark::State& state) {
  const Session session;
  Form form(kFields);
  form.show();
  const HWND window = form.window();
  for (auto _ : state) measuredRepaint(window);
}
BENCHMARK(BM_FullRepaintsOfA400FieldDialog)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_100EditsAmongTheChildrenOfOneRow(benchmark::State& state) {
  const Session session;
  const int children = static_cast<int>(state.range(0));
  const std::unique_ptr<qdn::core::HierarchicalView> view = treeOfOneRow(children);
  for (auto _ : state) measuredTreeEdits(*view, children, 100);
}
BENCHMARK(BM_100EditsAmongTheChildrenOfOneRow)->Arg(1000)->Arg(2000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_AFlatTreeOf10000RowsSent(benchmark::State& state) {
  const Session session;
  constexpr int kRows = 10000;
  const std::unique_ptr<qdn::core::HierarchicalView> view = flatTree(kRows);
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load();
    gCounting = true;
    measuredTreeSend(*view);
    gCounting = false;
    allocations += gAllocations.load() - before;
  }
  state.counters["allocations per row"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations()) / kRows;
}
BENCHMARK(BM_AFlatTreeOf10000RowsSent)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = bench::withRepetitions(argc, argv);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
