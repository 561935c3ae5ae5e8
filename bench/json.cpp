// The JSON reader and writer against two common libraries (nlohmann/json
// and RapidJSON), on a small preferences file, on generated documents of
// 1 MB and 20 MB of nested objects and arrays, on a file of one text of
// 2 MB that is all escapes (escapes-2MB) beside one of plain letters of the
// same size (letters-2MB), and on three real-world files
// read at run time from the folder in $VORLANE_JSON_DATA (by default the
// one the build was configured with, VORLANE_BENCH_JSON_DIR): canada.json
// (numbers), citm_catalog.json (objects) and twitter.json (text).
//
//   build/bin/bench_json [--benchmark_filter=Parse/twitter] [--benchmark_repetitions=N]
//
//   build/bin/bench_json --fresh_only [--fresh=N]
//
// Counters: bytes_per_second (of the text), allocs_per_MB (the heap
// allocations one untimed pass makes divided by the text's size in MB, 10^6
// bytes; the timed passes count nothing)
// and, for reading, tree_bytes_per_text_byte (the heap a parsed tree holds,
// as malloc counts it, mapped chunks included, divided by the text's size).
// Each benchmark is repeated (5 times unless the command line says
// otherwise), the repetitions interleaved at random. At the end the program
// prints, per document, the least and the median over the repetitions of
// each library's speed in MB/s and the ratios of this system's speed to the
// others', and the tree's bytes per text byte of each library. Then it reads
// the real-world files in fresh processes (see runFresh below) and prints
// what a program that reads one of them meets.
//
// Objects built and changed member by member (this system's own tree only):
// Build/members-random/N adds N members in random order to an empty object,
// Rename/every-member-in-one-walk/N gives each member of an object of N a
// later key as one walk over them comes to it (a key migration). Each is a
// fixed amount of work in a function of its own (measured...), so that
// valgrind --tool=callgrind --toggle-collect='*measured*' counts it alone and
// the counts at 4 times the members compare (n log n: at most about 5 times).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "benchSupport.h"
#include "qdnjsonNode.h"
#include "qdnjsonNodeBlock.h"
#include "qdnjsonText.h"

// ---------------------------------------------------------------------------
// Counting allocations and the bytes in use: every operator new of the
// program, and the allocator that the RapidJSON types below are given.

namespace {
std::atomic<uint64_t> gAllocations{0};
std::atomic<int64_t> gInUse{0};
// Allocations are counted only while this is set: in untimed runs.
std::atomic<bool> gCounting{false};

void* counted(void* p) {
  if (p && gCounting.load(std::memory_order_relaxed)) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    gInUse.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  }
  return p;
}

