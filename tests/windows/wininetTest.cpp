// WinINet of the Windows layer against a server on 127.0.0.1: real HTTP and
// HTTPS, the host table, the trusted authorities and the error numbers.

#include <wininet.h>
#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "qdnTestHttpServer.h"
#include "winTestProcesses.h"

namespace {
namespace wininetTest {

using qdntest::HttpConnection;
using qdntest::HttpRequest;
using qdntest::kTestHost;
using qdntest::TestCertificates;
using qdntest::TestHttpServer;

std::u16string wide(const std::string& text) { return winauto::utf16(text); }

// What a GET through InternetOpenUrlW came to.
struct Fetched {
  HINTERNET handle = nullptr;
  DWORD openError = 0;  // when the open failed
  DWORD status = 0;
  std::string body;
  DWORD readError = 0;  // when a read failed
};

// Opens the URL, asks for the status and reads to the end. A failed open leaves only openError
// set. A failed read sets readError and keeps the bytes that came before it in body, so a test can
// check both.
Fetched fetch(HINTERNET session, const std::string& url, DWORD flags = 0x84000300) {
  Fetched f;
  const std::u16string u = wide(url);
  HINTERNET request = InternetOpenUrlW(session, u.c_str(), nullptr, 0, flags, 0);
  if (!request) {
    f.openError = GetLastError();
    return f;
  }
  // The number flag makes the query write a DWORD, and size tells the room for it in bytes. If the
  // query fails, status keeps its 0.
  DWORD size = sizeof f.status;
  HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &f.status, &size, nullptr);
  char chunk[4096];
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(request, chunk, sizeof chunk, &got)) {
      // The error is taken straight after the failed call, before InternetCloseHandle can replace
      // it.
      f.readError = GetLastError();
      break;
    }
    // A read that succeeds with no bytes marks the end of the body.
    if (got == 0) break;
    f.body.append(chunk, got);
  }
  InternetCloseHandle(request);
  return f;
}

// The body of a request for /old on 127.0.0.1:port, made with a connection
// and sent with `headers` (lines ending in LF) and `form`; empty when a
// step failed.
std::string sendAndRead(HINTERNET session, uint16_t port, const char16_t* verb, const std::string& headers,
                        std::string form) {
  const std::u16string host = wide("127.0.0.1");
  HINTERNET connection =
      InternetConnectW(session, host.c_str(), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  HINTERNET request = HttpOpenRequestW(connection, verb, u"/old", nullptr, nullptr, nullptr, 0x80400300, 0);
  EXPECT_NE(request, nullptr);
  const std::u16string lines = wide(headers);
  // The lines are added only when there are some, so a request can also go out with nothing but
  // the lines the layer makes itself.
  if (!headers.empty()) {
    EXPECT_TRUE(
        HttpAddRequestHeadersW(request, lines.c_str(), static_cast<DWORD>(lines.size()), HTTP_ADDREQ_FLAG_ADD));
  }
  std::string reply;
  // The body is passed as a pointer that is not const, which is why `form` is taken by value. An
  // empty form is sent as a null pointer and length 0.
  if (HttpSendRequestA(request, nullptr, 0, form.empty() ? nullptr : &form[0], static_cast<DWORD>(form.size()))) {
    char chunk[4096];
    // The loop below stops both at the end of the body and at a failed read, so a reply cut short
    // shows up as a shorter string.
    DWORD got = 0;
    while (InternetReadFile(request, chunk, sizeof chunk, &got) && got) reply.append(chunk, got);
  } else {
    ADD_FAILURE() << "sending failed: " << GetLastError();
  }
  EXPECT_TRUE(InternetCloseHandle(request));
  EXPECT_TRUE(InternetCloseHandle(connection));
  return reply;
}

std::string randomBytes(size_t n) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated. The values
  // cover the whole byte range, NUL and line ends included.
  std::mt19937 generator(12345);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(generator() & 0xff);
  return out;
}

// Waits until the thread of this process sleeps (its state in
// /proc/self/task/TID/stat is S); false once it has ended, or after a
// minute.
bool waitUntilAsleep(pid_t thread) {
  const std::string path = "/proc/self/task/" + std::to_string(thread) + "/stat";
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
    std::string stat;
    if (!wintest::readProcessFile(path, stat)) return false;
    // The thread's name stands in brackets in this line and may hold spaces and brackets itself,
    // so the last ')' is looked for. The state is two characters further on: in "12 (a) b) S 1"
    // the last bracket is at 8 and the S at 10.
    const size_t name = stat.rfind(')');
    if (name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'S') return true;
    std::this_thread::yield();
  }
  return false;
}

