// A small HTTP and HTTPS server on 127.0.0.1 for the tests of the requests,
// and the certificates it serves, made by the openssl command at test time.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "qdnTestSupport.h"

namespace qdntest {

// The name the tests give the server; the host table sends it to 127.0.0.1.
constexpr const char* kTestHost = "updates.kelmore.test";
// The maker's web site, whose pages the tests serve under its own name.
constexpr const char* kMakerSiteHost = "www.kelmore.example";

// Certificates and keys (PEM files) made once per test process: a test
// authority, a server certificate it issued for kTestHost, kMakerSiteHost,
// "localhost" and 127.0.0.1, one it issued for another name only, and one
// for kTestHost and kMakerSiteHost issued by an authority nobody trusts. ok() is false (with the reason in
// error()) when the openssl command failed.
class TestCertificates {
 public:
  static const TestCertificates& get();

  struct Pair {
    std::string cert;
    std::string key;
  };

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& caFile() const { return caFile_; }
  const Pair& server() const { return server_; }
  const Pair& otherName() const { return otherName_; }
  const Pair& untrusted() const { return untrusted_; }
  // Issued for the test host by the test authority, but ended yesterday,
  // or beginning only tomorrow (dated from the real clock when made).
  const Pair& expired() const { return expired_; }
  const Pair& notYetValid() const { return notYetValid_; }

 private:
  TestCertificates();
  TempDir dir_;
  std::string error_;
  std::string caFile_;
  Pair server_;
  Pair otherName_;
  Pair untrusted_;
  Pair expired_;
  Pair notYetValid_;
};

// One request as the server received it.
struct HttpRequest {
  std::string method;
  std::string target;  // the path with its query
  std::vector<std::pair<std::string, std::string>> headers;  // in order, as sent
  std::string body;
  // The raw header block, from the request line to the blank line.
  std::string head;

  // The value of the first header of that name (any letter case); empty
  // when there is none.
  std::string header(const std::string& name) const;
  // How many headers of that name came.
  int headerCount(const std::string& name) const;
};

// The server's side of one connection, handed to the handler.
class HttpConnection {
 public:
  virtual ~HttpConnection() = default;
  // Sends bytes as they are; false when the client has gone.
  virtual bool send(const std::string& bytes) = 0;
  // Sends a whole reply: status line, Content-Length, Connection: close,
  // the extra header lines (each ending in CR LF) and the body.
  bool reply(int status, const std::string& reason, const std::string& body,
             const std::string& extraHeaders = std::string());
  // Waits, ending early when the server stops; false then.
  virtual bool pause(int ms) = 0;
};

class TestHttpServer {
 public:
  using Handler = std::function<void(const HttpRequest&, HttpConnection&)>;

  // A plain HTTP server; with a certificate and key, an HTTPS one. Listens
  // on a free port of 127.0.0.1 (port() is 0 when it could not).
  explicit TestHttpServer(Handler handler);
  TestHttpServer(Handler handler, const TestCertificates::Pair& certificate);
  // Stops: every connection is cut and every handler's pause ends.
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  uint16_t port() const { return port_; }
  // The requests received so far, in order.
  std::vector<HttpRequest> requests() const;
  // Waits until `count` requests have arrived (their handlers start then);
  // false when they have not within `timeout`.
  bool waitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;
  // How many connections were accepted (TLS handshakes that failed too).
  int connections() const { return connections_; }
  // Whether the calling thread is one of a server's own (it allocates
  // nothing: a test's refusal of allocations may ask it).
  static bool onServerThread();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  uint16_t port_ = 0;
  std::atomic<int> connections_{0};
};

// A port of 127.0.0.1 that nothing listens on (one that was free a moment
// ago).
uint16_t unusedLoopbackPort();

// A reply handler that answers every request with 200 and `body`.
TestHttpServer::Handler replyWith(const std::string& body);

// Runs the simulated host's loop, waiting between turns for a change (see
// the definition) and moving its clock with real time, until `done`
// answers true; false when that takes more than a minute (a sanitizer build on a loaded
// machine takes seconds for a reply of 16 MiB).
bool pumpLoopUntil(const std::function<bool()>& done);
// Waits without running the loop until `done` answers true, looking again
// at each change that pumpLoopUntil waits for; false when that takes
// longer than `timeout`.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(60));

}  // namespace qdntest
