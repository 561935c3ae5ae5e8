// WinINet: HTTP and HTTPS requests.
//
// Requests are real: they go over the network through the layer's transport,
// with the server's certificate and host name always checked (the flags that
// would switch the checks off are accepted and have no effect). The host
// table, the trusted certificates and the timeouts are settings of the
// layer's automation API (winauto.h). Failures set the thread's last error
// to one of the ERROR_INTERNET_ and ERROR_HTTP_ numbers below.
#pragma once

#include "winplat.h"

typedef LPVOID HINTERNET;
typedef WORD INTERNET_PORT;

#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_OPEN_TYPE_PROXY 3

#define INTERNET_INVALID_PORT_NUMBER 0
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443

#define INTERNET_SERVICE_HTTP 3

// Request flags.
#define INTERNET_FLAG_RELOAD 0x80000000
#define INTERNET_FLAG_NO_CACHE_WRITE 0x04000000
#define INTERNET_FLAG_SECURE 0x00800000
#define INTERNET_FLAG_KEEP_CONNECTION 0x00400000
#define INTERNET_FLAG_NO_AUTO_REDIRECT 0x00200000
#define INTERNET_FLAG_IGNORE_CERT_DATE_INVALID 0x00002000
#define INTERNET_FLAG_IGNORE_CERT_CN_INVALID 0x00001000
#define INTERNET_FLAG_NO_UI 0x00000200
#define INTERNET_FLAG_PRAGMA_NOCACHE 0x00000100

// HttpAddRequestHeaders.
#define HTTP_ADDREQ_FLAG_ADD_IF_NEW 0x10000000
#define HTTP_ADDREQ_FLAG_ADD 0x20000000
#define HTTP_ADDREQ_FLAG_REPLACE 0x80000000

// HttpQueryInfo.
#define HTTP_QUERY_CONTENT_LENGTH 5
#define HTTP_QUERY_STATUS_CODE 19
#define HTTP_QUERY_STATUS_TEXT 20
#define HTTP_QUERY_TRANSFER_ENCODING 63
#define HTTP_QUERY_FLAG_NUMBER 0x20000000

// Error numbers.
#define INTERNET_ERROR_BASE 12000
#define ERROR_INTERNET_OUT_OF_HANDLES 12001L
#define ERROR_INTERNET_TIMEOUT 12002L
#define ERROR_INTERNET_EXTENDED_ERROR 12003L
#define ERROR_INTERNET_INTERNAL_ERROR 12004L
#define ERROR_INTERNET_INVALID_URL 12005L
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME 12006L
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007L
#define ERROR_INTERNET_INVALID_OPERATION 12016L
#define ERROR_INTERNET_OPERATION_CANCELLED 12017L
#define ERROR_INTERNET_INCORRECT_HANDLE_TYPE 12018L
#define ERROR_INTERNET_INCORRECT_HANDLE_STATE 12019L
#define ERROR_INTERNET_NO_DIRECT_ACCESS 12023L
#define ERROR_INTERNET_ITEM_NOT_FOUND 12028L
#define ERROR_INTERNET_CANNOT_CONNECT 12029L
#define ERROR_INTERNET_CONNECTION_ABORTED 12030L
#define ERROR_INTERNET_CONNECTION_RESET 12031L
#define ERROR_INTERNET_SEC_CERT_DATE_INVALID 12037L
#define ERROR_INTERNET_SEC_CERT_CN_INVALID 12038L
#define ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR 12039L
#define ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR 12040L
#define ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED 12044L
#define ERROR_INTERNET_INVALID_CA 12045L
#define ERROR_INTERNET_REDIRECT_SCHEME_CHANGE 12048L
#define ERROR_INTERNET_HTTPS_HTTP_SUBMIT_REDIR 12052L
#define ERROR_INTERNET_SEC_CERT_ERRORS 12055L
#define ERROR_HTTP_HEADER_NOT_FOUND 12150L
#define ERROR_HTTP_INVALID_SERVER_RESPONSE 12152L
#define ERROR_HTTP_INVALID_HEADER 12153L
#define ERROR_HTTP_REDIRECT_FAILED 12156L
#define ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157L
#define ERROR_INTERNET_DISCONNECTED 12163L
#define ERROR_INTERNET_SERVER_UNREACHABLE 12164L
#define ERROR_INTERNET_SEC_INVALID_CERT 12169L
#define ERROR_INTERNET_SEC_CERT_REVOKED 12170L