// Each test gets an open session and trust in the test authority. The settings it changes belong
// to the whole process and not to the fixture, so TearDown has to put back every one that a test
// may touch.
class WinInetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(certificates.ok()) << certificates.error();
    winauto::setInternetCaFile(certificates.caFile());
    // Counted before the session is opened, so TearDown can demand the same number once the
    // session is closed.
    handlesBefore = winauto::openInternetHandles();
    session = InternetOpenW(u"Vorlane test agent", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    ASSERT_NE(session, nullptr);
  }
  void TearDown() override {
    // A test that closes the session itself sets it to null, and it is not closed twice.
    if (session) {
      EXPECT_TRUE(InternetCloseHandle(session));
    }
    // Fails any test that leaves a connection or request handle open.
    EXPECT_EQ(winauto::openInternetHandles(), handlesBefore);
    winauto::clearInternetHosts();
    winauto::setInternetCaFile("");
    winauto::setInternetTimeouts(0, 0);
    winauto::setInternetDeadline(0);
    winauto::setInternetShortBodyCheck(true);
    // A count of 0 drops an injected failure that was not used up, so it cannot hit the next
    // test's InternetOpenW.
    winauto::failNextCalls("InternetOpenW", 0);
  }
  // The test host's name, sent to this server whatever port is asked for.
  std::string urlOf(const TestHttpServer& server, bool secure, const std::string& path) {
    // The table is changed on each call, so the test host leads to the server named last. A test
    // with several servers has to call this again before it fetches from another one.
    winauto::mapInternetHost(kTestHost, 0, "127.0.0.1", server.port());
    return std::string(secure ? "https://" : "http://") + kTestHost + path;
  }

  const TestCertificates& certificates = TestCertificates::get();
  HINTERNET session = nullptr;
  size_t handlesBefore = 0;
};

TEST_F(WinInetTest, AGetReceivesTheBodyAndSendsTheAgentOverHttpAndHttps) {
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "https" : "http");
    // An empty certificate pair makes the server speak plain HTTP.
    TestHttpServer server(qdntest::replyWith("4.2.0"), secure ? certificates.server() : TestCertificates::Pair{});
    const Fetched f = fetch(session, urlOf(server, secure, "/check/currentversion.php?p=VORL"));
    EXPECT_EQ(f.openError, 0u);
    EXPECT_EQ(f.status, 200u);
    EXPECT_EQ(f.body, "4.2.0");
    EXPECT_EQ(f.readError, 0u);
    ASSERT_EQ(server.requests().size(), 1u);
    const HttpRequest r = server.requests()[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target, "/check/currentversion.php?p=VORL");
    // The URL names no port, so the Host line has none either, although the host table sends the
    // connection to the server's own port.
    EXPECT_EQ(r.header("Host"), kTestHost);
    EXPECT_EQ(r.header("User-Agent"), "Vorlane test agent");
    // `fetch` passes no header lines, and the layer is not to add an Accept line of its own.
    EXPECT_EQ(r.headerCount("Accept"), 0);
  }
}

TEST_F(WinInetTest, ALargeBodyArrivesWhole) {
  // 3145745 bytes: 768 full chunks of 4096 and 17 bytes more, so the body does not end on the edge
  // of a chunk.
  const std::string body = randomBytes(3 * 1024 * 1024 + 17);
  TestHttpServer server(qdntest::replyWith(body), certificates.server());
  const Fetched f = fetch(session, urlOf(server, true, "/software/plugins/Vorlane.zip"));
  EXPECT_EQ(f.openError, 0u);
  EXPECT_EQ(f.readError, 0u);
  EXPECT_EQ(f.body.size(), body.size());
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of random bytes.
  EXPECT_TRUE(f.body == body);
}

TEST_F(WinInetTest, ASlowServerIsWaitedFor) {
  TestHttpServer server([](const HttpRequest&, HttpConnection& c) {
    c.send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n");
    // Five pauses of 150 ms make 750 ms in all, but each one alone stays far below the receive
    // timeout of 2000 ms set below.
    for (const char* piece : {"01", "23", "45", "67", "89"}) {
      if (!c.pause(150)) return;
      c.send(piece);
    }
  });
  winauto::setInternetTimeouts(0, 2000);
  const Fetched f = fetch(session, urlOf(server, false, "/"));
  EXPECT_EQ(f.openError, 0u);
  EXPECT_EQ(f.readError, 0u);
  EXPECT_EQ(f.body, "0123456789");
}

