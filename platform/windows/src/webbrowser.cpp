// The browser behind the WebView2 surface: Debian's headless browser as a
// child process, driven over its DevTools pipe (JSON messages ended by a
// NUL byte: commands on its descriptor 3, replies and events on 4).
//
// What the browser may reach follows WinINet's settings: its host-resolver
// rules send the host table's names to their addresses and, unless the
// network was opened, every other name to nothing; its HOME holds an NSS
// database of its own that trusts the authorities of the layer's CA file,
// so certificate checks stay on. It keeps its sandbox, except that running
// as root it starts only without one (--no-sandbox), and it is told to
// make no traffic of its own (no updates, sync or background requests).
//
// A reader thread per browser takes its messages and hands each reply or
// event to the thread that waits for it, through a hidden window of that
// thread, so handlers run from its message loop.

#include "webbrowser.h"

#include <windows.h>
#include <winauto.h>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cerrno>
#include <new>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>

#include "kernel.h"
#include "winstate.h"

namespace qdnwin::web {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kInstalledBrowser = "/usr/bin/chromium-headless-shell";
constexpr const char* kCertutil = "/usr/bin/certutil";
constexpr int kGraceMs = 3000;
constexpr int kZombieMs = 20;

// --- Tasks for a thread ---------------------------------------------------------------

constexpr UINT kRunTasks = WM_APP + 0x3E1;
constexpr const char16_t* kTaskWindowClass = u"QdnBrowserTasks";

struct Inbox {
  HWND window = nullptr;
  std::deque<std::function<void()>> tasks;
};

std::mutex gInboxMutex;
std::map<DWORD, Inbox>& inboxes() {
  static auto* i = new std::map<DWORD, Inbox>;
  return *i;
}

// The tasks are the browser's replies and events: their running, the
// destruction of each task and what it holds included, is the work of
// another process. What they call of the caller's is told as its run
// (invokeCallers, or a procedure the layer calls).
LRESULT CALLBACK taskWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunTasks) {
    const OtherProcessWork talk;
    const DWORD me = currentThreadId();
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard<std::mutex> lock(gInboxMutex);
        auto it = inboxes().find(me);
        if (it == inboxes().end() || it->second.tasks.empty()) break;
        task = std::move(it->second.tasks.front());
        it->second.tasks.pop_front();
      }
      task();
    }
    return 0;
  }
  if (message == WM_NCDESTROY) {
    std::lock_guard<std::mutex> lock(gInboxMutex);
    auto it = inboxes().find(currentThreadId());
    if (it != inboxes().end() && it->second.window == window) inboxes().erase(it);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// --- Awaited work ---------------------------------------------------------------------

struct Awaited {
  DWORD thread = 0;
  Clock::time_point deadline;
  bool reply = false;
};
std::mutex gAwaitMutex;
uint64_t gNextAwaited = 1;
std::map<uint64_t, Awaited>& awaitedWork() {
  static auto* a = new std::map<uint64_t, Awaited>;
  return *a;
}

// --- Processes ----------------------------------------------------------------------

std::atomic<bool> gExiting{false};
// A program whose environment says QDNWIN_WEB_BROWSER=none runs as on a
// machine without the runtime.
bool availableAtStart() {
  const char* setting = std::getenv("QDNWIN_WEB_BROWSER");
  return !setting || std::string(setting) != "none";
}
std::atomic<bool> gAvailable{availableAtStart()};

// Every process group a browser was started in, for the automation's count.
std::mutex gGroupsMutex;
std::vector<int>& startedGroups() {
  static auto* g = new std::vector<int>;
  return *g;
}

// How a child process starts: what it runs, and what is arranged for it
// between its start and the program.
struct Launch {
  char* const* argv = nullptr;
  char* const* envp = nullptr;
  int devNull = -1;          // its input and output, when >= 0
  int pipeEnd = -1;          // its descriptors 3 and 4, when >= 0
  bool ownGroup = false;     // a process group of its own
  bool diesWithThread = false;  // killed when the thread that started it ends
  sigset_t mask{};           // the mask the program starts with
};

// The child's side: only system calls, as it shares the parent's memory
// (the parent waits until the program is running or the child has ended).
int launched(void* argument) {
  const Launch& l = *static_cast<const Launch*>(argument);
  // No handler of the parent runs in the child: caught signals go back to
  // their default before the mask is lifted.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction current {};
    if (::sigaction(sig, nullptr, &current) == 0 && current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN)
      ::sigaction(sig, &fallback, nullptr);
  }
  if (l.ownGroup) ::setpgid(0, 0);
  if (l.diesWithThread) ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (l.pipeEnd >= 0) {
    const int pipeEnd = ::fcntl(l.pipeEnd, F_DUPFD, 10);
    ::dup2(pipeEnd, 3);
    ::dup2(pipeEnd, 4);
  }
  if (l.devNull >= 0) {
    ::dup2(l.devNull, 0);
    ::dup2(l.devNull, 1);
    ::dup2(l.devNull, 2);
  }
  if (l.pipeEnd >= 0) ::syscall(SYS_close_range, 5u, ~0u, 0u);
  ::sigprocmask(SIG_SETMASK, &l.mask, nullptr);
  ::execve(l.argv[0], l.argv, l.envp);
  ::_exit(127);
}