void uncounted(void* p) {
  if (p && gCounting.load(std::memory_order_relaxed)) gInUse.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

// Kept out of line, so that the compiler pairs no inlined free with new.
__attribute__((noinline)) void* operator new(std::size_t size) {
  if (void* p = counted(std::malloc(size ? size : 1))) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { uncounted(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { uncounted(p); }

namespace {

struct CountingAllocator {
  static const bool kNeedFree = true;
  void* Malloc(size_t size) {
    if (!size) return nullptr;
    return counted(std::malloc(size));
  }
  void* Realloc(void* original, size_t, size_t newSize) {
    if (newSize == 0) {
      uncounted(original);
      return nullptr;
    }
    if (original && gCounting.load(std::memory_order_relaxed)) gInUse.fetch_sub(static_cast<int64_t>(malloc_usable_size(original)), std::memory_order_relaxed);
    return counted(std::realloc(original, newSize));
  }
  static void Free(void* p) { uncounted(p); }
};

typedef rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<CountingAllocator>,
                                   CountingAllocator>
    RapidDocument;
typedef rapidjson::GenericStringBuffer<rapidjson::UTF8<>, CountingAllocator> RapidBuffer;
typedef rapidjson::Writer<RapidBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, CountingAllocator> RapidWriter;
typedef rapidjson::PrettyWriter<RapidBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, CountingAllocator> RapidPrettyWriter;

// ---------------------------------------------------------------------------
// Documents. Only what all three read alike: no exponents and no \u escapes.

// A preferences file as the product writes it: pretty, with Windows paths.
std::string preferencesFile() {
  const std::string text = R"({"Prefs":{"SaveCount":12,"__vn":3,"__vs":"23.1",
    "Vorlane":{"ShowReport":true,"SelectFrames":true,"IncludeLocked":false,"IncludeHidden":false,
      "LastFolder":"C:\\Users\\designer\\Documents\\Brochures\\","ReportWidth":420,"ReportHeight":310.5},
    "Recent":["C:\\Work\\a.ai","C:\\Work\\b.ai","D:\\Shared\\Spring sale.ai"],
    "Window":{"__x":120,"__y":80,"__w":640,"__h":480},
    "Shell":{"Language":"en_US","UpdateCheck":true,"LastCheck":"2024-03-01 09:30:00","Seen":[1,2,3,5,8]}}})";
  qdn::json::Node* root = qdn::json::parse(text);
  const std::string pretty = qdn::json::write(root, true, 0);
  qdn::json::releaseNode(root);
  return pretty;
}

// Records of nested objects and arrays, compact, until the text reaches the
// size.
std::string nestedDocument(size_t size) {
  std::string text = "{\"catalog\":\"spring\",\"items\":[";
  char buffer[512];
  for (unsigned n = 0; text.size() < size; ++n) {
    if (n) text += ',';
    std::snprintf(buffer, sizeof buffer,
                  "{\"id\":%u,\"name\":\"Item %u \\\"special\\\"\",\"price\":%u.%02u,\"active\":%s,"
                  "\"tags\":[\"sale\",\"tag%u\",null],\"size\":{\"w\":%u.5,\"h\":%u,\"unit\":\"pt\"},"
                  "\"parts\":[{\"k\":\"a\",\"v\":[%u,%u,{\"deep\":[true,false]}]},{\"k\":\"b\",\"v\":[]}]}",
                  n, n, n % 1000, n % 100, n % 3 ? "true" : "false", n % 17, n % 612, n % 792, n, n * 7);
    text += buffer;
  }
  return text + "],\"count\":0}";
}

// A preferences file holding one text of `size` bytes as the writer writes
// it: escaped backslashes (every other byte a backslash that the reader
// takes away), or plain letters.
std::string oneText(size_t size, bool escaped) {
  std::string text = "{\"Prefs\":{\"SaveCount\":1,\"text\":\"";
  text.reserve(size + 40);
  if (escaped) {
    while (text.size() < size) text += "\\\\";
  } else {
    text.append(size, 'a');
  }
  return text + "\"}}";
}

// The real-world files, in the order they are measured.
const char* const kFiles[] = {"canada", "citm_catalog", "twitter"};

// A real-world file's text; empty when it cannot be read.
std::string realWorldFile(const std::string& name) {
  const char* folder = std::getenv("VORLANE_JSON_DATA");
  const std::string path = std::string(folder && *folder ? folder : VORLANE_BENCH_JSON_DIR) + "/" + name + ".json";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || text.str().empty()) std::fprintf(stderr, "bench_json: cannot read %s\n", path.c_str());
  return text.str();
}

const std::string& document(const std::string& name) {
  static std::map<std::string, std::string> documents = [] {
    std::map<std::string, std::string> made = {
        {"prefs", preferencesFile()},
        {"1MB", nestedDocument(1000000)},
        {"20MB", nestedDocument(20000000)},
        {"escapes-2MB", oneText(2000000, true)},
        {"letters-2MB", oneText(2000000, false)},
    };
    for (const char* file : kFiles) made[file] = realWorldFile(file);
    return made;
  }();
  return documents.at(name);
}

// Runs one pass per iteration and reports bytes per second, and the
// allocations per MB of the document that one untimed pass makes before.
template <class Pass>
void measure(benchmark::State& state, const std::string& text, Pass pass) {
  const uint64_t before = gAllocations.load(std::memory_order_relaxed);
  gCounting = true;
  pass();
  gCounting = false;
  const uint64_t allocations = gAllocations.load(std::memory_order_relaxed) - before;
  for (auto _ : state) pass();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  const double megabytes = static_cast<double>(text.size()) / 1e6;
  state.counters["allocs_per_MB"] = static_cast<double>(allocations) / megabytes;
}

// ---------------------------------------------------------------------------
// Reading.

// The heap that one tree of the text holds: made by `parse`, which returns
// the tree (kept until then) as an object whose end frees it.
// The heap in use as the C library counts it, mapped chunks included: what
// operator new, the RapidJSON allocator and malloc called directly (the
// large pieces of this system's trees) hold.
int64_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

// With the chunks that this reader's trees hold: its node store takes them
// from areas of memory of its own, not from the C library.
int64_t heapInUseByTrees() {
  return heapInUse() + static_cast<int64_t>(qdn::json::NodeBlock::usage().inUse);
}

template <class Parse>
void measureTree(benchmark::State& state, const std::string& text, Parse parse) {
  const int64_t before = heapInUseByTrees();
  {
    auto tree = parse();
    state.counters["tree_bytes_per_text_byte"] =
        static_cast<double>(heapInUseByTrees() - before) / static_cast<double>(text.size());
  }
}

void ParseQdn(benchmark::State& state, const char* name) {
  const std::string& text = document(name);
  measureTree(state, text, [&] {
    return std::unique_ptr<qdn::json::Node, void (*)(qdn::json::Node*)>(qdn::json::parse(text),
                                                                        &qdn::json::releaseNode);
  });
  measure(state, text, [&] {
    qdn::json::Node* root = qdn::json::parse(text);
    if (!root) state.SkipWithError("no document");
    benchmark::DoNotOptimize(root);
    qdn::json::releaseNode(root);
  });
}

void ParseNlohmann(benchmark::State& state, const char* name) {
  const std::string& text = document(name);
  measureTree(state, text, [&] { return std::make_unique<nlohmann::json>(nlohmann::json::parse(text)); });
  measure(state, text, [&] {
    nlohmann::json root = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(root);
  });
}

void ParseRapid(benchmark::State& state, const char* name) {
  const std::string& text = document(name);
  measureTree(state, text, [&] {
    auto root = std::make_unique<RapidDocument>();
    root->Parse(text.c_str(), text.size());
    return root;
  });
  measure(state, text, [&] {
    RapidDocument root;
    root.Parse(text.c_str(), text.size());
    if (root.HasParseError()) state.SkipWithError("no document");
    benchmark::DoNotOptimize(root);
  });
}

// ---------------------------------------------------------------------------
// Objects built and changed member by member

// "k" and the number in 8 digits, for 0 .. count - 1 in an order mixed the
// same way on every run.
std::vector<std::string> mixedKeys(int count) {
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(count));
  char key[16];
  for (int k = 0; k < count; ++k) {
    std::snprintf(key, sizeof key, "k%08d", k);
    keys.push_back(key);
  }
  std::shuffle(keys.begin(), keys.end(), std::mt19937(20261218));
  return keys;
}

