// WinINet over libcurl: sessions, connections and requests as handles of
// their own, each request one transfer driven by the thread that calls.
//
// A request blocks its caller the way WinINet's synchronous calls do:
// sending (or InternetOpenUrlW) returns once the reply's body begins or the
// reply has ended, InternetReadFile waits for the next bytes. The waiting
// loops look at the handle every 50 ms, so that closing the handle (or its
// connection or session) from another thread ends the call with
// ERROR_INTERNET_OPERATION_CANCELLED.
//
// The transport keeps certificate and host-name checks on for every HTTPS
// request. It never uses a proxy and never reads the environment. Unless a
// test opens the network (winauto::setInternetAccess), it connects only to
// loopback addresses: the names of the host table are sent there, other
// names are not looked up at all and fail as unresolved.

#include <wininet.h>
#include <windows.h>
#include <winauto.h>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "webbrowser.h"
#include "wintext.h"
#include "winstate.h"

namespace {

constexpr int kMaxRedirects = 10;
constexpr long kPollMs = 50;
// How long a request may take as a whole, redirects, 1xx replies and a
// body that trickles in a byte at a time included (the receive timeout
// alone starts again at every byte).
constexpr uint32_t kDefaultDeadlineMs = 45000;

// --- Settings of the automation API ---------------------------------------------

struct HostEntry {
  std::string name;  // lower case
  uint16_t port = 0;
  std::string address;
  uint16_t toPort = 0;
};

struct Settings {
  std::mutex mutex;
  std::vector<HostEntry> hosts;
  std::string caFile;
  std::string caCertificates;  // the file's certificates that can be read, as PEM
  uint32_t connectTimeoutMs = 60000;
  uint32_t receiveTimeoutMs = 30000;
  uint32_t deadlineMs = kDefaultDeadlineMs;
  bool openAccess = false;
  bool shortBodyCheck = true;
};

Settings& settings() {
  static auto* s = new Settings;
  return *s;
}

std::string lowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The address part of a host as the URL parser gives it ("[::1]" -> "::1").
std::string unbracket(const std::string& host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
  return host;
}

bool isIpLiteral(const std::string& host) {
  unsigned char buffer[sizeof(in6_addr)];
  const std::string h = unbracket(host);
  return inet_pton(AF_INET, h.c_str(), buffer) == 1 || inet_pton(AF_INET6, h.c_str(), buffer) == 1;
}

bool isLoopbackLiteral(const std::string& host) {
  const std::string h = unbracket(host);
  in_addr v4{};
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
  return false;
}

bool isLoopbackAddress(const sockaddr* address) {
  if (!address) return false;
  if (address->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
  if (address->sa_family == AF_INET6) {
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    if (std::memcmp(&a, &in6addr_loopback, sizeof a) == 0) return true;
    // An IPv4 loopback address mapped into IPv6.
    static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return std::memcmp(&a, kMapped, 12) == 0 && a.s6_addr[12] == 127;
  }
  return false;
}

// Where a connection to host:port goes: the host table's entry, if any.
struct Route {
  bool mapped = false;
  std::string connectTo;  // a CURLOPT_CONNECT_TO line
  bool allowed = false;
  DWORD refusal = 0;  // why a target that is not allowed fails
};

Route routeFor(const std::string& host, uint16_t port) {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  Route route;
  const std::string name = lowerAscii(unbracket(host));
  for (const HostEntry& e : s.hosts) {
    if (e.name != name || (e.port != 0 && e.port != port)) continue;
    const std::string address = e.address.find(':') != std::string::npos ? "[" + e.address + "]" : e.address;
    route.mapped = true;
    route.connectTo = host + ":" + std::to_string(port) + ":" + address + ":" +
                      std::to_string(e.toPort ? e.toPort : port);
    route.allowed = s.openAccess || isLoopbackLiteral(e.address);
    route.refusal = ERROR_INTERNET_CANNOT_CONNECT;
    return route;
  }
  if (s.openAccess || name == "localhost" || isLoopbackLiteral(name)) {
    route.allowed = true;
  } else {
    route.refusal = isIpLiteral(name) ? ERROR_INTERNET_CANNOT_CONNECT : ERROR_INTERNET_NAME_NOT_RESOLVED;
  }
  return route;
}

// --- Thread state ------------------------------------------------------------------

thread_local std::string tLastResponseInfo;

void fail(DWORD error, const std::string& detail = std::string()) {
  tLastResponseInfo = detail;
  qdnwin::setLastError(error);
}

void initCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The transport (and the TLS library under it, which registers its cleanup
// at exit) is set up when the layer is loaded: before any library that
// uses the layer can register its own exit work. That work, which ends the
// transfers still running, then comes before the TLS library's cleanup.
struct TransportSetup {
  TransportSetup() { initCurl(); }
} transportSetup;

// --- URLs ------------------------------------------------------------------------

bool hasControlCharacters(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// An HTTP method is a token: visible ASCII characters, none of them a separator.
bool isToken(const std::string& text) {
  static const std::string separators = "()<>@,;:\\\"/[]?={} \t";
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (c <= 0x20 || c >= 0x7f || separators.find(static_cast<char>(c)) != std::string::npos) return false;
  return true;
}

struct UrlParts {
  std::string scheme;  // lower case
  std::string host;
  uint16_t port = 0;
};

// 0 with the parts of an http or https URL, else the error.
DWORD parseUrl(const std::string& url, UrlParts& parts) {
  if (hasControlCharacters(url)) return ERROR_INTERNET_INVALID_URL;
  CURLU* u = curl_url();
  if (!u) return ERROR_NOT_ENOUGH_MEMORY;
  DWORD error = 0;
  const CURLUcode rc = curl_url_set(u, CURLUPART_URL, url.c_str(), 0);
  if (rc == CURLUE_BAD_SCHEME || rc == CURLUE_UNSUPPORTED_SCHEME || rc == CURLUE_NO_SCHEME) {
    error = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
  } else if (rc != CURLUE_OK) {
    error = ERROR_INTERNET_INVALID_URL;
  } else {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
    parts.scheme = lowerAscii(scheme ? scheme : "");
    parts.host = host ? host : "";
    parts.port = static_cast<uint16_t>(port ? std::strtoul(port, nullptr, 10) : 0);
    if (parts.scheme != "http" && parts.scheme != "https") error = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    else if (parts.host.empty()) error = ERROR_INTERNET_INVALID_URL;
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(u);
  return error;
}

// The address a Location line leads to from `base`, as the transport
// resolves it; empty when it cannot be made out.
std::string resolveUrl(const std::string& base, const std::string& location) {
  CURLU* u = curl_url();
  if (!u) return std::string();
  std::string resolved;
  char* text = nullptr;
  if (curl_url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
      curl_url_set(u, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_URL, &text, 0) == CURLUE_OK && text)
    resolved = text;
  curl_free(text);
  curl_url_cleanup(u);
  return resolved;
}

// --- Header lines ---------------------------------------------------------------

struct HeaderLine {
  std::string name;
  std::string value;
};

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Splits header text at CR LF or LF; false when a non-empty line is no
// "Name: value".
bool parseHeaders(const std::string& text, std::vector<HeaderLine>& out) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    if (trimmed(line).empty()) continue;
    if (line.find('\r') != std::string::npos) return false;
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    out.push_back(HeaderLine{trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1))});
  }
  return true;
}

// Adds or replaces by name (ignoring case); with `ifNew` an existing header
// stays and the answer is false.
bool addHeader(std::vector<HeaderLine>& headers, const HeaderLine& header, bool ifNew) {
  const std::string key = lowerAscii(header.name);
  for (HeaderLine& h : headers) {
    if (lowerAscii(h.name) != key) continue;
    if (ifNew) return false;
    h.value = header.value;
    return true;
  }
  headers.push_back(header);
  return true;
}

// --- The transfer -----------------------------------------------------------------

// What one request asks for.
struct RequestSpec {
  std::string method = "GET";
  std::string url;
  std::vector<HeaderLine> headers;
  std::string body;
  bool followRedirects = true;
  std::string agent;
};

// One request on the wire, driven by the calling thread.
class Transfer {
 public:
  explicit Transfer(std::function<bool()> cancelled) : cancelled_(std::move(cancelled)) {}
  ~Transfer() { release(); }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Sends the request, following redirects, until the final reply's body
  // begins or the reply ends. 0, or the error (with the detail for
  // InternetGetLastResponseInfoW).
  DWORD send(RequestSpec params, std::string& detail);
  // The next bytes of the body; 0 bytes at its end; the error of a reply
  // that was cut short once its last bytes are read.
  DWORD read(char* buffer, DWORD size, DWORD& got, std::string& detail);

