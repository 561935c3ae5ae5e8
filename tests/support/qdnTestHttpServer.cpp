#include "qdnTestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <map>
#include <thread>

#include "vhLoop.h"
#include "winauto.h"

namespace qdntest {

// --- Certificates ---------------------------------------------------------------------

namespace {

// Runs an openssl command line in `dir`; empty, or what went wrong.
std::string openssl(const std::string& dir, const std::string& arguments) {
  // Running inside `dir` lets the arguments name files without a path. The arguments go to the
  // shell as they are, so a caller must quote a part that holds spaces, as the subject of an
  // authority does.
  const CommandResult r = runCommand("cd " + shellQuote(dir) + " && openssl " + arguments);
  return r.status == 0 ? std::string() : "openssl " + arguments + ": " + r.err;
}

constexpr const char* kNewKey = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

}  // namespace

// Made once per program; its folder goes when the program ends.
const TestCertificates& TestCertificates::get() {
  static const TestCertificates certificates;
  return certificates;
}

// The first failing command sets error_, and each later step then returns without running, so
// error() keeps the first cause. The object is still built in that case, and a test must ask ok()
// before it uses the certificates.
TestCertificates::TestCertificates() {
  const std::string& d = dir_.path();
  auto authority = [&](const std::string& name, const std::string& subject) {
    if (!error_.empty()) return;
    error_ = openssl(d, std::string("req -x509 ") + kNewKey + " -keyout " + name + ".key -out " + name +
                            ".pem -days 2 -subj " + shellQuote("/CN=" + subject) +
                            " -addext basicConstraints=critical,CA:TRUE"
                            " -addext keyUsage=critical,keyCertSign,cRLSign");
  };
  auto issue = [&](const std::string& name, const std::string& ca, const std::string& names) {
    if (!error_.empty()) return Pair{};
    // The extensions are written to a file and given to the signing command, because the request
    // made below carries only a subject. The host names a client checks therefore come from here,
    // not from /CN=server.
    dir_.write(name + ".ext", "subjectAltName=" + names +
                                  "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    error_ = openssl(d, std::string("req ") + kNewKey + " -keyout " + name + ".key -out " + name +
                            ".csr -subj /CN=server");
    if (error_.empty())
      error_ = openssl(d, "x509 -req -in " + name + ".csr -CA " + ca + ".pem -CAkey " + ca +
                              ".key -CAcreateserial -days 2 -out " + name + ".pem -extfile " + name + ".ext");
    return Pair{d + "/" + name + ".pem", d + "/" + name + ".key"};
  };
  // A certificate of the test authority for the test host valid only from
  // `from` to `to` seconds after now: "openssl ca" is the one that takes
  // dates.
  auto dated = [&](const std::string& name, long from, long to) {
    if (!error_.empty()) return Pair{};
    auto stamp = [](long offset) {
      // Offsets are in seconds and may be negative: -86400 gives the time 24 hours ago. The text
      // is in UTC, as its closing Z says.
      const std::time_t t = std::time(nullptr) + offset;
      std::tm utc{};
      gmtime_r(&t, &utc);
      char text[32];
      std::strftime(text, sizeof text, "%Y%m%d%H%M%SZ", &utc);
      return std::string(text);
    };
    dir_.write(name + ".ext", std::string("subjectAltName=DNS:") + kTestHost +
                                  "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    dir_.write(name + ".cnf",
               "[ca]\ndefault_ca = test\n[test]\ndatabase = " + name + ".index\nnew_certs_dir = .\nserial = " +
                   name + ".serial\ndefault_md = sha256\npolicy = any\nunique_subject = no\n[any]\n"
                   "commonName = supplied\n");
    // "openssl ca" keeps its records in a database and a serial file, and both must exist before
    // it runs. Each certificate has its own pair, named after it, so the calls do not share
    // records.
    dir_.write(name + ".index", "");
    dir_.write(name + ".serial", "01\n");
    error_ = openssl(d, std::string("req ") + kNewKey + " -keyout " + name + ".key -out " + name +
                            ".csr -subj /CN=server");
    if (error_.empty())
      error_ = openssl(d, "ca -batch -notext -config " + name + ".cnf -cert ca.pem -keyfile ca.key -in " + name +
                              ".csr -out " + name + ".pem -startdate " + stamp(from) + " -enddate " + stamp(to) +
                              " -extfile " + name + ".ext");
    return Pair{d + "/" + name + ".pem", d + "/" + name + ".key"};
  };
  // The authorities come first, since issue() and dated() sign with the .pem and .key files
  // written here.
  authority("ca", "Vorlane Test Authority");
  authority("rogue", "Untrusted Test Authority");
  server_ = issue("server", "ca",
                  std::string("DNS:") + kTestHost + ",DNS:" + kMakerSiteHost + ",DNS:localhost,IP:127.0.0.1");
  otherName_ = issue("other", "ca", "DNS:other.kelmore.test");
  untrusted_ = issue("untrusted", "rogue", std::string("DNS:") + kTestHost + ",DNS:" + kMakerSiteHost);
  expired_ = dated("expired", -2 * 86400, -86400);
  notYetValid_ = dated("future", 86400, 2 * 86400);
  caFile_ = d + "/ca.pem";
}

// --- Requests -----------------------------------------------------------------------

namespace {

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Strips spaces and tabs from both ends; text made of nothing else gives an empty string.
std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string HttpRequest::header(const std::string& name) const {
  for (const auto& h : headers)
    if (lower(h.first) == lower(name)) return h.second;
  return std::string();
}

int HttpRequest::headerCount(const std::string& name) const {
  int n = 0;
  for (const auto& h : headers)
    if (lower(h.first) == lower(name)) ++n;
  return n;
}

bool HttpConnection::reply(int status, const std::string& reason, const std::string& body,
                           const std::string& extraHeaders) {
  // The extra headers stand just before the blank line that ends the head. One without its CR LF
  // would use up that blank line, and the client would read the body as more headers.
  return send("HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
              std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
}

TestHttpServer::Handler replyWith(const std::string& body) {
  return [body](const HttpRequest&, HttpConnection& c) { c.reply(200, "OK", body, "Content-Type: text/plain\r\n"); };
}

uint16_t unusedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  // The port stays 0 here, which asks the system to choose a free one; getsockname then tells
  // which it was. Closing the socket frees the port again, so another program could take it later.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return ntohs(address.sin_port);
}

// --- The server ----------------------------------------------------------------------

struct TestHttpServer::Impl {
  // Called from the workers without the mutex held. Two connections can run it at the same time,
  // so a handler that changes shared data needs its own lock.
  Handler handler;
  // Null for a plain HTTP server.
  SSL_CTX* tls = nullptr;
  int listener = -1;
  std::thread acceptor;

