// Not public API: the browser process behind the WebView2 surface, its
// DevTools pipe, and the delivery of its replies to the thread that asked.
#pragma once

#include <windows.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qdnwin::web {

using Json = nlohmann::json;

// --- Delivery on the asking thread -------------------------------------------------

// Registers a window class of the layer (no module) once per process.
void registerClassOnce(std::once_flag& once, const char16_t* name, WNDPROC procedure);

// Makes the calling thread able to receive tasks (a hidden message-only
// window of the layer); false when the window cannot be made.
bool prepareThread();
// Runs the task on the thread from its message loop (the thread called
// prepareThread); dropped when the thread cannot receive tasks.
void postToThread(DWORD thread, std::function<void()> task);

// Work a thread waits for (a reply, a page loading), each with a deadline
// in real time. GetMessage lets an idle handler run (and the host's clock
// jump) only once nothing the thread waits for is due.
// A reply is work of its own kind: `repliesAwaited` tells whether the
// thread still waits for one (its handler not yet run).
uint64_t beginAwaited(DWORD thread, uint32_t ms, bool reply = false);
void endAwaited(uint64_t token);
bool awaiting(DWORD thread);
bool repliesAwaited(DWORD thread);

// --- The browser ---------------------------------------------------------------------

// The largest file of certificate authorities the layer reads.
constexpr uint64_t kMaxCertificateFileBytes = uint64_t{1} << 20;

// The PEM certificates of a file of certificate authorities that can be
// read, each block on its own (blocks of anything else are left out). False,
// with one line naming the file and the fault, for what is not a regular
// file of at most kMaxCertificateFileBytes holding at least one of them.
bool readCertificateFile(const std::string& path, std::vector<std::string>& certificates, std::string& problem);

// What decides which browser serves an environment: two environments share
// a browser when these agree.
struct BrowserKey {
  std::string program;      // the browser's executable
  std::string userData;     // its profile folder
  std::string hostRules;    // its host-resolver rules
  std::string caFile;       // the PEM file of authorities its own NSS database trusts
  bool operator==(const BrowserKey& o) const {
    return program == o.program && userData == o.userData && hostRules == o.hostRules && caFile == o.caFile;
  }
};

// A reply (the whole message: "result" or "error") or, when the browser
// went away, a message with an "error" of the layer's own.
using ReplyHandler = std::function<void(const Json& reply)>;
using EventHandler = std::function<void(const std::string& method, const Json& params)>;

class Browser {
 public:
  // Starts the browser; the process is made and its profile prepared by
  // the reader thread, so the caller does not wait.
  explicit Browser(BrowserKey key);
  ~Browser();  // close()
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  const BrowserKey& key() const { return key_; }
  // Sends a command (of a page session, when given); the handler runs on
  // the calling thread's message loop with the reply. Answers the command's
  // number.
  int send(const std::string& method, Json params, const std::string& session, ReplyHandler handler,
           uint32_t timeoutMs = 30000);
  // Events of a page session go to the handler on the thread given.
  void listen(const std::string& session, DWORD thread, EventHandler handler);
  // The session's page is closed: no more of its events, and its commands
  // still waiting are answered as failed at once (the browser answers none
  // of a session it has detached).
  void stopListening(const std::string& session);
  bool alive() const { return !dead_; }
  // Browser.close, then the process group is killed after a grace period
  // (at once when the browser has not answered yet: it is still starting
  // and has written nothing of a page to its profile); the profile's home
  // folder is removed. Waits until the process is gone.
  void close();
  // The browser's process group (0 until started).
  int processGroup() const { return pgid_; }

 private:
  struct Pending {
    DWORD thread = 0;
    ReplyHandler handler;
    uint64_t awaited = 0;
    std::string session;  // empty: the browser's own
  };
  struct Listener {
    DWORD thread = 0;
    std::shared_ptr<EventHandler> handler;
  };
  void run();                 // the reader thread
  void readMessages();        // on the reader thread, until the pipe closes
  bool startProcess();        // on the reader thread
  void deliver(const Json& message);
  // Answers every command waiting for a reply with the error (only those of
  // `session` when given); never throws.
  void failAll(const char* why, const std::string* session = nullptr);

  const BrowserKey key_;
  std::string home_;  // HOME of the browser: its NSS database
  int homeLock_ = -1; // held while home_ is in use (see startProcess)
  int socket_ = -1;   // our end of the pipe
  int childEnd_ = -1;
  std::atomic<int> pid_{0};
  std::atomic<int> pgid_{0};
  std::atomic<bool> dead_{false};
  std::atomic<bool> answered_{false};  // a first message has come
  std::condition_variable changed_;    // the process started or ended (under mutex_)
  std::atomic<bool> closing_{false};
  std::mutex mutex_;
  std::mutex writeMutex_;
  int nextId_ = 1;
  std::map<int, Pending> pending_;
  std::map<std::string, Listener> listeners_;
  std::thread reader_;
};

// The browser for the key: a running one, or a new one (browsers of other
// keys that no environment uses any more are closed first).
std::shared_ptr<Browser> browserFor(const BrowserKey& key);

// The program of the installed browser.
std::string installedBrowser();
// False while the automation makes environments fail as without a browser.
bool browserAvailable();

// Where WinINet sends names, as the browser's host-resolver rules.
std::string hostResolverRules();
// The authorities file WinINet trusts (empty: the system's).
std::string internetCaFile();

}  // namespace qdnwin::web