TEST_F(WinInetTest, AServerSilentLongerThanTheReceiveTimeoutTimesOut) {
  // The server would stay silent for 5 s. The bound of 3 s below shows that the 300 ms timeout
  // ended the wait and not the server closing the connection.
  TestHttpServer server([](const HttpRequest&, HttpConnection& c) { c.pause(5000); });
  winauto::setInternetTimeouts(0, 300);
  const auto start = std::chrono::steady_clock::now();
  const Fetched f = fetch(session, urlOf(server, false, "/"));
  EXPECT_EQ(f.openError, static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// Servers that never stop sending, a little at a time: the receive timeout
// never runs out, the request's deadline does. Each sends at most 500
// pieces, 20 ms apart.
TEST_F(WinInetTest, AServerThatKeepsTricklingFailsAtTheRequestsDeadline) {
  struct Row {
    const char* name;
    std::string head;   // sent first
    std::string piece;  // then again and again
    bool opens;         // the headers come before the deadline
  };
  const Row rows[] = {
      {"a body a byte at a time", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", "2", true},
      {"endless 100 Continue", "", "HTTP/1.1 100 Continue\r\n\r\n", false},
      {"endless header lines", "HTTP/1.1 200 OK\r\n", "X-More: 1\r\n", false},
  };
  // The pieces come 20 ms apart, so the receive timeout of 300 ms starts anew each time and only
  // the deadline of 600 ms is left to end the request. The 500 pieces last at least 10 s, well
  // past the 5 s allowed below.
  winauto::setInternetTimeouts(0, 300);
  winauto::setInternetDeadline(600);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestHttpServer server([&row](const HttpRequest&, HttpConnection& c) {
      if (!c.send(row.head)) return;
      for (int i = 0; i < 500 && c.pause(20) && c.send(row.piece); ++i) {
      }
    });
    const auto start = std::chrono::steady_clock::now();
    const Fetched f = fetch(session, urlOf(server, false, "/"));
    const auto took = std::chrono::steady_clock::now() - start;
    // When the head arrives whole, the open succeeds and the time-out falls on a later read. In
    // the other rows the head never ends, so the open itself fails.
    EXPECT_EQ(f.openError, row.opens ? 0u : static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
    if (row.opens) {
      EXPECT_EQ(f.readError, static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
      EXPECT_GT(f.body.size(), 0u);
    }
    // A shorter time would mean that something other than the deadline had ended the request, such
    // as the receive timeout.
    EXPECT_GE(took, std::chrono::milliseconds(600));
    EXPECT_LT(took, std::chrono::seconds(5));
  }
  winauto::setInternetDeadline(0);
}

// A body shorter than its declared length, however it is declared, ends in
// a failed read once its bytes are read (in a failed open when none came);
// a reply that declares no body has none to wait for. With the check off,
// such a body ends as WinINet's reads may end it: its bytes, then a read
// that succeeds with none.
TEST_F(WinInetTest, AReplyCutShortEndsInAFailedReadAfterItsBytes) {
  constexpr DWORD kAborted = ERROR_INTERNET_CONNECTION_ABORTED;
  struct Row {
    const char* name;
    std::string reply;  // sent before the server closes the connection
    DWORD openError;
    std::string body;
    DWORD readError;
  };
  // The expected errors hold with the check on; the bodies hold either way. With nothing of the
  // body sent, a length of 5 already fails the open, while a length too large to count opens and
  // fails at the read. A 204 has no body by definition, so its length of 10 is not waited for.
  const Row rows[] = {
      {"a length", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" + std::string(400, 'x'), 0,
       std::string(400, 'x'), kAborted},
      {"a length beyond counting",
       "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\nConnection: close\r\n\r\n4.2", 0, "4.2",
       kAborted},
      {"a length beyond counting and nothing of it",
       "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\nConnection: close\r\n\r\n", 0, "", kAborted},
      {"a length and nothing of it", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n", kAborted,
       "", 0},
      {"chunks without their last", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n4.2\r\n", 0, "4.2",
       kAborted},
      {"a status without a body", "HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n", 0, "", 0},
      {"a body to the end of the connection", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n4.2", 0, "4.2", 0},
  };
  // The same rows run again with the check off: the bytes must be the same, and both errors must
  // then be 0.
  for (const bool check : {true, false}) {
    winauto::setInternetShortBodyCheck(check);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (check ? ", checked" : ", unchecked"));
      // The handler returns after its one send, which ends the connection and leaves the reply as
      // short as the row made it.
      TestHttpServer server([&row](const HttpRequest&, HttpConnection& c) { c.send(row.reply); });
      const Fetched f = fetch(session, urlOf(server, false, "/"));
      EXPECT_EQ(f.openError, check ? row.openError : 0);
      EXPECT_EQ(f.body, row.body);
      EXPECT_EQ(f.readError, check ? row.readError : 0);
    }
  }
}

// The reply's Content-Length and Transfer-Encoding lines as text, those of
// the reply that was read when a redirect was followed; a line the reply
// lacks is not found.
TEST_F(WinInetTest, TheLengthAndEncodingOfTheReplyCanBeAskedFor) {
  // /old leads to /sized. The redirect declares 5 bytes and the final reply has 4, so the two
  // lengths cannot be mistaken for each other. Other paths get a chunked reply without a length.
  TestHttpServer server([](const HttpRequest& r, HttpConnection& c) {
    if (r.target == "/old")
      c.send("HTTP/1.1 302 Found\r\nLocation: /sized\r\nContent-Length: 5\r\nConnection: close\r\n\r\nmoved");
    else if (r.target == "/sized")
      c.reply(200, "OK", "25.2");
    else
      c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding:  Chunked \r\nConnection: close\r\n\r\n4\r\n25.2\r\n0\r\n\r\n");
  });
  // The text of a level, or the error of the query.
  auto query = [](HINTERNET request, DWORD level, DWORD& error) {
    WCHAR text[64];
    // Size is in bytes on the way in and on the way out, and the value returned leaves out the
    // NUL. For "4" it comes back as 2, which is one character.
    DWORD size = sizeof text;
    error = HttpQueryInfoW(request, level, text, &size, nullptr) ? 0 : GetLastError();
    return error ? std::string() : winauto::utf8(std::u16string(text, size / sizeof(WCHAR)));
  };
  struct Row {
    const char* path;
    std::string length;
    DWORD lengthError;
    std::string encoding;
    DWORD encodingError;
  };
  // "4" is the length of "25.2", not the 5 of the redirect. The encoding comes back without the
  // blanks the server put around it, but with its capital letter.
  const Row rows[] = {
      {"/old", "4", 0, "", ERROR_HTTP_HEADER_NOT_FOUND},
      {"/chunked", "", ERROR_HTTP_HEADER_NOT_FOUND, "Chunked", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const std::u16string url = wide(urlOf(server, false, row.path));
    HINTERNET request = InternetOpenUrlW(session, url.c_str(), nullptr, 0, 0x84000300, 0);
    ASSERT_NE(request, nullptr);
    DWORD error = 0;
    EXPECT_EQ(query(request, HTTP_QUERY_CONTENT_LENGTH, error), row.length);
    EXPECT_EQ(error, row.lengthError);
    EXPECT_EQ(query(request, HTTP_QUERY_TRANSFER_ENCODING, error), row.encoding);
    EXPECT_EQ(error, row.encodingError);
    EXPECT_TRUE(InternetCloseHandle(request));
  }
}

// A read blocked on a reply that trickles in ends once its handle is closed
// on another thread, as a cancelled operation, with WinINet's own time-outs
// only (no overall deadline).
TEST_F(WinInetTest, ClosingARequestEndsAReadBlockedOnIt) {
  TestHttpServer server([](const HttpRequest&, HttpConnection& c) {
    // 100 bytes are declared and one is sent, so after the "4" a reader has to wait for more.
    if (!c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n4")) return;
    while (c.pause(20000) && c.send(".")) {
    }
  });
  // Without a deadline, nothing but the closing of the handle can end the blocked read in good
  // time.
  winauto::setInternetDeadline(winauto::kNoInternetDeadline);
  const std::u16string url = wide(urlOf(server, false, "/"));
  HINTERNET request = InternetOpenUrlW(session, url.c_str(), nullptr, 0, 0x84000300, 0);
  ASSERT_NE(request, nullptr);
  char chunk[64];
  DWORD got = 0;
  // This read takes the only byte there is, so the next one is bound to block. It also leaves
  // `got` at 1.
  ASSERT_TRUE(InternetReadFile(request, chunk, sizeof chunk, &got));
  EXPECT_EQ(std::string(chunk, got), "4");
  // The read runs on a thread of its own; once that thread sleeps, it waits
  // in the read for the next byte, 20 s away.
  std::atomic<pid_t> reader{0};
  // These start with the values the test does not expect, so a thread that failed to set them
  // could not pass for a cancelled read.
  BOOL read = TRUE;
  DWORD error = 0;
  std::thread reading([&] {
    // The kernel's number for the thread is needed, since that is what /proc lists. It is atomic
    // because the main thread spins on it while this one starts.
    reader = static_cast<pid_t>(::syscall(SYS_gettid));
    read = InternetReadFile(request, chunk, sizeof chunk, &got);
    // The last error belongs to the thread that made the call, so it has to be fetched here and
    // not after the join.
    error = GetLastError();
  });
  while (reader == 0) std::this_thread::yield();
  ASSERT_TRUE(waitUntilAsleep(reader));
  EXPECT_TRUE(InternetCloseHandle(request));
  // read, got and error are plain variables, so the main thread may look at them only after the
  // join.
  reading.join();
  EXPECT_FALSE(read);
  // The failed read has to set this back to 0 from the 1 of the first read.
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_INTERNET_OPERATION_CANCELLED));
  // The handle is gone: a call on it is refused.
  EXPECT_FALSE(InternetReadFile(request, chunk, sizeof chunk, &got));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A send waiting for the reply's status line ends once the request's
// connection is closed on another thread, as a cancelled operation, with
// WinINet's own time-outs only.
TEST_F(WinInetTest, ClosingTheConnectionEndsASendWaitingForTheReply) {
  TestHttpServer server([](const HttpRequest&, HttpConnection& c) { c.pause(20000); });
  winauto::setInternetDeadline(winauto::kNoInternetDeadline);
  // Called for its effect on the host table only; the URL it returns is not needed.
  urlOf(server, false, "/");
  const std::u16string host = wide(kTestHost);
  HINTERNET connection = InternetConnectW(session, host.c_str(), INTERNET_DEFAULT_HTTP_PORT, nullptr, nullptr,
                                          INTERNET_SERVICE_HTTP, 0, 0);
  ASSERT_NE(connection, nullptr);
  HINTERNET request = HttpOpenRequestW(connection, u"POST", u"/", nullptr, nullptr, nullptr, 0, 0);
  ASSERT_NE(request, nullptr);
  std::atomic<pid_t> sender{0};
  BOOL sent = TRUE;
  DWORD error = 0;
  std::thread sending([&] {
    sender = static_cast<pid_t>(::syscall(SYS_gettid));
    char body[] = "a=1";
    // 3 is the length of "a=1" without its NUL. The call does not return before the reply begins,
    // which here would take 20 s.
    sent = HttpSendRequestA(request, nullptr, 0, body, 3);
    error = GetLastError();
  });
  while (sender == 0) std::this_thread::yield();
  ASSERT_TRUE(waitUntilAsleep(sender));
  // Only the connection is closed, and the request made from it has to be cancelled with it. The
  // request's own handle stays valid and is closed separately at the end.
  EXPECT_TRUE(InternetCloseHandle(connection));
  sending.join();
  EXPECT_FALSE(sent);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_INTERNET_OPERATION_CANCELLED));
  EXPECT_TRUE(InternetCloseHandle(request));
}

TEST_F(WinInetTest, AServerThatClosesWithoutReplyingIsAnInvalidResponse) {
  // The handler returns at once, so the connection ends without a byte of a reply. That is told
  // apart from a time-out and from a body cut short.
  TestHttpServer server([](const HttpRequest&, HttpConnection&) {});
  const Fetched f = fetch(session, urlOf(server, false, "/"));
  EXPECT_EQ(f.openError, static_cast<DWORD>(ERROR_HTTP_INVALID_SERVER_RESPONSE));
}

TEST_F(WinInetTest, ErrorStatusesOpenAndTellTheirStatus) {
  TestHttpServer server([](const HttpRequest&, HttpConnection& c) { c.reply(404, "Not Found", "no such page"); });
  const std::u16string url = wide(urlOf(server, false, "/missing"));
  HINTERNET request = InternetOpenUrlW(session, url.c_str(), nullptr, 0, 0, 0);
  // A 404 is a complete reply, not a failed transport: the open succeeds and the caller has to ask
  // for the status.
  ASSERT_NE(request, nullptr);
  DWORD status = 0;
  DWORD size = sizeof status;
  EXPECT_TRUE(HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr));
  EXPECT_EQ(status, 404u);
  WCHAR text[64];
  // Two bytes have no room for the text. The failed call replaces this capacity with the size it
  // needs, so it is set again before the second try.
  size = 2;
  EXPECT_FALSE(HttpQueryInfoW(request, HTTP_QUERY_STATUS_TEXT, text, &size, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(size, 20u);  // "Not Found" and its NUL, in bytes
  size = sizeof text;
  EXPECT_TRUE(HttpQueryInfoW(request, HTTP_QUERY_STATUS_TEXT, text, &size, nullptr));
  EXPECT_EQ(std::u16string(text), u"Not Found");
  EXPECT_TRUE(InternetCloseHandle(request));
}

TEST_F(WinInetTest, TransportFailuresGiveWinInetErrorNumbers) {
  // This server is there for the rows that need a live listener. Its request count at the end
  // shows that no HTTP request got through to it.
  TestHttpServer plain(qdntest::replyWith("plain"));
  const uint16_t refused = qdntest::unusedLoopbackPort();
  struct Row {
    const char* name;
    std::string url;
    DWORD error;
  };
  const Row rows[] = {
      {"refused connection", "http://127.0.0.1:" + std::to_string(refused) + "/", ERROR_INTERNET_CANNOT_CONNECT},
      {"unknown host", "http://no-such-host.kelmore.test/", ERROR_INTERNET_NAME_NOT_RESOLVED},
      {"another scheme", "ftp://127.0.0.1/file", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"no scheme", "updates.kelmore.test/check", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"no server", "http://", ERROR_INTERNET_INVALID_URL},
      {"a line break", "http://127.0.0.1:" + std::to_string(plain.port()) + "/a\r\nX-Injected: 1",
       ERROR_INTERNET_INVALID_URL},
      {"HTTPS to a plain server", "https://127.0.0.1:" + std::to_string(plain.port()) + "/",
       ERROR_INTERNET_SECURITY_CHANNEL_ERROR},
  };
  // Each row fails in the open, so only openError is compared; the scheme and syntax rows need no
  // network at all.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Fetched f = fetch(session, row.url);
    EXPECT_EQ(f.openError, row.error);
  }
  EXPECT_EQ(plain.requests().size(), 0u);
}

TEST_F(WinInetTest, CertificatesAreAlwaysChecked) {
  struct Row {
    const char* name;
    TestCertificates::Pair certificate;
    bool trustTestAuthority;
    DWORD error;
  };
  const Row rows[] = {
      {"issued for the host by a trusted authority", certificates.server(), true, 0},
      {"issued for another name", certificates.otherName(), true, ERROR_INTERNET_SEC_CERT_CN_INVALID},
      {"issued by an untrusted authority", certificates.untrusted(), true, ERROR_INTERNET_INVALID_CA},
      {"expired", certificates.expired(), true, ERROR_INTERNET_SEC_CERT_DATE_INVALID},
      {"not yet valid", certificates.notYetValid(), true, ERROR_INTERNET_SEC_CERT_DATE_INVALID},
      {"the test authority not trusted", certificates.server(), false, ERROR_INTERNET_INVALID_CA},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Set anew in each round, because the last row takes the test authority away. The server's
    // certificate in that row is the one that passes in the first, so only the trust differs.
    winauto::setInternetCaFile(row.trustTestAuthority ? certificates.caFile() : "");
    TestHttpServer server(qdntest::replyWith("secret"), row.certificate);
    // Flags that would switch the checks off change nothing.
    const Fetched f = fetch(session, urlOf(server, true, "/"),
                            0x84000300 | INTERNET_FLAG_IGNORE_CERT_CN_INVALID | INTERNET_FLAG_IGNORE_CERT_DATE_INVALID);
    EXPECT_EQ(f.openError, row.error);
    EXPECT_EQ(f.body, row.error ? "" : "secret");
    EXPECT_EQ(server.requests().size(), row.error ? 0u : 1u);  // nothing is sent over a refused channel
  }
}

// A file of authorities is taken for the certificates in it that can be
// read; one without any is refused, and what was trusted stays trusted.
TEST_F(WinInetTest, AFileOfAuthoritiesCountsTheCertificatesThatCanBeRead) {
  std::ifstream in(certificates.caFile());
  // The extra brackets around the first iterator keep the line from being parsed as the
  // declaration of a function.
  const std::string authority((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(authority.find("-----BEGIN CERTIFICATE-----"), std::string::npos);
  // Framed as PEM, but expected to be passed over as a certificate that cannot be read.
  const std::string garbage = "-----BEGIN CERTIFICATE-----\nbm90IGEgY2VydGlmaWNhdGU=\n-----END CERTIFICATE-----\n";
  const qdntest::TempDir scratch;
  const std::string onlyGarbage = scratch.path() + "/wininet-garbage.pem";
  const std::string mixed = scratch.path() + "/wininet-mixed.pem";
  // The unnamed stream closes its file at the end of the statement, so the file is complete when
  // setInternetCaFile opens it.
  std::ofstream(onlyGarbage) << garbage << "-----BEGIN CERTIFICATE-----\n-----END CERTIFICATE-----\n";
  // The one good certificate stands between two bad ones: reading has to go on past the first and
  // must not fail at the second.
  std::ofstream(mixed) << garbage << authority << garbage;
  TestHttpServer server(qdntest::replyWith("secret"), certificates.server());

  std::string problem;
  EXPECT_FALSE(winauto::setInternetCaFile(onlyGarbage, &problem));
  EXPECT_EQ(problem, onlyGarbage + ": holds no PEM certificate that can be read");
  // The test authority, set up before, is still the one trusted.
  Fetched f = fetch(session, urlOf(server, true, "/"));
  EXPECT_EQ(f.openError, 0u);
  EXPECT_EQ(f.body, "secret");

  // `mixed` holds the same authority that was trusted before, so the server's certificate has to
  // be accepted again.
  ASSERT_TRUE(winauto::setInternetCaFile(mixed, &problem)) << problem;
  f = fetch(session, urlOf(server, true, "/"));
  EXPECT_EQ(f.openError, 0u);
  EXPECT_EQ(f.body, "secret");
  std::remove(onlyGarbage.c_str());
  std::remove(mixed.c_str());
}

TEST_F(WinInetTest, APostSendsItsBodyAndHeadersOnce) {
  // The reply repeats the body, so the client's side also shows what reached the server.
  TestHttpServer server([](const HttpRequest& r, HttpConnection& c) { c.reply(200, "OK", "got " + r.body); },
                        certificates.server());
  // The request names port 443; the host table sends it to the server.
  winauto::mapInternetHost(kTestHost, 443, "127.0.0.1", server.port());
  const std::u16string host = wide(kTestHost);
  HINTERNET connection = InternetConnectW(session, host.c_str(), INTERNET_DEFAULT_HTTPS_PORT, nullptr, nullptr,
                                          INTERNET_SERVICE_HTTP, 0, 0);
  ASSERT_NE(connection, nullptr);
  HINTERNET request = HttpOpenRequestW(connection, u"POST", u"/p?q=1", nullptr, nullptr, nullptr,
                                       0x80400300 | INTERNET_FLAG_SECURE, 0);
  ASSERT_NE(request, nullptr);
  // These lines name fields that the layer would otherwise fill in itself, such as the session's
  // agent. The request's own values have to replace those, which is why each field is counted
  // below.
  const std::u16string headers = wide(std::string("Host: ") + kTestHost +
                                      "\nUser-Agent: Poster/1.0\nKeep-Alive: 300\nConnection: keep-alive\n"
                                      "Content-Type: application/x-www-form-urlencoded; charset=utf-8\n");
  EXPECT_TRUE(HttpAddRequestHeadersW(request, headers.c_str(), static_cast<DWORD>(headers.size()),
                                     HTTP_ADDREQ_FLAG_ADD));
  std::string body = "a=x%20y&b=1";
  ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, body.data(), static_cast<DWORD>(body.size())));
  std::string reply;
  char chunk[4096];
  DWORD got = 0;
  while (InternetReadFile(request, chunk, sizeof chunk, &got) && got) reply.append(chunk, got);
  EXPECT_EQ(reply, "got a=x%20y&b=1");
  // Sent once: a second send is refused.
  EXPECT_FALSE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INCORRECT_HANDLE_STATE));
  EXPECT_TRUE(InternetCloseHandle(request));
  EXPECT_TRUE(InternetCloseHandle(connection));

  ASSERT_EQ(server.requests().size(), 1u);
  const HttpRequest r = server.requests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, "/p?q=1");
  EXPECT_EQ(r.body, body);
  for (const char* name : {"Host", "User-Agent", "Content-Type", "Connection", "Keep-Alive", "Content-Length"}) {
    SCOPED_TRACE(name);
    // Exactly one line each: 0 would mean that a header was lost, 2 that the layer's own line was
    // sent next to the request's.
    EXPECT_EQ(r.headerCount(name), 1);
  }
  EXPECT_EQ(r.header("Host"), kTestHost);
  EXPECT_EQ(r.header("User-Agent"), "Poster/1.0");
  EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
  // "a=x%20y&b=1" has 11 characters; the escape is sent as it stands and counts as three.
  EXPECT_EQ(r.header("Content-Length"), "11");
  // The body goes out without first asking the server for a 100 Continue.
  EXPECT_EQ(r.headerCount("Expect"), 0);
}