// Whether the thread sanitizer watches this code (GCC says so by a macro,
// Clang by a feature).
#if defined(__SANITIZE_THREAD__)
#define QDNWIN_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QDNWIN_THREAD_SANITIZER 1
#endif
#endif
#ifndef QDNWIN_THREAD_SANITIZER
#define QDNWIN_THREAD_SANITIZER 0
#endif

// Starts a child process without copying this process's address space (a
// fork would copy every page table of the host process, charged to it): the
// child runs on a stack of its own in our memory until its program starts.
// Its pid, or -1.
pid_t launch(Launch l) {
  sigset_t all;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &l.mask);
#if QDNWIN_THREAD_SANITIZER
  // The thread sanitizer takes a child of clone for a forked copy of this
  // process and marks the memory they share so; a fork keeps its books right.
  const pid_t pid = ::fork();
  if (pid == 0) launched(&l);
#else
  constexpr size_t kStack = 64 * 1024;
  std::unique_ptr<char[]> stack(new char[kStack]);
  const pid_t pid = ::clone(&launched, stack.get() + kStack, CLONE_VM | CLONE_VFORK | SIGCHLD, &l);
#endif
#undef QDNWIN_THREAD_SANITIZER  // kept from the files after this one in a unity batch
  ::pthread_sigmask(SIG_SETMASK, &l.mask, nullptr);
  return pid;
}