  // Guards stopping, workers, openSockets and requests. It is mutable so that the const queries
  // can lock it.
  mutable std::mutex mutex;
  std::condition_variable stopped;
  std::condition_variable arrived;  // a request was added to `requests`
  bool stopping = false;
  std::vector<std::thread> workers;
  // Accepted sockets whose worker has not finished with them. The destructor shuts them down to
  // wake workers blocked in a read or write.
  std::vector<int> openSockets;
  std::vector<HttpRequest> requests;

  void acceptLoop(std::atomic<int>& connections);
  void serve(int fd);
};

namespace {

class Connection : public HttpConnection {
 public:
  Connection(int fd, SSL* tls, std::mutex& mutex, std::condition_variable& stopped, const bool& stopping)
      : fd_(fd), tls_(tls), mutex_(mutex), stopped_(stopped), stopping_(stopping) {}

  bool send(const std::string& bytes) override {
    // One write may take only part of the bytes, so the loop goes on from `done` until all are
    // sent. Empty input succeeds without touching the socket.
    size_t done = 0;
    while (done < bytes.size()) {
      const size_t chunk = bytes.size() - done;
      const long n = tls_ ? SSL_write(tls_, bytes.data() + done, static_cast<int>(chunk))
                          : ::send(fd_, bytes.data() + done, chunk, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  bool pause(int ms) override {
    std::unique_lock<std::mutex> lock(mutex_);
    // wait_for returns the value of stopping_, so the result is turned round: true when the full
    // time passed, false when the server is stopping. If it was already stopping, this returns at
    // once.
    return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  }

  // Reads more bytes into `in`; false at the end or on an error.
  bool receive(std::string& in) {
    char buffer[16384];
    const long n = tls_ ? SSL_read(tls_, buffer, sizeof buffer) : ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    in.append(buffer, static_cast<size_t>(n));
    return true;
  }

 private:
  int fd_;
  SSL* tls_;
  std::mutex& mutex_;
  std::condition_variable& stopped_;
  const bool& stopping_;
};

// Reads one request; false when the client sent none or a broken one.
bool readRequest(Connection& c, HttpRequest& request) {
  std::string in;
  size_t end = std::string::npos;
  while ((end = in.find("\r\n\r\n")) == std::string::npos) {
    // The limit is looked at before each read, so a head that never ends is given up once more
    // than 1 MiB has come in.
    if (in.size() > (1 << 20) || !c.receive(in)) return false;
    // A TLS handshake sent to a plain server: hang up, as a web server does.
    if (in[0] == 0x16) return false;
  }
  // Keeps the CR LF of the last header line, so that each search for a line end below finds one.
  // For "GET /a HTTP/1.1" without headers, `end` is 15, the head is 17 bytes long, and the header
  // loop starts at 17 and does not run.
  request.head = in.substr(0, end + 2);
  std::string rest = in.substr(end + 4);
  size_t lineEnd = request.head.find("\r\n");
  const std::string first = request.head.substr(0, lineEnd);
  // The target lies between the first and the last space: in "GET /a HTTP/1.1" these are at 3 and
  // 6, which gives "/a". A line with fewer than two spaces is refused.
  const size_t a = first.find(' ');
  const size_t b = first.rfind(' ');
  if (a == std::string::npos || b == a) return false;
  request.method = first.substr(0, a);
  request.target = first.substr(a + 1, b - a - 1);
  size_t pos = lineEnd + 2;
  while (pos < request.head.size()) {
    lineEnd = request.head.find("\r\n", pos);
    const std::string line = request.head.substr(pos, lineEnd - pos);
    pos = lineEnd + 2;
    const size_t colon = line.find(':');
    // A line without a colon is skipped and does not fail the request.
    if (colon == std::string::npos) continue;
    request.headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
  }
  // Without a Content-Length header the text is empty and the length 0, so the body is empty. Part
  // of the body may already be in `rest` from reading the head; only the remainder is awaited, and
  // bytes past the length are dropped.
  const size_t length = std::strtoul(request.header("Content-Length").c_str(), nullptr, 10);
  while (rest.size() < length) {
    if (!c.receive(rest)) return false;
  }
  request.body = rest.substr(0, length);
  return true;
}

}  // namespace

namespace {
// Set on the server's own threads.
thread_local bool tServerThread = false;
}  // namespace

bool TestHttpServer::onServerThread() { return tServerThread; }

void TestHttpServer::Impl::serve(int fd) {
  tServerThread = true;
  // A client that stalls cannot hold a worker for long.
  timeval timeout{10, 0};
  // Set before the handshake so that it is covered too. The limit holds for each blocking call and
  // not for the whole request; a read that runs out of time counts as the end of the connection.
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  SSL* ssl = nullptr;
  bool ready = true;
  if (tls) {
    ssl = SSL_new(tls);
    SSL_set_fd(ssl, fd);
    ready = SSL_accept(ssl) == 1;  // fails when the client refuses the certificate
  }
  if (ready) {
    Connection connection(fd, ssl, mutex, stopped, stopping);
    HttpRequest request;
    if (readRequest(connection, request)) {
      {
        // The request is stored before the handler runs, so waitForRequests can return while the
        // reply is still being made. The lock is let go first, because pause() in the handler
        // takes the same mutex.
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(request);
      }
      arrived.notify_all();
      winauto::noteChange();  // for the loop's waits (pumpLoopUntil)
      handler(request, connection);
    }
    // Tells the client that the TLS stream ends here, which must happen before the SSL object is
    // freed and the socket closed.
    if (ssl) SSL_shutdown(ssl);
  }
  if (ssl) SSL_free(ssl);
  ERR_clear_error();
  {
    // The number leaves the list before the socket is closed. Once closed, the system may give the
    // same number to another socket, which the destructor would then shut down by mistake.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = openSockets.begin(); it != openSockets.end(); ++it)
      if (*it == fd) {
        openSockets.erase(it);
        break;
      }
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

void TestHttpServer::Impl::acceptLoop(std::atomic<int>& connections) {
  tServerThread = true;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (stopping) return;
    }
    pollfd p{listener, POLLIN, 0};
    // Waits at most 50 ms at a time, so the loop soon sees `stopping` even when no client
    // connects.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listener, nullptr, nullptr);
    if (fd < 0) continue;
    ++connections;
    // The flag is checked again under the lock that also covers adding the socket and its worker.
    // Either the destructor finds the socket in the list, or this thread sees the flag and closes
    // it. A finished worker stays in `workers` until the destructor joins it.
    std::lock_guard<std::mutex> lock(mutex);
    if (stopping) {
      ::close(fd);
      return;
    }
    openSockets.push_back(fd);
    workers.emplace_back([this, fd] { serve(fd); });
  }
}

TestHttpServer::TestHttpServer(Handler handler) : TestHttpServer(std::move(handler), TestCertificates::Pair{}) {}

TestHttpServer::TestHttpServer(Handler handler, const TestCertificates::Pair& certificate) : impl_(new Impl) {
  impl_->handler = std::move(handler);
  // A client that goes away mid-reply must not end the test process.
  std::signal(SIGPIPE, SIG_IGN);
  // An empty pair means plain HTTP, which is what the constructor above relies on. Every early
  // return from here on leaves port_ at 0 and no acceptor running, and the destructor copes with
  // that state.
  if (!certificate.cert.empty()) {
    impl_->tls = SSL_CTX_new(TLS_server_method());
    if (!impl_->tls || SSL_CTX_use_certificate_chain_file(impl_->tls, certificate.cert.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(impl_->tls, certificate.key.c_str(), SSL_FILETYPE_PEM) != 1)
      return;
  }
  impl_->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (impl_->listener < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  if (::bind(impl_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(impl_->listener, 16) != 0 ||
      ::getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    return;
  // Read back from the system, since binding to port 0 let it choose. It is set before the
  // acceptor thread starts.
  port_ = ntohs(address.sin_port);
  impl_->acceptor = std::thread([this] { impl_->acceptLoop(connections_); });
}

// The order matters: raise the flag and cut the sockets, wake the pauses, join the acceptor, then
// join the workers. Only after that are the listener and the TLS context released, as those
// threads use them. A handler that neither pauses nor touches its connection is waited for until
// it returns.
TestHttpServer::~TestHttpServer() {
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stopping = true;
    for (int fd : impl_->openSockets) ::shutdown(fd, SHUT_RDWR);
  }
  impl_->stopped.notify_all();
  if (impl_->acceptor.joinable()) impl_->acceptor.join();
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // No worker can be added once the acceptor has been joined. They are moved out so that the
    // joins run without the mutex, which each worker needs to finish.
    workers.swap(impl_->workers);
  }
  for (std::thread& t : workers) t.join();
  if (impl_->listener >= 0) ::close(impl_->listener);
  if (impl_->tls) SSL_CTX_free(impl_->tls);
}

std::vector<HttpRequest> TestHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  // Returns a copy made under the lock, so the caller can read it while more requests arrive.
  return impl_->requests;
}

bool TestHttpServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(impl_->mutex);
  return impl_->arrived.wait_for(lock, timeout, [&] { return impl_->requests.size() >= count; });
}

namespace {

// The threads of the process but the calling one (system thread ids).
std::vector<DWORD> otherThreads() {
  const std::string self = std::to_string(::gettid());
  std::vector<DWORD> threads;
  std::error_code error;
  // The error code form does not throw when the folder cannot be opened; the list is then empty.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
    if (entry.path().filename() != self) threads.push_back(static_cast<DWORD>(std::stoul(entry.path().filename())));
  return threads;
}

}  // namespace

bool pumpLoopUntil(const std::function<bool()>& done) {
  // Each look at `done` follows a change: the Windows layer's (a message
  // posted, a timer set, an internet handle closed), a request reaching a
  // test server, a thread of the process ending (a request's worker ends
  // when it has done its work), or a timer of the loop falling due; the
  // clock keeps pace with real time meanwhile (see Loop::waitForWork).
  vhost::Loop& loop = vhost::Loop::instance();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  auto paced = std::chrono::steady_clock::now();
  for (;;) {
    // The count and the threads are taken before done() is asked. A change made while done() runs
    // is then newer than `seen`, and the wait is not begun on a stale view.
    const uint64_t seen = winauto::changeCount();
    const std::vector<DWORD> threads = otherThreads();
    if (done()) return true;
    // When the wait gives up, done() is asked once more, in case it came true during that last
    // wait.
    if (!loop.waitForWork(seen, threads, end, paced)) return done();
  }
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const uint64_t seen = winauto::changeCount();
    const std::vector<DWORD> threads = otherThreads();
    // Asked before the time is checked, so even a timeout of zero gets one look.
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // The cast cut the remaining time down to whole milliseconds, so one is added: 5.7 ms left
    // becomes 5 and waits 6, rather than waking just short of the end.
    winauto::waitForChange(seen, static_cast<uint32_t>(left.count()) + 1, threads);
  }
}

}  // namespace qdntest
