// The result callbacks of the public HTTP requests, as the plug-in's other
// client callbacks: each runs counted, and a request may be deleted from
// inside its own result callback. A synchronous GET against a server on
// 127.0.0.1 delivers before start returns.

#include <gtest/gtest.h>
#include <winauto.h>

#include <memory>
#include <new>
#include <string>

#include "qdnTestCorePlugin.h"
#include "qdnTestHttpServer.h"
#include "qdnTestRefusedAllocation.h"
#include "qdncoreCallback.h"
#include "qdncoreInternet.h"
#include "qdncoreDictionaryPref.h"

namespace {
namespace qdncoreInternetTest {

using qdn::core::InternetGET;
using qdntest::ActionCallback;

class CoreInternetTest : public qdntest::CorePlugin {
 protected:
  std::string urlOf(const qdntest::TestHttpServer& server) {
    winauto::mapInternetHost("results.vorlane.test", 0, "127.0.0.1", server.port());
    return "http://results.vorlane.test/check";
  }
};

TEST_F(CoreInternetTest, AResultCallbackRunsCountedAndMayDeleteItsRequest) {
  qdntest::TestHttpServer server(qdntest::replyWith("fine"));
  ASSERT_NE(server.port(), 0);
  const auto token = std::make_shared<int>(0);
  InternetGET* request = nullptr;
  bool counted = false;
  std::string response;
  const ActionCallback success([&, token] {
    counted = qdn::core::__callbackRunning();
    response = request->response();
    delete request;
    request = nullptr;
  });
  const ActionCallback failure([token] {});
  request = new InternetGET(urlOf(server), success, failure);
  request->start();
  EXPECT_EQ(request, nullptr);
  EXPECT_EQ(response, "fine");
  EXPECT_TRUE(counted);
  EXPECT_FALSE(qdn::core::__callbackRunning());
  // The request's clones of both callbacks went with it.
  EXPECT_EQ(token.use_count(), 3);
}

// A request that cannot be made (memory runs out, each allocation of its
// making refused in turn) keeps no copy of the client's callbacks: every
// clone it made is gone once the construction has failed, as once a made
// request is deleted.
TEST_F(CoreInternetTest, ARequestThatCannotBeMadeKeepsNoCopyOfItsCallbacks) {
  for (const bool post : {false, true}) {
    SCOPED_TRACE(post ? "POST" : "GET");
    for (long nth = 1;; ++nth) {
      SCOPED_TRACE("allocation " + std::to_string(nth) + " refused");
      const auto token = std::make_shared<int>(0);
      const ActionCallback success([token] {});
      const ActionCallback failure([token] {});
      const long held = token.use_count();
      bool made = false;
      bool reached = false;
      {
        const qdntest::RefusedAllocation refused(nth, qdntest::RefusedAllocation::Threads::kThisOne);
        try {
          std::unique_ptr<qdn::core::__InternetRequestHandle> request;
          if (post)
            request.reset(new qdn::core::InternetPOST("http://results.vorlane.test/post", qdn::core::DictionaryPref(),
                                                      success, failure));
          else
            request.reset(new InternetGET("http://results.vorlane.test/check", success, failure));
          made = true;
        } catch (const std::bad_alloc&) {
        }
        reached = refused.reached();
      }
      EXPECT_EQ(token.use_count(), held);
      if (!reached) {
        EXPECT_TRUE(made);
        break;
      }
    }
  }
}

}  // namespace qdncoreInternetTest
}  // namespace