// Runs a program to its end with no input or output; its exit status, or
// -1 when it could not run.
int runQuietly(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Launch l;
  l.argv = argv.data();
  l.envp = environ;
  l.devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t pid = launch(l);
  if (l.devNull >= 0) ::close(l.devNull);
  if (pid < 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

namespace {

// Whether a PEM block holds an X.509 certificate.
bool isCertificate(const std::string& block) {
  BIO* in = BIO_new_mem_buf(block.data(), static_cast<int>(block.size()));
  if (!in) return false;
  X509* certificate = PEM_read_bio_X509(in, nullptr, nullptr, nullptr);
  BIO_free(in);
  // What a block that failed left in this thread's error queue would be
  // taken for a fault of the next secure connection made on the thread.
  ERR_clear_error();
  if (!certificate) return false;
  X509_free(certificate);
  return true;
}

}  // namespace

bool readCertificateFile(const std::string& path, std::vector<std::string>& certificates, std::string& problem) {
  certificates.clear();
  // Opened without waiting, so that a pipe with no writer cannot hold the
  // caller; only a regular file has an end to read to.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = "cannot read " + path;
    return false;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    problem = path + ": not a regular file";
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxCertificateFileBytes) {
    ::close(fd);
    problem = path + ": larger than " + std::to_string(kMaxCertificateFileBytes >> 10) + " KiB";
    return false;
  }
  std::string text;
  char chunk[1 << 14];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(chunk, static_cast<size_t>(got));
    if (text.size() > kMaxCertificateFileBytes) break;  // grew while read
  }
  ::close(fd);
  if (text.size() > kMaxCertificateFileBytes) {
    problem = path + ": larger than " + std::to_string(kMaxCertificateFileBytes >> 10) + " KiB";
    return false;
  }
  // Each PEM block on its own, kept when it holds a certificate that can be
  // read: a block of anything else would make every secure connection fail.
  std::istringstream in(text);
  std::string line, block;
  bool inside = false;
  size_t blocks = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("-----BEGIN CERTIFICATE-----", 0) == 0) {
      inside = true;
      block.clear();
    }
    if (inside) block += line + "\n";
    if (inside && line.rfind("-----END CERTIFICATE-----", 0) == 0) {
      inside = false;
      ++blocks;
      if (isCertificate(block)) certificates.push_back(block);
    }
  }
  if (certificates.empty()) {
    problem = path + (blocks ? ": holds no PEM certificate that can be read" : ": holds no PEM certificate");
    return false;
  }
  return true;
}

namespace {

// An NSS database in HOME/.pki/nssdb (where the browser looks for it) that
// trusts each certificate of the file to identify servers.
void makeTrustStore(const std::string& home, const std::string& caFile) {
  namespace fs = std::filesystem;
  const std::string db = home + "/.pki/nssdb";
  std::error_code ec;
  fs::create_directories(db, ec);
  if (caFile.empty() || ec) return;
  const std::string password = home + "/nss-password";
  std::ofstream(password).close();  // the database has no password
  if (runQuietly({kCertutil, "-N", "-d", "sql:" + db, "-f", password}) != 0) return;
  std::vector<std::string> certificates;
  std::string problem;
  readCertificateFile(caFile, certificates, problem);
  for (size_t i = 0; i < certificates.size(); ++i) {
    const std::string file = home + "/authority-" + std::to_string(i) + ".pem";
    std::ofstream(file) << certificates[i];
    runQuietly({kCertutil, "-A", "-d", "sql:" + db, "-n", "Trusted authority " + std::to_string(i + 1), "-t", "C,,",
                "-i", file, "-f", password});
  }
}

// Whether a process of the group is still running (zombies left aside):
// each process's state and group, from the line of /proc/PID/stat after
// its name.
bool groupRunning(int pgid) {
  if (pgid <= 0) return false;
  DIR* proc = ::opendir("/proc");
  if (!proc) return false;
  bool running = false;
  char path[sizeof "/proc//stat" + sizeof(dirent::d_name)];
  char stat[512];
  while (!running) {
    const dirent* entry = ::readdir(proc);
    if (!entry) break;
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    std::snprintf(path, sizeof path, "/proc/%s/stat", entry->d_name);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    const ssize_t got = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (got <= 0) continue;
    stat[got] = '\0';
    const char* close = std::strrchr(stat, ')');
    char state = 0;
    int ppid = 0, group = 0;
    if (close && std::sscanf(close + 1, " %c %d %d", &state, &ppid, &group) == 3)
      running = group == pgid && state != 'Z' && state != 'X';
  }
  ::closedir(proc);
  return running;
}

}  // namespace

// --- Tasks for a thread ---------------------------------------------------------------

void registerClassOnce(std::once_flag& once, const char16_t* name, WNDPROC procedure) {
  std::call_once(once, [&] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
  });
}

