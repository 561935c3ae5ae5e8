// The simulated host application: the suites it offers, the plug-in it
// loads and the log of every suite call the plug-in makes.
#pragma once

#include <SPBasic.h>
#include <SPMessageData.h>
#include <SPPlugin.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vhost {

// A suite's identity: its exact name and version.
using SuiteKey = std::pair<std::string, int>;

// One logged call of a suite function.
struct SuiteCall {
  std::string suite;
  int version = 0;
  int function = 0;

  bool operator==(const SuiteCall& o) const {
    return suite == o.suite && version == o.version && function == o.function;
  }
};

class PluginLibrary;

class Host {
 public:
  // The one host of the process, made on first use.
  static Host& instance();

  // --- Suites -------------------------------------------------------------
  // Offers `table` as suite (name, version). Suite implementations register
  // themselves through SuiteRegistration at load time.
  void offerSuite(const std::string& name, int version, const void* table);
  // Tests: make a suite missing (AcquireSuite then answers an error) or
  // offer it again.
  void withdrawSuite(const std::string& name, int version);
  void restoreSuite(const std::string& name, int version);
  bool offers(const std::string& name, int version) const;

  SPBasicSuite* basicSuite();

  // Acquisitions not yet released, per suite.
  int acquireCount(const std::string& name, int version) const;
  std::vector<SuiteKey> suitesStillAcquired() const;
  // Every AcquireSuite and ReleaseSuite the host answered while the call log
  // was on, in order:
  // function 0 and 1 of "SP Basic Suite" with the suite they named.
  struct BasicCall {
    int function;  // 0 acquire, 1 release
    std::string suite;
    int version;
    SPErr result;
  };
  const std::vector<BasicCall>& basicCalls() const { return basicCalls_; }

  // The calls the plug-in made through a suite after it had released every
  // acquisition of it (until it acquired it again): each is refused with
  // kSPBadParameterError, as a host whose suite may be gone by then cannot
  // be relied on to answer it. reset() forgets them.
  const std::vector<SuiteCall>& callsThroughReleasedSuites() const { return callsThroughReleased_; }

  // --- Call log and failures ------------------------------------------------
  // Called first by every suite function (through VH_ENTER): logs the call
  // (while the log is on) and answers the error injected for it, 0 otherwise.
  SPErr enter(const char* suite, int version, int function);
  // The log of suite calls (calls() and basicCalls()) is kept only while it
  // is on; it is off until a program turns it on. Test programs turn it on
  // when they start; reset() and clearLog() leave the switch as it is.
  void setCallLogging(bool on);
  bool callLogging() const { return logging_; }
  const std::vector<SuiteCall>& calls() const { return calls_; }
  bool wasCalled(const std::string& suite, int version, int function) const;
  size_t callCount(const std::string& suite, int version, int function) const;
  void clearLog();

  // Whether a suite function answers an error code, as the SDK declares
  // it. The others answer a value (a count, a flag, a handle) or nothing,
  // which leaves no room for an error: no host can refuse them, and
  // vorlane-host's refusal switches do not take them.
  static bool answersAnError(const std::string& suite, int version, int function);
  // The functions that answer no error: those listed here, and function 2
  // (IsNull) of every text-engine suite ("ATE ..."), which answers a flag.
  static std::vector<SuiteCall> functionsListedAsAnsweringNoError();

  // Makes function `function` of the suite answer `error` (the next `times`
  // calls after the next `after` ones; times -1: every call until cleared).
  // An injected error for ("SP Basic Suite", 4, 0) makes AcquireSuite fail.
  void failFunction(const std::string& suite, int version, int function, SPErr error, int times = -1,
                    int after = 0);
  void clearFailures();

  // From the plug-in's `first`th call of a host suite function on (counting
  // its own calls, not those one host function makes of another; the
  // first is 1), every call of one that answers an error answers `error`,
  // as a host that has gone bad (its text engine crashed, its document
  // closing) answers: every call but the giving back of a suite, of the
  // plug-in's lock or of a text-engine object, which such a host still
  // takes. 0 refuses nothing.
  // Counting starts anew; clearFailures ends the refusals, not the count.
  void refuseCallsFrom(size_t first, SPErr error);
  // The plug-in's calls counted since refuseCallsFrom.
  size_t pluginCallsCounted() const { return pluginCalls_; }

  // Makes function `function` of the suite answer null objects (success with
  // a null handle; the next `times` calls, -1: until cleared). Suite functions
  // that hand out handles ask nullAnswerDue before answering; clearFailures
  // ends these too.
  void answerNull(const std::string& suite, int version, int function, int times = -1);
  bool nullAnswerDue(const char* suite, int version, int function);

  // --- The plug-in ----------------------------------------------------------
  // Loads the plug-in library at `path`; false (with `error` set) when it
  // cannot be read, has no valid property list or no entry point. A plug-in
  // loaded before is unloaded first.
  bool loadPlugin(const std::string& path, std::string& error);
  bool pluginLoaded() const;
  // The plug-in's name and file from its property list and path.
  std::string pluginName() const;
  std::string pluginPath() const;
  SPPluginRef pluginRef() const;
  // The loaded library's entry point; null without a plug-in.
  SPPluginMainProc pluginEntry() const;

