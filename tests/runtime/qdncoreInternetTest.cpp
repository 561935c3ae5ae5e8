// The result callbacks of the public HTTP requests, as the plug-in's other
// client callbacks: each runs counted, and a request may be deleted from
// inside its own result callback. A synchronous GET against a server on
// 127.0.0.1 delivers before start returns.

#include <gtest/gtest.h>
#include <winauto.h>

#include <memory>
#include <string>

#include "qdnTestCorePlugin.h"
#include "qdnTestHttpServer.h"
#include "qdncoreCallback.h"
#include "qdncoreInternet.h"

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

}  // namespace qdncoreInternetTest
}  // namespace
