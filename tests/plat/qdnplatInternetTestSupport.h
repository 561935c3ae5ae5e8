// What the tests of the GET and POST requests share: callbacks that record
// what a request tells while they run, and a fixture that serves on
// 127.0.0.1 under the test host's name and pumps the host's loop.
#pragma once

#include <windows.h>
#include <wininet.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "qdnTestHttpServer.h"
#include "qdnTestRefusedAllocation.h"
#include "qdnplatInternetRequest.h"
#include "qdnplatTimer.h"
#include "qdnutilsContainers.h"
#include "vhLoop.h"

namespace qdntest {

// A callback that runs a function; counts its deletions.
class FunctionCallback : public qdn::utils::Callback {
 public:
  FunctionCallback(std::function<void()> function, std::atomic<int>* deletions = nullptr)
      : function_(std::move(function)), deletions_(deletions) {}
  ~FunctionCallback() override {
    if (deletions_) ++*deletions_;
  }
  void call() override {
    if (function_) function_();
  }
  Callback* clone() const override { return new FunctionCallback(function_, deletions_); }

 private:
  std::function<void()> function_;
  std::atomic<int>* deletions_;
};

// What a request told its callbacks, read through its accessors while they
// ran.
struct Outcome {
  std::atomic<int> successes{0};
  std::atomic<int> failures{0};
  std::atomic<int> deletions{0};
  std::string response;
  int32_t errorCode = 0;
  int32_t rawErrorCode = 0;
  std::string errorText;
  bool runningDuringCallback = false;
  DWORD thread = 0;

  int results() const { return successes + failures; }