// A request's own Host line names the server that a redirect leads to, port
// included.
TEST_F(WinInetTest, ARedirectRewritesTheHostLineWithTheNewPort) {
  // The second server is made first because the redirect has to name its port. The handler holds
  // `nextHost` by reference, so that string has to outlive `first`.
  TestHttpServer next(qdntest::replyWith("moved here"));
  const std::string nextHost = "127.0.0.1:" + std::to_string(next.port());
  TestHttpServer first([&nextHost](const HttpRequest&, HttpConnection& c) {
    c.reply(302, "Found", "", "Location: http://" + nextHost + "/new\r\n");
  });
  const std::string firstHost = "127.0.0.1:" + std::to_string(first.port());
  EXPECT_EQ(sendAndRead(session, first.port(), u"GET", "Host: " + firstHost + "\n", ""), "moved here");
  ASSERT_EQ(first.requests().size(), 1u);
  EXPECT_EQ(first.requests()[0].header("Host"), firstHost);
  ASSERT_EQ(next.requests().size(), 1u);
  // The caller's line named the first server's port. Sent on unchanged, it would name the wrong
  // server here, and the count below shows that it was replaced and not doubled.
  EXPECT_EQ(next.requests()[0].header("Host"), nextHost);
  EXPECT_EQ(next.requests()[0].headerCount("Host"), 1);
}

