// The public HTTP requests as plug-in code makes them: the test product in
// the real test plug-in builds them from its "Test Request" item, against a
// local HTTPS server reached by the test host's name with the test
// authority trusted, and the simulated host runs the deliveries.

#include <gtest/gtest.h>
#include <windows.h>
#include <winauto.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qdnTestHttpServer.h"
#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"
#include "vhLoop.h"
#include "vhMenus.h"

namespace {

using qdntest::HttpConnection;
using qdntest::HttpRequest;
using qdntest::TestCertificates;
using qdntest::TestHttpServer;
using qdntest::TestProduct;
using Events = std::vector<std::string>;

// One result the product recorded, with what the host saw while it ran.
struct Delivery {
  std::string event;
  // Contexts open at the moment of recording; a count read after the callback returned would miss
  // the one it ran in.
  int openContexts = 0;
  DWORD thread = 0;
};

// SetUp prepares the trusted authority, the menu item and the listener before the plug-in starts.
// A test then maps its server's address with urlOf(), starts a request with request(), and looks
// at `deliveries` for results and at requestEvents() for the full order of records.
class InternetRequestTest : public qdntest::LoadedPlugin {
 protected:
  void SetUp() override {
    LoadedPlugin::SetUp();
    ASSERT_TRUE(certificates.ok()) << certificates.error();
    winauto::setInternetCaFile(certificates.caFile());
    // Set before startup(), because the product adds its menu items while it starts.
    TestProduct::setMenus(kVTPMenuRequest);
    // Runs while the product records an event, so the count and the thread are those of the
    // callback itself. Other records, such as "request returned", are left out of `deliveries`.
    TestProduct::setEventListener([this](const std::string& event) {
      if (event.rfind("request success", 0) == 0 || event.rfind("request failure", 0) == 0)
        deliveries.push_back(Delivery{event, app.openContexts(), GetCurrentThreadId()});
    });
    startup();
    postStartup();
  }
  void TearDown() override {
    // The plug-in goes first, while the host mapping and the authority still stand; then the
    // settings are undone so that they do not reach the next test. The count 0 drops a failure
    // that is still armed.
    shutdown();
    winauto::clearInternetHosts();
    winauto::setInternetCaFile("");
    winauto::failNextCalls("InternetOpenW", 0);
    LoadedPlugin::TearDown();
  }

  // Points the test host's name at this server's port, so the URL needs no port and keeps the name
  // that the request is made to. The server must already be listening.
  std::string urlOf(const TestHttpServer& server, const std::string& path) {
    winauto::mapInternetHost(qdntest::kTestHost, 0, "127.0.0.1", server.port());
    return std::string("https://") + qdntest::kTestHost + path;
  }

  // Chooses "Test Request" for the request that `flags` describe.
  void request(uint32_t flags, const std::string& url, VTPRequestForm form = kVTPFormEmpty,
               const std::string& formJSON = "") {
    TestProduct::setRequest(flags, url, form, formJSON);
    AIMenuItemHandle chosen = nullptr;
    std::string problem;
    // A failed ASSERT here ends this helper but not the test that called it.
    ASSERT_TRUE(vhost::Menus::instance().choose("Object Utilities", "Test Request", chosen, problem)) << problem;
  }

  bool pumpUntil(const std::function<bool()>& done) { return qdntest::pumpLoopUntil(done); }

  static Events requestEvents() { return TestProduct::eventsStartingWith("request"); }

