// GET requests against a server on 127.0.0.1, synchronous on the
// user-interface thread and asynchronous on worker threads whose results
// come back through the host's loop.

#include "qdnplatInternetGET.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "qdnplatInternetImpl.h"
#include "qdnplatInternetTestSupport.h"

namespace {
namespace qdnplatInternetGETTest {

using qdn::plat::InternetGET;
using qdntest::HttpConnection;
using qdntest::HttpRequest;
using qdntest::InternetTest;
using qdntest::Outcome;
using qdntest::TestCertificates;
using qdntest::TestHttpServer;

class InternetGETTest : public InternetTest {
 protected:
  // A request whose callbacks record into `outcome`.
  std::unique_ptr<InternetGET> makeRequest(const std::string& url, Outcome& outcome, bool async) {
    auto callbacks = outcome.callbacks(current);
    auto request = std::make_unique<InternetGET>(url, callbacks.first, callbacks.second, async);
    current = request.get();
    return request;
  }
  InternetGET* current = nullptr;
};

TEST_F(InternetGETTest, ASynchronousRequestDeliversBeforeStartReturns) {
  TestHttpServer server(qdntest::replyWith("4.2.0"), certificates.server());
  Outcome outcome;
  auto request = makeRequest(urlOf(server, true, "/check/currentversion.php?p=VORL"), outcome, false);
  EXPECT_FALSE(request->isAsync());
  request->start();
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.failures, 0);
  EXPECT_EQ(outcome.thread, GetCurrentThreadId());
  EXPECT_EQ(outcome.response, "4.2.0");
  EXPECT_EQ(outcome.errorCode, 0);
  EXPECT_EQ(outcome.rawErrorCode, 0);
  EXPECT_TRUE(outcome.runningDuringCallback);
  // The request has reset itself.
  EXPECT_FALSE(request->isRunning());
  EXPECT_EQ(request->response(), "");
  ASSERT_EQ(server.requests().size(), 1u);
  const HttpRequest r = server.requests()[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.target, "/check/currentversion.php?p=VORL");
  EXPECT_EQ(r.header("User-Agent"), "QDNplatform GET/WinINet Windows/10.0.0 (x64)");
  // It can run again.
  request->start();
  EXPECT_EQ(outcome.successes, 2);
  EXPECT_EQ(server.requests().size(), 2u);
}

// Where the user-interface thread cannot be told, a synchronous request
// started on it still delivers there before start returns: it never hands
// its outcome to a timer of the thread that is waiting for it.
TEST_F(InternetGETTest, ASynchronousRequestDeliversWhereTheUserInterfaceThreadCannotBeTold) {
  TestHttpServer server(qdntest::replyWith("4.2.0"));
  const std::string url = urlOf(server, false, "/");
  for (const char* refused : {"OpenThread", "GetThreadTimes"}) {
    SCOPED_TRACE(refused);
    Outcome outcome;
    auto request = makeRequest(url, outcome, false);
    // A request waiting for its own thread ends only at pre-shutdown: the
    // watch begins it where start has not returned within a minute.
    std::mutex mutex;
    std::condition_variable returned;
    bool started = false;
    std::thread watch([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (!returned.wait_for(lock, std::chrono::minutes(1), [&] { return started; }))
        qdn::plat::stopInternetGETDeliveries();
    });
    ASSERT_TRUE(winauto::refuseCall(refused, winauto::RefusalMode::FirstCall));
    request->start();
    winauto::clearRefusals();
    {
      std::lock_guard<std::mutex> lock(mutex);
      started = true;
    }
    returned.notify_all();
    watch.join();
    qdn::plat::resumeInternetDeliveries();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.thread, GetCurrentThreadId());
    EXPECT_EQ(outcome.response, "4.2.0");
  }
}

