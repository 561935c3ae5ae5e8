// What the benchmark programs share: where this program's files lie, the
// repetitions every program runs unless told otherwise, and the least and
// the median of repeated figures.
#pragma once

#include <stdlib.h>
#include <unistd.h>
#include <winauto.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

// Gives the plug-in a new temporary application-data folder of its own,
// removed when the program ends, so that what it stores goes nowhere else.
// Once per program; later calls keep the first folder.
inline void useOwnAppDataFolder() {
  struct Folder {
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "vorlane-bench-appdata-XXXXXX").string();
      if (mkdtemp(pattern.data())) path = pattern;
      winauto::setLocalAppDataFolder(path);
    }
    ~Folder() {
      winauto::setLocalAppDataFolder("");
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
  };
  static Folder folder;
}

// A file beside this program.
inline std::string besideThisProgram(const std::string &file) {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return file;
  std::string self(buffer, static_cast<size_t>(n));
  return self.substr(0, self.find_last_of('/') + 1) + file;
}

// The command line with 5 repetitions of each benchmark, their order mixed
// at random, unless it says otherwise: figures compared with each other are
// then taken side by side, and a busy moment of the machine weighs on both.
// The strings live as long as the program.
inline std::vector<char *> withRepetitions(int argc, char **argv) {
  static std::string repetitions = "--benchmark_repetitions=5";
  static std::string interleaving = "--benchmark_enable_random_interleaving=true";
  std::vector<char *> args(argv, argv + argc);
  bool repetitionsGiven = false;
  bool interleavingGiven = false;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    repetitionsGiven |= arg.rfind("--benchmark_repetitions", 0) == 0;
    interleavingGiven |= arg.rfind("--benchmark_enable_random_interleaving", 0) == 0;
  }
  if (!repetitionsGiven) args.push_back(repetitions.data());
  if (!interleavingGiven) args.push_back(interleaving.data());
  return args;
}

inline double least(const std::vector<double> &values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
