#include "vhHostPreferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "vhApplication.h"

namespace vhost {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Where the host keeps its UI scale (Application::setUIScale), and the
// scales it can show.
constexpr char kScalePreferenceName[] = "UIPreferences/appScaleFactor";
constexpr double kMinUIScale = 0.5;
constexpr double kMaxUIScale = 4.0;

// The limits of a preferences file, the plug-in's: a file larger, or one
// whose objects and arrays nest deeper, is no preferences file (copying and
// writing such a tree would cost the stack and the disk without bound).
constexpr size_t kMaxFileBytes = size_t{16} << 20;
constexpr size_t kMaxNesting = 200;

enum class Reading {
  kMissing,     // nothing is there
  kNoFile,      // something is there that is no file of text: a folder, a
                // pipe, a device, a socket, a link to one or a loop of links
  kCannotRead,  // a file that cannot be opened or read now: no access, the
                // process out of descriptors, the device failing
  kRead,
};

// The text of the regular file at `path`, of which no more than one byte
// past kMaxFileBytes is read. What is no regular file is found without
// waiting on it; `error`, when given, gets the reason of kCannotRead.
Reading readWhole(const std::string& path, std::string& text, int* error = nullptr) {
  text.clear();
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    switch (errno) {
      case ENOENT:
      case ENOTDIR:
        return Reading::kMissing;
      case ELOOP:
      case ENXIO:
      case ENODEV:
      case EISDIR:
        return Reading::kNoFile;
      default:
        if (error) *error = errno;
        return Reading::kCannotRead;
    }
  }
  struct stat st {};
  Reading reading = Reading::kRead;
  if (::fstat(fd, &st) != 0) {
    if (error) *error = errno;
    reading = Reading::kCannotRead;
  } else if (!S_ISREG(st.st_mode)) reading = Reading::kNoFile;
  char chunk[1 << 16];
  while (reading == Reading::kRead && text.size() <= kMaxFileBytes) {
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, kMaxFileBytes + 1 - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = errno;
      reading = Reading::kCannotRead;
    }
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (reading != Reading::kRead) text.clear();
  return reading;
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
    if (entry["prefix"] == "" && entry["name"] == kScalePreferenceName && !(value >= kMinUIScale && value <= kMaxUIScale))
      return false;
  }
  return true;
}

// How many characters the indented form (dump(2)) of a value at `depth`
// has more than its compact form: the line ends and indents of a non-empty
// array or object and the space after each key; no more than a little past
// `cap` is counted.
size_t indentedExtra(const json& value, size_t depth, size_t cap) {
  if (!value.is_structured() || value.empty()) return 0;
  const size_t n = value.size();
  size_t extra = (n + 1) + n * 2 * (depth + 1) + 2 * depth + (value.is_object() ? n : 0);
  for (const json& item : value) {
    if (extra > cap) break;
    extra += indentedExtra(item, depth + 1, cap - extra);
  }
  return extra;
}

// How many files are kept set aside beside the file at the most.
constexpr int kMaxSetAsideFiles = 100;

// When the file (or link) at the name was set aside: the time its status
// last changed, which the rename that set it aside sets, while the time it
// was last written stays what it was. False when there is nothing there.
bool setAsideAt(const std::string& name, struct timespec& at) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return false;
  at = st.st_ctim;
  return true;
}

bool changedBefore(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Where a file that cannot be read is kept: the first free one of the
// names PATH.unreadable, PATH.unreadable-2 ... PATH.unreadable-100, or,
// when all are taken, the file of those names set aside longest ago (a
// folder of such a name stays); empty when there is none.
std::string asideName(const std::string& path) {
  std::string oldest;
  struct timespec oldestTime {};
  for (int n = 1; n <= kMaxSetAsideFiles; ++n) {
    const std::string name = path + ".unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n));
    std::error_code error;
    const fs::file_status status = fs::symlink_status(name, error);
    if (!fs::exists(status)) return name;
    if (fs::is_directory(status)) continue;
    struct timespec at {};
    if (setAsideAt(name, at) && (oldest.empty() || changedBefore(at, oldestTime))) {
      oldest = name;
      oldestTime = at;
    }
  }
  return oldest;
}

// The temporary files of saves: the file's path, ".saving-" and six
// letters or digits (mkstemp's).
constexpr char kSavingMark[] = ".saving-";
std::string temporaryPattern(const std::string& target) { return target + kSavingMark + "XXXXXX"; }

// A temporary file untouched this long belongs to no save still going on.
constexpr auto kStaleTemporaryFileAge = std::chrono::seconds(60);

// Removes the temporary files that saves of `target` killed midway left
// beside it, once nobody has written them for a minute.
void removeStaleTemporaryFiles(const std::string& target) {
  const fs::path file(target);
  const std::string prefix = file.filename().string() + kSavingMark;
  std::error_code error;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const bool named = name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
                       std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                   [](unsigned char c) { return std::isalnum(c) != 0; });
    std::error_code ignored;
    if (!named || !it->is_regular_file(ignored)) continue;
    const fs::file_time_type written = it->last_write_time(ignored);
    if (!ignored && fs::file_time_type::clock::now() - written >= kStaleTemporaryFileAge) fs::remove(it->path(), ignored);
  }
}

