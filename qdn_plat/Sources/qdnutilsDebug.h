// The debug output stream: text written to qdn::utils::debugStream goes to the
// debugger output, one message per insertion.
#pragma once

#include <ostream>
#include <sstream>

namespace qdn {
namespace utils {

// A string buffer whose every flush hands the buffered text to the debugger
// output as one message (cut at an embedded NUL) and empties the buffer.
class __WinDebugBuf : public std::basic_stringbuf<char> {
 public:
  __WinDebugBuf();
  // Sends what is still buffered, as a flush does (usually an empty message).
  ~__WinDebugBuf() override;

 protected:
  // Always answers 0; sends a message even when nothing is buffered.
  int sync() override;
};

// A unit-buffered output stream over its own __WinDebugBuf: every output
// operation ends with a flush, so each inserted piece is its own message.
class __WinDebugOStream : public std::basic_ostream<char> {
 public:
  __WinDebugOStream();
  ~__WinDebugOStream() override;
  __WinDebugOStream(const __WinDebugOStream&) = delete;
  __WinDebugOStream& operator=(const __WinDebugOStream&) = delete;

 private:
  __WinDebugBuf* buffer_;
};

// The process-wide debug stream. It has no lock: write from one thread at a
// time.
extern __WinDebugOStream debugStream;

}  // namespace utils
}  // namespace qdn