TEST_F(InternetGETTest, AnAsynchronousRequestDeliversOnTheUserInterfaceThread) {
  const std::string body(200000, 'v');
  TestHttpServer server(
      [&body](const HttpRequest&, HttpConnection& c) {
        // Slow to begin: the result cannot be there when start returns.
        c.pause(200);
        c.reply(200, "OK", body);
      },
      certificates.server());
  Outcome outcome;
  auto request = makeRequest(urlOf(server, true, "/big"), outcome, true);
  EXPECT_TRUE(request->isAsync());
  request->start();
  EXPECT_TRUE(request->isRunning());
  EXPECT_EQ(outcome.results(), 0);
  request->start();  // running: nothing happens
  ASSERT_TRUE(pumpUntil([&] { return outcome.results() == 1; }));
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.thread, GetCurrentThreadId());
  EXPECT_TRUE(outcome.response == body);
  ASSERT_TRUE(pumpUntil([&] { return !request->isRunning(); }));
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(InternetGETTest, TheUserAgentNamesTheRunningWindows) {
  TestHttpServer server(qdntest::replyWith("ok"));
  struct Row {
    DWORD major, minor;
    WORD servicePack;
    const char* agent;
  };
  const Row rows[] = {
      {10, 0, 0, "QDNplatform GET/WinINet Windows/10.0.0 (x64)"},
      {6, 3, 0, "QDNplatform GET/WinINet Windows/6.3.0 (x64)"},
      {6, 1, 1, "QDNplatform GET/WinINet Windows/6.1.1 (x64)"},
      {6, 0, 0, "QDNplatform GET/WinINet Windows/6.0.0 (x64)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.agent);
    winauto::WindowsVersion version;
    version.major = row.major;
    version.minor = row.minor;
    version.servicePackMajor = row.servicePack;
    winauto::setWindowsVersion(version);
    // The agent is taken when the first live request opens the handle.
    Outcome outcome;
    makeRequest(urlOf(server, false, "/"), outcome, false)->start();
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().back().header("User-Agent"), row.agent);
  }
}

