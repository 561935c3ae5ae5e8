// The maker's site for the tests of the update check: a local HTTPS server
// for "www.kelmore.example" with a certificate of a test authority made at
// test time, which the runs trust; certificates are checked as always.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "qdnTestHttpServer.h"
#include "qdnTestSupport.h"

namespace vorle2e {

constexpr char kSite[] = "www.kelmore.example";
constexpr char kCheckTarget[] = "/check/currentversion.php?p=VORL23";

// A test authority of its own and the certificates it issues for the maker's
// site; one for another name, and one for the site from an authority nobody
// trusts.
class SiteCertificates {
 public:
  static const SiteCertificates& get() {
    static const SiteCertificates* certificates = new SiteCertificates;
    return *certificates;
  }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::string caFile() const { return dir_.path() + "/ca.pem"; }
  qdntest::TestCertificates::Pair site, otherName, otherAuthority;

 private:
  SiteCertificates() {
    authority("ca");
    authority("rogue");
    site = issue("site", "ca", std::string("DNS:") + kSite);
    otherName = issue("other", "ca", "DNS:downloads.kelmore.example");
    otherAuthority = issue("untrusted", "rogue", std::string("DNS:") + kSite);
  }
  void openssl(const std::string& arguments) {
    if (!error_.empty()) return;
    const qdntest::CommandResult r =
        qdntest::runCommand("cd " + qdntest::shellQuote(dir_.path()) + " && openssl " + arguments);
    if (r.status != 0) error_ = arguments + ": " + r.err;
  }
  void authority(const std::string& name) {
    openssl("req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + name + ".key -out " +
            name + ".pem -days 2 -subj /CN=" + name +
            " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign");
  }
  qdntest::TestCertificates::Pair issue(const std::string& name, const std::string& ca, const std::string& names) {
    dir_.write(name + ".ext", "subjectAltName=" + names + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    openssl("req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + name + ".key -out " + name +
            ".csr -subj /CN=site");
    openssl("x509 -req -in " + name + ".csr -CA " + ca + ".pem -CAkey " + ca + ".key -CAcreateserial -days 2 -out " +
            name + ".pem -extfile " + name + ".ext");
    return {dir_.path() + "/" + name + ".pem", dir_.path() + "/" + name + ".key"};
  }
  qdntest::TempDir dir_;
  std::string error_;
};

// The maker's site: answers the version check with `reply` (and `status`),
// a page given with `page` with its HTML, and every other address with 200
// and no body; logs each request.
class Site {
 public:
  explicit Site(const qdntest::TestCertificates::Pair& certificate = SiteCertificates::get().site)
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