[[gnu::noinline]] qdn::json::Node* measuredMembersAdded(const std::vector<std::string>& keys) {
  qdn::json::Node* object = qdn::json::newNode(qdn::json::kObjectType, "");
  int64_t value = 0;
  for (const std::string& key : keys) {
    qdn::json::Node* member = qdn::json::newIntNode(key, value++);
    if (!object->addMember(member)) std::abort();
    qdn::json::releaseNode(member);
  }
  return object;
}

// Each key "k..." becomes "v...", which sorts after every key still to come.
[[gnu::noinline]] size_t measuredMembersRenamedInOneWalk(qdn::json::Node* object) {
  size_t renamed = 0;
  const qdn::json::Node::Members* members = object->members();
  for (auto it = members->begin(); it != members->end(); ++it) {
    std::string key = it->first;
    key[0] = 'v';
    renamed += it->second->setKey(key) ? 1 : 0;
  }
  return renamed;
}

void BuildMembersRandom(benchmark::State& state) {
  const std::vector<std::string> keys = mixedKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    qdn::json::Node* object = measuredMembersAdded(keys);
    if (object->members()->size() != keys.size()) state.SkipWithError("members lost");
    state.PauseTiming();
    qdn::json::releaseNode(object);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RenameEveryMemberInOneWalk(benchmark::State& state) {
  const std::vector<std::string> keys = mixedKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    qdn::json::Node* object = measuredMembersAdded(keys);
    state.ResumeTiming();
    if (measuredMembersRenamedInOneWalk(object) != keys.size()) state.SkipWithError("a rename was refused");
    state.PauseTiming();
    qdn::json::HeldNode first(object->member("v00000000"));
    if (!first) state.SkipWithError("a member is not found under its new key");
    first.reset();
    qdn::json::releaseNode(object);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---------------------------------------------------------------------------
// Writing, compact and pretty (tabs; the pretty form is the preferences
// file's).

void WriteQdn(benchmark::State& state, const char* name, bool pretty) {
  const std::string& text = document(name);
  qdn::json::Node* root = qdn::json::parse(text);
  measure(state, text, [&] {
    std::string out = qdn::json::write(root, pretty, 0);
    benchmark::DoNotOptimize(out);
  });
  qdn::json::releaseNode(root);
}

void WriteNlohmann(benchmark::State& state, const char* name, bool pretty) {
  const std::string& text = document(name);
  const nlohmann::json root = nlohmann::json::parse(text);
  measure(state, text, [&] {
    std::string out = pretty ? root.dump(1, '\t') : root.dump();
    benchmark::DoNotOptimize(out);
  });
}

void WriteRapid(benchmark::State& state, const char* name, bool pretty) {
  const std::string& text = document(name);
  RapidDocument root;
  root.Parse(text.c_str(), text.size());
  measure(state, text, [&] {
    RapidBuffer out;
    if (pretty) {
      RapidPrettyWriter writer(out);
      writer.SetIndent('\t', 1);
      root.Accept(writer);
    } else {
      RapidWriter writer(out);
      root.Accept(writer);
    }
    benchmark::DoNotOptimize(out.GetString());
  });
}

// Keeps each repetition's speed and each tree's size for the summary, by
// the benchmark's name without the library (Parse/twitter) and the library.
struct Figures {
  std::vector<double> megabytesPerSecond;
  double treeBytesPerTextByte = 0;
};
std::map<std::string, std::map<std::string, Figures>> gFigures;

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0 || r.error_occurred) continue;
      const std::string name = r.benchmark_name();
      const size_t last = name.rfind('/');
      Figures& figures = gFigures[name.substr(0, last)][name.substr(last + 1)];
      auto speed = r.counters.find("bytes_per_second");
      if (speed != r.counters.end()) figures.megabytesPerSecond.push_back(speed->second.value / 1e6);
      auto tree = r.counters.find("tree_bytes_per_text_byte");
      if (tree != r.counters.end()) figures.treeBytesPerTextByte = tree->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void printSummary() {
  std::printf(
      "\nMB/s, least and median over the repetitions, and this system's speed as a share of the others'"
      "\n(qdn/nlohmann, qdn/rapidjson); for reading, the tree's bytes per byte of text\n");
  std::printf("%-26s %15s %15s %15s %13s %13s   %s\n", "pass/document", "qdn", "nlohmann", "rapidjson", "qdn/nlohmann",
              "qdn/rapidjson", "tree bytes qdn/nlohmann/rapidjson");
  for (const auto& [pass, libraries] : gFigures) {
    const auto figure = [&libraries = libraries](const char* library) {
      auto found = libraries.find(library);
      return found == libraries.end() ? Figures() : found->second;
    };
    const Figures qdn = figure("qdn"), nlohmann = figure("nlohmann"), rapid = figure("rapidjson");
    if (qdn.megabytesPerSecond.empty()) continue;
    const auto pair = [](const Figures& f) {
      char text[32];
      std::snprintf(text, sizeof text, "%.0f/%.0f", bench::least(f.megabytesPerSecond),
                    bench::median(f.megabytesPerSecond));
      return std::string(text);
    };
    const auto share = [&](const Figures& other) {
      char text[32];
      const double least = bench::least(other.megabytesPerSecond);
      const double median = bench::median(other.megabytesPerSecond);
      std::snprintf(text, sizeof text, "%.2f/%.2f", least > 0 ? bench::least(qdn.megabytesPerSecond) / least : 0.0,
                    median > 0 ? bench::median(qdn.megabytesPerSecond) / median : 0.0);
      return std::string(text);
    };
    std::printf("%-26s %15s %15s %15s %13s %13s", pass.c_str(), pair(qdn).c_str(), pair(nlohmann).c_str(),
                pair(rapid).c_str(), share(nlohmann).c_str(), share(rapid).c_str());
    if (pass.rfind("Parse/", 0) == 0)
      std::printf("   %.2f/%.2f/%.2f", qdn.treeBytesPerTextByte, nlohmann.treeBytesPerTextByte,
                  rapid.treeBytesPerTextByte);
    std::printf("\n");
  }
}

// ---------------------------------------------------------------------------
// Reading in a fresh process: what a program that reads one of the files
// meets, with the C library's allocator as it starts (its thresholds not yet
// raised by earlier frees). Each process reads one file with one library a
// few times in a row; the first read and the later ones are reported apart,
// with the page faults each read takes and the memory the first tree holds.

constexpr int kFreshReads = 8;

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Resident bytes of the process (from /proc/self/statm).
int64_t residentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

// Resident bytes of the process's anonymous memory (its heap, stacks and
// other private data, without the pages of its program and libraries), from
// /proc/self/status.
int64_t anonymousResidentBytes() {
  int64_t kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "RssAnon:", 8) == 0) kb = std::atoll(line + 8);
    std::fclose(f);
  }
  return kb * 1024;
}

