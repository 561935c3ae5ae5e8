#include "vhHostPreferences.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "vhApplication.h"

namespace vhost {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The file's text; false when it cannot be read.
bool readWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return false;
  text = out.str();
  return true;
}

bool isHostFormat(const json& file) {
  if (!file.is_object() || !file.contains("preferences") || !file["preferences"].is_array()) return false;
  for (const json& entry : file["preferences"]) {
    if (!entry.is_object() || !entry.contains("prefix") || !entry.contains("name") || !entry.contains("value") ||
        !entry["prefix"].is_string() || !entry["name"].is_string() || !entry["value"].is_number())
      return false;
  }
  return true;
}

// A name beside `path` that no file has yet: PATH.unreadable, then
// PATH.unreadable-2 and on, so that every file set aside is kept.
std::string asideName(const std::string& path) {
  std::error_code ignored;
  std::string name = path + ".unreadable";
  for (int n = 2; fs::exists(fs::symlink_status(name, ignored)); ++n) name = path + ".unreadable-" + std::to_string(n);
  return name;
}

}  // namespace

bool loadHostPreferences(const std::string& path, std::string& problem, std::string& warning) {
  warning.clear();
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return true;
  std::string text;
  if (!fs::is_regular_file(status) || !readWhole(path, text)) {
    problem = path + ": cannot read the host's preferences file";
    return false;
  }
  const json file = json::parse(text, nullptr, false);
  if (!isHostFormat(file)) {
    // Set aside rather than refused, or one bad file (an interrupted save of
    // an older host, a hand edit) would stop every later run.
    const std::string aside = asideName(path);
    fs::rename(path, aside, error);
    if (error) {
      problem = path + ": not a preferences file of the host, and it cannot be set aside as " + aside;
      return false;
    }
    warning = path + ": not a preferences file of the host; kept as " + aside +
              ", and the host starts from its default preferences";
    return true;
  }
  Application& app = Application::instance();
  for (const json& entry : file["preferences"])
    app.setPreference(entry["prefix"].get<std::string>(), entry["name"].get<std::string>(),
                      entry["value"].get<double>());
  return true;
}

bool saveHostPreferences(const std::string& path) {
  // Members that this host does not know stay as they are.
  json file = json::object();
  std::string text;
  if (readWhole(path, text)) {
    json old = json::parse(text, nullptr, false);
    if (old.is_object()) file = std::move(old);
  }
  json list = json::array();
  for (const auto& [key, value] : Application::instance().preferences())
    list.push_back({{"prefix", key.first}, {"name", key.second}, {"value", value}});
  file["preferences"] = std::move(list);

  // Written beside the file and renamed over it, so that a save cut short
  // leaves the previous file whole.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  const std::string out = file.dump(2) + "\n";
  bool written = true;
  for (size_t done = 0; written && done < out.size();) {
    const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  std::error_code error;
  if (written) fs::rename(temporary, path, error);
  if (!written || error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace vhost