// A session: the root of every request. The agent is sent as User-Agent.
// Fails (null) only when a test makes it fail (winauto::failNextCalls).
WINBASEAPI HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass, DWORD flags);

// Sends a GET for an http:// or https:// URL and waits for the reply to
// begin; the request handle then reads the body. Fails with the transport's
// error (ERROR_INTERNET_INVALID_URL for a malformed URL or one holding
// control characters, ERROR_INTERNET_UNRECOGNIZED_SCHEME for other schemes,
// ERROR_INTERNET_NAME_NOT_RESOLVED, ERROR_INTERNET_CANNOT_CONNECT,
// ERROR_INTERNET_TIMEOUT, the certificate errors ...). Redirects are
// followed unless INTERNET_FLAG_NO_AUTO_REDIRECT is given.
WINBASEAPI HINTERNET InternetOpenUrlW(HINTERNET session, LPCWSTR url, LPCWSTR headers, DWORD headersLength,
                                      DWORD flags, DWORD_PTR context);

// A connection to one server and port. Nothing goes over the network yet:
// the name is looked up when a request of it is sent.
WINBASEAPI HINTERNET InternetConnectW(HINTERNET session, LPCWSTR serverName, INTERNET_PORT port, LPCWSTR userName,
                                      LPCWSTR password, DWORD service, DWORD flags, DWORD_PTR context);

// A request on a connection; the verb null means "GET". INTERNET_FLAG_SECURE
// makes it an HTTPS request.
WINBASEAPI HINTERNET HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR objectName, LPCWSTR version,
                                      LPCWSTR referrer, LPCWSTR* acceptTypes, DWORD flags, DWORD_PTR context);

// Adds header lines ("Name: value", separated by CR LF or LF alone) to a
// request that was not sent yet; a length of (DWORD)-1 reads up to the NUL.
// A header the transport writes itself (Host, User-Agent, Content-Type,
// Connection, ...) is replaced, never sent twice.
WINBASEAPI BOOL HttpAddRequestHeadersW(HINTERNET request, LPCWSTR headers, DWORD headersLength, DWORD modifiers);

// Sends the request with the optional body and waits for the reply to begin.
WINBASEAPI BOOL HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID optional,
                                 DWORD optionalLength);
WINBASEAPI BOOL HttpSendRequestW(HINTERNET request, LPCWSTR headers, DWORD headersLength, LPVOID optional,
                                 DWORD optionalLength);

// The reply's status code (with HTTP_QUERY_FLAG_NUMBER as a DWORD, else as
// text), its status text, or the value of its first Content-Length or
// Transfer-Encoding line as text (ERROR_HTTP_HEADER_NOT_FOUND when it has
// none). The length is in bytes; a buffer too small fails with
// ERROR_INSUFFICIENT_BUFFER and gives the length needed.
WINBASEAPI BOOL HttpQueryInfoW(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength,
                               LPDWORD index);

// Reads the next bytes of the reply body, waiting for them; 0 bytes read
// and TRUE at its end. A reply cut short fails, after its last bytes were
// read, with ERROR_INTERNET_CONNECTION_ABORTED (or the transport's error),
// unless a test switched that check off (winauto::setInternetShortBodyCheck).
WINBASEAPI BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead);

// Closes a handle and every handle opened under it; a call that another
// thread is making on one of them ends with ERROR_INTERNET_OPERATION_CANCELLED.
WINBASEAPI BOOL InternetCloseHandle(HINTERNET handle);

// The details of the calling thread's last failed request (the transport's
// own description), with *error 0. The length is in characters; a buffer
// too small fails with ERROR_INSUFFICIENT_BUFFER and gives the length needed.
WINBASEAPI BOOL InternetGetLastResponseInfoW(LPDWORD error, LPWSTR buffer, LPDWORD bufferLength);

#define InternetOpen InternetOpenW
#define InternetOpenUrl InternetOpenUrlW
#define InternetConnect InternetConnectW
#define HttpOpenRequest HttpOpenRequestW
#define HttpAddRequestHeaders HttpAddRequestHeadersW
#define HttpQueryInfo HttpQueryInfoW
#define InternetGetLastResponseInfo InternetGetLastResponseInfoW