TEST_F(InternetGETTest, FailuresTellTheirCodesAndTexts) {
  // A wait that only the server's stop or a time-out ends.
  constexpr uint32_t kNever = UINT32_MAX;
  TestHttpServer good(qdntest::replyWith("fine"), certificates.server());
  TestHttpServer otherName(qdntest::replyWith("fine"), certificates.otherName());
  TestHttpServer untrusted(qdntest::replyWith("fine"), certificates.untrusted());
  TestHttpServer missing([](const HttpRequest&, HttpConnection& c) { c.reply(404, "Not Found", "<h1>gone</h1>"); });
  TestHttpServer broken([](const HttpRequest&, HttpConnection& c) { c.reply(500, "Internal Server Error", "oops"); });
  TestHttpServer cut([](const HttpRequest&, HttpConnection& c) {
    c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n4.2");
  });
  // Bodies shorter than their declared length: one longer than any count,
  // and the chunks of one that stops before its last.
  TestHttpServer overlong([](const HttpRequest&, HttpConnection& c) {
    c.send("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\nConnection: close\r\n\r\n4.2");
  });
  TestHttpServer chunksCut([](const HttpRequest&, HttpConnection& c) {
    c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n3\r\n4.2\r\n");
  });
  // Servers that the request's time-outs alone end, however long the test's
  // process waits to run: one silent until it stops, and ones that keep
  // sending a little at a time (20 ms apart) until they stop.
  TestHttpServer silent(
      [](const HttpRequest&, HttpConnection& c) { c.pause(std::numeric_limits<int>::max()); });
  auto trickling = [](const std::string& head, const std::string& piece) {
    return [head, piece](const HttpRequest&, HttpConnection& c) {
      if (!c.send(head)) return;
      while (c.pause(20) && c.send(piece)) {
      }
    };
  };
  TestHttpServer dripping(trickling("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n26", "0"));
  TestHttpServer continuing(trickling("", "HTTP/1.1 100 Continue\r\n\r\n"));
  TestHttpServer nowhere([](const HttpRequest&, HttpConnection& c) {
    c.send("HTTP/1.1 302 Found\r\nContent-Length: 5\r\nConnection: close\r\n\r\n4.2.0");
  });
  TestHttpServer notHttp([](const HttpRequest&, HttpConnection& c) { c.send("SSH-2.0-other\r\n4.2.0\r\n"); });
  TestHttpServer huge([](const HttpRequest&, HttpConnection& c) {
    c.reply(200, "OK", std::string(qdn::plat::__InternetRequestImpl::kMaxReplyBytes + 1, 'x'));
  });
  const std::string local = "http://127.0.0.1:";
  struct Row {
    const char* name;
    std::string url;
    int32_t raw;
    int32_t code;
    std::string text;
    // The time-outs, which only the rows that fail by one have: the others
    // fail by what the server sends, however slowly it comes (a starved
    // process may take longer than any deadline over a large reply).
    uint32_t receiveMs = kNever;
    uint32_t deadlineMs = winauto::kNoInternetDeadline;
  };
  const Row rows[] = {
      {"unknown host", "http://nowhere.kelmore.test/", 12007, 70,
       "The server name or address could not be resolved.\r\n"},
      {"refused connection", local + std::to_string(qdntest::unusedLoopbackPort()) + "/", 12029, 90,
       "A connection with the server could not be established.\r\n"},
      {"certificate for another name", "https://" + std::string(qdntest::kTestHost) + ":" +
                                           std::to_string(otherName.port()) + "/",
       12038, 150, "The certificate of the server was issued for another name.\r\n"},
      {"certificate from an untrusted authority", "https://" + std::string(qdntest::kTestHost) + ":" +
                                                      std::to_string(untrusted.port()) + "/",
       12045, 180, "The certificate of the server was issued by an authority that is not trusted.\r\n"},
      {"silent server", local + std::to_string(silent.port()) + "/", 12002, 50, "The operation timed out.\r\n", 300},
      {"body a byte at a time", local + std::to_string(dripping.port()) + "/", 12002, 50,
       "The operation timed out.\r\n", 10000, 500},
      {"endless 100 Continue", local + std::to_string(continuing.port()) + "/", 12002, 50,
       "The operation timed out.\r\n", 10000, 500},
      {"reply cut short", local + std::to_string(cut.port()) + "/", 12030, 100,
       "The connection with the server was terminated abnormally.\r\n"},
      {"declared length beyond counting", local + std::to_string(overlong.port()) + "/", 12030, 100,
       "The connection with the server was terminated abnormally.\r\n"},
      {"chunks cut short", local + std::to_string(chunksCut.port()) + "/", 12030, 100,
       "The connection with the server was terminated abnormally.\r\n"},
      {"error page", local + std::to_string(missing.port()) + "/missing", 404, 10, "HTTP status 404 Not Found"},
      {"server error", local + std::to_string(broken.port()) + "/", 500, 10,
       "HTTP status 500 Internal Server Error"},
      {"redirect naming no address", local + std::to_string(nowhere.port()) + "/", 302, 10, "HTTP status 302 Found"},
      {"reply that is not HTTP", local + std::to_string(notHttp.port()) + "/", 12152, 130,
       "The server response could not be parsed.\r\n"},
      {"reply too large", local + std::to_string(huge.port()) + "/", 8, 10, "The reply is larger than 16 MiB"},
      {"unrecognised scheme", "ftp://127.0.0.1/", 12006, 40, "The URL does not use a recognized protocol.\r\n"},
      {"line break in the URL", "https://localhost:" + std::to_string(good.port()) + "/a\r\nX-Injected: 1", 12005,
       30, "The URL is invalid.\r\n"},
  };
  // The test host's name goes to 127.0.0.1 on the port the URL names.
  winauto::mapInternetHost(qdntest::kTestHost, 0, "127.0.0.1");
  // The requests' own deadline too is one no row reaches but by its time-out.
  qdn::plat::setInternetRequestDeadline(kNever);
  for (const bool async : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (async ? ", asynchronous" : ", synchronous"));
      winauto::setInternetTimeouts(0, row.receiveMs);
      winauto::setInternetDeadline(row.deadlineMs);
      Outcome outcome;
      auto request = makeRequest(row.url, outcome, async);
      request->start();
      ASSERT_TRUE(pumpUntil([&] { return outcome.results() == 1; }));
      EXPECT_EQ(outcome.failures, 1);
      EXPECT_EQ(outcome.rawErrorCode, row.raw);
      EXPECT_EQ(outcome.errorCode, row.code);
      EXPECT_EQ(outcome.errorText, row.text);
      EXPECT_EQ(outcome.response, "");  // no error page, no part of a reply
      ASSERT_TRUE(pumpUntil([&] { return !request->isRunning(); }));
      EXPECT_EQ(request->rawErrorCode(), 0);
    }
  }
  EXPECT_EQ(good.requests().size(), 0u);  // the injected line never went out
}