TEST_F(WinInetTest, RedirectsAreFollowedButNeverFromSecureToClear) {
  TestHttpServer plain([](const HttpRequest& r, HttpConnection& c) {
    if (r.target == "/old") {
      c.reply(302, "Found", "moved", "Location: /new\r\n");
    } else {
      c.reply(200, "OK", "new page");
    }
  });
  TestHttpServer secure(
      [&plain](const HttpRequest&, HttpConnection& c) {
        // The target is a server that is up and would answer, so the refusal can only come from
        // the step from HTTPS to HTTP.
        c.reply(301, "Moved Permanently", "", "Location: http://127.0.0.1:" + std::to_string(plain.port()) + "/new\r\n");
      },
      certificates.server());
  Fetched f = fetch(session, urlOf(plain, false, "/old"));
  EXPECT_EQ(f.status, 200u);
  EXPECT_EQ(f.body, "new page");
  // The flag takes the place of the default flags of `fetch`, and the redirect itself is then the
  // result, body included.
  f = fetch(session, urlOf(plain, false, "/old"), INTERNET_FLAG_NO_AUTO_REDIRECT);
  EXPECT_EQ(f.status, 302u);
  EXPECT_EQ(f.body, "moved");
  f = fetch(session, "https://127.0.0.1:" + std::to_string(secure.port()) + "/");
  EXPECT_EQ(f.openError, static_cast<DWORD>(ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR));
}