bool prepareThread() {
  const DWORD me = currentThreadId();
  {
    std::lock_guard<std::mutex> lock(gInboxMutex);
    auto it = inboxes().find(me);
    if (it != inboxes().end() && IsWindow(it->second.window)) return true;
  }
  static std::once_flag registered;
  registerClassOnce(registered, kTaskWindowClass, taskWindowProc);
  HWND window = CreateWindowExW(0, kTaskWindowClass, u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!window) return false;
  std::lock_guard<std::mutex> lock(gInboxMutex);
  inboxes()[me].window = window;
  return true;
}

void postToThread(DWORD thread, std::function<void()> task) {
  if (gExiting) return;
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> lock(gInboxMutex);
    auto it = inboxes().find(thread);
    if (it == inboxes().end()) return;
    it->second.tasks.push_back(std::move(task));
    window = it->second.window;
  }
  PostMessageW(window, kRunTasks, 0, 0);
}

uint64_t beginAwaited(DWORD thread, uint32_t ms, bool reply) {
  std::lock_guard<std::mutex> lock(gAwaitMutex);
  const uint64_t token = gNextAwaited++;
  awaitedWork()[token] = Awaited{thread, Clock::now() + std::chrono::milliseconds(ms), reply};
  return token;
}

void endAwaited(uint64_t token) {
  bool ended = false;
  DWORD thread = 0;
  {
    std::lock_guard<std::mutex> lock(gAwaitMutex);
    auto it = awaitedWork().find(token);
    if (it != awaitedWork().end()) {
      thread = it->second.thread;
      awaitedWork().erase(it);
      ended = true;
    }
  }
  // A thread waiting in GetMessage looks again.
  if (ended && !gExiting) {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.wake(thread);
  }
}

bool awaiting(DWORD thread) {
  std::lock_guard<std::mutex> lock(gAwaitMutex);
  const auto now = Clock::now();
  for (const auto& [token, a] : awaitedWork())
    if (a.thread == thread && a.deadline > now) return true;
  return false;
}

bool repliesAwaited(DWORD thread) {
  std::lock_guard<std::mutex> lock(gAwaitMutex);
  for (const auto& [token, a] : awaitedWork())
    if (a.thread == thread && a.reply) return true;
  return false;
}

// --- The browser ---------------------------------------------------------------------

Browser::Browser(BrowserKey key) : key_(std::move(key)) {
  int ends[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    dead_ = true;
    return;
  }
  socket_ = ends[0];
  childEnd_ = ends[1];
  reader_ = startOwnThread("qdnwin-browser", [this] { run(); });
}

Browser::~Browser() { close(); }