  bool sent() const { return sent_; }
  long status() const { return status_; }
  const std::string& reason() const { return reason_; }
  // The value of the reply's first header line of that name (any letter
  // case); none when it has no such line.
  std::optional<std::string> header(const std::string& name) const;

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);
  static int onPrerequest(void* self, char*, char*, int, int);
  static curl_socket_t onOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);

  DWORD start(const RequestSpec& params, std::string& detail);
  // Drives the transfer until `ready` answers true or it ends; 0, or the
  // error of a cancel or a receive timeout.
  DWORD pump(const std::function<bool()>& ready, std::string& detail);
  DWORD resultError(std::string& detail) const;
  void release();
  bool followingThisReply() const {
    return follow_ && !location_.empty() &&
           (status_ == 301 || status_ == 302 || status_ == 303 || status_ == 307 || status_ == 308);
  }
  // A redirect to follow whose head has come whole: its body, which nobody
  // reads, is not waited for.
  bool redirectReady() const { return headEnded_ && followingThisReply(); }
  // Whether the reply ended before the length its Content-Length gave (the
  // transport takes a length too large for it as no length at all).
  bool endedShort() const {
    return declaredLength_ && !chunked_ && !headOnly_ && status_ >= 200 && status_ != 204 && status_ != 304 &&
           received_ < *declaredLength_;
  }

  std::function<bool()> cancelled_;
  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
  curl_slist* headerList_ = nullptr;
  curl_slist* connectTo_ = nullptr;
  char errorBuffer_[CURL_ERROR_SIZE] = {0};
  std::string caCertificates_;  // trusted in place of the system's when not empty
  bool openAccess_ = false;
  bool shortBodyCheck_ = true;
  bool follow_ = true;
  bool sent_ = false;

  // The reply being received.
  long status_ = 0;
  std::string reason_;
  std::vector<HeaderLine> replyHeaders_;
  bool headEnded_ = false;  // the blank line after the reply's header lines came
  std::string location_;  // where a redirect leads, as its Location line gives it
  std::optional<uint64_t> declaredLength_;  // UINT64_MAX for one beyond counting
  bool chunked_ = false;
  bool headOnly_ = false;
  uint64_t received_ = 0;  // bytes of the reply's body
  bool bodyStarted_ = false;
  std::string body_;
  size_t bodyOffset_ = 0;
  bool finished_ = false;
  CURLcode result_ = CURLE_OK;
  bool connected_ = false;
  std::chrono::steady_clock::time_point lastActivity_;
  // Set when the request is sent; past it, a transfer not finished fails.
  std::chrono::steady_clock::time_point deadline_;
  uint32_t deadlineMs_ = 0;
};

