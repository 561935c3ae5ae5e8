#include "qdnplatInternetPOST.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "qdnjsonNode.h"
#include "qdnjsonText.h"
#include "qdnplatInternetImpl.h"
#include "qdnplatPersistentData.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace plat {

namespace {

// INTERNET_FLAG_RELOAD, INTERNET_FLAG_KEEP_CONNECTION, INTERNET_FLAG_NO_UI
// and INTERNET_FLAG_PRAGMA_NOCACHE.
constexpr DWORD kPostFlags = 0x80400300;

const char kSchemeError[] = "Invalid URL specified (must begin with \"http://\" or \"https://\")";
const char kServerError[] = "Invalid URL specified (server name or IP address must be specified)";
const char kPathError[] = "Invalid URL specified (path or \"/\" on server must be specified)";

// A number with every digit it holds: an integer in decimals, a double in
// the shortest form that reads back as the same double.
std::string numberText(const json::Node* node) {
  if (!node->isDouble()) return std::to_string(node->intValue());
  const double value = node->doubleValue();
  char text[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::isnan(value) || std::strtod(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace

std::string urlEncode(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

std::string formBody(PersistentDictionary* form) {
  std::string body;
  if (!form) return body;
  // Released however the body ends: memory may run out on the way.
  const json::HeldNode held(form->node());
  const json::Node* node = held.get();
  const json::Node::Members* members = node ? node->members() : nullptr;
  if (members) {
    for (const auto& member : *members) {
      const json::Node* value = member.second;
      if (!value) continue;
      if (!body.empty()) body += '&';
      // Keys are encoded like values: a "&" or "=" in a key must not start
      // another field.
      body += urlEncode(member.first);
      body += '=';
      switch (value->type()) {
        case json::kBoolType:
          body += value->boolValue() ? "1" : "0";
          break;
        case json::kNumberType:
          body += urlEncode(numberText(value));
          break;
        case json::kStringType:
          body += urlEncode(value->stringValue());
          break;
        case json::kArrayType:
        case json::kObjectType:
          body += urlEncode(json::write(value, false, 0));
          break;
        default:
          break;
      }
    }
  }
  return body;
}

__InternetPOSTImpl::__InternetPOSTImpl(const std::string& url, const std::string& body,
                                       std::unique_ptr<qdn::utils::Callback>& success,
                                       std::unique_ptr<qdn::utils::Callback>& failure, bool async)
    : __InternetRequestImpl(internetPOSTService(), url, success, failure, async),
      body_(body),
      userAgent_(internetUserAgent(internetPOSTService().agentPrefix)) {}

void __InternetPOSTImpl::run() {
  HINTERNET session = internetHandle();
  if (!session) {
    setNoSession();
    deliverFailure();
    return;
  }
  const std::string& address = url();
  if (hasLineBreak(address)) {
    setWindowsFailure(ERROR_INTERNET_INVALID_URL);
    deliverFailure();
    return;
  }
  bool secure = false;
  if (address.size() > 7 && address.compare(0, 8, "https://") == 0) {
    secure = true;
  } else if (address.size() > 7 && address.compare(0, 7, "http://") == 0) {
    secure = false;
  } else {
    setFailure(-1, kSchemeError);
    deliverFailure();
    return;
  }
  const std::string rest = address.substr(secure ? 8 : 7);
  const size_t slash = rest.find('/');
  if (rest.empty() || slash == std::string::npos) {
    setFailure(-1, rest.empty() ? kServerError : kPathError);
    deliverFailure();
    return;
  }
  const std::string server = rest.substr(0, slash);
  const std::string path = rest.substr(slash);

  __RequestDeadline deadline(internetRequestDeadline());
  HINTERNET connection =
      InternetConnectW(session, qdn::utils::utf8ToCString(server), secure ? INTERNET_DEFAULT_HTTPS_PORT
                                                                          : INTERNET_DEFAULT_HTTP_PORT,
                       nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection) {
    setWindowsFailure(GetLastError());
    deliverFailure();
    return;
  }
  // Watched at once, so that memory running out from here on leaves it
  // closed; the request, watched later, is closed before it.
  deadline.watch(connection);
  HINTERNET request = HttpOpenRequestW(connection, u"POST", qdn::utils::utf8ToCString(path), nullptr, nullptr,
                                       nullptr, kPostFlags | (secure ? INTERNET_FLAG_SECURE : 0), 0);
  if (!request) {
    const DWORD error = GetLastError();
    deadline.closeAll();
    setWindowsFailure(error);
    deliverFailure();
    return;
  }
  deadline.watch(request);
  // A step on the request that Windows refused: both handles closed, and
  // the failure told with Windows' reason, or as a time-out where the
  // deadline cut the step short.
  const auto failStep = [this, &deadline](DWORD error) {
    if (deadline.closeAll()) {
      setWindowsFailure(error);
    } else {
      setTimedOut();
    }
    deliverFailure();
  };
  const std::string headers = "Host: " + server + "\nUser-Agent: " + userAgent() +
                              "\nKeep-Alive: 300\nConnection: keep-alive\n"
                              "Content-Type: application/x-www-form-urlencoded; charset=utf-8\n";
  const CStringW wideHeaders = qdn::utils::utf8ToCString(headers);
  // Without its lines (its content type among them) the form is no form the
  // server reads: nothing is sent. Lines that could not be converted are
  // none, and Windows refuses them.
  if (!HttpAddRequestHeadersW(request, wideHeaders, static_cast<DWORD>(wideHeaders.GetLength()), HTTP_ADDREQ_FLAG_ADD)) {
    failStep(GetLastError());
    return;
  }
  std::string body = body_;
  if (!HttpSendRequestA(request, nullptr, 0, body.empty() ? nullptr : &body[0], static_cast<DWORD>(body.size()))) {
    failStep(GetLastError());
    return;
  }
  if (!hasCallbacks()) {
    deadline.closeAll();
    return;
  }
  std::string reply;
  bool failed = replyFailed(request) || !readBody(request, reply);
  if (!deadline.closeAll()) {
    setTimedOut();
    failed = true;
  }
  if (failed) {
    deliverFailure();
    return;
  }
  setResponse(reply);
  deliverSuccess();
}

InternetPOST::InternetPOST(const std::string& url, PersistentDictionary* form, qdn::utils::Callback* success,
                           qdn::utils::Callback* failure, bool async)
    : __InternetRequest(makeState(url, form, success, failure, async)) {}

std::shared_ptr<__InternetRequestImpl> InternetPOST::makeState(const std::string& url, PersistentDictionary* form,
                                                               qdn::utils::Callback* success,
                                                               qdn::utils::Callback* failure, bool async) {
  // Held until the state takes them: a body or a state that cannot be made
  // deletes them.
  std::unique_ptr<qdn::utils::Callback> heldSuccess(success);
  std::unique_ptr<qdn::utils::Callback> heldFailure(failure);
  return std::make_shared<__InternetPOSTImpl>(url, formBody(form), heldSuccess, heldFailure, async);
}

void stopInternetPOSTDeliveries() { internetPOSTService().stop = true; }

}  // namespace plat
}  // namespace qdn