namespace {

// The browsers' home folders: each holds a lock file that its owner keeps
// locked for as long as it lives. The lock goes with the process however it
// ends, so a home whose lock is free was left by a process killed before it
// could remove it. A home without the lock file (made by an older layer, or
// by a process killed while making it) is left alone. They are made in the
// folder of temporary files (TMPDIR, else /tmp), and every start of a
// browser removes those its folder holds of owners gone.
constexpr char kHomePrefix[] = "qdnwin-browser-";
constexpr char kOwnerLock[] = "owner.lock";

// Locks the home's lock file, which appears only once locked; the open file
// (closed at exec, so no browser inherits it), or -1.
int lockHome(const std::string& home) {
  std::string draft = home + "/.owner-XXXXXX";
  const int fd = ::mkostemp(draft.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(draft.c_str(), (home + "/" + kOwnerLock).c_str()) != 0) {
    ::unlink(draft.c_str());
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string homesFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && folder[0] == '/' ? folder : "/tmp";
}

// Removes the homes of this user in `homes` whose owners are gone.
void removeAbandonedHomes(const std::string& homes) {
  const qdnwin::OpenFolder dir = qdnwin::openFolder(homes);
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name.rfind(kHomePrefix, 0) != 0) continue;
    const std::string home = homes + "/" + name;
    struct stat st {};
    if (::lstat(home.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    const int fd = ::open((home + "/" + kOwnerLock).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // Held while the folder goes, so that two starts do not both take it.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      std::error_code ec;
      std::filesystem::remove_all(home, ec);
    }
    ::close(fd);
  }
}

}  // namespace

bool Browser::startProcess() {
  if (::access(key_.program.c_str(), X_OK) != 0) return false;
  const std::string homes = homesFolder();
  removeAbandonedHomes(homes);
  std::string folder = homes + "/" + kHomePrefix + "XXXXXX";
  if (!::mkdtemp(folder.data())) return false;
  home_ = folder;
  homeLock_ = lockHome(home_);
  makeTrustStore(home_, key_.caFile);

  std::vector<std::string> args = {
      key_.program,
      "--remote-debugging-pipe",
      "--user-data-dir=" + (key_.userData.empty() ? home_ + "/profile" : key_.userData),
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-default-apps",
      "--disable-extensions",
      "--disable-domain-reliability",
      "--disable-client-side-phishing-detection",
      "--mute-audio",
      "--host-resolver-rules=" + key_.hostRules,
  };
  // As root the browser refuses to start with its sandbox; only then is it
  // started without one. Nothing else is loosened.
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  args.push_back("about:blank");
  std::vector<std::string> env = {"HOME=" + home_, "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};

  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  Launch l;
  l.argv = argv.data();
  l.envp = envp.data();
  l.devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  l.pipeEnd = childEnd_;
  l.ownGroup = true;
  l.diesWithThread = true;  // the reader thread, which starts it
  const pid_t pid = launch(l);
  if (l.devNull >= 0) ::close(l.devNull);
  ::close(childEnd_);
  childEnd_ = -1;
  if (pid < 0) return false;
  ::setpgid(pid, pid);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pid_ = pid;
    pgid_ = pid;
  }
  changed_.notify_all();
  std::lock_guard<std::mutex> lock(gGroupsMutex);
  startedGroups().push_back(pid);
  return true;
}

void Browser::run() {
  // The reader's whole thread stands for the browser's process.
  const OtherProcessWork talk;
  const char* why = "The browser has closed.";
  try {
    if (startProcess()) readMessages();
    else why = "The browser could not be started.";
  } catch (const std::bad_alloc&) {
    // Without memory the reader cannot go on: the browser is of no more
    // use, and what was asked of it fails as when it closes (or could not
    // start). Its processes go now; close() reaps them.
    if (pgid_ > 0) ::kill(-pgid_, SIGKILL);
    if (pid_ == 0) why = "The browser could not be started.";
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dead_ = true;
  }
  changed_.notify_all();
  failAll(why);
}

void Browser::readMessages() {
  std::string buffer;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    buffer.append(chunk, static_cast<size_t>(got));
    size_t end;
    while ((end = buffer.find('\0')) != std::string::npos) {
      Json message = Json::parse(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
      buffer.erase(0, end + 1);
      answered_ = true;
      if (!message.is_discarded() && message.is_object()) deliver(message);
    }
  }
}

void Browser::deliver(const Json& message) {
  if (message.contains("id")) {
    // The command waits among the pending ones until its reply is on its
    // way: a reply that cannot be sent for want of memory leaves it there
    // for failAll to answer.
    const int id = message["id"].get<int>();
    DWORD thread = 0;
    uint64_t awaited = 0;
    std::function<void()> task;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = pending_.find(id);
      if (it == pending_.end()) return;
      thread = it->second.thread;
      awaited = it->second.awaited;
      task = [handler = it->second.handler, message, awaited] {
        handler(message);
        endAwaited(awaited);
      };
    }
    postToThread(thread, std::move(task));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_.erase(id);
    }
    // Ended after the handler ran, or now when the thread takes no tasks.
    std::lock_guard<std::mutex> lock(gInboxMutex);
    if (!inboxes().count(thread)) endAwaited(awaited);
    return;
  }
  if (!message.contains("method") || !message["method"].is_string()) return;
  const std::string session = message.value("sessionId", "");
  Listener l;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = listeners_.find(session);
    if (it == listeners_.end()) return;
    l = it->second;
  }
  const std::string method = message["method"].get<std::string>();
  Json params = message.contains("params") ? message["params"] : Json::object();
  postToThread(l.thread, [handler = l.handler, method, params] { (*handler)(method, params); });
}

