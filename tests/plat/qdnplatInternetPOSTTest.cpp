// POST requests: the form body, the URL checks, and what a server on
// 127.0.0.1 receives.

#include "qdnplatInternetPOST.h"

#include <gtest/gtest.h>

#include <memory>

#include "qdnjsonText.h"
#include "qdnplatInternetTestSupport.h"
#include "qdnplatPersistentData.h"

namespace {
namespace qdnplatInternetPOSTTest {

using qdn::plat::InternetPOST;
using qdn::plat::PersistentDictionary;
using qdntest::HttpConnection;
using qdntest::HttpRequest;
using qdntest::InternetTest;
using qdntest::kTestHost;
using qdntest::Outcome;
using qdntest::TestHttpServer;

// The caller owns the dictionary. Code under test gets only its raw pointer, so the dictionary has
// to outlive the call that reads it.
std::unique_ptr<PersistentDictionary> dictionary(const std::string& json) {
  return std::make_unique<PersistentDictionary>(qdn::json::parse(json));
}

// The encoding works on bytes, not on characters: the two UTF-8 bytes of the accented letter
// become two escapes, %c3%a9. A space becomes %20 rather than the plus sign of classic form
// encoding, and the hex digits are lower-case; a change of either would alter what servers
// receive.
TEST(UrlEncodeTest, OnlyUnreservedCharactersStayAsTheyAre) {
  struct Row {
    const char* text;
    const char* encoded;
  };
  const Row rows[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"line\nfeed", "line%0afeed"},
      {"caf\xc3\xa9", "caf%c3%a9"},
      {"a&b=c+d/e?f%", "a%26b%3dc%2bd%2fe%3ff%25"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(qdn::plat::urlEncode(row.text), row.encoded);
  }
}

// A member's value becomes text first and is then percent-encoded: true gives 1, false gives 0,
// null gives nothing after the equals sign, and an array or object gives its compact JSON.
TEST(FormBodyTest, MembersBecomeEncodedPairsInKeyOrder) {
  struct Row {
    const char* name;
    const char* json;
    const char* body;
  };
  // In the first row the members are written b, a, n, z but come out as a, b, n, z, so the order
  // in the source text does not matter. The null member still keeps its key, as "z=". A top-level
  // array has no keys to send and yields the same empty body as an empty dictionary.
  const Row rows[] = {
      {"each kind of value", R"({"b": true, "a": "x y", "n": 2.5, "z": null})", "a=x%20y&b=1&n=2.5&z="},
      {"false", R"({"f": false})", "f=0"},
      {"an array as its compact JSON", R"({"list": [1, "q"]})", "list=%5b1%2c%22q%22%5d"},
      {"an object as its compact JSON", R"({"o": {"k": "v"}})", "o=%7b%22k%22%3a%22v%22%7d"},
      // Keys are encoded too: these stay one field each.
      {"a key holding & and =", R"({"a&b=c": "1"})", "a%26b%3dc=1"},
      // Numbers keep every digit.
      {"a large integer", R"({"n": 1234567})", "n=1234567"},
      {"a whole double", R"({"n": 1234567.0})", "n=1234567"},
      {"a fraction", R"({"n": 0.1})", "n=0.1"},
      {"many digits", R"({"n": 3.14159265358979})", "n=3.14159265358979"},
      {"a negative", R"({"n": -42})", "n=-42"},
      {"an empty dictionary", "{}", ""},
      {"not an object", "[1, 2]", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto form = dictionary(row.json);
    EXPECT_EQ(qdn::plat::formBody(form.get()), row.body);
  }
  // No dictionary at all counts as an empty one, which is what lets a request be made without a
  // form.
  EXPECT_EQ(qdn::plat::formBody(nullptr), "");
}

class InternetPOSTTest : public InternetTest {
 protected:
  // The callbacks are constructor arguments, so they have to exist before the request does;
  // current can name the new request only after it is made. The request takes ownership of both
  // callbacks, while the caller owns the request.
  std::unique_ptr<InternetPOST> makeRequest(const std::string& url, PersistentDictionary* form, Outcome& outcome,
                                            bool async) {
    auto callbacks = outcome.callbacks(current);
    auto request = std::make_unique<InternetPOST>(url, form, callbacks.first, callbacks.second, async);
    current = request.get();
    return request;
  }
  // Does not own the request. Each makeRequest points it at the newest one, so a test that uses it
  // works with one request at a time.
  InternetPOST* current = nullptr;
};

// The URL names no port, so each pass proves that the scheme alone picks 443 or 80: the test
// host's name is mapped from just that port to the port the server really listens on.
TEST_F(InternetPOSTTest, TheServerReceivesTheFormAndTheHeaderLines) {
  for (const bool secure : {true, false}) {
    SCOPED_TRACE(secure ? "https, port 443" : "http, port 80");
    // The reply repeats the body as the server read it, so the response checks the form's whole
    // way there and back.
    TestHttpServer server([](const HttpRequest& r, HttpConnection& c) { c.reply(200, "OK", "thanks " + r.body); },
                          secure ? certificates.server() : qdntest::TestCertificates::Pair{});
    // Only the standard port reaches the server.
    winauto::mapInternetHost(kTestHost, secure ? 443 : 80, "127.0.0.1", server.port());
    // The keys are given as p, v, n and arrive as n, p, v. The integer and the space check number
    // formatting and escaping on a real request.
    auto form = dictionary(R"({"p": "VORL", "v": "1.0 beta", "n": 1234567})");
    Outcome outcome;
    auto request = makeRequest(std::string(secure ? "https://" : "http://") + kTestHost + "/p?q=1", form.get(),
                               outcome, false);
    form.reset();  // read at construction only
    request->start();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.response, "thanks n=1234567&p=VORL&v=1.0%20beta");
    ASSERT_EQ(server.requests().size(), 1u);
    const HttpRequest r = server.requests()[0];
    EXPECT_EQ(r.method, "POST");
    // The query of the URL stays in the request target and is not merged into the form in the
    // body.
    EXPECT_EQ(r.target, "/p?q=1");
    EXPECT_EQ(r.body, "n=1234567&p=VORL&v=1.0%20beta");
    EXPECT_EQ(r.header("Host"), kTestHost);
    EXPECT_EQ(r.header("User-Agent"), "QDNplatform POST/WinINet Windows/10.0.0 (x64)");
    EXPECT_EQ(r.header("Keep-Alive"), "300");
    EXPECT_EQ(r.header("Connection"), "keep-alive");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // The length counts the encoded bytes: 9 for n=1234567, 6 for p=VORL, 12 for v=1.0%20beta and
    // 2 for the separators make 29.
    EXPECT_EQ(r.header("Content-Length"), "29");
    // A line that both the request and WinINet wrote would arrive twice, and reading its value
    // alone would not show that.
    for (const char* name : {"Host", "User-Agent", "Content-Type", "Connection"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(r.headerCount(name), 1);
    }
  }
}

// An empty body still declares its length, as 0, so the server need not guess whether one follows.
TEST_F(InternetPOSTTest, WithoutAFormTheBodyIsEmpty) {
  TestHttpServer server(qdntest::replyWith("empty"));
  Outcome outcome;
  auto request = makeRequest(urlOf(server, false, "/"), nullptr, outcome, false);
  request->start();
  EXPECT_EQ(outcome.response, "empty");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].body, "");
  EXPECT_EQ(server.requests()[0].header("Content-Length"), "0");
}

// The callbacks handed to a request that cannot be made (its body neither)
// are deleted, not lost.
TEST_F(InternetPOSTTest, ARequestThatCannotBeMadeDeletesItsCallbacks) {
  // Both keys are longer than the short strings that std::string usually stores in place, so
  // building the body needs allocations of its own that can be refused.
  auto form = dictionary(R"({"product identifier": "VORL", "version of the product": "1.0 beta"})");
  // A new-expression allocates before it evaluates the constructor's arguments (since C++17). If
  // that allocation fails, release has not run and the two unique_ptrs still own the callbacks.
  // With make_unique, release would run first and a failed allocation would lose them.
  expectARequestMadeWithoutMemoryToLeaveNoCallback(
      [&form](const std::string& url, std::unique_ptr<qdn::utils::Callback>& success,
              std::unique_ptr<qdn::utils::Callback>& failure, bool async) {
        // Made first, then handed over: the request owns them from then on.
        return std::unique_ptr<InternetPOST>(
            new InternetPOST(url, form.get(), success.release(), failure.release(), async));
      });
}

// The request's own checks report raw code -1, which for a POST maps to 10, where the same raw
// code gives -1 for a GET.
TEST_F(InternetPOSTTest, BadUrlsFailBeforeAnythingIsSent) {
  TestHttpServer server(qdntest::replyWith("never"));
  const std::string scheme = "Invalid URL specified (must begin with \"http://\" or \"https://\")";
  const std::string serverName = "Invalid URL specified (server name or IP address must be specified)";
  const std::string path = "Invalid URL specified (path or \"/\" on server must be specified)";
  struct Row {
    std::string url;
    int32_t raw;
    int32_t code;
    std::string text;
  };
  // The checks go from left to right through the URL: scheme, server name, path. The last row
  // passes all three and fails with WinINet's code for an invalid URL instead. It names the real
  // server's port, so an injected line that did go out would be recorded there.
  const Row rows[] = {
      {"http://", -1, 10, scheme},
      {"ftp://example/", -1, 10, scheme},
      {"", -1, 10, scheme},
      {"https://", -1, 10, serverName},
      {"https://" + std::string(kTestHost), -1, 10, path},
      {"http://127.0.0.1:" + std::to_string(server.port()) + "/a\r\nX-Injected: 1", 12005, 30,
       "The URL is invalid.\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    Outcome outcome;
    // Synchronous: the outcome is complete when start returns, so the loop need not be pumped.
    auto request = makeRequest(row.url, nullptr, outcome, false);
    request->start();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.rawErrorCode, row.raw);
    EXPECT_EQ(outcome.errorCode, row.code);
    EXPECT_EQ(outcome.errorText, row.text);
  }
  EXPECT_EQ(server.requests().size(), 0u);
}

// One host name leads to two servers: port 80 to the one that answers 503 and port 443 to the one
// whose certificate has an untrusted issuer. The scheme of each row thus picks the failure.
TEST_F(InternetPOSTTest, TransportFailuresAndErrorPagesAreFailures) {
  TestHttpServer broken([](const HttpRequest&, HttpConnection& c) { c.reply(503, "Service Unavailable", "later"); });
  TestHttpServer untrusted(qdntest::replyWith("never"), certificates.untrusted());
  winauto::mapInternetHost(kTestHost, 80, "127.0.0.1", broken.port());
  winauto::mapInternetHost(kTestHost, 443, "127.0.0.1", untrusted.port());
  struct Row {
    std::string url;
    int32_t raw;
    int32_t code;
    std::string text;
  };
  const Row rows[] = {
      {"http://" + std::string(kTestHost) + "/", 503, 10, "HTTP status 503 Service Unavailable"},
      {"https://" + std::string(kTestHost) + "/", 12045, 180,
       "The certificate of the server was issued by an authority that is not trusted.\r\n"},
      {"http://nowhere.kelmore.test/", 12007, 70, "The server name or address could not be resolved.\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    Outcome outcome;
    auto request = makeRequest(row.url, nullptr, outcome, true);
    request->start();
    ASSERT_TRUE(pumpUntil([&] { return outcome.results() == 1; }));
    EXPECT_EQ(outcome.failures, 1);
    // For an error page the raw code is the HTTP status itself, 503, and the framework code is the
    // general 10; transport failures keep WinINet's number.
    EXPECT_EQ(outcome.rawErrorCode, row.raw);
    EXPECT_EQ(outcome.errorCode, row.code);
    EXPECT_EQ(outcome.errorText, row.text);
    // The text of the error page, "later", must not reach the client as if it were the reply.
    EXPECT_EQ(outcome.response, "");
  }
}

// A form sent without its header lines (its content type among them) is no
// form the server reads: a request whose lines Windows would not add, or
// whose lines could not be converted for it, fails and sends nothing.
TEST_F(InternetPOSTTest, ARequestWhoseHeaderLinesCannotBeAddedFailsAndSendsNothing) {
  TestHttpServer server(qdntest::replyWith("stored"));
  const std::string url = urlOf(server, false, "/form");
  auto form = dictionary(R"({"a": "b"})");
  struct Row {
    const char* refused;
    // Depends on the order of the worker's conversions: server name first, path second, header
    // lines third. Another conversion ahead of the header lines would shift the count, and the row
    // would refuse the wrong call.
    int nth;  // the call refused, counted from the request's start
    int32_t raw;
  };
  // The worker converts the server name, the path and then the header
  // lines.
  const Row rows[] = {
      {"HttpAddRequestHeadersW", 1, ERROR_NOT_ENOUGH_MEMORY},
      {"MultiByteToWideChar", 3, ERROR_HTTP_INVALID_HEADER},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.refused);
    Outcome outcome;
    auto request = makeRequest(url, form.get(), outcome, false);
    // Armed only after the request is made, so that calls during construction are not counted.
    ASSERT_TRUE(winauto::refuseCall(row.refused, winauto::RefusalMode::NthCall, row.nth));
    request->start();
    // Lifted before the checks, so that no refusal stays armed for the next row.
    winauto::clearRefusals();
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.rawErrorCode, row.raw);
    EXPECT_FALSE(outcome.errorText.empty());
    EXPECT_TRUE(server.requests().empty());
  }
}

