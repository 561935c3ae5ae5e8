// The maker's site for the tests of the update check: a local HTTPS server
// for the maker's site name with a certificate of the tests' authority,
// which the runs trust; certificates are checked as always.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "qdnTestHttpServer.h"
#include "qdnTestSupport.h"

namespace vorle2e {

constexpr const char* kSite = qdntest::kMakerSiteHost;
constexpr char kCheckTarget[] = "/check/currentversion.php?p=VORL23";

// The tests' authority (caFile()) and its certificates: server() for the
// maker's site, otherName() for another name only, and untrusted() for the
// site from an authority nobody trusts.
using SiteCertificates = qdntest::TestCertificates;

// The maker's site: answers the version check with `reply` (and `status`),
// a page given with `page` with its HTML, and every other address with 200
// and no body; logs each request.
class Site {
 public:
  explicit Site(const qdntest::TestCertificates::Pair& certificate = SiteCertificates::get().server())
      : server_([this](const qdntest::HttpRequest& request, qdntest::HttpConnection& c) { answer(request, c); },
                certificate) {}
  void reply(const std::string& body, int status = 200) {
    std::lock_guard<std::mutex> lock(mutex_);
    body_ = body;
    status_ = status;
  }
  void page(const std::string& target, const std::string& html) {
    std::lock_guard<std::mutex> lock(mutex_);
    pages_[target] = html;
  }
  // Requests of the download are cut off unanswered.
  void refuseDownloads() { refuse_ = true; }
  uint16_t port() const { return server_.port(); }
  std::vector<std::string> targets() const {
    std::vector<std::string> out;
    for (const qdntest::HttpRequest& r : server_.requests()) out.push_back(r.method + " " + r.target);
    return out;
  }

 private:
  void answer(const qdntest::HttpRequest& request, qdntest::HttpConnection& c) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (request.target != kCheckTarget) {
      const auto page = pages_.find(request.target);
      if (page != pages_.end())
        c.reply(200, "OK", page->second, "Content-Type: text/html\r\n");
      else if (!refuse_)
        c.reply(200, "OK", "");
      return;
    }
    c.reply(status_, status_ == 200 ? "OK" : "Error", body_);
  }
  std::mutex mutex_;
  std::string body_;
  int status_ = 200;
  std::map<std::string, std::string> pages_;
  std::atomic<bool> refuse_{false};
  qdntest::TestHttpServer server_;
};

}  // namespace vorle2e
