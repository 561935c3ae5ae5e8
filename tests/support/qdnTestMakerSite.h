// The maker's web site for tests: an HTTPS server on 127.0.0.1 that serves
// pages under the site's own name (kMakerSiteHost), which the Windows
// layer's host table sends there, with the test authority trusted.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "qdnTestHttpServer.h"

namespace qdntest {

class MakerSite {
 public:
  explicit MakerSite(TestHttpServer::Handler pages);
  // Closes the browsers the layer started, then stops the server.
  ~MakerSite();
  MakerSite(const MakerSite&) = delete;
  MakerSite& operator=(const MakerSite&) = delete;

  // Sends the site's name to the server and trusts the test authority;
  // false (with the reason) when the certificates could not be made.
  bool route(std::string& error) const;
  // Forgets the name and the authority.
  static void unroute();

  // "https://" + the site's name + path.
  static std::string url(const std::string& path);
  // The requests for that target so far.
  int requestsFor(const std::string& target) const;
  uint16_t port() const { return server_.port(); }

 private:
  TestHttpServer server_;
};

// A fixture on `Base` whose tests reach the maker's site serving `Pages`:
// the site is made with the suite and routed for each test.
template <class Base, void (*Pages)(const HttpRequest&, HttpConnection&)>
class WithMakerSite : public Base {
 protected:
  using Base::Base;

  static void SetUpTestSuite() {
    Base::SetUpTestSuite();
    site_ = new MakerSite(Pages);
  }
  static void TearDownTestSuite() {
    delete site_;
    site_ = nullptr;
    Base::TearDownTestSuite();
  }
  void SetUp() override {
    Base::SetUp();
    std::string error;
    ASSERT_TRUE(site_->route(error)) << error;
  }
  void TearDown() override {
    MakerSite::unroute();
    Base::TearDown();
  }

  static MakerSite& makerSite() { return *site_; }
  static std::string site(const std::string& path) { return MakerSite::url(path); }
  static int requestsFor(const std::string& target) { return site_->requestsFor(target); }

 private:
  static inline MakerSite* site_ = nullptr;
};

}  // namespace qdntest