// The request's own deadline ends a reply that trickles in, with WinINet's
// only time-outs, those of each operation.
TEST_F(InternetPOSTTest, AReplyThatTricklesInFailsAsATimeOutAtTheRequestsDeadline) {
  // The path is added here because a POST to a URL without one fails before it connects and would
  // never reach the deadline.
  expectTimeOutsAtTheDeadline([this](const std::string& url, Outcome& outcome, bool async) {
    return makeRequest(url + "/p", nullptr, outcome, async);
  });
}

// WinINet may end a body that the server cut short as it ends a whole one;
// the request tells them apart by the length the reply declared.
TEST_F(InternetPOSTTest, ABodyShorterThanItsDeclaredLengthFails) {
  expectBodiesCountedAgainstTheirLength([this](const std::string& url, Outcome& outcome, bool async) {
    return makeRequest(url + "/p", nullptr, outcome, async);
  });
}

// Every exception of the worker is caught and delivered: with each
// allocation of the worker threads refused in turn, the request tells the
// reply or the failure, and ends.
TEST_F(InternetPOSTTest, AWorkerThatRunsOutOfMemoryDeliversItsFailure) {
  // "thanks" is the reply to expect where a request succeeds in spite of the refusal.
  const int refusals = expectWorkersOutOfMemoryToTellIt(
      [this](const std::string& url, Outcome& outcome, bool async) {
        return makeRequest(url + "/p", nullptr, outcome, async);
      },
      "thanks", 47);
  // Without a single refusal the run would have tested nothing and still passed.
  EXPECT_GT(refusals, 0);
}