void Transfer::release() {
  if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
  if (easy_) curl_easy_cleanup(easy_);
  if (multi_) curl_multi_cleanup(multi_);
  curl_slist_free_all(headerList_);
  curl_slist_free_all(connectTo_);
  easy_ = nullptr;
  multi_ = nullptr;
  headerList_ = nullptr;
  connectTo_ = nullptr;
}

size_t Transfer::onBody(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<Transfer*>(self);
  const size_t bytes = size * count;
  t->lastActivity_ = std::chrono::steady_clock::now();
  // The body of a redirect that is followed is nobody's business.
  if (t->followingThisReply()) return bytes;
  t->received_ += bytes;
  t->body_.append(data, bytes);
  t->bodyStarted_ = true;
  return bytes;
}

size_t Transfer::onHeader(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<Transfer*>(self);
  const size_t bytes = size * count;
  t->lastActivity_ = std::chrono::steady_clock::now();
  std::string line(data, bytes);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.empty()) {
    t->headEnded_ = true;
    return bytes;
  }
  if (line.compare(0, 5, "HTTP/") == 0) {
    // A new reply (an interim 1xx one, or the next of a redirect chain).
    t->replyHeaders_.clear();
    t->headEnded_ = false;
    t->location_.clear();
    t->declaredLength_.reset();
    t->chunked_ = false;
    t->received_ = 0;
    const size_t first = line.find(' ');
    t->status_ = first == std::string::npos ? 0 : std::strtol(line.c_str() + first + 1, nullptr, 10);
    const size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
    t->reason_ = second == std::string::npos ? std::string() : trimmed(line.substr(second + 1));
    return bytes;
  }
  const size_t colon = line.find(':');
  if (colon != std::string::npos && colon > 0)
    t->replyHeaders_.push_back(HeaderLine{trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1))});
  if (lowerAscii(line.substr(0, 9)) == "location:") {
    t->location_ = trimmed(line.substr(9));
  } else if (lowerAscii(line.substr(0, 15)) == "content-length:") {
    const std::string value = trimmed(line.substr(15));
    uint64_t length = 0;
    bool digits = !value.empty();
    for (const char c : value) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      const uint64_t digit = static_cast<uint64_t>(c - '0');
      length = length > (UINT64_MAX - digit) / 10 ? UINT64_MAX : length * 10 + digit;
    }
    if (digits) t->declaredLength_ = length;
  } else if (lowerAscii(line.substr(0, 18)) == "transfer-encoding:") {
    t->chunked_ = lowerAscii(line).find("chunked") != std::string::npos;
  }
  return bytes;
}

int Transfer::onPrerequest(void* self, char*, char*, int, int) {
  auto* t = static_cast<Transfer*>(self);
  t->connected_ = true;
  t->lastActivity_ = std::chrono::steady_clock::now();
  return CURL_PREREQFUNC_OK;
}

curl_socket_t Transfer::onOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
  auto* t = static_cast<Transfer*>(self);
  // Only loopback addresses while the network is closed, whatever a name
  // or a redirect led to.
  if (!t->openAccess_ && !isLoopbackAddress(&address->addr)) return CURL_SOCKET_BAD;
  return socket(address->family, address->socktype, address->protocol);
}