  const TestCertificates& certificates = TestCertificates::get();
  vhost::Loop& loop = vhost::Loop::instance();
  vhost::Application& app = vhost::Application::instance();
  std::vector<Delivery> deliveries;
};

TEST_F(InternetRequestTest, AnAsynchronousGetReturnsAtOnceAndDeliversInOneContextOnTheHostsThread) {
  TestHttpServer server(
      [](const HttpRequest&, HttpConnection& c) {
        c.pause(200);  // the reply cannot be there when start returns
        c.reply(200, "OK", "4.2.0");
      },
      certificates.server());
  request(kVTPRequestAsync, urlOf(server, "/check/currentversion.php?p=VORL"));
  // After createAsync, the constructor makes synchronous requests again.
  EXPECT_EQ(requestEvents(), (Events{"request next async=0", "request returned running=1"}));
  // Taken once the request has returned, so the difference below counts the contexts of the
  // delivery and not those of the menu command.
  const int pushedBefore = app.contextsPushed();
  // An asynchronous result arrives through the host's loop, so nothing is delivered until the test
  // pumps it.
  ASSERT_TRUE(pumpUntil([&] { return !deliveries.empty(); }));
  // The product's own callback objects were gone long before: the clones ran.
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(deliveries[0].event, "request success 4.2.0");
  // The test's own thread runs the loop, so equality shows that the callback did not run on a
  // worker.
  EXPECT_EQ(deliveries[0].thread, GetCurrentThreadId());
  EXPECT_EQ(deliveries[0].openContexts, 1);
  EXPECT_EQ(app.contextsPushed() - pushedBefore, 1);
  EXPECT_EQ(app.openContexts(), 0);
  EXPECT_TRUE(app.contextFaults().empty()) << ::testing::PrintToString(app.contextFaults());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/check/currentversion.php?p=VORL");
}

TEST_F(InternetRequestTest, AConstructedGetDeliversBeforeStartReturns) {
  TestHttpServer server(qdntest::replyWith("now"), certificates.server());
  request(0, urlOf(server, "/"));
  // No pumping is needed: the success is recorded before "returned", inside the call that starts
  // the request.
  EXPECT_EQ(requestEvents(), (Events{"request success now", "request returned running=0"}));
  ASSERT_EQ(deliveries.size(), 1u);
  // The callback runs within the menu command here, so the check asks for at least one context
  // instead of exactly one.
  EXPECT_GE(deliveries[0].openContexts, 1);
  EXPECT_EQ(app.openContexts(), 0);
  EXPECT_TRUE(app.contextFaults().empty());
}

TEST_F(InternetRequestTest, ErrorCodes) {
  TestHttpServer server(
      [](const HttpRequest& r, HttpConnection& c) {
        if (r.target == "/missing") c.reply(404, "Not Found", "no");
        else c.reply(500, "Internal Server Error", "down");
      },
      certificates.server());
  // In the expected event the second number is the raw error: 12007 is WinINet's code for a name
  // that cannot be resolved, 404 and 500 are HTTP statuses, and -1 stands where no internet handle
  // could be opened. The first number is the code the client gets; both statuses give 10, and a
  // missing handle gives -1 for GET but 10 for POST.
  struct Row {
    const char* name;
    uint32_t flags;
    std::string url;
    bool noInternetHandle;
    const char* event;
  } rows[] = {
      {"no internet handle, GET", 0, urlOf(server, "/"), true, "request failure -1 -1"},
      {"no internet handle, POST", kVTPRequestPost, urlOf(server, "/"), true, "request failure 10 -1"},
      {"an unresolved name", 0, "https://unknown.kelmore.test/", false, "request failure 70 12007"},
      {"status 404", 0, urlOf(server, "/missing"), false, "request failure 10 404"},
      {"a raw error outside the table", 0, urlOf(server, "/broken"), false, "request failure 10 500"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Emptied for each row, so that the size of 1 below speaks of this row's request alone.
    deliveries.clear();
    // Armed just before the request, so that the one failing call is the request's own.
    if (row.noInternetHandle) winauto::failNextCalls("InternetOpenW", 1);
    request(row.flags, row.url);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].event, row.event);
  }
}