// Every reply has a status: one that Windows will not tell may be an error
// page, which is never delivered as the reply.
TEST_F(InternetGETTest, AReplyWhoseStatusCannotBeReadFails) {
  TestHttpServer broken([](const HttpRequest&, HttpConnection& c) { c.reply(503, "Service Unavailable", "later"); });
  Outcome outcome;
  auto request = makeRequest(urlOf(broken, false, "/"), outcome, false);
  ASSERT_TRUE(winauto::refuseCall("HttpQueryInfoW", winauto::RefusalMode::FirstCall));
  request->start();
  winauto::clearRefusals();
  EXPECT_EQ(outcome.successes, 0);
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_EQ(outcome.rawErrorCode, ERROR_HTTP_HEADER_NOT_FOUND);
  EXPECT_EQ(outcome.response, "");
}

// The request's own deadline ends a reply that trickles in, with WinINet's
// only time-outs, those of each operation.
TEST_F(InternetGETTest, AReplyThatTricklesInFailsAsATimeOutAtTheRequestsDeadline) {
  expectTimeOutsAtTheDeadline([this](const std::string& url, Outcome& outcome, bool async) {
    return makeRequest(url + "/check/currentversion.php", outcome, async);
  });
}

// Without an internet session, the shared one that the requests' count
// keeps or the one a request opens for its own transfer, the failure says
// so in the same words.
TEST_F(InternetGETTest, WithoutAnInternetHandleTheFailureSaysSo) {
  TestHttpServer server(qdntest::replyWith("back"));
  for (const bool ownSession : {false, true}) {
    for (const bool async : {false, true}) {
      SCOPED_TRACE(std::string(ownSession ? "the request's own session" : "the shared session") +
                   (async ? ", asynchronous" : ", synchronous"));
      if (!ownSession) winauto::failNextCalls("InternetOpenW", 1);
      Outcome outcome;
      auto request = makeRequest(urlOf(server, false, "/"), outcome, async);
      if (ownSession) winauto::failNextCalls("InternetOpenW", 1);
      request->start();
      ASSERT_TRUE(pumpUntil([&] { return outcome.results() == 1; }));
      EXPECT_EQ(outcome.failures, 1);
      EXPECT_EQ(outcome.rawErrorCode, -1);
      EXPECT_EQ(outcome.errorCode, -1);
      EXPECT_EQ(outcome.errorText, "Could not open WinINet internet connection");
      ASSERT_TRUE(pumpUntil([&] { return !request->isRunning(); }));
      // The next request opens its sessions again.
      Outcome next;
      makeRequest(urlOf(server, false, "/"), next, false)->start();
      EXPECT_EQ(next.response, "back");
    }
  }
  EXPECT_EQ(server.requests().size(), 4u);
}

// Every exception of the worker is caught and delivered: with each
// allocation of the worker threads refused in turn, the request tells the
// reply or the failure, and ends.
TEST_F(InternetGETTest, AWorkerThatRunsOutOfMemoryDeliversItsFailure) {
  const int refusals = expectWorkersOutOfMemoryToTellIt(
      [this](const std::string& url, Outcome& outcome, bool async) {
        return makeRequest(url + "/check/currentversion.php", outcome, async);
      },
      "4.2.0", 47);
  EXPECT_GT(refusals, 0);
}