// The heap the allocator has taken from the system: its arena and its
// mapped chunks, and the areas of this reader's node store.
int64_t heapFootprint() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.arena + info.hblkhd + qdn::json::NodeBlock::usage().fromSystem);
}

// One fresh process: reads `file` with `library` kFreshReads times and
// prints one line per read ("read seconds faults") and one for the first
// tree ("tree resident footprint anonymous"), in bytes.
int freshChild(const std::string& library, const std::string& file) {
  const std::string text = realWorldFile(file);
  if (text.empty()) return 1;
  for (int i = 0; i < kFreshReads; ++i) {
    const long faults = minorFaults();
    const int64_t resident = residentBytes();
    const int64_t footprint = heapFootprint();
    const int64_t anonymous = anonymousResidentBytes();
    const auto printTree = [&] {
      if (i == 0)
        std::printf("tree %lld %lld %lld\n", static_cast<long long>(residentBytes() - resident),
                    static_cast<long long>(heapFootprint() - footprint),
                    static_cast<long long>(anonymousResidentBytes() - anonymous));
    };
    const double start = cpuSeconds();
    double seconds = 0;
    if (library == "qdn") {
      qdn::json::Node* root = qdn::json::parse(text);
      seconds = cpuSeconds() - start;
      printTree();
      qdn::json::releaseNode(root);
    } else if (library == "nlohmann") {
      auto root = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
      seconds = cpuSeconds() - start;
      printTree();
    } else {
      auto root = std::make_unique<RapidDocument>();
      root->Parse(text.c_str(), text.size());
      seconds = cpuSeconds() - start;
      printTree();
    }
    std::printf("read %.9f %ld\n", seconds, minorFaults() - faults);
  }
  return 0;
}

