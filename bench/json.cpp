// The JSON reader and writer against two common libraries, on a small
// preferences file and on documents of 1 MB and 20 MB of nested objects and
// arrays: time per byte and allocations per MB of text.
//
//   build/bin/bench_json [--benchmark_filter=Parse/prefs]
//
// Counters: bytes_per_second, and allocs_per_MB, the heap allocations one
// pass makes divided by the document's size in MB (10^6 bytes).

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "qdnjsonText.h"

// ---------------------------------------------------------------------------
// Counting allocations: every operator new of the program, and the
// allocator that the RapidJSON types below are given.

namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// Kept out of line, so that the compiler pairs no inlined free with new.
__attribute__((noinline)) void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct CountingAllocator {
  static const bool kNeedFree = true;
  void* Malloc(size_t size) {
    if (!size) return nullptr;
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
  }
  void* Realloc(void* original, size_t, size_t newSize) {
    if (newSize == 0) {
      std::free(original);
      return nullptr;
    }
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(original, newSize);
  }
  static void Free(void* p) { std::free(p); }
};

typedef rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<CountingAllocator>,
                                   CountingAllocator>
    RapidDocument;
typedef rapidjson::GenericStringBuffer<rapidjson::UTF8<>, CountingAllocator> RapidBuffer;
typedef rapidjson::Writer<RapidBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, CountingAllocator> RapidWriter;
typedef rapidjson::PrettyWriter<RapidBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, CountingAllocator>
    RapidPrettyWriter;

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

const std::string& document(const std::string& name) {
  static std::map<std::string, std::string> documents = {
      {"prefs", preferencesFile()},
      {"1MB", nestedDocument(1000000)},
      {"20MB", nestedDocument(20000000)},
  };
  return documents.at(name);
}

// Runs one pass per iteration and reports bytes per second and allocations
// per MB of the document.
template <class Pass>
void measure(benchmark::State& state, const std::string& text, Pass pass) {
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = gAllocations.load(std::memory_order_relaxed);
    pass();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  const double megabytes = static_cast<double>(text.size()) / 1e6;
  state.counters["allocs_per_MB"] = static_cast<double>(allocations) / state.iterations() / megabytes;
}

// ---------------------------------------------------------------------------
// Reading.

void ParseQdn(benchmark::State& state, const char* name) {
  const std::string& text = document(name);
  measure(state, text, [&] {
    qdn::json::Node* root = qdn::json::parse(text);
    if (!root) state.SkipWithError("no document");
    benchmark::DoNotOptimize(root);
    qdn::json::releaseNode(root);
  });
}

void ParseNlohmann(benchmark::State& state, const char* name) {
  const std::string& text = document(name);
  measure(state, text, [&] {
    nlohmann::json root = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(root);
  });
}

void ParseRapid(benchmark::State& state, const char* name) {
  const std::string& text = document(name);
  measure(state, text, [&] {
    RapidDocument root;
    root.Parse(text.c_str(), text.size());
    if (root.HasParseError()) state.SkipWithError("no document");
    benchmark::DoNotOptimize(root);
  });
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

}  // namespace

int main(int argc, char** argv) {
  typedef void (*Reader)(benchmark::State&, const char*);
  typedef void (*Writer)(benchmark::State&, const char*, bool);
  const std::pair<const char*, Reader> readers[] = {
      {"qdn", ParseQdn}, {"nlohmann", ParseNlohmann}, {"rapidjson", ParseRapid}};
  const std::pair<const char*, Writer> writers[] = {
      {"qdn", WriteQdn}, {"nlohmann", WriteNlohmann}, {"rapidjson", WriteRapid}};
  for (const char* name : {"prefs", "1MB", "20MB"}) {
    const benchmark::TimeUnit unit = std::string(name) == "prefs" ? benchmark::kMicrosecond : benchmark::kMillisecond;
    const std::string doc = name;
    for (const auto& reader : readers) {
      benchmark::RegisterBenchmark(("Parse/" + doc + "/" + reader.first).c_str(),
                                   [=](benchmark::State& state) { reader.second(state, name); })
          ->Unit(unit);
    }
    for (bool pretty : {false, true}) {
      for (const auto& writer : writers) {
        benchmark::RegisterBenchmark(((pretty ? "WritePretty/" : "WriteCompact/") + doc + "/" + writer.first).c_str(),
                                     [=](benchmark::State& state) { writer.second(state, name, pretty); })
            ->Unit(unit);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