// A redirect is followed once its head has come: its own body is never
// read, so neither its end nor its lack is waited for or failed.
TEST_F(WinInetTest, ARedirectIsFollowedWhateverBecomesOfItsBody) {
  const std::string found = "HTTP/1.1 302 Found\r\nLocation: /new\r\n";
  struct Row {
    const char* name;
    std::string head;  // the redirect, sent before the server closes or waits
    bool waits;        // the server keeps the connection without sending more
  };
  // Two rows end before the body is complete, one keeps the connection open with none of it sent,
  // and the last is the ordinary case. All have to give the same result.
  const Row rows[] = {
      {"a body cut short", found + "Content-Length: 100\r\nConnection: close\r\n\r\nmoved", false},
      {"chunks without their last", found + "Transfer-Encoding: chunked\r\n\r\n5\r\nmoved\r\n", false},
      {"a body never sent", found + "Content-Length: 100\r\n\r\n", true},
      {"a whole body", found + "Content-Length: 5\r\n\r\nmoved", false},
  };
  // A server that kept a redirect's connection would fail it at once.
  winauto::setInternetTimeouts(0, 3000);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestHttpServer server([&row](const HttpRequest& r, HttpConnection& c) {
      if (r.target != "/old") {
        c.reply(200, "OK", "new page");
        return;
      }
      // The wait of 60 s is far longer than the receive timeout of 3 s, so a client that waited
      // for this body would fail with a time-out.
      if (c.send(row.head) && row.waits) c.pause(60000);
    });
    const Fetched f = fetch(session, urlOf(server, false, "/old"));
    EXPECT_EQ(f.openError, 0u);
    EXPECT_EQ(f.status, 200u);
    EXPECT_EQ(f.body, "new page");
    EXPECT_EQ(f.readError, 0u);
    // A POST is sent on as a GET.
    EXPECT_EQ(sendAndRead(session, server.port(), u"POST", "", "a=1"), "new page");
    // Four requests per row: GET /old and GET /new from `fetch`, then POST /old and GET /new from
    // `sendAndRead`. Index 3 is the one that followed the POST.
    const std::vector<HttpRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].method + " " + seen[3].target, "GET /new");
  }
}