struct FreshFigures {
  std::vector<double> firstMBps, laterMBps, firstFaults, laterFaults, resident, footprint, anonymous;
};

// Runs `processes` fresh processes per file and library, the libraries in
// turn within each round, and prints what they measured.
void runFresh(int processes) {
  const std::string self = bench::besideThisProgram("bench_json");
  const char* const libraries[] = {"qdn", "nlohmann", "rapidjson"};
  std::map<std::string, std::map<std::string, FreshFigures>> figures;
  // Per file and round, qdn's speed over RapidJSON's of the same round.
  std::map<std::string, std::vector<double>> pairedFirst, pairedLater;
  for (int round = 0; round < processes; ++round) {
    for (const char* file : kFiles) {
      const double size = static_cast<double>(realWorldFile(file).size());
      if (size == 0) continue;
      std::map<std::string, double> later;
      std::map<std::string, double> first;
      for (const char* library : libraries) {
        const std::string command = "'" + self + "' --fresh-child " + library + " " + file;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) continue;
        FreshFigures& f = figures[file][library];
        std::vector<double> laterSpeeds;
        char line[256];
        int read = 0;
        while (std::fgets(line, sizeof line, pipe)) {
          double seconds = 0;
          long faults = 0;
          long long resident = 0, footprint = 0, anonymous = 0;
          if (std::sscanf(line, "read %lf %ld", &seconds, &faults) == 2 && seconds > 0) {
            const double speed = size / seconds / 1e6;
            if (read++ == 0) {
              f.firstMBps.push_back(speed);
              f.firstFaults.push_back(static_cast<double>(faults));
              first[library] = speed;
            } else {
              laterSpeeds.push_back(speed);
              f.laterFaults.push_back(static_cast<double>(faults));
            }
          } else if (std::sscanf(line, "tree %lld %lld %lld", &resident, &footprint, &anonymous) == 3) {
            f.resident.push_back(static_cast<double>(resident) / size);
            f.footprint.push_back(static_cast<double>(footprint) / size);
            f.anonymous.push_back(static_cast<double>(anonymous) / size);
          }
        }
        pclose(pipe);
        f.laterMBps.insert(f.laterMBps.end(), laterSpeeds.begin(), laterSpeeds.end());
        later[library] = bench::median(laterSpeeds);
      }
      if (first["rapidjson"] > 0) pairedFirst[file].push_back(first["qdn"] / first["rapidjson"]);
      if (later["rapidjson"] > 0) pairedLater[file].push_back(later["qdn"] / later["rapidjson"]);
    }
  }
  std::printf(
      "\nReading in a fresh process (%d processes per file and library, %d reads each; CPU time):"
      "\nMB/s of the first read and of the later reads, least-time (best) and median; page faults of the"
      "\nfirst read and per later read (medians); the first tree's resident bytes (all, and anonymous only:"
      "\nwithout the pages of the program's code that the first read brings in) and heap footprint per byte"
      "\nof text (median); and qdn's speed over RapidJSON's, paired within each round (median of the rounds)\n",
      processes, kFreshReads);
  std::printf("%-14s %-10s %15s %15s %13s %9s %9s %10s %17s\n", "file", "library", "first best/med",
              "later best/med", "faults 1st/on", "resident", "anonymous", "footprint", "qdn/rapid 1st/later");
  for (const auto& [file, byLibrary] : figures) {
    for (const char* library : libraries) {
      auto found = byLibrary.find(library);
      if (found == byLibrary.end()) continue;
      const FreshFigures& f = found->second;
      const auto best = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
      };
      char first[32], later[32], paired[40] = "";
      std::snprintf(first, sizeof first, "%.0f/%.0f", best(f.firstMBps), bench::median(f.firstMBps));
      std::snprintf(later, sizeof later, "%.0f/%.0f", best(f.laterMBps), bench::median(f.laterMBps));
      if (std::string(library) == "qdn")
        std::snprintf(paired, sizeof paired, "%.2f/%.2f", bench::median(pairedFirst[file]),
                      bench::median(pairedLater[file]));
      char faults[32];
      std::snprintf(faults, sizeof faults, "%.0f/%.0f", bench::median(f.firstFaults), bench::median(f.laterFaults));
      std::printf("%-14s %-10s %15s %15s %13s %9.2f %9.2f %10.2f %17s\n", file.c_str(), library, first, later, faults,
                  bench::median(f.resident), bench::median(f.anonymous), bench::median(f.footprint), paired);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--fresh-child") return freshChild(argv[2], argv[3]);
  // --fresh=N: N fresh processes per file and library (5 unless given; 0
  // leaves them out); --fresh_only: only those.
  int freshProcesses = 5;
  bool freshOnly = false;
  std::vector<char*> given;
  for (int k = 0; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg.rfind("--fresh=", 0) == 0) freshProcesses = std::atoi(arg.c_str() + 8);
    else if (arg == "--fresh_only") freshOnly = true;
    else given.push_back(argv[k]);
  }
  argc = static_cast<int>(given.size());
  argv = given.data();
  if (freshOnly) {
    runFresh(freshProcesses);
    return 0;
  }
  typedef void (*Reader)(benchmark::State&, const char*);
  typedef void (*Writer)(benchmark::State&, const char*, bool);
  const std::pair<const char*, Reader> readers[] = {
      {"qdn", ParseQdn}, {"nlohmann", ParseNlohmann}, {"rapidjson", ParseRapid}};
  const std::pair<const char*, Writer> writers[] = {
      {"qdn", WriteQdn}, {"nlohmann", WriteNlohmann}, {"rapidjson", WriteRapid}};
  std::vector<const char*> names = {"prefs", "1MB", "20MB", "escapes-2MB", "letters-2MB"};
  for (const char* file : kFiles)
    if (!document(file).empty()) names.push_back(file);
  for (const char* name : names) {
    const benchmark::TimeUnit unit = std::string(name) == "prefs" ? benchmark::kMicrosecond : benchmark::kMillisecond;
    const std::string doc = name;
    for (const auto& reader : readers) {
      benchmark::RegisterBenchmark(("Parse/" + doc + "/" + reader.first).c_str(), [=](benchmark::State& state) {
        reader.second(state, name);
      })->Unit(unit);
    }
    for (bool pretty : {false, true}) {
      for (const auto& writer : writers) {
        benchmark::RegisterBenchmark(((pretty ? "WritePretty/" : "WriteCompact/") + doc + "/" + writer.first).c_str(),
                                     [=](benchmark::State& state) { writer.second(state, name, pretty); })
            ->Unit(unit);
      }
    }
  }
  benchmark::RegisterBenchmark("Build/members-random", BuildMembersRandom)
      ->Arg(25000)
      ->Arg(100000)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Rename/every-member-in-one-walk", RenameEveryMemberInOneWalk)
      ->Arg(40000)
      ->Arg(160000)
      ->Unit(benchmark::kMillisecond);
  std::vector<char*> args = bench::withRepetitions(argc, argv);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printSummary();
  if (freshProcesses > 0) runFresh(freshProcesses);
  benchmark::Shutdown();
  return 0;
}