  // The success and failure callbacks of a request reached through
  // `request` (set once the request exists).
  template <class Request>
  std::pair<qdn::utils::Callback*, qdn::utils::Callback*> callbacks(Request*& request) {
    auto record = [this, &request](bool success) {
      return [this, &request, success] {
        ++(success ? successes : failures);
        thread = GetCurrentThreadId();
        response = request->response();
        errorCode = request->errorCode();
        rawErrorCode = request->rawErrorCode();
        errorText = request->errorText();
        runningDuringCallback = request->isRunning();
      };
    };
    return {new FunctionCallback(record(true), &deletions), new FunctionCallback(record(false), &deletions)};
  }
};

class InternetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(certificates.ok()) << certificates.error();
    winauto::setInternetCaFile(certificates.caFile());
    qdn::plat::createTimerWindow();
    loop.pump();
  }
  void TearDown() override {
    winauto::clearInternetHosts();
    winauto::setInternetCaFile("");
    winauto::setInternetTimeouts(0, 0);
    winauto::setInternetDeadline(0);
    winauto::setInternetShortBodyCheck(true);
    qdn::plat::setInternetRequestDeadline(0);
    winauto::failNextCalls("InternetOpenW", 0);
    winauto::setWindowsVersion(winauto::WindowsVersion{});
    qdn::plat::destroyTimerWindow();
  }

  // The test host's name on any port, sent to this server.
  std::string urlOf(const TestHttpServer& server, bool secure, const std::string& path) {
    winauto::mapInternetHost(kTestHost, 0, "127.0.0.1", server.port());
    return std::string(secure ? "https://" : "http://") + kTestHost + path;
  }

  // Requests made by `make` (url, success callback, failure callback, async;
  // it hands the callbacks to the request's constructor), each allocation of
  // the making refused in turn: a request that cannot be made throws
  // std::bad_alloc and has deleted both callbacks handed to it, one that is
  // made deletes them as it goes. Nothing is started.
  template <class Make>
  void expectARequestMadeWithoutMemoryToLeaveNoCallback(Make make) {
    for (long nth = 1;; ++nth) {
      SCOPED_TRACE("allocation " + std::to_string(nth) + " refused");
      std::atomic<int> deletions{0};
      std::unique_ptr<qdn::utils::Callback> success(new FunctionCallback(nullptr, &deletions));
      std::unique_ptr<qdn::utils::Callback> failure(new FunctionCallback(nullptr, &deletions));
      const std::string url = std::string("http://") + kTestHost + "/";
      bool made = false;
      bool reached = false;
      {
        const RefusedAllocation refused(nth, RefusedAllocation::Threads::kThisOne);
        try {
          made = make(url, success, failure, true) != nullptr;
        } catch (const std::bad_alloc&) {
        }
        reached = refused.reached();
      }
      // Those that were not handed over (the request's own memory was
      // refused) are still the test's.
      success.reset();
      failure.reset();
      EXPECT_EQ(deletions, 2);
      if (!reached) {
        EXPECT_TRUE(made);
        break;
      }
    }
  }

  // Requests made by `make` (url without path, outcome, async) to a server
  // that sends a reply's head and the first byte of its body, then a byte
  // every 20 s: WinINet's time-outs, which hold for each operation alone,
  // never end such a reply (the layer's overall deadline is switched off
  // here). Synchronous and asynchronous, each fails as a time-out at the
  // request's deadline, set to 300 ms, and leaves no handle open.
  template <class Make>
  void expectTimeOutsAtTheDeadline(Make make) {
    // A byte every 20 s, of the body or of the status line: neither the
    // reply's wait nor a read ever waits long enough for WinINet's own
    // time-outs.
    for (const std::string head : {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n4", "H"}) {
      SCOPED_TRACE(head);
      TestHttpServer server([head](const HttpRequest&, HttpConnection& c) {
        if (!c.send(head)) return;
        while (c.pause(20000) && c.send(".")) {
        }
      });
      // Port 80 of the test host too, where a POST goes.
      winauto::mapInternetHost(kTestHost, 0, "127.0.0.1", server.port());
      winauto::setInternetDeadline(winauto::kNoInternetDeadline);
      qdn::plat::setInternetRequestDeadline(300);
      for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "asynchronous" : "synchronous");
        Outcome outcome;
        auto request = make(std::string("http://") + kTestHost, outcome, async);
        const auto start = std::chrono::steady_clock::now();
        request->start();
        ASSERT_TRUE(pumpUntil([&] { return outcome.results() == 1; }));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.rawErrorCode, ERROR_INTERNET_TIMEOUT);
        EXPECT_EQ(outcome.errorCode, 50);
        EXPECT_EQ(outcome.errorText, "The operation timed out.\r\n");
        EXPECT_EQ(outcome.response, "");
        ASSERT_TRUE(pumpUntil([&] { return !request->isRunning(); }));
      }
      EXPECT_TRUE(pumpUntil([] { return winauto::openInternetHandles() == 0; }));
    }
  }

  // Requests made by `make` (url without path, outcome, async) to servers
  // whose replies end early or whole, their bodies read to the end as
  // WinINet reads them: with the Windows layer's check of the body's length
  // on, and off, when a read at an early close answers success and no bytes,
  // as WinINet's may. A body shorter than its Content-Length fails either
  // way, as a connection ended abnormally; whole replies, chunked ones and
  // statuses without a body are taken as they came.
  template <class Make>
  void expectBodiesCountedAgainstTheirLength(Make make) {
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    struct Row {
      const char* name;
      std::string reply;  // sent before the server closes the connection
      bool cut;
      std::string body;  // of a reply taken whole
    };
    const Row rows[] = {
        {"a length", ok + "Content-Length: 100\r\nConnection: close\r\n\r\n4.2", true, ""},
        {"a length beyond counting", ok + "Content-Length: 99999999999999999999999\r\n\r\n4.2", true, ""},
        {"a length and nothing of it", ok + "Content-Length: 5\r\n\r\n", true, ""},
        {"a length written with blanks", ok + "Content-Length:   7  \r\n\r\n25.2", true, ""},
        {"a whole body", ok + "Content-Length: 4\r\nConnection: close\r\n\r\n25.2", false, "25.2"},
        {"a body to the end of the connection", ok + "Connection: close\r\n\r\n25.2", false, "25.2"},
        {"chunks, whatever length is declared",
         ok + "Transfer-Encoding: chunked\r\nContent-Length: 100\r\n\r\n4\r\n25.2\r\n0\r\n\r\n", false, "25.2"},
        {"a status without a body", "HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n", false, ""},
    };
    for (const bool check : {true, false}) {
      winauto::setInternetShortBodyCheck(check);
      for (const Row& row : rows) {
        TestHttpServer server([&row](const HttpRequest&, HttpConnection& c) { c.send(row.reply); });
        // Port 80 of the test host too, where a POST goes.
        winauto::mapInternetHost(kTestHost, 0, "127.0.0.1", server.port());
        for (const bool async : {false, true}) {
          SCOPED_TRACE(std::string(row.name) + (check ? ", the layer's check on" : ", the layer's check off") +
                       (async ? ", asynchronous" : ", synchronous"));
          Outcome outcome;
          auto request = make(std::string("http://") + kTestHost, outcome, async);
          request->start();
          ASSERT_TRUE(pumpUntil([&] { return outcome.results() == 1; }));
          if (row.cut) {
            EXPECT_EQ(outcome.failures, 1);
            EXPECT_EQ(outcome.rawErrorCode, ERROR_INTERNET_CONNECTION_ABORTED);
            EXPECT_EQ(outcome.errorCode, 100);
            EXPECT_EQ(outcome.errorText, "The connection with the server was terminated abnormally.\r\n");
            EXPECT_EQ(outcome.response, "");
          } else {
            EXPECT_EQ(outcome.successes, 1) << outcome.errorText;
            EXPECT_EQ(outcome.response, row.body);
          }
          ASSERT_TRUE(pumpUntil([&] { return !request->isRunning(); }));
        }
      }
    }
    EXPECT_TRUE(pumpUntil([] { return winauto::openInternetHandles() == 0; }));
  }

  // Asynchronous requests made by `make` (url without path, outcome,
  // async) with an allocation of their worker threads (the worker's, its
  // deadline's; not the server's nor this thread's) refused: each of the
  // first eight in turn, then every `stride`-th, up to `most` (0: to the
  // last), against a server that answers `reply` (none: a reply's head and
  // then a byte now and then, which only the request's deadline of 300 ms
  // ends). Each request tells its outcome once, the reply or a failure
  // that says why, and ends: none ends the program, waits for ever, runs
  // without its deadline or leaves a handle open. Answers the failures told
  // by the refusal (not by the deadline). (Each run costs the 100 ms steps
  // in which a worker waits for its delivery: stride 1 is for runs by hand.)
  template <class Make>
  int expectWorkersOutOfMemoryToTellIt(Make make, const char* reply, long stride, long most = 0) {
    TestHttpServer server([reply](const HttpRequest&, HttpConnection& c) {
      if (reply) {
        c.reply(200, "OK", reply);
        return;
      }
      if (!c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n4")) return;
      while (c.pause(20000) && c.send(".")) {
      }
    });
    // Port 80 of the test host too, where a POST goes.
    winauto::mapInternetHost(kTestHost, 0, "127.0.0.1", server.port());
    winauto::setInternetDeadline(winauto::kNoInternetDeadline);
    qdn::plat::setInternetRequestDeadline(300);
    int refusals = 0;
    for (long nth = 1; most == 0 || nth <= most; nth += nth < 8 ? 1 : stride) {
      SCOPED_TRACE("allocation " + std::to_string(nth) + " of the worker refused");
      Outcome outcome;
      auto request = make(std::string("http://") + kTestHost, outcome, true);
      bool reached = false;
      {
        const RefusedAllocation refused(nth, RefusedAllocation::Threads::kOthers, &TestHttpServer::onServerThread);
        request->start();
        EXPECT_TRUE(pumpUntil([&] { return outcome.results() >= 1 && !request->isRunning(); }))
            << "the request still runs";
        reached = refused.reached();
      }
      EXPECT_EQ(outcome.results(), 1);
      if (outcome.failures == 1) {
        EXPECT_NE(outcome.rawErrorCode, 0);
        EXPECT_FALSE(outcome.errorText.empty());
        refusals += outcome.rawErrorCode != ERROR_INTERNET_TIMEOUT;
      } else {
        EXPECT_TRUE(reply) << "a reply that never ends was taken";
        EXPECT_EQ(outcome.response, reply ? reply : "");
      }
      if (!reached || ::testing::Test::HasFatalFailure()) break;
    }
    EXPECT_TRUE(pumpUntil([] { return winauto::openInternetHandles() == 0; }));
    return refusals;
  }

  // Runs the host's loop until `done` answers true (false after 10 s).
  bool pumpUntil(const std::function<bool()>& done) { return pumpLoopUntil(done); }

  const TestCertificates& certificates = TestCertificates::get();
  vhost::Loop& loop = vhost::Loop::instance();
};

}  // namespace qdntest