TEST_F(InternetPOSTTest, AnAsynchronousPostDeliversOnTheUserInterfaceThread) {
  TestHttpServer server(
      [](const HttpRequest& r, HttpConnection& c) {
        // Keeps the reply back while start returns, so the check for no results does not race with
        // a fast server.
        c.pause(100);
        c.reply(200, "OK", r.body);
      },
      certificates.server());
  auto form = dictionary(R"({"k": "v"})");
  Outcome outcome;
  auto request = makeRequest(urlOf(server, true, "/submit"), form.get(), outcome, true);
  EXPECT_TRUE(request->isAsync());
  request->start();
  // Nothing has pumped the loop since start, and an asynchronous result is delivered only through
  // it.
  EXPECT_EQ(outcome.results(), 0);
  ASSERT_TRUE(pumpUntil([&] { return outcome.results() == 1; }));
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.response, "k=v");
  EXPECT_EQ(outcome.thread, GetCurrentThreadId());
}

TEST_F(InternetPOSTTest, ARequestMayBeDestroyedInItsOwnCallback) {
  TestHttpServer server(qdntest::replyWith("bye"));
  std::atomic<int> deletions{0};
  // Declared ahead of the lambda, which captures the variable by reference: it is still null at
  // that point and is read only when the callback runs.
  InternetPOST* request = nullptr;
  auto destroy = [&] { delete request; };
  request = new InternetPOST(urlOf(server, false, "/"), nullptr, new qdntest::FunctionCallback(destroy, &deletions),
                             new qdntest::FunctionCallback(destroy, &deletions), true);
  request->start();
  // Just one callback runs, but deleting the request deletes both, so the count reaches 2. Waiting
  // for it also keeps the locals alive until nothing refers to them.
  ASSERT_TRUE(pumpUntil([&] { return deletions == 2; }));
}

TEST_F(InternetPOSTTest, AfterPreShutdownWorkersDeliverNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the stop flag is never cleared: a process of its own
  // A failed expectation in the child process would not reach the parent, so the block sums up its
  // checks in one bool and the exit code carries it.
  EXPECT_EXIT(
      {
        // The server and the requests end before the process does.
        const bool ok = [&] {
          TestHttpServer server(qdntest::replyWith("after"));
          // Called before the request is even made: the stop holds for later requests too, not
          // just for those already running.
          qdn::plat::stopInternetPOSTDeliveries();
          Outcome outcome;
          auto request = makeRequest(urlOf(server, false, "/"), nullptr, outcome, true);
          request->start();
          // The loop is pumped while waiting, so a delivery scheduled by mistake would get its
          // chance to run and be counted.
          const bool ended = pumpUntil([&] { return !request->isRunning(); });
          // The transfer itself still takes place, so the server sees one request; only the
          // delivery is left out.
          return ended && outcome.results() == 0 && server.requests().size() == 1;
        }();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace qdnplatInternetPOSTTest
}  // namespace