void Browser::failAll(const char* why, const std::string* session) {
  std::map<int, Pending> failed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!session) {
      failed.swap(pending_);
    } else {
      for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.session != *session) {
          ++it;
          continue;
        }
        // Moving a node allocates nothing.
        failed.insert(pending_.extract(it++));
      }
    }
  }
  for (auto& [id, p] : failed) {
    const uint64_t awaited = p.awaited;
    // Without the memory to tell a caller, its thread at least waits no
    // more.
    try {
      const Json reply = {{"error", {{"code", -1}, {"message", why}}}};
      postToThread(p.thread, [handler = std::move(p.handler), reply, awaited] {
        handler(reply);
        endAwaited(awaited);
      });
    } catch (const std::bad_alloc&) {
      endAwaited(awaited);
    }
  }
}

int Browser::send(const std::string& method, Json params, const std::string& session, ReplyHandler handler,
                  uint32_t timeoutMs) {
  const OtherProcessWork talk;
  const DWORD me = currentThreadId();
  int id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id = nextId_++;
  }
  // The command is made before its reply is awaited: one that cannot be
  // made leaves nothing waiting.
  std::string bytes;
  {
    Json message = {{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (!session.empty()) message["sessionId"] = session;
    bytes = message.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  bytes.push_back('\0');
  const uint64_t awaited = beginAwaited(me, timeoutMs, true);
  try {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.emplace(id, Pending{me, std::move(handler), awaited, session});
  } catch (...) {
    endAwaited(awaited);
    throw;
  }
  bool written = !dead_ && !closing_;
  if (written) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    for (size_t at = 0; at < bytes.size();) {
      const ssize_t n = ::send(socket_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        written = false;
        break;
      }
      at += static_cast<size_t>(n);
    }
  }
  if (!written) {
    // Answered at once (through the loop) as by a browser that went away.
    Pending p;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = pending_.find(id);
      if (it == pending_.end()) return id;
      p = std::move(it->second);
      pending_.erase(it);
    }
    const Json reply = {{"error", {{"code", -1}, {"message", "The browser has closed."}}}};
    const uint64_t awaited = p.awaited;
    postToThread(me, [handler = std::move(p.handler), reply, awaited] {
      handler(reply);
      endAwaited(awaited);
    });
  }
  return id;
}

void Browser::listen(const std::string& session, DWORD thread, EventHandler handler) {
  const OtherProcessWork talk;
  std::lock_guard<std::mutex> lock(mutex_);
  listeners_[session] = Listener{thread, std::make_shared<EventHandler>(std::move(handler))};
}

void Browser::stopListening(const std::string& session) {
  const OtherProcessWork talk;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.erase(session);
  }
  failAll("The page has closed.", &session);
}