DWORD Transfer::start(const RequestSpec& params, std::string& detail) {
  release();
  status_ = 0;
  reason_.clear();
  replyHeaders_.clear();
  headEnded_ = false;
  location_.clear();
  declaredLength_.reset();
  chunked_ = false;
  headOnly_ = params.method == "HEAD";
  received_ = 0;
  bodyStarted_ = false;
  body_.clear();
  bodyOffset_ = 0;
  finished_ = false;
  result_ = CURLE_OK;
  connected_ = false;
  errorBuffer_[0] = 0;
  follow_ = params.followRedirects;

  UrlParts parts;
  if (const DWORD error = parseUrl(params.url, parts)) return error;
  const Route route = routeFor(parts.host, parts.port);
  if (!route.allowed) {
    detail = "Could not reach " + parts.host + ": the network is closed to this address";
    return route.refusal;
  }

  uint32_t connectMs = 0;
  {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    connectMs = s.connectTimeoutMs;
    caCertificates_ = s.caCertificates;
    openAccess_ = s.openAccess;
    shortBodyCheck_ = s.shortBodyCheck;
  }
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
  if (!easy_ || !multi_) return ERROR_NOT_ENOUGH_MEMORY;
  curl_easy_setopt(easy_, CURLOPT_URL, params.url.c_str());
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_PROXY, "");
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caCertificates_.empty()) {
    // Only the certificates that can be read: a block of garbage in the
    // file would make the transport refuse all of them.
    curl_blob blob{caCertificates_.data(), caCertificates_.size(), CURL_BLOB_NOCOPY};
    curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &blob);
  }
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs));
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &Transfer::onPrerequest);
  curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this);
  curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &Transfer::onOpenSocket);
  curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
  if (!params.agent.empty()) curl_easy_setopt(easy_, CURLOPT_USERAGENT, params.agent.c_str());
  if (route.mapped) {
    connectTo_ = curl_slist_append(nullptr, route.connectTo.c_str());
    curl_easy_setopt(easy_, CURLOPT_CONNECT_TO, connectTo_);
  }

  // WinINet sends neither of these unless asked to.
  headerList_ = curl_slist_append(headerList_, "Expect:");
  headerList_ = curl_slist_append(headerList_, "Accept:");
  for (const HeaderLine& h : params.headers) {
    // An empty value would remove the header: "Name;" sends it empty.
    const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
    headerList_ = curl_slist_append(headerList_, line.c_str());
  }
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);

  const std::string method = params.method.empty() ? "GET" : params.method;
  if (method == "GET") {
    curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
  } else {
    if (method != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(easy_, CURLOPT_POST, 1L);
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(params.body.size()));
    curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, params.body.data());
  }
  lastActivity_ = std::chrono::steady_clock::now();
  if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) return ERROR_INTERNET_INTERNAL_ERROR;
  return 0;
}

DWORD Transfer::pump(const std::function<bool()>& ready, std::string& detail) {
  uint32_t receiveMs = 0;
  {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    receiveMs = s.receiveTimeoutMs;
  }
  for (;;) {
    if (cancelled_()) {
      detail = "The request was cancelled";
      return ERROR_INTERNET_OPERATION_CANCELLED;
    }
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg == CURLMSG_DONE) {
        finished_ = true;
        result_ = msg->data.result;
      }
    }
    if (finished_) return 0;
    if (std::chrono::steady_clock::now() >= deadline_) {
      detail = "The request took longer than " + std::to_string(deadlineMs_) + " ms";
      return ERROR_INTERNET_TIMEOUT;
    }
    if (ready()) return 0;
    // Waiting for the server once connected: the receive timeout. Before,
    // the transport's connect timeout holds.
    if (connected_ && std::chrono::steady_clock::now() - lastActivity_ > std::chrono::milliseconds(receiveMs)) {
      detail = "The server sent nothing for " + std::to_string(receiveMs) + " ms";
      return ERROR_INTERNET_TIMEOUT;
    }
    curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
  }
}

std::optional<std::string> Transfer::header(const std::string& name) const {
  const std::string key = lowerAscii(name);
  for (const HeaderLine& h : replyHeaders_)
    if (lowerAscii(h.name) == key) return h.value;
  return std::nullopt;
}

