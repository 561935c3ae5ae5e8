#include "vhHostPreferences.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "vhApplication.h"

namespace vhost {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Where the host keeps its UI scale (Application::setUIScale), and the
// scales it can show.
constexpr char kScalePreference[] = "UIPreferences/appScaleFactor";
constexpr double kMinUIScale = 0.5;
constexpr double kMaxUIScale = 4.0;

// The limits of a preferences file, the plug-in's: a file larger, or one
// whose objects and arrays nest deeper, is no preferences file (copying and
// writing such a tree would cost the stack and the disk without bound).
constexpr size_t kMaxFileBytes = size_t{16} << 20;
constexpr size_t kMaxNesting = 200;

// The text of the regular file at `path`, of which no more than one byte
// past kMaxFileBytes is read; false when it cannot be read.
bool readWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.clear();
  char chunk[1 << 16];
  while (text.size() <= kMaxFileBytes &&
         (in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, kMaxFileBytes + 1 - text.size()))) ||
          in.gcount() > 0))
    text.append(chunk, static_cast<size_t>(in.gcount()));
  return !in.bad();
}

// Whether the objects and arrays of a JSON text nest deeper than `limit`.
bool nestedDeeperThan(const std::string& text, size_t limit) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

// The JSON value of a preferences file's text; discarded for text that is
// not JSON or is past the limits.
json parsedWithinLimits(const std::string& text) {
  if (text.size() > kMaxFileBytes || nestedDeeperThan(text, kMaxNesting)) return json(json::value_t::discarded);
  return json::parse(text, nullptr, false);
}

bool isHostFormat(const json& file) {
  if (!file.is_object() || !file.contains("preferences") || !file["preferences"].is_array()) return false;
  for (const json& entry : file["preferences"]) {
    if (!entry.is_object() || !entry.contains("prefix") || !entry.contains("name") || !entry.contains("value") ||
        !entry["prefix"].is_string() || !entry["name"].is_string() || !entry["value"].is_number())
      return false;
    // The host shows its user interface at no scale outside these.
    const double value = entry["value"].get<double>();
    if (entry["prefix"] == "" && entry["name"] == kScalePreference && !(value >= kMinUIScale && value <= kMaxUIScale))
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
  const json file = parsedWithinLimits(text);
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
  std::error_code statusError;
  if (fs::is_regular_file(path, statusError) && readWhole(path, text)) {
    json old = parsedWithinLimits(text);
    if (old.is_object()) file = std::move(old);
  }
  // An entry keeps the members this host does not know as well.
  std::map<std::pair<std::string, std::string>, json> earlier;
  if (file.contains("preferences") && file["preferences"].is_array())
    for (const json& entry : file["preferences"])
      if (entry.is_object() && entry.contains("prefix") && entry["prefix"].is_string() && entry.contains("name") &&
          entry["name"].is_string())
        earlier[{entry["prefix"].get<std::string>(), entry["name"].get<std::string>()}] = entry;
  json list = json::array();
  for (const auto& [key, value] : Application::instance().preferences()) {
    auto found = earlier.find(key);
    json entry = found != earlier.end() ? found->second : json::object();
    entry["prefix"] = key.first;
    entry["name"] = key.second;
    entry["value"] = value;
    list.push_back(std::move(entry));
  }
  file["preferences"] = std::move(list);

  // Written beside the file and renamed over it, so that a save cut short
  // leaves the previous file whole; a file reached through a link is
  // written where the link leads, and the link stays.
  std::string target = path;
  std::error_code linkError;
  if (fs::is_symlink(path, linkError)) {
    const fs::path resolved = fs::weakly_canonical(path, linkError);
    if (linkError) return false;
    target = resolved.string();
  }
  // Text that is no UTF-8 (a name a plug-in gave) is written with U+FFFD
  // in its place rather than failing the save.
  const std::string out = file.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  std::string temporary = target + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool written = true;
  for (size_t done = 0; written && done < out.size();) {
    const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  std::error_code error;
  if (written) fs::rename(temporary, target, error);
  if (!written || error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace vhost