TEST_F(InternetRequestTest, PostBodies) {
  std::vector<std::string> bodies;
  std::mutex mutex;
  TestHttpServer server(
      [&](const HttpRequest& r, HttpConnection& c) {
        {
          // The server's handler can run on another thread than the test. The body is stored
          // before the reply goes out, so it is there once a synchronous request has returned.
          std::lock_guard<std::mutex> lock(mutex);
          bodies.push_back(r.body);
        }
        c.reply(200, "OK", "thanks");
      },
      certificates.server());
  // The dictionary row shows the form encoding: the keys come out as a, b, \xc3\xa9 although b was
  // given first, true becomes 1, the space %20, the two UTF-8 bytes of the last key %c3%a9, and
  // "&=" becomes %26%3d. The other two forms still send a request, with an empty body.
  struct Row {
    const char* name;
    VTPRequestForm form;
    const char* json;
    const char* body;
  } rows[] = {
      {"a dictionary preference", kVTPFormDictionary, "{\"b\":\"x y\",\"a\":true,\"\xc3\xa9\":\"&=\"}",
       "a=1&b=x%20y&%c3%a9=%26%3d"},
      {"a Boolean preference", kVTPFormBool, "", ""},
      {"an empty handle", kVTPFormEmpty, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    bodies.clear();
    request(kVTPRequestPost, urlOf(server, "/form"), row.form, row.json);
    // Looks at the last record alone, so records of earlier rows do not matter.
    EXPECT_EQ(requestEvents().back(), "request returned running=0");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], row.body);
  }
}

// A client that deletes its request from inside the request's own callback
// ends the callback's context all the same, once, and nothing runs on freed
// memory (the sanitizer build checks that).
TEST_F(InternetRequestTest, AClientDeletesItsRequestInsideItsCallback) {
  TestHttpServer server(
      [](const HttpRequest& r, HttpConnection& c) {
        if (r.target == "/missing") c.reply(404, "Not Found", "no");
        else c.reply(200, "OK", "yes");
      },
      certificates.server());
  struct Row {
    const char* name;
    uint32_t flags;
    const char* path;
    const char* event;
  } rows[] = {
      {"sync, success", kVTPRequestDeleteInSuccess, "/", "request success yes"},
      {"sync, failure", kVTPRequestDeleteInFailure, "/missing", "request failure 10 404"},
      {"async, success", kVTPRequestAsync | kVTPRequestDeleteInSuccess, "/", "request success yes"},
      {"async, failure", kVTPRequestAsync | kVTPRequestDeleteInFailure, "/missing", "request failure 10 404"},
      {"POST, success", kVTPRequestPost | kVTPRequestDeleteInSuccess, "/", "request success yes"},
      {"async POST, failure", kVTPRequestPost | kVTPRequestAsync | kVTPRequestDeleteInFailure, "/missing",
       "request failure 10 404"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    deliveries.clear();
    // Taken before the request, unlike in the asynchronous test above, because the synchronous
    // rows deliver during request().
    const int pushedBefore = app.contextsPushed();
    request(row.flags, urlOf(server, row.path));
    // Already true for the synchronous rows; the asynchronous ones need the loop to run.
    ASSERT_TRUE(pumpUntil([&] { return !deliveries.empty(); }));
    // Gives a second delivery time to show up before the count is checked.
    loop.advance(50);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].event, row.event);
    EXPECT_GE(app.contextsPushed() - pushedBefore, 1);
    EXPECT_EQ(app.openContexts(), 0);
    EXPECT_TRUE(app.contextFaults().empty()) << ::testing::PrintToString(app.contextFaults());
  }
}

TEST_F(InternetRequestTest, ARequestDeletedWhileItsWorkerRunsDeliversNothing) {
  TestHttpServer server(
      [](const HttpRequest&, HttpConnection& c) {
        // Keeps the worker waiting for its reply while the product deletes the request right after
        // starting it.
        c.pause(300);
        c.reply(200, "OK", "late");
      },
      certificates.server());
  request(kVTPRequestAsync | kVTPRequestDeleteAfterStart, urlOf(server, "/"));
  // The order of the two waits matters. A request seen by the server proves that the worker had
  // opened its handles; without this, the count below could be zero because the worker had not
  // begun.
  ASSERT_TRUE(pumpUntil([&] { return !server.requests().empty(); }));
  // Once the handles are closed the worker is done with the connection, so an empty list then
  // means that the late reply was dropped, not that it is still on its way.
  ASSERT_TRUE(pumpUntil([] { return winauto::openInternetHandles() == 0; }));
  EXPECT_TRUE(deliveries.empty());
  EXPECT_EQ(app.openContexts(), 0);
}

}  // namespace