// The callbacks handed to a request that cannot be made are deleted, not
// lost.
TEST_F(InternetGETTest, ARequestThatCannotBeMadeDeletesItsCallbacks) {
  expectARequestMadeWithoutMemoryToLeaveNoCallback(
      [](const std::string& url, std::unique_ptr<qdn::utils::Callback>& success,
         std::unique_ptr<qdn::utils::Callback>& failure, bool async) {
        // Made first, then handed over: the request owns them from then on.
        return std::unique_ptr<InternetGET>(new InternetGET(url, success.release(), failure.release(), async));
      });
}

// A request whose deadline cannot be watched (its watcher thread cannot
// start) fails at once rather than running without its deadline: the first
// allocations of the worker, before its transfer begins, refused in turn
// against a reply that never ends.
TEST_F(InternetGETTest, ARequestWhoseDeadlineCannotBeWatchedFails) {
  const int refusals = expectWorkersOutOfMemoryToTellIt(
      [this](const std::string& url, Outcome& outcome, bool async) { return makeRequest(url + "/", outcome, async); },
      nullptr, 1, 4);
  EXPECT_GT(refusals, 0);
}

// WinINet may end a body that the server cut short as it ends a whole one;
// the request tells them apart by the length the reply declared.
TEST_F(InternetGETTest, ABodyShorterThanItsDeclaredLengthFails) {
  expectBodiesCountedAgainstTheirLength([this](const std::string& url, Outcome& outcome, bool async) {
    return makeRequest(url + "/check/currentversion.php", outcome, async);
  });
}

TEST_F(InternetGETTest, ARequestWithoutCallbacksFetchesAndDeliversNothing) {
  TestHttpServer server(qdntest::replyWith("unread"));
  for (const bool async : {false, true}) {
    SCOPED_TRACE(async ? "asynchronous" : "synchronous");
    const size_t before = server.requests().size();
    InternetGET request(urlOf(server, false, "/"), nullptr, nullptr, async);
    request.start();
    ASSERT_TRUE(pumpUntil([&] { return !request.isRunning(); }));
    EXPECT_EQ(server.requests().size(), before + 1);
  }
}