DWORD Transfer::resultError(std::string& detail) const {
  const bool cut = result_ == CURLE_PARTIAL_FILE || (result_ == CURLE_OK && endedShort());
  // Without the check, a reply that ends early simply ends, as WinINet's
  // reads may tell it: success and no more bytes.
  if (cut && !shortBodyCheck_) return 0;
  if (result_ == CURLE_OK && endedShort()) {
    detail = "The reply ended after " + std::to_string(received_) + " bytes of its body";
    return ERROR_INTERNET_CONNECTION_ABORTED;
  }
  detail = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(result_);
  switch (result_) {
    case CURLE_OK:
      return 0;
    case CURLE_UNSUPPORTED_PROTOCOL:
      // Every address was checked for "http:" or "https:" before it was
      // sent (redirects too), so this is the transport's word for a reply
      // that is not HTTP.
      return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_URL_MALFORMAT:
      return ERROR_INTERNET_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST:
      return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
      return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
      return ERROR_INTERNET_TIMEOUT;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
      return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_PARTIAL_FILE:
      return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_TOO_MANY_REDIRECTS:
      return ERROR_HTTP_REDIRECT_FAILED;
    case CURLE_ABORTED_BY_CALLBACK:
      return ERROR_INTERNET_OPERATION_CANCELLED;
    case CURLE_OUT_OF_MEMORY:
      return ERROR_NOT_ENOUGH_MEMORY;
    case CURLE_PEER_FAILED_VERIFICATION: {
      // The certificate's own fault, as the TLS library's verification
      // result tells it. The host name is checked after the chain, by the
      // transport: its mismatch leaves a clean or an unspecified result.
      long verify = 0;
      curl_easy_getinfo(easy_, CURLINFO_SSL_VERIFYRESULT, &verify);
      switch (verify) {
        case 0:   // X509_V_OK
        case 1:   // X509_V_ERR_UNSPECIFIED
        case 62:  // X509_V_ERR_HOSTNAME_MISMATCH
          return ERROR_INTERNET_SEC_CERT_CN_INVALID;
        case 9:   // X509_V_ERR_CERT_NOT_YET_VALID
        case 10:  // X509_V_ERR_CERT_HAS_EXPIRED
          return ERROR_INTERNET_SEC_CERT_DATE_INVALID;
        case 2:   // X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT
        case 18:  // X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT
        case 19:  // X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN
        case 20:  // X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY
        case 21:  // X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE
        case 24:  // X509_V_ERR_INVALID_CA
          return ERROR_INTERNET_INVALID_CA;
        case 23:  // X509_V_ERR_CERT_REVOKED
          return ERROR_INTERNET_SEC_CERT_REVOKED;
        default:
          return ERROR_INTERNET_SEC_INVALID_CERT;
      }
    }
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CLIENTCERT:
      return ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default:
      return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

DWORD Transfer::send(RequestSpec params, std::string& detail) {
  sent_ = true;
  {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    deadlineMs_ = s.deadlineMs;
  }
  // Without a deadline, as WinINet itself: only the time-outs of each
  // operation hold.
  deadline_ = deadlineMs_ == winauto::kNoInternetDeadline
                  ? std::chrono::steady_clock::time_point::max()
                  : std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs_);
  for (int redirects = 0;; ++redirects) {
    if (const DWORD error = start(params, detail)) return error;
    if (const DWORD error = pump([this] { return bodyStarted_ || redirectReady(); }, detail)) return error;
    if (bodyStarted_) return 0;
    // A redirect is followed once its head is in, whatever becomes of its
    // body; any other reply has ended before a body came.
    if (!redirectReady()) return result_ != CURLE_OK ? resultError(detail) : 0;
    // Resolved here: the transport gives up its own address of a redirect
    // whose body failed.
    const std::string target = resolveUrl(params.url, location_);
    if (target.empty()) return 0;
    if (redirects + 1 > kMaxRedirects) {
      detail = "More than " + std::to_string(kMaxRedirects) + " redirects";
      return ERROR_HTTP_REDIRECT_FAILED;
    }
    UrlParts from;
    UrlParts to;
    parseUrl(params.url, from);
    if (const DWORD error = parseUrl(target, to)) {
      detail = "Redirected to " + target;
      return error == ERROR_INTERNET_UNRECOGNIZED_SCHEME ? ERROR_INTERNET_REDIRECT_SCHEME_CHANGE : error;
    }
    if (from.scheme == "https" && to.scheme == "http") {
      // A secure request never goes on in the clear.
      detail = "Redirected from a secure to an insecure address: " + target;
      return ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR;
    }
    // 303 asks for a GET; 301 and 302 turn a POST into a GET as browsers do.
    if (status_ == 303 || ((status_ == 301 || status_ == 302) && params.method == "POST")) {
      params.method = "GET";
      params.body.clear();
      params.headers.erase(std::remove_if(params.headers.begin(), params.headers.end(),
                                        [](const HeaderLine& h) {
                                          const std::string n = lowerAscii(h.name);
                                          return n == "content-type" || n == "content-length";
                                        }),
                         params.headers.end());
    }
    // A Host line given for the first server does not hold for the next:
    // it names the new server, with its port unless that is the scheme's
    // own.
    const uint16_t schemePort = to.scheme == "https" ? 443 : 80;
    const std::string hostLine = to.port && to.port != schemePort ? to.host + ":" + std::to_string(to.port) : to.host;
    for (HeaderLine& h : params.headers)
      if (lowerAscii(h.name) == "host") h.value = hostLine;
    params.url = target;
  }
}

DWORD Transfer::read(char* buffer, DWORD size, DWORD& got, std::string& detail) {
  got = 0;
  if (!easy_) return 0;
  if (bodyOffset_ >= body_.size() && !finished_) {
    body_.clear();
    bodyOffset_ = 0;
    if (const DWORD error = pump([this] { return !body_.empty(); }, detail)) return error;
  }
  if (bodyOffset_ < body_.size()) {
    const size_t n = std::min<size_t>(size, body_.size() - bodyOffset_);
    std::memcpy(buffer, body_.data() + bodyOffset_, n);
    bodyOffset_ += n;
    got = static_cast<DWORD>(n);
    return 0;
  }
  return finished_ ? resultError(detail) : 0;
}

// --- Handles ------------------------------------------------------------------------

struct InternetObject {
  enum Kind { kSession, kConnection, kRequest };
  explicit InternetObject(Kind k) : kind(k) {}
  virtual ~InternetObject() = default;

  // Closed itself, or under a closed handle.
  bool closedOrUnderClosed() const {
    for (const InternetObject* o = this; o; o = o->parent.get())
      if (o->closed) return true;
    return false;
  }

  const Kind kind;
  std::shared_ptr<InternetObject> parent;
  std::atomic<bool> closed{false};
};

struct Session : InternetObject {
  Session() : InternetObject(kSession) {}
  std::string agent;
};

struct Connection : InternetObject {
  Connection() : InternetObject(kConnection) {}
  std::string server;
  INTERNET_PORT port = 0;
};

struct Request : InternetObject {
  Request() : InternetObject(kRequest), transfer([this] { return closedOrUnderClosed(); }) {}
  RequestSpec params;
  // One thread drives a request at a time, as with WinINet's synchronous
  // calls; the lock keeps a second caller out until the first is done.
  std::mutex use;
  Transfer transfer;
};

std::mutex gHandlesMutex;
uintptr_t gNextHandle = 1;
std::map<HINTERNET, std::shared_ptr<InternetObject>>& handles() {
  static auto* table = new std::map<HINTERNET, std::shared_ptr<InternetObject>>;
  return *table;
}

HINTERNET openHandle(std::shared_ptr<InternetObject> object) {
  std::lock_guard<std::mutex> lock(gHandlesMutex);
  auto handle = reinterpret_cast<HINTERNET>(0xCC0000 + 4 * gNextHandle++);
  handles().emplace(handle, std::move(object));
  return handle;
}

template <class T>
std::shared_ptr<T> internetObjectOf(HINTERNET handle, InternetObject::Kind kind) {
  std::shared_ptr<InternetObject> object;
  {
    std::lock_guard<std::mutex> lock(gHandlesMutex);
    auto it = handles().find(handle);
    if (it != handles().end()) object = it->second;
  }
  if (!object) {
    fail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (object->kind != kind) {
    fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return std::static_pointer_cast<T>(object);
}

std::string narrow(LPCWSTR text, DWORD length) {
  if (!text) return std::string();
  if (length == static_cast<DWORD>(-1)) return qdnwin::toUtf8(text);
  return qdnwin::toUtf8(std::u16string(text, length));
}

std::string narrowA(LPCSTR text, DWORD length) {
  if (!text) return std::string();
  if (length == static_cast<DWORD>(-1)) return std::string(text);
  return std::string(text, length);
}

// Headers and the send come before the send: true (with the last error set)
// once the request went out. The request's lock is held.
bool refusedOnceSent(const Request& request) {
  if (!request.transfer.sent()) return false;
  fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  return true;
}

BOOL sendRequest(HINTERNET handle, const std::string& headers, LPVOID optional, DWORD optionalLength) {
  std::shared_ptr<Request> request = internetObjectOf<Request>(handle, InternetObject::kRequest);
  if (!request) return FALSE;
  std::lock_guard<std::mutex> use(request->use);
  if (refusedOnceSent(*request)) return FALSE;
  std::vector<HeaderLine> extra;
  if (!parseHeaders(headers, extra)) {
    fail(ERROR_HTTP_INVALID_HEADER);
    return FALSE;
  }
  RequestSpec params = request->params;
  for (const HeaderLine& h : extra) addHeader(params.headers, h, false);
  if (optional && optionalLength) params.body.assign(static_cast<const char*>(optional), optionalLength);
  std::string detail;
  if (const DWORD error = request->transfer.send(params, detail)) {
    fail(error, detail);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// --- The WinINet surface ------------------------------------------------------------

QDNWIN_REFUSABLE HINTERNET InternetOpenW(LPCWSTR agent, DWORD, LPCWSTR, LPCWSTR, DWORD) {
  QDNWIN_CAN_FAIL("InternetOpenW", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  if (qdnwin::injectedFailure("InternetOpenW")) return nullptr;
  initCurl();
  auto session = std::make_shared<Session>();
  session->agent = qdnwin::toUtf8(agent);
  return openHandle(session);
}

QDNWIN_REFUSABLE HINTERNET InternetOpenUrlW(HINTERNET sessionHandle, LPCWSTR url, LPCWSTR headers, DWORD headersLength, DWORD flags,
                           DWORD_PTR) {
  QDNWIN_CAN_FAIL("InternetOpenUrlW", nullptr, ERROR_INTERNET_NAME_NOT_RESOLVED);
  std::shared_ptr<Session> session = internetObjectOf<Session>(sessionHandle, InternetObject::kSession);
  if (!session) return nullptr;
  auto request = std::make_shared<Request>();
  request->parent = session;
  request->params.url = qdnwin::toUtf8(url);
  request->params.agent = session->agent;
  request->params.followRedirects = (flags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0;
  if (!parseHeaders(narrow(headers, headersLength), request->params.headers)) {
    fail(ERROR_HTTP_INVALID_HEADER);
    return nullptr;
  }
  std::string detail;
  if (const DWORD error = request->transfer.send(request->params, detail)) {
    fail(error, detail);
    return nullptr;
  }
  return openHandle(request);
}

QDNWIN_REFUSABLE HINTERNET InternetConnectW(HINTERNET sessionHandle, LPCWSTR serverName, INTERNET_PORT port, LPCWSTR, LPCWSTR,
                           DWORD service, DWORD, DWORD_PTR) {
  QDNWIN_CAN_FAIL("InternetConnectW", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  std::shared_ptr<Session> session = internetObjectOf<Session>(sessionHandle, InternetObject::kSession);
  if (!session) return nullptr;
  const std::string server = qdnwin::toUtf8(serverName);
  if (service != INTERNET_SERVICE_HTTP || server.empty()) {
    fail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto connection = std::make_shared<Connection>();
  connection->parent = session;
  connection->server = server;
  connection->port = port;
  return openHandle(connection);
}

QDNWIN_REFUSABLE HINTERNET HttpOpenRequestW(HINTERNET connectionHandle, LPCWSTR verb, LPCWSTR objectName, LPCWSTR, LPCWSTR,
                           LPCWSTR*, DWORD flags, DWORD_PTR) {
  QDNWIN_CAN_FAIL("HttpOpenRequestW", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  std::shared_ptr<Connection> connection = internetObjectOf<Connection>(connectionHandle, InternetObject::kConnection);
  if (!connection) return nullptr;
  std::string path = objectName ? qdnwin::toUtf8(objectName) : std::string("/");
  if (path.empty()) path = "/";
  if (path.front() != '/') path.insert(path.begin(), '/');
  const bool secure = (flags & INTERNET_FLAG_SECURE) != 0;
  INTERNET_PORT port = connection->port;
  if (port == INTERNET_INVALID_PORT_NUMBER) port = secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  std::string host = connection->server;
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";  // IPv6
  const std::string url = std::string(secure ? "https://" : "http://") + host + ":" + std::to_string(port) + path;
  if (hasControlCharacters(url)) {
    fail(ERROR_INTERNET_INVALID_URL);
    return nullptr;
  }
  const std::string method = verb && *verb ? qdnwin::toUtf8(verb) : std::string("GET");
  if (!isToken(method)) {
    fail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto request = std::make_shared<Request>();
  request->parent = connection;
  request->params.method = method;
  request->params.url = url;
  request->params.agent = std::static_pointer_cast<Session>(connection->parent)->agent;
  request->params.followRedirects = (flags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0;
  return openHandle(request);
}

QDNWIN_REFUSABLE BOOL HttpAddRequestHeadersW(HINTERNET handle, LPCWSTR headers, DWORD headersLength, DWORD modifiers) {
  QDNWIN_CAN_FAIL("HttpAddRequestHeadersW", FALSE, ERROR_NOT_ENOUGH_MEMORY);
  std::shared_ptr<Request> request = internetObjectOf<Request>(handle, InternetObject::kRequest);
  if (!request) return FALSE;
  std::lock_guard<std::mutex> use(request->use);
  if (refusedOnceSent(*request)) return FALSE;
  std::vector<HeaderLine> lines;
  if (!headers || !parseHeaders(narrow(headers, headersLength), lines) || lines.empty()) {
    fail(ERROR_HTTP_INVALID_HEADER);
    return FALSE;
  }
  bool all = true;
  for (const HeaderLine& h : lines) all = addHeader(request->params.headers, h, (modifiers & HTTP_ADDREQ_FLAG_ADD_IF_NEW) != 0) && all;
  if (!all) {
    fail(ERROR_HTTP_INVALID_HEADER);
    return FALSE;
  }
  return TRUE;
}

QDNWIN_REFUSABLE BOOL HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID optional, DWORD optionalLength) {
  QDNWIN_CAN_FAIL("HttpSendRequestA", FALSE, ERROR_INTERNET_CANNOT_CONNECT);
  return sendRequest(request, narrowA(headers, headersLength), optional, optionalLength);
}

BOOL HttpSendRequestW(HINTERNET request, LPCWSTR headers, DWORD headersLength, LPVOID optional,
                      DWORD optionalLength) {
  return sendRequest(request, narrow(headers, headersLength), optional, optionalLength);
}

QDNWIN_REFUSABLE BOOL HttpQueryInfoW(HINTERNET handle, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD) {
  QDNWIN_CAN_FAIL("HttpQueryInfoW", FALSE, ERROR_HTTP_HEADER_NOT_FOUND);
  std::shared_ptr<Request> request = internetObjectOf<Request>(handle, InternetObject::kRequest);
  if (!request) return FALSE;
  if (!bufferLength) {
    fail(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> use(request->use);
  const DWORD level = infoLevel & 0xFFFF;
  const Transfer& transfer = request->transfer;
  std::optional<std::string> value;
  if (transfer.sent() && transfer.status() != 0) {
    if (level == HTTP_QUERY_STATUS_CODE) value = std::to_string(transfer.status());
    else if (level == HTTP_QUERY_STATUS_TEXT) value = transfer.reason();
    else if (level == HTTP_QUERY_CONTENT_LENGTH) value = transfer.header("Content-Length");
    else if (level == HTTP_QUERY_TRANSFER_ENCODING) value = transfer.header("Transfer-Encoding");
  }
  if (!value) {
    fail(ERROR_HTTP_HEADER_NOT_FOUND);
    return FALSE;
  }
  if (infoLevel & HTTP_QUERY_FLAG_NUMBER) {
    if (level != HTTP_QUERY_STATUS_CODE) {
      fail(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (!buffer || *bufferLength < sizeof(DWORD)) {
      *bufferLength = sizeof(DWORD);
      fail(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    const auto status = static_cast<DWORD>(transfer.status());
    std::memcpy(buffer, &status, sizeof status);
    *bufferLength = sizeof(DWORD);
    return TRUE;
  }
  const std::u16string text = qdnwin::toUtf16(*value);
  const DWORD needed = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
  if (!buffer || *bufferLength < needed) {
    *bufferLength = needed;
    fail(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), needed);
  *bufferLength = static_cast<DWORD>(text.size() * sizeof(WCHAR));
  return TRUE;
}

QDNWIN_REFUSABLE BOOL InternetReadFile(HINTERNET handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
  QDNWIN_CAN_FAIL("InternetReadFile", FALSE, ERROR_INTERNET_CONNECTION_RESET);
  if (bytesRead) *bytesRead = 0;
  std::shared_ptr<Request> request = internetObjectOf<Request>(handle, InternetObject::kRequest);
  if (!request) return FALSE;
  if (!bytesRead || (!buffer && bytesToRead)) {
    fail(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> use(request->use);
  if (!request->transfer.sent()) {
    fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    return FALSE;
  }
  if (bytesToRead == 0) return TRUE;
  DWORD got = 0;
  std::string detail;
  if (const DWORD error = request->transfer.read(static_cast<char*>(buffer), bytesToRead, got, detail)) {
    fail(error, detail);
    return FALSE;
  }
  *bytesRead = got;
  return TRUE;
}

QDNWIN_REFUSABLE BOOL InternetCloseHandle(HINTERNET handle) {
  // Windows fails it only for a handle that is not open (or a timer not
  // set): the release of one that is never fails.
  QDNWIN_CANNOT_FAIL("InternetCloseHandle");
  std::shared_ptr<InternetObject> object;
  {
    std::lock_guard<std::mutex> lock(gHandlesMutex);
    auto it = handles().find(handle);
    if (it == handles().end()) {
      qdnwin::setLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    object = std::move(it->second);
    handles().erase(it);
  }
  qdnwin::noteChange();
  // A call still running on it (or on a handle under it) sees this and
  // ends; the object goes with its last user.
  object->closed = true;
  return TRUE;
}

QDNWIN_REFUSABLE BOOL InternetGetLastResponseInfoW(LPDWORD error, LPWSTR buffer, LPDWORD bufferLength) {
  QDNWIN_CAN_FAIL("InternetGetLastResponseInfoW", FALSE, ERROR_INSUFFICIENT_BUFFER);
  if (!error || !bufferLength) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *error = 0;
  const std::u16string text = qdnwin::toUtf16(tLastResponseInfo);
  if (!buffer || *bufferLength < text.size() + 1) {
    *bufferLength = static_cast<DWORD>(text.size() + 1);
    qdnwin::setLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  *bufferLength = static_cast<DWORD>(text.size());
  return TRUE;
}

// --- The browser's view of the same settings ---------------------------------------

namespace qdnwin::web {

std::string hostResolverRules() {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::string rules;
  auto add = [&](const std::string& rule) { rules += (rules.empty() ? "" : ", ") + rule; };
  for (const HostEntry& e : s.hosts) {
    const std::string address = e.address.find(':') != std::string::npos ? "[" + e.address + "]" : e.address;
    std::string rule = "MAP " + e.name + (e.port ? ":" + std::to_string(e.port) : "") + " " + address;
    if (e.toPort) rule += ":" + std::to_string(e.toPort);
    add(rule);
  }
  // Like the requests: loopback only, other names are not found.
  if (!s.openAccess) {
    add("MAP * ~NOTFOUND");
    add("EXCLUDE localhost");
    add("EXCLUDE 127.0.0.1");
  }
  return rules;
}

std::string internetCaFile() {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.caFile;
}

}  // namespace qdnwin::web

// --- Automation ---------------------------------------------------------------------

namespace winauto {

void mapInternetHost(const std::string& host, uint16_t port, const std::string& address, uint16_t toPort) {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  const std::string name = lowerAscii(host);
  s.hosts.erase(std::remove_if(s.hosts.begin(), s.hosts.end(),
                               [&](const HostEntry& e) { return e.name == name && e.port == port; }),
                s.hosts.end());
  if (!address.empty()) s.hosts.push_back(HostEntry{name, port, address, toPort});
}

void clearInternetHosts() {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.hosts.clear();
}

bool setInternetCaFile(const std::string& path, std::string* problem) {
  std::string pem;
  if (!path.empty()) {
    std::vector<std::string> certificates;
    std::string why;
    if (!qdnwin::web::readCertificateFile(path, certificates, why)) {
      if (problem) *problem = why;
      return false;
    }
    for (const std::string& c : certificates) pem += c;
  }
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.caFile = path;
  s.caCertificates = pem;
  return true;
}

void setInternetTimeouts(uint32_t connectMs, uint32_t receiveMs) {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.connectTimeoutMs = connectMs ? connectMs : 60000;
  s.receiveTimeoutMs = receiveMs ? receiveMs : 30000;
}

void setInternetDeadline(uint32_t ms) {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.deadlineMs = ms ? ms : kDefaultDeadlineMs;
}

void setInternetAccess(bool open) {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.openAccess = open;
}

void setInternetShortBodyCheck(bool on) {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.shortBodyCheck = on;
}

size_t openInternetHandles() {
  std::lock_guard<std::mutex> lock(gHandlesMutex);
  return handles().size();
}

}  // namespace winauto