void Browser::close() {
  if (closing_.exchange(true)) {
    if (reader_.joinable() && reader_.get_id() != std::this_thread::get_id()) reader_.join();
    return;
  }
  const auto grace = std::chrono::milliseconds(kGraceMs);
  {
    // The reader has started the process (or given up) before it reads.
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, grace, [this] { return pid_ != 0 || dead_; });
  }
  // A browser asked to close while it starts answers only once it has
  // started (a second or more on a busy machine): one that has not answered
  // has loaded no page and keeps nothing, and is stopped at once.
  if (pid_ > 0 && !dead_ && answered_) {
    {
      const std::string bye = Json{{"id", 0}, {"method", "Browser.close"}}.dump() + std::string(1, '\0');
      std::lock_guard<std::mutex> lock(writeMutex_);
      (void)!::send(socket_, bye.data(), bye.size(), MSG_NOSIGNAL);
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, grace, [this] { return dead_.load(); });
  }
  if (pgid_ > 0) {
    ::kill(-pgid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Its helpers are not our children: wait until the group is empty.
    // Members left after a while may be zombies their new parent has yet to
    // reap, which only the machine's list of processes tells apart.
    const auto killed = Clock::now();
    auto nextLook = killed + std::chrono::milliseconds(kZombieMs);
    for (;;) {
      if (::kill(-pgid_, 0) != 0) break;
      const auto now = Clock::now();
      if (now - killed >= std::chrono::milliseconds(kGraceMs)) break;
      if (now >= nextLook) {
        if (!groupRunning(pgid_)) break;
        nextLook = now + std::chrono::milliseconds(10);
      }
      ::kill(-pgid_, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
  if (reader_.joinable()) reader_.join();
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
  if (childEnd_ >= 0) ::close(childEnd_);
  childEnd_ = -1;
  if (!home_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  if (homeLock_ >= 0) ::close(homeLock_);
  homeLock_ = -1;
}

// --- Browsers of the process ---------------------------------------------------------

namespace {

struct Browsers {
  std::mutex mutex;
  std::vector<std::shared_ptr<Browser>> list;
  // At exit (and when the layer is unloaded) no browser is left running.
  ~Browsers() {
    gExiting = true;
    closeAll();
  }
  void closeAll() {
    std::vector<std::shared_ptr<Browser>> closing;
    {
      std::lock_guard<std::mutex> lock(mutex);
      closing.swap(list);
    }
    for (auto& b : closing) b->close();
  }
};

Browsers& browsers() {
  static Browsers b;
  return b;
}

}  // namespace

std::shared_ptr<Browser> browserFor(const BrowserKey& key) {
  Browsers& all = browsers();
  std::vector<std::shared_ptr<Browser>> unused;
  std::shared_ptr<Browser> found;
  {
    std::lock_guard<std::mutex> lock(all.mutex);
    for (auto it = all.list.begin(); it != all.list.end();) {
      if ((*it)->alive() && (*it)->key() == key) {
        found = *it;
        ++it;
      } else if (!(*it)->alive() || it->use_count() == 1) {
        unused.push_back(*it);
        it = all.list.erase(it);
      } else {
        ++it;
      }
    }
  }
  // One profile folder serves one browser at a time: the old one goes first.
  for (auto& b : unused) b->close();
  if (found) return found;
  auto browser = std::make_shared<Browser>(key);
  std::lock_guard<std::mutex> lock(all.mutex);
  all.list.push_back(browser);
  return browser;
}

std::string installedBrowser() { return kInstalledBrowser; }
bool browserAvailable() { return gAvailable; }

}  // namespace qdnwin::web

// --- Automation ---------------------------------------------------------------------

namespace winauto {

void setWebBrowserAvailable(bool available) { qdnwin::web::gAvailable = available; }

void closeWebBrowsers() { qdnwin::web::browsers().closeAll(); }

size_t webBrowserProcesses() {
  std::vector<int> groups;
  {
    std::lock_guard<std::mutex> lock(qdnwin::web::gGroupsMutex);
    groups = qdnwin::web::startedGroups();
  }
  size_t running = 0;
  for (int g : groups)
    if (::kill(-g, 0) == 0 && qdnwin::web::groupRunning(g)) ++running;
  return running;
}

bool pumpMessagesUntil(const std::function<bool()>& done, uint32_t timeoutMs) {
  using qdnwin::State;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  const DWORD me = qdnwin::currentThreadId();
  for (;;) {
    if (done()) return true;
    MSG msg{};
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline) return done();
    State& s = State::get();
    std::unique_lock<std::mutex> lock(s.mutex);
    qdnwin::ThreadQueue& q = s.queue(me);
    const uint64_t generation = q.generation;
    q.wake.wait_for(lock, std::chrono::milliseconds(20), [&] { return q.generation != generation; });
  }
}

}  // namespace winauto