// Clients delete a request from inside its own result callback.
TEST_F(InternetGETTest, ARequestMayBeDestroyedInItsOwnCallback) {
  TestHttpServer server(qdntest::replyWith("bye"));
  for (const bool async : {false, true}) {
    SCOPED_TRACE(async ? "asynchronous" : "synchronous");
    std::atomic<int> deletions{0};
    std::atomic<int> runs{0};
    InternetGET* request = nullptr;
    std::string seen;
    auto destroy = [&] {
      ++runs;
      seen = request->response();
      delete request;
    };
    request = new InternetGET(urlOf(server, false, "/"), new qdntest::FunctionCallback(destroy, &deletions),
                              new qdntest::FunctionCallback(destroy, &deletions), async);
    request->start();
    ASSERT_TRUE(pumpUntil([&] { return deletions == 2; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, "bye");
  }
}

TEST_F(InternetGETTest, ARequestDestroyedWhileItsWorkerRunsDeliversNothing) {
  TestHttpServer server([](const HttpRequest&, HttpConnection& c) {
    c.pause(300);
    c.reply(200, "OK", "late");
  });
  Outcome outcome;
  auto request = makeRequest(urlOf(server, false, "/"), outcome, true);
  request->start();
  request.reset();
  EXPECT_EQ(outcome.deletions, 2);  // the callbacks go with the request
  // The worker goes on to the reply, closes its handles and delivers nothing.
  ASSERT_TRUE(pumpUntil([] { return winauto::openInternetHandles() == 0; }));
  EXPECT_EQ(outcome.results(), 0);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(InternetGETTest, AfterPreShutdownWorkersDeliverNothingButTheUserInterfaceThreadStillDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the stop flag is never cleared: a process of its own
  EXPECT_EXIT(
      {
        // The server and the requests end before the process does.
        const bool ok = [&] {
          TestHttpServer server(qdntest::replyWith("after"));
          qdn::plat::stopInternetGETDeliveries();
          Outcome async;
          auto worker = makeRequest(urlOf(server, false, "/"), async, true);
          worker->start();
          const bool ended = pumpUntil([&] { return !worker->isRunning(); });
          Outcome sync;
          auto here = makeRequest(urlOf(server, false, "/"), sync, false);
          here->start();
          return ended && async.results() == 0 && server.requests().size() == 2 && sync.successes == 1;
        }();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(InternetGETTest, PreShutdownEndsAWorkerWaitingForItsDelivery) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // The server and the requests end before the process does.
        const bool ok = [&] {
          TestHttpServer server(qdntest::replyWith("waiting"));
          Outcome outcome;
          auto request = makeRequest(urlOf(server, false, "/"), outcome, true);
          request->start();
          // The loop does not run: the worker has scheduled its delivery (its
          // hand-back timer on the hidden window) and waits.
          const bool scheduled = qdntest::waitUntil([] {
            for (const winauto::TimerInfo& timer : winauto::listTimers())
              if (timer.window && timer.requested <= 1) return true;
            return false;
          });
          const bool waiting = scheduled && request->isRunning();
          qdn::plat::stopInternetGETDeliveries();
          const bool ended = qdntest::waitUntil([&] { return !request->isRunning(); });
          for (int i = 0; i < 10; ++i) loop.advance(10);  // the cancelled delivery never runs
          return waiting && ended && outcome.results() == 0;
        }();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(InternetGETTest, ShuttingDownCancelsTransfersAndWaitsForEveryWorker) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // The server and the requests end before the process does.
        const bool ok = [&] {
          TestHttpServer server([](const HttpRequest&, HttpConnection& c) { c.pause(20000); });
          Outcome outcome;
          auto request = makeRequest(urlOf(server, false, "/"), outcome, true);
          request->start();
          if (!server.waitForRequests(1)) return false;
          const auto start = std::chrono::steady_clock::now();
          qdn::plat::shutDownInternetRequests();
          const bool quick = std::chrono::steady_clock::now() - start < std::chrono::seconds(2);
          // Every worker has ended: nothing is running any more.
          return quick && !request->isRunning() && outcome.results() == 0;
        }();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(InternetErrorCodeTest, RawErrorsMapToFrameworkCodes) {
  struct Row {
    int32_t raw;
    int32_t get;
    int32_t post;
  };
  const Row rows[] = {
      {0, 0, 0},         {-1, -1, 10},       {12017, 20, 20},   {12005, 30, 30},   {12006, 40, 40},
      {12002, 50, 50},   {12023, 60, 60},    {12007, 70, 70},   {12164, 80, 80},   {12029, 90, 90},
      {12030, 100, 100}, {12031, 100, 100},  {12163, 100, 100}, {12156, 110, 110}, {12039, 120, 120},
      {12040, 120, 120}, {12048, 120, 120},  {12052, 120, 120}, {12152, 130, 130}, {12044, 140, 140},
      {12038, 150, 150}, {12055, 150, 150},  {12170, 150, 150}, {12169, 160, 160}, {12037, 170, 170},
      {12045, 180, 180}, {12028, 190, 190},  {12157, 10, 10},   {404, 10, 10},     {5, 10, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.raw);
    EXPECT_EQ(qdn::plat::internetErrorCode(row.raw, qdn::plat::internetGETService().noHandleCode), row.get);
    EXPECT_EQ(qdn::plat::internetErrorCode(row.raw, qdn::plat::internetPOSTService().noHandleCode), row.post);
  }
}

}  // namespace qdnplatInternetGETTest
}  // namespace