// Whether the file at `path` (where a link leads, for a link) is one the
// user made read-only: the user's to keep, read but never written over.
bool readOnly(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

// Where a save of the file at `path` writes: the file a link there leads
// to, so that the link stays; empty when the link cannot be followed.
std::string writtenPath(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  const fs::path resolved = fs::weakly_canonical(path, error);
  return error ? std::string() : resolved.string();
}

}  // namespace

bool loadHostPreferences(const std::string& path, std::string& problem, std::string& warning, bool* replaceable) {
  warning.clear();
  if (replaceable) *replaceable = true;
  // What saves killed in earlier runs left behind.
  if (const std::string target = writtenPath(path); !target.empty()) removeStaleTemporaryFiles(target);
  std::string text;
  int error = 0;
  const Reading reading = readWhole(path, text, &error);
  if (reading == Reading::kMissing) return true;
  if (reading == Reading::kCannotRead) {
    // It may hold every choice of the user: neither set aside nor written
    // over, whatever this run changes.
    if (replaceable) *replaceable = false;
    warning = path + ": cannot be read now (" + std::strerror(error) +
              "); it is kept as it is, and the host runs on its default preferences without saving them";
    return true;
  }
  const json file = reading == Reading::kRead ? parsedWithinLimits(text) : json(json::value_t::discarded);
  if (!isHostFormat(file)) {
    // Set aside rather than refused, or one bad file (an interrupted save of
    // an older host, a hand edit, something that is no file) would stop
    // every later run.
    const std::string aside = asideName(path);
    std::error_code error;
    if (aside.empty()) error = std::make_error_code(std::errc::file_exists);
    else fs::rename(path, aside, error);
    if (error) {
      problem = path + ": not a preferences file of the host, and it cannot be set aside as " +
                (aside.empty() ? path + ".unreadable" : aside);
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
  if (readOnly(path)) {
    if (replaceable) *replaceable = false;
    warning = path + ": read-only; it is kept as it is, and the preferences of this run are not saved";
  }
  return true;
}

bool saveHostPreferences(const std::string& path) {
  // Members that this host does not know stay as they are.
  json file = json::object();
  std::string text;
  switch (readWhole(path, text)) {
    case Reading::kRead:
      if (json old = parsedWithinLimits(text); old.is_object()) file = std::move(old);
      break;
    case Reading::kCannotRead:
      // What it holds could not be kept.
      return false;
    case Reading::kMissing:
    case Reading::kNoFile:
      break;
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
  const std::string target = writtenPath(path);
  if (target.empty() || readOnly(target)) return false;
  // What the next run cannot read is not written, and the file keeps what it
  // held: the indented form where it keeps within the limit, else the
  // compact one (the indented one of many small or nested values takes
  // many times the room). Text that is no UTF-8 (a name a plug-in gave) is
  // written with U+FFFD in its place rather than failing the save.
  // The indented form is made only when its size, reckoned first, fits.
  std::string out = file.dump(-1, ' ', false, json::error_handler_t::replace);
  if (out.size() > kMaxFileBytes || nestedDeeperThan(out, kMaxNesting)) return false;
  if (out.size() + 1 + indentedExtra(file, 0, kMaxFileBytes) <= kMaxFileBytes) {
    std::string indented = file.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (indented.size() <= kMaxFileBytes) out = std::move(indented);
  }
  if (out.back() != '\n' && out.size() < kMaxFileBytes) out += "\n";
  std::string temporary = temporaryPattern(target);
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
