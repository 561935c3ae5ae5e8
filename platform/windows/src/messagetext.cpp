// The system's message table: FormatMessageW for the error numbers that the
// layer reports (its own calls' and WinINet's).

#include <windows.h>
#include <wininet.h>

#include <cstring>
#include <map>
#include <string>

#include "kernel.h"
#include "wintext.h"
#include "winstate.h"

namespace {

// Turns error numbers into English sentences. A fixed table maps each known number to its text,
// and FormatMessageW looks the number up, adds a line end, converts the text to UTF-16 and hands
// it over in the caller's buffer or in a newly allocated block. Each failure returns 0 and sets
// the last error, so the length returned is never 0 on success.
const std::map<DWORD, const char*>& messages() {
  // Built on the first call, which the language makes safe between threads, and never freed, so
  // the reference stays valid even while the process is shutting down.
  static const auto* table = new std::map<DWORD, const char*>{
      {ERROR_SUCCESS, "The operation completed successfully."},
      {ERROR_ACCESS_DENIED, "Access is denied."},
      {ERROR_INVALID_HANDLE, "The handle is invalid."},
      {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
      {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
      {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
      {ERROR_INTERNET_OUT_OF_HANDLES, "No more internet handles could be allocated."},
      {ERROR_INTERNET_TIMEOUT, "The operation timed out."},
      {ERROR_INTERNET_EXTENDED_ERROR, "The server returned extended information."},
      {ERROR_INTERNET_INTERNAL_ERROR, "An internal error occurred in the internet functions."},
      {ERROR_INTERNET_INVALID_URL, "The URL is invalid."},
      {ERROR_INTERNET_UNRECOGNIZED_SCHEME, "The URL does not use a recognized protocol."},
      {ERROR_INTERNET_NAME_NOT_RESOLVED, "The server name or address could not be resolved."},
      {ERROR_INTERNET_INVALID_OPERATION, "The requested operation is invalid."},
      {ERROR_INTERNET_OPERATION_CANCELLED, "The operation was canceled."},
      {ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "The type of handle supplied is incorrect for this operation."},
      {ERROR_INTERNET_INCORRECT_HANDLE_STATE, "The requested operation cannot be carried out in the handle's state."},
      {ERROR_INTERNET_NO_DIRECT_ACCESS, "Direct network access cannot be made at this time."},
      {ERROR_INTERNET_ITEM_NOT_FOUND, "The requested item could not be located."},
      {ERROR_INTERNET_CANNOT_CONNECT, "A connection with the server could not be established."},
      {ERROR_INTERNET_CONNECTION_ABORTED, "The connection with the server was terminated abnormally."},
      {ERROR_INTERNET_CONNECTION_RESET, "The connection with the server was reset."},
      {ERROR_INTERNET_SEC_CERT_DATE_INVALID, "The certificate of the server is expired or not yet valid."},
      {ERROR_INTERNET_SEC_CERT_CN_INVALID, "The certificate of the server was issued for another name."},
      {ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR, "The request was redirected from an insecure to a secure address."},
      {ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR, "The request was redirected from a secure to an insecure address."},
      {ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED, "The server requires a client certificate."},
      {ERROR_INTERNET_INVALID_CA, "The certificate of the server was issued by an authority that is not trusted."},
      {ERROR_INTERNET_REDIRECT_SCHEME_CHANGE, "The request was redirected to an address of another protocol."},
      {ERROR_INTERNET_HTTPS_HTTP_SUBMIT_REDIR, "Data submitted over a secure connection would be sent in the clear."},
      {ERROR_INTERNET_SEC_CERT_ERRORS, "The certificate of the server has errors."},
      {ERROR_HTTP_HEADER_NOT_FOUND, "The requested header could not be located."},
      {ERROR_HTTP_INVALID_SERVER_RESPONSE, "The server response could not be parsed."},
      {ERROR_HTTP_INVALID_HEADER, "The supplied header is invalid."},
      {ERROR_HTTP_REDIRECT_FAILED, "The redirection failed."},
      {ERROR_INTERNET_SECURITY_CHANNEL_ERROR, "A secure channel with the server could not be established."},
      {ERROR_INTERNET_DISCONNECTED, "The internet connection has been lost."},
      {ERROR_INTERNET_SERVER_UNREACHABLE, "The server is unreachable."},
      {ERROR_INTERNET_SEC_INVALID_CERT, "The certificate of the server is invalid."},
      {ERROR_INTERNET_SEC_CERT_REVOKED, "The certificate of the server has been revoked."},
  };
  return *table;
}

}  // namespace

QDNWIN_REFUSABLE DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, void*) {
  // When the automation refuses this call, it answers 0 with the same error as for an unknown
  // number.
  QDNWIN_CAN_FAIL("FormatMessageW", 0, ERROR_MR_MID_NOT_FOUND);
  // The system and module sources are both served from the one table; the module handle, the
  // language and the insert arguments are ignored. A format string supplied by the caller is
  // turned down, even when combined with one of the other sources.
  if ((flags & (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_FROM_HMODULE)) == 0 ||
      (flags & FORMAT_MESSAGE_FROM_STRING) != 0 || !buffer) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto it = messages().find(messageId);
  if (it == messages().end()) {
    qdnwin::setLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // The line end counts towards the length, as in Windows. "Access is denied." has 17 characters,
  // so the text has 19, `bytes` is (19 + 1) * 2 = 40 with the terminator, and 19 is returned.
  const std::u16string text = qdnwin::toUtf16(std::string(it->second) + "\r\n");
  const size_t bytes = (text.size() + 1) * sizeof(WCHAR);
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // With this flag `buffer` is really the address of a pointer, which receives the new block,
    // and `size` is not looked at. The block belongs to the caller, who frees it with LocalFree.
    // The pointer is written only once the allocation has succeeded.
    auto* block = static_cast<LPWSTR>(qdnwin::localAlloc(bytes));
    if (!block) {
      qdnwin::setLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    std::memcpy(block, text.c_str(), bytes);
    *reinterpret_cast<LPWSTR*>(buffer) = block;
    return static_cast<DWORD>(text.size());
  }
  // `size` counts characters, not bytes, and must leave room for the terminator: the 19 characters
  // above need a size of 20. A buffer that is too small is left untouched and never gets a
  // shortened text.
  if (size < text.size() + 1) {
    qdnwin::setLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text.c_str(), bytes);
  return static_cast<DWORD>(text.size());
}
