#include "vhHost.h"

#include <SPAccess.h>

#include <algorithm>
#include <new>

#include "vhPlugin.h"

namespace vhost {

namespace {
constexpr int kBasicVersion = kSPBasicSuiteVersion;
// The suite functions running on this thread since the host last sent the
// plug-in a message.
thread_local int tHostWork = 0;

// The suite functions, other than the text-engine suites' IsNull, whose
// declarations answer a value or nothing rather than an error code.
struct ValueFunction {
  const char* suite;
  int version;
  int function;
};
constexpr ValueFunction kAnswersNoError[] = {
    {"AI Array Suite", 6, 5},
    {"AI Array Suite", 6, 20},
    {"AI Art Suite", 21, 19},
    {"AI Art Suite", 21, 23},
    {"AI Art Suite", 21, 24},
    {"AI Art Suite", 21, 40},
    {"AI Art Style Suite", 8, 8},
    {"AI Art Style Suite", 8, 25},
    {"AI Art Style Parser Suite", 9, 4},
    {"AI Art Style Parser Suite", 9, 5},
    {"AI Art Style Parser Suite", 9, 6},
    {"AI Art Style Parser Suite", 9, 7},
    {"AI Art Style Parser Suite", 9, 31},
    {"AI Art Style Parser Suite", 9, 32},
    {"AI Art Style Parser Suite", 9, 33},
    {"AI Art Style Parser Suite", 9, 34},
    {"AI Blend Style Suite", 5, 0},
    {"AI Blend Style Suite", 5, 2},
    {"AI Blend Style Suite", 5, 6},
    {"AI Blend Style Suite", 5, 7},
    {"AI Cursor Snap Suite", 16, 0},
    {"AI Dictionary Suite", 10, 8},
    {"AI Dictionary Suite", 10, 9},
    {"AI Dictionary Suite", 10, 10},
    {"AI Dictionary Suite", 10, 24},
    {"AI Dictionary Iterator Suite", 5, 6},
    {"AI Dictionary Iterator Suite", 5, 9},
    {"AI Entry Suite", 7, 2},
    {"AI Entry Suite", 7, 23},
    {"AI Entry Suite", 7, 25},
    {"AI Entry Suite", 7, 39},
    {"AI Entry Suite", 7, 45},
    {"AI File Path Suite", 8, 28},
    {"AI Gradient Suite", 10, 17},
    {"AI Isolation Mode", 6, 3},
    {"AI Isolation Mode", 6, 4},
    {"AI Isolation Mode", 6, 6},
    {"AI Paint Style Suite", 10, 19},
    {"AI Pattern Suite", 10, 14},
    {"AI Pattern Suite", 10, 17},
    {"AI Runtime Suite", 14, 11},
    {"AI Runtime Suite", 14, 12},
    {"AI Runtime Suite", 14, 13},
    {"AI Symbol Suite", 8, 10},
    {"AI Symbol Suite", 8, 52},
    {"AI URL Suite", 3, 0},
    {"AI URL Suite", 3, 1},
    {"AI User Suite", 21, 1},
    {"AI User Suite", 21, 2},
    {"AI User Suite", 21, 3},
    {"AI User Interface Theme Suite", 2, 1},
};
// Every text-engine object suite starts with AddRef, Release and IsNull.
constexpr char kTextEngineSuites[] = "ATE ";
constexpr int kTextEngineIsNull = 2;
constexpr int kTextEngineRelease = 1;

}  // namespace

namespace {

// Whether a host that has gone bad refuses the call: one that answers an
// error, but the giving back of a suite (AcquireSuite's pair), of the
// plug-in's lock (AcquirePlugin's pair) or of a text-engine object
// (function 1 of every text-engine suite).
bool refusedFromCall(const char* suite, int version, int function) {
  const std::string name = suite;
  if ((name == kSPBasicSuite || name == kSPAccessSuite) && function == 1) return false;
  if (name.rfind(kTextEngineSuites, 0) == 0 && function == kTextEngineRelease) return false;
  return Host::answersAnError(name, version, function);
}

}  // namespace

bool Host::answersAnError(const std::string& suite, int version, int function) {
  if (suite.rfind(kTextEngineSuites, 0) == 0 && function == kTextEngineIsNull) return false;
  for (const ValueFunction& f : kAnswersNoError)
    if (suite == f.suite && version == f.version && function == f.function) return false;
  return true;
}

std::vector<SuiteCall> Host::functionsListedAsAnsweringNoError() {
  std::vector<SuiteCall> out;
  for (const ValueFunction& f : kAnswersNoError) out.push_back({f.suite, f.version, f.function});
  return out;
}

Host& Host::instance() {
  // Never destroyed: suite registrations and the plug-in may reach it while
  // the process exits.
  static Host* host = new Host;
  return *host;
}

Host::Host() {
  basic_.AcquireSuite = &Host::acquireSuite;
  basic_.ReleaseSuite = &Host::releaseSuite;
}

Host::~Host() = default;

void Host::offerSuite(const std::string& name, int version, const void* table) {
  suites_[{name, version}] = table;
}

void Host::withdrawSuite(const std::string& name, int version) {
  auto it = suites_.find({name, version});
  if (it == suites_.end()) return;
  withdrawn_[it->first] = it->second;
  suites_.erase(it);
}

void Host::restoreSuite(const std::string& name, int version) {
  auto it = withdrawn_.find({name, version});
  if (it == withdrawn_.end()) return;
  suites_[it->first] = it->second;
  withdrawn_.erase(it);
}

bool Host::offers(const std::string& name, int version) const {
  return suites_.count({name, version}) != 0;
}

SPBasicSuite* Host::basicSuite() { return &basic_; }

int Host::acquireCount(const std::string& name, int version) const {
  auto it = counts_.find({name, version});
  return it == counts_.end() ? 0 : it->second;
}

std::vector<SuiteKey> Host::suitesStillAcquired() const {
  std::vector<SuiteKey> out;
  for (const auto& [key, count] : counts_)
    if (count > 0) out.push_back(key);
  return out;
}

// Every suite call passes here: without a log and without injected
// failures it costs a test of two flags.
SPErr Host::enter(const char* suite, int version, int function) {
  // A call that memory ran out for is not logged: the call itself goes on,
  // as the host's own functions answer without throwing.
  if (logging_) {
    try {
      calls_.push_back({suite, version, function});
    } catch (const std::bad_alloc&) {
    }
  }
  // The plug-in's own call (not one suite function of the host calling
  // another) through a suite it gave back: refused, and kept for the test.
  if (!released_.empty() && tHostWork == 1 && released_.count(ReleasedKey{suite, version})) {
    try {
      callsThroughReleased_.push_back({suite, version, function});
    } catch (const std::bad_alloc&) {
    }
    return kSPBadParameterError;
  }
  if (tHostWork == 1 && ++pluginCalls_ >= refusedFrom_ && refusedFrom_ > 0 && refusedFromCall(suite, version, function))
    return refusedFromError_;
  if (failures_.empty()) return kSPNoError;
  auto it = failures_.find({suite, version, function});
  if (it == failures_.end()) return kSPNoError;
  if (it->second.after > 0) {
    --it->second.after;
    return kSPNoError;
  }
  const SPErr error = it->second.error;
  if (it->second.times > 0 && --it->second.times == 0) failures_.erase(it);
  return error;
}

bool Host::wasCalled(const std::string& suite, int version, int function) const {
  return callCount(suite, version, function) != 0;
}

size_t Host::callCount(const std::string& suite, int version, int function) const {
  const SuiteCall call{suite, version, function};
  return static_cast<size_t>(std::count(calls_.begin(), calls_.end(), call));
}

void Host::setCallLogging(bool on) { logging_ = on; }

void Host::clearLog() {
  calls_.clear();
  basicCalls_.clear();
}

void Host::failFunction(const std::string& suite, int version, int function, SPErr error, int times, int after) {
  if (times == 0) return;
  failures_[{suite, version, function}] = Failure{error, times, after < 0 ? 0 : after};
}

void Host::refuseCallsFrom(size_t first, SPErr error) {
  pluginCalls_ = 0;
  refusedFrom_ = first;
  refusedFromError_ = error;
}

void Host::clearFailures() {
  refusedFrom_ = 0;
  failures_.clear();
  nullAnswers_.clear();
}

void Host::answerNull(const std::string& suite, int version, int function, int times) {
  if (times == 0) return;
  nullAnswers_[{suite, version, function}] = times;
}

bool Host::nullAnswerDue(const char* suite, int version, int function) {
  if (nullAnswers_.empty()) return false;
  auto it = nullAnswers_.find({suite, version, function});
  if (it == nullAnswers_.end()) return false;
  if (it->second > 0 && --it->second == 0) nullAnswers_.erase(it);
  return true;
}

SPErr Host::acquireSuite(const char* name, int32_t version, const void** suite) {
  const HostWork work;
  Host& host = instance();
  if (!name || !suite) return kSPBadParameterError;
  SPErr result = host.enter(kSPBasicSuite, kBasicVersion, 0);
  if (result == kSPNoError) {
    auto it = host.suites_.find({name, version});
    if (it == host.suites_.end()) {
      result = kSPSuiteNotFoundError;
    } else {
      *suite = it->second;
      ++host.counts_[it->first];
      host.released_.erase(it->first);
    }
  }
  if (host.logging_) host.basicCalls_.push_back({0, name, version, result});
  return result;
}

SPErr Host::releaseSuite(const char* name, int32_t version) {
  const HostWork work;
  Host& host = instance();
  if (!name) return kSPBadParameterError;
  SPErr result = host.enter(kSPBasicSuite, kBasicVersion, 1);
  if (result == kSPNoError) {
    auto it = host.counts_.find({name, version});
    if (it == host.counts_.end() || it->second <= 0) result = kSPBadParameterError;
    else if (--it->second == 0) {
      // Kept out of memory's way: a host that cannot note it only misses
      // a later fault.
      try {
        host.released_.insert(it->first);
      } catch (const std::bad_alloc&) {
      }
      host.counts_.erase(it);
    }
  }
  if (host.logging_) host.basicCalls_.push_back({1, name, version, result});
  return result;
}

bool Host::loadPlugin(const std::string& path, std::string& error) {
  unloadPlugin();
  auto library = std::make_unique<PluginLibrary>();
  if (!library->load(path, error)) return false;
  plugin_ = std::move(library);
  return true;
}

bool Host::pluginLoaded() const { return plugin_ && plugin_->entry(); }

std::string Host::pluginName() const { return plugin_ ? plugin_->ref().name : std::string(); }

std::string Host::pluginPath() const { return plugin_ ? plugin_->ref().path : std::string(); }

SPPluginRef Host::pluginRef() const { return plugin_ ? &plugin_->ref() : nullptr; }

SPPluginMainProc Host::pluginEntry() const { return plugin_ ? plugin_->entry() : nullptr; }

void Host::fillHeader(SPMessageData* record) {
  if (!record) return;
  record->SPCheck = kSPValidSPMessageData;
  record->self = plugin_ ? &plugin_->ref() : nullptr;
  record->globals = plugin_ ? plugin_->ref().globals : nullptr;
  record->basic = &basic_;
}

HostWork::HostWork() { ++tHostWork; }
HostWork::~HostWork() { --tHostWork; }
bool HostWork::running() { return tHostWork > 0; }

SPErr Host::send(const char* caller, const char* selector, SPMessageData* record) {
  if (!pluginLoaded() || !record) return kSPBadParameterError;
  fillHeader(record);
  // The plug-in's work, even when a suite function sends it.
  struct PluginWork {
    int saved = tHostWork;
    PluginWork() { tHostWork = 0; }
    ~PluginWork() { tHostWork = saved; }
  } pluginWork;
  const SPErr result = (entryOverride_ ? entryOverride_ : plugin_->entry())(caller, selector, record);
  plugin_->ref().globals = record->globals;
  return result;
}

SPErr Host::send(const char* caller, const char* selector) {
  SPMessageData record{};
  return send(caller, selector, &record);
}

SPErr Host::startup() { return send(kSPInterfaceCaller, kSPInterfaceStartupSelector); }

SPErr Host::shutdown() { return send(kSPInterfaceCaller, kSPInterfaceShutdownSelector); }

void Host::unloadPlugin() {
  if (!plugin_) return;
  // By index: a hook may make a singleton that adds hooks of its own.
  for (size_t k = 0; k < unloadHooks_.size(); ++k) unloadHooks_[k]();
  plugin_.reset();
}

void Host::reset() {
  clearFailures();
  clearLog();
  for (auto& [key, table] : withdrawn_) suites_[key] = table;
  withdrawn_.clear();
  counts_.clear();
  released_.clear();
  callsThroughReleased_.clear();
  entryOverride_ = nullptr;
  for (size_t k = 0; k < resetHooks_.size(); ++k) resetHooks_[k]();
}

void Host::addResetHook(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }

void Host::addUnloadHook(std::function<void()> hook) { unloadHooks_.push_back(std::move(hook)); }

}  // namespace vhost
