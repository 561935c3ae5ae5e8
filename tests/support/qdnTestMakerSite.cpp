/*
 * Serves test pages over HTTPS under the site's own name: the constructor starts from the test
 * certificates, route points the name at the server's port, and unroute undoes that for the whole
 * process.
 */
#include "qdnTestMakerSite.h"

#include <winauto.h>

namespace qdntest {

MakerSite::MakerSite(TestHttpServer::Handler pages) : server_(std::move(pages), TestCertificates::get().server()) {}

MakerSite::~MakerSite() { winauto::closeWebBrowsers(); }

bool MakerSite::route(std::string& error) const {
  const TestCertificates& certificates = TestCertificates::get();
  // Checked before anything is changed, so a failed route leaves the host table and the authority
  // as they were.
  if (!certificates.ok()) {
    error = certificates.error();
    return false;
  }
  winauto::setInternetCaFile(certificates.caFile());
  winauto::mapInternetHost(kMakerSiteHost, 0, "127.0.0.1", server_.port());
  return true;
}

void MakerSite::unroute() {
  winauto::clearInternetHosts();
  winauto::setInternetCaFile("");
}

std::string MakerSite::url(const std::string& path) { return std::string("https://") + kMakerSiteHost + path; }

int MakerSite::requestsFor(const std::string& target) const {
  int n = 0;
  // Targets are compared whole, so a request for "/a?x=1" does not count for "/a".
  for (const HttpRequest& r : server_.requests())
    if (r.target == target) ++n;
  return n;
}

}  // namespace qdntest