  // Fills the common header of a message record as the host does before it
  // sends one: the check value, the loaded plug-in's reference and globals
  // (null without a plug-in) and the basic suite.
  void fillHeader(SPMessageData* record);
  // Sends a message to the plug-in: fills the common header of `record`
  // (which must start with SPMessageData) and calls the entry point.
  SPErr send(const char* caller, const char* selector, SPMessageData* record);
  // Sends a message whose record is only the common header.
  SPErr send(const char* caller, const char* selector);

  // Every message goes to `entry` (in tests, the test program's own build
  // of the plug-in's code; in vorlane-host, one that counts what the
  // plug-in does and calls the library's) instead of the loaded library's
  // entry point; null gives the library's back. reset() clears it.
  void setEntryOverride(SPPluginMainProc entry) { entryOverride_ = entry; }

  // The plug-in's start-up and shut-down pair.
  SPErr startup();
  SPErr shutdown();
  // Unloads the plug-in library.
  void unloadPlugin();

  // Resets suites' state that tests changed (failures, withdrawn suites,
  // counts and log), then runs the reset hooks; the plug-in must not be
  // loaded.
  void reset();

  // Host state kept outside this class (settings, notifiers, ...) hooks in
  // here: reset hooks run at the end of reset(), unload hooks when the
  // plug-in is unloaded (to drop what the plug-in owned).
  void addResetHook(std::function<void()> hook);
  void addUnloadHook(std::function<void()> hook);

 private:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static SPErr acquireSuite(const char* name, int32_t version, const void** suite);
  static SPErr releaseSuite(const char* name, int32_t version);

  struct Failure {
    SPErr error;
    int times;
    int after;  // calls to let pass first
  };

  SPBasicSuite basic_{};
  std::map<SuiteKey, const void*> suites_;
  std::map<SuiteKey, const void*> withdrawn_;
  std::map<SuiteKey, int> counts_;
  // A suite's name and version, compared with the keys without copying the
  // name: every suite call asks.
  struct ReleasedKey {
    const char* name;
    int version;
  };
  struct ReleasedOrder {
    using is_transparent = void;
    static int compare(const std::string& a, int av, const char* b, int bv) {
      const int c = a.compare(b);
      return c ? c : (av < bv ? -1 : av > bv ? 1 : 0);
    }
    bool operator()(const SuiteKey& a, const SuiteKey& b) const { return a < b; }
    bool operator()(const SuiteKey& a, const ReleasedKey& b) const { return compare(a.first, a.second, b.name, b.version) < 0; }
    bool operator()(const ReleasedKey& a, const SuiteKey& b) const { return compare(b.first, b.second, a.name, a.version) > 0; }
  };
  // Suites the plug-in acquired and then released every acquisition of.
  std::set<SuiteKey, ReleasedOrder> released_;
  std::vector<SuiteCall> callsThroughReleased_;
  std::vector<BasicCall> basicCalls_;
  std::vector<SuiteCall> calls_;
  bool logging_ = false;
  std::map<std::tuple<std::string, int, int>, Failure> failures_;
  size_t pluginCalls_ = 0;
  size_t refusedFrom_ = 0;
  SPErr refusedFromError_ = kSPNoError;
  std::map<std::tuple<std::string, int, int>, int> nullAnswers_;
  std::unique_ptr<PluginLibrary> plugin_;
  SPPluginMainProc entryOverride_ = nullptr;
  std::vector<std::function<void()>> resetHooks_;
  std::vector<std::function<void()>> unloadHooks_;
};

// Registers a suite table with the host when the library loads.
struct SuiteRegistration {
  SuiteRegistration(const char* name, int version, const void* table) {
    Host::instance().offerSuite(name, version, table);
  }
};

// The host's own work inside a suite function, on this thread, from the
// first statement of the function to its end; a message the host sends the
// plug-in meanwhile is the plug-in's work again. A test that refuses the
// plug-in's allocations asks it to leave the host's alone: a host answers
// a failure of its own with an error code, never with an exception through
// its suites.
class HostWork {
 public:
  HostWork();
  ~HostWork();
  HostWork(const HostWork&) = delete;
  HostWork& operator=(const HostWork&) = delete;
  static bool running();
};

}  // namespace vhost

// First statement of every suite function of the simulated host.
#define VH_ENTER(suite, version, function)                                             \
  const ::vhost::HostWork vh_work_;                                                    \
  do {                                                                                 \
    if (SPErr vh_error_ = ::vhost::Host::instance().enter(suite, version, function)) \
      return vh_error_;                                                                \
  } while (0)

// The same for a suite function that answers a value rather than an error:
// an injected error makes it answer `failed`.
#define VH_ENTER_VALUE(suite, version, function, failed)                           \
  const ::vhost::HostWork vh_work_;                                                \
  do {                                                                             \
    if (::vhost::Host::instance().enter(suite, version, function) != kSPNoError) \
      return failed;                                                               \
  } while (0)
