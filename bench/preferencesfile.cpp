// A run of vorlane-host as a user meets it (start-up, a document opened,
// quitting; each run starts and saves the product's preferences several
// times) with a product preferences file of a given kind and size in its
// application-data folder, against a plain file of the same size:
//   - letters/1MB, letters/2MB, letters/11MB: one text of plain letters (the
//     plain files);
//   - escapes/2MB: one text of escaped backslashes, as the writer writes a
//     text full of backslashes or line ends;
//   - nested/1MB: arrays nested 165 deep side by side, whose indented form
//     is about 85 times the compact one;
//   - members/100k, members/400k: as many members of "Prefs" beside the
//     product's own (small numbers under keys of 8 letters), which every
//     value the product stores or replaces is filed among; each against
//     plain letters of its size.
// Each file is compact JSON holding what the product keeps besides, with
// the automatic update check off. Before every run the file is written
// anew, so that each run meets the file as given.
//
//   build/bin/bench_preferencesfile [--runs=N] [--only=NAME] [--under='PROGRAM ARGS']
//
// --under runs vorlane-host under another program, its words split at
// spaces (for a count of instructions: --under='valgrind --tool=callgrind').
//
// Each row runs N times (3 unless given), the rows in turn within each
// round; the program prints, per row, the least and the median of the CPU
// time of the vorlane-host process (user and system) and of its wall time,
// the least CPU time as a multiple of that of the plain file of the same
// size, and the median of the process's peak resident memory. A run that does not end with status 0 is reported.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "benchSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The product's file holding `value` under the key "junk" beside its own
// values, compact.
std::string productFile(const std::string& value) {
  return R"({"Prefs":{"SaveCount":1,"__vn":0,"__vs":"","autoVCheck":false,"vCheckDue":"2099-01-01",)"
         R"("vCheckFreq":30,"serialReport":true,"skipLockedHidden":false,"junk":)" +
         value + "}}";
}

std::string letters(size_t size) { return productFile("\"" + std::string(size, 'a') + "\""); }

std::string escapes(size_t size) {
  std::string text = "\"";
  text.reserve(size + 2);
  while (text.size() < size) text += "\\\\";
  return productFile(text + "\"");
}

std::string nested(size_t size) {
  constexpr int kDepth = 165;
  const std::string one = std::string(kDepth, '[') + "0" + std::string(kDepth, ']');
  std::string text = "[";
  while (text.size() < size) text += (text.size() > 1 ? "," : "") + one;
  return productFile(text + "]");
}

// The product's file with `count` more members beside its own.
std::string members(int count) {
  std::string text = R"({"Prefs":{"SaveCount":1,"__vn":0,"__vs":"","autoVCheck":false,"vCheckDue":"2099-01-01",)"
                     R"("vCheckFreq":30,"serialReport":true,"skipLockedHidden":false)";
  char member[32];
  for (int k = 0; k < count; ++k) {
    std::snprintf(member, sizeof member, ",\"m%07d\":%d", k, k % 10);
    text += member;
  }
  return text + "}}";
}

// Plain letters in a file of the size of `text`.
std::string lettersLike(const std::string& text) { return letters(text.size() - letters(0).size()); }

// A row's file is made when it is written, and let go then: a spawned
// process starts with its spawner's peak memory as its own, so the bench
// keeps its own small.
struct Row {
  std::string name;
  std::string plain;  // the row of the plain file of the same size
  std::function<std::string()> text;
};

struct Figures {
  std::vector<double> cpu, wall, peak;
  int failures = 0;
};

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// One run of vorlane-host in the folder with the file written anew: its
// CPU seconds, wall seconds and peak resident megabytes; false when it did
// not end with status 0.
bool run(const std::vector<std::string>& under, const std::string& host, const std::string& folder, const Row& row,
         double& cpu, double& wall, double& peak) {
  writeFile(folder + "/Kelmore/Vorlane 23/Preferences", row.text());
  const std::string appdata = folder;
  const std::string doc = folder + "/doc.json";
  std::vector<std::string> args = under;
  args.insert(args.end(), {host, "--appdata", appdata, doc});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, args.front().c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  peak = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  std::string only;
  std::vector<std::string> under;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg.rfind("--runs=", 0) == 0) runs = std::atoi(arg.c_str() + 7);
    else if (arg.rfind("--only=", 0) == 0) only = arg.substr(7);
    else if (arg.rfind("--under=", 0) == 0) {
      std::istringstream words(arg.substr(8));
      for (std::string word; words >> word;) under.push_back(word);
    }
    else {
      std::fprintf(stderr, "usage: bench_preferencesfile [--runs=N] [--only=NAME] [--under='PROGRAM ARGS']\n");
      return 2;
    }
  }
  const std::vector<Row> rows = {
      {"letters/1MB", "letters/1MB", [] { return letters(1000000); }},
      {"nested/1MB", "letters/1MB", [] { return nested(1000000); }},
      {"letters/2MB", "letters/2MB", [] { return letters(2000000); }},
      {"letters/11MB", "letters/11MB", [] { return letters(11000000); }},
      {"escapes/2MB", "letters/2MB", [] { return escapes(2000000); }},
      {"letters/100k", "letters/100k", [] { return lettersLike(members(100000)); }},
      {"members/100k", "letters/100k", [] { return members(100000); }},
      {"letters/400k", "letters/400k", [] { return lettersLike(members(400000)); }},
      {"members/400k", "letters/400k", [] { return members(400000); }},
  };
  const std::string host = bench::besideThisProgram("vorlane-host");
  std::string pattern = (fs::temp_directory_path() / "vorlane-bench-prefs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "bench_preferencesfile: cannot make a folder\n");
    return 1;
  }
  const std::string folder = pattern;
  fs::create_directories(folder + "/Kelmore/Vorlane 23");
  writeFile(folder + "/doc.json", R"({"name": "Doc", "layers": [{"name": "L", "art": []}]})");
  std::map<std::string, Figures> figures;
  for (int round = 0; round < runs; ++round) {
    for (const Row& row : rows) {
      if (!only.empty() && row.name != only && row.plain != only) continue;
      double cpu = 0, wall = 0, peak = 0;
      Figures& f = figures[row.name];
      if (!run(under, host, folder, row, cpu, wall, peak)) ++f.failures;
      f.cpu.push_back(cpu);
      f.wall.push_back(wall);
      f.peak.push_back(peak);
      std::fprintf(stderr, "%-12s run %d: %.3f CPU s, %.3f s, %.1f MB\n", row.name.c_str(), round + 1, cpu, wall,
                   peak);
    }
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  std::printf("\nvorlane-host with the product file, %d runs each: seconds, least and median\n", runs);
  std::printf("%-12s %9s %9s %9s %9s %12s %9s %s\n", "file", "CPU least", "median", "wall least", "median",
              "x plain CPU", "peak MB", "failed runs");
  for (const Row& row : rows) {
    auto found = figures.find(row.name);
    if (found == figures.end()) continue;
    const Figures& f = found->second;
    auto plain = figures.find(row.plain);
    const double base = plain == figures.end() ? 0 : bench::least(plain->second.cpu);
    std::printf("%-12s %9.3f %9.3f %9.3f %9.3f %12.2f %9.1f %d\n", row.name.c_str(), bench::least(f.cpu),
                bench::median(f.cpu), bench::least(f.wall), bench::median(f.wall),
                base > 0 ? bench::least(f.cpu) / base : 0.0, bench::median(f.peak), f.failures);
  }
  return 0;
}