TEST_F(WinInetTest, ARedirectLoopEndsInAFailure) {
  TestHttpServer server([](const HttpRequest& r, HttpConnection& c) {
    // /a leads to /b and /b back to /a, so only a limit on the number of redirects can end the
    // request.
    c.reply(302, "Found", "", r.target == "/a" ? "Location: /b\r\n" : "Location: /a\r\n");
  });
  const Fetched f = fetch(session, urlOf(server, false, "/a"));
  EXPECT_EQ(f.openError, static_cast<DWORD>(ERROR_HTTP_REDIRECT_FAILED));
  EXPECT_LE(server.requests().size(), 11u);  // the first request and at most ten redirects
}

TEST_F(WinInetTest, AVerbThatIsNoHttpTokenIsRefused) {
  TestHttpServer server(qdntest::replyWith("ok"));
  const std::u16string host = u"127.0.0.1";
  HINTERNET connection =
      InternetConnectW(session, host.c_str(), server.port(), nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  ASSERT_NE(connection, nullptr);
  const struct {
    const char* name;
    const char16_t* verb;
  } rows[] = {{"a request smuggled after it", u"GET / HTTP/1.1\r\nX-Injected: 1\r\n\r\nGET"},
              {"a line feed", u"GET\n"},
              {"a space", u"PO ST"},
              {"a letter outside ASCII", u"G\u00c9T"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The verb is checked when the request is made, so a bad one never gets a handle that could be
    // sent.
    EXPECT_EQ(HttpOpenRequestW(connection, row.verb, u"/", nullptr, nullptr, nullptr, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // A verb other than the common ones is accepted as long as it is a token. The server's count of
  // 1 below shows that this was the only request to arrive.
  HINTERNET request = HttpOpenRequestW(connection, u"PATCH", u"/", nullptr, nullptr, nullptr, 0, 0);
  ASSERT_NE(request, nullptr);
  ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
  EXPECT_TRUE(InternetCloseHandle(request));
  EXPECT_TRUE(InternetCloseHandle(connection));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "PATCH");
}

TEST_F(WinInetTest, ClosingTheSessionCancelsARequestWaitingOnAnotherThread) {
  TestHttpServer server([](const HttpRequest&, HttpConnection& c) { c.pause(10000); });
  const std::string url = urlOf(server, false, "/");
  DWORD error = 0;
  std::thread worker([&] { error = fetch(session, url).openError; });
  // Once the server has the request, the worker is surely inside the open call, waiting for a
  // reply. Closing the session earlier could hit a request not yet made.
  ASSERT_TRUE(server.waitForRequests(1));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(InternetCloseHandle(session));
  // TearDown would otherwise close the dead handle again and fail.
  session = nullptr;
  // `error` is a plain variable written by the worker, so the join has to come before it is read.
  worker.join();
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_INTERNET_OPERATION_CANCELLED));
  // The server would hold on for 10 s, so an end within 2 s is due to the closed session.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(WinInetTest, HandlesAreCheckedForKindAndLife) {
  HINTERNET connection = InternetConnectW(session, u"127.0.0.1", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  ASSERT_NE(connection, nullptr);
  DWORD got = 0;
  char byte;
  // The handle is alive but is a connection, not a request, so the error names its type. After the
  // close below, the same handle gives ERROR_INVALID_HANDLE.
  EXPECT_FALSE(InternetReadFile(connection, &byte, 1, &got));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INCORRECT_HANDLE_TYPE));
  EXPECT_EQ(InternetConnectW(session, u"", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(InternetCloseHandle(connection));
  EXPECT_FALSE(InternetCloseHandle(connection));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // Makes the next InternetOpenW fail with this number, to show that the caller gets a null handle
  // and can read the error. The one failure is used up by the call below.
  winauto::failNextCalls("InternetOpenW", 1, ERROR_INTERNET_INTERNAL_ERROR);
  EXPECT_EQ(InternetOpenW(u"agent", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INTERNAL_ERROR));
}

TEST_F(WinInetTest, TheLastFailureIsDescribedForTheThread) {
  const Fetched f = fetch(session, "http://no-such-host.kelmore.test/");
  ASSERT_EQ(f.openError, static_cast<DWORD>(ERROR_INTERNET_NAME_NOT_RESOLVED));
  // Starts at a value other than the expected 0, so the call has to have written it.
  DWORD error = 99;
  WCHAR text[4095];
  // This length counts characters, as the array does, unlike the byte sizes HttpQueryInfoW works
  // with. On return it is the length of the text.
  DWORD length = 4095;
  ASSERT_TRUE(InternetGetLastResponseInfoW(&error, text, &length));
  EXPECT_EQ(error, 0u);
  // The text has to name the host that failed, which the error number alone cannot tell.
  EXPECT_NE(winauto::utf8(std::u16string(text, length)).find("no-such-host.kelmore.test"), std::string::npos);
}

TEST(FormatMessageTest, TheSystemTableGivesTextsForErrorNumbers) {
  WCHAR buffer[4095];
  // No arguments are passed for inserts, so the flag tells the call to leave placeholders in a
  // text as they are.
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  const DWORD language = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);
  DWORD n = FormatMessageW(flags, nullptr, ERROR_INTERNET_NAME_NOT_RESOLVED, language, buffer, 4095, nullptr);
  EXPECT_EQ(winauto::utf8(std::u16string(buffer, n)), "The server name or address could not be resolved.\r\n");
  // A number without a text gives length 0 and an error of its own.
  EXPECT_EQ(FormatMessageW(flags, nullptr, 4242424, language, buffer, 4095, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
  // Five characters are too few. The call fails with 0 and does not hand out a shortened text.
  EXPECT_EQ(FormatMessageW(flags, nullptr, ERROR_INTERNET_TIMEOUT, language, buffer, 5, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  LPWSTR allocated = nullptr;
  // With the allocate flag the buffer parameter is the address of a pointer that the call fills
  // in, hence the cast. The size of 0 then sets no minimum for the allocation.
  n = FormatMessageW(flags | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, ERROR_INTERNET_TIMEOUT, language,
                     reinterpret_cast<LPWSTR>(&allocated), 0, nullptr);
  ASSERT_NE(allocated, nullptr);
  EXPECT_EQ(winauto::utf8(std::u16string(allocated, n)), "The operation timed out.\r\n");
  // The text was allocated for the caller, who frees it with LocalFree; null means that this
  // worked.
  EXPECT_EQ(LocalFree(allocated), nullptr);
}

}  // namespace wininetTest
}  // namespace
